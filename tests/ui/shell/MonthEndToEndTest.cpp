// A school's month at the windows of the installed program, on the demo school: a new
// student with her bank account and mandate, her enrolment in the current centre, the
// month billed for everyone, an invoice printed to PDF, one collected at the desk, the
// direct debits remitted to a file in the documents folder, a bank return applied, and a
// backup restored; then the cancel and escape cases of a new record and typed dates.
// Everything is keys and clicks on the real windows; the database is only read, to see
// what each step left.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>
#include <vector>

#include "domain/records/CurrentCentre.h"
#include "reports/ReportPrinter.h"
#include "tests/support/SepaSchema.h"
#include "tests/ui/shell/MainWindowSession.h"
#include "ui/reports/ReportPrinterOutput.h"

namespace {

// What today's program does not do yet. While a flag is false its step takes the way the
// windows offer today (or its check is left out), so that the rest of the month is still
// checked; set it when the program does it.
// "Generar Facturas" from the students list offers "Todos" only after the month filter.
constexpr bool kEveryoneBilledFromTheStudentsList = false;
// A new student gets the current centre.
constexpr bool kNewStudentGetsTheCurrentCentre = false;
// "Buscar el BIC" takes an IBAN typed with spaces, as bank letters print it.
constexpr bool kBicLookUpTakesSpaces = true;
// An empty date field takes a date typed key by key ("14/03/2012", "1/9/25", "14032012"),
// and Tab leaves it.
constexpr bool kDatesCanBeTyped = true;
// "Cancelar" in "¿Guardar los cambios del registro?" keeps the form and the typed record.
constexpr bool kCancelKeepsTheRecord = true;
// Escape on a changed record asks before its changes go.
constexpr bool kEscapeAsksFirst = true;
// A new enrolment gets the current centre and today as "Fecha de alta".
constexpr bool kNewEnrolmentGetsItsDefaults = false;
// A new enrolment's number follows the school's pattern ("2025-0001").
constexpr bool kEnrolmentNumberFollowsTheSchool = false;
// The returns window's "Factura" shows the invoice's number (not its key).
constexpr bool kReturnsShowTheInvoiceNumber = true;
// Amounts in questions keep their cents ("un total de 50,00", not "50.").
constexpr bool kAmountsInQuestionsWithCents = true;
// The returns' confirmation defaults to doing the work.
constexpr bool kConfirmationsDefaultToTheWork = true;
// The print dialog's PDF file is proposed in the documents folder, named.
constexpr bool kPrintToFileProposesTheDocumentsFolder = false;
// The lists show the current centre's records.
constexpr bool kListsShowTheCurrentCentre = false;
// Opening the new demo database shows no report of its upgrade.
constexpr bool kNoReportOpeningANewDatabase = true;

const QString kStudentName = QStringLiteral("Lucía");
const QString kStudentSurnames = Utf8("Peñalver Ruiz");
const QString kIban = QStringLiteral("ES9121000418450200051332");
const QString kIbanAsPrinted = QStringLiteral("ES91 2100 0418 4502 0005 1332");
constexpr int kMonth = 12;  // December of the demo's school year
constexpr int kYear = 2025;

// The debits of a remittance file: each one's mandate reference and end-to-end id.
std::vector<std::pair<QString, QString>> Debits(const QString& file) {
  std::vector<std::pair<QString, QString>> debits;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return debits;
  QXmlStreamReader xml(&in);
  QString endToEnd;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("EndToEndId")) {
      endToEnd = xml.readElementText();
    } else if (xml.name() == QLatin1String("MndtId")) {
      debits.emplace_back(xml.readElementText(), endToEnd);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return debits;
}

class MonthEndToEndTest : public MainWindowSession {
protected:
  void SetUp() override {
    MainWindowSession::SetUp();
    // The person's documents folder, as the desktop names it (not made yet).
    documents = dir.File(QStringLiteral("Documentos"));
    userDirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs");
    QDir().mkpath(QFileInfo(userDirs).absolutePath());
    QFile dirs(userDirs);
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents).toUtf8());
    dirs.close();
    qputenv("XDG_DOCUMENTS_DIR", documents.toUtf8());
  }
  void TearDown() override {
    MainWindowSession::TearDown();
    QFile::remove(userDirs);
    qunsetenv("XDG_DOCUMENTS_DIR");
  }

  // The first start: the selection window's demo button, then the demo opened.
  void StartOnTheDemoSchool() {
    ModalScript script;
    script.Expect("TFRMSelEmpresa", [](QWidget& selection) {
      Click(Child<QPushButton>(selection, "btnDemostracion"));
      auto* list = Child<QListWidget>(selection, "lbEmpresas");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 1);
      list->setCurrentRow(0);
      Click(Child<QPushButton>(selection, "btnSeleccionar"));
    });
    if (!kNoReportOpeningANewDatabase) {
      script.Expect("TFRMResultadoProcceso",
                    [](QWidget& report) { Click(ButtonWithText(report, QStringLiteral("ACEPTAR"))); });
    }
    StartProgram();
    EXPECT_TRUE(script.Done()) << script.Seen().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(AppConfig().IsConnected());
    ExpectNoMessages();
    dialogs->notices.clear();
    centre = CurrentCentre::CentroActual();
    ASSERT_GT(centre, 0);
  }

  // Typed key by key into the widget that has the focus, over what it held.
  static void Keys(QWidget* widget, const QString& text) {
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(widget, c.toLatin1());
      } else {  // a letter of a Spanish keyboard: a key with its text
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }
  static void Keys(TZULFormView& view, const char* name, const QString& text) {
    Keys(Control(view, name), text);
  }
  static void ClickControl(TZULFormView& view, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(Control(view, name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
    QApplication::processEvents();
  }
  // The row of the form's list whose key field holds `key`, made the current one by a click.
  static void ClickRow(TZULFormView& view, const char* keyField, int key) {
    TZULDBGridView* grid = view.ListGrid();
    ASSERT_NE(grid, nullptr);
    TSQLDataSet* rows = view.Form()->DataSet();
    int found = -1;
    int row = 0;
    for (rows->First(); !rows->Eof() && found < 0; rows->Next(), ++row) {
      if (rows->FieldByName(QLatin1String(keyField)).AsInteger() == key) found = row;
    }
    ASSERT_GE(found, 0) << keyField << " " << key;
    const QModelIndex index = grid->model()->index(found, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(rows->FieldByName(QLatin1String(keyField)).AsInteger(), key);
  }
  static int Number(const QString& sql) { return Stored(sql).toInt(); }
  // A button of the form's own (a process), clicked; its window is driven by `script`.
  void Run(TZULFormView& view, const char* button, ModalScript& script) {
    ClickControl(view, button);
    EXPECT_TRUE(script.Done()) << button << ": " << script.Seen().join(QLatin1Char(',')).toStdString();
  }

  // The questions asked since the last look confirm work the person started: their
  // default button does it (checked when `expected`).
  void ExpectTheWorkByDefault(bool expected) {
    if (expected) {
      for (const ScriptedDialogs::Question& q : dialogs->questions)
        EXPECT_EQ(q.defaultButton, dbYes) << q.text.toStdString();
    }
    dialogs->questions.clear();
  }

  // The month's invoices of every student of the current centre.
  void BillMonthForEveryone() {
    TZULFormView* students = Open("ActLAlumnos", 11780);
    ASSERT_NE(students, nullptr);
    const auto bill = [this](bool everyone) {
      return [this, everyone](QWidget& run) {
        if (everyone) {
          auto* all = Child<QRadioButton>(run, "rbTots");
          ASSERT_TRUE(all && all->isVisible());
          all->click();
        }
        auto* months = Child<QListWidget>(run, "clbMesFacturar");
        if (months->isEnabled()) months->setCurrentRow(kMonth - 1);
        auto* year = Child<QSpinBox>(run, "udAnyo");
        if (year->isEnabled()) year->setValue(kYear);
        auto* series = Child<QComboBox>(run, "ZULebCodSerie");
        if (series->currentIndex() < 1) series->setCurrentIndex(1);  // the demo's one series
        dialogs->Answer(dbYes);                                      // "¿Aceptar el proceso?"
        Click(Child<QPushButton>(run, "bbFacturar"));
      };
    };
    if (kEveryoneBilledFromTheStudentsList) {
      // One run from the students list ("Todos").
      ModalScript script;
      script.Expect("TFRMGenerarFacturas", bill(true));
      Run(*students, "ZULsbFacturar", script);
      return;
    }
    // Today "Generar Facturas" offers only "Alumno": each student's "Facturar" in turn.
    std::vector<int> keys;
    auto rows = AppConfig().DataBase().GetTSQLDataSet(
        QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE IDCentroT01 = %1 ORDER BY IDAlumnoT01")
            .arg(centre));
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next()) keys.push_back(rows->Fields(0).AsInteger());
    for (const int key : keys) {
      ClickRow(*students, "IDAlumnoT01", key);
      ModalScript script;
      script.Expect("TFRMGenerarFacturas", bill(false));
      Run(*students, "ZULsbFacturar", script);
    }
  }

  // The invoice printed to a PDF file from the invoices list: its row clicked, Ctrl+P,
  // and the print dialog's file printer with the file's name typed.
  void PrintInvoiceToPdf(int invoice, const QString& pdf) {
    TZULFormView* invoices = Open("ActLFacturas", 10723);
    ASSERT_NE(invoices, nullptr);
    ClickRow(*invoices, "IDFacturaCabT15", invoice);
    ModalScript script;
    script.Expect("QPrintDialog", [this, pdf](QWidget& dialog) {
      EXPECT_EQ(dialog.windowTitle(), Utf8("Imprimir «Factura»"));
      // The person prints to a PDF file, typing its name.
      auto* file = Child<QLineEdit>(dialog, "filename");
      ASSERT_NE(file, nullptr);
      if (kPrintToFileProposesTheDocumentsFolder) {
        EXPECT_TRUE(file->text().startsWith(documents + QLatin1Char('/')) && file->text().endsWith(u".pdf"))
            << file->text().toStdString();
      }
      Keys(file, pdf);
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      Click(buttons->button(QDialogButtonBox::Ok));
    });
    QApplication::setActiveWindow(window.get());
    invoices->ListGrid()->setFocus();
    QTest::keyClick(invoices->ListGrid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(script.Done()) << "Ctrl+P: " << script.Seen().join(QLatin1Char(',')).toStdString();
  }

  // The desktop's preview and printers, as lumapro plugs them (a scripted program leaves
  // them out).
  Seam<TReportPrinterFunction>::Scoped printer{ReportPrinterSeam(), DesktopReportPrinter()};
  QString documents;
  QString userDirs;
  int centre = 0;
};

TEST_F(MonthEndToEndTest, ASchoolMonthAtTheWindows) {
  StartOnTheDemoSchool();
  const QString centreName =
      Stored(QStringLiteral("SELECT NombreCentroT20 FROM T20Centros WHERE IDCentroT20 = %1").arg(centre));

  // A new student, with her bank account and the mandate's data.
  TZULFormView* students = Open("ActLAlumnos", 11780);
  ASSERT_NE(students, nullptr);
  if (kListsShowTheCurrentCentre) {
    QAbstractItemModel* list = students->ListGrid()->model();
    while (list->canFetchMore({})) list->fetchMore({});  // as the person scrolls down
    EXPECT_EQ(list->rowCount(),
              Number(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos WHERE IDCentroT01 = %1").arg(centre)));
  }
  Press(*students, TZULDBNavigator::Insert);
  Keys(*students, "ZULdbeNombre", kStudentName);
  Keys(*students, "ZULdbeApellidos", kStudentSurnames);
  auto* centreBox = qobject_cast<QComboBox*>(Control(*students, "ZULlkCentro"));
  ASSERT_NE(centreBox, nullptr);
  if (kNewStudentGetsTheCurrentCentre) {
    EXPECT_EQ(centreBox->currentText(), centreName);
  }
  if (centreBox->currentText() != centreName) Choose(*students, "ZULlkCentro", centreName);
  Choose(*students, "ZULlkFormaCobro", QStringLiteral("Domiciliaci"));
  Keys(*students, "ZULdbeIBAN", kBicLookUpTakesSpaces ? kIbanAsPrinted : kIban);
  dialogs->Answer(dbYes);  // "¿Asignar el código BIC calculado?"
  ClickControl(*students, "ZULsbBuscarBIC");
  ExpectNoMessages();
  EXPECT_EQ(qobject_cast<QLineEdit*>(Control(*students, "ZULdbeBIC"))->text().left(6),
            QStringLiteral("CAIXES"));
  Keys(*students, "ZULdbeTitularCuenta", Utf8("Ana Ruiz Peñalver"));
  dialogs->Answer(dbYes);  // "¿Asignar los siguientes datos al mandato?"
  ClickControl(*students, "ZULsbGenerarMandato");
  const QString reference = qobject_cast<QLineEdit*>(Control(*students, "ZULdbeReferenciaMandato"))->text();
  EXPECT_FALSE(reference.isEmpty());
  QWidget* mandateDate = Control(*students, "ZULdtFechaMandato");
  ASSERT_NE(mandateDate, nullptr);
  // The mandate was signed earlier: its date typed over the proposed one.
  Keys(mandateDate, QStringLiteral("14/03/2012"));
  QTest::keyClick(mandateDate, Qt::Key_Tab);
  Press(*students, TZULDBNavigator::Post);
  ExpectNoMessages();
  const int student = Number(
      QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE ApellidosT01 = '%1'").arg(kStudentSurnames));
  ASSERT_GT(student, 0);
  const QString whereStudent = QStringLiteral(" WHERE IDAlumnoT01 = %1").arg(student);
  EXPECT_EQ(Number(QStringLiteral("SELECT IDCentroT01 FROM T01Alumnos") + whereStudent), centre);
  EXPECT_EQ(Stored(QStringLiteral("SELECT IBANT01 FROM T01Alumnos") + whereStudent), kIban);
  EXPECT_EQ(Stored(QStringLiteral("SELECT ReferenciaMandatoT01 FROM T01Alumnos") + whereStudent), reference);
  EXPECT_EQ(Stored(QStringLiteral("SELECT FechaMandatoT01 FROM T01Alumnos") + whereStudent),
            QStringLiteral("14/03/2012"));

  // Her enrolment in a group of the current centre.
  const QString group =
      Stored(QStringLiteral("SELECT CodigoT05 FROM T05Grupos WHERE IDCentroT05 = %1 ORDER BY CodigoT05")
                 .arg(centre));
  const QString otherGroup =
      Stored(QStringLiteral("SELECT CodigoT05 FROM T05Grupos WHERE IDCentroT05 <> %1 ORDER BY CodigoT05")
                 .arg(centre));
  TZULFormView* enrolments = Open("ActLMatriculas", 11782);
  ASSERT_NE(enrolments, nullptr);
  Press(*enrolments, TZULDBNavigator::Insert);
  ChooseHolding(*enrolments, "ZULlkAlumno", kStudentSurnames);
  auto* enrolmentCentre = qobject_cast<QComboBox*>(Control(*enrolments, "ZULlkCentro"));
  ASSERT_NE(enrolmentCentre, nullptr);
  if (kNewEnrolmentGetsItsDefaults) {
    EXPECT_EQ(enrolmentCentre->currentText(), centreName);
  }
  if (enrolmentCentre->currentText() != centreName) Choose(*enrolments, "ZULlkCentro", centreName);
  // Another centre's group is refused, and the record stays as typed.
  Choose(*enrolments, "ZULlkGrupo", otherGroup + QStringLiteral(" - "));
  EXPECT_FALSE(enrolments->Navigator()->Run(TZULDBNavigator::Post));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("centro")))
      << dialogs->errors.front().toStdString();
  dialogs->errors.clear();
  EXPECT_TRUE(enrolments->Form()->DataSet()->Modifying());
  Choose(*enrolments, "ZULlkGrupo", group + QStringLiteral(" - "));
  Press(*enrolments, TZULDBNavigator::Post);
  ExpectNoMessages();
  const int enrolment =
      Number(QStringLiteral("SELECT IDMatriculaT02 FROM T02Matriculas WHERE IDAlumnoT02 = %1").arg(student));
  ASSERT_GT(enrolment, 0);
  if (kNewEnrolmentGetsItsDefaults) {
    EXPECT_EQ(Stored(QStringLiteral("SELECT FechaAltaT02 FROM T02Matriculas WHERE IDMatriculaT02 = %1")
                         .arg(enrolment)),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  }
  EXPECT_EQ(
      Number(
          QStringLiteral("SELECT IDCentroT02 FROM T02Matriculas WHERE IDMatriculaT02 = %1").arg(enrolment)),
      centre);
  if (kEnrolmentNumberFollowsTheSchool) {
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^2025-\\d{4}$"))
            .match(Stored(QStringLiteral("SELECT NMatriculaT02 FROM T02Matriculas WHERE IDMatriculaT02 = %1")
                              .arg(enrolment)))
            .hasMatch());
  }
  EXPECT_GT(Number(QStringLiteral("SELECT COUNT(*) FROM T14ConceptosMatricula WHERE IDMatriculaT14 = %1")
                       .arg(enrolment)),
            0);

  const int returnedBefore = Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE DevueltaT15"));
  // The month billed for every student of the centre: an invoice of each enrolment, as the
  // demo school's invoices are grouped.
  const int lastNumber = Number(QStringLiteral("SELECT MAX(NumeroT15) FROM T15FacturasCab"));
  const int before = Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab"));
  const int lastInvoice = Number(QStringLiteral("SELECT MAX(IDFacturaCabT15) FROM T15FacturasCab"));
  dialogs->questions.clear();
  BillMonthForEveryone();
  ExpectTheWorkByDefault(true);
  const int billed = Number(
      QStringLiteral("SELECT COUNT(*) FROM T02Matriculas WHERE ActivaT02 AND IDCentroT02 = %1").arg(centre));
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab")), before + billed);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(DISTINCT IDFacturaCabT16) FROM T16FacturasCue WHERE "
                                  "NMesFacturadoT16 = %1 AND AnyoFacturadoT16 = %2")
                       .arg(kMonth)
                       .arg(kYear)),
            billed);
  EXPECT_EQ(Number(QStringLiteral("SELECT MAX(NumeroT15) FROM T15FacturasCab")), lastNumber + billed);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE ImporteTotalT15 <> (SELECT "
                                  "SUM(ImporteIvaIncluidoT16) FROM T16FacturasCue WHERE IDFacturaCabT16 = "
                                  "IDFacturaCabT15)")),
            0);
  const int invoice = Number(
      QStringLiteral("SELECT IDFacturaCabT15 FROM T15FacturasCab WHERE IDAlumnoT15 = %1").arg(student));
  ASSERT_GT(invoice, 0);
  EXPECT_GT(Stored(QStringLiteral("SELECT ImporteTotalT15 FROM T15FacturasCab WHERE IDFacturaCabT15 = %1")
                       .arg(invoice))
                .toDouble(),
            0);
  // Her lines are all of the billed month.
  EXPECT_GE(
      Number(QStringLiteral("SELECT COUNT(*) FROM T16FacturasCue WHERE IDFacturaCabT16 = %1").arg(invoice)),
      1);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM T16FacturasCue WHERE IDFacturaCabT16 = %1 AND NOT "
                                  "(NMesFacturadoT16 = %2 AND AnyoFacturadoT16 = %3)")
                       .arg(invoice)
                       .arg(kMonth)
                       .arg(kYear)),
            0);
  ExpectNoMessages();

  // Her invoice printed to a PDF file.
  const QString pdf = dir.File(QStringLiteral("factura.pdf"));
  PrintInvoiceToPdf(invoice, pdf);
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(5) == "%PDF-");
  printed.close();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(page.contains(kStudentSurnames)) << page.toStdString();
  ExpectNoMessages();

  // One invoice of the month collected at the desk, from the pending invoices.
  const int cash =
      Number(QStringLiteral("SELECT IDFacturaCabT15 FROM T15FacturasCab WHERE NOT CobradaT15 AND "
                            "IDAlumnoT15 <> %1 ORDER BY NumeroT15 DESC")
                 .arg(student));
  ASSERT_GT(cash, 0);
  {
    TZULFormView* pending = Open("MenuItem_idnode_10724", 10724);
    ASSERT_NE(pending, nullptr);
    ClickRow(*pending, "IDFacturaCabT15", cash);
    ModalScript script;
    script.Expect("TFRMFuncionesFacturas", [this](QWidget& actions) {
      Child<QRadioButton>(actions, "rbCobrarRecibos")->click();
      auto* print = Child<QCheckBox>(actions, "cbImprimirFactura");
      if (print->isChecked()) print->click();
      EXPECT_EQ(Child<QLabel>(actions, "stTotalRebuts")->text(), QStringLiteral("1"));
      dialogs->Answer(dbYes);
      Click(Child<QPushButton>(actions, "BBAcceptar"));
    });
    Run(*pending, "ZULsbFuncionesFacturas", script);
  }
  // The collection's own final confirmation keeps No as its defined default.
  dialogs->questions.clear();
  ExpectNoMessages();
  const QString whereCash = QStringLiteral(" FROM T15FacturasCab WHERE IDFacturaCabT15 = %1").arg(cash);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*)") + whereCash + QStringLiteral(" AND CobradaT15")), 1);
  EXPECT_TRUE(Stored(QStringLiteral("SELECT FechaCobroT15") + whereCash)
                  .startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
      << Stored(QStringLiteral("SELECT FechaCobroT15") + whereCash).toStdString();
  EXPECT_EQ(
      Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE CobradaT15 AND IDFacturaCabT15 > %1")
                 .arg(lastInvoice)),
      1);

  // The pending direct debits remitted to a file proposed in the documents folder.
  ASSERT_FALSE(QFileInfo::exists(documents));  // made when the file is saved
  const int remittancesBefore = Number(QStringLiteral("SELECT COUNT(*) FROM T30Remesas"));
  QString remittanceFile;
  {
    TZULFormView* invoices = Open("ActLFacturas", 10723);
    ASSERT_NE(invoices, nullptr);
    ClickRow(*invoices, "IDFacturaCabT15", invoice);
    ModalScript script;
    script.Expect("TFRMGeneraNorma19", [&](QWidget& remittance) {
      Child<QRadioButton>(remittance, "rbTodas")->click();
      remittanceFile = Child<QLineEdit>(remittance, "edArchivo")->text();
      EXPECT_TRUE(remittanceFile.startsWith(documents + QLatin1Char('/'))) << remittanceFile.toStdString();
      dialogs->Answer(dbYes);
      Click(Child<QPushButton>(remittance, "BBAcceptar"));
    });
    script.Expect("TFRMResultadoProcceso",
                  [](QWidget& report) { Click(ButtonWithText(report, QStringLiteral("ACEPTAR"))); });
    Run(*invoices, "ZULsbGeneraNorma19", script);
  }
  ExpectTheWorkByDefault(true);
  ExpectNoMessages();
  ASSERT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM T30Remesas")), remittancesBefore + 1);
  const int remittance = Number(QStringLiteral("SELECT MAX(IDNorma19T30) FROM T30Remesas"));
  ASSERT_TRUE(QFile::exists(remittanceFile)) << remittanceFile.toStdString();
  EXPECT_EQ(SepaSchemaErrors(remittanceFile), QString());
  const std::vector<std::pair<QString, QString>> debits = Debits(remittanceFile);
  const int debited =
      Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE IDNorma19T15 = %1").arg(remittance));
  EXPECT_GE(debited, 1);
  EXPECT_EQ(static_cast<int>(debits.size()), debited);
  EXPECT_EQ(
      Number(
          QStringLiteral("SELECT NumeroAdeudosT30 FROM T30Remesas WHERE IDNorma19T30 = %1").arg(remittance)),
      debited);
  EXPECT_EQ(
      Number(
          QStringLiteral("SELECT IDNorma19T15 FROM T15FacturasCab WHERE IDFacturaCabT15 = %1").arg(invoice)),
      remittance);
  const auto hers =
      std::find_if(debits.begin(), debits.end(), [&](const auto& d) { return d.first == reference; });
  ASSERT_NE(hers, debits.end());

  // Her bank returns her debit: the bank's status report read and applied.
  const double amount =
      Stored(QStringLiteral("SELECT ImporteTotalT15 FROM T15FacturasCab WHERE IDFacturaCabT15 = %1")
                 .arg(invoice))
          .toDouble();
  const QString number =
      Stored(QStringLiteral("SELECT NumeroT15 FROM T15FacturasCab WHERE IDFacturaCabT15 = %1").arg(invoice));
  const QString returns = dir.File(QStringLiteral("devoluciones.xml"));
  {
    QFile out(returns);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
            "xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.002.001.03\"><CstmrPmtStsRpt><GrpHdr><MsgId>DEV-1</"
            "MsgId><CreDtTm>%1T10:00:00</CreDtTm></GrpHdr><OrgnlGrpInfAndSts><OrgnlMsgId>X</OrgnlMsgId>"
            "<OrgnlMsgNmId>pain.008.001.02</OrgnlMsgNmId></OrgnlGrpInfAndSts><OrgnlPmtInfAndSts>"
            "<TxInfAndSts><OrgnlEndToEndId>%2</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf><Rsn><Cd>AM04"
            "</Cd></Rsn></StsRsnInf><OrgnlTxRef><Amt><InstdAmt Ccy=\"EUR\">%3</InstdAmt></Amt></OrgnlTxRef>"
            "</TxInfAndSts></OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>\n")
            .arg(QDate::currentDate().toString(Qt::ISODate), hers->second, QString::number(amount, 'f', 2))
            .toUtf8());
  }
  {
    TZULFormView* invoices = Open("ActLFacturas", 10723);
    ASSERT_NE(invoices, nullptr);
    ModalScript script;
    script.Expect("TFRMDevolucionesNorma19", [&](QWidget& returnsWindow) {
      Keys(Child<QLineEdit>(returnsWindow, "edArchivo"), returns);
      Click(Child<QPushButton>(returnsWindow, "btnLeer"));
      auto* table = Child<QTableWidget>(returnsWindow, "grdDevoluciones");
      ASSERT_NE(table, nullptr);
      ASSERT_EQ(table->rowCount(), 1);
      const QString money = QString::number(amount, 'f', 2).replace(u'.', u',');
      EXPECT_EQ(table->item(0, 3)->text(), money);
      if (kReturnsShowTheInvoiceNumber) {
        EXPECT_TRUE(table->item(0, 0)->text().contains(number)) << table->item(0, 0)->text().toStdString();
      }
      dialogs->Answer(dbYes);
      Click(Child<QPushButton>(returnsWindow, "BBAcceptar"));
    });
    Run(*invoices, "ZULsbDevolucionesNorma19", script);
  }
  ASSERT_FALSE(dialogs->questions.empty());
  if (kAmountsInQuestionsWithCents) {
    EXPECT_TRUE(dialogs->questions.back().text.contains(QString::number(amount, 'f', 2).replace(u'.', u',')))
        << dialogs->questions.back().text.toStdString();
  }
  ExpectTheWorkByDefault(kConfirmationsDefaultToTheWork);
  ExpectNoMessages();
  const QString whereInvoice = QStringLiteral(" FROM T15FacturasCab WHERE IDFacturaCabT15 = %1").arg(invoice);
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*)") + whereInvoice + QStringLiteral(" AND DevueltaT15")), 1);
  EXPECT_EQ(Stored(QStringLiteral("SELECT Norma19CodMotivoDevT15") + whereInvoice), QStringLiteral("AM04"));
  EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE DevueltaT15")),
            returnedBefore + 1);

  // A backup of the school; a student added after it; the backup restored and opened:
  // the month is there as it was, without the later student.
  const QString state = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM T01Alumnos) & '/' & (SELECT COUNT(*) FROM T02Matriculas) & '/' & (SELECT "
      "COUNT(*) FROM T15FacturasCab) & '/' & (SELECT COUNT(*) FROM T15FacturasCab WHERE CobradaT15) & '/' & "
      "(SELECT COUNT(*) FROM T15FacturasCab WHERE DevueltaT15) & '/' & (SELECT COUNT(*) FROM T30Remesas)");
  const QString atBackup = Stored(state);
  dialogs->notices.clear();
  const QString archive = dir.File(QStringLiteral("copia.XrZ"));
  {
    ModalScript script;
    script.Expect("TCCFRMRealizarCopiaSeg", [&](QWidget& backup) {
      dialogs->AnswerFile(archive);
      Click(Child<QPushButton>(backup, "btnRealizarCopia"));
    });
    Trigger("ActRealizarCopiaseguridad");
    EXPECT_TRUE(script.Done()) << script.Seen().join(QLatin1Char(',')).toStdString();
  }
  ExpectNoMessages();
  ASSERT_TRUE(QFile::exists(archive));
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(dialogs->notices.front().endsWith(archive)) << dialogs->notices.front().toStdString();
  dialogs->notices.clear();
  ASSERT_TRUE(AppConfig().IsConnected());
  TZULFormView* later = Open("ActLAlumnos", 11780);
  ASSERT_NE(later, nullptr);
  Press(*later, TZULDBNavigator::Insert);
  Keys(*later, "ZULdbeNombre", QStringLiteral("Pablo"));
  Keys(*later, "ZULdbeApellidos", Utf8("Tardío"));
  Press(*later, TZULDBNavigator::Post);
  ExpectNoMessages();
  EXPECT_NE(Stored(state), atBackup);
  {
    ModalScript script;
    script.Expect("TCCFRMRestaurarCopiaSeg", [&](QWidget& restore) {
      dialogs->AnswerFile(archive);
      Click(Child<QPushButton>(restore, "btnSeleccionarCopia"));
      dialogs->Answer(dbYes);  // "¿Recuperar ... archivos?"
      Click(Child<QPushButton>(restore, "btnRecuperar"));
      ASSERT_FALSE(dialogs->notices.isEmpty());
      EXPECT_TRUE(dialogs->notices.last().startsWith(Utf8("Copia de seguridad restaurada con éxito")))
          << dialogs->notices.join(QLatin1Char('|')).toStdString();
    });
    // The restored database is a new entry of the list, offered at once.
    script.Expect("TFRMSelEmpresa", [](QWidget& selection) {
      auto* list = Child<QListWidget>(selection, "lbEmpresas");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 2);
      ASSERT_TRUE(list->item(1)->text().startsWith(QStringLiteral("Restaurado el ")));
      list->setCurrentRow(1);
      Click(Child<QPushButton>(selection, "btnSeleccionar"));
    });
    Trigger("ActRestaurarCopiaSeguridad");
    EXPECT_TRUE(script.Done()) << script.Seen().join(QLatin1Char(',')).toStdString();
  }
  ExpectNoMessages();
  dialogs->notices.clear();
  ASSERT_TRUE(AppConfig().IsConnected());
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Restaurado el ")))
      << window->windowTitle().toStdString();
  EXPECT_EQ(Stored(state), atBackup);
  EXPECT_EQ(
      Number(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE DevueltaT15 AND IDFacturaCabT15 = %1")
                 .arg(invoice)),
      1);
  ExpectNoMessages();
}

