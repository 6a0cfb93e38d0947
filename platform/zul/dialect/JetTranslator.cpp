/*
 * Translates one Jet SQL statement into one or more SQLite statements, collected in a
 * JetTranslation. Translate tokenizes the text, isolates the single non-empty statement between
 * semicolons, and hands its token range to a StatementWriter. The writer dispatches on the leading
 * keyword and writes through JetEmitter objects, each tied to a statement it appends to the
 * output. SELECT and INSERT go through the emitter's Select or Range. UPDATE and DELETE over one
 * table are written almost as they stand, while over a join they are rebuilt around rowids with
 * JetJoin. Display renders the result with its parameters written back as literals.
 */
#include "platform/zul/dialect/JetTranslator.h"

#include "platform/zul/dialect/JetEmitter.h"
#include "platform/zul/dialect/JetJoin.h"
#include "platform/zul/dialect/JetTokenizer.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

// Statement rewrites. SQLite lacks three Jet forms that the rules use:
// - UPDATE over a join: SQLite updates one table per statement and takes the new
//   values from an UPDATE ... FROM. The values of every target are computed first
//   (for several targets into a temporary table), so each expression sees the rows as
//   they were before the statement, as in Jet.
// - DELETE t.* FROM <join>: becomes DELETE FROM t WHERE rowid IN (SELECT t.rowid ...).
// - SELECT TOP n / DISTINCTROW / SELECT ... INTO t: LIMIT n / DISTINCT / CREATE TABLE AS.

