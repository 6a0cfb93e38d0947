// The small action procedures that data-form buttons call.

#include <sqlite3.h>

#include <QStringList>

#include "domain/dispatch/EventRules.h"
#include "domain/records/RuleSeams.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "shell/resources/RecordPicker.h"
#include "tests/domain/RulesFixture.h"
#include "tests/support/NativeHandle.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Tests the action procedures that data-form buttons run by name through Run. Each test puts the
// procedure's inputs into the shared Parametres first (numbered arguments, the data set, the
// calling form or the calling query), and the procedure reads them from there.
// ActionProceduresTest sets the application title, records and answers every question through a
// ScriptedDialogs scope, and can count the edits started on a data object. EnrolmentPaymentTest
// and ImportFormatTest build on it: one with the enrolment form and its box and panel, the other
// with a stored card format and a card query.
const QString kCardsSql = QStringLiteral("SELECT * FROM T24BoletinesNotas ORDER BY IDBoletinNotasT24");

class ActionProceduresTest : public RulesFixture {
protected:
  // The title is set so that each recorded question's title can be checked against it; the
  // destructor clears it so later tests do not inherit it.
  ActionProceduresTest() { Dialogs::SetAppTitle(QStringLiteral("Luma Pro")); }
  ~ActionProceduresTest() override { Dialogs::SetAppTitle(QString()); }

  // Inserts a report card with its description and locked flag and returns the new key.
  int AddCard(const QString& name, bool locked) {
    return Insert(QStringLiteral("T24BoletinesNotas"), QStringLiteral("IDBoletinNotasT24"),
                  {QStringLiteral("DescrBoletinNotasT24"), QStringLiteral("BloqueadoT24")}, {name, locked});
  }
  // Reads the flag from the table rather than from an open query, so it shows what was actually
  // written.
  bool Locked(int card) {
    return Scalar(QStringLiteral("SELECT BloqueadoT24 FROM T24BoletinesNotas WHERE IDBoletinNotasT24=%1")
                      .arg(card))
        .toBool();
  }
  // Counts the edits the framework starts on a data object.
  void CountEdits(int id) {
    // A fresh counter on each call, so counts from an earlier case never carry over. The rule
    // captures its own shared_ptr copy, so the counter outlives a later reassignment of edits.
    edits = std::make_shared<int>(0);
    EventRules::Register(TDataSetEvent::BeforeEdit, id, [counter = edits](TSQLDataSet&, int) { ++*counter; });
  }

  // Null until CountEdits is called; dereferencing it before then is undefined.
  std::shared_ptr<int> edits;
  // Questions asked during a test land in dialogs->questions and are answered with the value given
  // to Answer beforehand.
  ScriptedDialogs::Scope dialogs;
};

// --- ControlActiuNomesQuanNoModifiqui ---

