/*
 * Carries the month and year to bill between the month chooser, the students list and the invoice
 * window, through framework parameters. Apply writes the chosen month and year, the month's flag
 * field, the caption and the not-yet-billed subquery into "PRM_FILTRO_*" and "PRMS01".."PRMS06".
 * StudentsCondition builds the SQL a students list is filtered by, and FilterStudents sets that
 * filter and hooks Clear to its removal. RegisterProcedure plugs two action bodies that chain
 * these steps: choose a month, Apply it and, for billing, filter the list and launch the invoice
 * window.
 */
#include "domain/invoices/MonthFilter.h"

#include "domain/concepts/ConceptText.h"
#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/dispatch/TProcessDefinition.h"
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/records/CentreListFilter.h"
#include "domain/records/NodeForms.h"
#include "domain/records/ProcessWindows.h"
#include "domain/records/RuleSeams.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "shell/parameters/TParametrosApp.h"

namespace MonthFilter {

void Clear() {
  TParametres& prm = Parametres();
  // Only existing parameters are deleted, so Clear is harmless before any choice;
  // "PRMS01".."PRMS06" are left as they were.
  for (const char* name : {"PRM_FILTRO_MES_FACTURAR", "PRM_FILTRO_ANO_FACTURAR"}) {
    if (prm.ParamExists(QString::fromLatin1(name))) prm.DeleteParam(QString::fromLatin1(name));
  }
}

QString MonthName(int month) { return ConceptText::MonthName(month); }

QString FilterText(int month) {
  // A month outside 1..12 gives an empty caption. The trailing space lets callers append the year
  // directly, giving "...ENERO 2027".
  if (month < 1 || month > 12) return QString();
  return QStringLiteral("Conceptos a facturar en ") + MonthName(month).toUpper() + QLatin1Char(' ');
}

namespace {

bool AvoidsBillingTwice(TDataBaseZUL& db) {
  return ParametrosApp(db).GetBoolean(QStringLiteral("EvitarDuplicadosConceptos"), true);
}

// Null concept ids are mapped to -1 because NOT IN against a list holding NULL matches no row in
// SQL, which would hide every student. Only lines of this exact month and year exclude a concept.
QString NotBilledCondition(int month, int year) {
  return QStringLiteral(
             " (NOT (IDConceptoMatriculaT14 IN (SELECT iif(IsNull(IDConceptoMatriculaT16),-1,"
             "IDConceptoMatriculaT16) FROM T16FacturasCue WHERE NMesFacturadoT16=") +
         QString::number(month) + QStringLiteral(" AND AnyoFacturadoT16=") + QString::number(year) +
         QStringLiteral(")))");
}

bool IsStudentsList(const TZULForm* form) {
  return form && form->Query() && form->Query()->DataObjectId() == DataObjects::kAlumnos;
}

}  // namespace

QString StudentsCondition(TDataBaseZUL& db, int month, int year) {
  const QString flag = ConceptText::MonthFlagField(month);
  // An empty flag field name stops with an exception before any SQL is built.
  if (flag.isEmpty()) throw Exception(QStringLiteral("Debe seleccionar un mes"));
  // The IN subquery is left open here; its closing parenthesis is appended last, so the optional
  // not-billed test sits inside the subquery's WHERE beside the active and month-flag tests.
  QString condition = QStringLiteral(
                          "T01Alumnos.IDAlumnoT01 IN (SELECT IDAlumnoT02 FROM T02Matriculas INNER JOIN "
                          "T14ConceptosMatricula ON T02Matriculas.IDMatriculaT02 = "
                          "T14ConceptosMatricula.IDMatriculaT14 WHERE (ActivoT14) AND ((") +
                      flag + QStringLiteral("))");
  if (AvoidsBillingTwice(db)) condition += QStringLiteral(" AND") + NotBilledCondition(month, year);
  return condition + QLatin1Char(')');
}

void FilterStudents(TQuerySQL& students, TDataBaseZUL& db, int month, int year) {
  // The filter is registered under kListFilter, so a later call replaces this month's filter
  // instead of stacking another one.
  students.SetFilter(QString(kListFilter), FilterText(month) + QString::number(year),
                     StudentsCondition(db, month, year));
  // A list that no longer shows the month's students no longer fixes the invoice
  // window's month.
  const char* watched = "luma_month_watch";
  // The flag is stored on the query object, so choosing months again on the same list connects the
  // handler only once.
  if (!students.property(watched).toBool()) {
    students.setProperty(watched, true);
    // The list itself is the connection's context, so the handler goes with the list. After any
    // filter change, the handler calls Clear once the month filter is gone.
    QObject::connect(&students, &TQuerySQL::filtersChanged, &students, [list = &students] {
      if (!list->HasFilter(QString(kListFilter))) Clear();
    });
  }
}

QString BillMonthDescription() {
  return QString::fromUtf8(
      "Factura el mes a los alumnos del centro actual: pide el mes y el año, deja en la lista de "
      "alumnos los que tienen conceptos a facturar ese mes y abre la ventana de facturación sobre "
      "todos ellos (o sobre los seleccionados)");
}

void Apply(TDataBaseZUL& db, int month, int year) {
  TParametres& prm = Parametres();
  prm.SetParametreValue(QStringLiteral("PRM_FILTRO_MES_FACTURAR"), month);
  prm.SetParametreValue(QStringLiteral("PRMS01"), ConceptText::MonthFlagField(month));
  prm.SetParametreValue(QStringLiteral("PRMS02"), FilterText(month) + QString::number(year));
  prm.SetParametreValue(QStringLiteral("PRM_FILTRO_ANO_FACTURAR"), year);
  prm.SetParametreValue(QStringLiteral("PRMS03"), month);
  prm.SetParametreValue(QStringLiteral("PRMS04"), year);
  // "PRMS05" tells whether "PRMS06" carries the not-billed subquery; when the setting is off,
  // "PRMS06" is emptied so an earlier subquery does not linger.
  if (AvoidsBillingTwice(db)) {
    prm.SetParametreValue(QStringLiteral("PRMS05"), true);
    prm.SetParametreValue(QStringLiteral("PRMS06"), NotBilledCondition(month, year));
  } else {
    prm.SetParametreValue(QStringLiteral("PRMS05"), 0);
    prm.SetParametreValue(QStringLiteral("PRMS06"), QString());
  }
}

void RegisterProcedure(TMonthChooser choose) {
  ActionBodies::Plug(QStringLiteral("FILTRO_MES_FACTURAR"), [choose](QObject*, const QVariantList&) {
    // Clearing before asking means a cancelled chooser leaves no month from a previous run in the
    // parameters.
    Clear();
    int month = 0;
    int year = 0;
    if (!choose(month, year)) return;
    Apply(RuleDataBase::Of(TProcedureContext::Calling()), month, year);
  });
  ActionBodies::Plug(QString(kBillMonthProcedure), [choose](QObject*, const QVariantList&) {
    // The centre is required before anything is cleared or asked.
    RuleSeams::RequireCurrentCentre();
    TProcedureContext calling = TProcedureContext::Calling();
    TDataBaseZUL& db = RuleDataBase::Of(calling);
    Clear();
    int month = 0;
    int year = 0;
    if (!choose(month, year)) return;
    Apply(db, month, year);
    TZULForm* students = IsStudentsList(calling.form)
                             ? calling.form
                             : &NodeForms::Open(DataObjects::Node::kAlumnos, QStringLiteral("alumnos"));
    // Checked again after opening, because the opened form may not be a students list or may have
    // no grid.
    if (!IsStudentsList(students) || !students->ListGrid())
      throw Exception(QStringLiteral("No se puede abrir la lista de alumnos"));
    TQuerySQL& query = *students->Query();
    // The centre filter is applied first and then the month filter, both on the same query.
    CentreListFilter::Apply(query);
    FilterStudents(query, db, month, year);
    // Apply has already stored the month and year, so they stay set even when this exception stops
    // the launch.
    if (query.DataSet()->IsEmpty()) {
      throw Exception(QStringLiteral("Ningún alumno del centro tiene conceptos a facturar en %1 %2")
                          .arg(MonthName(month).toUpper())
                          .arg(year));
    }
    // Publishes the list, query, grid and data set as the current context, so the invoice window
    // launched next works over the filtered list.
    const TProcedureContext context{students, &query, students->ListGrid(), query.DataSet()};
    context.Publish();
    ProcessWindows::Launch(InvoiceProcesses::InvoiceRunProcess().window);
  });
}

}  // namespace MonthFilter
