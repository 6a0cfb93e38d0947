// The application object: the application file with its fallback to the built-in
// application, and the forms it builds with their controls, grids and buttons.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULAppFile.h"
#include "platform/zul/TZULForm.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

namespace {

// Fixture for the tests below. Each test gets a fresh temporary directory, an empresa.mdb database
// with three tables and a few rows, and an application whose default database is that one. Members
// are destroyed in reverse order, so app goes before db and dir goes last, after the database file
// inside it is closed.
class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The database file must exist before the tables below are created in it.
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    TestTable("T20Centros")
        .Key("IDCentroT20")
        .Text("CodigoCentroT20", 50)
        .Text("NombreCentroT20", 50)
        .Boolean("ActivoT20")
        .Memo("ComentariosT20")
        .Create(db);
    TestTable("T01Alumnos")
        .Key("IDAlumnoT01")
        .Integer("IDCentroT01")
        .Integer("CodigoT01")
        .Text("NombreT01", 50)
        .Text("ApellidosT01", 50)
        .Text("NombreCompletoT01", 100)
        .Boolean("ActivoT01")
        .DateTime("FechaNacT01")
        .Text("SexoT01", 1)
        .Memo("ComentariosT01")
        .Create(db);
    TestTable("T02Matriculas")
        .Key("IDMatriculaT02")
        .Integer("IDAlumnoT02")
        .Text("NMatriculaT02", 20)
        .Boolean("ActivaT02")
        .Create(db);
    // Seed rows are two centres, three students (Ana, Luis and Eva, in that order) and three
    // enrolments. The tests expect M-1 and M-2 under student 1, M-3 under student 2 and none under
    // student 3, so a detail grid shows 2, 1 and 0 rows as the list moves.
    for (const char* sql : {
             "INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ActivoT20) VALUES ('C2', 'Zeta', 1), "
             "('C1', "
             "'Alfa', 1)",
             "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, ActivoT01) VALUES (1, "
             "1, 'Ana', "
             "'Abad', 1), (2, 2, 'Luis', 'Bueno', 1), (2, 3, 'Eva', 'Cano', 0)",
             "INSERT INTO T02Matriculas (IDAlumnoT02, NMatriculaT02, ActivaT02) VALUES (1, 'M-1', 1), (1, "
             "'M-2', 0), "
             "(2, 'M-3', 1)",
         }) {
      db.ExecuteNativeSQL(QString::fromUtf8(sql));
    }
    // Every form the application opens reads from this database. An application without one cannot
    // open a form's data, as NodesWithoutAFormAndMissingDatabase shows.
    app.SetDefaultDB(&db);
  }

  // Gives the test ownership of the form, with no Qt parent, so it is deleted at the end of the
  // scope. A null result becomes an empty pointer, which ASSERT_TRUE(form) catches.
  std::unique_ptr<TZULForm> Open(int node) { return std::unique_ptr<TZULForm>(app.ObreComponent(node)); }

  TempDir dir;
  TDataBaseZUL db;
  TZULApp app;
};

// Reads one field, as text, from every row by index through RowValue. The field's index is looked
// up again for each row. A null or closed dataset yields an empty list, so an empty detail
// compares equal to QStringList{}.
QStringList Column(TSQLDataSet* ds, const char* field) {
  QStringList values;
  if (!ds || !ds->Active()) return values;
  const int count = ds->RecordCount();
  for (int row = 0; row < count; ++row) {
    values << ds->RowValue(row, ds->FieldByName(QLatin1String(field)).Index()).toString();
  }
  return values;
}

