/*
 * Splits a select list into columns and decides which ones get a generated Expr alias.
 * Parenthesised groups are skipped through each '(' token's match, so commas and clause keywords
 * inside calls or subqueries are ignored. JetEmitter::Select calls ListEnd once, then ColumnEnd,
 * IsUnnamed and Alias for each column in turn.
 */
#include "platform/zul/dialect/JetColumnNames.h"

namespace {

// Ends an operand, so that a name after it is an alias ("Count(*) n", "'a' b").
bool EndsOperand(const JetEmitter& em, int i) {
  // A token that is neither a word nor an operator (a number, string, date or quoted name) counts
  // as the end of an operand. Keywords other than True, False, Null and End do not, so a name
  // after NOT is not taken as an alias.
  const JetToken& t = em.T(i);
  switch (t.kind) {
    case JetToken::Word:
      return t.kw == JetKw::None || t.kw == JetKw::True || t.kw == JetKw::False || t.kw == JetKw::Null ||
             t.kw == JetKw::End;
    case JetToken::Op:
      return t.op == JetOp::RParen;
    default:
      return true;
  }
}

}  // namespace

int JetColumnNames::ListEnd(const JetEmitter& em, int b, int e) {
  for (int j = b; j < e; ++j) {
    const JetToken& t = em.T(j);
    if (t.kind == JetToken::Op && t.op == JetOp::LParen) {
      j = t.match;
      continue;
    }
    if (t.kind != JetToken::Word) continue;
    switch (t.kw) {
      case JetKw::From:
      case JetKw::Into:
      case JetKw::Where:
      case JetKw::Group:
      case JetKw::Having:
      case JetKw::Order:
      case JetKw::Limit:
      case JetKw::Offset:
      case JetKw::Union:
        return j;
      default:
        break;
    }
  }
  return e;
}

int JetColumnNames::ColumnEnd(const JetEmitter& em, int b, int e) {
  int j = b;
  while (j < e && !em.IsOp(j, JetOp::Comma)) j = em.IsOp(j, JetOp::LParen) ? em.T(j).match + 1 : j + 1;
  return j;
}

bool JetColumnNames::IsUnnamed(const JetEmitter& em, int b, int e) {
  if (b >= e || em.IsBareColumn(b, e)) return false;
  if (em.IsOp(e - 1, JetOp::Star) && (e == b + 1 || em.ChainEnd(b, e) == e)) return false;  // * and t.*
  if (em.Find(b, e, JetKw::As) < e) return false;
  // In "Count(*) n" the last token is a name and ")" ends an operand, so the column already has an
  // alias. In "a + b" the last token is a name but "+" does not end an operand, so the column gets
  // an Expr alias.
  return !(e - b >= 2 && em.IsName(e - 1) && EndsOperand(em, e - 2));
}

QString JetColumnNames::Alias(int column) { return QStringLiteral(" AS \"Expr%1\"").arg(1000 + column); }
