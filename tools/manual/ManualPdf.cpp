#include "tools/manual/ManualPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "tools/manual/ManualDocument.h"

namespace {

constexpr int kDpi = 300;

struct Pages {
  QPdfWriter& writer;
  QPainter& painter;
  QSizeF area;     // the printable area of a page
  double body;     // its height above the footer
  QString footer;  // left of the page number
  int total = 0;
  int current = 0;

  void Next() {
    if (current++ > 0) writer.newPage();
  }
  void Footer() {
    const double mm = kDpi / 25.4;
    painter.setPen(QPen(Qt::gray, 0.3 * mm));
    painter.drawLine(QPointF(0, body + 3 * mm), QPointF(area.width(), body + 3 * mm));
    painter.setPen(Qt::black);
    painter.setFont(ManualFont(8));
    const QRectF line(0, body + 4 * mm, area.width(), area.height() - body - 4 * mm);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer);
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("Página %1 de %2").arg(current).arg(total));
  }
};

void TitlePage(Pages& pages, const ManualTitlePage& title) {
  pages.Next();
  QPainter& p = pages.painter;
  const double w = pages.area.width();
  const double h = pages.area.height();
  p.setFont(ManualFont(30, true));
  p.drawText(QRectF(0, h * 0.28, w, h * 0.08), Qt::AlignHCenter | Qt::AlignBottom, title.title);
  p.setPen(QPen(QColor(0x2f, 0x5f, 0x9f), kDpi / 25.4));
  p.drawLine(QPointF(w * 0.2, h * 0.38), QPointF(w * 0.8, h * 0.38));
  p.setPen(Qt::black);
  p.setFont(ManualFont(20));
  p.drawText(QRectF(0, h * 0.39, w, h * 0.06), Qt::AlignHCenter | Qt::AlignTop, title.subtitle);
  p.setFont(ManualFont(12));
  p.drawText(QRectF(0, h * 0.46, w, h * 0.05), Qt::AlignHCenter | Qt::AlignTop, title.description);
}

// Lines of the contents list a page holds; the first page also holds its title.
struct ContentsGeometry {
  double line;
  double heading;
  int first;
  int others;
  int PagesFor(int entries) const {
    if (entries <= first) return 1;
    return 1 + static_cast<int>(std::ceil(double(entries - first) / others));
  }
};

ContentsGeometry MeasureContents(QPaintDevice* device, double body) {
  const QFontMetricsF metrics(ManualFont(10.5), device);
  const QFontMetricsF title(ManualFont(18, true), device);
  ContentsGeometry g{metrics.height() * 1.45, title.height() * 2.0, 0, 0};
  g.first = static_cast<int>((body - g.heading) / g.line);
  g.others = static_cast<int>(body / g.line);
  return g;
}

