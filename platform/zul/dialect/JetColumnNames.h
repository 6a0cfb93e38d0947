#pragma once
// Jet's names for the computed columns of a select list: an expression without an alias
// is "Expr1000", "Expr1001", ... after its position in the list (the first column is
// 1000), where SQLite would name it after its text ("?" for a parameter).

#include "platform/zul/dialect/JetEmitter.h"

#include <QString>

class JetColumnNames {
public:
  // The end of the select list that starts at b: its first clause at depth 0 (FROM,
  // INTO, WHERE, GROUP, HAVING, ORDER, LIMIT, OFFSET, UNION), or e.
  static int ListEnd(const JetEmitter& em, int b, int e);
  // The end of the column that starts at b: the next comma at depth 0, or e.
  static int ColumnEnd(const JetEmitter& em, int b, int e);
  // True when the column [b, e) is an expression with no alias: not a field, not *.
  static bool IsUnnamed(const JetEmitter& em, int b, int e);
  // The alias of the column at that position: ` AS "Expr1000"` for the first.
  static QString Alias(int column);
};
