// The invoice lines' form: a new line's defaults, the amounts that follow the field
// typed, and the header's totals after a line is saved or deleted.
#include <gtest/gtest.h>

#include "domain/dispatch/DataObjects.h"
#include "domain/invoices/InvoiceLineAmounts.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULAppFile.h"
#include "platform/zul/TZULForm.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/ConceptsFixture.h"

namespace {

// Opens the lines of one invoice through OpenQuery with the kLineasFactura data object, so the
// rules tied to that object run as fields are typed, posted and deleted. The constructor sets the
// default VAT parameter to 21 and creates the invoice. NewLine appends a line bound to that
// invoice, Of reads a line amount as text, and Header reads the totals written to T15. The last
// test loads the application file and opens the invoices form to check which line controls are
// enabled for linked and free lines.
class InvoiceLineRulesTest : public ConceptsFixture {
protected:
  InvoiceLineRulesTest() {
    RegisterExeStrings(ExeStringsTable());
    Parametres().AddParam(QStringLiteral("PRMDefaultIVA"), QVariant::fromValue(Currency::FromInt(21)));
    invoice = Invoice(centre, 0, 1);
    lines = OpenQuery(
        QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCabT16=") + QString::number(invoice),
        DataObjects::kLineasFactura);
  }
  ~InvoiceLineRulesTest() override { RegisterExeStrings({}); }

  TSQLDataSet& NewLine() {
    TSQLDataSet& line = *lines->DataSet();
    line.Append();
    line.FieldByName(QStringLiteral("IDFacturaCabT16")).SetValue(invoice);
    return line;
  }
  QString Of(const char* field) {
    return Amount(lines->DataSet()->FieldByName(QString::fromLatin1(field)).Value());
  }
  QVariant Header(const char* field) {
    return Field(QStringLiteral("T15FacturasCab"), QString::fromLatin1(field),
                 QStringLiteral("IDFacturaCabT15"), invoice);
  }

  int invoice = 0;
  std::unique_ptr<TQuerySQL> lines;
};

TEST_F(InvoiceLineRulesTest, TheAmountsFollowTheFieldTyped) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, QVariant>> typed;
    const char* price;
    const char* base;
    const char* total;
  };
  // 3 units at 10 give a base of 30 and, at 21%, a total of 36.3. A total of 100 gives 100 / 1.21
  // = 82.6446. A 50% discount on 10.015 gives 5.0075, shown as 5.01, and 5.01 × 1.21 = 6.0621,
  // shown as 6.06.
  const Case cases[] = {
      {"3 units at 10.00",
       {{"ImporteBaseT16", MoneyValue("10")}, {"UnidadesT16", MoneyValue("3")}},
       "10",
       "30",
       "36.3"},
      {"a total of 100", {{"ImporteIvaIncluidoT16", MoneyValue("100")}}, "82.6446", "82.6446", "100"},
      {"a base typed is replaced by the price's",
       {{"ImporteBaseT16", MoneyValue("10")}, {"BaseImponibleT16", MoneyValue("55")}},
       "10",
       "10",
       "12.1"},
      {"half discount, price to cents",
       {{"TPCDtoT16", MoneyValue("50")}, {"ImporteBaseT16", MoneyValue("10.015")}},
       "10.015",
       "5.01",
       "6.06"},
      {"no units and a total",
       {{"UnidadesT16", MoneyValue("0")}, {"ImporteIvaIncluidoT16", MoneyValue("100")}},
       "0",
       "0",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSQLDataSet& line = NewLine();
    EXPECT_EQ(Of("UnidadesT16"), QStringLiteral("1"));
    EXPECT_EQ(Of("TPCIvaT16"), QStringLiteral("21"));
    Set(line, c.typed);
    EXPECT_EQ(Of("ImporteBaseT16"), QString::fromLatin1(c.price));
    EXPECT_EQ(Of("BaseImponibleT16"), QString::fromLatin1(c.base));
    EXPECT_EQ(Of("ImporteIvaIncluidoT16"), QString::fromLatin1(c.total));
    // Cancelling discards the appended line, so each case starts from a fresh line with the
    // default units and rate.
    line.Cancel();
  }
}

