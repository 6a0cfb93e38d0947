#pragma once
// A report definition: the page, the two queries and the bands, read from our own
// JSON format (docs/REPORTS.md). Lengths are millimetres, font sizes points.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TReportItem {
  enum class Kind { Text, Line, Box, Image };
  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // a line goes from (x, y) to (x + w, y + h)
  QString text;                       // text with field references; image: "logo" or a file
  Qt::Alignment align = Qt::AlignLeft;
  bool bold = false;
  double size = 0;     // 0: the report's font size
  QString family;      // empty: the report's font
  double width = 0.2;  // line and box pen width
  QString printIf;     // condition (see ReportText.h); empty: always
};

struct TReportBand {
  double height = 0;
  QString printIf;
  std::vector<TReportItem> items;
};

struct TReportDefinition {
  QString name;
  int kind = 0;  // 101 invoice, 102 receipt, others lists
  QString dataObject;
  double pageWidth = 210, pageHeight = 297;
  double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
  QString fontFamily = QStringLiteral("DejaVu Sans");
  double fontSize = 9;
  QString master;             // "{where}" stands for the condition selecting the records
  QString detail;             // ":Field" stands for the master row's value
  bool groupNewPage = false;  // each master record starts a page; page numbers count per record
  std::vector<std::pair<QString, QString>> constants;  // named texts a person may change
  std::vector<TReportBand> reportHeader, pageHeader, groupHeader, detailBands, groupFooter, pageFooter,
      reportFooter;

  // Raises Exception with a Spanish message on a malformed definition.
  static TReportDefinition FromJson(const QByteArray& json);
};
