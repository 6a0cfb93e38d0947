/*
 * Fills an empty database with the demo school inside one transaction, then counts what it
 * produced. Fill checks the options and that no centre or student exists yet. It then writes the
 * master rows, payment methods, school and billing in that order, while TDemoScope swaps in
 * accepting dialogs and a default question handler. Summary counts rows per table, and SummaryText
 * turns those counts into one Spanish line each.
 */
#include "domain/demo/DemoSchool.h"

#include <QStringList>
#include <memory>

#include "domain/demo/DemoSteps.h"
#include "domain/dispatch/Ask.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "schema/MasterRows.h"

namespace {

// The questions answered while the demo works; put back afterwards.
class TDemoScope {
public:
  // For the scope's life the dialog seam holds a TAcceptingDialogs and the question seam a default
  // TAskDialog; the Scoped members restore the earlier ones when destroyed.
  TDemoScope()
      : m_dialogs(DialogsSeam(), std::make_unique<TAcceptingDialogs>()),
        m_ask(AskDialogSeam(), TAskDialog()) {}
  // Copying is deleted, so each seam is restored exactly once.
  TDemoScope(const TDemoScope&) = delete;
  TDemoScope& operator=(const TDemoScope&) = delete;

private:
  Seam<std::unique_ptr<TDialogs>>::Scoped m_dialogs;
  Seam<TAskDialog>::Scoped m_ask;
};

// An empty condition counts the whole table; otherwise the condition is appended as a WHERE
// clause, as in the CobradaT15 count.
int Count(TDataBaseZUL& db, const QString& table, const QString& condition = QString()) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  auto rows = db.GetTSQLDataSet(sql);
  rows->Open();
  return rows->Fields(0).AsInteger();
}

}  // namespace

namespace DemoSchool {

TDemoSummary Fill(TDataBaseZUL& db, const TDemoOptions& options) {
  // Options outside the allowed ranges are refused before anything is read or written.
  if (options.students < kMinStudents || options.students > kMaxStudents)
    throw Exception(QStringLiteral("El número de alumnos de la demostración ha de estar entre %1 y %2")
                        .arg(kMinStudents)
                        .arg(kMaxStudents));
  // At most 10 months, matching the September-to-June fee months written by School.
  if (options.months < 1 || options.months > 10)
    throw Exception(QStringLiteral("Los meses facturados de la demostración han de estar entre 1 y 10"));
  // Made before the first query and destroyed when Fill returns or throws.
  TDemoScope scope;
  if (Count(db, QStringLiteral("T20Centros")) > 0 || Count(db, QStringLiteral("T01Alumnos")) > 0)
    throw Exception(QString::fromUtf8(
        "La base de datos ya tiene datos: la escuela de demostración se crea en una base de datos nueva"));
  TDemoRandom random(options.seed);
  // All writes share this transaction, which reaches Commit only when every step has succeeded.
  TTransaction transaction(db);
  MasterRows::Write(db);
  // These steps share random, so their order fixes what a given seed produces.
  const TDemoPaymentMethods methods = DemoSteps::PaymentMethods(db, random);
  const TDemoSchoolRows rows = DemoSteps::School(db, random, options, methods);
  DemoSteps::Billing(db, options, rows, methods, DemoSteps::FirstSeries(db));
  // The school opens in its first centre.
  CurrentCentre::CargaCentroActual(db, rows.centres.front());
  transaction.Commit();
  // Counted after the commit, from the database as it now stands.
  return Summary(db);
}

TDemoSummary Summary(TDataBaseZUL& db) {
  TDemoSummary s;
  s.centres = Count(db, QStringLiteral("T20Centros"));
  s.courses = Count(db, QStringLiteral("T03Cursos"));
  s.groups = Count(db, QStringLiteral("T05Grupos"));
  s.teachers = Count(db, QStringLiteral("T04Profesores"));
  s.students = Count(db, QStringLiteral("T01Alumnos"));
  s.enrolments = Count(db, QStringLiteral("T02Matriculas"));
  s.invoices = Count(db, QStringLiteral("T15FacturasCab"));
  s.collected = Count(db, QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15"));
  // An invoice counts as pending only when it is neither collected nor returned.
  s.pending =
      Count(db, QStringLiteral("T15FacturasCab"), QStringLiteral("NOT CobradaT15 AND NOT DevueltaT15"));
  s.remittances = Count(db, QStringLiteral("T30Remesas"));
  s.returned = Count(db, QStringLiteral("T15FacturasCab"), QStringLiteral("DevueltaT15"));
  return s;
}

QString SummaryText(const TDemoSummary& s) {
  const QStringList lines = {
      QStringLiteral("Centros: %1").arg(s.centres),    QStringLiteral("Cursos: %1").arg(s.courses),
      QStringLiteral("Grupos: %1").arg(s.groups),      QStringLiteral("Profesores: %1").arg(s.teachers),
      QStringLiteral("Alumnos: %1").arg(s.students),   QString::fromUtf8("Matrículas: %1").arg(s.enrolments),
      QStringLiteral("Facturas: %1").arg(s.invoices),  QStringLiteral("Cobradas: %1").arg(s.collected),
      QStringLiteral("Pendientes: %1").arg(s.pending), QStringLiteral("Remesas: %1").arg(s.remittances),
      QStringLiteral("Devueltas: %1").arg(s.returned),
  };
  return lines.join(QLatin1Char('\n'));
}

}  // namespace DemoSchool
