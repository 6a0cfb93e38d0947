/*
 * Runs the school processes without their windows and defines those windows: the settlement
 * generator and the duplication of a course or a group. Each core reads named arguments from a
 * TProcessRun, using Optional for arguments that may be missing and Argument for required ones. It
 * then drives the same form class the window uses and passes the result lines to
 * ProcessCores::Report. SettlementReport reads a stored settlement back as tab-separated lines.
 * One builder serves both duplication modes and differs only in key, messages and argument list.
 */
#include "domain/registration/SchoolProcessCores.h"

#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/dispatch/TProcessDefinition.h"
#include "domain/duplication/DuplicationForm.h"
#include "domain/settlements/SettlementForm.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace SchoolProcesses {

namespace {

QVariant Optional(const TProcessRun& run, const char* name) {
  // Callers test the result with Var::IsNullOrEmpty, so a missing argument and an empty one are
  // treated the same.
  return run.arguments.value(QString::fromUtf8(name));
}

using ProcessCores::Report;

QVariant Argument(const TProcessRun& run, const char* name) {
  // The check for presence is left to ProcessCores::RequiredArgument.
  return ProcessCores::RequiredArgument(run, QString::fromUtf8(name));
}

// A period ("FechaInicial", "FechaFinal") or the checked months ("Año" and "Meses",
// "3,2,1"), with the settlement date ("Fecha", today) and "Descripcion".
void Settlement(TProcessRun& run) {
  TSettlementForm form(RuleDataBase::Of(run));
  // The date is read first, before the description and the period or months are set on the form.
  if (!Var::IsNullOrEmpty(Optional(run, "Fecha"))) form.SetDate(Var::ToDateTime(Optional(run, "Fecha")));
  // A description given without the window's edit is refused when too long, never cut.
  const QString description = Optional(run, "Descripcion").toString();
  // The check comes before SetDescription, so a refused description leaves the form unchanged and
  // nothing is generated.
  if (description.size() > TSettlementForm::kDescriptionWidth) {
    throw Exception(
        QStringLiteral("La descripción de la liquidación admite como máximo %1 caracteres; la dada tiene %2")
            .arg(TSettlementForm::kDescriptionWidth)
            .arg(description.size()));
  }
  form.SetDescription(description);
  // Without "Meses", "FechaInicial" and "FechaFinal" are required and "Año" is not read. With
  // "Meses", "Año" is required and the two dates are ignored.
  if (Var::IsNullOrEmpty(Optional(run, "Meses"))) {
    form.SetInitial(Var::ToDateTime(Argument(run, "FechaInicial")));
    form.SetFinal(Var::ToDateTime(Argument(run, "FechaFinal")));
  } else {
    form.SetMonthly(true);
    const int year = Argument(run, "Año").toInt();
    // The months given become the checked items, in the list's order (newest first).
    std::vector<TSettlementMonth> wanted;
    for (const QString& month :
         Optional(run, "Meses").toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const int m = month.trimmed().toInt();
      if (m < 1 || m > 12) throw Exception(QStringLiteral("Mes incorrecto: %1").arg(month.trimmed()));
      wanted.push_back(TSettlementForm::MonthItem(year, m));
    }
    // Each of the form's month items is compared by text with every wanted month. With "3,2",
    // where both months are among the listed items, found is 2 and matches the two wanted. A month
    // outside the list leaves found short of the wanted count.
    int found = 0;
    for (int i = 0; i < static_cast<int>(form.Months().size()); ++i) {
      for (const TSettlementMonth& month : wanted) {
        if (form.Months()[static_cast<size_t>(i)].text == month.text) {
          form.SetChecked(i, true);
          ++found;
        }
      }
    }
    if (found != static_cast<int>(wanted.size()))
      throw Exception(
          QStringLiteral("Los meses han de estar entre los doce anteriores a la fecha de la liquidación"));
  }
  // Aceptar's result is the new settlement's key, which is read back from the database for the
  // report.
  Report(run, SettlementReport(RuleDataBase::Of(run), form.Aceptar()));
}

bool Flag(const TProcessRun& run, const char* name) {
  const QVariant value = Optional(run, name);
  // A missing or empty flag counts as true, so every duplication option is on unless the caller
  // turns it off.
  return Var::IsNullOrEmpty(value) || value.toBool();
}

void Duplicate(TProcessRun& run, TDuplicationMode mode) {
  const char* key = mode == TDuplicationMode::Course ? "Curso" : "Grupo";
  // The key argument is "Curso" or "Grupo" depending on the mode, and it is required.
  TDuplicationForm form(RuleDataBase::Of(run), mode, Argument(run, key).toInt());
  TDuplicationOptions options;
  options.courseConcepts = Flag(run, "ConceptosCurso");
  options.groups = Flag(run, "Grupos");
  options.enrolments = Flag(run, "Matriculas");
  options.enrolmentConcepts = Flag(run, "ConceptosMatriculas");
  options.groupConcepts = Flag(run, "ConceptosGrupos");
  form.SetOptions(options);
  const int copy = form.Duplicate();
  // Two lines: for example "Curso nuevo\t57" with the copy's key, then the form's completion
  // message.
  Report(run, {QString::fromLatin1(key) + QStringLiteral(" nuevo\t%1").arg(copy), form.DoneMessage()});
}

QStringList DuplicationArguments(const char* key) {
  // A course takes "ConceptosCurso" and "Grupos" after its key; both modes end with the three
  // enrolment and group-concept flags. For "Grupo" the list is Grupo, Matriculas,
  // ConceptosMatriculas, ConceptosGrupos.
  QStringList names{QString::fromLatin1(key)};
  if (QLatin1String(key) == QLatin1String("Curso"))
    names << QStringLiteral("ConceptosCurso") << QStringLiteral("Grupos");
  return names << QStringLiteral("Matriculas") << QStringLiteral("ConceptosMatriculas")
               << QStringLiteral("ConceptosGrupos");
}

// The duplication window works on the calling course or group (the procedure's
// dataset, else the calling query's); the list is re-run only after a duplication.
TProcessWindowSpec DuplicationWindow(QLatin1StringView procedure, const QString& keyField,
                                     const QString& none) {
  TProcessWindowSpec spec;
  spec.procedure = procedure;
  spec.caption = QStringLiteral("Duplicar");
  spec.arguments = [keyField, none](const TProcedureContext& context) {
    // The procedure's own dataset is preferred; the calling query's is used only when that is
    // null.
    TSQLDataSet* record = context.dataSet != nullptr ? context.dataSet : context.QueryDataSet();
    // An absent, closed or empty record raises the mode's "nothing to duplicate" message before
    // the window gets any argument.
    if (record == nullptr || !record->Active() || record->IsEmpty()) throw Exception(none);
    return QVariantMap{{keyField, record->FieldByName(keyField).AsInteger()}};
  };
  return spec;
}

TProcessDefinition DuplicationProcess(TDuplicationMode mode) {
  const bool course = mode == TDuplicationMode::Course;
  TProcessDefinition process;
  process.window = course ? DuplicationWindow(kDuplicarCurso, SchoolProcesses::kCourseArgument,
                                              QStringLiteral("No hay ningún curso que duplicar"))
                          : DuplicationWindow(kDuplicarGrupo, SchoolProcesses::kGroupArgument,
                                              QStringLiteral("No hay ningún grupo que duplicar"));
  process.description =
      course ? QStringLiteral("Permite duplicar un curso") : QStringLiteral("Permite duplicar un grupo");
  process.core =
      TProcessCore{{},
                   course ? QStringLiteral("Duplica un curso con sus grupos, conceptos y matrículas")
                          : QStringLiteral("Duplica un grupo con sus conceptos y matrículas"),
                   DuplicationArguments(course ? "Curso" : "Grupo"),
                   [mode](TProcessRun& run) { Duplicate(run, mode); }};
  return process;
}

}  // namespace

