/*
 * Wraps SepaDataCheck for the main window. The menu command runs the check with a modal report
 * whose acceptance is the callback's answer. The run after a connection first takes counts, asks
 * before applying changes, and otherwise records the check and reports any errors. Counts builds a
 * Spanish list of record counts through a pointer to either the errors or the changes member, so
 * one function serves both sentences.
 */
#include "ui/shell/SepaCheckCommand.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>

#include "domain/sepa/SepaDataCheck.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "ui/widgets/TFRMResultadoProcceso.h"

namespace SepaCheckCommand {

namespace {

using SepaDataCheck::TSepaCheckResult;
using SepaDataCheck::TSepaTable;
using SepaDataCheck::TSepaTableSummary;

const QString kWhere = QStringLiteral("«Aplicación > Configuración > Comprobar datos SEPA»");

QString Records(TSepaTable table, int count) {
  const char* names[][2] = {{"alumno", "alumnos"},
                            {"matrícula", "matrículas"},
                            {"factura", "facturas"},
                            {"forma de cobro", "formas de cobro"}};
  // The table value indexes the name rows directly, so the enum order must match the four rows
  // here.
  const auto& name = names[static_cast<int>(table)];
  // A count of 1 takes the singular and any other count, 0 included, the plural: 3 gives "3
  // facturas".
  return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(name[count == 1 ? 0 : 1]);
}

// "2 alumnos, 1 matrícula y 3 facturas": the tables with a count above 0.
QString Counts(const TSepaCheckResult& result, int TSepaTableSummary::*member) {
  QStringList parts;
  for (const TSepaTableSummary& table : result.tables) {
    if (table.*member > 0) parts << Records(table.table, table.*member);
  }
  // No parts give an empty string and one part gives itself; from two on, the last part is joined
  // by " y " and the rest by commas.
  if (parts.size() < 2) return parts.join(QString());
  const QString last = parts.takeLast();
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
}

QString ErrorsSentence(const TSepaCheckResult& result) {
  return QStringLiteral(
             "Los datos bancarios de %1 no son válidos y no se modificarán; revíselos: la lista "
             "está en %2.")
      .arg(Counts(result, &TSepaTableSummary::errors), kWhere);
}

// The question of the automatic run for the changes of `preview` (and its errors);
// empty when it changes nothing.
QString ChangesQuestion(const TSepaCheckResult& preview) {
  if (preview.Changes() == 0) return {};
  QString text = QStringLiteral(
                     "A los datos bancarios de %1 les faltan los dígitos de control del IBAN o el código "
                     "BIC de su banco. El programa puede completarlos ahora.")
                     .arg(Counts(preview, &TSepaTableSummary::changes));
  if (preview.Errors() > 0) text += QStringLiteral("\n\n") + ErrorsSentence(preview);
  return text + QStringLiteral("\n\n¿Completar los datos bancarios?");
}

}  // namespace

bool CheckSepaData(QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  if (!config.IsConnected()) return false;
  // The callback gets the report lines and answers true only when the person accepts the report
  // window.
  return SepaDataCheck::RunSepaDataCheck(config.DataBase(), [parent](const QStringList& lines) {
    TFRMResultadoProcceso report(parent);
    report.SetLines(lines);
    return RunModal(report) == QDialog::Accepted;
  });
}

void CheckSepaDataIfDue(QWidget*) {
  TDataBaseZUL& db = AppConfig().DataBase();
  if (!SepaDataCheck::IsSepaCheckDue(db)) return;
  // The call with false gives the counts the question is built from; the call with true, made
  // after a yes or when there is nothing to change, gives the counts told as done.
  const TSepaCheckResult preview = SepaDataCheck::CheckSepaData(db, false);
  const QString question = ChangesQuestion(preview);
  if (!question.isEmpty()) {
    // The program proposes it, the person did not ask: declining costs nothing, as it is
    // offered again at the next connection.
    if (Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbNo) != dbYes) {
      QApplication::beep();
      return;
    }
    const TSepaCheckResult done = SepaDataCheck::CheckSepaData(db, true);
    Dialogs::Notify(QStringLiteral("Se han completado los datos bancarios de %1.")
                        .arg(Counts(done, &TSepaTableSummary::changes)));
    return;
  }
  // Nothing to change: the check is recorded as done; errors are told this once.
  SepaDataCheck::CheckSepaData(db, true);
  // Errors are told from the first call's counts, because the result of the second call is not
  // kept.
  if (preview.Errors() > 0) Dialogs::Notify(ErrorsSentence(preview), TDialogIcon::Warning);
}

}  // namespace SepaCheckCommand
