/*
 * Parses the FROM clause tokens [b, e) into a tree of table and join nodes and, when it can,
 * flattens it into a left-deep list of steps that Write turns back into SQL. The constructor does
 * both the parsing (Expr and Item, which also collect the table references) and the flattening, so
 * Write only reads the result. Each step names one table node, the join type in front of it and
 * the join nodes whose ON conditions it carries. When flattening fails, Write falls back to the
 * tokens as written.
 */
#include "platform/zul/dialect/JetJoin.h"

JetJoin::JetJoin(const JetEmitter& em, int b, int e) : m_em(em), m_b(b), m_e(e) {
  // An empty range, and any tokens left over after the parsed joins, are syntax errors.
  if (b >= e) Fail();
  int next = b;
  m_root = Expr(b, e, 0, next);
  if (next != e) Fail();
  m_flat = Flatten(m_root, m_steps);
}

void JetJoin::Fail() { JetTokenizer::SyntaxError(QStringLiteral("no se reconoce la combinación de tablas")); }

bool JetJoin::IsJoinWord(int i) const {
  // Left and Right followed by '(' are the text functions, not join words.
  return m_em.IsKw(i, JetKw::Inner) || m_em.IsKw(i, JetKw::Full) || m_em.IsKw(i, JetKw::Outer) ||
         m_em.IsKw(i, JetKw::Cross) || m_em.IsKw(i, JetKw::Join) ||
         ((m_em.IsKw(i, JetKw::Left) || m_em.IsKw(i, JetKw::Right)) && !m_em.IsOp(i + 1, JetOp::LParen));
}

int JetJoin::Expr(int i, int e, int depth, int& next) {
  // Joins are left-associative: A JOIN B JOIN C builds (A JOIN B) JOIN C, with each join node
  // taking the tree so far as its left side.
  int left = Item(i, e, depth, i);
  while (i < e) {
    Node join;
    join.isTable = false;
    join.left = left;
    join.b = i;
    if (m_em.IsOp(i, JetOp::Comma)) {
      join.type = Type::Comma;
      ++i;
    } else {
      bool leftWord = false, rightWord = false, other = false;
      while (i < e && IsJoinWord(i) && !m_em.IsKw(i, JetKw::Join)) {
        leftWord = leftWord || m_em.IsKw(i, JetKw::Left);
        rightWord = rightWord || m_em.IsKw(i, JetKw::Right);
        other = other || m_em.IsKw(i, JetKw::Full) || m_em.IsKw(i, JetKw::Cross);
        ++i;
      }
      if (!m_em.IsKw(i, JetKw::Join)) Fail();
      ++i;
      // FULL or CROSS anywhere among the words makes the join Other; otherwise LEFT, then RIGHT,
      // decide, and INNER, OUTER or a bare JOIN count as inner.
      join.type = other ? Type::Other : leftWord ? Type::Left : rightWord ? Type::Right : Type::Inner;
    }
    join.e = i;
    join.right = Item(i, e, depth, i);
    if (m_em.IsKw(i, JetKw::On)) {
      join.condB = ++i;
      // The condition runs to the next comma or join word, jumping over parenthesised groups
      // through their match, so commas inside calls stay in it.
      while (i < e && !m_em.IsOp(i, JetOp::Comma) && !IsJoinWord(i)) {
        i = m_em.IsOp(i, JetOp::LParen) ? m_em.T(i).match + 1 : i + 1;
      }
      join.condE = i;
      if (join.condB == join.condE) Fail();
    }
    m_nodes.push_back(join);
    left = static_cast<int>(m_nodes.size()) - 1;
  }
  next = i;
  return left;
}

int JetJoin::Item(int i, int e, int depth, int& next) {
  if (i >= e) Fail();
  // Reading, flattening and writing recurse along the join.
  if (m_nodes.size() >= static_cast<size_t>(JetEmitter::kMaxDepth)) JetEmitter::TooComplex();
  Node n;
  if (m_em.IsOp(i, JetOp::LParen)) {
    const int close = m_em.T(i).match;
    if (!m_em.IsKw(i + 1, JetKw::Select)) {
      if (depth >= JetEmitter::kMaxDepth) JetEmitter::TooComplex();
      int inner = i + 1;
      // A parenthesised join adds no node of its own: its inner tree is returned, and its tables
      // are marked nested.
      const int node = Expr(i + 1, close, depth + 1, inner);
      if (inner != close) Fail();
      next = close + 1;
      return node;
    }
    n.b = i;  // a derived table: never a target
    i = close + 1;
    if (m_em.IsKw(i, JetKw::As)) ++i;
    // A subquery and its optional alias form one node and add no table reference.
    if (m_em.IsName(i)) ++i;
  } else {
    if (!m_em.IsName(i)) Fail();
    TableRef ref;
    ref.name = i;
    ref.nested = depth > 0;
    n.b = i++;
    if (m_em.IsKw(i, JetKw::As) && m_em.IsName(i + 1)) {
      ref.alias = i + 1;
      i += 2;
    } else if (m_em.IsName(i)) {
      ref.alias = i++;
    }
    m_tables.push_back(ref);
  }
  n.e = i;
  next = i;
  m_nodes.push_back(n);
  return static_cast<int>(m_nodes.size()) - 1;
}