TEST_F(ActionProceduresTest, ControlIsEnabledExactlyWhenTheDataSetIsNeitherInEditNorInsert) {
  AddCard(QStringLiteral("Junio"), false);
  auto query = OpenQuery(kCardsSql, 296);
  TSQLDataSet& card = *query->DataSet();
  TZULForm form(1, 296, QStringLiteral("FRMBoletines"));
  // The button is created on a form but passed to the procedure directly as an object, so the form
  // is never placed in Parametres in this test.
  TZULControl* button = form.AddControl(TZULControlKind::SpeedButton, QStringLiteral("ZULsbBloquear"));

  struct Case {
    const char* name;
    std::function<void()> enter;
    bool enabled;
  };
  // Set-key mode is not an edit or an insert, so the control stays enabled. Each case enters its
  // state here, and Cancel at the end of the loop returns the data set to browse for the next
  // case.
  const Case cases[] = {
      {"browse", [&] {}, true},
      {"edit", [&] { card.Edit(); }, false},
      {"insert", [&] { card.Append(); }, false},
      {"set-key", [&] { card.SetKey(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter();
    // Both starting values are tried, so a pass cannot come from a button that was already in the
    // expected state.
    for (bool start : {true, false}) {
      button->SetEnabled(start);
      Parametres().SetObject(PRM::Argument(1), button);
      Parametres().SetObject(PRM::Argument(2), &card);
      Run(QStringLiteral("ControlActiuNomesQuanNoModifiqui"));
      EXPECT_EQ(button->Enabled(), c.enabled);
    }
    card.Cancel();
  }
}

TEST_F(ActionProceduresTest, ControlArgumentsMayBeNamesOnTheCallingFormAndMissingOnesDoNothing) {
  auto query = OpenQuery(kCardsSql, 296);
  TZULForm form(1, 296, QStringLiteral("FRMBoletines"));
  form.AddComponent(QStringLiteral("DadesQry"), query->DataSet());
  TZULControl* edit = form.AddControl(TZULControlKind::DBEdit, QStringLiteral("ZULdbeDescr"));
  Parametres().SetObject(PRM::ZULForm, &form);
  query->DataSet()->Append();

  // Here the arguments are names, not objects, and are looked up on the form given as
  // PRM::ZULForm. DadesQry was registered on the form as a component for that lookup.
  Parametres().AddParam(PRM::Argument(1), QStringLiteral("ZULdbeDescr"));
  Parametres().AddParam(PRM::Argument(2), QStringLiteral("DadesQry"));
  Run(QStringLiteral("ControlActiuNomesQuanNoModifiqui"));
  EXPECT_FALSE(edit->Enabled());

  query->DataSet()->Cancel();
  // With argument 2 gone there is no data set, so the run leaves the control disabled even though
  // the data set is now browsing.
  Parametres().DeleteParam(PRM::Argument(2));
  Run(QStringLiteral("ControlActiuNomesQuanNoModifiqui"));
  EXPECT_FALSE(edit->Enabled());  // no dataset: left as it was
}

// --- FACTURA_CUE_QUITA_MATRICULA ---

TEST_F(ActionProceduresTest, UnlinkingAnInvoiceLineEditsOnlyWhenNeededAndClearsTheLink) {
  // Runs once from browse and once with the line already in edit. The procedure must not start a
  // second edit, yet it must leave the line in edit either way.
  for (bool alreadyEditing : {false, true}) {
    SCOPED_TRACE(alreadyEditing);
    const int invoice = Insert(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
                               {QStringLiteral("NumeroT15")}, {1});
    const int line = Insert(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"),
                            {QStringLiteral("IDFacturaCabT16"), QStringLiteral("IDConceptoMatriculaT16"),
                             QStringLiteral("DescConceptoT16")},
                            {invoice, 42, QStringLiteral("Mensualidad")});
    auto query =
        OpenQuery(QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCueT16=%1").arg(line), 199);
    TSQLDataSet& lines = *query->DataSet();
    // Registered after the query opened and before the test's own Edit, so editsBefore counts only
    // that Edit. For example, with alreadyEditing false, editsBefore is 0 and the procedure's edit
    // makes it 1.
    CountEdits(199);
    if (alreadyEditing) lines.Edit();
    const int editsBefore = *edits;

    Parametres().SetObject(PRM::DataSet, &lines);
    Run(QStringLiteral("FACTURA_CUE_QUITA_MATRICULA"));

    EXPECT_EQ(*edits, alreadyEditing ? editsBefore : editsBefore + 1);
    EXPECT_EQ(lines.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(lines.FieldByName(QStringLiteral("IDConceptoMatriculaT16")).IsNull());
    // Posting is the user's: the stored line still has its link until then.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT IDConceptoMatriculaT16 FROM T16FacturasCue WHERE IDFacturaCueT16=%1")
                   .arg(line))
            .toInt(),
        42);
    // Only this post writes the cleared link to the table.
    lines.Post();
    EXPECT_TRUE(Var::IsNull(
        Scalar(QStringLiteral("SELECT IDConceptoMatriculaT16 FROM T16FacturasCue WHERE IDFacturaCueT16=%1")
                   .arg(line))));
  }
  // With no data set in the parameters, the run must return without throwing.
  Parametres().DeleteParam(PRM::DataSet);
  Run(QStringLiteral("FACTURA_CUE_QUITA_MATRICULA"));  // no dataset: nothing
}

// --- CAMBIO_DATOS_COBRO_MATRICULA ---

class EnrolmentPaymentTest : public ActionProceduresTest {
protected:
  EnrolmentPaymentTest() : form(5, 186, QStringLiteral("FRMMatriculas")) {
    box = form.AddControl(TZULControlKind::DBCheckBox, QStringLiteral("ZULdbcbDatosCobroEnMatricula"));
    panel = form.AddControl(TZULControlKind::Panel, QStringLiteral("ZULpnlDatosCobroMatricula"));
    Parametres().SetObject(PRM::ZULForm, &form);
  }
  // Inserts one enrolment with the given flag, opens it in edit and places it as PRM::DataSet. The
  // caller must keep the returned query alive, because the parameter points at its data set.
  std::unique_ptr<TQuerySQL> Enrolment(bool ownPaymentData) {
    Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
           {QStringLiteral("NMatriculaT02"), QStringLiteral("DatosCobroEnMatriculaT02")},
           {QStringLiteral("M-1"), ownPaymentData});
    auto query = OpenQuery(QStringLiteral("SELECT * FROM T02Matriculas"), 186);
    query->DataSet()->Edit();
    Parametres().SetObject(PRM::DataSet, query->DataSet());
    return query;
  }
  TZULForm form;
  TZULControl* box;
  TZULControl* panel;
};

const QString kOwnPaymentQuestion = QStringLiteral(
    "ATENCIÓN:\n\nLos datos de cobro en la matrícula solamente se suelen introducir\nen ciertos casos "
    "especiales.\nNormalmente la mejor opción es tenerlos en la ficha del alumno.\n\n¿Seguro que quiere "
    "introducir datos de cobro específicos para esta matrícula?");

TEST_F(EnrolmentPaymentTest, TickingTheBoxAsksAndNoUnticksIt) {
  auto query = Enrolment(false);
  // Yes keeps the box ticked and shows the panel; No unticks the box and hides the panel.
  for (TDialogButton answer : {dbYes, dbNo}) {
    SCOPED_TRACE(answer);
    dialogs->questions.clear();
    box->SetChecked(true);
    // The panel starts opposite to the expected outcome, so the check proves that the procedure
    // set it.
    panel->SetVisible(answer != dbYes);
    dialogs->Answer(answer);
    Run(QStringLiteral("CAMBIO_DATOS_COBRO_MATRICULA"));
    ASSERT_EQ(dialogs->questions.size(), 1u);
    const ScriptedDialogs::Question& q = dialogs->questions[0];
    EXPECT_EQ(q.text, kOwnPaymentQuestion);
    EXPECT_EQ(q.title, QStringLiteral("Luma Pro"));
    EXPECT_EQ(q.icon, TDialogIcon::Warning);
    EXPECT_EQ(q.buttons, dbYes | dbNo);
    EXPECT_EQ(q.defaultButton, dbNo);
    EXPECT_EQ(box->Checked(), answer == dbYes);
    EXPECT_EQ(panel->Visible(), answer == dbYes);
  }
}

TEST_F(EnrolmentPaymentTest, NoQuestionWhenUntickedOrAlreadyStoredAndThePanelFollowsTheBox) {
  struct Case {
    bool stored;
    bool ticked;
  };
  // The three cases that ask nothing: unticked, and ticked when the stored enrolment already has
  // the flag. Ticking a new flag, which does ask, is covered by the test above.
  for (const Case c : {Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << c.stored << c.ticked);
    // Clearing the table keeps each case's query to its single new row.
    db.ExecuteSQL(QStringLiteral("DELETE FROM T02Matriculas"));
    auto query = Enrolment(c.stored);
    box->SetChecked(c.ticked);
    panel->SetVisible(!c.ticked);
    Run(QStringLiteral("CAMBIO_DATOS_COBRO_MATRICULA"));
    EXPECT_TRUE(dialogs->questions.empty());
    EXPECT_EQ(box->Checked(), c.ticked);
    EXPECT_EQ(panel->Visible(), c.ticked);
  }
}

TEST_F(EnrolmentPaymentTest, APluggedRefreshReplacesThePanelDefault) {
  auto query = Enrolment(true);
  TSQLDataSet* refreshed = nullptr;
  // Once a refresh is plugged in, the procedure hands the form and data set to it instead of
  // showing the panel. So the panel stays hidden even though the box is ticked.
  RuleSeams::SetEnrolmentControlsRefresh([&](TZULForm& f, TSQLDataSet* dataSet) {
    EXPECT_EQ(&f, &form);
    refreshed = dataSet;
  });
  box->SetChecked(true);
  panel->SetVisible(false);
  Run(QStringLiteral("CAMBIO_DATOS_COBRO_MATRICULA"));
  EXPECT_EQ(refreshed, query->DataSet());
  EXPECT_FALSE(panel->Visible());
}

// --- CAMBIO_BLOQUEADO_BOLETIN ---

TEST_F(ActionProceduresTest, UnlockingALockedCardNegatesTheStoredValueWithOneUpdate) {
  const int card = AddCard(QStringLiteral("Junio"), true);
  const int other = AddCard(QStringLiteral("Marzo"), true);
  auto query = OpenQuery(kCardsSql, 296);
  Parametres().SetObject(PRM::TQuerySQL, query.get());

  dialogs->Answer(dbYes);
  // sqlite3_total_changes counts rows changed on the connection. A difference of 1 shows that the
  // procedure updated the one card and left the other locked card alone.
  const int changesBefore = sqlite3_total_changes(NativeHandle(db));
  Run(QStringLiteral("CAMBIO_BLOQUEADO_BOLETIN"));
  EXPECT_EQ(sqlite3_total_changes(NativeHandle(db)) - changesBefore, 1);

  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text,
            QStringLiteral("Está seguro que desea\nDesbloquear el boletín\n\n¿Continuar?"));
  EXPECT_EQ(dialogs->questions[0].title, QStringLiteral("Luma Pro"));
  EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Warning);
  EXPECT_EQ(dialogs->questions[0].buttons, dbYes | dbNo);
  EXPECT_FALSE(Locked(card));
  EXPECT_TRUE(Locked(other));
  // The calling query was re-run and stays on the card.
  EXPECT_EQ(query->DataSet()->FieldByName(QStringLiteral("IDBoletinNotasT24")).AsInteger(), card);
  EXPECT_FALSE(query->DataSet()->FieldByName(QStringLiteral("BloqueadoT24")).AsBoolean());

  // The stored value is negated even when the form shows an older one.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T24BoletinesNotas SET BloqueadoT24=TRUE WHERE IDBoletinNotasT24=%1").arg(card));
  dialogs->Answer(dbYes);
  Run(QStringLiteral("CAMBIO_BLOQUEADO_BOLETIN"));
  EXPECT_EQ(dialogs->questions[1].text,
            QStringLiteral("Está seguro que desea\nBloquear el boletín\n\n¿Continuar?"));
  EXPECT_FALSE(Locked(card));
}

