#pragma once
// A lumatool verb that runs a process core on a company file: the stored current
// centre loaded, the core's report printed line by line, its questions answered by
// the command line's answers.

#include <QString>
#include <QTextStream>
#include <QVariantMap>

#include "apps/lumatool/AnswerOptions.h"

int RunProcessCore(const QString& company, const QString& core, const QVariantMap& arguments,
                   const TAnswerOptions& answers, QTextStream& out, QTextStream& err);