// Opening node 11780 is expected to build the Alumnos form: its dataset, list grid, controls and a
// detail grid that follows the current student.
TEST_F(AppTest, BuildsTheFormOfANode) {
  QVariantList created;
  bool openWhenCreated = true;
  // The CREATE handler records its arguments and whether the form's dataset was already open when
  // the event ran.
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULFormEvent_CREATE"), QString(),
                                     [&](QObject*, const QVariantList& args) {
                                       created = args;
                                       auto* f = qobject_cast<TZULForm*>(args.value(0).value<QObject*>());
                                       openWhenCreated = f && f->DataSet()->Active();
                                     });
  QObject owner;
  // Passing an owner makes the form its Qt child, so owner deletes it when the test ends.
  TZULForm* form = app.ObreComponent(11780, &owner);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->parent(), &owner);
  EXPECT_EQ(form->Node(), 11780);
  EXPECT_EQ(form->DataObjectId(), 3);
  EXPECT_EQ(form->Caption(), QStringLiteral("Alumnos"));
  // The create event receives three arguments: the form, the value 1 and the data object id, 3.
  ASSERT_EQ(created.size(), 3);
  EXPECT_EQ(created[0].value<QObject*>(), form);
  EXPECT_EQ(created[1].toInt(), 1);
  EXPECT_EQ(created[2].toInt(), 3);
  EXPECT_FALSE(openWhenCreated) << "rules set the form up before its data arrives";

  TSQLDataSet* ds = form->DataSet();
  ASSERT_NE(ds, nullptr);
  EXPECT_TRUE(ds->Active());
  EXPECT_EQ(ds->DataObjectId(), 3);
  EXPECT_EQ(ds->Procedures(), &app.Procedures());
  EXPECT_EQ(ds->UpdateTable(), QStringLiteral("T01Alumnos"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Ana"));
  // Components are found by name. Here the dataset is registered as dadesqry and the query as
  // DATASETSQL.
  EXPECT_EQ(form->Component(QStringLiteral("dadesqry")), ds);
  EXPECT_EQ(form->Component(QStringLiteral("DATASETSQL")), form->Query());
  ASSERT_NE(form->ListGrid(), nullptr);
  EXPECT_EQ(form->Component(QStringLiteral("DBGrid")), form->ListGrid());
  EXPECT_EQ(form->ListGrid()->columnCount(), 4);
  // Header 1 of the four list columns is expected to read Apellidos.
  EXPECT_EQ(form->ListGrid()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Apellidos"));

  // Controls by name, inside their panel, with what the file says.
  TZULControl* panel = form->FindControl(QStringLiteral("PControlsEntradaDades"));
  ASSERT_NE(panel, nullptr);
  // The lowercase name still finds the control, so name lookups are expected to ignore case.
  TZULControl* nombre = form->FindControl(QStringLiteral("zulebnombre"));
  ASSERT_NE(nombre, nullptr);
  // Controls keep the nesting of the file: the edit's Qt parent is the panel.
  EXPECT_EQ(nombre->parent(), panel);
  EXPECT_EQ(nombre->Kind(), TZULControlKind::DBEdit);
  EXPECT_EQ(nombre->DataField(), QStringLiteral("NombreT01"));
  EXPECT_EQ(nombre->Caption(), QStringLiteral("Nombre"));
  EXPECT_FALSE(form->FindControl(QStringLiteral("ZULebNombreCompleto"))->Enabled());
  EXPECT_TRUE(form->FindControl(QStringLiteral("ZULebCodigo"))->ReadOnly());
  EXPECT_FALSE(form->FindControl(QStringLiteral("ZULbtnControlActivo"))->Visible());
  EXPECT_EQ(form->FindControl(QStringLiteral("ZULdtFechaNac"))->Kind(), TZULControlKind::DBDate);
  TZULControl* sexo = form->FindControl(QStringLiteral("ZULrgSexo"));
  // Items are the shown captions and ItemValues the stored values, paired by index, so choosing
  // Mujer stores M.
  EXPECT_EQ(sexo->Items(), (QStringList{QStringLiteral("Hombre"), QStringLiteral("Mujer")}));
  EXPECT_EQ(sexo->ItemValues(), (QVariantList{QStringLiteral("H"), QStringLiteral("M")}));
  TZULControl* centro = form->FindControl(QStringLiteral("ZULlkCentro"));
  // A lookup keeps its query; the combo that shows it reads the choices lazily.
  EXPECT_TRUE(centro->Items().isEmpty()) << "the look-up table is not read when the form opens";
  // The lookup keeps its query over the centres table. The key field is the stored value and the
  // display field is the value shown.
  EXPECT_TRUE(centro->LookupSQL().contains(QStringLiteral("T20Centros")));
  EXPECT_EQ(centro->LookupKeyField(), QStringLiteral("IDCentroT20"));
  EXPECT_EQ(centro->LookupDisplayField(), QStringLiteral("NombreCentroT20"));
  EXPECT_EQ(form->FindControl(QStringLiteral("NoExiste")), nullptr);
  // Controls() is expected to list all 14 controls of this form, with the panel first.
  const QList<TZULControl*> all = form->Controls();
  EXPECT_EQ(all.first(), panel);
  EXPECT_EQ(all.size(), 14);

  // The detail grid follows the current student.
  TZULControl* grid = form->FindControl(QStringLiteral("ZULgrdMatriculas"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->Grid(), nullptr);
  // The detail grid's dataset is also registered as a component, named after the grid with DataSet
  // appended.
  TSQLDataSet* detail = grid->Grid()->DataSet();
  EXPECT_EQ(form->Component(QStringLiteral("ZULgrdMatriculasDataSet")), detail);
  EXPECT_EQ(detail->DataObjectId(), 10841) << "a view of the enrolments, not their data object";
  // Ana is the first row of the list, and her enrolments are M-1 and M-2.
  EXPECT_EQ(Column(detail, "NMatriculaT02"), (QStringList{QStringLiteral("M-1"), QStringLiteral("M-2")}));
  EXPECT_EQ(grid->Grid()->columnCount(), 2);
  // Next moves to Luis, who has only M-3, then to Eva, who has none. First returns to Ana, and the
  // detail reads her two rows again.
  ds->Next();
  EXPECT_EQ(Column(detail, "NMatriculaT02"), QStringList{QStringLiteral("M-3")});
  ds->Next();
  EXPECT_EQ(Column(detail, "NMatriculaT02"), QStringList{});
  ds->First();
  EXPECT_EQ(Column(detail, "NMatriculaT02").size(), 2);
}

// Nodes with no form give null instead of throwing, while a form that cannot reach its data
// throws.
TEST_F(AppTest, NodesWithoutAFormAndMissingDatabase) {
  EXPECT_EQ(app.ObreComponent(391), nullptr) << "a menu node";
  EXPECT_EQ(app.ObreComponent(123456), nullptr) << "no such node";
  // noDb has no database. Node 1 gives null, but form node 11342 throws EDatabaseError.
  TZULApp noDb;
  EXPECT_EQ(noDb.ObreComponent(1), nullptr);
  EXPECT_THROW(noDb.ObreComponent(11342), EDatabaseError);

  // A rule that refuses the form at creation: the error goes through, nothing leaks.
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULFormEvent_CREATE"), QString(),
                                     [](QObject*, const QVariantList&) {
                                       throw EDatabaseError(QStringLiteral("No puede abrir este formulario"));
                                     });
  QObject owner;
  EXPECT_THROW(app.ObreComponent(11342, &owner), EDatabaseError);
  // After the refused create the owner has no children, so the half-built form was not left
  // attached to it.
  EXPECT_TRUE(owner.children().isEmpty());
}

// A click runs the button's named procedure, with the form's objects placed in the shared
// parameters.
TEST_F(AppTest, ButtonsRunTheirProcedureWithTheFormsObjects) {
  // Seen captures what the procedure read. prme03 starts true, so a false result shows the check
  // ran and found no third argument.
  struct Seen {
    QObject* sender = nullptr;
    QObject* query = nullptr;
    QObject* grid = nullptr;
    QObject* dataSet = nullptr;
    QObject* form = nullptr;
    QObject* prme01 = nullptr;
    QObject* prme02 = nullptr;
    bool prme03 = true;
  } seen;
  int runs = 0;
  // A rule shaped like "enabled only while not editing", reading its objects from PRME01/PRME02.
  app.Procedures().RegisterProcedure(
      QStringLiteral("ControlActiuNomesQuanNoModifiqui"), QString(),
      [&](QObject* sender, const QVariantList&) {
        ++runs;
        // Parametres() is one shared store. The form fills it before the call, so the procedure
        // reads its context there rather than from its arguments.
        TParametres& p = Parametres();
        seen = {sender,
                p.GetObject(PRM::TQuerySQL),
                p.GetObject(PRM::DBGrid),
                p.GetObject(PRM::DataSet),
                p.GetObject(PRM::ZULForm),
                p.GetObject(PRM::Argument(1)),
                p.GetObject(PRM::Argument(2)),
                p.ParamExists(PRM::Argument(3))};
        auto* control = p.GetObjectAs<TZULControl>(PRM::Argument(1));
        auto* ds = p.GetObjectAs<TSQLDataSet>(PRM::Argument(2));
        // The procedure's rule: the target is enabled only while the dataset is neither editing
        // nor inserting.
        if (control && ds) {
          control->SetEnabled(ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert);
        }
      });
  auto form = Open(11780);
  ASSERT_TRUE(form);
  TZULControl* button = form->FindControl(QStringLiteral("ZULbtnControlActivo"));
  TZULControl* target = form->FindControl(QStringLiteral("ZULbtnCambioActivo"));
  ASSERT_TRUE(button && target);
  EXPECT_EQ(button->Procedure(), QStringLiteral("ControlActiuNomesQuanNoModifiqui"));

  // A stale third argument is set before the click, which must clear it. seen.prme03 checks this.
  Parametres().AddParam(PRM::Argument(3), QStringLiteral("de antes"));
  button->Click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen.sender, button);
  EXPECT_EQ(seen.query, form->Query());
  EXPECT_EQ(seen.grid, form->ListGrid());
  EXPECT_EQ(seen.dataSet, form->DataSet());
  EXPECT_EQ(seen.form, form.get());
  // This button passes the target control as argument 1 and the form's dataset as argument 2.
  EXPECT_EQ(seen.prme01, target);
  EXPECT_EQ(seen.prme02, form->DataSet());
  EXPECT_FALSE(seen.prme03) << "arguments beyond the button's are removed";
  EXPECT_TRUE(target->Enabled());

  // Clicking while the dataset is in edit disables the target. Cancel returns the dataset to
  // browse before the later steps.
  form->DataSet()->Edit();
  button->Click();
  EXPECT_FALSE(target->Enabled());
  form->DataSet()->Cancel();

  button->SetEnabled(false);
  button->Click();
  // runs stays at 2, not 3, because the disabled button ran nothing.
  EXPECT_EQ(runs, 2) << "a disabled button runs nothing";

  // Once the form is gone its objects read as nothing.
  form.reset();
  // After destruction the store's object entries read null, so the store can outlive the form
  // without holding dangling objects.
  EXPECT_EQ(Parametres().GetObject(PRM::ZULForm), nullptr);
  EXPECT_EQ(Parametres().GetObject(PRM::Argument(1)), nullptr);
}

// Click catches a procedure's error and shows it in a dialog, while RunButton lets the same error
// propagate.
TEST_F(AppTest, AButtonsErrorIsShownAndRunButtonPassesItOn) {
  // For the lifetime of this scope the dialogs are recorded into dialogs->errors.
  ScriptedDialogs::Scope dialogs;
  app.Procedures().RegisterProcedure(
      QStringLiteral("CAMBIO_ACTIVO_CENTRO"), QString(), [](QObject*, const QVariantList&) {
        throw EDatabaseError(QStringLiteral("No ha seleccionado ningún centro"));
      });
  app.Procedures().RegisterProcedure(QStringLiteral("MUESTRA_CENTRO_ACTUAL"), QString(),
                                     [](QObject*, const QVariantList&) { Abort(); });
  auto form = Open(11342);
  ASSERT_TRUE(form);
  TZULControl* button = form->FindControl(QStringLiteral("ZULbtnCambioActivo"));
  button->Click();
  EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("No ha seleccionado ningún centro")});
  form->FindControl(QStringLiteral("ZULbtnCentroActual"))->Click();
  EXPECT_EQ(dialogs->errors.size(), 1) << "a silent abort shows nothing";
  // Called directly, RunButton rethrows the error that the click displayed.
  EXPECT_THROW(form->RunButton(button), EDatabaseError);
  // A procedure that is not registered does nothing.
  form->FindControl(QStringLiteral("ZULbtnCambioActivo"))->SetProcedure(QStringLiteral("NO_REGISTRADO"));
  EXPECT_NO_THROW(form->RunButton(button));
}

