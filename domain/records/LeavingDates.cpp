/*
 * Before an invoice run, counts the active enrolments of the current centre and of the selected
 * students whose leaving date has come, and offers to deactivate them. The count and the
 * deactivation use the same condition, so the question and the work cover the same rows. The
 * deactivation runs in a transaction of its own, which is committed only when the person accepts
 * the result shown afterwards.
 */
#include "domain/records/LeavingDates.h"

#include <QString>

#include "domain/dispatch/RowLoop.h"
#include "domain/records/ActivationCascades.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/StudentSelection.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace LeavingDates {

bool CompruebaBajasMatriculas(TDataBaseZUL& db, TDateTime date, const TArrayOfInteger& students) {
  // The time of day is dropped, so a leaving date anywhere on that day counts.
  const TDateTime day = DayDate::DateOf(date);
  // Only the enrolments this run would bill: of the current centre and of the
  // students selected.
  const QString condition =
      QStringLiteral("ActivaT02 AND FechaBajaT02<=") + ValorSQL(db, QVariant(static_cast<int>(day))) +
      QStringLiteral(" AND (IDCentroT02=") + QString::number(CurrentCentre::CentroActual()) +
      QLatin1Char(')') + StudentSelection::Clause(db, QStringLiteral("IDAlumnoT02"), students);
  auto counted = db.GetTSQLDataSet(
      QStringLiteral("SELECT COUNT(IDMatriculaT02) AS NMatrActivasYDeBaja\nFROM T02Matriculas\nWHERE ") +
      condition);
  counted->Open();
  const int n = counted->Fields(0).AsInteger();
  // With no such enrolments, the run may start without a question.
  if (n == 0) return true;
  const QString dayText = DayDate::ToDate(day).toString(QStringLiteral("dd/MM/yyyy"));
  const TDialogButton answer = Dialogs::Current().Ask(
      QStringLiteral("IMPORTANTE"),
      QStringLiteral("Hay %1 matrículas activas pero con fecha de baja anterior o igual a %2\n\n"
                     "¿Quiere dar de baja estas matrículas antes de facturar? \n"
                     "Al dar de baja una matrícula todos sus conceptos de cobro también se borrarán.\n\n")
          .arg(n)
          .arg(dayText),
      TDialogIcon::Warning, dbYes | dbNo | dbCancel, dbCancel);
  // Cancel stops the run.
  if (answer == dbCancel) return false;
  // No, or any answer but Yes, lets the run start with nothing changed.
  if (answer != dbYes) return true;

  // Commit is reached only after the person accepts; a refusal returns false before it.
  TTransaction transaction(db);
  int count = 0;
  RowLoop::ForEachRow(db, QStringLiteral("SELECT * FROM T02Matriculas WHERE ") + condition,
                      [&db, &count](TSQLDataSet& row, int, int) {
                        // Each matching enrolment is deactivated by its key, and the count feeds
                        // the closing message.
                        Activation::CambiaActivaMatricula(
                            db, row.FieldByName(QStringLiteral("IDMatriculaT02")).AsInteger(), false, false);
                        ++count;
                      });
  const TDialogButton accept = Dialogs::Current().Ask(
      QString(),
      QStringLiteral(
          "El proceso ha finalizado correctamente\n\nSe han dado de baja %1 matrículas\n"
          "y todos los conceptos de cobro de estas matrículas se han borrado.\n\n¿Aceptar el proceso?")
          .arg(count),
      TDialogIcon::Information, dbYes | dbNo, dbYes);
  // Refusing the result returns false without committing, so the run does not start.
  if (accept != dbYes) return false;
  transaction.Commit();
  return true;
}

}  // namespace LeavingDates
