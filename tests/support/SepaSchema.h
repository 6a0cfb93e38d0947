#pragma once
// Validation of a written SEPA direct-debit file against the pain.008.001.02 schema
// (tests/data/sepa) with xmllint.

#include <QString>

// Empty when the file validates; xmllint's output otherwise.
QString SepaSchemaErrors(const QString& file);
