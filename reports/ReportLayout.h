#pragma once
// The headless layout of a report: its bands placed on pages for the master rows
// and their detail rows, with the page header and footer on every page and the page
// numbers written once the pages are counted. No painting: the pages are lists of
// drawing operations in millimetres, which a renderer paints on any device.

#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

struct TReportDefinition;
struct TReportSettings;

struct TReportOp {
  enum class Kind { Text, Line, Box, Image };
  Kind kind = Kind::Text;
  QRectF rect;   // a line goes from the top left to the bottom right corner
  QString text;  // text, or the image's source
  Qt::Alignment align = Qt::AlignLeft;
  bool bold = false;
  double size = 9;
  QString family;  // empty: the report's font
  double width = 0.2;
};

struct TReportPage {
  std::vector<TReportOp> ops;
};

struct TReportRecord {
  QVariantMap master;
  std::vector<QVariantMap> details;
};

// The records of a report, read a master row at a time with its detail rows.
using TReportSource = std::function<bool(TReportRecord&)>;

// `settings` none: the defaults (ReportText.h).
std::vector<TReportPage> LayoutReport(const TReportDefinition& report, const TReportSource& next,
                                      const TReportSettings* settings = nullptr);
