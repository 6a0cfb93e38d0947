#pragma once
// lumatool's bank commands: iban, ccc, bic, nif and sepa. One result per line.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// The exit status of a bank command; nullopt when `args` is no well-formed bank
// command (the caller prints the usage). Errors of the operations propagate as
// exceptions.
std::optional<int> RunBankCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verbs "iban", "ccc", "bic", "nif": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kIbanCommand;
extern const TToolCommand kCccCommand;
extern const TToolCommand kBicCommand;
extern const TToolCommand kNifCommand;
