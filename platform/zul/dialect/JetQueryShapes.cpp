/*
 * Rewrites query text for grid views. OrderedBy and Narrowed tokenize Jet text and splice a new
 * clause into the last top-level statement by character position. Only tokens outside parentheses
 * are looked at, so subqueries are never touched. Page and RowOfKey instead wrap an already
 * translated SqliteStatement as a subquery. The query's own parameters stay first, and theirs
 * follow in the order their placeholders appear in the new text.
 */
#include "platform/zul/dialect/JetQueryShapes.h"

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/zul/dialect/JetTokenizer.h"

namespace {

// Wraps the name in double quotes and doubles any quote inside it, so a"b becomes "a""b" and reads
// as one identifier.
QString Quoted(const QString& identifier) {
  QString inner = identifier;
  return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// "Ana_1%" matches itself only, then anything: the engine's LIKE wildcards escaped.
QString PrefixPattern(const QString& prefix) {
  QString pattern;
  pattern.reserve(prefix.size() + 4);
  // Each backslash, percent sign and underscore gets a backslash before it, to match the ESCAPE
  // '\' clause that Page writes. For example, Ana_1 becomes Ana\_1 and then the final %.
  for (QChar c : prefix) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      pattern += QLatin1Char('\\');
    pattern += c;
  }
  return pattern + QLatin1Char('%');
}

// The query as a subquery, narrowed and limited.
SqliteStatement Wrapped(const SqliteStatement& query, const QString& where, const QString& tail) {
  SqliteStatement wrapped;
  wrapped.sql =
      QStringLiteral("SELECT * FROM (") + query.sql + QStringLiteral(") AS lookup_rows") + where + tail;
  // The query's parameters go first because its placeholders come before any in the WHERE and tail
  // text; callers append theirs after.
  wrapped.params = query.params;
  return wrapped;
}

}  // namespace

QString JetQueryShapes::OrderedBy(const QString& jetSql, const QString& field, bool descending) {
  std::vector<JetToken> tokens;
  JetTokenizer::Tokenize(jetSql, tokens);
  // Trailing semicolons are ignored, so the clause goes in before them. A text with nothing but
  // semicolons comes back unchanged.
  int last = static_cast<int>(tokens.size()) - 1;
  while (last >= 0 && tokens[last].kind == JetToken::Op && tokens[last].op == JetOp::Semicolon) --last;
  if (last < 0) return jetSql;
  int depth = 0;
  int start = 0;
  int order = -1;
  int tail = -1;  // the first LIMIT/OFFSET after the order
  for (int i = 0; i <= last; ++i) {
    const JetToken& t = tokens[i];
    if (t.kind == JetToken::Op) {
      if (t.op == JetOp::LParen) ++depth;
      if (t.op == JetOp::RParen) --depth;
      // A top-level semicolon starts a new statement, so only the last statement's clauses are
      // kept.
      if (t.op == JetOp::Semicolon && depth == 0) {
        start = i + 1;
        order = tail = -1;
      }
      continue;
    }
    if (depth != 0 || t.kind != JetToken::Word || i < start) continue;
    if (t.kw == JetKw::Top) {
      throw EDatabaseError(QStringLiteral("Una consulta con TOP no se puede ordenar de otro modo"));
    }
    // A later ORDER BY replaces an earlier one and forgets any LIMIT seen before it; only a LIMIT
    // or OFFSET after the order stays in place.
    if (t.kw == JetKw::Order && i < last && tokens[i + 1].kw == JetKw::By) {
      order = i;
      tail = -1;
    } else if ((t.kw == JetKw::Limit || t.kw == JetKw::Offset) && tail < 0) {
      tail = i;
    }
  }
  // Example: in SELECT a FROM t ORDER BY b LIMIT 5 the span runs from ORDER up to LIMIT, space
  // included, and becomes ORDER BY [f] plus a space. With neither clause the span is empty, just
  // after the last token, and a leading space is added.
  const int end = tail >= 0 ? tokens[tail].pos : tokens[last].pos + tokens[last].len;
  const int from = order >= 0 ? tokens[order].pos : end;
  const QString clause =
      QStringLiteral("ORDER BY [%1]%2").arg(field, descending ? QStringLiteral(" DESC") : QString());
  QString sql = jetSql;
  sql.replace(from, end - from,
              (order >= 0 ? QString() : QStringLiteral(" ")) + clause +
                  (tail >= 0 ? QStringLiteral(" ") : QString()));
  return sql;
}

