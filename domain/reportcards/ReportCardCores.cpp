/*
 * Locks or unlocks a report card and copies a format's concept fields into it, both as process
 * cores registered under the header's names and as helpers the form shares. Each core reads the
 * required "Boletin" argument, checks that the card exists, asks for confirmation and reports one
 * tab-separated line, which ends in "sin cambios" when the user declines. The lock core reads the
 * lock before and after the toggle, so the report shows the stored outcome. The import core
 * refuses a locked card, then writes every format field in one update inside a transaction it
 * commits. FormatFields is the one list of stems that both CopyFormat and the import walk, so
 * their order matches.
 */
#include "domain/reportcards/ReportCardCores.h"

#include <QString>
#include <QStringList>

#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/reportcards/ReportCardRules.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace ReportCardCores {

namespace {

// The key comes from QString::number, so only digits reach the condition.
QString CardCondition(int card) { return QStringLiteral("IDBoletinNotasT24=") + QString::number(card); }

// toInt turns a non-numeric argument into 0, and that 0 then goes through the same existence check
// as any other key.
int CardArgument(TDataBaseZUL& db, const TProcessRun& run) {
  const int card = ProcessCores::RequiredArgument(run, QStringLiteral("Boletin")).toInt();
  if (Var::IsNullOrEmpty(LlegeixCamp(db, QStringLiteral("T24BoletinesNotas"),
                                     QStringLiteral("IDBoletinNotasT24"), CardCondition(card))))
    throw Exception(QStringLiteral("No existe el boletín de notas %1").arg(card));
  return card;
}

// A null QVariant converts to false, so a card whose lock cannot be read counts as unlocked here.
bool Locked(TDataBaseZUL& db, int card) {
  return LlegeixCamp(db, QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24"),
                     CardCondition(card))
      .toBool();
}

void LockCore(TProcessRun& run) {
  TDataBaseZUL& db = RuleDataBase::Of(run);
  const int card = CardArgument(db, run);
  // The lock is read before asking so that the question names the right action: when locked, it
  // offers to unlock.
  const bool locked = Locked(db, card);
  // Yes is the default button, unlike the import's question, which defaults to No.
  if (Dialogs::Ask(AskLock(locked), TDialogIcon::Warning, dbYes | dbNo, dbYes) != dbYes) {
    ProcessCores::Report(run, {QStringLiteral("Boletín\t%1\tsin cambios").arg(card)});
    return;
  }
  // The report below reads the lock again instead of negating `locked`, so it shows what the
  // database now holds.
  ToggleLock(db, card);
  ProcessCores::Report(
      run, {QStringLiteral("Boletín\t%1\t%2")
                .arg(card)
                .arg(Locked(db, card) ? QStringLiteral("bloqueado") : QStringLiteral("desbloqueado"))});
}

void ImportCore(TProcessRun& run) {
  TDataBaseZUL& db = RuleDataBase::Of(run);
  const int card = CardArgument(db, run);
  const int formatKey = ProcessCores::RequiredArgument(run, QStringLiteral("Formato")).toInt();
  auto format =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T23FormatosBoletinesNotas WHERE IDFormatoBoletinT23=") +
                        QString::number(formatKey));
  format->Open();
  // An unknown format throws before the lock check and before any question.
  if (format->IsEmpty()) throw Exception(QStringLiteral("No existe el formato de boletín %1").arg(formatKey));
  // What the card's form refuses to edit, the core refuses too.
  ReportCardRules::ExigeBoletinDesbloqueado(db, card);
  if (Dialogs::Ask(QStringLiteral("¿Copiar el formato seleccionado a este registro?"), TDialogIcon::Question,
                   dbYes | dbNo, dbNo) != dbYes) {
    ProcessCores::Report(run, {QStringLiteral("Boletín\t%1\tsin cambios").arg(card)});
    return;
  }
  QStringList assignments;
  // One assignment per stem, for example "FormatoConc1T24=<value of FormatoConc1T23>", which gives
  // 24 in all with values rendered by ValorSQL.
  for (const QString& stem : FormatFields())
    assignments << stem + QStringLiteral("T24=") +
                       ValorSQL(db, format->FieldByName(stem + QStringLiteral("T23")).Value());
  // Commit runs only after the update returns; an exception from ModificaRegistres skips it.
  TTransaction transaction(db);
  ModificaRegistres(db, QStringLiteral("T24BoletinesNotas"), assignments.join(QStringLiteral(", ")),
                    CardCondition(card));
  transaction.Commit();
  ProcessCores::Report(run, {QStringLiteral("Boletín\t%1\tformato %2 copiado").arg(card).arg(formatKey)});
}

}  // namespace

// A locked card (true) gets the "Desbloquear" wording, because the toggle will unlock it.
QString AskLock(bool bloqueado) {
  return QStringLiteral("Está seguro que desea\n") +
         (bloqueado ? QStringLiteral("Desbloquear el boletín") : QStringLiteral("Bloquear el boletín")) +
         QStringLiteral("\n\n¿Continuar?");
}

// No existence or lock check is made here; a key that matches no row updates nothing.
void ToggleLock(TDataBaseZUL& db, int idBoletin) {
  // The stored value is negated, not the one read: the database has the last word.
  ModificaRegistres(db, QStringLiteral("T24BoletinesNotas"),
                    QStringLiteral("BloqueadoT24=(NOT BloqueadoT24)"), CardCondition(idBoletin));
}

// The eight FormatoConc stems come first, then NombreConc, then ValoresConc, 24 in all; for
// example, index 8 is "NombreConc1".
QStringList FormatFields() {
  QStringList stems;
  for (const char* kind : {"FormatoConc", "NombreConc", "ValoresConc"}) {
    for (int n = 1; n <= 8; ++n) stems << QString::fromLatin1(kind) + QString::number(n);
  }
  return stems;
}

// This only sets field values. Putting the card in edit or insert and posting it are left to the
// caller.
void CopyFormat(TSQLDataSet& boletin, TSQLDataSet& formato) {
  for (const QString& stem : FormatFields())
    boletin.FieldByName(stem + QStringLiteral("T24"))
        .SetValue(formato.FieldByName(stem + QStringLiteral("T23")).Value());
}

// The cores receive their arguments under exactly the names listed here; CardArgument and
// ImportCore ask for "Boletin" and "Formato".
void RegisterProcesses() {
  ProcessCores::Register({QString(kCambioBloqueadoBoletin),
                          QStringLiteral("Bloquea o desbloquea un boletín de notas"),
                          {QStringLiteral("Boletin")},
                          &LockCore});
  ProcessCores::Register({QString(kImportarFormatoBoletin),
                          QStringLiteral("Copia un formato de boletín en un boletín de notas y lo guarda"),
                          {QStringLiteral("Boletin"), QStringLiteral("Formato")},
                          &ImportCore});
}

}  // namespace ReportCardCores
