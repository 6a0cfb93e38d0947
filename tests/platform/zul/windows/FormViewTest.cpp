// The generic form view: the record's controls bound to the fields, editing through
// the dataset with the rules' errors shown, the model's state on the widgets, and
// the keyboard.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULDBNavigator.h"
#include "platform/zul/windows/TZULDateEdit.h"
#include "tests/platform/zul/windows/FormViewFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Adds two students, Ana with code 1 and Luis with code 2, and builds a form with a panel of bound
// controls. Outside the panel it adds an unbound check box and button, a hidden edit and a radio
// group on the same field as the lookup.
class FormViewTest : public FormViewFixture {
protected:
  void SetUp() override {
    FormViewFixture::SetUp();
    db.ExecuteNativeSQL(QStringLiteral(
        "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, SaldoT01, FechaNacT01) VALUES "
        "(2, 1, 'Ana', 1234.5, 36526), (1, 2, 'Luis', 0, NULL)"));
    Build(QStringLiteral("SELECT * FROM T01Alumnos ORDER BY CodigoT01"), [](TZULForm& f) {
      TZULControl* panel = f.AddControl(TZULControlKind::Panel, QStringLiteral("PDatos"));
      panel->SetCaption(QStringLiteral("Datos"));
      // Places each bound control inside the panel and returns it so the caller can set more
      // properties.
      auto add = [&](TZULControlKind kind, const char* name, const char* field, const char* caption) {
        TZULControl* c = f.AddControl(kind, QLatin1String(name), panel);
        c->SetDataField(QLatin1String(field));
        c->SetCaption(QString::fromUtf8(caption));
        return c;
      };
      add(TZULControlKind::DBEdit, "ZULebCodigo", "CodigoT01", "Código");
      add(TZULControlKind::DBEdit, "ZULebNombre", "NombreT01", "Nombre");
      add(TZULControlKind::DBEdit, "ZULebSaldo", "SaldoT01", "Saldo");
      add(TZULControlKind::DBCheckBox, "ZULcbActivo", "ActivoT01", "Activo");
      add(TZULControlKind::DBDate, "ZULdtFechaNac", "FechaNacT01", "Nacimiento");
      add(TZULControlKind::DBMemo, "ZULmmComentarios", "ComentariosT01", "Comentarios");
      TZULControl* centro = add(TZULControlKind::DBLookup, "ZULlkCentro", "IDCentroT01", "Centro");
      centro->SetItems({QStringLiteral("Alfa"), QStringLiteral("Zeta")});
      // The items map to the values 1 and 2, so Ana's IDCentroT01 of 2 shows as "Zeta".
      centro->SetItemValues({1, 2});
      f.AddControl(TZULControlKind::CheckBox, QStringLiteral("ZULchkTodos"))
          ->SetCaption(QStringLiteral("Todos"));
      f.AddControl(TZULControlKind::Button, QStringLiteral("ZULbtnAccion"))
          ->SetCaption(QStringLiteral("Acción"));
      TZULControl* hidden = f.AddControl(TZULControlKind::DBEdit, QStringLiteral("ZULebOculto"));
      hidden->SetDataField(QStringLiteral("CodigoT01"));
      hidden->SetVisible(false);
      // Shows the same field as the lookup, so the two must stay in step.
      TZULControl* radio = f.AddControl(TZULControlKind::DBRadioGroup, QStringLiteral("ZULrgCentro"));
      radio->SetDataField(QStringLiteral("IDCentroT01"));
      radio->SetItems({QStringLiteral("Alfa"), QStringLiteral("Zeta")});
      radio->SetItemValues({1, 2});
    });
  }

  // The result is false when the navigator's action was refused or failed.
  bool Click(TZULDBNavigator::Button button) { return view->Navigator()->Run(button); }
  QLineEdit* Nombre() const { return W<QLineEdit>("ZULebNombre"); }
  // Clearing alone does not start editing; the typed keys do.
  void Retype(QLineEdit* edit, const QString& text) {
    edit->clear();
    Type(edit, text);
  }
};

