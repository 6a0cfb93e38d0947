// The program as a person uses it, on the offscreen platform: an installed program
// folder with no database yet, the real main window and its real modal windows
// (driven by a script while they wait), the records of a new centre typed into the
// forms, and a second start that finds everything as it was left.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "domain/attendance/AttendanceCores.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/NodePicker.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/ProcessWindows.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TZULForm.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/TZULDataBases.h"
#include "tests/ui/shell/MainWindowSession.h"

namespace {

class EndToEndTest : public MainWindowSession {};

// Both editions' programs, as lumapro and lumastd start them.
class EditionsEndToEndTest : public EndToEndTest, public ::testing::WithParamInterface<bool> {
protected:
  EditionsEndToEndTest() {
    if (GetParam()) edition = TEdition::Lite();
  }
  // The menus and windows the edition offers, and the words it uses.
  void ExpectEditionsOffer() {
    const bool lite = edition.lite;
    QAction* invoices = window->Action(QStringLiteral("MenuItem_idnode_10723"));
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(invoices->text().remove(u'&'), lite ? QStringLiteral("Recibos") : QStringLiteral("Facturas"));
    EXPECT_EQ(window->Action(QStringLiteral("ActLFacturas"))->text(), invoices->text().remove(u'&'));
    for (const int node : {10725, 11162, 11163, 11164, 11788, 11632}) {
      EXPECT_EQ(window->Action(QStringLiteral("MenuItem_idnode_%1").arg(node)) == nullptr, lite) << node;
    }
    for (const QLatin1StringView procedure :
         {SchoolProcesses::kGenerarLiquidaciones, AttendanceCores::kFaltasNuevaFalta,
          AttendanceCores::kFaltasBorraFalta}) {
      EXPECT_EQ(ProcessWindows::IsRegistered(procedure), !lite) << procedure.data();
    }
    EXPECT_TRUE(ProcessWindows::IsRegistered(QStringLiteral("FUNCIONES_FACTURAS")));
    EXPECT_EQ(ccExeTranslate(10446),
              lite ? QStringLiteral("COBRAR RECIBOS") : QStringLiteral("COBRAR FACTURAS"));
    EXPECT_EQ(AppConfig().TableList.size(), lite ? 13 : 21);
  }
};

TEST_P(EditionsEndToEndTest, ANewCentreKeptInANewDatabaseIsThereAtTheNextStart) {
  const QString kTitle = edition.title;
  // First start: the selection window opens at once; the person adds a new database
  // through the wizard and opens it.
  {
    ModalScript script;
    script.Expect("TFRMSelEmpresa", [](QWidget& selection) {
      Click(Child<QPushButton>(selection, "btnAnadir"));
      auto* list = Child<QListWidget>(selection, "lbEmpresas");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 1);
      list->setCurrentRow(0);
      Click(Child<QPushButton>(selection, "btnSeleccionar"));
    });
    script.Expect("TCCFRMEditDataBase", [](QWidget& wizard) {
      Child<QLineEdit>(wizard, "edtNombre")->setText(QStringLiteral("Academia Norte"));
      Click(Child<QPushButton>(wizard, "btnSiguiente"));
      Child<QRadioButton>(wizard, "rbNueva")->click();
      Click(Child<QPushButton>(wizard, "btnSiguiente"));
      Click(Child<QPushButton>(wizard, "btnFinalizar"));
    });
    StartProgram();
    EXPECT_TRUE(script.Done()) << script.Seen().join(QLatin1Char(',')).toStdString();
  }
  ASSERT_TRUE(AppConfig().IsConnected());
  ExpectNoMessages();
  EXPECT_EQ(window->windowTitle(), kTitle + QStringLiteral(" \"Academia Norte\""));
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("SIN CENTRO PREDETERMINADO"));
  // The new database is the edition's.
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreAplicacion FROM TZULVersionInfo")), edition.dataBaseAppName);
  ExpectEditionsOffer();

  // The centre, then made the current one from the centre list.
  TZULFormView* centres = Open("MenuItem_idnode_11342", 11342);
  ASSERT_NE(centres, nullptr);
  Press(*centres, TZULDBNavigator::Insert);
  Type(*centres, "ZULdbeCodigoCentro", QStringLiteral("01"));
  Type(*centres, "ZULdbeNombreCentro", QStringLiteral("Academia Norte - Centro"));
  Type(*centres, "ZULdbePoblacion", QStringLiteral("León"));
  Press(*centres, TZULDBNavigator::Post);
  ExpectNoMessages();
  {
    ModalScript script;
    script.Expect("QDialog", [](QWidget& picker) {
      auto* view = picker.findChild<TZULFormView*>();
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(view->ListGrid()->model()->rowCount(), 1);
      view->ListGrid()->setCurrentIndex(view->ListGrid()->model()->index(0, 0));
      Click(ButtonWithText(picker, QStringLiteral("Aceptar")));
    });
    Trigger("ActLSelectCentro");
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("(01) - Academia Norte - Centro"));
  const int centre = CurrentCentre::CentroActual();
  EXPECT_GT(centre, 0);

  // A course, a teacher, and a group of the course with the teacher and a timetable.
  TZULFormView* courses = Open("ActLCursos", 11778);
  ASSERT_NE(courses, nullptr);
  Press(*courses, TZULDBNavigator::Insert);
  Type(*courses, "ZULdbeCodigo", QStringLiteral("ING1"));
  Type(*courses, "ZULdbeDescripcion", Utf8("Inglés básico"));
  Choose(*courses, "ZULlkCentro", QStringLiteral("Academia Norte"));
  Press(*courses, TZULDBNavigator::Post);
  ExpectNoMessages();

  TZULFormView* teachers = Open("MenuItem_idnode_11781", 11781);
  ASSERT_NE(teachers, nullptr);
  Press(*teachers, TZULDBNavigator::Insert);
  Type(*teachers, "ZULdbeNombre", QStringLiteral("Marta"));
  Type(*teachers, "ZULdbeApellidos", Utf8("Quiñones Roldán"));
  Choose(*teachers, "ZULlkCentro", QStringLiteral("Academia Norte"));
  Press(*teachers, TZULDBNavigator::Post);
  ExpectNoMessages();

  TZULFormView* groups = Open("ActLGrupos", 11779);
  ASSERT_NE(groups, nullptr);
  Press(*groups, TZULDBNavigator::Insert);
  Type(*groups, "ZULdbeCodigo", QStringLiteral("ING1-M"));
  Type(*groups, "ZULdbeNombre", Utf8("Inglés básico, mañanas"));
  Choose(*groups, "ZULlkCurso", QStringLiteral("ING1"));
  Choose(*groups, "ZULlkCentro", QStringLiteral("Academia Norte"));
  Choose(*groups, "ZULlkProfesor", Utf8("Quiñones"));
  auto* monday = qobject_cast<QTimeEdit*>(Control(*groups, "ZULdtpLunesMHI"));
  ASSERT_NE(monday, nullptr);
  monday->setTime(QTime(9, 30));
  Press(*groups, TZULDBNavigator::Post);
  ExpectNoMessages();

  // A student with the bank data: the BIC comes from the IBAN's bank.
  TZULFormView* students = Open("ActLAlumnos", 11780);
  ASSERT_NE(students, nullptr);
  Press(*students, TZULDBNavigator::Insert);
  Type(*students, "ZULdbeNombre", QStringLiteral("Lucía"));
  Type(*students, "ZULdbeApellidos", Utf8("Peñalver Ruiz"));
  Choose(*students, "ZULlkCentro", QStringLiteral("Academia Norte"));
  Type(*students, "ZULdbeIBAN", QStringLiteral("ES9121000418450200051332"));
  dialogs->Answer(dbYes);  // "¿Asignar el código BIC calculado?"
  Click(qobject_cast<QAbstractButton*>(Control(*students, "ZULsbBuscarBIC")));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(
      dialogs->questions.back().text.contains(QStringLiteral("IBAN buscado: ES9121000418450200051332")));
  const QString bic = qobject_cast<QLineEdit*>(Control(*students, "ZULdbeBIC"))->text();
  EXPECT_EQ(bic.left(6), QStringLiteral("CAIXES"));
  Type(*students, "ZULdbeTitularCuenta", Utf8("Ana Ruiz Peñalver"));
  Press(*students, TZULDBNavigator::Post);
  ExpectNoMessages();

  // Her enrolment in the group.
  TZULFormView* enrolments = Open("ActLMatriculas", 11782);
  ASSERT_NE(enrolments, nullptr);
  Press(*enrolments, TZULDBNavigator::Insert);
  // The list shows the students' full names, which the students' data rules keep;
  // until they are built the only student is the only entry.
  ChooseOnlyEntry(*enrolments, "ZULlkAlumno");
  Choose(*enrolments, "ZULlkGrupo", QStringLiteral("ING1-M"));
  Choose(*enrolments, "ZULlkCentro", QStringLiteral("Academia Norte"));
  Press(*enrolments, TZULDBNavigator::Post);
  ExpectNoMessages();
  EXPECT_EQ(window->ChildForms().size(), 6u);

  // The window's style and picture settings, as the person leaves them.
  {
    ModalScript script;
    script.Expect("TCCFRMConfMenuLevel0Ext", [](QWidget& settings) {
      Child<QCheckBox>(settings, "chkMDI")->setChecked(false);
      Child<QCheckBox>(settings, "chkAjustarImagen")->setChecked(true);
      Click(ButtonWithText(settings, QStringLiteral("Aceptar")));
    });
    Trigger("ActConfFormularioPrincipal");
    EXPECT_TRUE(script.Done());
  }
  ASSERT_EQ(dialogs->notices.size(), 1);  // the style applies at the next start
  EXPECT_EQ(dialogs->notices.front(), ccTranslate(1003));
  dialogs->notices.clear();
  window->showNormal();
  window->setGeometry(40, 30, 780, 540);
  QApplication::processEvents();
  const QSize size = window->size();
  CloseProgram();

  // Second start: the same database opens by itself, and the records, the settings
  // and the current centre are as they were. Now that the database has a centre its
  // bank data are checked once; they are complete and right, so nothing is shown.
  {
    ModalScript script;
    StartProgram();
    EXPECT_TRUE(script.Seen().isEmpty()) << script.Seen().join(QLatin1Char(',')).toStdString();
  }
  ExpectNoMessages();
  EXPECT_TRUE(dialogs->notices.isEmpty());
  ASSERT_TRUE(AppConfig().IsConnected());
  EXPECT_EQ(window->windowTitle(), kTitle + QStringLiteral(" \"Academia Norte\""));
  EXPECT_EQ(window->CentreLabel()->text(), QStringLiteral("(01) - Academia Norte - Centro"));
  EXPECT_EQ(CurrentCentre::CentroActual(), centre);
  EXPECT_FALSE(window->IsMDI());
  EXPECT_TRUE(Parametres().AsBoolean(QStringLiteral("PRMAjustarImagenFondo"), false));
  EXPECT_EQ(window->size(), size);

  const struct {
    const char* sql;
    const char* value;
  } stored[] = {
      {"SELECT NombreCentroT20 FROM T20Centros", "Academia Norte - Centro"},
      {"SELECT DescripcionT03 FROM T03Cursos WHERE CodigoT03 = 'ING1'", "Inglés básico"},
      {"SELECT ApellidosT04 FROM T04Profesores", "Quiñones Roldán"},
      {"SELECT T03Cursos.CodigoT03 FROM T05Grupos INNER JOIN T03Cursos ON T05Grupos.IDCursoT05 = "
       "T03Cursos.IDCursoT03",
       "ING1"},
      {"SELECT T04Profesores.NombreT04 FROM T05Grupos INNER JOIN T04Profesores ON T05Grupos.IDProfesorT05 = "
       "T04Profesores.IDProfesorT04",
       "Marta"},
      {"SELECT IBANT01 FROM T01Alumnos", "ES9121000418450200051332"},
      {"SELECT CCCNombreTitularT01 FROM T01Alumnos", "Ana Ruiz Peñalver"},
      {"SELECT T01Alumnos.NombreT01 FROM (T02Matriculas INNER JOIN T01Alumnos ON T02Matriculas.IDAlumnoT02 = "
       "T01Alumnos.IDAlumnoT01) INNER JOIN T05Grupos ON T02Matriculas.IDGrupoT02 = T05Grupos.IDGrupoT05 "
       "WHERE T05Grupos.CodigoT05 = 'ING1-M'",
       "Lucía"},
  };
  for (const auto& s : stored) EXPECT_EQ(Stored(Utf8(s.sql)), Utf8(s.value)) << s.sql;
  EXPECT_EQ(Stored(QStringLiteral("SELECT BICT01 FROM T01Alumnos")), bic);

  // And the person sees them in the forms.
  TZULFormView* again = Open("ActLAlumnos", 11780);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->parentWidget(), window->Client());  // single-window style now
  EXPECT_EQ(again->ListGrid()->model()->rowCount(), 1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(Control(*again, "ZULdbeIBAN"))->text(),
            QStringLiteral("ES9121000418450200051332"));
  ExpectNoMessages();
  CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionsEndToEndTest, ::testing::Values(false, true),
                         [](const auto& edition) { return edition.param ? "Lite" : "Full"; });

