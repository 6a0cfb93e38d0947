// A form of the application file drawn by the view: its buttons run their
// procedures, its detail grid follows the record and saves through its navigator,
// and closing the window closes the form.
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TZULDataSource.h"
#include "platform/zul/windows/FormCommands.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULDBNavigator.h"
#include "tests/platform/zul/windows/FormViewFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Loads the application from an inline JSON stream, opens its form node 500 over the shared
// database and shows that form's view. Each test then drives the widgets and checks the model, the
// stored rows and the scripted dialogs.
class AppFormViewTest : public FormViewFixture {
protected:
  void SetUp() override {
    FormViewFixture::SetUp();
    // The base SetUp has already created T01Alumnos. The detail grid's query needs this second
    // table, so it is created before the application is loaded.
    TestTable("T02Matriculas")
        .Key("IDMatriculaT02")
        .Integer("IDAlumnoT02")
        .Text("NMatriculaT02", 20)
        .Create(db);
    db.ExecuteNativeSQL(
        QStringLiteral("INSERT INTO T01Alumnos (CodigoT01, NombreT01) VALUES (1, 'Ana'), (2, 'Luis')"));
    // The detail rows point at IDAlumnoT01 values 1 and 2. Ana, the first record by CodigoT01,
    // therefore has two matrículas and Luis one, which is what the detail grid test expects.
    db.ExecuteNativeSQL(QStringLiteral(
        "INSERT INTO T02Matriculas (IDAlumnoT02, NMatriculaT02) VALUES (1, 'M-1'), (1, 'M-2'), (2, 'M-3')"));
    QBuffer buffer;
    // The button's first argument names another control, so the procedure receives that control
    // object, and its second is the plain value 7. {MASTER} in the detail SQL stands for the
    // master's IDAlumnoT01. ZULebNMatricula binds to the grid's dataset rather than the form's.
    // One speed button sits inside the panel PBanco and the other sits directly on the form.
    buffer.setData(R"json({"format": "lumaresca-application", "version": 1,
      "tree": [{"node": 500, "kind": 3, "text": "Alumnos"}],
      "forms": [{"node": 500, "dataObject": 3, "name": "ZULFormAlumnos", "caption": "Alumnos",
        "sql": "SELECT * FROM T01Alumnos ORDER BY CodigoT01", "updateTable": "T01Alumnos",
        "controls": [
          {"name": "ZULebNombre", "kind": "DBEdit", "field": "NombreT01", "caption": "Nombre",
           "dataSourceClass": "EDITOR_NOMBRE"},
          {"name": "ZULbtnSaluda", "kind": "Button", "caption": "Saluda", "procedure": "SALUDA",
           "arguments": [{"object": "ZULebNombre"}, 7]},
          {"name": "ZULgrdMatriculas", "kind": "Grid", "caption": "Matrículas",
           "detail": {"dataObject": 186,
                      "sql": "SELECT * FROM T02Matriculas WHERE IDAlumnoT02 = {MASTER} ORDER BY NMatriculaT02",
                      "masterField": "IDAlumnoT01", "updateTable": "T02Matriculas", "keyField": "IDMatriculaT02",
                      "columns": [{"field": "NMatriculaT02", "caption": "Matrícula"}]}},
          {"name": "ZULebNMatricula", "kind": "DBEdit", "field": "NMatriculaT02", "dataSet": "ZULgrdMatriculas"},
          {"name": "PBanco", "kind": "Panel", "controls": [
            {"name": "ZULsbBuscarBIC", "kind": "SpeedButton", "caption": "Buscar el BIC", "procedure": "BIC"}]},
          {"name": "ZULsbFacturar", "kind": "SpeedButton", "caption": "Facturar", "procedure": "FACTURAR"}
        ]}]})json");
    buffer.open(QIODevice::ReadOnly);
    app.LoadAppFromStream(buffer);
    // The default database is set before ObreComponent opens node 500, whose query reads
    // T01Alumnos.
    app.SetDefaultDB(&db);
    // The fixture takes ownership of the opened form. The assertion fails if node 500 did not
    // yield a form.
    form.reset(app.ObreComponent(500));
    ASSERT_TRUE(form);
    view = std::make_unique<TZULFormView>(form.get());
    // Processing events lets the view lay out and bind its widgets before any test reads them.
    view->show();
    QApplication::processEvents();
  }
};

