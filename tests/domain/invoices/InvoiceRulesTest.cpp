// The invoice headers' form: only pending invoices change, none is deleted from it,
// one is created by hand only when the options allow it and then numbered from its
// series, in the post's own transaction.
#include <gtest/gtest.h>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/invoices/InvoiceState.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/ConceptsFixture.h"

namespace {

// Opens headers with the kFacturas data object and lines with kLineasFactura, so the rules
// attached to those objects decide whether an edit, delete, append or post goes ahead. MessageOf
// captures the message that each refused call gives, and the tests compare it with translated
// strings. SetState writes the state flags straight to the table. Series inserts a series B with a
// chosen next number, and NextOf reads that number back. AllowManualInvoices sets the application
// parameter that appending a header depends on.
class InvoiceRulesTest : public ConceptsFixture {
protected:
  InvoiceRulesTest() { RegisterExeStrings(ExeStringsTable()); }
  ~InvoiceRulesTest() override { RegisterExeStrings({}); }

  std::unique_ptr<TQuerySQL> OpenInvoice(int key) {
    return OpenQuery(
        QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDFacturaCabT15=") + QString::number(key),
        DataObjects::kFacturas);
  }
  std::unique_ptr<TQuerySQL> OpenLines(int invoice) {
    return OpenQuery(
        QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCabT16=") + QString::number(invoice),
        DataObjects::kLineasFactura);
  }
  // The series letter is set to A so that the collected refusal names series "A".
  void SetState(int invoice, bool collected, bool returned) {
    db.ExecuteSQL(
        QStringLiteral("UPDATE T15FacturasCab SET SerieT15='A', CobradaT15=%1, DevueltaT15=%2 WHERE "
                       "IDFacturaCabT15=%3")
            .arg(collected ? 1 : 0)
            .arg(returned ? 1 : 0)
            .arg(invoice));
  }
  int Series(int next) {
    return Insert(QStringLiteral("T18Series"), QStringLiteral("IDSerieT18"),
                  {QStringLiteral("SerieT18"), QStringLiteral("NSiguienteFacturaT18")},
                  {QStringLiteral("B"), next});
  }
  int NextOf(int series) {
    return Field(QStringLiteral("T18Series"), QStringLiteral("NSiguienteFacturaT18"),
                 QStringLiteral("IDSerieT18"), series)
        .toInt();
  }
  void AllowManualInvoices(bool allowed) {
    ParametrosApp(db).SetValue(QStringLiteral("PermitirCrearFactManualmente"), allowed);
  }
};

TEST_F(InvoiceRulesTest, OnlyPendingInvoicesAndTheirLinesMayBeEdited) {
  struct Case {
    const char* what;
    bool collected;
    bool returned;
    QString refusal;
  };
  // A collected invoice is refused with 10103, which names its number 7 and series A. A returned
  // invoice is refused with 10104 whether or not it is also collected.
  const Case cases[] = {
      {"pending", false, false, QString()},
      {"collected", true, false, ccExeTranslateFmt(10103, {QStringLiteral("7"), QStringLiteral("A")})},
      {"returned", false, true, ccExeTranslate(10104)},
      {"collected and returned", true, true, ccExeTranslate(10104)},
  };
  ASSERT_TRUE(cases[1].refusal.contains(QStringLiteral("La factura nº 7 Serie \"A\"")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int invoice = Invoice(centre, 0, 7);
    InvoiceLine(invoice, 0, 0);
    SetState(invoice, c.collected, c.returned);
    auto header = OpenInvoice(invoice);
    EXPECT_EQ(MessageOf([&] { header->DataSet()->Edit(); }), c.refusal);
    auto lines = OpenLines(invoice);
    EXPECT_EQ(MessageOf([&] { lines->DataSet()->Edit(); }), c.refusal);
    EXPECT_EQ(MessageOf([&] { lines->DataSet()->Delete(); }), c.refusal);
  }
}

TEST_F(InvoiceRulesTest, TheStateOfARecordWithoutTheStateFieldsIsUndetermined) {
  const int invoice = Invoice(centre, 0, 1);
  // A query without DevueltaT15 gives the undetermined state, whereas an empty result reads as
  // pending.
  auto partial = db.GetTSQLDataSet(QStringLiteral("SELECT IDFacturaCabT15, CobradaT15 FROM T15FacturasCab"));
  partial->Open();
  EXPECT_EQ(EstadoFactura(*partial), efIndeterminado);
  auto missing = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDFacturaCabT15=0"));
  missing->Open();
  EXPECT_EQ(EstadoFactura(*missing), efPendiente);
  // A key with no invoice passes ExigeFacturaModificable without any message.
  EXPECT_EQ(MessageOf([&] { ExigeFacturaModificable(db, invoice + 1); }), QString());
}

TEST_F(InvoiceRulesTest, AnInvoiceIsNeverDeletedFromItsForm) {
  const int invoice = Invoice(centre, 0, 1);
  auto header = OpenInvoice(invoice);
  // Deletion from the form is refused with 10108, and the row stays.
  EXPECT_EQ(MessageOf([&] { header->DataSet()->Delete(); }), ccExeTranslate(10108));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 1);
}

TEST_F(InvoiceRulesTest, InvoicesAreCreatedByHandOnlyWhenTheOptionsAllowIt) {
  // Key 0 opens an empty set, which is used only for appending.
  auto header = OpenInvoice(0);
  EXPECT_EQ(MessageOf([&] { header->DataSet()->Append(); }), ccExeTranslate(10101));
  AllowManualInvoices(true);
  EXPECT_EQ(MessageOf([&] { header->DataSet()->Append(); }), QString());
}

TEST_F(InvoiceRulesTest, TheStudentMustBelongToTheInvoicesCentre) {
  AllowManualInvoices(true);
  const int other = Student(Centre(QStringLiteral("C2")));
  auto header = OpenInvoice(0);
  TSQLDataSet& record = *header->DataSet();
  record.Append();
  Set(record, {{"IDCentroT15", centre}, {"IDAlumnoT15", other}});
  EXPECT_EQ(MessageOf([&] { record.Post(); }),
            QStringLiteral("El alumno no pertenece al mismo centro, no se puede seleccionar"));
  Set(record, {{"IDAlumnoT15", Student(centre)}});
  EXPECT_EQ(MessageOf([&] { record.Post(); }), QString());
}

TEST_F(InvoiceRulesTest, AManualInvoiceIsNumberedFromItsSeriesWhichAdvancesOnce) {
  AllowManualInvoices(true);
  struct Case {
    const char* what;
    bool withSeries;
    QVariant typed;
    int number;  // 0: none
    int next;
  };
  // The series starts at 41. With no typed number the invoice takes 41 and the series moves to 42.
  // A typed 5 is kept and the series stays at 41. Without a series the number reads 0 and the
  // series does not move.
  const Case cases[] = {
      {"series, no number", true, QVariant(), 41, 42},
      {"series and a number typed", true, 5, 5, 41},
      {"no series", false, QVariant(), 0, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int series = Series(41);
    auto header = OpenInvoice(0);
    TSQLDataSet& record = *header->DataSet();
    record.Append();
    Set(record, {{"IDCentroT15", centre}, {"NumeroT15", c.typed}});
    if (c.withSeries) Set(record, {{"IDSerieT15", series}});
    record.Post();
    EXPECT_EQ(record.FieldByName(QStringLiteral("NumeroT15")).AsInteger(), c.number);
    EXPECT_EQ(NextOf(series), c.next);
  }
}

// A post that fails after the number was given gives the number back: the series does
// not advance, and the next attempt numbers the invoice again.
TEST_F(InvoiceRulesTest, AFailedPostConsumesNoNumber) {
  AllowManualInvoices(true);
  const int series = Series(8);
  auto header = OpenInvoice(0);
  TSQLDataSet& record = *header->DataSet();
  record.Append();
  Set(record, {{"IDCentroT15", centre}, {"IDSerieT15", series}});
  // This AfterPost rule throws, so the post fails after the number has been given.
  EventRules::Register(TDataSetEvent::AfterPost, DataObjects::kFacturas, QStringLiteral("Falla"),
                       [](TSQLDataSet&, int) { throw Exception(QStringLiteral("fallo")); });
  EXPECT_EQ(MessageOf([&] { record.Post(); }), QStringLiteral("fallo"));
  // The series is still at 8, and no header row was written.
  EXPECT_EQ(NextOf(series), 8);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab")), 0);
  EventRules::Unregister(TDataSetEvent::AfterPost, DataObjects::kFacturas, QStringLiteral("Falla"));
  // Series 8 was advanced elsewhere in the meantime.
  db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18=9"));
  // The retry takes the series' current number, 9, rather than the 8 from the failed post, and the
  // series moves to 10.
  record.Post();
  EXPECT_EQ(record.FieldByName(QStringLiteral("NumeroT15")).AsInteger(), 9);
  EXPECT_EQ(NextOf(series), 10);
}

}  // namespace
