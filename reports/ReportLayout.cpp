/*
 * Lays a report out as pages of drawing operations by feeding each source record through TLayout,
 * which keeps the current page, the vertical cursor and the master row the bands read. For each
 * record it may close the previous page and open a new one, then flows the group header, one set
 * of detail bands per detail row and the group footer, breaking the page when a band would reach
 * the footer area. Page numbers are written last, once every page's record group is known.
 */
#include "reports/ReportLayout.h"

#include "platform/core/Exceptions.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportText.h"

namespace {

class TLayout {
public:
  TLayout(const TReportDefinition& report, const TReportSettings* settings)
      : m_report(report), m_settings(settings) {
    // The height of every page-footer band is reserved, whether or not its condition prints it.
    // For example, 297 − 15 − 10 mm of footers leaves a bottom of 272.
    for (const TReportBand& band : report.pageFooter) m_footerHeight += band.height;
    m_bottom = report.pageHeight - report.marginBottom - m_footerHeight;
  }

  void Record(const TReportRecord& record, bool first) {
    // Only the first record opens a page, unless groupNewPage makes every record do so.
    const bool newPage = first || m_report.groupNewPage;
    if (newPage && !m_pages.empty()) EndPage();  // the footer still reads the previous record
    m_master = &record.master;
    if (newPage) StartPage(first, true);
    Bands(m_report.groupHeader, nullptr);
    // A record with no detail rows emits no detail bands.
    for (const QVariantMap& detail : record.details) Bands(m_report.detailBands, &detail);
    Bands(m_report.groupFooter, nullptr);
  }

  std::vector<TReportPage> Finish() {
    // Without any record there are no pages, so no report footer is placed and an empty list is
    // returned.
    if (!m_pages.empty()) {
      Bands(m_report.reportFooter, nullptr);
      EndPage();
    }
    NumberPages();
    return std::move(m_pages);
  }

private:
  TReportScope Scope(const QVariantMap* detail) const { return {&m_report, m_master, detail, m_settings}; }

  void StartPage(bool first, bool recordStart) {
    // Without groupNewPage, m_groupStart stays 0, so all pages form one group numbered 1 to the
    // total.
    if (recordStart && m_report.groupNewPage) m_groupStart = static_cast<int>(m_pages.size());
    m_pages.emplace_back();
    m_groupOf.push_back(m_groupStart);
    m_y = m_report.marginTop;
    // The report header goes on the first page only, and Place does not check that it fits.
    if (first) Place(m_report.reportHeader, nullptr);
    Place(m_report.pageHeader, nullptr);
  }

  void EndPage() {
    double y = m_bottom;
    for (const TReportBand& band : m_report.pageFooter) {
      // A footer whose condition is false is skipped, and the following footers move up into its
      // space.
      if (!ReportCondition(band.printIf, Scope(nullptr))) continue;
      Emit(band, nullptr, y);
      y += band.height;
    }
  }

  // Bands that move to a new page when they do not fit in what is left of this one.
  void Bands(const std::vector<TReportBand>& bands, const QVariantMap* detail) {
    for (const TReportBand& band : bands) {
      if (!ReportCondition(band.printIf, Scope(detail))) continue;
      // The 1e-6 tolerance keeps rounding from pushing a band that ends exactly at the bottom.
      // With the cursor at 265 and the bottom at 272, a 10 mm band reaches 275 and starts a new
      // page.
      if (m_y + band.height > m_bottom + 1e-6) {
        EndPage();
        StartPage(false, false);
        // A band that still does not fit below a fresh page's headers would open pages without
        // end, so it is refused.
        if (m_y + band.height > m_bottom + 1e-6) {
          throw Exception(
              QStringLiteral("Una banda del informe «%1» no cabe en una página").arg(m_report.name));
        }
      }
      Emit(band, detail, m_y);
      m_y += band.height;
    }
  }

  // Bands that go where they are (headers of a new page).
  void Place(const std::vector<TReportBand>& bands, const QVariantMap* detail) {
    for (const TReportBand& band : bands) {
      if (!ReportCondition(band.printIf, Scope(detail))) continue;
      Emit(band, detail, m_y);
      m_y += band.height;
    }
  }

  void Emit(const TReportBand& band, const QVariantMap* detail, double top) {
    const TReportScope scope = Scope(detail);
    for (const TReportItem& item : band.items) {
      if (!ReportCondition(item.printIf, scope)) continue;
      TReportOp op;
      // The cast relies on TReportItem::Kind and TReportOp::Kind listing Text, Line, Box and Image
      // in the same order.
      op.kind = static_cast<TReportOp::Kind>(item.kind);
      op.rect = QRectF(m_report.marginLeft + item.x, top + item.y, item.w, item.h);
      op.text = item.kind == TReportItem::Kind::Text ? ExpandReportText(item.text, scope) : item.text;
      // A text that expands to nothing draws nothing.
      if (item.kind == TReportItem::Kind::Text && op.text.isEmpty()) continue;
      op.align = item.align;
      op.bold = item.bold;
      op.size = item.size > 0 ? item.size : m_report.fontSize;
      op.family = item.family;
      op.width = item.width;
      m_pages.back().ops.push_back(std::move(op));
    }
  }

  // Page numbers count within a record when each record starts a page.
  void NumberPages() {
    const int total = static_cast<int>(m_pages.size());
    for (int p = 0; p < total; ++p) {
      const int start = m_groupOf[static_cast<size_t>(p)];
      int end = p + 1;
      while (end < total && m_groupOf[static_cast<size_t>(end)] == start) ++end;
      // With pages grouped [0,0,2,2,2], page index 3 has start 2 and end 5, so it reads as page 2
      // of 3.
      const QString page = QString::number(p - start + 1);
      const QString count = QString::number(end - start);
      for (TReportOp& op : m_pages[static_cast<size_t>(p)].ops) {
        if (op.kind != TReportOp::Kind::Text) continue;
        op.text.replace(kPageMark, page);
        op.text.replace(kPageCountMark, count);
      }
    }
  }

  const TReportDefinition& m_report;
  const TReportSettings* m_settings;
  const QVariantMap* m_master = nullptr;
  std::vector<TReportPage> m_pages;
  std::vector<int> m_groupOf;  // first page of each page's record
  int m_groupStart = 0;
  double m_y = 0, m_bottom = 0, m_footerHeight = 0;
};

}  // namespace

std::vector<TReportPage> LayoutReport(const TReportDefinition& report, const TReportSource& next,
                                      const TReportSettings* settings) {
  TLayout layout(report, settings);
  // The previous record stays alive: the last page's footer reads its fields.
  TReportRecord records[2];
  // The two slots alternate, and m_master points into the slot just laid out. That slot is cleared
  // only after the next Record has closed its page, whose footer reads it.
  int current = 0;
  bool first = true;
  while (next(records[current])) {
    layout.Record(records[current], first);
    first = false;
    current = 1 - current;
    // The slot about to be filled held the record before the previous one, which nothing points to
    // any more.
    records[current] = TReportRecord();
  }
  return layout.Finish();
}
