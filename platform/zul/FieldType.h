#pragma once
// Field types of datasets and of SQL literals.

#include <QString>

enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftDate,
  ftTime,
  ftDateTime,
  ftAutoInc,
  ftMemo,
  ftWideString,
  ftLargeint,
  ftBlob,
};

const char* FieldTypeName(TFieldType type);

// The field type a column's declared type names (see the schema's DDL), with the
// size of a text.
struct TDeclaredType {
  TFieldType type = TFieldType::ftUnknown;
  int size = 0;
};
TDeclaredType FromDeclaredType(const QString& declared);