TEST_F(FormViewTest, ShowsTheRecordAndTypingThenSavingStoresIt) {
  ASSERT_NE(Nombre(), nullptr);
  EXPECT_EQ(view->objectName(), QStringLiteral("ZULFormAlumnos"));
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Alumnos"));
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Ana"));
  // The currency mask groups thousands with a dot and writes two decimals after a comma, so 1234.5
  // shows as "1.234,50".
  EXPECT_EQ(W<QLineEdit>("ZULebSaldo")->text(), QStringLiteral("1.234,50")) << "the currency mask";
  const QModelIndex saldo =
      view->ListGrid()->model()->index(0, ds()->FieldByName(QStringLiteral("SaldoT01")).Index());
  EXPECT_EQ(TZULDBGridView::CellText(saldo), QStringLiteral("1.234,50")) << "the list too";
  EXPECT_EQ(W<TZULDateEdit>("ZULdtFechaNac")->text(), QStringLiteral("01/01/2000"));
  EXPECT_EQ(W<QComboBox>("ZULlkCentro")->currentText(), QStringLiteral("Zeta"));
  // The radio buttons are named after the group followed by their index, so index 1 is "Zeta".
  EXPECT_TRUE(view->findChild<QRadioButton*>(QStringLiteral("ZULrgCentro1"))->isChecked());
  // Each control's label is named after the control with "Label" appended.
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("ZULebNombreLabel"))->text(), QStringLiteral("Nombre"));

  Retype(Nombre(), QStringLiteral("Berta"));
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit) << "the first key puts the record in edit";
  Retype(W<QLineEdit>("ZULebSaldo"), QStringLiteral("12,5"));
  W<QCheckBox>("ZULcbActivo")->click();
  EXPECT_TRUE(Control("ZULcbActivo")->Checked());
  // Read as day 3, month 2, year 2001, which is stored as 2001-02-03.
  Retype(W<TZULDateEdit>("ZULdtFechaNac"), QStringLiteral("3/2/01"));
  auto* centro = W<QComboBox>("ZULlkCentro");
  centro->setCurrentIndex(1);
  // QComboBox emits activated only on a person's choice, so the test emits it after setting the
  // index.
  emit centro->activated(1);
  W<QPlainTextEdit>("ZULmmComentarios")->setPlainText(QStringLiteral("Nota"));
  // The radio group shows the same field: it follows the combo, and back.
  auto* alfa = view->findChild<QRadioButton*>(QStringLiteral("ZULrgCentro0"));
  auto* zeta = view->findChild<QRadioButton*>(QStringLiteral("ZULrgCentro1"));
  ASSERT_TRUE(alfa && zeta);
  EXPECT_TRUE(alfa->isChecked());
  zeta->click();
  EXPECT_EQ(centro->currentText(), QStringLiteral("Zeta"));
  // Clicking a radio button writes the shared field, and the combo follows it. "Alfa", value 1, is
  // the last choice made, so it is what gets stored.
  alfa->click();
  EXPECT_EQ(centro->currentText(), QStringLiteral("Alfa"));
  ASSERT_TRUE(Click(TZULDBNavigator::Post));

  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE IDAlumnoT01 = 1")),
            QStringLiteral("Berta"));
  EXPECT_EQ(Stored(QStringLiteral("SELECT SaldoT01 FROM T01Alumnos WHERE IDAlumnoT01 = 1")),
            QStringLiteral("12,5"));
  EXPECT_EQ(Stored(QStringLiteral("SELECT ActivoT01 & '|' & IDCentroT01 & '|' & ComentariosT01 & '|' & "
                                  "Format(FechaNacT01, 'yyyy-mm-dd') FROM T01Alumnos WHERE IDAlumnoT01 = 1")),
            QStringLiteral("1|1|Nota|2001-02-03"));
  // Once posted, the mask comes back: 12,5 shows as "12,50".
  EXPECT_EQ(W<QLineEdit>("ZULebSaldo")->text(), QStringLiteral("12,50"));

  // A new record: the controls empty, typed and saved.
  ASSERT_TRUE(Click(TZULDBNavigator::Insert));
  EXPECT_EQ(Nombre()->text(), QString());
  // A new record clears the edits and leaves the lookup at its first item.
  EXPECT_EQ(W<QComboBox>("ZULlkCentro")->currentIndex(), 0);
  Retype(Nombre(), QStringLiteral("Carla"));
  Retype(W<QLineEdit>("ZULebCodigo"), QStringLiteral("3"));
  ASSERT_TRUE(Click(TZULDBNavigator::Post));
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 3")),
            QStringLiteral("Carla"));
  // Ana, Luis and the new Carla.
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos")), QStringLiteral("3"));
}