// A button runs its procedure with the arguments from the file. An exception thrown by the
// procedure is shown as an error dialog instead of escaping click(). Disabling the model's control
// disables the widget.
TEST_F(AppFormViewTest, ButtonsRunTheirProcedure) {
  ScriptedDialogs::Scope dialogs;
  QObject* argument = nullptr;
  bool fail = false;
  app.Procedures().RegisterProcedure(QStringLiteral("SALUDA"), QString(), [&](QObject*, const QVariantList&) {
    // The procedure reads its argument through Parametres rather than the QVariantList it is
    // given.
    argument = Parametres().GetObject(PRM::Argument(1));
    if (fail) throw EDatabaseError(QStringLiteral("No se puede saludar"));
  });
  auto* button = W<QPushButton>("ZULbtnSaluda");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Saluda"));
  button->click();
  // The first argument is the TZULControl named in the file, not its widget.
  EXPECT_EQ(argument, Control("ZULebNombre"));
  fail = true;
  button->click();
  // Only the failing click adds an error, so the list holds exactly one message.
  EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("No se puede saludar")});
  Control("ZULbtnSaluda")->SetEnabled(false);
  EXPECT_FALSE(button->isEnabled());
}

// A data-source class that adds "!" to the text, or cancels.
class TEditorNombre : public TCustomZULDataSourceAbstract {
public:
  using TCustomZULDataSourceAbstract::TCustomZULDataSourceAbstract;
  // Static, so each test sets the answer that the next Edit returns.
  static inline int result = kZULModalOk;
  // Matches the class name from the file without regard to case and gives nullptr for any other
  // name.
  static TCustomZULDataSourceAbstract* Create(const QString& className, QObject* owner) {
    return className.compare(QLatin1String("EDITOR_NOMBRE"), Qt::CaseInsensitive) == 0
               ? new TEditorNombre(owner)
               : nullptr;
  }
  int Edit() override {
    // Appends "!" to the value it was handed. With kZULModalOk the view writes the result back to
    // the field; with kZULModalCancel the field keeps its value.
    SetParam(QStringLiteral("PRMFIELDVALUE"), GetParam(QStringLiteral("PRMFIELDVALUE")).toString() + u'!');
    return result;
  }
};