QStringList SettlementReport(TDataBaseZUL& db, int settlement) {
  const QString key = QString::number(settlement);
  // The key is an integer turned into text, so both queries are built by plain concatenation.
  auto header = db.GetTSQLDataSet(
      QStringLiteral(
          "SELECT NLiquidacionT27, ImporteLiquidadoT27 FROM T27LiquidacionesCab WHERE IDLiquidacionCabT27=") +
      key);
  header->Open();
  // Header line: the key, then the settlement number as text.
  QStringList lines{QStringLiteral("Liquidación\t%1\t%2").arg(key, header->Fields(0).AsString())};
  auto rows = db.GetTSQLDataSet(
      QStringLiteral("SELECT CodigoT28, DescripcionT28, UnidadesT28, PrecioUnitarioT28, ImporteLineaT28 FROM "
                     "T28LiquidacionesCue WHERE IDLiquidacionCabT28=") +
      key + QStringLiteral(" ORDER BY IDLiquidacionCueT28"));
  rows->Open();
  for (rows->First(); !rows->Eof(); rows->Next()) {
    // Units, unit price and amount are all formatted as currency values.
    lines << QStringLiteral("Línea\t%1\t%2\t%3\t%4\t%5")
                 .arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(),
                      rows->Fields(2).AsCurrency().ToString(), rows->Fields(3).AsCurrency().ToString(),
                      rows->Fields(4).AsCurrency().ToString());
  }
  // The total is the header's stored amount, not a sum of the lines.
  lines << QStringLiteral("Total\t%1").arg(header->Fields(1).AsCurrency().ToString());
  return lines;
}

TProcessDefinition SettlementProcess() {
  TProcessDefinition process;
  // The window runs on the calling grid, checked by TLaunchChecks::OnGrid().
  process.window = {QString(kGenerarLiquidaciones),
                    QStringLiteral("Generador de liquidaciones"),
                    TLaunchChecks::OnGrid(),
                    false,
                    {}};
  process.core =
      TProcessCore{{},
                   QStringLiteral("Genera una liquidación del centro actual de un periodo o de varios meses"),
                   {QStringLiteral("Fecha"), QStringLiteral("Descripcion"), QStringLiteral("FechaInicial"),
                    QStringLiteral("FechaFinal"), QStringLiteral("Año"), QStringLiteral("Meses")},
                   &Settlement,
                   {QStringLiteral("Meses"), QStringLiteral("Descripcion")}};
  return process;
}

// The course and group definitions come from one builder and differ only by mode.
TProcessDefinition CourseDuplicationProcess() { return DuplicationProcess(TDuplicationMode::Course); }

TProcessDefinition GroupDuplicationProcess() { return DuplicationProcess(TDuplicationMode::Group); }

}  // namespace SchoolProcesses