TEST_F(FormViewTest, ARulesErrorIsShownAndTheRecordKeepsWhatWasTyped) {
  struct Case {
    const char* event;
    bool abort;
  };
  // Both cases fail BEFOREPOST. One throws an error that is shown; the other calls Abort first,
  // which ends the procedure without any error dialog.
  for (const Case c :
       {Case{"ProcedureZULDataEvent_BEFOREPOST", false}, Case{"ProcedureZULDataEvent_BEFOREPOST", true}}) {
    SCOPED_TRACE(c.abort ? "abort" : "error");
    ScriptedDialogs::Scope dialogs;
    app.Procedures().RegisterProcedure(QLatin1String(c.event), QString(), [&](QObject*, const QVariantList&) {
      if (c.abort) Abort();
      throw EDatabaseError(QStringLiteral("El nombre no es válido"));
    });
    Retype(Nombre(), QStringLiteral("Zoe"));
    EXPECT_FALSE(Click(TZULDBNavigator::Post));
    EXPECT_EQ(dialogs->errors,
              c.abort ? QStringList() : QStringList{QStringLiteral("El nombre no es válido")});
    EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE IDAlumnoT01 = 1")),
              QStringLiteral("Ana"));
    EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Nombre()->text(), QStringLiteral("Zoe"));
    // The Post button stays enabled so the person can try again.
    EXPECT_TRUE(view->Navigator()->ButtonAt(TZULDBNavigator::Post)->isEnabled());
    // Moving away posts too, and fails the same way: the record stays.
    EXPECT_FALSE(Click(TZULDBNavigator::Next));
    EXPECT_EQ(ds()->RecNo(), 1);
    EXPECT_EQ(Nombre()->text(), QStringLiteral("Zoe"));
    // Undoes the edit, so the stored "Ana" comes back.
    view->CancelEdits(ds());
    EXPECT_EQ(Nombre()->text(), QStringLiteral("Ana"));
    // Removes the rule so the next case registers the only one.
    app.Procedures().Clear();
  }

  // A text that is no value of the field: shown, nothing written.
  ScriptedDialogs::Scope dialogs;
  // "x1" is no integer for CodigoT01. The error names the text, and the edit keeps it.
  Retype(W<QLineEdit>("ZULebCodigo"), QStringLiteral("x1"));
  EXPECT_FALSE(Click(TZULDBNavigator::Post));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("x1")));
  EXPECT_EQ(W<QLineEdit>("ZULebCodigo")->text(), QStringLiteral("x1"));

  // A rule refusing the edit itself: the widget goes back to the stored value.
  view->CancelEdits(ds());
  app.Procedures().RegisterProcedure(
      QStringLiteral("ProcedureZULDataEvent_BEFOREEDIT"), QString(),
      [](QObject*, const QVariantList&) { throw EDatabaseError(QStringLiteral("Registro bloqueado")); });
  // The first key asks to edit, the BEFOREEDIT rule refuses, and the record stays in browse
  // showing the stored value.
  Retype(Nombre(), QStringLiteral("Q"));
  EXPECT_EQ(dialogs->errors.last(), QStringLiteral("Registro bloqueado"));
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Ana"));
}