namespace {

using TableRef = JetJoin::TableRef;

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class StatementWriter {
public:
  StatementWriter(QStringView src, const std::vector<JetToken>& tokens, JetTranslation& out)
      : m_src(src), m_tokens(tokens), m_out(out) {
    // Counts String, Number and Date tokens, and New reserves that many parameters for each
    // statement.
    for (const JetToken& t : tokens) {
      m_literals += t.kind == JetToken::String || t.kind == JetToken::Number || t.kind == JetToken::Date;
    }
  }

  void Write(int b, int e);

private:
  // Appends an empty statement to the output and returns an emitter that writes into it. Appending
  // more statements can move earlier ones in the vector, which WriteUpdate guards against by
  // reserving first.
  JetEmitter New() {
    SqliteStatement& st = m_out.statements.emplace_back();
    st.sql.reserve(m_src.size() + 16);
    st.params.reserve(m_literals);
    return JetEmitter(m_src, m_tokens, st);
  }
  const JetToken& T(int i) const { return m_tokens[static_cast<size_t>(i)]; }
  QStringView NameOf(int i) const { return JetTokenizer::NameOf(m_src, T(i)); }

  // Bounds-checked, so callers may look past the last token. It compares the word's text without
  // regard to case.
  bool IsWord(int i, QStringView word) const {
    return i < static_cast<int>(m_tokens.size()) && T(i).kind == JetToken::Word && SameName(NameOf(i), word);
  }
  void WriteStatement(int b, int e);
  void WriteSelect(int b, int e);
  void WriteInsert(int b, int e);
  void WriteUpdate(int b, int e);
  void WriteDelete(int b, int e);
  bool IsSimpleTable(const JetEmitter& em, int b, int e) const;
  int FindRef(const std::vector<TableRef>& refs, QStringView qualifier) const;
  // Raises when the target sits in a parenthesised join that could not be flattened.
  void CheckReachable(const JetJoin& join, const TableRef& ref) const;
  int RefBySuffix(const std::vector<TableRef>& refs, QStringView field) const;
  // The name to qualify the columns of a reference with: its alias, else its name.
  int QualifierOf(const TableRef& ref) const { return ref.alias >= 0 ? ref.alias : ref.name; }

  QStringView m_src;
  const std::vector<JetToken>& m_tokens;
  JetTranslation& m_out;
  int m_literals = 0;
};

// Accepts t, t a or t AS a, as the emitter's IsName and IsKw judge them. Anything longer, such as
// a join, is not a simple table.
bool StatementWriter::IsSimpleTable(const JetEmitter& em, int b, int e) const {
  if (!em.IsName(b)) return false;
  if (e == b + 1) return true;
  if (e == b + 2) return em.IsName(b + 1);
  return e == b + 3 && em.IsKw(b + 1, JetKw::As) && em.IsName(b + 2);
}

// Three passes in order of precedence: an alias, then the name of a table that has no alias, then
// the name of any table. So in T1 AS a, T1 is still found through its name when no alias is called
// T1. The first match wins, and no match is a syntax error.
int StatementWriter::FindRef(const std::vector<TableRef>& refs, QStringView qualifier) const {
  for (size_t k = 0; k < refs.size(); ++k) {
    if (refs[k].alias >= 0 && SameName(NameOf(refs[k].alias), qualifier)) return static_cast<int>(k);
  }
  for (size_t k = 0; k < refs.size(); ++k) {
    if (refs[k].alias < 0 && SameName(NameOf(refs[k].name), qualifier)) return static_cast<int>(k);
  }
  for (size_t k = 0; k < refs.size(); ++k) {
    if (SameName(NameOf(refs[k].name), qualifier)) return static_cast<int>(k);
  }
  JetTokenizer::SyntaxError(QStringLiteral("la tabla %1 no forma parte de la instrucción").arg(qualifier));
}

void StatementWriter::CheckReachable(const JetJoin& join, const TableRef& ref) const {
  // A nested target is refused only when the join stays parenthesised after Write(); otherwise its
  // rowid can be named.
  if (!join.IsFlat() && ref.nested) {
    throw EDatabaseError(
        QStringLiteral("No se puede modificar la tabla %1: está dentro de una combinación entre "
                       "paréntesis que no se puede reescribir.")
            .arg(NameOf(ref.name)));
  }
}

// A field ABCT14 belongs to the table of the join whose name starts with "T14".
int StatementWriter::RefBySuffix(const std::vector<TableRef>& refs, QStringView field) const {
  // The field needs at least three characters ending in two digits. The first reference whose name
  // is T or t followed by those digits wins. With no digit suffix or no match, reference 0 is
  // used.
  if (field.size() >= 3 && field[field.size() - 1].isDigit() && field[field.size() - 2].isDigit()) {
    const QStringView digits = field.right(2);
    for (size_t k = 0; k < refs.size(); ++k) {
      const QStringView table = NameOf(refs[k].name);
      if (table.size() >= 3 && (table[0] == u'T' || table[0] == u't') && table.mid(1, 2) == digits) {
        return static_cast<int>(k);
      }
    }
  }
  return 0;
}

// EXPLAIN [QUERY PLAN] of a Jet statement: the plan of its translation.
void StatementWriter::Write(int b, int e) {
  // Without EXPLAIN the statement is written directly. With it, the rest is translated first and
  // the prefix is put in front afterwards.
  if (!IsWord(b, u"EXPLAIN")) return WriteStatement(b, e);
  int i = b + 1;
  QLatin1StringView prefix("EXPLAIN ");
  if (IsWord(i, u"QUERY") && IsWord(i + 1, u"PLAN")) {
    prefix = QLatin1StringView("EXPLAIN QUERY PLAN ");
    i += 2;
  }
  if (i >= e) JetTokenizer::SyntaxError(QStringLiteral("falta la instrucción de EXPLAIN"));
  WriteStatement(i, e);
  // A prefix fits only one statement, so a translation into several, such as an UPDATE of two
  // tables over a join, is refused.
  if (m_out.statements.size() != 1) {
    throw EDatabaseError(QStringLiteral("EXPLAIN no admite una instrucción que se traduce en varias"));
  }
  m_out.statements.front().sql.prepend(prefix);
  // EXPLAIN returns rows whatever the statement is, so the result is marked as a query.
  m_out.isQuery = true;
}

void StatementWriter::WriteStatement(int b, int e) {
  int first = b;
  while (first < e && T(first).kind == JetToken::Op && T(first).op == JetOp::LParen) ++first;
  const JetToken& t = T(first);
  const JetKw kw = t.kind == JetToken::Word ? t.kw : JetKw::None;
  // Only a keyword at the very start is dispatched. A parenthesised SELECT, as in (SELECT ...)
  // UNION ..., or a WITH query goes out through Range as a query.
  if (first == b) {
    switch (kw) {
      case JetKw::Select:
        return WriteSelect(b, e);
      case JetKw::Insert:
        return WriteInsert(b, e);
      case JetKw::Update:
        return WriteUpdate(b, e);
      case JetKw::Delete:
        return WriteDelete(b, e);
      case JetKw::Values:  // rows of literals, as SQLite reads them
        New().Range(b, e);
        m_out.isQuery = true;
        return;
      default:
        break;
    }
  }
  if (kw == JetKw::Select || IsWord(first, u"WITH")) {
    New().Range(b, e);
    m_out.isQuery = true;
    return;
  }
  New().Raw(b, e);  // CREATE, DROP, PRAGMA, ...
  // A PRAGMA may return rows (table_info, integrity_check, a setting's value).
  m_out.isQuery = IsWord(first, u"PRAGMA");
}

void StatementWriter::WriteSelect(int b, int e) {
  JetEmitter em = New();
  // Find returns its end bound when the word is absent, as the checks here rely on. Without FROM,
  // from is e, and INTO is searched for through the whole statement.
  const int from = em.Find(b + 1, e, JetKw::From);
  const int into = em.Find(b + 1, from, JetKw::Into);
  // SELECT ... INTO t FROM ... becomes CREATE TABLE t AS SELECT ...; the INTO word and its table,
  // tokens into and into + 1, are handed to Select as the span [into, into + 2).
  if (into < from) {
    if (!em.IsName(into + 1)) JetTokenizer::SyntaxError(QStringLiteral("falta la tabla de destino de INTO"));
    em.Put(QLatin1StringView("CREATE TABLE "));
    em.NoSpace();
    em.Name(into + 1);
    em.Put(QLatin1StringView(" AS "));
    em.NoSpace();
    em.Select(b, e, into, into + 2);
    m_out.isQuery = false;
    return;
  }
  em.Select(b, e);
  m_out.isQuery = true;
}

void StatementWriter::WriteInsert(int b, int e) {
  JetEmitter em = New();
  m_out.isQuery = false;
  int i = b + 1;
  if (!em.IsKw(i, JetKw::Into)) JetTokenizer::SyntaxError(QStringLiteral("falta INTO en INSERT"));
  ++i;
  if (!em.IsName(i)) JetTokenizer::SyntaxError(QStringLiteral("falta la tabla de INSERT INTO"));
  em.Put(QLatin1StringView("INSERT INTO "));
  em.NoSpace();
  em.Name(i++);
  // A parenthesis right after the table is a column list, unless SELECT follows; then it opens a
  // parenthesised SELECT, written below.
  if (em.IsOp(i, JetOp::LParen) && !em.IsKw(i + 1, JetKw::Select)) {
    const int close = T(i).match;
    em.Put(QLatin1StringView(" ("));
    // Only names and commas may appear between the parentheses. Anything else is a syntax error.
    for (int j = i + 1; j < close; ++j) {
      if (em.IsOp(j, JetOp::Comma)) {
        em.Put(QLatin1StringView(","));
      } else if (em.IsName(j)) {
        em.NoSpace();
        em.Name(j);
      } else {
        JetTokenizer::SyntaxError(QStringLiteral("lista de campos de INSERT INTO no válida"));
      }
    }
    em.Put(QLatin1StringView(")"));
    i = close + 1;
  }
  if (i >= e) JetTokenizer::SyntaxError(QStringLiteral("falta VALUES o SELECT en INSERT INTO"));
  em.Space();
  em.NoSpace();
  // A SELECT source goes through Select so its Jet forms are rewritten too. VALUES and anything
  // else go through Range.
  if (em.IsKw(i, JetKw::Select)) {
    em.Select(i, e);
  } else {
    em.Range(i, e);
  }
}

void StatementWriter::WriteUpdate(int b, int e) {
  m_out.isQuery = false;
  // probe is the translation's first statement. It holds the simple UPDATE, the single-target
  // UPDATE, or the DROP that opens the multi-target sequence.
  JetEmitter probe = New();
  const int set = probe.Find(b + 1, e, JetKw::Set);
  // With no SET, Find returns e. SET right after UPDATE means there is no table.
  if (set >= e || set == b + 1) JetTokenizer::SyntaxError(QStringLiteral("falta SET en UPDATE"));
  const int where = probe.Find(set + 1, e, JetKw::Where);

  struct Assign {
    int field;      // token of the field name
    int qualifier;  // token of its table name or alias, or -1
    int exprB, exprE;
    int target = 0;  // index into the table references
  };
  std::vector<Assign> assigns;
  for (int i = set + 1; i < where;) {
    int end = i;
    // The SET list is split at top-level commas. Parentheses are jumped over through their match,
    // so commas inside a function call stay within one assignment.
    while (end < where && !probe.IsOp(end, JetOp::Comma))
      end = probe.IsOp(end, JetOp::LParen) ? T(end).match + 1 : end + 1;
    const int chainEnd = probe.ChainEnd(i, end);
    // Example: in c.Saldo = c.Saldo + 1 the name chain ends at the =. The field is the token
    // before it and the qualifier c sits two before that. A chain ending in * is no field.
    if (chainEnd == i || !probe.IsOp(chainEnd, JetOp::Eq) || probe.IsOp(chainEnd - 1, JetOp::Star)) {
      JetTokenizer::SyntaxError(QStringLiteral("asignación de SET no válida"));
    }
    if (chainEnd + 1 >= end)
      JetTokenizer::SyntaxError(QStringLiteral("falta el valor de una asignación de SET"));
    Assign a;
    a.field = chainEnd - 1;
    a.qualifier = chainEnd - i >= 3 ? chainEnd - 3 : -1;
    a.exprB = chainEnd + 1;
    a.exprE = end;
    assigns.push_back(a);
    // Steps over the comma; at where, the loop ends.
    i = end < where ? end + 1 : end;
  }
  if (assigns.empty()) JetTokenizer::SyntaxError(QStringLiteral("falta la lista de SET en UPDATE"));

  auto writeWhere = [&](JetEmitter& em) {
    if (where < e) {
      em.Put(QLatin1StringView(" WHERE "));
      em.NoSpace();
      em.Range(where + 1, e);
    }
  };

  // Only the field token of each assignment is written, so UPDATE T SET T.x=1 gives UPDATE T SET
  // x=1.
  if (IsSimpleTable(probe, b + 1, set)) {
    JetEmitter& em = probe;
    em.Put(QLatin1StringView("UPDATE "));
    em.NoSpace();
    em.Range(b + 1, set);
    em.Put(QLatin1StringView(" SET "));
    for (size_t k = 0; k < assigns.size(); ++k) {
      if (k > 0) em.Put(QLatin1StringView(","));
      em.NoSpace();
      em.Name(assigns[k].field);
      em.Put(QLatin1StringView("="));
      em.NoSpace();
      em.Range(assigns[k].exprB, assigns[k].exprE);
    }
    writeWhere(em);
    return;
  }

  const JetJoin join(probe, b + 1, set);
  const std::vector<TableRef>& refs = join.Tables();
  std::vector<int> targets;  // reference indexes in order of first use
  // Assignments without a qualifier are placed by RefBySuffix. Each target is checked once, on
  // first use, and targets keep that order.
  for (Assign& a : assigns) {
    a.target = a.qualifier >= 0 ? FindRef(refs, NameOf(a.qualifier)) : RefBySuffix(refs, NameOf(a.field));
    if (std::find(targets.begin(), targets.end(), a.target) == targets.end()) {
      targets.push_back(a.target);
      CheckReachable(join, refs[static_cast<size_t>(a.target)]);
    }
  }

  // The SELECT over the original join that computes every new value: the rowid of
  // each target (__r<k>) and each expression (__c<n>).
  auto writeValues = [&](JetEmitter& em) {
    // With a.x=<e1> and b.y=<e2> this writes SELECT a.rowid AS __r1,b.rowid AS __r2,<e1> AS
    // __c1,<e2> AS __c2 FROM <join> WHERE .... The comma after the last __r is followed by an
    // expression because assigns is not empty.
    em.Put(QLatin1StringView("SELECT "));
    for (size_t k = 0; k < targets.size(); ++k) {
      em.NoSpace();
      em.Name(QualifierOf(refs[static_cast<size_t>(targets[k])]));
      em.Put(QStringLiteral(".rowid AS __r%1,").arg(k + 1));
    }
    for (size_t n = 0; n < assigns.size(); ++n) {
      if (n > 0) em.Put(QLatin1StringView(","));
      em.NoSpace();
      em.Range(assigns[n].exprB, assigns[n].exprE);
      em.Put(QStringLiteral(" AS __c%1").arg(n + 1));
    }
    em.Put(QLatin1StringView(" FROM "));
    join.Write(em);
    writeWhere(em);
  };
  // Each UPDATE sets only its own target's fields. __c numbers follow each assignment's position
  // in the whole list, and __r numbers follow the target's position. The row is matched through
  // the table name, the only name this UPDATE gives the table.
  auto writeUpdate = [&](JetEmitter& em, size_t k, QLatin1StringView source) {
    const TableRef& ref = refs[static_cast<size_t>(targets[k])];
    em.Put(QLatin1StringView("UPDATE "));
    em.NoSpace();
    em.Name(ref.name);
    em.Put(QLatin1StringView(" SET "));
    bool firstSet = true;
    for (size_t n = 0; n < assigns.size(); ++n) {
      if (assigns[n].target != targets[k]) continue;
      if (!firstSet) em.Put(QLatin1StringView(","));
      firstSet = false;
      em.NoSpace();
      em.Name(assigns[n].field);
      em.Put(QStringLiteral("=__u.__c%1").arg(n + 1));
    }
    em.Put(QLatin1StringView(" FROM "));
    em.Put(source);
    em.Put(QLatin1StringView(" AS __u WHERE "));
    em.NoSpace();
    em.Name(ref.name);
    em.Put(QStringLiteral(".rowid=__u.__r%1").arg(k + 1));
  };

  if (targets.size() == 1) {
    // UPDATE A SET f=__u.__c1 FROM (SELECT a.rowid AS __r1, <expr> AS __c1 FROM <join> WHERE ...) AS __u
    // WHERE A.rowid=__u.__r1, written in text order so the parameters come out in order.
    JetEmitter& em = probe;
    const TableRef& ref = refs[static_cast<size_t>(targets[0])];
    em.Put(QLatin1StringView("UPDATE "));
    em.NoSpace();
    em.Name(ref.name);
    em.Put(QLatin1StringView(" SET "));
    for (size_t n = 0; n < assigns.size(); ++n) {
      if (n > 0) em.Put(QLatin1StringView(","));
      em.NoSpace();
      em.Name(assigns[n].field);
      em.Put(QStringLiteral("=__u.__c%1").arg(n + 1));
    }
    em.Put(QLatin1StringView(" FROM ("));
    writeValues(em);
    em.Put(QLatin1StringView(") AS __u WHERE "));
    em.NoSpace();
    em.Name(ref.name);
    em.Put(QLatin1StringView(".rowid=__u.__r1"));
    return;
  }
  // The sequence is this DROP TABLE IF EXISTS, which clears any table of that name already there,
  // then CREATE TEMP TABLE with the values, one UPDATE per target reading it, and a final DROP
  // TABLE.
  probe.Put(QLatin1StringView("DROP TABLE IF EXISTS temp.__jet_upd"));
  // probe, which join was also built from, writes into the first statement. Reserving keeps that
  // statement in place while the later ones are appended.
  m_out.statements.reserve(m_out.statements.size() + targets.size() + 2);  // emitters hold references
  {
    JetEmitter em = New();
    em.Put(QLatin1StringView("CREATE TEMP TABLE __jet_upd AS "));
    writeValues(em);
  }
  for (size_t k = 0; k < targets.size(); ++k) {
    JetEmitter em = New();
    writeUpdate(em, k, QLatin1StringView("temp.__jet_upd"));
  }
  New().Put(QLatin1StringView("DROP TABLE temp.__jet_upd"));
}

void StatementWriter::WriteDelete(int b, int e) {
  JetEmitter em = New();
  m_out.isQuery = false;
  int i = b + 1;
  int target = -1;
  // Accepted forms are DELETE * FROM, DELETE t.* FROM, DELETE t FROM and DELETE FROM. target is
  // the table token, the one before the dot in t.*.
  if (em.IsOp(i, JetOp::Star)) {
    ++i;
  } else if (em.IsName(i)) {
    const int c = em.ChainEnd(i, e);
    target = em.IsOp(c - 1, JetOp::Star) ? c - 3 : c - 1;
    if (target < i) JetTokenizer::SyntaxError(QStringLiteral("tabla de DELETE no válida"));
    i = c;
    if (em.IsOp(i, JetOp::Comma)) {
      JetTokenizer::SyntaxError(QStringLiteral("DELETE solo puede borrar registros de una tabla"));
    }
  }
  if (!em.IsKw(i, JetKw::From)) JetTokenizer::SyntaxError(QStringLiteral("falta FROM en DELETE"));
  const int from = i;
  const int where = em.Find(from + 1, e, JetKw::Where);
  auto writeWhere = [&] {
    if (where < e) {
      em.Put(QLatin1StringView(" WHERE "));
      em.NoSpace();
      em.Range(where + 1, e);
    }
  };
  // On one table the target named before FROM is not needed, and the FROM part is written through
  // Range.
  if (IsSimpleTable(em, from + 1, where)) {
    em.Put(QLatin1StringView("DELETE FROM "));
    em.NoSpace();
    em.Range(from + 1, where);
    writeWhere();
    return;
  }
  const JetJoin join(em, from + 1, where);
  const std::vector<TableRef>& refs = join.Tables();
  // Over a join the table to delete from must be named, so DELETE * FROM and DELETE FROM with a
  // join are refused.
  if (target < 0) {
    throw EDatabaseError(
        QStringLiteral("Especifique la tabla que contiene los registros que desea eliminar."));
  }
  const TableRef& ref = refs[static_cast<size_t>(FindRef(refs, NameOf(target)))];
  CheckReachable(join, ref);
  // The target gets an alias of its own, so that the inner rowid can never resolve to it:
  // a name the join cannot supply is then an error, not a match of every row.
  em.Put(QLatin1StringView("DELETE FROM "));
  em.NoSpace();
  em.Name(ref.name);
  // Example: DELETE c.* FROM T01 AS c INNER JOIN ... becomes DELETE FROM T01 AS __d WHERE
  // __d.rowid IN (SELECT c.rowid FROM <join> WHERE ...).
  em.Put(QLatin1StringView(" AS __d WHERE __d.rowid IN (SELECT "));
  em.NoSpace();
  em.Name(QualifierOf(ref));
  em.Put(QLatin1StringView(".rowid FROM "));
  join.Write(em);
  writeWhere();
  em.Put(QLatin1StringView(")"));
}

// Renders a bound value as SQL text. Within this file only Display calls it.
QString SqlLiteral(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::QString: {
      QString s = v.toString();
      s.replace(u'\'', QLatin1StringView("''"));
      return u'\'' + s + u'\'';
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      // Uses the shortest round-trip digits. 3.0 prints as 3, so .0 is added to keep it reading as
      // a real. Forms such as 1e+20, nan and inf are left as they are.
      QString s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
      if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QLatin1StringView(".0");
      return s;
    }
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      // Other types, integers among them, use QVariant's own text.
      return v.toString();
  }
}

}  // namespace

