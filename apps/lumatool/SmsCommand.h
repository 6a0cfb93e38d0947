#pragma once
// lumatool's SMS sending:
//   sms send FILE TABLE (--keys KEY,...|--all) --text TEXT [--gateway URL]...
//       [--user U --password P --sender S] [--per-recipient] [--yes|--no]
// TABLE is a table whose form has the button that sends SMS (its arguments name the
// ID, name, phone and further fields); the recipients with a valid number are sent
// the text as the window would. Prints the log; status 1 when anything was not sent.
// Addresses given with --gateway replace the school's list; the password goes only over
// https, or over plain http to this machine's loopback address.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

std::optional<int> RunSmsCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "sms": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kSmsCommand;
