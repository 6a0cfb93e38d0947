#pragma once
// lumatool invoices collect|return|cancel-return|cancel-collection|delete: an invoice
// action applied to the invoices given, in one transaction, the questions answered
// by the command line.

#include <QStringList>
#include <QTextStream>
#include <optional>

// Runs "invoices ACTION FILE KEY... [--date dd/mm/yyyy] [--payment-method KEY]
// [--reason CODE] [--rebill | --no-rebill] [--yes | --no | --answers LIST]"; nullopt when
// ACTION is none of the five. Prints one line per invoice processed (key and
// description, separated by a tab) and a last one with the count and the total.
std::optional<int> RunInvoiceActionsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