QString JetQueryShapes::Narrowed(const QString& jetSql, const QStringList& conditions) {
  QStringList kept;
  for (const QString& condition : conditions) {
    // Blank conditions are dropped. Tokenizing also raises on unbalanced parentheses or an
    // unterminated literal in a condition.
    if (condition.trimmed().isEmpty()) continue;
    // Each condition must stand on its own: balanced, one expression, no statement.
    std::vector<JetToken> own;
    JetTokenizer::Tokenize(condition, own);
    for (const JetToken& t : own) {
      if (t.kind == JetToken::Op && t.op == JetOp::Semicolon)
        throw EDatabaseError(QStringLiteral("Un filtro de la lista no es una condición válida"));
    }
    // The parentheses stop an OR inside one condition from binding across the AND that joins them.
    kept << QLatin1Char('(') + condition.trimmed() + QLatin1Char(')');
  }
  if (kept.isEmpty()) return jetSql;
  std::vector<JetToken> tokens;
  JetTokenizer::Tokenize(jetSql, tokens);
  int last = static_cast<int>(tokens.size()) - 1;
  while (last >= 0 && tokens[last].kind == JetToken::Op && tokens[last].op == JetOp::Semicolon) --last;
  int start = 0;
  for (int i = 0; i <= last; ++i) {
    if (tokens[i].kind == JetToken::Op && tokens[i].op == JetOp::Semicolon) start = i + 1;
  }
  const auto refused = [] {
    return EDatabaseError(
        QStringLiteral("Esta lista no admite filtros: su consulta no es una selección simple"));
  };
  // An empty text is refused, and so is a last statement that does not start with SELECT,
  // including one that starts with a parenthesis.
  if (start > last || tokens[start].kw != JetKw::Select) throw refused();
  int depth = 0;
  int where = -1;
  int tail = -1;  // the first GROUP BY, HAVING, ORDER BY or LIMIT after the FROM
  for (int i = start; i <= last; ++i) {
    const JetToken& t = tokens[i];
    if (t.kind == JetToken::Op) {
      if (t.op == JetOp::LParen) ++depth;
      if (t.op == JetOp::RParen) --depth;
      continue;
    }
    if (depth != 0 || t.kind != JetToken::Word) continue;
    if (t.kw == JetKw::Union) throw refused();
    // Only the first top-level WHERE before any tail clause counts. A WHERE inside a subquery sits
    // deeper than zero and is skipped.
    if (t.kw == JetKw::Where && where < 0 && tail < 0) where = i;
    const bool clause =
        (t.kw == JetKw::Group || t.kw == JetKw::Order) && i < last && tokens[i + 1].kw == JetKw::By;
    if (tail < 0 && (clause || t.kw == JetKw::Having || t.kw == JetKw::Limit || t.kw == JetKw::Offset))
      tail = i;
  }
  const int end = tail >= 0 ? tokens[tail].pos : tokens[last].pos + tokens[last].len;
  QString sql = jetSql;
  // Example: SELECT * FROM t WHERE a=1 OR b=2 ORDER BY c with the condition x>3 becomes SELECT *
  // FROM t WHERE (a=1 OR b=2) AND (x>3) ORDER BY c.
  if (where >= 0) {
    const int from = tokens[where].pos + tokens[where].len;
    const QString own = jetSql.mid(from, end - from).trimmed();
    sql.replace(from, end - from,
                QStringLiteral(" (") + own + QStringLiteral(") AND ") + kept.join(QStringLiteral(" AND ")) +
                    (tail >= 0 ? QStringLiteral(" ") : QString()));
  } else {
    // Without a WHERE, one is inserted at the tail clause, which already has a space before it, or
    // else appended after the last token with a leading space.
    sql.replace(end, 0,
                (tail >= 0 ? QString() : QStringLiteral(" ")) + QStringLiteral("WHERE ") +
                    kept.join(QStringLiteral(" AND ")) + (tail >= 0 ? QStringLiteral(" ") : QString()));
  }
  return sql;
}

SqliteStatement JetQueryShapes::Page(const SqliteStatement& query, const QString& filterColumn,
                                     const QString& prefix, qint64 limit, qint64 offset) {
  // With an empty prefix no WHERE is written and no pattern is bound. The parameters are then the
  // query's, then limit, then offset.
  QString where;
  if (!prefix.isEmpty())
    where = QStringLiteral(" WHERE ") + Quoted(filterColumn) + QStringLiteral(" LIKE ? ESCAPE '\\'");
  SqliteStatement page = Wrapped(query, where, QStringLiteral(" LIMIT ? OFFSET ?"));
  if (!prefix.isEmpty()) page.params << PrefixPattern(prefix);
  page.params << limit << offset;
  return page;
}

SqliteStatement JetQueryShapes::RowOfKey(const SqliteStatement& query, const QString& keyColumn,
                                         const QVariant& key) {
  // LIMIT 1 keeps only the first matching row, and the key is bound as a parameter rather than
  // written into the text.
  SqliteStatement row = Wrapped(query, QStringLiteral(" WHERE ") + Quoted(keyColumn) + QStringLiteral(" = ?"),
                                QStringLiteral(" LIMIT 1"));
  row.params << key;
  return row;
}