// SetAppFile reads the given base name plus .ZUL. A failed load leaves the application exactly as
// it was.
TEST_F(AppTest, ApplicationFileLoadsAndFallsBackToTheBuiltIn) {
  // A file of our own: one form renamed, a new save counter.
  TZULAppFile custom = TZULAppFile::BuiltIn();
  custom.SetSaveCounter(8);
  custom.SetGeneratorId(QStringLiteral("pruebas"));
  custom.Tree().AddNode(5000, 4, QStringLiteral("Nuevo"), 391);
  // base has no extension. The file is written as base plus .ZUL, while SetAppFile receives base
  // and GetAppFile returns it as given.
  const QString base = dir.File(QStringLiteral("Aplicacion"));
  {
    QFile file(base + QStringLiteral(".ZUL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    custom.SaveToStream(file);
  }
  app.SetAppFile(base);
  EXPECT_EQ(app.GetAppFile(), base);
  EXPECT_EQ(app.SaveCounter(), 8);
  EXPECT_EQ(app.GeneratorId(), QStringLiteral("pruebas"));
  // The added node comes last among the children of node 391.
  EXPECT_EQ(app.Tree().Children(391).last(), 5000);

  // Save and load through streams, as the shell keeps a copy while it reads a file.
  QBuffer copy;
  copy.open(QIODevice::WriteOnly);
  app.SaveAppToStream(copy);
  // ClearApp leaves an empty file with no forms, so node 11780 opens nothing. Loading the saved
  // copy brings counter 8 back.
  app.ClearApp();
  EXPECT_TRUE(app.AppFile().IsEmpty());
  EXPECT_EQ(app.ObreComponent(11780), nullptr);
  copy.open(QIODevice::ReadOnly);
  app.LoadAppFromStream(copy);
  EXPECT_EQ(app.SaveCounter(), 8);

  // Missing and damaged files raise and leave the application as it was.
  app.LoadBuiltInApp();
  // Three damaged contents: text that is not JSON, the built-in JSON cut to its first 100 bytes,
  // and an empty file.
  const QByteArray damaged[] = {QByteArray("{ roto"), TZULAppFile::BuiltInJson().left(100), QByteArray()};
  for (const QByteArray& bytes : damaged) {
    QFile file(base + QStringLiteral(".ZUL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Each case must throw EFileError with the path in its message. Reaching ADD_FAILURE means
    // nothing was thrown.
    try {
      app.SetAppFile(base);
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(base)) << e.what();
    }
    EXPECT_EQ(app.SaveCounter(), TZULAppFile::BuiltIn().SaveCounter());
    EXPECT_NE(app.AppFile().FindForm(11780), nullptr);
  }
  // A missing file also throws EFileError and keeps the built-in forms.
  EXPECT_THROW(app.SetAppFile(dir.File(QStringLiteral("NoExiste"))), EFileError);
  EXPECT_NE(app.AppFile().FindForm(11342), nullptr);
  auto form = Open(11342);
  EXPECT_TRUE(form) << "the built-in application's forms open";

  // The mode of the tree survives a load; closing brings back the built-in application.
  app.Tree().SetRealTree(false);
  QBuffer builtIn;
  builtIn.setData(TZULAppFile::BuiltInJson());
  builtIn.open(QIODevice::ReadOnly);
  app.LoadAppFromStream(builtIn);
  EXPECT_FALSE(app.Tree().RealTree());
  EXPECT_FALSE(app.Tree().RootNodes().isEmpty());
  // After ClearApp and CloseApp the file name is empty and the built-in forms are available again.
  app.ClearApp();
  app.CloseApp();
  EXPECT_TRUE(app.GetAppFile().isEmpty());
  EXPECT_NE(app.AppFile().FindForm(11780), nullptr);
}

// Builds a form from inline JSON with its own form object id, two detail grids and controls bound
// to a detail by the grid's name.
TEST_F(AppTest, AFormOfItsOwnIdentifierAndControlsOnADetailGrid) {
  // The first grid is an editable detail on data object 186, keyed by IDMatriculaT02 and linked
  // from IDAlumnoT01 to IDAlumnoT02. The second is a read-only detail on 10841 with no
  // detailField.
  const QByteArray json = R"json({"format": "lumaresca-application", "version": 1,
    "tree": [{"node": 500, "kind": 3, "text": "Faltas"}],
    "forms": [{"node": 500, "dataObject": 3, "formObject": 303, "sql": "SELECT * FROM T01Alumnos ORDER BY CodigoT01",
      "controls": [
        {"name": "ZULgrdMatriculas", "kind": "Grid",
         "detail": {"dataObject": 186, "sql": "SELECT * FROM T02Matriculas WHERE IDAlumnoT02 = {MASTER}",
                    "masterField": "IDAlumnoT01", "detailField": "IDAlumnoT02",
                    "updateTable": "T02Matriculas", "keyField": "IDMatriculaT02"}},
        {"name": "ZULgrdConsulta", "kind": "Grid", "readOnly": true,
         "detail": {"dataObject": 10841, "sql": "SELECT * FROM T02Matriculas WHERE IDAlumnoT02 = {MASTER}",
                    "masterField": "IDAlumnoT01", "updateTable": "T02Matriculas"}},
        {"name": "ZULebNMatricula", "kind": "DBEdit", "field": "NMatriculaT02", "dataSet": "zulgrdmatriculas"},
        {"name": "ZULsbDetalle", "kind": "SpeedButton", "procedure": "P", "dataSet": "ZULgrdMatriculas"},
        {"name": "ZULsbFicha", "kind": "SpeedButton", "procedure": "P"}]}]})json";
  QBuffer buffer;
  buffer.setData(json);
  buffer.open(QIODevice::ReadOnly);
  app.LoadAppFromStream(buffer);
  // The CREATE and DESTROY handlers both record their third argument, which for this form is the
  // form object id.
  QList<int> events;
  for (const char* name : {"ProcedureZULFormEvent_CREATE", "ProcedureZULFormEvent_DESTROY"}) {
    app.Procedures().RegisterProcedure(
        QLatin1String(name), QString(),
        [&](QObject*, const QVariantList& args) { events << args.value(2).toInt(); });
  }
  QObject* seenDataSet = nullptr;
  QObject* seenGrid = nullptr;
  QObject* seenQuery = nullptr;
  app.Procedures().RegisterProcedure(QStringLiteral("P"), QString(), [&](QObject*, const QVariantList&) {
    seenDataSet = Parametres().GetObject(PRM::DataSet);
    seenGrid = Parametres().GetObject(PRM::DBGrid);
    seenQuery = Parametres().GetObject(PRM::TQuerySQL);
  });

  auto form = Open(500);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->DataObjectId(), 3);
  EXPECT_EQ(form->FormObjectId(), 303);
  // The form keeps its form object id, 303, while its dataset carries the data object id, 3.
  EXPECT_EQ(form->DataSet()->DataObjectId(), 3) << "the dataset keeps the data object's identifier";
  TZULControl* grid = form->FindControl(QStringLiteral("ZULgrdMatriculas"));
  TSQLDataSet* detail = grid->DataSet();
  ASSERT_NE(detail, nullptr);
  // A control whose dataSet names a grid binds to that grid's detail. A control without one has no
  // dataset of its own.
  EXPECT_EQ(form->FindControl(QStringLiteral("ZULebNMatricula"))->DataSet(), detail);
  EXPECT_EQ(form->FindControl(QStringLiteral("ZULsbFicha"))->DataSet(), nullptr);
  EXPECT_THROW(form->FindControl(QStringLiteral("ZULgrdConsulta"))->DataSet()->Edit(), EDatabaseError)
      << "a read-only grid shows a read-only detail";

  // A button bound to the detail passes the detail and its grid, but the query stays the form's.
  form->FindControl(QStringLiteral("ZULsbDetalle"))->Click();
  EXPECT_EQ(seenDataSet, detail);
  EXPECT_EQ(seenGrid, grid->Grid());
  EXPECT_EQ(seenQuery, form->Query()) << "the calling query stays the form's";
  // The unbound button passes the form's own dataset and list grid.
  form->FindControl(QStringLiteral("ZULsbFicha"))->Click();
  EXPECT_EQ(seenDataSet, form->DataSet());
  EXPECT_EQ(seenGrid, form->ListGrid());

  // The detail raises its own data-change event through its data source.
  QList<int> changes;
  QObject* changeSource = nullptr;
  // The handler records the data object id (argument 2) and the source object (argument 3).
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULDataChangeEvent_DATACHANGE"), QString(),
                                     [&](QObject*, const QVariantList& args) {
                                       changes << args.value(2).toInt();
                                       changeSource = args.value(3).value<QObject*>();
                                     });
  // Editing a field and then cancelling is enough to raise the event with 186. The source is the
  // component named after the grid with DataSource appended.
  detail->Edit();
  detail->FieldByName(QStringLiteral("NMatriculaT02")).SetValue(QStringLiteral("M-9"));
  detail->Cancel();
  EXPECT_TRUE(changes.contains(186));
  EXPECT_EQ(changeSource, form->Component(QStringLiteral("ZULgrdMatriculasDataSource")));

  // A new detail record is linked to the current master record.
  detail->Append();
  // Append fills IDAlumnoT02 from IDAlumnoT01 of the current master record, here Ana.
  EXPECT_EQ(detail->FieldByName(QStringLiteral("IDAlumnoT02")).AsInteger(),
            form->DataSet()->FieldByName(QStringLiteral("IDAlumnoT01")).AsInteger());
  detail->FieldByName(QStringLiteral("NMatriculaT02")).SetValue(QStringLiteral("M-4"));
  detail->Post();
  // Ana had two enrolments, so after the post the detail shows three.
  EXPECT_EQ(Column(detail, "NMatriculaT02").size(), 3);
  form->Close();
  // Create and destroy each reported 303, the form object id, not the data object id 3.
  EXPECT_EQ(events, (QList<int>{303, 303}));
}

