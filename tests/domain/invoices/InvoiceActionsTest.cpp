// The invoice actions: which action each state allows, what collection, return and
// the two cancellations write, the pending copy of a returned invoice, deletion with
// and without re-billing, and a pass that is refused or not accepted keeps nothing.
#include <gtest/gtest.h>

#include "domain/dispatch/Ask.h"
#include "domain/invoices/InvoiceActionPass.h"
#include "domain/invoices/InvoiceActions.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Drives InvoiceActionPass::ApplyReturns and the InvoiceActions functions against the school
// fixture database, then reads T15, T16, T11, T18 and T14 back to check what each action wrote.
// MakeInvoice puts one invoice into a chosen state by setting its collected, returned and file
// columns. StateOf reads back the state number that EstadoFactura gives, and Tables dumps rows so
// that a refused or declined pass can be compared with a snapshot taken before it. Dialog answers
// are queued on the scripted dialogs scope before each run, in the order the pass asks its
// questions.
enum class TState { Pending, Collected, Returned, CollectedInFile, ReturnedInFile };

class InvoiceActionsTest : public SchoolFixture {
protected:
  void SetUp() override {
    RegisterExeStrings(ExeStringsTable());
    centre = Centre();
    student = Student(centre);
    // Series A starts with next number 8; the collection test expects a newly numbered invoice to
    // take 8 and the series to move to 9.
    series = Insert(QStringLiteral("T18Series"), QStringLiteral("IDSerieT18"),
                    {QStringLiteral("SerieT18"), QStringLiteral("NSiguienteFacturaT18")},
                    {QStringLiteral("A"), 8});
  }

  // An invoice of 121.00 in series A, in the state given.
  int MakeInvoice(TState state, int number = 5) {
    // Invoice only creates the row with its number; the UPDATE below fills in the columns that the
    // state and the description are read from.
    const int key = Invoice(centre, student, number);
    // Every state except Pending counts as collected, so a returned invoice is both collected and
    // returned.
    const bool collected = state != TState::Pending;
    const bool returned = state == TState::Returned || state == TState::ReturnedInFile;
    const bool inFile = state == TState::CollectedInFile || state == TState::ReturnedInFile;
    // Amount 121, series A and name Eva are the values that Refusal's fixed description expects.
    // The collection date is set only when collected, and IDNorma19T15 = 7 is what puts an invoice
    // inside a direct-debit file; otherwise it is NULL.
    db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET IDSerieT15=%1, SerieT15='A', NombreT15='Eva', "
                                 "ImporteTotalT15=121, FechaT15=#2025-03-10#, CobradaT15=%2, DevueltaT15=%3, "
                                 "FechaCobroT15=%4, IDNorma19T15=%5 WHERE IDFacturaCabT15=%6")
                      .arg(series)
                      .arg(collected ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                           returned ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                           collected ? QStringLiteral("#2025-03-20#") : QStringLiteral("NULL"),
                           inFile ? QStringLiteral("7") : QStringLiteral("NULL"))
                      .arg(key));
    return key;
  }

  // Every action goes through ApplyReturns, including collection and deletion. The collection time
  // of 10:30 is stored as midnight, as the collection test checks.
  TInvoiceActionResult Run(TInvoiceAction action, const TArrayOfInteger& keys, bool rebill = true) {
    TInvoiceActionRequest request;
    request.action = action;
    request.invoices = keys;
    request.collectionDate = DayDate::Encode(2025, 4, 2, 10, 30);
    request.returnDate = DayDate::Encode(2025, 4, 5);
    request.rebill = rebill;
    return InvoiceActionPass::ApplyReturns(db, request);
  }

  QVariant Header(int key, const char* field) {
    return Field(QStringLiteral("T15FacturasCab"), QString::fromLatin1(field),
                 QStringLiteral("IDFacturaCabT15"), key);
  }
  // Gives the state as text: "1" pending, "2" collected, "3" returned, as the case table's before
  // and after states show.
  QString StateOf(int key) {
    auto record =
        db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab WHERE IDFacturaCabT15=%1").arg(key));
    record->Open();
    return QString::number(EstadoFactura(*record));
  }
  // Every row of the tables an action writes, as text.
  QString Tables() {
    // Each field is followed by '|' and each row by a newline, with the tables in a fixed order.
    // Two equal dumps therefore mean that no row in these five tables was added, removed or
    // changed.
    QString text;
    for (const char* table :
         {"T15FacturasCab", "T16FacturasCue", "T11Incidencias", "T18Series", "T14ConceptosMatricula"}) {
      auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
      rows->Open();
      for (rows->First(); !rows->Eof(); rows->Next()) {
        for (int i = 0; i < rows->FieldCount(); ++i) text += rows->Fields(i).AsString() + QLatin1Char('|');
        text += QLatin1Char('\n');
      }
    }
    return text;
  }

  // Answers queued here are consumed by the pass's questions; the questions asked are recorded in
  // questions, which later tests count and read.
  ScriptedDialogs::Scope dialogs;
  int centre = 0;
  int student = 0;
  int series = 0;
};

