/*
 * Helpers that take "--name VALUE" pairs out of an argument list and parse dd/MM/yyyy days,
 * raising TToolUsageError on bad input.
 */
#include "apps/lumatool/ToolArguments.h"

#include <QDate>

#include "apps/lumatool/ToolCommands.h"

QString TakeValue(QStringList& args, const QString& name) {
  const qsizetype at = args.indexOf(name);
  if (at < 0) return QString();
  // Only the first occurrence is taken; a name in the last position has no value.
  if (at + 1 >= args.size()) throw TToolUsageError{QStringLiteral("Falta el valor de %1").arg(name)};
  const QString value = args.at(at + 1);
  args.remove(at, 2);
  return value;
}

TDateTime ParseDay(const QString& text, const QString& name) {
  const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
  if (!day.isValid()) throw TToolUsageError{QStringLiteral("Fecha no válida para %1: «%2»").arg(name, text)};
  return DayDate::FromDate(day);
}
