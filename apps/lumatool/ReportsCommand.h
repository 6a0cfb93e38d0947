#pragma once
// lumatool reports / print / report: the reports a company file can print, one printed
// into a PDF file by the report engine, and a definition exported to a file or
// imported from one as the person's report resource.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "reports FILE" (number, kind, data object and name, one report a line) and
// "print FILE REPORT [--where CONDITION] --pdf OUT.pdf" and "report export|import
// FILE NUMBER DEFINITION-FILE" (number, kind and name of the report); nullopt for
// another command. A malformed command raises TToolUsageError. Printing needs a
// QGuiApplication (main makes one for "print").
std::optional<int> RunReportsCommand(const QStringList& args, QTextStream& out);

// lumatool's verbs "reports", "print", "report", "report-cards": usage, help and runner (ToolCommands.cpp
// lists them).
extern const TToolCommand kReportsCommand;
extern const TToolCommand kPrintCommand;
extern const TToolCommand kReportCommand;
extern const TToolCommand kReportCardsCommand;