TEST_F(ActionProceduresTest, LockingAnsweredNoOrWhileEditingChangesNothing) {
  const int card = AddCard(QStringLiteral("Junio"), false);
  auto query = OpenQuery(kCardsSql, 296);
  Parametres().SetObject(PRM::TQuerySQL, query.get());

  dialogs->Answer(dbNo);
  Run(QStringLiteral("CAMBIO_BLOQUEADO_BOLETIN"));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text,
            QStringLiteral("Está seguro que desea\nBloquear el boletín\n\n¿Continuar?"));
  EXPECT_FALSE(Locked(card));

  // While the record is being edited, the procedure throws before it asks anything, so the
  // question count stays at 1.
  query->DataSet()->Edit();
  try {
    Run(QStringLiteral("CAMBIO_BLOQUEADO_BOLETIN"));
    ADD_FAILURE() << "no error while editing";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No puede modificar el estado si está modificando el registro\n\n"
                                          "Primero debe aceptar o cancelar las modificaciones"));
  }
  EXPECT_EQ(dialogs->questions.size(), 1u);
  EXPECT_FALSE(Locked(card));
}

// --- IMPORTAR_FORMATO_BOLETIN ---

class ImportFormatTest : public ActionProceduresTest {
protected:
  // The format gets 24 fields, three kinds times numbers 1 to 8, each holding its own stem; for
  // example, NombreConc3T23 holds "NombreConc3". The "Otro" format is inserted first, so the
  // picked format is not the first row and must be located.
  ImportFormatTest() {
    QStringList fields{QStringLiteral("DescrFormatoBoletinT23")};
    QVariantList values{QStringLiteral("Primaria")};
    for (const char* kind : {"FormatoConc", "NombreConc", "ValoresConc"}) {
      for (int n = 1; n <= 8; ++n) {
        fields << QString::fromLatin1(kind) + QString::number(n) + QStringLiteral("T23");
        values << QString::fromLatin1(kind) + QString::number(n);
      }
    }
    Insert(QStringLiteral("T23FormatosBoletinesNotas"), QStringLiteral("IDFormatoBoletinT23"),
           {QStringLiteral("DescrFormatoBoletinT23")}, {QStringLiteral("Otro")});
    format = Insert(QStringLiteral("T23FormatosBoletinesNotas"), QStringLiteral("IDFormatoBoletinT23"),
                    fields, values);
    card = AddCard(QStringLiteral("Junio"), false);
    query = OpenQuery(kCardsSql, 296);
    Parametres().SetObject(PRM::TQuerySQL, query.get());
  }

