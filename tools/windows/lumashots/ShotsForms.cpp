// Data forms in the main window, on a sample company with real records: an invoice
// with its lines, a student's record with address, bank and mandate data (and with
// its birth date's calendar open), the list of the enrolments' billing concepts in
// its colours, a report card with its grades and the grade tree of the first
// student, a centre's settlement; and the month's invoices reached through the menu,
// with the month window and the invoice window over the list.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <functional>

#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/ModalRunner.h"
#include "platform/zul/windows/TZULDateEdit.h"
#include "platform/zul/windows/TZULFormView.h"
#include "shell/config/StartUp.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/parameters/TParametrosApp.h"
#include "tools/windows/lumashots/ShotMainWindow.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"
#include "ui/shell/TZULAppPaintBackGroundForm.h"

namespace {

constexpr int kInvoicesNode = 10723;
constexpr int kStudentsNode = 11780;
constexpr int kEnrolmentConceptsNode = 11336;
constexpr int kReportCardsNode = 11163;
constexpr int kSettlementsNode = 10725;

// Each picture gets a company file of its own in the folder.
TShotProgramFolder& Folder() {
  static TShotProgramFolder folder;
  return folder;
}

// The lite edition's program, lumastd, whose invoices are receipts.
TShotProgramFolder& LiteFolder() {
  static TShotProgramFolder folder(TEdition::Lite());
  return folder;
}

// The sample centre and payment methods that both companies share.
const char* const kCommonRows[] = {
    "INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20, ActivoT20, DireccionT20, CPT20, PoblacionT20, "
    "ProvinciaT20, Telf1T20, CIFT20) VALUES ('1', 'Academia Lumaresca Centro', True, 'Calle Mayor, 12', "
    "'46001', 'Valencia', 'Valencia', '963 123 456', 'B46123456')",
    // The master's payment methods: 1 cash, 2 direct debit.
    "UPDATE T17FormasCobro SET UsaNorma19T17 = (CodFormaCobroT17 = 'DB')",
};

// Ana García López, with every part of her record filled.
const char* const kStudentRows[] = {
    "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, NombreCompletoT01, NIFT01, "
    "FechaNacT01, SexoT01, DomicilioT01, CPPoblacionT01, PoblacionT01, ProvinciaT01, Telf1T01, Telf2T01, "
    "EMailT01, NombrePadreT01, DNIPadreT01, TelfPadreT01, NombreMadreT01, DNIMadreT01, TelfMadreT01, "
    "IDFormaCobroT01, IBANT01, BICT01, CCCNombreTitularT01, NIFTitularCuentaT01, ReferenciaMandatoT01, "
    "FechaMandatoT01, ComentariosT01, ActivoT01) VALUES (1, 1, 'Ana', 'García López', 'García López, Ana', "
    "'12345678Z', #2012-03-14#, 'M', 'Avenida del Puerto, 45, 3.º B', '46023', 'Valencia', 'Valencia', "
    "'600 111 222', '963 555 010', 'ana.garcia@correo.es', 'José García Pérez', '23456789D', "
    "'611 222 333', 'Lucía López Martín', '34567890V', '622 333 444', 2, 'ES9121000418450200051332', "
    "'CAIXESBBXXX', 'José García Pérez', '23456789D', 'LUM-000001-01', #2026-09-01#, "
    "'Prefiere las clases de tarde.', True)",
    "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, NombreCompletoT01, Telf1T01, "
    "ActivoT01) VALUES (1, 2, 'Luis', 'Martín Ruiz', 'Martín Ruiz, Luis', '600 333 444', True)",
    "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, NombreCompletoT01, Telf1T01, "
    "ActivoT01) VALUES (1, 3, 'Marta', 'Sánchez Gil', 'Sánchez Gil, Marta', '600 555 666', True)",
};

// Series A with three invoices; the latest (A/12) has four lines at two VAT rates:
// 21 % on 45,00 + 54,00 (60,00 less 10 %) + 10,00 and 4 % on the 32,50 book.
const char* const kInvoiceRows[] = {
    // The master's series A, after invoice A/12.
    "UPDATE T18Series SET NSiguienteFacturaT18 = 13 WHERE SerieT18 = 'A'",
    "INSERT INTO T15FacturasCab (IDCentroT15, IDAlumnoT15, IDFormaCobroT15, IDSerieT15, SerieT15, NumeroT15, "
    "FechaT15, TipoPagoT15, CodigoAlumnoT15, NIFT15, NombreT15, DireccionT15, CPT15, PoblacionT15, "
    "ProvinciaT15, IBANT15, BICT15, CCCNombreTitularT15, NIFTitularCuentaT15, ReferenciaMandatoT15, "
    "FechaMandatoT15, ImporteArticulosT15, ImporteDescuentosT15, ImporteBasesImponiblesT15, ImporteIvasT15, "
    "ImporteTotalT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, TPCIva2T15, BaseImponible2T15, "
    "ImporteIva2T15, Linea01T15, ConceptoSEPAT15) VALUES (1, 1, 2, 1, 'A', 12, #2026-10-01#, 'RCUR', 1, "
    "'12345678Z', 'García López, Ana', 'Avenida del Puerto, 45, 3.º B', '46023', 'Valencia', 'Valencia', "
    "'ES9121000418450200051332', 'CAIXESBBXXX', 'José García Pérez', '23456789D', 'LUM-000001-01', "
    "#2026-09-01#, 147.5, 6, 141.5, 24.19, 165.69, 21, 109, 22.89, 4, 32.5, 1.3, "
    "'Curso 2026/2027 - Inglés B1', 'Academia Lumaresca - octubre 2026')",
    "INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, NMesFacturadoT16, AnyoFacturadoT16, "
    "CodConceptoT16, DescConceptoT16, ImporteBaseT16, UnidadesT16, TPCDtoT16, BaseImponibleT16, TPCIvaT16, "
    "ImporteIvaIncluidoT16, CodigoCentroT16, NombreCentroT16, CodigoCursoT16, DescrCursoT16, "
    "NombreAlumnoT16) VALUES (1, 1, 10, 2026, 'MAT', 'Matrícula del curso 2026/2027', 45, 1, 0, 45, 21, "
    "54.45, '1', 'Academia Lumaresca Centro', 'ING-B1', 'Inglés B1', 'García López, Ana')",
    "INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, NMesFacturadoT16, AnyoFacturadoT16, "
    "CodConceptoT16, DescConceptoT16, ImporteBaseT16, UnidadesT16, TPCDtoT16, BaseImponibleT16, TPCIvaT16, "
    "ImporteIvaIncluidoT16, CodigoCentroT16, NombreCentroT16, CodigoCursoT16, DescrCursoT16, "
    "NombreAlumnoT16) VALUES (1, 2, 10, 2026, 'MEN', 'Mensualidad de octubre - Inglés B1', 60, 1, 10, 54, "
    "21, 65.34, '1', 'Academia Lumaresca Centro', 'ING-B1', 'Inglés B1', 'García López, Ana')",
    "INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, NMesFacturadoT16, AnyoFacturadoT16, "
    "CodConceptoT16, DescConceptoT16, ImporteBaseT16, UnidadesT16, TPCDtoT16, BaseImponibleT16, TPCIvaT16, "
    "ImporteIvaIncluidoT16, CodigoCentroT16, NombreCentroT16, NombreAlumnoT16) VALUES (1, 3, 10, 2026, "
    "'LIB', 'Libro de texto Inglés B1', 32.5, 1, 0, 32.5, 4, 33.8, '1', 'Academia Lumaresca Centro', "
    "'García López, Ana')",
    "INSERT INTO T16FacturasCue (IDFacturaCabT16, NOrdenT16, NMesFacturadoT16, AnyoFacturadoT16, "
    "CodConceptoT16, DescConceptoT16, ImporteBaseT16, UnidadesT16, TPCDtoT16, BaseImponibleT16, TPCIvaT16, "
    "ImporteIvaIncluidoT16, CodigoCentroT16, NombreCentroT16, NombreAlumnoT16) VALUES (1, 4, 10, 2026, "
    "'MDI', 'Material didáctico (cuadernos)', 2.5, 4, 0, 10, 21, 12.1, '1', 'Academia Lumaresca Centro', "
    "'García López, Ana')",
    "INSERT INTO T15FacturasCab (IDCentroT15, IDAlumnoT15, IDFormaCobroT15, IDSerieT15, SerieT15, NumeroT15, "
    "FechaT15, CodigoAlumnoT15, NombreT15, ImporteArticulosT15, ImporteBasesImponiblesT15, ImporteIvasT15, "
    "ImporteTotalT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, CobradaT15, FechaCobroT15) VALUES (1, "
    "2, 1, 1, 'A', 11, #2026-09-15#, 2, 'Martín Ruiz, Luis', 60, 60, 12.6, 72.6, 21, 60, 12.6, True, "
    "#2026-09-15#)",
    "INSERT INTO T15FacturasCab (IDCentroT15, IDAlumnoT15, IDFormaCobroT15, IDSerieT15, SerieT15, NumeroT15, "
    "FechaT15, CodigoAlumnoT15, NombreT15, ImporteArticulosT15, ImporteBasesImponiblesT15, ImporteIvasT15, "
    "ImporteTotalT15, TPCIva1T15, BaseImponible1T15, ImporteIva1T15, CobradaT15, FechaCobroT15) VALUES (1, "
    "3, 2, 1, 'A', 10, #2026-09-01#, 3, 'Sánchez Gil, Marta', 45, 45, 9.45, 54.45, 21, 45, 9.45, True, "
    "#2026-09-05#)",
};

// Course B1 with one group and Ana's and Luis's enrolments. The course's fee and
// enrolment fee reach both as inherited copies (italic on green; the fee in bold);
// Luis does not pay the enrolment fee (inactive copy, greyed); Ana has a book of
// her own and an insurance she no longer pays (inactive, greyed).
const char* const kConceptRows[] = {
    "INSERT INTO T03Cursos (IDCentroT03, CodigoT03, DescripcionT03, ActivoT03) VALUES (1, 'ING-B1', "
    "'Inglés B1', True)",
    "INSERT INTO T05Grupos (IDCentroT05, IDCursoT05, CodigoT05, NombreT05, ActivoT05) VALUES (1, 1, 'B1-T', "
    "'Inglés B1 tarde', True)",
    "INSERT INTO T02Matriculas (IDCentroT02, IDGrupoT02, IDAlumnoT02, NMatriculaT02, ActivaT02) VALUES (1, "
    "1, 1, "
    "'1', True)",
    "INSERT INTO T02Matriculas (IDCentroT02, IDGrupoT02, IDAlumnoT02, NMatriculaT02, ActivaT02) VALUES (1, "
    "1, 2, "
    "'2', True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDCursoT14, NOrdenT14, ConceptoT14, ImporteBaseT14, "
    "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, ActivoT14) "
    "VALUES "
    "(1, 1, 1, 'Mensualidad Inglés B1', 60, 1, 0, 60, 21, 72.6, True, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDCursoT14, NOrdenT14, ConceptoT14, ImporteBaseT14, "
    "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, ActivoT14) "
    "VALUES "
    "(1, 1, 2, 'Matrícula del curso', 45, 1, 0, 45, 21, 54.45, False, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, IDConcMatrPadreT14, NOrdenT14, "
    "ConceptoT14, "
    "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, "
    "ActivoT14) VALUES (1, 1, 1, 1, 'Mensualidad Inglés B1', 60, 1, 10, 54, 21, 65.34, True, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, IDConcMatrPadreT14, NOrdenT14, "
    "ConceptoT14, "
    "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, "
    "ActivoT14) VALUES (1, 2, 1, 1, 'Mensualidad Inglés B1', 60, 1, 0, 60, 21, 72.6, True, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, IDConcMatrPadreT14, NOrdenT14, "
    "ConceptoT14, "
    "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, "
    "ActivoT14) VALUES (1, 1, 2, 2, 'Matrícula del curso', 45, 1, 0, 45, 21, 54.45, False, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, IDConcMatrPadreT14, NOrdenT14, "
    "ConceptoT14, "
    "ImporteBaseT14, UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, "
    "ActivoT14) VALUES (1, 2, 2, 2, 'Matrícula del curso', 45, 1, 0, 45, 21, 54.45, False, False)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, NOrdenT14, ConceptoT14, ImporteBaseT14, "
    "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, ActivoT14) "
    "VALUES "
    "(1, 1, 3, 'Libro de texto Inglés B1', 32.5, 1, 0, 32.5, 4, 33.8, False, True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, NOrdenT14, ConceptoT14, ImporteBaseT14, "
    "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, ActivoT14) "
    "VALUES "
    "(1, 1, 4, 'Seguro escolar', 12, 1, 0, 12, 0, 12, False, False)",
    // Fees are billed through the school year, the rest once in September.
    "UPDATE T14ConceptosMatricula SET CobrarSeptiembreT14=True",
    "UPDATE T14ConceptosMatricula SET CobrarOctubreT14=True, CobrarNoviembreT14=True, "
    "CobrarDiciembreT14=True, "
    "CobrarEneroT14=True, CobrarFebreroT14=True, CobrarMarzoT14=True, CobrarAbrilT14=True, "
    "CobrarMayoT14=True, "
    "CobrarJunioT14=True WHERE EsCuotaT14",
};

// A first-term card of course B1 graded in three concepts, two with subconcepts. Ana
// has one value still to give and one of an older scale ("Excelente").
const char* const kReportCardRows[] = {
    "INSERT INTO T24BoletinesNotas (IDCursoT24, DescrBoletinNotasT24, NombreConc1T24, ValoresConc1T24, "
    "NombreConc2T24, ValoresConc2T24, NombreConc3T24, ValoresConc3T24) VALUES (1, 'Primer trimestre "
    "2026/2027', 'Comprensión', '{Lectura|Escucha}{Insuficiente|Suficiente|Bien|Notable|Sobresaliente}', "
    "'Expresión', '{Escrita|Oral}{Insuficiente|Suficiente|Bien|Notable|Sobresaliente}', 'Actitud', "
    "'{}{Apto|No apto}')",
    "INSERT INTO T25NotasBoletin (IDBoletinNotasT25, IDMatriculaT25, ValorConc1T25, ValorConc2T25, "
    "ValorConc3T25) VALUES (1, 1, 'Notable|Excelente', 'Bien|', 'Apto'), (1, 2, 'Bien|Suficiente', "
    "'Suficiente|Bien', 'Apto')",
};

// Two more students of group B1-T with the month's fee of their own, so the month's
// list has four to bill.
const char* const kMoreEnrolmentRows[] = {
    "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, NombreCompletoT01, Telf1T01, "
    "IDFormaCobroT01, ActivoT01) VALUES (1, 4, 'Pablo', 'Núñez Vidal', 'Núñez Vidal, Pablo', '600 777 888', "
    "2, "
    "True)",
    "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ApellidosT01, NombreCompletoT01, Telf1T01, "
    "IDFormaCobroT01, ActivoT01) VALUES (1, 5, 'Lucía', 'Ferrer Soler', 'Ferrer Soler, Lucía', '600 999 "
    "000', "
    "1, True)",
    "INSERT INTO T02Matriculas (IDCentroT02, IDGrupoT02, IDAlumnoT02, NMatriculaT02, ActivaT02) VALUES (1, "
    "1, "
    "4, '3', True), (1, 1, 5, '4', True)",
    "INSERT INTO T14ConceptosMatricula (IDCentroT14, IDMatriculaT14, NOrdenT14, ConceptoT14, ImporteBaseT14, "
    "UnidadesT14, TPCDtoT14, BaseImponibleT14, TPCIvaT14, ImporteIvaIncluidoT14, EsCuotaT14, ActivoT14, "
    "CobrarDiciembreT14) VALUES (1, 3, 1, 'Mensualidad Inglés B1', 60, 1, 0, 60, 21, 72.6, True, True, "
    "True), "
    "(1, 4, 1, 'Mensualidad Inglés B1', 60, 1, 0, 60, 21, 72.6, True, True, True)",
};

// November's settlement of the centre: two active enrolments of course B1.
const char* const kSettlementRows[] = {
    "INSERT INTO T27LiquidacionesCab (IDCentroT27, NLiquidacionT27, FechaLiquidacionT27, "
    "DescrLiquidacionT27, "
    "CodigoT27, NombreT27, DireccionT27, CPT27, PoblacionT27, ProvinciaT27, Telf1T27, CIFT27, "
    "ImporteLiquidadoT27) VALUES (1, 1, #2026-11-30#, 'Noviembre 2026', '1', 'Academia Lumaresca Centro', "
    "'Calle Mayor, 12', '46001', 'Valencia', 'Valencia', '963 123 456', 'B46123456', 90)",
    "INSERT INTO T28LiquidacionesCue (IDLiquidacionCabT28, CodigoT28, DescripcionT28, PrecioUnitarioT28, "
    "UnidadesT28, ImporteLineaT28) VALUES (1, 'ING-B1', 'Inglés B1: matrículas activas en noviembre', 45, 2, "
    "90)",
};

template <std::size_t N>
void Run(TDataBaseZUL& db, const char* const (&rows)[N]) {
  for (const char* sql : rows) db.ExecuteSQL(QString::fromUtf8(sql));
}

// The main window connected to a new company file filled by `fill`, the sample
// centre current.
TShotWindow* ConnectedWindow(std::unique_ptr<QWidget>& keep, const QString& name,
                             const std::function<void(TDataBaseZUL&)>& fill, TShotProgramFolder& folder) {
  const QString path = folder.Path();
  TShotWindow* shown = TShotWindow::StartOn(folder, QSize(1180, 1120), keep);

  const QString file = QDir(path).filePath(QStringLiteral("DATADIR/%1.MDB").arg(name));
  QFile::remove(file);
  if (!QFile::copy(folder.Master(), file)) throw Exception(file + QStringLiteral(": no se puede copiar"));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  {
    TDataBaseZUL db;
    db.Open(file);
    Run(db, kCommonRows);
    fill(db);
  }
  const int index = AppConfig().DataBases().AddDataBase({QStringLiteral("Academia Lumaresca"), -1, file, {}});
  AppConfig().ConnectDataBase(index);
  ParametrosApp(AppConfig().DataBase())
      .SetValue(QStringLiteral("EmpresaNombre"), QStringLiteral("Academia Lumaresca"));
  shown->BackGround().ApplySettings();
  CurrentCentre::CargaCentroActual(AppConfig().DataBase(), 1);
  return shown;
}

// Lays the main window out at its size with `form`'s child window over most of the
// work area.
void Place(TShotWindow& shown, TZULFormView& form) {
  shown.resize(shown.minimumSize());
  if (auto* child = qobject_cast<QMdiSubWindow*>(form.parentWidget())) child->setGeometry(8, 8, 1164, 1056);
  shown.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The main window lower, for a picture of the list and the top of the record.
void Compact(QWidget& shown, TZULFormView& form) {
  shown.setMinimumSize(1180, 720);
  shown.resize(shown.minimumSize());
  if (auto* child = qobject_cast<QMdiSubWindow*>(form.parentWidget())) child->setGeometry(8, 8, 1164, 640);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The same with the form of `node` opened.
TZULFormView* OpenedForm(std::unique_ptr<QWidget>& keep, const QString& name,
                         const std::function<void(TDataBaseZUL&)>& fill, int node,
                         TShotProgramFolder& folder = Folder()) {
  TShotWindow* shown = ConnectedWindow(keep, name, fill, folder);
  TZULFormView* form = shown->OpenNode(node);
  if (!form) throw Exception(QStringLiteral("formularios: el nodo %1 no abre ningún formulario").arg(node));
  Place(*shown, *form);
  return form;
}

// The list takes `listHeight` pixels and the record is scrolled to put `control` at
// `offset` pixels from its top.
void Frame(TZULFormView& form, int listHeight, const QString& control, int offset) {
  auto* splitter = form.findChild<QSplitter*>();
  auto* scroll = form.findChild<QScrollArea*>();
  QWidget* target = form.ControlWidget(control);
  if (!splitter || !scroll || !target) throw Exception(QStringLiteral("formularios: falta ") + control);
  const int total = splitter->height();
  splitter->setSizes({listHeight, total - listHeight});
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const int y = target->mapTo(scroll->widget(), QPoint(0, 0)).y();
  scroll->verticalScrollBar()->setValue(y - offset);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QWidget* InvoiceWithLinesIn(TShotProgramFolder& folder, std::unique_ptr<QWidget>& keep) {
  TZULFormView* form = OpenedForm(
      keep, QStringLiteral("Facturas"),
      [](TDataBaseZUL& db) {
        Run(db, kStudentRows);
        Run(db, kInvoiceRows);
      },
      kInvoicesNode, folder);
  // The invoice list above; below, the current line's fields and the lines grid.
  Frame(*form, 120, QStringLiteral("ZULgrdLineas"), 380);
  return keep.get();
}

QWidget* InvoiceWithLines(std::unique_ptr<QWidget>& keep) { return InvoiceWithLinesIn(Folder(), keep); }

QWidget* ReceiptWithLines(std::unique_ptr<QWidget>& keep) { return InvoiceWithLinesIn(LiteFolder(), keep); }

QWidget* StudentsRecord(std::unique_ptr<QWidget>& keep) {
  TZULFormView* form = OpenedForm(
      keep, QStringLiteral("Alumnos"), [](TDataBaseZUL& db) { Run(db, kStudentRows); }, kStudentsNode);
  // The student list above; below, the record from the address to the mandate.
  Frame(*form, 120, QStringLiteral("ZULdbeDomicilio"), 48);
  return keep.get();
}

// The same record being changed, the birth date's calendar opened with the field's
// button: it opens at the date typed.
QWidget* StudentsCalendar(std::unique_ptr<QWidget>& keep) {
  TZULFormView* form = OpenedForm(
      keep, QStringLiteral("Calendario"), [](TDataBaseZUL& db) { Run(db, kStudentRows); }, kStudentsNode);
  Compact(*keep, *form);
  Frame(*form, 120, QStringLiteral("ZULdbeDomicilio"), 48);
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (button->text() == QStringLiteral("Modificar") && button->isEnabled()) {
      button->click();
      break;
    }
  }
  auto* date = qobject_cast<TZULDateEdit*>(form->ControlWidget(QStringLiteral("ZULdtFechaNac")));
  QAction* open = date ? date->findChild<QAction*>(QStringLiteral("Calendario")) : nullptr;
  if (!open) throw Exception(QStringLiteral("formularios: la fecha de nacimiento no tiene calendario"));
  open->trigger();
  if (!date->Calendar()) throw Exception(QStringLiteral("formularios: el calendario no se abrió"));
  QWidget& window = *keep;
  return PictureWithPopup(keep, window, *date->Calendar());
}

QWidget* EnrolmentConceptsList(std::unique_ptr<QWidget>& keep) {
  TZULFormView* form = OpenedForm(
      keep, QStringLiteral("Conceptos"),
      [](TDataBaseZUL& db) {
        Run(db, kStudentRows);
        Run(db, kConceptRows);
      },
      kEnrolmentConceptsNode);
  // The list above, tall enough for every concept; below, the current one's record.
  Frame(*form, 300, QStringLiteral("ZULdbeConcepto"), 8);
  return keep.get();
}

QWidget* ReportCardGrades(std::unique_ptr<QWidget>& keep) {
  TZULFormView* form = OpenedForm(
      keep, QStringLiteral("Boletines"),
      [](TDataBaseZUL& db) {
        Run(db, kStudentRows);
        Run(db, kConceptRows);
        Run(db, kReportCardRows);
      },
      kReportCardsNode);
  // The card above; below, its grades and the first student's grade tree, a subconcept selected.
  auto* tree = qobject_cast<QTreeWidget*>(form->ControlWidget(QStringLiteral("ZULArbolNotas")));
  if (!tree || tree->topLevelItemCount() == 0)
    throw Exception(QStringLiteral("formularios: el árbol de notas está vacío"));
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  Frame(*form, 90, QStringLiteral("ZULgrdNotas"), 8);
  return keep.get();
}

QWidget* SettlementForm(std::unique_ptr<QWidget>& keep) {
  OpenedForm(
      keep, QStringLiteral("Liquidaciones"),
      [](TDataBaseZUL& db) {
        Run(db, kStudentRows);
        Run(db, kConceptRows);
        Run(db, kSettlementRows);
      },
      kSettlementsNode);
  return keep.get();
}

// The month's invoices as a person reaches them: "Facturación > Generar facturas del
// mes…", December 2026 chosen in the month window, and the invoice window over the
// centre's students with something to bill that month, "Todos" chosen. Both windows
// are pictured as they come up; the invoice window is closed without billing, and the
// students list stays on the month's filter.
QWidget* MonthBilling(std::unique_ptr<QWidget>& keep) {
  TShotWindow* shown = ConnectedWindow(
      keep, QStringLiteral("Mes"),
      [](TDataBaseZUL& db) {
        Run(db, kStudentRows);
        Run(db, kInvoiceRows);
        Run(db, kConceptRows);
        Run(db, kMoreEnrolmentRows);
      },
      Folder());
  shown->resize(shown->minimumSize());
  shown->show();
  QApplication::processEvents();
  QStringList seen;
  const auto picture = [](QDialog& dialog, const char* file) {
    dialog.show();
    dialog.adjustSize();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QString path = ShotsFolder() + u'/' + QString::fromLatin1(file);
    if (!dialog.grab().save(path, "PNG")) throw Exception(path + QStringLiteral(": ERROR"));
    QTextStream(stdout) << path << '\n';
  };
  const Seam<TModalRunner>::Scoped runner{
      ModalRunnerSeam(), [&](QDialog& dialog) {
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        seen << name;
        if (name == QStringLiteral("TFRMFiltroMesFacturar")) {
          auto* december = dialog.findChild<QRadioButton*>(QStringLiteral("rbMes12"));
          auto* year = dialog.findChild<QSpinBox*>(QStringLiteral("udAnyo"));
          auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("bbAceptar"));
          if (!december || !year || !accept) throw Exception(QStringLiteral("mes: faltan controles"));
          december->click();
          year->setValue(2026);
          picture(dialog, "TFRMFiltroMesFacturar.png");
          accept->click();
          return dialog.result();
        }
        if (name == QStringLiteral("TFRMGenerarFacturas")) {
          auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("rbTots"));
          if (!all || all->isHidden()) throw Exception(QStringLiteral("facturas: no se ofrece «Todos»"));
          all->click();
          picture(dialog, "TFRMGenerarFacturas.png");
          dialog.hide();
          return static_cast<int>(QDialog::Rejected);
        }
        dialog.hide();
        return static_cast<int>(QDialog::Rejected);
      }};
  QAction* month = nullptr;
  if (auto* billing = shown->findChild<QMenu*>(QStringLiteral("MenuFacturacion"))) {
    for (QAction* action : billing->actions()) {
      if (action->text().remove(u'&') == QString::fromUtf8("Generar facturas del mes…")) month = action;
    }
  }
  if (!month) throw Exception(QString::fromUtf8("mes: falta «Generar facturas del mes…»"));
  month->trigger();
  if (!seen.contains(QStringLiteral("TFRMGenerarFacturas")))
    throw Exception(QStringLiteral("mes: no se abrió la ventana de facturas (") + seen.join(u',') + u')');
  // The list and the top of the record are what the picture is about.
  for (TZULFormView* form : shown->ChildForms()) {
    if (form->Form() && form->Form()->Node() == kStudentsNode) Compact(*shown, *form);
  }
  return shown;
}

const ShotRegistration kShots{{"invoice-with-lines.png", InvoiceWithLines},
                              {"lumastd-receipt-with-lines.png", ReceiptWithLines},
                              {"students-record.png", StudentsRecord},
                              {"students-record-calendar.png", StudentsCalendar},
                              {"enrolment-concepts-list.png", EnrolmentConceptsList},
                              {"report-card-form.png", ReportCardGrades},
                              {"settlement-form.png", SettlementForm},
                              {"students-month-filter.png", MonthBilling}};

}  // namespace
