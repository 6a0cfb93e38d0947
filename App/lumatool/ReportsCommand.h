#pragma once
// lumatool reports / print: the reports a company file can print, and one printed
// into a PDF file through "DoPrintIDReport".

#include <QStringList>
#include <QTextStream>
#include <optional>

// Runs "reports FILE" (number, kind, data object and name, one report a line) and
// "print FILE REPORT [--where CONDITION] --pdf OUT.pdf"; nullopt when `args` is
// neither. A malformed command raises TToolUsageError. Printing needs a
// QGuiApplication (main makes one for "print").
std::optional<int> RunReportsCommand(const QStringList& args, QTextStream& out);
