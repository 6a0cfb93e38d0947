// An invoice header's totals, VAT slots, detail text lines and remittance text,
// rebuilt from its lines.
#include "domain/invoices/InvoiceTotals.h"
#include "tests/domain/InvoiceFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using InvoiceTotals::RecalculaFactura;
using InvoiceTotalsTest = InvoiceFixture;

TEST_F(InvoiceTotalsTest, TotalsAndVatSlotsFromTheLines) {
  struct Case {
    const char* name;
    std::vector<TLine> lines;
    const char* totals;  // gross, discounts, bases, VAT, total | rate base VAT of slots 1..3
    const char* total;
  };
  // Slots are ordered by rate, highest first. In the first case, 21 % on 100, 10 % on 50 and 4 %
  // on 100 give VAT 21 + 5 + 4 = 30 and a total of 280. A fourth rate (0 %) gets no slot but still
  // counts in the totals. A 10 % discount on 10 × 2 = 20 is −2, leaving base 18 and VAT 3.78.
  const Case cases[] = {
      {"three rates, highest first",
       {{.price = "100", .vat = "4"}, {.price = "100", .vat = "21"}, {.price = "50", .vat = "10"}},
       "250 0 250 30 280 | 21 100 21 | 10 50 5 | 4 100 4",
       "280"},
      {"a fourth rate stays out of the slots",
       {{.price = "100", .vat = "0"},
        {.price = "100", .vat = "4"},
        {.price = "100", .vat = "10"},
        {.price = "100", .vat = "21"}},
       "400 0 400 35 435 | 21 100 21 | 10 100 10 | 4 100 4",
       "435"},
      {"one rate leaves slots 2 and 3 null",
       {{.price = "10", .vat = "21"}, {.price = "20", .vat = "21"}},
       "30 0 30 6.3 36.3 | 21 30 6.3 | NULL NULL NULL | NULL NULL NULL",
       "36.3"},
      {"a discount is a negative amount",
       {{.price = "10", .units = "2", .discount = "10"}},
       "20 -2 18 3.78 21.78 | 21 18 3.78 | NULL NULL NULL | NULL NULL NULL",
       "21.78"},
      {"a negative line",
       {{.price = "100"}, {.price = "-50"}},
       "50 0 50 10.5 60.5 | 21 50 10.5 | NULL NULL NULL | NULL NULL NULL",
       "60.5"},
      {"by total",
       {{.total = "121"}},
       "100 0 100 21 121 | 21 100 21 | NULL NULL NULL | NULL NULL NULL",
       "121"},
      {"by total at VAT 100 % keeps the base",
       {{.vat = "100", .total = "200", .base = "77"}},
       "0 77 77 123 200 | 100 77 123 | NULL NULL NULL | NULL NULL NULL",
       "200"},
      {"by total with a 100 % discount counts nothing",
       {{.discount = "100", .total = "50"}},
       "0 0 0 0 0 | 21 0 0 | NULL NULL NULL | NULL NULL NULL",
       "0"},
      {"no lines", {}, "0 0 0 0 0 | NULL NULL NULL | NULL NULL NULL | NULL NULL NULL", "0"},
  };
  // Each case starts from an empty line table. RecalculaFactura returns the invoice total, and
  // Totals reads back what the same call wrote to the header.
  for (const Case& c : cases) {
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    for (const TLine& l : c.lines) Line(l);
    EXPECT_EQ(RecalculaFactura(db, invoice), Money(c.total)) << c.name;
    EXPECT_EQ(Totals(), QString::fromLatin1(c.totals)) << c.name;
  }
}

TEST_F(InvoiceTotalsTest, LinesEnteredByTheirTotalGetPriceAndBaseBack) {
  struct Case {
    TLine line;
    const char* price;
    const char* base;
  };
  const Case cases[] = {
      {{.total = "121"}, "100", "100"},
      {{.vat = "100", .total = "121", .base = "33"}, "0", "33"},  // left as it is
      {{.vat = "10", .units = "2", .discount = "50", .total = "55"}, "50", "50"},
      {{.vat = "21", .units = "3", .total = "100"}, "27.5482", "82.6446"},  // to four decimals
      {{.units = "0", .total = "121", .base = "5"}, "0", "0"},              // no units left: base 0
  };
  for (const Case& c : cases) {
    const int line = Line(c.line);
    RecalculaFactura(db, invoice);
    EXPECT_EQ(LineField(line, "ImporteBaseT16"), QString::fromLatin1(c.price)) << c.line.total;
    EXPECT_EQ(LineField(line, "BaseImponibleT16"), QString::fromLatin1(c.base)) << c.line.total;
    // The total as entered is left unchanged.
    EXPECT_EQ(LineField(line, "ImporteIvaIncluidoT16"), Money(c.line.total).ToString());
    // Each case removes its line, so the next case starts alone on the invoice.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
  }
}

// The first invoice has a discounted line, 10 less 50 % giving 6.05, and a line entered by total,
// 121, so the kept total is 127.05. Only that invoice is counted. On No, the header total and the
// by-total line's price stay 0, so nothing was kept.
TEST_F(InvoiceTotalsTest, TheCheckOfAllInvoicesKeepsItsWorkOnlyWhenAccepted) {
  Line({.price = "10", .discount = "50"});
  const int byTotal = Line({.total = "121"});
  const int other = Invoice(Centre(QStringLiteral("C2")), 0, 58);
  const int plainLine = Line({.price = "10"});
  // Moves the plain line to the second invoice, which then has neither a discount nor a line
  // entered by total.
  db.ExecuteSQL(QStringLiteral("UPDATE T16FacturasCue SET IDFacturaCabT16=%1 WHERE IDFacturaCueT16=%2")
                    .arg(other)
                    .arg(plainLine));
  const QString question = QStringLiteral(
      "El proceso ha finalizado correctamente\n\nSe han recalculado 1 facturas\n\n¿Aceptar el proceso?");
  for (const TDialogButton answer : {dbNo, dbYes}) {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(answer);
    InvoiceTotals::RecalculaFacturasConDescuento(db);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].text, question);
    EXPECT_EQ(dialogs->questions[0].title, QString());
    const bool kept = answer == dbYes;
    EXPECT_EQ(Header(QStringLiteral("ImporteTotalT15")),
              kept ? QStringLiteral("127.05") : QStringLiteral("0"));
    EXPECT_EQ(LineField(byTotal, "ImporteBaseT16"), kept ? QStringLiteral("100") : QStringLiteral("0"));
    EXPECT_EQ(Field(QStringLiteral("T15FacturasCab"), QStringLiteral("ImporteTotalT15"),
                    QStringLiteral("IDFacturaCabT15"), other)
                  .toDouble(),
              0.0);  // no discount, not by total: left alone
  }
}

}  // namespace