  // A person on the formats form of the application file: picks the format, or cancels.
  void PlugPicker(bool confirm) {
    LoadApplicationFile();
    // Replaces the modal display of the picker form. It records the shown node, the request mode
    // and any value to locate, then either cancels or moves to the prepared format and confirms.
    FormModalShowerSeam().Set([this, confirm](TZULForm& shown, const TPickRequest& request) {
      picks << QStringLiteral("%1/%2/%3")
                   .arg(shown.Node())
                   .arg(request.mode)
                   .arg(request.locate ? request.locate->value.toString() : QStringLiteral("-"));
      if (!confirm) return int(mrCancel);
      EXPECT_TRUE(shown.DataSet()->Locate(QStringLiteral("IDFormatoBoletinT23"), format));
      return int(mrOk);
    });
  }

  QVariant CardField(const QString& name) { return query->DataSet()->FieldByName(name).Value(); }

  int format = 0;
  int card = 0;
  std::unique_ptr<TQuerySQL> query;
  QStringList picks;
};

TEST_F(ImportFormatTest, CopiesTheTwentyFourFieldsInOrderIntoTheEditedCard) {
  PlugPicker(true);
  QStringList copied;
  // Records the name of each changed field in order, so the test can check the order of the copy
  // and not just the result.
  EventRules::RegisterDataChange(296, [&](TDataSource&, TField* field, int) {
    if (field != nullptr) copied << field->FieldName();
  });
  dialogs->Answer(dbYes);
  Run(QStringLiteral("IMPORTAR_FORMATO_BOLETIN"));

  // Exactly one pick was made, with no value to locate, in the node/mode/locate form that
  // PlugPicker records.
  EXPECT_EQ(picks, QStringList{QStringLiteral("11632/4/-")});
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, QStringLiteral("¿Copiar el formato seleccionado a este registro?"));
  EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Question);
  EXPECT_EQ(dialogs->questions[0].title, QStringLiteral("Luma Pro"));
  EXPECT_EQ(query->DataSet()->State(), TDataSetState::dsEdit);

  QStringList expectedOrder;
  for (const char* kind : {"FormatoConc", "NombreConc", "ValoresConc"}) {
    for (int n = 1; n <= 8; ++n) {
      const QString stem = QString::fromLatin1(kind) + QString::number(n);
      expectedOrder << stem + QStringLiteral("T24");
      // Each card field XnT24 must now hold the value of the format's XnT23 field, which is its
      // stem.
      EXPECT_EQ(CardField(stem + QStringLiteral("T24")).toString(), stem);
    }
  }
  EXPECT_EQ(copied, expectedOrder);
  // Posting is the user's.
  EXPECT_TRUE(Var::IsNull(Scalar(
      QStringLiteral("SELECT NombreConc1T24 FROM T24BoletinesNotas WHERE IDBoletinNotasT24=%1").arg(card))));
}

