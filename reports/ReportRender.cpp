#include "reports/ReportRender.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "reports/ReportDefinition.h"

namespace {

constexpr int kPdfResolution = 300;

QRectF Scaled(const QRectF& r, double k) { return {r.x() * k, r.y() * k, r.width() * k, r.height() * k}; }

const QImage& Image(const QString& source) {
  static thread_local QHash<QString, QImage> cache;
  auto it = cache.find(source);
  if (it == cache.end()) {
    const QString file =
        source == QLatin1String("logo") ? Parametres().AsString(QStringLiteral("PRMAEmpresaLogo")) : source;
    it = cache.insert(source, file.isEmpty() ? QImage() : QImage(file));
  }
  return *it;
}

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
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    throw Exception(QStringLiteral("No se puede escribir el archivo «%1»").arg(file));
  }
  QPdfWriter writer(&out);
  writer.setResolution(kPdfResolution);
  writer.setTitle(report.name);
  writer.setCreator(QStringLiteral("Lumaresca"));
  writer.setPageSize(QPageSize(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  const double dotsPerMm = kPdfResolution / 25.4;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    PaintReportPage(painter, pages[i], report.fontFamily, dotsPerMm);
  }
  painter.end();
}