QString JetTranslation::Display() const {
  QString all;
  for (size_t k = 0; k < statements.size(); ++k) {
    const SqliteStatement& st = statements[k];
    if (k > 0) all += QLatin1StringView(";\n");
    qsizetype param = 0;
    QChar quote;
    // Each ? outside quotes is replaced by the next parameter in order. Inside 'text' or "name" it
    // is copied. A doubled quote closes and reopens the quote, so what follows stays inside. A ?
    // beyond the parameter count is left as it is.
    for (QChar c : st.sql) {
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
        all += c;
      } else if (c == u'\'' || c == u'"') {
        quote = c;
        all += c;
      } else if (c == u'?' && param < st.params.size()) {
        all += SqlLiteral(st.params[param++]);
      } else {
        all += c;
      }
    }
  }
  return all;
}

JetTranslation JetTranslator::Translate(const QString& jetSql) {
  // Reused for each call on the same thread, so the vector keeps its capacity between
  // translations.
  thread_local std::vector<JetToken> tokens;
  JetTokenizer::Tokenize(jetSql, tokens);
  // One statement, with any number of ';' around it: a second one would run along with
  // the first wherever text is put together into a statement.
  const int n = static_cast<int>(tokens.size());
  int b = -1, e = -1;
  // Each run of tokens between semicolons is a statement, and empty runs are skipped. Example: for
  // ;SELECT 1;; the result is b=1 and e=3.
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && !(tokens[static_cast<size_t>(j)].kind == JetToken::Op &&
                      tokens[static_cast<size_t>(j)].op == JetOp::Semicolon)) {
      ++j;
    }
    if (j > i) {
      if (b >= 0) throw EDatabaseError(QStringLiteral("Solo se admite una instrucción SQL"));
      b = i;
      e = j;
    }
    i = j + 1;
  }
  if (b < 0) throw EDatabaseError(QStringLiteral("La instrucción SQL está vacía."));
  JetTranslation out;
  StatementWriter writer(jetSql, tokens, out);
  writer.Write(b, e);
  return out;
}
