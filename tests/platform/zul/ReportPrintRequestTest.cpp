// Printing by report identifier through the framework procedure: the request
// arrives whole.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TZULApp.h"

namespace {

// The handler here is registered in lower case and the one on the other registry in mixed case;
// PrintIDReport is expected to reach both.
TEST(ReportPrintRequestTest, ReachesDoPrintIDReportWithTheWholeRequest) {
  TZULApp app;
  // SetMain makes this app's registry the default one PrintIDReport uses; clearing it at the end
  // must make printing throw.
  TZULApp::SetMain(&app);
  std::vector<TReportPrintRequest> seen;
  app.Procedures().RegisterProcedure(
      QStringLiteral("doprintidreport"), QString(), [&](QObject*, const QVariantList& args) {
        const std::optional<TReportPrintRequest> r = ReportPrintRequestOf(args);
        // A failed ASSERT here leaves only the lambda and pushes nothing, so the size check that
        // follows catches it.
        ASSERT_TRUE(r.has_value());
        seen.push_back(*r);
      });

  TReportPrintRequest invoices;
  invoices.report = 7;
  invoices.where = QStringLiteral("IDFacturaCabT15 IN (3,5)");
  invoices.preview = true;
  invoices.choosePrinter = true;
  PrintIDReport(invoices);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], invoices);
  EXPECT_EQ(seen[0].where, QStringLiteral("IDFacturaCabT15 IN (3,5)"));
  // output is never set on invoices, so Printer is what a default TReportPrintRequest holds.
  EXPECT_EQ(seen[0].output, TReportOutput::Printer);

  // A registry given explicitly is the one used.
  TProcedureZUL other;
  std::optional<TReportPrintRequest> otherSeen;
  other.RegisterProcedure(QStringLiteral("DoPrintIDReport"), QString(),
                          [&](QObject*, const QVariantList& args) {
                            otherSeen = ReportPrintRequestOf(args);
                            // The handler's exception must reach the caller. seen staying at one
                            // entry shows the main app's registry was not used.
                            throw Exception(QStringLiteral("Impresora apagada"));
                          });
  TReportPrintRequest pdf;
  pdf.report = 8;
  pdf.output = TReportOutput::Pdf;
  pdf.pdfFile = QStringLiteral("/tmp/lista.pdf");
  EXPECT_THROW(PrintIDReport(pdf, &other), Exception);
  EXPECT_EQ(seen.size(), 1u);
  ASSERT_TRUE(otherSeen.has_value());
  EXPECT_EQ(otherSeen->output, TReportOutput::Pdf);
  EXPECT_EQ(otherSeen->pdfFile, QStringLiteral("/tmp/lista.pdf"));

  // With no procedure registered, PrintIDReport throws instead of quietly printing nothing.
  app.Procedures().Clear();
  EXPECT_THROW(PrintIDReport(invoices), Exception) << "nothing would be printed";
  TZULApp::SetMain(nullptr);
  EXPECT_THROW(PrintIDReport(invoices), Exception);
}

// A procedure launched otherwise (a button of the application file) carries no request.
TEST(ReportPrintRequestTest, OtherArgumentsCarryNoRequest) {
  // Only an argument list holding exactly one request yields a request: an empty list, plain
  // values, or a request followed by an extra value all yield none.
  EXPECT_FALSE(ReportPrintRequestOf({}).has_value());
  EXPECT_FALSE(ReportPrintRequestOf({7, 0, true}).has_value());
  EXPECT_FALSE(ReportPrintRequestOf({QVariant::fromValue(TReportPrintRequest{}), 1}).has_value());
}

}  // namespace