// A refused invoice's message is the refusal number formatted with this description, which matches
// the invoice MakeInvoice builds with its default number 5.
QString Refusal(int number) {
  return ccExeTranslateFmt(
      number, {QStringLiteral("Nº Factura: 5 - Serie: \"A\" - Para: \"Eva\" - Importe: 121,00")});
}

TEST_F(InvoiceActionsTest, EveryActionFromEveryState) {
  using A = TInvoiceAction;
  struct Case {
    TState state;
    TInvoiceAction action;
    int refusal;        // 0: allowed
    const char* after;  // the state afterwards
  };
  // A refused case must leave the state where it started: for example, Collected with Collect is
  // refused with 10439 and stays "2". CollectedInFile with CancelCollection is refused with 10442,
  // whereas Collected with the same action goes to "1".
  const std::vector<Case> cases = {
      {TState::Pending, A::Collect, 0, "2"},
      {TState::Pending, A::Return, 10440, "1"},
      {TState::Pending, A::CancelReturn, 10441, "1"},
      {TState::Pending, A::CancelCollection, 10443, "1"},
      {TState::Collected, A::Collect, 10439, "2"},
      {TState::Collected, A::Return, 0, "3"},
      {TState::Collected, A::CancelReturn, 10441, "2"},
      {TState::Collected, A::CancelCollection, 0, "1"},
      {TState::Returned, A::Collect, 10439, "3"},
      {TState::Returned, A::Return, 10440, "3"},
      {TState::Returned, A::CancelReturn, 0, "2"},
      {TState::Returned, A::CancelCollection, 10443, "3"},
      {TState::CollectedInFile, A::Return, 0, "3"},
      {TState::CollectedInFile, A::CancelCollection, 10442, "2"},
      {TState::CollectedInFile, A::Delete, 10444, "2"},
      {TState::ReturnedInFile, A::CancelReturn, 0, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << static_cast<int>(c.action));
    const int key = MakeInvoice(c.state);
    // Cancellations are given one extra yes, even when the case is refused; an allowed action also
    // gets the yes for the question on the total.
    if (c.action == A::CancelReturn || c.action == A::CancelCollection) dialogs->Answer(dbYes);
    if (c.refusal == 0) dialogs->Answer(dbYes);
    EXPECT_EQ(MessageOf([&] { Run(c.action, {key}); }), c.refusal == 0 ? QString() : Refusal(c.refusal));
    EXPECT_EQ(StateOf(key), QString::fromLatin1(c.after));
    // Clearing between cases removes the pending copy and the incidents that a Return leaves
    // behind, so the next invoice starts alone.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T16FacturasCue"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T11Incidencias"));
    db.ExecuteSQL(QStringLiteral("DELETE FROM T15FacturasCab"));
  }
  // Deletion is allowed from any state outside a direct-debit file; nothing is an action of its own.
  for (const TInvoiceState state : {efIndeterminado, efPendiente, efCobrada, efDevuelta})
    EXPECT_EQ(InvoiceActionPass::Refusal(A::Delete, state, false), 0);
  // The undetermined state refuses every action except Delete, using the same numbers as any other
  // wrong state.
  EXPECT_EQ(InvoiceActionPass::Refusal(A::Collect, efIndeterminado, false), 10439);
  EXPECT_EQ(InvoiceActionPass::Refusal(A::Return, efIndeterminado, false), 10440);
  EXPECT_EQ(InvoiceActionPass::Refusal(A::CancelReturn, efIndeterminado, false), 10441);
  EXPECT_EQ(InvoiceActionPass::Refusal(A::CancelCollection, efIndeterminado, false), 10443);
  // Refusal rejects None with 10445, while a pass with None and no invoices reports 10433 instead.
  EXPECT_EQ(InvoiceActionPass::Refusal(A::None, efPendiente, false), 10445);
  EXPECT_EQ(MessageOf([&] { Run(A::None, {}); }), ccExeTranslate(10433));
}

