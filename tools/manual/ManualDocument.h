#pragma once
// The manual's body: the chapters' Markdown in one text document laid out in pages
// of a given size, each chapter on a new page, the pictures fitted to the text width,
// and the headings the contents list shows.
#include <QFont>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <vector>

struct ManualHeading {
  int level;  // 1 a chapter, 2 a section
  QString text;
  int page;  // zero-based page of the body
};

class ManualDocument {
public:
  // Reads the chapters in the order given; pictures are found relative to each
  // chapter's folder. Raises ManualError for a file that cannot be read.
  explicit ManualDocument(const QStringList& chapters);

  // Lays the text out in pages of `pageSize` device units of `device`.
  void Layout(QPaintDevice* device, const QSizeF& pageSize);

  QTextDocument& Document() { return *m_document; }
  int PageCount() const { return m_document->pageCount(); }
  std::vector<ManualHeading> Headings() const;

  // The empty band at the top and bottom of each page of the layout.
  static double PagePadding(const QSizeF& pageSize) { return pageSize.height() * 0.005; }

private:
  void FitImages(double maxWidth, double maxHeight);
  void KeepLinesTogether();
  // Where the block's first (or last) line begins in the laid-out text.
  double LineTop(const QTextBlock& block, bool last) const;

  std::unique_ptr<QTextDocument> m_document;
};

// The manual's typeface at a size. Text is set without ligatures, so that "fi" stays
// two letters a reader can search for in the PDF.
QFont ManualFont(double points, bool bold = false);

// A manual that cannot be made: the text says which file and why.
struct ManualError {
  QString message;
};