// Columns without a caption get their header from a control's caption, another form's caption or
// the field name.
TEST_F(AppTest, ColumnsWithoutACaptionAreHeadedByTheFilesCaptionOrAReadableName) {
  // Form 500 lists four columns, and only the first has a caption. Form 501 supplies a caption for
  // FechaNacT01 through a DBDate control.
  const QByteArray json = R"json({"format": "lumaresca-application", "version": 1,
    "tree": [{"node": 500, "kind": 3, "text": "Alumnos"}, {"node": 501, "kind": 3, "text": "Fichas"}],
    "forms": [{"node": 500, "dataObject": 3,
      "sql": "SELECT * FROM T01Alumnos ORDER BY CodigoT01",
      "columns": [{"field": "CodigoT01", "caption": "Cód."}, {"field": "NombreCompletoT01"},
                  {"field": "ApellidosT01"}, {"field": "FechaNacT01"}],
      "controls": [
        {"name": "ZULebApellidos", "kind": "DBEdit", "caption": "&Apellidos:", "field": "ApellidosT01"},
        {"name": "ZULsbFicha", "kind": "SpeedButton", "caption": "Ficha", "field": "FechaNacT01"},
        {"name": "ZULgrdMatriculas", "kind": "Grid",
         "detail": {"dataObject": 186, "sql": "SELECT * FROM T02Matriculas WHERE IDAlumnoT02 = {MASTER}",
                    "masterField": "IDAlumnoT01",
                    "columns": [{"field": "NMatriculaT02"}]}}]},
      {"node": 501, "dataObject": 4, "sql": "SELECT * FROM T01Alumnos",
       "controls": [{"name": "ZULdtFechaNac", "kind": "DBDate", "caption": "Fecha de nacimiento",
                     "field": "FechaNacT01"}]}]})json";
  QBuffer buffer;
  buffer.setData(json);
  buffer.open(QIODevice::ReadOnly);
  app.LoadAppFromStream(buffer);
  auto form = Open(500);
  ASSERT_TRUE(form);
  // Reads the display text of a grid's horizontal header.
  auto header = [](const TDBGrid* grid, int column) {
    return grid->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  const TDBGrid* list = form->ListGrid();
  EXPECT_EQ(header(list, 0), QStringLiteral("Cód.")) << "the file's caption stands";
  // Nothing in the file gives NombreCompletoT01 a caption, so its header is made from the field
  // name.
  EXPECT_EQ(header(list, 1), QStringLiteral("Nombre completo"));
  // The DBEdit caption &Apellidos: becomes Apellidos, with the accelerator and the colon dropped.
  EXPECT_EQ(header(list, 2), QStringLiteral("Apellidos"))
      << "the control's caption, without accelerator or colon";
  // The button's caption Ficha is ignored, and the DBDate caption from form 501 is used.
  EXPECT_EQ(header(list, 3), QStringLiteral("Fecha de nacimiento"))
      << "another form of the file names the field; a button's caption names none";
  const TDBGrid* detail = form->FindControl(QStringLiteral("ZULgrdMatriculas"))->Grid();
  EXPECT_EQ(header(detail, 0), QStringLiteral("Nº matrícula"));
  // FieldCaption on the detail grid also resolves fields outside its dataset, through the list's
  // columns and the other forms.
  EXPECT_EQ(detail->FieldCaption(QStringLiteral("CodigoT01")), QStringLiteral("Cód."))
      << "the list's column names the field";
  EXPECT_EQ(detail->FieldCaption(QStringLiteral("IDAlumnoT02")), QStringLiteral("Alumno"));
  EXPECT_EQ(detail->FieldCaption(QStringLiteral("FechaNacT01")), QStringLiteral("Fecha de nacimiento"));
}