TEST_F(InvoiceActionsTest, TheSingleActionsRefuseWhatTheirStateForbids) {
  const int pending = MakeInvoice(TState::Pending);
  const int collected = MakeInvoice(TState::Collected);
  const int returned = MakeInvoice(TState::Returned);
  const int inFile = MakeInvoice(TState::CollectedInFile);
  using namespace InvoiceActions;
  // Key 999 has no invoice; AnulaCobro names the missing key in message 10407.
  EXPECT_EQ(MessageOf([&] { AnulaCobro(db, 999); }), ccExeTranslateFmt(10407, {999}));
  EXPECT_EQ(MessageOf([&] { CobraFactura(db, collected, 0, false, -1, 0, false, 0, false); }),
            QStringLiteral("La factura ya está cobrada"));
  // DevuelveFactura refuses a pending invoice (10409) and an already returned one (10410) with
  // different messages.
  EXPECT_EQ(MessageOf([&] { DevuelveFactura(db, pending, QString(), 0); }), ccExeTranslate(10409));
  EXPECT_EQ(MessageOf([&] { DevuelveFactura(db, returned, QString(), 0); }), ccExeTranslate(10410));
  // A reason longer than the invoice keeps is refused, never cut.
  EXPECT_EQ(
      MessageOf([&] { DevuelveFactura(db, inFile, QString(256, u'M'), 0); }),
      QStringLiteral("El motivo de la devolución admite como máximo 255 caracteres; el dado tiene 256"));
  // AnulaDevolucion refuses an invoice that is collected but not returned. AnulaCobro refuses a
  // pending invoice and one inside a file, each with its own number.
  EXPECT_EQ(MessageOf([&] { AnulaDevolucion(db, collected); }), ccExeTranslate(10411));
  EXPECT_EQ(MessageOf([&] { AnulaCobro(db, pending); }), ccExeTranslate(10412));
  EXPECT_EQ(MessageOf([&] { AnulaCobro(db, inFile); }), ccExeTranslate(10413));
}

TEST_F(InvoiceActionsTest, CollectionNumbersDatesAndChangesThePaymentMethod) {
  const int key = MakeInvoice(TState::Pending);
  // With no WHERE clause this clears the number and sets the review mark on every header, which
  // makes the pass ask whether to number and date the invoice.
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET NumeroT15=NULL, PteRevisarT15=TRUE"));
  const int method = Insert(QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                            {QStringLiteral("CodFormaCobroT17")}, {QStringLiteral("EF")});
  TInvoiceActionRequest request;
  request.action = TInvoiceAction::Collect;
  request.invoices = {key};
  request.collectionDate = DayDate::Encode(2025, 4, 2, 10, 30);
  request.paymentMethod = method;
  dialogs->Answer(dbYes);  // number it
  dialogs->Answer(dbYes);  // date it
  dialogs->Answer(dbYes);  // the total
  const TInvoiceActionResult result = InvoiceActionPass::ApplyReturns(db, request);
  ASSERT_EQ(result.invoices.size(), 1u);
  // The description still reads "Sin Número" because it is taken before number 8 is given.
  EXPECT_EQ(result.invoices[0].description,
            QStringLiteral("Sin Número - Serie: \"A\" - Para: \"Eva\" - Importe: 121,00"));
  EXPECT_EQ(result.total, Currency::Parse(QStringLiteral("121")));
  // The invoice takes the series' next number, 8, and the series moves on to 9.
  EXPECT_EQ(Header(key, "NumeroT15").toInt(), 8);
  EXPECT_EQ(Field(QStringLiteral("T18Series"), QStringLiteral("NSiguienteFacturaT18"),
                  QStringLiteral("IDSerieT18"), series)
                .toInt(),
            9);
  // Because dating was accepted, the invoice date is replaced by the collection date. The
  // collection date keeps only the day: 10:30 becomes 00:00.
  EXPECT_EQ(Header(key, "FechaT15").toDate(), QDate(2025, 4, 2));
  EXPECT_EQ(Header(key, "FechaCobroT15").toDate(), QDate(2025, 4, 2));
  EXPECT_EQ(Header(key, "FechaCobroT15").toDateTime().time(), QTime(0, 0));
  EXPECT_EQ(Header(key, "IDFormaCobroT15").toInt(), method);
  EXPECT_FALSE(Header(key, "PteRevisarT15").toBool());
  // Collection writes exactly one incident, titled "10-Cobro de factura" and already resolved.
  EXPECT_EQ(
      Count(
          QStringLiteral("T11Incidencias"),
          QStringLiteral("IDFacturaCabT11=%1 AND TituloT11='10-Cobro de factura' AND ResueltaT11").arg(key)),
      1);
}

