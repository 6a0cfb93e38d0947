/*
 * Holds the fixed table of process windows that data forms open, and launches a window by
 * procedure name. MakeSpecs fills the table once, on the first call to Specs. Some rows are plain;
 * others come from helpers that add a caption, checks to run before opening, and a builder of the
 * window's arguments. Find scans the table without regard to case, and Launch hands the matching
 * row to ProcessWindows::Launch or raises when no row matches.
 */
#include "rules/Launchers.h"

#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/ProcessWindows.h"

namespace Launchers {

namespace {

// The attendance window works on the calling enrolment, on the day being entered.
TProcessWindowSpec Attendance(const QString& procedure, bool removing) {
  TProcessWindowSpec spec;
  spec.procedure = procedure;
  spec.caption = QStringLiteral("Faltas de Asistencia");
  // Only this message differs between adding and removing; the checks show it when there is no
  // calling record.
  spec.checks.noRecordMessage = removing
                                    ? QStringLiteral("No existe ningún grupo para poder quitar la falta")
                                    : QStringLiteral("No existe ningún grupo para poder asignar la falta");
  // Attendance is the only window built here with refreshAlways set.
  spec.refreshAlways = true;
  // The checks have made sure the calling query has a record.
  spec.arguments = [removing](const TProcedureContext& context) {
    // The builder runs at each launch, so it reads the enrolment and the
    // "PRMFechaIntroduccionFaltas" parameter as they are then, using now when the parameter is
    // absent.
    return QVariantMap{
        {kEnrolmentArgument, context.QueryDataSet()->FieldByName(kEnrolmentArgument).AsInteger()},
        {kDateArgument,
         Parametres().AsDateTime(QStringLiteral("PRMFechaIntroduccionFaltas"), DayDate::Now())},
        {kRemovingArgument, removing}};
  };
  return spec;
}

// The duplication window works on the calling course or group (the procedure's
// dataset, else the calling query's); the list is re-run only after a duplication.
TProcessWindowSpec Duplication(const QString& procedure, const QString& keyField, const QString& none) {
  TProcessWindowSpec spec;
  spec.procedure = procedure;
  spec.caption = QStringLiteral("Duplicar");
  spec.arguments = [keyField, none](const TProcedureContext& context) {
    // The procedure's own dataset takes precedence over the calling query's. The chosen one must
    // exist, be open and have a record; otherwise the `none` text is raised and the window does
    // not open.
    TSQLDataSet* record = context.dataSet != nullptr ? context.dataSet : context.QueryDataSet();
    if (record == nullptr || !record->Active() || record->IsEmpty()) throw Exception(none);
    return QVariantMap{{keyField, record->FieldByName(keyField).AsInteger()}};
  };
  return spec;
}

// The SMS window takes the procedure's arguments: table, ID, name, phone and further
// fields.
TProcessWindowSpec SendSms() {
  TProcessWindowSpec spec;
  spec.procedure = QStringLiteral("FormularioEnviarSMS");
  spec.caption = QStringLiteral("Formulario de envío de SMS");
  spec.checks.grid = true;
  spec.arguments = [](const TProcedureContext&) {
    QVariantMap arguments;
    // Arguments 1 to 5 are copied, trimmed, from the parameters of the same names.
    for (int n = 1; n <= 5; ++n)
      arguments.insert(PRM::Argument(n), Parametres().AsString(PRM::Argument(n)).trimmed());
    return arguments;
  };
  return spec;
}

std::vector<TProcessWindowSpec> MakeSpecs() {
  // onGridOfCentre adds the current-centre check to the grid check; rows with {} have no checks.
  TLaunchChecks onGrid;
  onGrid.grid = true;
  TLaunchChecks onGridOfCentre = onGrid;
  onGridOfCentre.currentCentre = true;
  // Rows follow the framework's registration table (see Specs); the two rows for saving and
  // cancelling Norma 19 remittances share the caption "Remesas Norma 19".
  return {
      {QStringLiteral("FUNCIONES_FACTURAS"), QStringLiteral("Facturas"), onGrid, false, {}},
      {QStringLiteral("AUTOFACTURAR"), QStringLiteral("Generar Facturas"), onGridOfCentre, false, {}},
      {QStringLiteral("FormularioGeneraNorma19"),
       QStringLiteral("Generar Norma 19"),
       onGridOfCentre,
       false,
       {}},
      {QStringLiteral("DEVOLUCIONES_NORMA19"), QStringLiteral("Devoluciones de recibos"), {}, false, {}},
      {QStringLiteral("GUARDA_ARCHIVO_NORMA19"), QStringLiteral("Remesas Norma 19"), {}, false, {}},
      {QStringLiteral("ANULAR_NORMA19"), QStringLiteral("Remesas Norma 19"), {}, false, {}},
      Attendance(QStringLiteral("FALTAS_NUEVA_FALTA"), false),
      Attendance(QStringLiteral("FALTAS_BORRA_FALTA"), true),
      Duplication(QStringLiteral("DUPLICAR_GRUPO"), kGroupArgument,
                  QStringLiteral("No hay ningún grupo que duplicar")),
      Duplication(QStringLiteral("DUPLICAR_CURSO"), kCourseArgument,
                  QStringLiteral("No hay ningún curso que duplicar")),
      {QStringLiteral("GENERAR_LIQUIDACIONES"),
       QStringLiteral("Generador de liquidaciones"),
       onGrid,
       false,
       {}},
      SendSms(),
  };
}

}  // namespace

const std::vector<TProcessWindowSpec>& Specs() {
  // Built on first use and never changed afterwards, so the pointers that Find returns into it
  // stay valid.
  static const std::vector<TProcessWindowSpec> specs = MakeSpecs();
  return specs;
}

const TProcessWindowSpec* Find(const QString& procedure) {
  for (const TProcessWindowSpec& spec : Specs()) {
    // The first row whose name matches, in any case, is returned.
    if (spec.procedure.compare(procedure, Qt::CaseInsensitive) == 0) return &spec;
  }
  return nullptr;
}

void Launch(const QString& procedure) {
  const TProcessWindowSpec* spec = Find(procedure);
  if (spec == nullptr)
    throw Exception(QStringLiteral("No existe la ventana del proceso «%1»").arg(procedure));
  ProcessWindows::Launch(*spec);
}

}  // namespace Launchers
