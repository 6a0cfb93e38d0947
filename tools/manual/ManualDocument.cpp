#include "tools/manual/ManualDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace {

// Resolution at which a picture's pixels count as its natural size (the text
// layout scales image sizes from it to the device).
constexpr double kImageDpi = 96.0;

QString ReadChapter(const QString& path) {
  QFile file(path);
  if (!file.exists()) throw ManualError{QStringLiteral("No se encuentra el archivo: ") + path};
  if (!file.open(QIODevice::ReadOnly))
    throw ManualError{QStringLiteral("No se puede leer el archivo: ") + path};
  return QString::fromUtf8(file.readAll());
}

// Markdown of a chapter with its pictures' names made absolute, so chapters from
// different folders share one document.
QString WithAbsoluteImages(QString text, const QDir& folder) {
  static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)\))"));
  QString out;
  qsizetype last = 0;
  for (auto it = image.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(last, m.capturedStart() - last);
    const QString target = QUrl::fromLocalFile(folder.absoluteFilePath(m.captured(2))).toString();
    out += QStringLiteral("![%1](%2)").arg(m.captured(1), target);
    last = m.capturedEnd();
  }
  return out + text.mid(last);
}

}  // namespace

QFont ManualFont(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

ManualDocument::ManualDocument(const QStringList& chapters) : m_document(std::make_unique<QTextDocument>()) {
  QString markdown;
  for (const QString& path : chapters) {
    markdown += WithAbsoluteImages(ReadChapter(path), QFileInfo(path).absoluteDir());
    markdown += QStringLiteral("\n\n");
  }
  m_document->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  // Every picture is loaded now: a missing one stops the manual rather than
  // leaving an empty frame in it.
  for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      const QString name = fragment.charFormat().toImageFormat().name();
      const QString path = QUrl(name).toLocalFile();
      QImage image(path);
      if (image.isNull()) throw ManualError{QStringLiteral("No se encuentra la imagen: ") + path};
      m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
  }
}

void ManualDocument::Layout(QPaintDevice* device, const QSizeF& pageSize) {
  m_document->documentLayout()->setPaintDevice(device);
  // A thin band at the top and bottom of every page that no line enters, so that
  // a page's clip holds its own lines only (see PagePadding()).
  m_document->setDocumentMargin(0);
  QTextFrameFormat root = m_document->rootFrame()->frameFormat();
  root.setTopMargin(PagePadding(pageSize));
  root.setBottomMargin(PagePadding(pageSize));
  m_document->rootFrame()->setFrameFormat(root);
  m_document->setDefaultFont(ManualFont(10));
  m_document->setPageSize(pageSize);
  const double toImage = kImageDpi / device->logicalDpiX();
  FitImages(pageSize.width() * toImage, pageSize.height() * 0.6 * toImage);

  QTextCursor cursor(m_document.get());
  bool first = true;
  for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    if (level == 0) {
      format.setBottomMargin(format.bottomMargin() + pageSize.height() * 0.004);
    } else {
      format.setTopMargin(level == 1 ? 0 : pageSize.height() * 0.012);
      format.setBottomMargin(pageSize.height() * (level == 1 ? 0.02 : 0.006));
      // Each chapter after the first begins a page.
      if (level == 1 && !first) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      if (level == 1) first = false;
    }
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }
  KeepLinesTogether();
  m_document->documentLayout()->documentSize();  // lays the whole text out now
}

double ManualDocument::LineTop(const QTextBlock& block, bool last) const {
  const QTextLayout* layout = block.layout();
  const int lines = layout->lineCount();
  if (lines == 0) return m_document->documentLayout()->blockBoundingRect(block).top();
  return layout->position().y() + layout->lineAt(last ? lines - 1 : 0).y();
}

// Page breaks a reader expects: a heading at the foot of a page with its text on the
// next begins the next page itself, and so does a paragraph that would leave a single
// line on either page (with its heading, when that stands right before it). Blocks
// are taken in order, so each move is seen by the ones after it.
void ManualDocument::KeepLinesTogether() {
  QAbstractTextDocumentLayout* layout = m_document->documentLayout();
  const double pageHeight = m_document->pageSize().height();
  const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
  QTextCursor cursor(m_document.get());
  const auto breakBefore = [&cursor](const QTextBlock& block) {
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  };
  for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
    const QTextBlock next = block.next();
    layout->blockBoundingRect(next.isValid() ? next : block);  // lays the text out this far
    if (block.blockFormat().headingLevel() > 0) {
      if (next.isValid() && pageOf(LineTop(next, false)) != pageOf(LineTop(block, true))) breakBefore(block);
      continue;
    }
    const QTextLayout* lines = block.layout();
    const int count = lines->lineCount();
    if (count < 2 || pageOf(LineTop(block, false)) == pageOf(LineTop(block, true))) continue;
    const double base = lines->position().y();
    const int firstPage = pageOf(base + lines->lineAt(0).y());
    int before = 0;
    while (before < count && pageOf(base + lines->lineAt(before).y()) == firstPage) ++before;
    if (before > 1 && count - before > 1) continue;
    const QTextBlock previous = block.previous();
    breakBefore(previous.isValid() && previous.blockFormat().headingLevel() > 0 ? previous : block);
  }
}

void ManualDocument::FitImages(double maxWidth, double maxHeight) {
  for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage image =
          m_document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      const double scale = std::min({1.0, maxWidth / image.width(), maxHeight / image.height()});
      format.setWidth(image.width() * scale);
      format.setHeight(image.height() * scale);
      QTextCursor cursor(m_document.get());
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

std::vector<ManualHeading> ManualDocument::Headings() const {
  std::vector<ManualHeading> headings;
  const double pageHeight = m_document->pageSize().height();
  for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level < 1 || level > 2) continue;
    const int page = static_cast<int>(LineTop(block, false) / pageHeight);
    headings.push_back({level, block.text().trimmed(), page});
  }
  return headings;
}