// With confirm false, the picker is cancelled and no question is asked; with confirm true, the
// copy question is answered No. In both cases the card stays in browse with its concept fields
// null.
TEST_F(ImportFormatTest, CancelledOrAnsweredNoLeavesTheCardUntouchedAndNotInEdit) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    PlugPicker(confirm);
    dialogs->questions.clear();
    if (confirm) dialogs->Answer(dbNo);
    Run(QStringLiteral("IMPORTAR_FORMATO_BOLETIN"));
    EXPECT_EQ(dialogs->questions.size(), confirm ? 1u : 0u);
    EXPECT_EQ(query->DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(Var::IsNull(CardField(QStringLiteral("FormatoConc1T24"))));
    EXPECT_TRUE(Var::IsNull(CardField(QStringLiteral("ValoresConc8T24"))));
  }
}

// PlugPicker is not called here, so there is no picker form to show. The error must name the
// procedure, and the card must not have been put in edit.
TEST_F(ImportFormatTest, WithoutARecordPickerItSaysSo) {
  try {
    Run(QStringLiteral("IMPORTAR_FORMATO_BOLETIN"));
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("IMPORTAR_FORMATO_BOLETIN")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("todavía no está disponible")));
  }
  EXPECT_EQ(query->DataSet()->State(), TDataSetState::dsBrowse);
}

}  // namespace
