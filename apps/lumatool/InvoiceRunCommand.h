#pragma once
// lumatool invoices run: the monthly invoice run of the current centre on a company
// file, with the options stored in it, the final question answered by the command
// line.

#include <QStringList>
#include <QTextStream>

// Runs "invoices run FILE --year YYYY --month M --date dd/mm/yyyy --series CODE
// [--students all|KEY,KEY...] [--yes | --no | --answers LIST]". Prints one line per invoice created (key,
// series, number, student, total, separated by tabs) and a last one with the count and the grand total.
int RunInvoiceRunCommand(const QStringList& args, QTextStream& out, QTextStream& err);