TEST_F(InvoiceActionsTest, RememberedAnswerLastsOnePassAndCancelStopsSilently) {
  const int first = MakeInvoice(TState::Pending);
  const int second = MakeInvoice(TState::Pending);
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET NumeroT15=NULL"));
  // Without the question window, the answers are the dialogs' own: not remembered.
  dialogs->Answer(dbNo);
  // A No to numbering the first invoice followed by a Cancel at its date aborts the pass after two
  // questions, and nothing is collected.
  dialogs->Answer(dbCancel);
  EXPECT_THROW(Run(TInvoiceAction::Collect, {first, second}), EAbort);
  EXPECT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(StateOf(first), QStringLiteral("1"));
  // A remembered No is forgotten when the next pass starts.
  ListAsk().Store({QString::fromLatin1(InvoiceActionPass::kNumberKey), askNo, true});
  ListAsk().Store({QString::fromLatin1(InvoiceActionPass::kDateKey), askNo, true});
  dialogs->Answer(dbNo);
  dialogs->Answer(dbNo);
  dialogs->Answer(dbYes);
  Run(TInvoiceAction::Collect, {first, second});
  // Five questions in all means this pass asked three. The first invoice stays unnumbered, and the
  // last answer, Yes, lets the second invoice be collected.
  EXPECT_EQ(dialogs->questions.size(), 5u);
  EXPECT_TRUE(Header(first, "NumeroT15").isNull());
  EXPECT_EQ(StateOf(second), QStringLiteral("2"));
}

