/*
 * Maps a column's declared SQL type to a TFieldType by its prefix, and names each TFieldType as
 * text. FromDeclaredType trims and uppercases the declaration, then tries the prefixes in a fixed
 * order, so the first that matches wins. A declaration that matches none leaves ftUnknown with
 * size 0.
 */
#include "platform/zul/FieldType.h"

#include <QByteArray>

TDeclaredType FromDeclaredType(const QString& declared) {
  TDeclaredType c;
  const QByteArray d = declared.toUtf8().trimmed().toUpper();
  if (d.startsWith("CURRENCY")) {
    c.type = TFieldType::ftCurrency;
  } else if (d.startsWith("DATETIME")) {
    c.type = TFieldType::ftDateTime;
  } else if (d.startsWith("DATE")) {
    c.type = TFieldType::ftDate;
  } else if (d.startsWith("TIME")) {
    c.type = TFieldType::ftTime;
  } else if (d.startsWith("BOOLEAN") || d.startsWith("BIT")) {
    c.type = TFieldType::ftBoolean;
  } else if (d.startsWith("LONGTEXT") || d.startsWith("MEMO")) {
    c.type = TFieldType::ftMemo;
  } else if (d.startsWith("VARCHAR") || d.startsWith("TEXT") || d.startsWith("CHAR")) {
    c.type = TFieldType::ftWideString;
    const int open = d.indexOf('(');
    const int close = d.indexOf(')');
    // Takes the number between the first parentheses, so "VARCHAR(40)" gives 40. With no
    // parentheses, or a ')' before the '(', the size is 255. Text that toInt cannot read gives 0.
    c.size = (open > 0 && close > open) ? d.mid(open + 1, close - open - 1).toInt() : 255;
  } else if (d.startsWith("SMALLINT")) {
    c.type = TFieldType::ftSmallint;
  } else if (d.startsWith("INTEGER") || d.startsWith("INT")) {
    c.type = TFieldType::ftInteger;
  } else if (d.startsWith("DOUBLE") || d.startsWith("REAL") || d.startsWith("FLOAT")) {
    c.type = TFieldType::ftFloat;
  } else if (d.startsWith("BLOB")) {
    c.type = TFieldType::ftBlob;
  }
  return c;
}

const char* FieldTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::ftUnknown:
      return "ftUnknown";
    case TFieldType::ftString:
      return "ftString";
    case TFieldType::ftSmallint:
      return "ftSmallint";
    case TFieldType::ftInteger:
      return "ftInteger";
    case TFieldType::ftWord:
      return "ftWord";
    case TFieldType::ftBoolean:
      return "ftBoolean";
    case TFieldType::ftFloat:
      return "ftFloat";
    case TFieldType::ftCurrency:
      return "ftCurrency";
    case TFieldType::ftDate:
      return "ftDate";
    case TFieldType::ftTime:
      return "ftTime";
    case TFieldType::ftDateTime:
      return "ftDateTime";
    case TFieldType::ftAutoInc:
      return "ftAutoInc";
    case TFieldType::ftMemo:
      return "ftMemo";
    case TFieldType::ftWideString:
      return "ftWideString";
    case TFieldType::ftLargeint:
      return "ftLargeint";
    case TFieldType::ftBlob:
      return "ftBlob";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  return "ftUnknown";
}