TEST_F(FormViewTest, TheWidgetsFollowTheModel) {
  // The control was hidden before the view was drawn, and its label is hidden with it.
  EXPECT_FALSE(W<QWidget>("ZULebOculto")->isVisible()) << "hidden from the start";
  EXPECT_FALSE(view->findChild<QLabel*>(QStringLiteral("ZULebOcultoLabel"))->isVisible());
  EXPECT_TRUE(Nombre()->isVisible());
  TZULControl* nombre = Control("ZULebNombre");
  auto* label = view->findChild<QLabel*>(QStringLiteral("ZULebNombreLabel"));
  nombre->SetEnabled(false);
  EXPECT_FALSE(Nombre()->isEnabled());
  nombre->SetEnabled(true);
  nombre->SetReadOnly(true);
  EXPECT_TRUE(Nombre()->isReadOnly());
  nombre->SetCaption(QStringLiteral("Nombre propio"));
  EXPECT_EQ(label->text(), QStringLiteral("Nombre propio"));
  nombre->SetVisible(false);
  EXPECT_TRUE(Nombre()->isHidden());
  // Hiding a control hides its label too.
  EXPECT_TRUE(label->isHidden());
  nombre->SetVisible(true);
  EXPECT_FALSE(Nombre()->isHidden());
  Control("PDatos")->SetEnabled(false);
  EXPECT_FALSE(W<QWidget>("PDatos")->isEnabled());
  // Qt disables every child of a disabled widget.
  EXPECT_FALSE(W<QLineEdit>("ZULebCodigo")->isEnabled()) << "inside the disabled panel";
  Control("PDatos")->SetEnabled(true);

  // The plain check box and the button: both ways.
  auto* todos = W<QCheckBox>("ZULchkTodos");
  Control("ZULchkTodos")->SetChecked(true);
  EXPECT_TRUE(todos->isChecked());
  todos->click();
  // The unbound check box works both ways: the model sets the widget, and a click sets the model.
  EXPECT_FALSE(Control("ZULchkTodos")->Checked());
  int clicks = 0;
  QObject::connect(Control("ZULbtnAccion"), &TZULControl::clicked, [&] { ++clicks; });
  W<QPushButton>("ZULbtnAccion")->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(W<QPushButton>("ZULbtnAccion")->text(), QStringLiteral("Acción"));

  // A rule changes the model and the fields while the record is edited.
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULDataEvent_AFTEREDIT"), QString(),
                                     [this](QObject*, const QVariantList&) {
                                       Control("ZULebCodigo")->SetEnabled(false);
                                       ds()->FieldByName(QStringLiteral("SaldoT01")).SetValue(7);
                                     });
  nombre->SetReadOnly(false);
  Retype(Nombre(), QStringLiteral("Eva"));
  EXPECT_FALSE(W<QLineEdit>("ZULebCodigo")->isEnabled());
  EXPECT_EQ(W<QLineEdit>("ZULebSaldo")->text(), QStringLiteral("7,00"));
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Eva"));

  // Moving the dataset by code shows the other record.
  view->CancelEdits(ds());
  // Moving the dataset from code refreshes the widgets: Luis has no date, and the list follows to
  // row 1.
  ds()->Next();
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Luis"));
  EXPECT_EQ(W<TZULDateEdit>("ZULdtFechaNac")->text(), QString()) << "no date";
  EXPECT_EQ(view->ListGrid()->currentIndex().row(), 1);
}