TEST_F(InvoiceActionsTest, ReturnMakesAPendingCopyWithTheLinesAndIncidents) {
  const int key = MakeInvoice(TState::Collected);
  // One line is linked to a fee concept and one has no concept; the UPDATE below then gives both
  // lines the same description, amount and month.
  const int enrolment = Enrolment(centre, Group(centre, Course(centre)), student);
  const int fee = Concept(centre, 0, 0, enrolment);
  InvoiceLine(key, enrolment, fee);
  InvoiceLine(key, enrolment, 0);
  db.ExecuteSQL(
      QStringLiteral("UPDATE T16FacturasCue SET DescConceptoT16='Cuota', ImporteIvaIncluidoT16=60.5, "
                     "NMesFacturadoT16=3, AnyoFacturadoT16=2025"));
  Incident(centre, QStringLiteral("IDFacturaCabT11"), key);
  dialogs->Answer(dbYes);
  Run(TInvoiceAction::Return, {key});

  // The return adds a single header, so the copy is the one with the highest key.
  const int copy =
      Field(QStringLiteral("T15FacturasCab"), QStringLiteral("MAX(IDFacturaCabT15)"), QStringLiteral("1"), 1)
          .toInt();
  ASSERT_NE(copy, key);
  EXPECT_EQ(StateOf(key), QStringLiteral("3"));
  EXPECT_TRUE(Header(key, "CobradaT15").toBool());
  EXPECT_EQ(Header(key, "FechaDevolucionT15").toDate(), QDate(2025, 4, 5));
  EXPECT_EQ(StateOf(copy), QStringLiteral("1"));
  EXPECT_TRUE(Header(copy, "PteRevisarT15").toBool());
  // The copy keeps the number, series, amount, collection date and name, but not the direct-debit
  // file link.
  for (const char* field :
       {"NumeroT15", "SerieT15", "IDSerieT15", "ImporteTotalT15", "FechaCobroT15", "NombreT15"})
    EXPECT_EQ(Header(copy, field), Header(key, field)) << field;
  EXPECT_EQ(Header(copy, "FechaDevolucionT15").toDate(), QDate(2025, 4, 5));
  EXPECT_TRUE(Header(copy, "IDNorma19T15").isNull());
  const auto lines = [&](int invoice) {
    return Count(
        QStringLiteral("T16FacturasCue"),
        QStringLiteral("IDFacturaCabT16=%1 AND DescConceptoT16='Cuota' AND ImporteIvaIncluidoT16=60.5 "
                       "AND NMesFacturadoT16=3 AND AnyoFacturadoT16=2025")
            .arg(invoice));
  };
  // Both lines are copied with their values, and only the one linked to the fee carries its
  // concept key.
  EXPECT_EQ(lines(copy), 2);
  EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"),
                  QStringLiteral("IDFacturaCabT16=%1 AND IDConceptoMatriculaT16=%2").arg(copy).arg(fee)),
            1);
  // The earlier incident and the unresolved return incident, on both invoices.
  for (const int invoice : {key, copy}) {
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias"), QStringLiteral("IDFacturaCabT11=%1").arg(invoice)), 2);
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias"),
                    QStringLiteral("IDFacturaCabT11=%1 AND TituloT11='11-Devolución de factura' AND "
                                   "IncidenciaT11='11-Devolución de factura' AND NOT ResueltaT11")
                        .arg(invoice)),
              1);
  }

  // Cancelling the return: the original is collected again, the copy stays pending;
  // collecting the copy clears its review mark.
  dialogs->Answer(dbYes);
  dialogs->Answer(dbYes);
  Run(TInvoiceAction::CancelReturn, {key});
  EXPECT_EQ(StateOf(key), QStringLiteral("2"));
  EXPECT_TRUE(Header(key, "FechaDevolucionT15").isNull());
  EXPECT_EQ(StateOf(copy), QStringLiteral("1"));
  EXPECT_TRUE(Header(copy, "PteRevisarT15").toBool());
  // Collecting the copy needs only the yes for the total, since the copy already has its number.
  dialogs->Answer(dbYes);
  Run(TInvoiceAction::Collect, {copy});
  EXPECT_FALSE(Header(copy, "PteRevisarT15").toBool());
  EXPECT_EQ(StateOf(copy), QStringLiteral("2"));
}

TEST_F(InvoiceActionsTest, ReturnReasonIsWrittenOnlyForAnInvoiceInADirectDebitFile) {
  const int inFile = MakeInvoice(TState::CollectedInFile);
  const int outside = MakeInvoice(TState::Collected);
  // DevuelveFactura returns the key of the pending copy it creates.
  const int inFileCopy =
      InvoiceActions::DevuelveFactura(db, inFile, QStringLiteral("MS02"), DayDate::Encode(2025, 4, 5));
  const int outsideCopy =
      InvoiceActions::DevuelveFactura(db, outside, QStringLiteral("MS02"), DayDate::Encode(2025, 4, 5));
  // The reason code is stored on the original only when that invoice is inside a file, but both
  // copies carry it.
  EXPECT_EQ(Header(inFile, "Norma19CodMotivoDevT15").toString(), QStringLiteral("MS02"));
  EXPECT_TRUE(Header(outside, "Norma19CodMotivoDevT15").isNull());
  EXPECT_EQ(Header(inFileCopy, "Norma19CodMotivoDevT15").toString(), QStringLiteral("MS02"));
  EXPECT_EQ(Header(outsideCopy, "Norma19CodMotivoDevT15").toString(), QStringLiteral("MS02"));
}