TEST_F(AppTest, MainObjectAndRegistryKey) {
  {
    // other becomes the main application and is destroyed at the end of the block. Main() then
    // returns null, so destruction clears the pointer.
    TZULApp other;
    TZULApp::SetMain(&other);
    EXPECT_EQ(TZULApp::Main(), &other);
  }
  EXPECT_EQ(TZULApp::Main(), nullptr) << "a destroyed application is no longer the main one";
  app.SetAppName(QStringLiteral("ZUL-Lumaresca 2014 PRO"));
  // The registry key ends with the application name as set.
  EXPECT_EQ(app.AppRegisterKey(),
            QStringLiteral("\\Software\\Korvaneware\\ZUL\\ZULAPP\\ZUL-Lumaresca 2014 PRO"));
  // Written under one spelling and read back under a lowercase one: the store is expected to match
  // value names regardless of case. The fixture's counter is 1.
  app.GetAppRegister().WriteInteger(app.AppRegisterKey(), QStringLiteral("ZULFileSaveCounter"),
                                    app.SaveCounter());
  EXPECT_EQ(app.GetAppRegister().ReadInteger(app.AppRegisterKey(), QStringLiteral("zulfilesavecounter")), 1);
  // LoadBPL and UnLoadBPL switch the ZULBPLLoaded flag on and off.
  app.LoadBPL();
  EXPECT_TRUE(app.ZULBPLLoaded());
  app.UnLoadBPL();
  EXPECT_FALSE(app.ZULBPLLoaded());
}

}  // namespace

