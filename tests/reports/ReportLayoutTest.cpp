// Pagination: bands that do not fit go to a new page, the page header and footer are
// on every page, and the page numbers count per record or over the whole report.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportLayout.h"

namespace {

// A 100 mm page with 10 mm margins, a 20 mm header, a 10 mm footer: 60 mm for the
// bands, so 6 detail rows of 10 mm per page.
QByteArray Definition(bool groupNewPage) {
  return QStringLiteral(R"({"name": "Prueba", "master": "x", "groupNewPage": %1,
    "page": {"width": 100, "height": 100, "margins": [10, 10, 10, 10]},
    "bands": {
      "reportHeader": {"height": 5, "items": [{"text": "INFORME"}]},
      "pageHeader": {"height": 15, "items": [{"text": "Cabecera [Id]"}]},
      "detail": [{"height": 10, "items": [{"text": "Fila [Fila]"}]},
                 {"height": 10, "printIf": "Fila=2", "items": [{"text": "Nota"}]}],
      "groupFooter": {"height": 10, "items": [{"text": "Total [Id]"}]},
      "pageFooter": {"height": 10, "items": [{"text": "Página [Pagina] de [Paginas]", "y": 2}]}}})")
      .arg(groupNewPage ? QLatin1String("true") : QLatin1String("false"))
      .toUtf8();
}

TReportSource Records(const std::vector<int>& rows) {
  auto at = std::make_shared<size_t>(0);
  return [rows, at](TReportRecord& r) {
    if (*at >= rows.size()) return false;
    r.master = {{QStringLiteral("Id"), static_cast<int>(*at) + 1}};
    for (int i = 1; i <= rows[*at]; ++i) r.details.push_back({{QStringLiteral("Fila"), i}});
    ++*at;
    return true;
  };
}

// The texts of a list written "a|b|c".
QStringList L(const char* texts) { return QString::fromUtf8(texts).split(QLatin1Char('|')); }

QStringList Texts(const TReportPage& page) {
  QStringList texts;
  for (const TReportOp& op : page.ops) texts << op.text;
  return texts;
}

class ReportLayoutTest : public ::testing::Test {
protected:
  void TearDown() override { ProcessSlots::ResetAll(); }
};

TEST_F(ReportLayoutTest, EachRecordStartsAPageAndNumbersItsOwnPages) {
  const TReportDefinition d = TReportDefinition::FromJson(Definition(true));
  // Record 1: header 5 + 15, rows 1, 2, note, 3, 4 fit (50 of 55 left); 5, 6, 7 and the footer go on.
  const std::vector<TReportPage> pages = LayoutReport(d, Records({7, 1}));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Texts(pages[0]), L("INFORME|Cabecera 1|Fila 1|Fila 2|Nota|Fila 3|Fila 4|Página 1 de 2"));
  EXPECT_EQ(Texts(pages[1]), L("Cabecera 1|Fila 5|Fila 6|Fila 7|Total 1|Página 2 de 2"));
  EXPECT_EQ(Texts(pages[2]), L("Cabecera 2|Fila 1|Total 2|Página 1 de 1"));
  // Millimetres from the page's corner: the margin, then the bands one under another.
  EXPECT_EQ(pages[1].ops[1].rect.topLeft(), QPointF(10, 25));
  EXPECT_EQ(pages[1].ops.back().rect.top(), 82.0);  // 100 - 10 - 10 + 2
}

TEST_F(ReportLayoutTest, WithoutPageBreaksRecordsFollowAndPagesCountOverTheReport) {
  const TReportDefinition d = TReportDefinition::FromJson(Definition(false));
  const std::vector<TReportPage> pages = LayoutReport(d, Records({1, 1, 1}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Texts(pages[0]).back(), QStringLiteral("Página 1 de 2"));
  EXPECT_EQ(Texts(pages[1]), L("Cabecera 3|Total 3|Página 2 de 2"));
}

TEST_F(ReportLayoutTest, NoRecordsNoPagesAndABandTallerThanAPageIsAnError) {
  const TReportDefinition d = TReportDefinition::FromJson(Definition(true));
  EXPECT_TRUE(LayoutReport(d, Records({})).empty());
  TReportDefinition tall = d;
  tall.detailBands[0].height = 70;
  EXPECT_THROW(LayoutReport(tall, Records({1})), Exception);
  EXPECT_THROW(TReportDefinition::FromJson("{\"name\": 1"), Exception);
  EXPECT_THROW(
      TReportDefinition::FromJson(R"({"master": "x", "bands": {"detail": {"items": [{"type": "x"}]}}})"),
      Exception);
}

}  // namespace