TEST_F(EndToEndTest, TheRulesPickARecordInTheFormOfANode) {
  {
    ModalScript script;
    script.Expect("TFRMSelEmpresa", [](QWidget&) {});  // closed without a database
    StartProgram();
  }
  QDir().mkpath(dir.File(QStringLiteral("DATADIR")));
  const QString file = dir.File(QStringLiteral("DATADIR/Formatos.MDB"));
  ASSERT_TRUE(QFile::copy(dir.File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  {
    // A file made before the students' name index was declared gets it when opened.
    TDataBaseZUL old;
    old.Open(file);
    old.ExecuteNativeSQL(QStringLiteral("DROP INDEX ix_T01Alumnos_ApellidosT01_NombreT01"));
  }
  AppConfig().ConnectDataBase(
      AppConfig().DataBases().AddDataBase({QStringLiteral("Formatos"), -1, file, QString()}));
  ASSERT_TRUE(AppConfig().IsConnected());
  EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name = "
                                  "'ix_T01Alumnos_ApellidosT01_NombreT01'")),
            QStringLiteral("1"));
  for (const char* name : {"Primaria", "Secundaria", "Idiomas"}) {
    AppConfig().DataBase().ExecuteSQL(
        QStringLiteral("INSERT INTO T23FormatosBoletinesNotas (DescrFormatoBoletinT23) VALUES ('%1')")
            .arg(QLatin1String(name)));
  }
  const QVariant secondary =
      Stored(QStringLiteral("SELECT IDFormatoBoletinT23 FROM T23FormatosBoletinesNotas WHERE "
                            "DescrFormatoBoletinT23 = 'Secundaria'"));

  // Accepted: the form comes back on the record asked for; cancelled: nothing.
  {
    ModalScript script;
    script.Expect("QDialog",
                  [](QWidget& picker) { Click(ButtonWithText(picker, QStringLiteral("Aceptar"))); });
    const std::unique_ptr<TZULForm> picked =
        NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection, secondary);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->DataSet()->FieldByName(QStringLiteral("DescrFormatoBoletinT23")).AsString(),
              QStringLiteral("Secundaria"));
  }
  {
    ModalScript script;
    script.Expect("QDialog",
                  [](QWidget& picker) { Click(ButtonWithText(picker, QStringLiteral("Cancelar"))); });
    EXPECT_EQ(NodePicker::Pick(DataObjects::Node::kFormatosBoletin, kPickModeSelection, secondary), nullptr);
  }
  ExpectNoMessages();
}

}  // namespace