namespace {

// Covers record location and picking by other windows, and checks that DESTROY is raised once
// however often the form is closed.
TEST_F(AppTest, OtherWindowsLocateAndPickAndClosingRaisesDestroy) {
  QVariantList destroyArgs;
  int destroyed = 0;
  app.Procedures().RegisterProcedure(QStringLiteral("ProcedureZULFormEvent_DESTROY"), QString(),
                                     [&](QObject*, const QVariantList& args) {
                                       ++destroyed;
                                       destroyArgs = args;
                                     });
  std::unique_ptr<TZULForm> form = Open(11780);
  ASSERT_TRUE(form);
  // The search ignores case, so luis finds Luis. The found record becomes current, and
  // PickedValues reads from it.
  EXPECT_TRUE(form->LocateRecord(QStringLiteral("NombreT01"), QStringLiteral("luis")));
  EXPECT_EQ(form->PickedValues().value(QStringLiteral("NombreT01")).toString(), QStringLiteral("Luis"));
  // A failed search returns false and leaves the current record, so the picked values still show
  // Luis.
  EXPECT_FALSE(form->LocateRecord(QStringLiteral("NombreT01"), QStringLiteral("nadie")));
  EXPECT_EQ(form->PickedValues().value(QStringLiteral("NombreT01")).toString(), QStringLiteral("Luis"));
  // An unknown field gives false rather than an error.
  EXPECT_FALSE(form->LocateRecord(QStringLiteral("NoExisteT01"), 1));
  form->Close();
  // The second Close raises no further DESTROY.
  form->Close();  // once
  EXPECT_EQ(destroyed, 1);
  // The destroy arguments are the form, 0 (the create event had 1) and the data object id. The
  // form object stays readable after Close because the test still owns it.
  ASSERT_EQ(destroyArgs.size(), 3);
  EXPECT_EQ(destroyArgs[0].value<QObject*>(), form.get());
  EXPECT_EQ(destroyArgs[1].toInt(), 0);
  EXPECT_EQ(destroyArgs[2].toInt(), form->DataObjectId());
}

}  // namespace