TEST_F(FormViewTest, KeysAndNavigator) {
  // Tab goes through the record's controls in the model's order.
  QStringList order;
  // Follows the focus chain from the code edit, keeps only control widgets that take Tab focus,
  // and stops after nine names.
  for (QWidget* w = W<QWidget>("ZULebCodigo"); w && order.size() < 9; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
        view->ControlWidget(w->objectName()))
      order << w->objectName();
  }
  EXPECT_EQ(order, (QStringList{QStringLiteral("ZULebCodigo"), QStringLiteral("ZULebNombre"),
                                QStringLiteral("ZULebSaldo"), QStringLiteral("ZULcbActivo"),
                                QStringLiteral("ZULdtFechaNac"), QStringLiteral("ZULmmComentarios"),
                                QStringLiteral("ZULlkCentro"), QStringLiteral("ZULchkTodos"),
                                QStringLiteral("ZULbtnAccion")}));

  // Enter writes the text into the field, moves on and stays in edit; Escape cancels.
  view->activateWindow();
  QApplication::processEvents();
  Nombre()->setFocus();
  Retype(Nombre(), QStringLiteral("Eva"));
  Key(Nombre(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), W<QWidget>("ZULebSaldo"));
  // While the saldo edit is being edited it shows the plain value, "1234,5", without the mask.
  EXPECT_EQ(W<QLineEdit>("ZULebSaldo")->text(), QStringLiteral("1234,5")) << "no mask while editing";
  EXPECT_EQ(ds()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Eva"));
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
  {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(dbYes);  // the changes go
    // Escape asks whether to drop the changes, and the queued Yes reverts the record to the stored
    // "Ana".
    Key(Nombre(), Qt::Key_Escape);
  }
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Ana"));

  // F12 saves what was typed; F8 undoes it.
  Retype(Nombre(), QStringLiteral("Eva"));
  // F12 posts the record.
  QTest::keyClick(Nombre(), Qt::Key_F12);
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 1")),
            QStringLiteral("Eva"));
  Retype(Nombre(), QStringLiteral("Rita"));
  // F8 cancels the edit, so the stored "Eva" shows again.
  QTest::keyClick(Nombre(), Qt::Key_F8);
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Eva"));
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 1")),
            QStringLiteral("Eva"));

  // The navigator's buttons follow the state.
  TZULDBNavigator* nav = view->Navigator();
  auto enabled = [nav](TZULDBNavigator::Button b) { return nav->ButtonAt(b)->isEnabled(); };
  // On the first record in browse, First is disabled, Next is enabled and Post is disabled.
  EXPECT_FALSE(enabled(TZULDBNavigator::First));
  EXPECT_TRUE(enabled(TZULDBNavigator::Next));
  EXPECT_FALSE(enabled(TZULDBNavigator::Post));
  ASSERT_TRUE(Click(TZULDBNavigator::Last));
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Luis"));
  EXPECT_FALSE(enabled(TZULDBNavigator::Next));
  EXPECT_TRUE(enabled(TZULDBNavigator::Prior));
  ASSERT_TRUE(Click(TZULDBNavigator::Edit));
  EXPECT_TRUE(enabled(TZULDBNavigator::Cancel));
  // Refresh is disabled while the record is being edited.
  EXPECT_FALSE(enabled(TZULDBNavigator::Refresh));
  ASSERT_TRUE(Click(TZULDBNavigator::Cancel));

  // Delete asks first; No keeps the record.
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbNo);
  // Answers are consumed in order: the first delete gets No and the second gets Yes. Run returns
  // true even when the answer keeps the record.
  dialogs->Answer(dbYes);
  ASSERT_TRUE(Click(TZULDBNavigator::Delete));
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos")), QStringLiteral("2"));
  ASSERT_TRUE(Click(TZULDBNavigator::Delete));
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos")), QStringLiteral("1"));
  // Each delete asked one question.
  EXPECT_EQ(dialogs->questions.size(), 2u);

  // Refresh reads rows written behind the form's back.
  db.ExecuteNativeSQL(QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, NombreT01) VALUES (9, 'Nuevo')"));
  ASSERT_TRUE(Click(TZULDBNavigator::Refresh));
  EXPECT_EQ(view->ListGrid()->model()->rowCount(), 2);
}