void ContentsPages(Pages& pages, const std::vector<ManualHeading>& headings, const ContentsGeometry& g,
                   int firstBodyPage) {
  QPainter& p = pages.painter;
  const double w = pages.area.width();
  const double indent = 8 * kDpi / 25.4;
  size_t next = 0;
  for (bool first = true; first || next < headings.size(); first = false) {
    pages.Next();
    double y = 0;
    int room = g.others;
    if (first) {
      p.setFont(ManualFont(18, true));
      p.drawText(QRectF(0, 0, w, g.heading), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Índice"));
      y = g.heading;
      room = g.first;
    }
    for (; room > 0 && next < headings.size(); --room, ++next, y += g.line) {
      const ManualHeading& h = headings[next];
      const QFont font = ManualFont(10.5, h.level == 1);
      p.setFont(font);
      const QFontMetricsF metrics(font, p.device());
      const QString number = QString::number(firstBodyPage + h.page + 1);
      const double left = h.level == 1 ? 0 : indent;
      const double numberLeft = w - metrics.horizontalAdvance(number);
      const double textRight = left + metrics.horizontalAdvance(h.text + QLatin1Char(' '));
      const double dot = metrics.horizontalAdvance(QLatin1Char('.'));
      const int dots = std::max(3, static_cast<int>((numberLeft - textRight) / dot) - 1);
      p.drawText(QPointF(left, y + metrics.ascent()), h.text);
      p.drawText(QPointF(numberLeft - dots * dot - dot / 2, y + metrics.ascent()),
                 QString(dots, QLatin1Char('.')));
      p.drawText(QPointF(numberLeft, y + metrics.ascent()), number);
    }
    pages.Footer();
  }
}

// The paragraph a page continues from the page before, if any: its lines on the page
// are drawn one by one, since the layout's own drawing of a paragraph also draws the
// last line above the area it is asked for (on the page before), and a PDF keeps
// that line's text even where it is clipped away.
QTextBlock ContinuedBlock(ManualDocument& manual, double top) {
  QAbstractTextDocumentLayout* layout = manual.Document().documentLayout();
  for (QTextBlock block = manual.Document().begin(); block.isValid(); block = block.next()) {
    const QRectF rect = layout->blockBoundingRect(block);
    if (rect.top() >= top) break;
    const QTextLayout* lines = block.layout();
    if (rect.bottom() <= top || lines->lineCount() < 2) continue;
    const double first = lines->position().y() + lines->lineAt(0).y();
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    if (first < top && lines->position().y() + last.y() >= top) return block;
  }
  return {};
}

void BodyPages(Pages& pages, ManualDocument& manual) {
  QAbstractTextDocumentLayout* layout = manual.Document().documentLayout();
  // The layout's clip ends inside the page's empty bands, so blocks of the pages
  // before and after are left out of this page's text too, not only hidden.
  const double inset = ManualDocument::PagePadding(manual.Document().pageSize()) / 2;
  for (int page = 0; page < manual.PageCount(); ++page) {
    pages.Next();
    QPainter& p = pages.painter;
    p.save();
    const QRectF clip(0, page * pages.body, pages.area.width(), pages.body);
    p.translate(0, -clip.top());
    p.setClipRect(clip);
    p.setPen(Qt::black);
    QRectF rest = clip.adjusted(0, inset, 0, -inset);
    if (const QTextBlock continued = ContinuedBlock(manual, rest.top()); continued.isValid()) {
      const QTextLayout* lines = continued.layout();
      for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const double y = lines->position().y() + line.y();
        if (y >= rest.top() && y + line.height() <= rest.bottom()) line.draw(&p, lines->position());
      }
      // Past the paragraph's box: the layout draws a block whose box merely touches its area.
      rest.setTop(layout->blockBoundingRect(continued).bottom() + 1);
    }
    if (rest.height() > 0) {
      QAbstractTextDocumentLayout::PaintContext context;
      context.clip = rest;
      layout->draw(&p, context);
    }
    p.restore();
    pages.Footer();
  }
}

// Qt stamps the file with the time it was written; a build given SOURCE_DATE_EPOCH
// gets that time instead, so the same sources give the same bytes.
void StampSourceDate(QByteArray& pdf) {
  bool ok = false;
  const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
  if (!ok) return;
  static const QByteArray key("/CreationDate (D:");
  const qsizetype at = pdf.indexOf(key);
  if (at < 0) return;
  const QByteArray stamp =
      QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).toString(u"yyyyMMddHHmmss").toLatin1();
  pdf.replace(at + key.size(), stamp.size(), stamp);
}

}  // namespace

void WriteManualPdf(const QStringList& chapters, const ManualTitlePage& titlePage, const QString& output) {
  ManualDocument manual(chapters);
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));
    writer.setTitle(titlePage.subtitle + QStringLiteral(" - ") + titlePage.title);
    writer.setCreator(QStringLiteral("lumamanual"));
    const QSizeF area = writer.pageLayout().paintRectPixels(kDpi).size();
    const double body = area.height() - 10 * kDpi / 25.4;
    manual.Layout(&writer, QSizeF(area.width(), body));
    const std::vector<ManualHeading> headings = manual.Headings();
    const ContentsGeometry contents = MeasureContents(&writer, body);
    const int contentsPages = contents.PagesFor(static_cast<int>(headings.size()));

    QPainter painter(&writer);
    Pages pages{writer, painter, area, body, titlePage.subtitle};
    pages.total = 1 + contentsPages + manual.PageCount();
    TitlePage(pages, titlePage);
    ContentsPages(pages, headings, contents, 1 + contentsPages);
    BodyPages(pages, manual);
    painter.end();
  }
  StampSourceDate(pdf);
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    throw ManualError{QStringLiteral("No se puede escribir el archivo: ") + output};
  }
}
