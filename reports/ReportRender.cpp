#include "reports/ReportRender.h"

#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <exception>

#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/zul/TParametres.h"
#include "reports/ReportDefinition.h"

namespace {

constexpr int kPdfResolution = 300;
constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;

QRectF Scaled(const QRectF& r, double k) { return {r.x() * k, r.y() * k, r.width() * k, r.height() * k}; }

const QImage& Image(const QString& source) {
  static thread_local QHash<QString, QImage> cache;
  auto it = cache.find(source);
  if (it == cache.end()) {
    const QString file =
        source == QLatin1String("logo") ? Parametres().AsString(QStringLiteral("PRMAEmpresaLogo")) : source;
    // A definition names the file: only a regular file of a picture's size is read
    // (a device or a pipe would never end).
    const QFileInfo info(file);
    const bool readable = !file.isEmpty() && info.isFile() && info.size() <= kMaxImageBytes;
    it = cache.insert(source, readable ? QImage(file) : QImage());
  }
  return *it;
}

// The PDF writer's output into a TSafeFile. The writer cannot take an exception
// through Qt's code: a failed write is kept and raised once the painting ends.
class TSafeFileOutput : public QIODevice {
public:
  explicit TSafeFileOutput(TSafeFile& file) : m_file(file) { open(QIODevice::WriteOnly); }

  void RaiseFailure() const {
    if (m_failure) std::rethrow_exception(m_failure);
  }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (m_failure) return -1;
    try {
      m_file.Write(data, size);
      return size;
    } catch (...) {
      m_failure = std::current_exception();
      return -1;
    }
  }

private:
  TSafeFile& m_file;
  std::exception_ptr m_failure;
};

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page, const QString& fontFamily,
                     double dotsPerMm) {
  // No shaping: ligatures such as "fi" would reach the PDF's text as one character.
  QFont font(fontFamily);
  font.setStyleStrategy(QFont::PreferNoShaping);
  QFont other = font;
  for (const TReportOp& op : page.ops) {
    const QRectF rect = Scaled(op.rect, dotsPerMm);
    switch (op.kind) {
      case TReportOp::Kind::Text: {
        QFont& f = op.family.isEmpty() ? font : other;
        if (!op.family.isEmpty()) f.setFamily(op.family);
        f.setPointSizeF(op.size);
        f.setBold(op.bold);
        painter.setFont(f);
        painter.drawText(rect, static_cast<int>(op.align | Qt::AlignVCenter | Qt::TextWordWrap), op.text);
        break;
      }
      case TReportOp::Kind::Line:
        painter.setPen(QPen(Qt::black, op.width * dotsPerMm));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
      case TReportOp::Kind::Box:
        painter.setPen(QPen(Qt::black, op.width * dotsPerMm));
        painter.drawRect(rect);
        break;
      case TReportOp::Kind::Image: {
        const QImage& image = Image(op.text);
        if (image.isNull()) break;
        const QSizeF fitted = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(rect.topLeft(), fitted), image);
        break;
      }
    }
  }
}

void WriteReportPdf(const TReportDefinition& report, const std::vector<TReportPage>& pages,
                    const QString& file) {
  // Written whole or not at all: a full disk leaves the file there was.
  TSafeFile safe(file);
  TSafeFileOutput out(safe);
  QPdfWriter writer(&out);
  writer.setResolution(kPdfResolution);
  writer.setTitle(report.name);
  writer.setCreator(QStringLiteral("Lumaresca"));
  writer.setPageSize(QPageSize(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  if (!painter.isActive()) {
    out.RaiseFailure();
    throw EFileError(QStringLiteral("No se puede escribir el archivo «%1»").arg(file));
  }
  const double dotsPerMm = kPdfResolution / 25.4;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    PaintReportPage(painter, pages[i], report.fontFamily, dotsPerMm);
  }
  painter.end();
  out.RaiseFailure();
  safe.Commit();
}