// Leaving a record never loses it: Cancel in the save question keeps the person on
// the new record with what was typed, alone or in a window of the several-window style.
TEST_F(FormViewTest, CancelInTheSaveQuestionKeepsThePersonOnTheNewRecord) {
  ScriptedDialogs::Scope dialogs;
  ASSERT_TRUE(Click(TZULDBNavigator::Insert));
  Retype(Nombre(), QStringLiteral("Carla"));
  dialogs->Answer(dbCancel);
  EXPECT_FALSE(view->close());
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(ds()->State(), TDataSetState::dsInsert);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Carla"));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, QStringLiteral("¿Guardar los cambios del registro?"));
  // Cancel is the default button, so pressing Enter on the question also keeps the record.
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbCancel);

  QMdiArea area;
  // addSubWindow reparents the view into the sub-window, and closing the sub-window asks the same
  // question.
  QMdiSubWindow* sub = area.addSubWindow(view.get());
  area.show();
  sub->show();
  QApplication::processEvents();
  dialogs->Answer(dbCancel);
  EXPECT_FALSE(sub->close());
  EXPECT_TRUE(sub->isVisible());
  EXPECT_EQ(ds()->State(), TDataSetState::dsInsert);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Carla"));
  // Nothing was posted, so the count is still Ana and Luis.
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos")), QStringLiteral("2"));

  // Yes saves it and the window goes; closing again asks nothing more.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(sub->close());
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos WHERE NombreT01 = 'Carla'")),
            QStringLiteral("1"));
  EXPECT_TRUE(view->close());
  // Two Cancels and one Yes; the last close asks nothing because the record was already saved.
  EXPECT_EQ(dialogs->questions.size(), 3u);
  // Without this, the area would delete the view at the end of the test as well as the fixture.
  view->setParent(nullptr);  // the fixture owns it
}

TEST_F(FormViewTest, EscapeAsksBeforeItDropsTheChanges) {
  view->activateWindow();
  QApplication::processEvents();
  Nombre()->setFocus();
  ScriptedDialogs::Scope dialogs;
  Key(Nombre(), Qt::Key_Escape);
  // Escape on an unchanged record returns to browse without asking anything.
  EXPECT_TRUE(dialogs->questions.empty()) << "an unchanged record: nothing to ask";
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Nombre()->text(), QStringLiteral("Ana"));

  for (const bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "a new record" : "a changed record");
    if (fresh) {
      // Only the second pass adds a record; the first edits Ana.
      ASSERT_TRUE(Click(TZULDBNavigator::Insert));
    }
    Retype(Nombre(), QStringLiteral("Zoe"));
    // No keeps the record in its state and keeps what was typed.
    dialogs->Answer(dbNo);
    Key(Nombre(), Qt::Key_Escape);
    EXPECT_EQ(ds()->State(), fresh ? TDataSetState::dsInsert : TDataSetState::dsEdit);
    EXPECT_EQ(Nombre()->text(), QStringLiteral("Zoe"));
    ASSERT_FALSE(dialogs->questions.empty());
    EXPECT_EQ(dialogs->questions.back().text, QStringLiteral("¿Descartar los cambios del registro?"));
    EXPECT_EQ(dialogs->questions.back().buttons, dbYes | dbNo);
    EXPECT_EQ(dialogs->questions.back().defaultButton, dbNo) << "Enter keeps the record";
    dialogs->Answer(dbYes);
    // Yes drops the changes: the edit reverts, and the new record is discarded.
    Key(Nombre(), Qt::Key_Escape);
    EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse);
  }
  // Two questions per pass.
  EXPECT_EQ(dialogs->questions.size(), 4u);
  // Neither pass posted, so nothing was added and Ana is unchanged.
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM T01Alumnos")), QStringLiteral("2"));
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 1")),
            QStringLiteral("Ana"));
}

class DateFieldTest : public FormViewTest {
protected:
  void SetUp() override {
    FormViewTest::SetUp();
    // The window is activated so that focus and Tab work in these tests.
    view->activateWindow();
    QApplication::processEvents();
    date = W<TZULDateEdit>("ZULdtFechaNac");
    ASSERT_NE(date, nullptr);
  }
  // The person goes to the field, types over what it shows and presses Tab.
  void TypeAndTab(const QString& text) {
    date->setFocus(Qt::TabFocusReason);
    // Selects everything so that the typed text replaces what the field shows.
    date->selectAll();
    // keyClicks with an empty text presses nothing, so Delete empties the selection instead.
    if (text.isEmpty()) QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClicks(date, text);
    QTest::keyClick(date, Qt::Key_Tab);
    QApplication::processEvents();
  }
  QDate FieldDate() const {
    const QVariant value = ds()->FieldByName(QStringLiteral("FechaNacT01")).Value();
    // A null or empty field gives an invalid QDate, which these tests treat as no date.
    return Var::IsNullOrEmpty(value) ? QDate() : DayDate::ToDate(Var::ToDateTime(value));
  }

