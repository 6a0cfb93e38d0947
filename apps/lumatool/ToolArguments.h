#pragma once
// Named values of a command line: "--name VALUE" taken out of the arguments, and a
// day written dd/mm/yyyy.

#include <QString>
#include <QStringList>

#include "platform/core/DayDate.h"

// Takes "--name VALUE" out of the arguments; empty when absent. Raises
// TToolUsageError when the value is missing.
QString TakeValue(QStringList& args, const QString& name);

// The day of a dd/mm/yyyy text; raises TToolUsageError naming the option otherwise.
TDateTime ParseDay(const QString& text, const QString& name);
