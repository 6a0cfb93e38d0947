#pragma once
// The answers of a command line to the questions a rule asks: --yes (Yes to all),
// --no (No to all) or --answers S,N,C,... (in order). Without them a question is an
// error that names it.

#include <QStringList>
#include <QTextStream>
#include <deque>
#include <functional>
#include <optional>

#include "platform/core/Dialogs.h"

struct TAnswerOptions {
  std::optional<TDialogButton> always;
  std::deque<TDialogButton> answers;
};

// Takes the answer options out of `args`; raises TToolUsageError on a second one or
// an unknown answer.
TAnswerOptions TakeAnswerOptions(QStringList& args);

// Runs `body` with the command line as the person answering; returns 1 when a
// question went unanswered or an error was shown, 0 otherwise.
int RunAnswering(const TAnswerOptions& options, QTextStream& out, QTextStream& err,
                 const std::function<void()>& body);