bool JetJoin::AllInner(int n) const {
  const Node& x = m_nodes[static_cast<size_t>(n)];
  if (x.isTable) return true;
  // True when every join below n is INNER or a comma.
  return (x.type == Type::Inner || x.type == Type::Comma) && AllInner(x.left) && AllInner(x.right);
}

bool JetJoin::Flatten(int n, std::vector<Step>& out) const {
  const Node& x = m_nodes[static_cast<size_t>(n)];
  if (x.isTable) {
    out.push_back({Type::Comma, n, {}});
    return true;
  }
  // "A RIGHT JOIN B" (B a table or a join) as "B LEFT JOIN A": SQLite runs a LEFT
  // JOIN chain through the indexes, starting from the side whose rows all stay.
  if (x.type == Type::Right && m_nodes[static_cast<size_t>(x.left)].isTable) {
    // Example: A RIGHT JOIN (B LEFT JOIN C ON c1) ON c2 becomes B LEFT JOIN C ON c1 LEFT JOIN A ON
    // c2.
    if (!Flatten(x.right, out)) return false;
    out.push_back({Type::Left, x.left, {}});
    if (x.condB >= 0) out.back().conds.push_back(n);
    return true;
  }
  if (m_nodes[static_cast<size_t>(x.right)].isTable) {
    if (!Flatten(x.left, out)) return false;
    out.push_back({x.type, x.right, {}});
    if (x.condB >= 0) out.back().conds.push_back(n);
    return true;
  }
  // An inner join of an all-inner subtree is flattened in place: the subtree's first table is
  // joined INNER and the outer condition goes with its last step, so A INNER JOIN (B INNER JOIN C
  // ON c1) ON c2 becomes A INNER JOIN B INNER JOIN C ON (c1) AND (c2).
  if ((x.type == Type::Inner || x.type == Type::Comma) && AllInner(x.right)) {
    if (!Flatten(x.left, out)) return false;
    const size_t first = out.size();
    if (!Flatten(x.right, out)) return false;
    out[first].type = Type::Inner;
    if (x.condB >= 0) out.back().conds.push_back(n);
    return true;
  }
  // Anything else, such as a LEFT join whose right side is a join, does not flatten.
  return false;
}

void JetJoin::Write(JetEmitter& em) const {
  if (!m_flat) {
    em.NoSpace();
    em.Range(m_b, m_e);
    return;
  }
  for (size_t k = 0; k < m_steps.size(); ++k) {
    const Step& s = m_steps[k];
    const Node& table = m_nodes[static_cast<size_t>(s.node)];
    if (k > 0) {
      switch (s.type) {
        case Type::Comma:
          // A comma step that carries conditions becomes INNER JOIN, since ON needs a join.
          em.Put(QLatin1StringView(s.conds.empty() ? "," : " INNER JOIN"));
          break;
        case Type::Inner:
          em.Put(QLatin1StringView(" INNER JOIN"));
          break;
        case Type::Left:
          em.Put(QLatin1StringView(" LEFT JOIN"));
          break;
        case Type::Right:
          em.Put(QLatin1StringView(" RIGHT JOIN"));
          break;
        case Type::Other: {
          // FULL / CROSS as written; the join node is the one whose right side this is.
          for (const Node& j : m_nodes) {
            // The join words written are those of the join node whose right side is this table.
            if (!j.isTable && j.right == s.node) {
              em.Space();
              em.NoSpace();
              em.Range(j.b, j.e);
            }
          }
          break;
        }
      }
    }
    // Space then NoSpace writes at most one blank and keeps Range from adding its own.
    em.Space();
    em.NoSpace();
    em.Range(table.b, table.e);
    for (size_t c = 0; c < s.conds.size(); ++c) {
      const Node& j = m_nodes[static_cast<size_t>(s.conds[c])];
      // When there are several conditions, each is wrapped in parentheses so that an OR inside one
      // does not bind across the AND.
      const bool wrap = s.conds.size() > 1;
      em.Put(QLatin1StringView(c == 0 ? " ON " : " AND "));
      if (wrap) em.Put(QLatin1StringView("("));
      em.NoSpace();
      em.Range(j.condB, j.condE);
      if (wrap) em.Put(QLatin1StringView(")"));
    }
  }
}
