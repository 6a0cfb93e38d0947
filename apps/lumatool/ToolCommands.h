#pragma once
// The command-line front end over the core: batch work for IT staff.
// Exit status: 0 done, 1 the operation failed (Spanish message on stderr),
// 2 the command line is wrong.

#include <QStringList>
#include <QTextStream>

// A command line that is not one of lumatool's (status 2, the message and the usage).
struct TToolUsageError {
  QString message;
};

// `in` is read only when the statement comes from standard input ("-").
int RunTool(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

// One line of a query result as lumatool prints it (values separated by tabs).
class TSQLDataSet;
class TField;
// One value as lumatool prints it: NULL, True/False, dd/mm/yyyy hh:nn:ss, an amount...
QString FormatValue(const TField& field);
QString FormatRow(TSQLDataSet& dataSet);
QString FormatHeader(TSQLDataSet& dataSet);