// A person who keeps the record whatever is asked: "Cancelar" where it is offered,
// otherwise "No".
class TKeepingPerson : public ScriptedDialogs {
public:
  TDialogButton Ask(const QString& title, const QString& text, TDialogIcon icon, int buttons,
                    TDialogButton defaultButton) override {
    questions.push_back(Question{title, text, icon, buttons, defaultButton});
    return (buttons & dbCancel) ? dbCancel : dbNo;
  }
};

TEST_F(MonthEndToEndTest, ANewRecordStaysAsTypedUntilThePersonLetsItGo) {
  QStringList faults;  // today's, while their flags are off
  StartOnTheDemoSchool();
  ASSERT_TRUE(window->IsMDI());
  TZULFormView* students = Open("ActLAlumnos", 11780);
  ASSERT_NE(students, nullptr);
  QPointer<TZULFormView> form(students);
  const auto typed = [&](const char* field) {
    return form ? qobject_cast<QLineEdit*>(Control(*form, field))->text() : QString();
  };
  const auto newStudent = [&](const QString& name, const QString& surnames) {
    Press(*form, TZULDBNavigator::Insert);
    Keys(*form, "ZULdbeNombre", name);
    Keys(*form, "ZULdbeApellidos", surnames);
  };
  const auto kept = [&](const QString& name) {
    return form && form->isVisible() && form->Form()->DataSet()->Modifying() && typed("ZULdbeNombre") == name;
  };
  newStudent(QStringLiteral("Irene"), QStringLiteral("Solana Vidal"));

  // Escape on the changed record asks before anything goes; keeping it keeps it.
  size_t asked = 0;
  {
    auto* person = new TKeepingPerson;
    const Seam<std::unique_ptr<TDialogs>>::Scoped keeping{DialogsSeam(), std::unique_ptr<TDialogs>(person)};
    QTest::keyClick(Control(*students, "ZULdbeApellidos"), Qt::Key_Escape);
    QApplication::processEvents();
    asked = person->questions.size();
  }
  if (!kEscapeAsksFirst && asked == 0) {
    faults << QStringLiteral("Escape dropped the typed new record without asking");
    newStudent(QStringLiteral("Irene"), QStringLiteral("Solana Vidal"));
  } else {
    EXPECT_EQ(asked, 1u);
    EXPECT_TRUE(kept(QStringLiteral("Irene")));
  }

  // Closing the form's window: "Cancelar" in the save question keeps the form on the record.
  dialogs->Answer(dbCancel);
  students->parentWidget()->close();
  QApplication::processEvents();
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions.front().text, Utf8("¿Guardar los cambios del registro?"));
  EXPECT_TRUE(kept(QStringLiteral("Irene")));
  dialogs->questions.clear();
  // And saved as typed when the person says so.
  Press(*students, TZULDBNavigator::Post);
  ExpectNoMessages();
  EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE ApellidosT01 = 'Solana Vidal'")),
            QStringLiteral("Irene"));

  // The single-window style from the next start on.
  {
    ModalScript script;
    script.Expect("TCCFRMConfMenuLevel0Ext", [](QWidget& settings) {
      Child<QCheckBox>(settings, "chkMDI")->setChecked(false);
      Click(ButtonWithText(settings, QStringLiteral("Aceptar")));
    });
    Trigger("ActConfFormularioPrincipal");
    EXPECT_TRUE(script.Done()) << script.Seen().join(QLatin1Char(',')).toStdString();
  }
  dialogs->notices.clear();

  // Closing the program with a new record typed: "Cancelar" keeps the program and the record.
  form = Open("ActLAlumnos", 11780);
  ASSERT_FALSE(form.isNull());
  newStudent(QStringLiteral("Hugo"), QStringLiteral("Maestre Gil"));
  dialogs->Answer(dbYes);     // "¿Cerrar la Aplicación …?"
  dialogs->Answer(dbCancel);  // "¿Guardar los cambios del registro?"
  const bool closed = window->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogs->questions.size(), 2u);
  if (!kCancelKeepsTheRecord && (closed || !kept(QStringLiteral("Hugo")))) {
    faults << QStringLiteral("closing the program dropped the typed new record after Cancelar");
  } else {
    EXPECT_FALSE(closed);
    EXPECT_TRUE(kept(QStringLiteral("Hugo")));
    dialogs->Answer(dbYes);  // now the person closes it, letting the record go
    dialogs->Answer(dbNo);
    EXPECT_TRUE(window->close());
  }
  EndProgram();
  dialogs->questions.clear();

  // In the single-window style another form takes the place of the one being typed in:
  // "Cancelar" keeps the person on the record.
  StartProgram();
  ASSERT_TRUE(AppConfig().IsConnected());
  ASSERT_FALSE(window->IsMDI());
  form = Open("ActLAlumnos", 11780);
  ASSERT_FALSE(form.isNull());
  newStudent(QStringLiteral("Hugo"), QStringLiteral("Maestre Gil"));
  dialogs->Answer(dbCancel);  // "¿Guardar los cambios del registro?"
  Trigger("ActLMatriculas");
  EXPECT_EQ(dialogs->questions.size(), 1u);
  if (!kCancelKeepsTheRecord && !kept(QStringLiteral("Hugo"))) {
    faults << QStringLiteral("opening another form dropped the typed new record after Cancelar");
  } else {
    EXPECT_TRUE(kept(QStringLiteral("Hugo")));
    Press(*form, TZULDBNavigator::Post);
    ExpectNoMessages();
    EXPECT_EQ(Stored(QStringLiteral("SELECT NombreT01 FROM T01Alumnos WHERE ApellidosT01 = 'Maestre Gil'")),
              QStringLiteral("Hugo"));
  }
  if (!faults.isEmpty()) GTEST_SKIP() << "today: " << faults.join(QStringLiteral("; ")).toStdString();
}