  TZULDateEdit* date = nullptr;
};

TEST_F(DateFieldTest, TypedDatesAreUnderstoodShownWholeAndStored) {
  struct Case {
    const char* typed;
    QDate stored;
  };
  const int year = QDate::currentDate().year();
  // Emptied first: the next date is typed into an empty field.
  const Case cases[] = {
      {"", QDate()},
      {"14/03/2012", QDate(2012, 3, 14)},
      {"1/2/12", QDate(2012, 2, 1)},
      {"1/2/69", QDate(2069, 2, 1)},
      {"31.12.70", QDate(1970, 12, 31)},
      {"14-3-1999", QDate(1999, 3, 14)},
      {"140312", QDate(2012, 3, 14)},
      {"29022000", QDate(2000, 2, 29)},
      {"5/7", QDate(year, 7, 5)},
      {"1a4/0x3/2012", QDate(2012, 3, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedDialogs::Scope dialogs;
    TypeAndTab(QLatin1String(c.typed));
    EXPECT_NE(QApplication::focusWidget(), date) << "Tab moves on";
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    // The field shows the whole form of what was understood, for example "01/02/2012" for
    // "1/2/12".
    EXPECT_EQ(date->text(), TZULDateEdit::Format(c.stored)) << "what was understood, whole";
    EXPECT_EQ(FieldDate(), c.stored);
    ASSERT_TRUE(Click(TZULDBNavigator::Post));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Coalesce(Format(FechaNacT01, 'dd/mm/yyyy'), 'NULL') FROM "
                                    "T01Alumnos WHERE CodigoT01 = 1")),
              c.stored.isValid() ? TZULDateEdit::Format(c.stored) : QStringLiteral("NULL"));
  }
}

TEST_F(DateFieldTest, AnImpossibleDateIsRefusedKeepsThePersonThereAndIsNeverStored) {
  // The cases are a day past the end of February, month 13, a three-digit year, five digits, the
  // year 1850 and separators alone. Each one is refused.
  for (const char* typed : {"31/02/2012", "14/13/2012", "1/2/123", "32012", "1/1/1850", "//"}) {
    SCOPED_TRACE(typed);
    ScriptedDialogs::Scope dialogs;
    TypeAndTab(QLatin1String(typed));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("no es una fecha válida")))
        << dialogs->errors[0].toStdString();
    EXPECT_EQ(QApplication::focusWidget(), date) << "the person stays in the field";
    EXPECT_EQ(date->text(), QLatin1String(typed)) << "with what was typed";
    // The field keeps its stored 2000-01-01 because a refused text is never written.
    EXPECT_EQ(FieldDate(), QDate(2000, 1, 1));
    EXPECT_FALSE(Click(TZULDBNavigator::Post));
    EXPECT_EQ(Stored(QStringLiteral(
                  "SELECT Format(FechaNacT01, 'yyyy-mm-dd') FROM T01Alumnos WHERE CodigoT01 = 1")),
              QStringLiteral("2000-01-01"));
    // Escape asks whether to drop the change, and Yes brings back the stored date.
    dialogs->Answer(dbYes);
    Key(date, Qt::Key_Escape);
    EXPECT_EQ(date->text(), QStringLiteral("01/01/2000"));
  }
}