// The form's own procedure buttons are in its toolbar, at the top, still named after
// their controls and following them; a button of a field's panel stays beside it.
TEST_F(AppFormViewTest, TheFormsProcedureButtonsAreInItsToolBar) {
  ScriptedDialogs::Scope dialogs;
  QString nameSeen;
  app.Procedures().RegisterProcedure(QStringLiteral("FACTURAR"), QString(),
                                     [&](QObject*, const QVariantList&) {
                                       // Reads the field from the dataset, so it sees whether the
                                       // typed text reached the record before the procedure ran.
                                       nameSeen = ds()->FieldByName(QStringLiteral("NombreT01")).AsString();
                                     });
  // The name is looked up in lowercase, yet the widget keeps the control's own spelling as its
  // objectName.
  auto* facturar = qobject_cast<QAbstractButton*>(view->ControlWidget(QStringLiteral("zulsbfacturar")));
  ASSERT_NE(facturar, nullptr);
  EXPECT_EQ(facturar->objectName(), QStringLiteral("ZULsbFacturar"));
  EXPECT_TRUE(view->ToolBar()->isAncestorOf(facturar));
  EXPECT_TRUE(facturar->isVisible());
  EXPECT_EQ(facturar->text(), QStringLiteral("Facturar"));
  auto* nombre = W<QLineEdit>("ZULebNombre");
  // Moves the cursor to the end so that " Sol" is appended, giving "Ana Sol".
  nombre->end(false);
  QTest::keyClicks(nombre, QStringLiteral(" Sol"));
  facturar->click();
  EXPECT_EQ(nameSeen, QStringLiteral("Ana Sol")) << "what was typed is written first";
  Control("ZULsbFacturar")->SetCaption(QStringLiteral("Facturar ahora"));
  Control("ZULsbFacturar")->SetEnabled(false);
  EXPECT_EQ(facturar->text(), QStringLiteral("Facturar ahora"));
  EXPECT_FALSE(facturar->isEnabled());
  Control("ZULsbFacturar")->SetVisible(false);
  EXPECT_TRUE(facturar->isHidden());
  // Drops the typed " Sol" and leaves the master back in browse.
  ds()->Cancel();

  QWidget* bic = view->ControlWidget(QStringLiteral("ZULsbBuscarBIC"));
  ASSERT_NE(bic, nullptr);
  EXPECT_FALSE(view->ToolBar()->isAncestorOf(bic));
  // The BIC button belongs to a panel, so it stays inside PBanco instead of moving to the toolbar.
  EXPECT_TRUE(W<QWidget>("PBanco")->isAncestorOf(bic));

  // The program's own commands come first, then a separator and the form's buttons.
  int printed = 0;
  // The command applies only to views of node 500 and counts its own runs.
  FormCommands::Register({QStringLiteral("actImprimir"), QStringLiteral("Imprimir…"), QKeySequence(),
                          [](int node) { return node == 500; }, [&printed](TZULFormView&) { ++printed; }});
  // A second view is built after the registration, so its toolbar includes the command.
  TZULFormView other(form.get());
  // Clearing right after construction leaves this view's actions in place, so the toolbar has
  // copied the commands while it was being built.
  FormCommands::Clear();
  const QList<QAction*> actions = other.ToolBar()->actions();
  // Three actions: the command, a separator, and one widget action that holds all of the form's
  // toolbar buttons.
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->objectName(), QStringLiteral("actImprimir"));
  EXPECT_TRUE(actions[1]->isSeparator() && actions[1]->isVisible());
  auto* holder = qobject_cast<QWidgetAction*>(actions[2]);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isVisible());
  EXPECT_TRUE(other.ToolBar()->widgetForAction(holder)->isAncestorOf(
      other.ControlWidget(QStringLiteral("ZULsbFacturar"))));
  // The action still runs its callback after FormCommands::Clear.
  actions[0]->trigger();
  EXPECT_EQ(printed, 1);
}