TEST_F(InvoiceLineRulesTest, FromTheTotalThePriceIsWhatTheUnitsLeftAfterTheDiscountCost) {
  InvoiceLineAmounts a;
  a.u = Currency::FromInt(2);
  a.d = Currency::FromInt(50);
  a.v = Currency::FromInt(10);
  a.t = Currency::Parse(QStringLiteral("11"));
  a.LineaDesdeTotal();
  EXPECT_EQ(a.bi.ToString(), QStringLiteral("10"));
  EXPECT_EQ(a.p.ToString(), QStringLiteral("10"));
}

TEST_F(InvoiceLineRulesTest, SavingAndDeletingLinesKeepTheHeadersTotals) {
  TSQLDataSet& line = NewLine();
  Set(line, {{"ImporteBaseT16", MoneyValue("10")}, {"UnidadesT16", MoneyValue("3")}});
  // Posting writes the header's total of 36.3 and puts the line's rate, 21, in the first VAT slot.
  line.Post();
  EXPECT_EQ(Amount(Header("ImporteTotalT15")), QStringLiteral("36.3"));
  EXPECT_EQ(Amount(Header("TPCIva1T15")), QStringLiteral("21"));
  // Deleting the only line sets the totals back to 0 and the first VAT rate to null.
  line.Delete();
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue")), 0);
  EXPECT_EQ(Amount(Header("ImporteTotalT15")), QStringLiteral("0"));
  EXPECT_EQ(Amount(Header("ImporteBasesImponiblesT15")), QStringLiteral("0"));
  EXPECT_TRUE(Header("TPCIva1T15").isNull());
}

TEST_F(InvoiceLineRulesTest, ALineNeedsItsInvoiceAndAValidVatRate) {
  TSQLDataSet& line = *lines->DataSet();
  line.Append();
  // A line without its invoice key is refused. After the key is given, a rate of 4 is still
  // refused, and no line is saved.
  EXPECT_EQ(MessageOf([&] { line.Post(); }),
            QStringLiteral("No se puede determinar la factura a la que pertenece"));
  Set(line, {{"IDFacturaCabT16", invoice}, {"TPCIvaT16", MoneyValue("4")}});
  EXPECT_FALSE(MessageOf([&] { line.Post(); }).isEmpty());
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue")), 0);
}

}  // namespace

namespace {

// On the invoices form, a line of an enrolment keeps its descriptive fields, a free
// line has them editable; the unlink button follows the line's concept.
TEST_F(InvoiceLineRulesTest, TheFormEnablesTheDescriptiveFieldsOfAFreeLineOnly) {
  const int enrolment = Enrolment(centre, Group(centre, Course(centre)), Student(centre));
  const int linked = InvoiceLine(invoice, enrolment, Concept(centre, 0, 0, enrolment));
  // Enrolment 0 and concept 0 make a free line, one not tied to any enrolment.
  const int free = InvoiceLine(invoice, 0, 0);
  LoadApplicationFile();
  std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kFacturas));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->LocateRecord(QStringLiteral("IDFacturaCabT15"), invoice));
  auto* lineSet = qobject_cast<TSQLDataSet*>(
      form->Component(TZULAppFile::DetailDataSetComponent(QStringLiteral("ZULgrdLineas"))));
  ASSERT_NE(lineSet, nullptr);
  TZULControl* centreName = form->FindControl(QStringLiteral("ZULdbeNombreCentroLinea"));
  TZULControl* units = form->FindControl(QStringLiteral("ZULdbeUnidadesLinea"));
  TZULControl* unlink = form->FindControl(QStringLiteral("ZULsbQuitarEnlaceConcepto"));
  ASSERT_TRUE(centreName && units && unlink);
  // The linked line has its centre name disabled and the unlink button enabled, the free line the
  // opposite; units stay editable on both.
  for (const auto& [line, isLinked] : {std::pair{linked, true}, std::pair{free, false}}) {
    SCOPED_TRACE(isLinked);
    ASSERT_TRUE(lineSet->Locate(QStringLiteral("IDFacturaCueT16"), line));
    EXPECT_EQ(centreName->Enabled(), !isLinked);
    EXPECT_TRUE(units->Enabled());
    EXPECT_EQ(unlink->Enabled(), isLinked);
  }
}

}  // namespace