TEST_F(DateFieldTest, TheCalendarOpensAtTheFieldsDateOrTodayAndSetsThePickedDay) {
  date->setFocus();
  // Alt+Down opens the calendar at the field's date.
  QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
  ASSERT_NE(date->Calendar(), nullptr);
  EXPECT_EQ(date->Calendar()->selectedDate(), QDate(2000, 1, 1));
  EXPECT_EQ(date->Calendar()->yearShown(), 2000);
  emit date->Calendar()->activated(QDate(2003, 5, 6));
  // Picking a day closes the calendar and writes the day to the field straight away, which puts
  // the record in edit.
  EXPECT_EQ(date->Calendar(), nullptr);
  EXPECT_EQ(ds()->State(), TDataSetState::dsEdit);
  EXPECT_EQ(FieldDate(), QDate(2003, 5, 6)) << "a picked day is written at once";
  EXPECT_EQ(date->text(), QStringLiteral("06/05/2003"));
  ASSERT_TRUE(Click(TZULDBNavigator::Post));

  // A record without a date, and a text that is no date: today.
  ASSERT_TRUE(Click(TZULDBNavigator::Next));
  for (const char* text : {"", "99/99"}) {
    SCOPED_TRACE(text);
    date->setText(QLatin1String(text));
    date->setFocus();
    // F4 also opens the calendar. With no date, or a text that is no date, it opens at today.
    QTest::keyClick(date, Qt::Key_F4);
    ASSERT_NE(date->Calendar(), nullptr);
    EXPECT_EQ(date->Calendar()->selectedDate(), QDate::currentDate());
    date->Calendar()->close();
  }
  // A read-only field opens none.
  Control("ZULdtFechaNac")->SetReadOnly(true);
  // A read-only field opens no calendar.
  date->ShowCalendar();
  EXPECT_EQ(date->Calendar(), nullptr);
}

// A date picker bound to no field keeps its date in the model: the rules set it and
// read what the person picked.
TEST_F(FormViewFixture, AnUnboundDatePickerKeepsItsDateInTheModel) {
  Build(QStringLiteral("SELECT * FROM T01Alumnos"), [](TZULForm& f) {
    f.AddControl(TZULControlKind::DateTimePicker, QStringLiteral("ZULdtpDia"))
        ->SetCaption(QStringLiteral("Día"));
  });
  TZULControl* picker = Control("ZULdtpDia");
  auto* edit = W<TZULDateEdit>("ZULdtpDia");
  ASSERT_NE(edit, nullptr);
  // Before any rule sets the picker, it shows today's date.
  EXPECT_EQ(edit->text(), TZULDateEdit::Format(QDate::currentDate())) << "today, before any rule sets it";
  int changes = 0;
  QObject::connect(picker, &TZULControl::valueChanged, [&changes] { ++changes; });
  // Setting the model's value updates the text and emits valueChanged once.
  picker->SetValue(Var::FromDate(DayDate::Encode(2014, 3, 3)));
  EXPECT_EQ(edit->text(), QStringLiteral("03/03/2014"));
  EXPECT_EQ(changes, 1);
  edit->setText(QStringLiteral("10/3/14"));
  // editingFinished ends the typing; "10/3/14" is read as 10 March 2014 and stored in the model.
  emit edit->editingFinished();
  EXPECT_EQ(Var::ToDateTime(picker->Value()), DayDate::Encode(2014, 3, 10));
  EXPECT_EQ(changes, 2);
  // A day picked in the calendar.
  edit->ShowCalendar();
  ASSERT_NE(edit->Calendar(), nullptr);
  EXPECT_EQ(edit->Calendar()->selectedDate(), QDate(2014, 3, 10)) << "opens at the field's date";
  // A click in the calendar picks the day just as activated does, and closes the calendar.
  emit edit->Calendar()->clicked(QDate(2014, 4, 1));
  EXPECT_EQ(Var::ToDateTime(picker->Value()), DayDate::Encode(2014, 4, 1));
  EXPECT_EQ(edit->Calendar(), nullptr) << "closed";
  // A text that is no date is refused and the model's date comes back.
  ScriptedDialogs::Scope dialogs;
  edit->setText(QStringLiteral("31/04/2014"));
  // April has no 31st, so one error is shown, and both the model and the text keep 1 April 2014.
  emit edit->editingFinished();
  EXPECT_EQ(dialogs->errors.size(), 1);
  EXPECT_EQ(Var::ToDateTime(picker->Value()), DayDate::Encode(2014, 4, 1));
  EXPECT_EQ(edit->text(), QStringLiteral("01/04/2014"));
}

}  // namespace