TEST_F(AppFormViewTest, TheButtonBesideAnEditLetsItsDataSourceClassEditTheField) {
  ScriptedDialogs::Scope dialogs;
  // The button beside an edit is named after the edit with "DataSource" appended. Only edits whose
  // file entry gives a dataSourceClass get one, so ZULebNMatricula has none.
  auto* button = view->findChild<QToolButton*>(QStringLiteral("ZULebNombreDataSource"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(view->findChild<QToolButton*>(QStringLiteral("ZULebNMatriculaDataSource")), nullptr);
  button->click();  // the class is not registered
  EXPECT_EQ(dialogs->errors,
            QStringList{QStringLiteral("La clase de origen de datos «EDITOR_NOMBRE» no está registrada")});

  // The class is registered in lowercase and still matches the file's "EDITOR_NOMBRE", which is
  // also compared without case inside Create.
  ZULDataSource_RegisterClassName(QStringLiteral("editor_nombre"), &TEditorNombre::Create);
  TEditorNombre::result = kZULModalCancel;
  button->click();
  // A cancelled edit neither starts editing the record nor changes the field.
  EXPECT_FALSE(ds()->Modifying());
  EXPECT_EQ(ds()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Ana"));

  // What was typed is written first; the class edits it and the record is being edited.
  auto* edit = W<QLineEdit>("ZULebNombre");
  edit->end(false);
  // " Maria" is written to the field before the class runs. The class turns "Ana Maria" into "Ana
  // Maria!", and both the field and the edit show the result.
  QTest::keyClicks(edit, QStringLiteral(" Maria"));
  TEditorNombre::result = kZULModalOk;
  button->click();
  EXPECT_TRUE(ds()->Modifying());
  EXPECT_EQ(ds()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Ana Maria!"));
  EXPECT_EQ(W<QLineEdit>("ZULebNombre")->text(), QStringLiteral("Ana Maria!"));
  Control("ZULebNombre")->SetReadOnly(true);
  // A read-only edit disables its data-source button.
  EXPECT_FALSE(button->isEnabled());
  // The registry is shared by every test in the process, so the class is removed before this test
  // ends.
  ZULDataSource_UnRegisterCreateClass(&TEditorNombre::Create);
  ds()->Cancel();
}

TEST_F(AppFormViewTest, TheDetailGridFollowsTheRecordAndSavesItsOwnRecords) {
  auto* grid = W<TZULDBGridView>("ZULgrdMatriculas");
  auto* matricula = W<QLineEdit>("ZULebNMatricula");
  auto* navigator = view->findChild<TZULDBNavigator*>(QStringLiteral("ZULgrdMatriculasNavigator"));
  ASSERT_TRUE(grid && matricula && navigator);
  // The detail query keeps only Ana's rows, M-1 and M-2, and the bound edit shows the first row in
  // NMatriculaT02 order.
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(matricula->text(), QStringLiteral("M-1"));
  // Moving the master re-runs the detail query with Luis's key, which leaves one row, M-3.
  ds()->Next();
  EXPECT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(matricula->text(), QStringLiteral("M-3"));

  matricula->clear();
  Type(matricula, QStringLiteral("M-30"));
  TSQLDataSet* detail = Control("ZULgrdMatriculas")->DataSet();
  // Typing into the detail edit puts only the detail dataset into edit.
  EXPECT_EQ(detail->State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds()->State(), TDataSetState::dsBrowse) << "the master is not touched";
  // The grid's own navigator, named after the grid with "Navigator" appended, posts the detail
  // dataset.
  ASSERT_TRUE(navigator->Run(TZULDBNavigator::Post));
  EXPECT_EQ(Stored(QStringLiteral("SELECT NMatriculaT02 FROM T02Matriculas WHERE IDAlumnoT02 = 2")),
            QStringLiteral("M-30"));
}

TEST_F(AppFormViewTest, ClosingWithAPendingEditAsksAndClosesTheForm) {
  int destroyed = 0;
  // Counts runs of the form's DESTROY event procedure, which must fire only when the close goes
  // through.
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULFormEvent_DESTROY"), QString(),
                                     [&](QObject*, const QVariantList&) { ++destroyed; });
  ScriptedDialogs::Scope dialogs;
  auto* nombre = W<QLineEdit>("ZULebNombre");
  nombre->clear();
  Type(nombre, QStringLiteral("Berta"));
  // The queued answer is consumed by the save question that close() asks. With Cancel the window
  // stays open and the typed text stays.
  dialogs->Answer(dbCancel);
  EXPECT_FALSE(view->close());
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(nombre->text(), QStringLiteral("Berta"));
  // Yes saves "Berta", closes the view and fires DESTROY exactly once.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(view->close());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 1")),
            QStringLiteral("Berta"));
}

}  // namespace

namespace {

TEST_F(AppFormViewTest, TheFormMayGoBeforeItsView) {
  // Destroys the form while its view is still shown, the reverse of the fixture's usual order.
  form.reset();
  W<QPushButton>("ZULbtnSaluda")->click();
  W<QLineEdit>("ZULebNombre")->setText(QStringLiteral("x"));
  // setText does not emit textEdited, so the signal is emitted by hand to imitate typing.
  emit W<QLineEdit>("ZULebNombre")->textEdited(QStringLiteral("x"));
  // With no form behind it, the navigator reports failure, while committing and closing still
  // report success.
  EXPECT_FALSE(view->Navigator()->Run(TZULDBNavigator::First));
  EXPECT_TRUE(view->CommitEdits());
  EXPECT_TRUE(view->close());
}

}  // namespace