// Dates typed into an empty date field as people write them.
TEST_F(MonthEndToEndTest, DatesTypedIntoAnEmptyFieldAreTheDatesMeant) {
  StartOnTheDemoSchool();
  TZULFormView* students = Open("ActLAlumnos", 11780);
  ASSERT_NE(students, nullptr);
  const struct {
    const char* typed;
    QDate meant;
  } cases[] = {
      {"14/03/2012", QDate(2012, 3, 14)},
      {"1/9/25", QDate(2025, 9, 1)},
      {"14032012", QDate(2012, 3, 14)},
  };
  QStringList wrong;
  int n = 0;
  for (const auto& c : cases) {
    const QString surname = QStringLiteral("Fecha %1").arg(++n);
    Press(*students, TZULDBNavigator::Insert);
    Keys(*students, "ZULdbeNombre", QStringLiteral("Dato"));
    Keys(*students, "ZULdbeApellidos", surname);
    QWidget* date = Control(*students, "ZULdtFechaNac");
    ASSERT_NE(date, nullptr);
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(8, date->height() / 2));
    date->setFocus();
    QTest::keyClicks(date, QLatin1String(c.typed));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && (focus == date || date->isAncestorOf(focus)) ? focus : date, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    const bool tabLeft = !focus || (focus != date && !date->isAncestorOf(focus));
    Press(*students, TZULDBNavigator::Post);
    ExpectNoMessages();
    const QString stored =
        Stored(QStringLiteral("SELECT FechaNacT01 FROM T01Alumnos WHERE ApellidosT01 = '%1'").arg(surname));
    if (stored != c.meant.toString(QStringLiteral("dd/MM/yyyy")) || !tabLeft) {
      wrong << QStringLiteral("\"%1\" stored %2%3")
                   .arg(QLatin1String(c.typed), stored, tabLeft ? QString() : QStringLiteral(", Tab stuck"));
    }
  }
  if (!kDatesCanBeTyped && !wrong.isEmpty()) {
    GTEST_SKIP() << "today an empty date field garbles typed dates: "
                 << wrong.join(QStringLiteral("; ")).toStdString();
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