TEST_F(InvoiceActionsTest, DeletionReactivatesTheConceptsOnlyWhenReBilling) {
  const int enrolment = Enrolment(centre, Group(centre, Course(centre)), student);
  for (const bool rebill : {true, false}) {
    SCOPED_TRACE(rebill);
    const int key = MakeInvoice(TState::Collected);
    const int oneOff = Concept(centre, 0, 0, enrolment);
    // The concept is made inactive, so that any reactivation by the deletion is visible.
    db.ExecuteSQL(
        QStringLiteral("UPDATE T14ConceptosMatricula SET ActivoT14=FALSE WHERE IDConceptoMatriculaT14=%1")
            .arg(oneOff));
    InvoiceLine(key, enrolment, oneOff);
    Incident(centre, QStringLiteral("IDFacturaCabT11"), key);
    dialogs->Answer(dbYes);
    Run(TInvoiceAction::Delete, {key}, rebill);
    // With or without re-billing, the deletion removes the header, its lines and its incidents.
    EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15=%1").arg(key)), 0);
    EXPECT_EQ(Count(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCabT16=%1").arg(key)), 0);
    EXPECT_EQ(Count(QStringLiteral("T11Incidencias"), QStringLiteral("IDFacturaCabT11=%1").arg(key)), 0);
    EXPECT_EQ(Field(QStringLiteral("T14ConceptosMatricula"), QStringLiteral("ActivoT14"),
                    QStringLiteral("IDConceptoMatriculaT14"), oneOff)
                  .toBool(),
              rebill);
  }
}

TEST_F(InvoiceActionsTest, NoAtTheTotalOrARefusalLeavesEveryTableAsItWas) {
  const int enrolment = Enrolment(centre, Group(centre, Course(centre)), student);
  const int collected = MakeInvoice(TState::Collected);
  const int pending = MakeInvoice(TState::Pending);
  // The pending invoice has no number, so its description reads "Sin Número".
  db.ExecuteSQL(
      QStringLiteral("UPDATE T15FacturasCab SET NumeroT15=NULL WHERE IDFacturaCabT15=%1").arg(pending));
  InvoiceLine(collected, enrolment, Concept(centre, 0, 0, enrolment));
  Incident(centre, QStringLiteral("IDFacturaCabT11"), collected);
  const QString before = Tables();
  const auto noAtTheTotal = [&](TInvoiceAction action, const TArrayOfInteger& keys) {
    // Declining the total question ends the pass with 10454, and every table must match the
    // snapshot.
    dialogs->Answer(dbNo);
    EXPECT_EQ(MessageOf([&] { Run(action, keys); }), ccExeTranslate(10454));
    EXPECT_EQ(Tables(), before);
  };
  noAtTheTotal(TInvoiceAction::Return, {collected});
  noAtTheTotal(TInvoiceAction::Delete, {collected, pending});
  dialogs->Answer(dbYes);  // number it
  dialogs->Answer(dbYes);  // date it
  noAtTheTotal(TInvoiceAction::Collect, {pending});
  // A refusal at the second invoice undoes the first.
  EXPECT_EQ(MessageOf([&] {
              Run(TInvoiceAction::Return, {collected, pending});
            }),
            ccExeTranslateFmt(
                10440, {QStringLiteral("Sin Número - Serie: \"A\" - Para: \"Eva\" - Importe: 121,00")}));
  EXPECT_EQ(Tables(), before);
  // A key with no invoice is refused with 10434, which names the key.
  EXPECT_EQ(MessageOf([&] { Run(TInvoiceAction::Return, {999}); }), ccExeTranslateFmt(10434, {999}));
  // The question of the total: the count and the amount.
  dialogs->Answer(dbNo);
  MessageOf([&] { Run(TInvoiceAction::Delete, {collected, pending}); });
  EXPECT_EQ(dialogs->questions.back().text,
            ccExeTranslateFmt(10453, {QStringLiteral("BORRAR FACTURAS\n\nRealizado en 2 Facturas"),
                                      QStringLiteral("242,00"), QStringLiteral("Euros")}));
}

}  // namespace
