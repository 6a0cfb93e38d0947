/*
 * Writes a tokenised Jet statement as SQLite SQL into m_out.sql, moving literal values into
 * m_out.params behind "?" placeholders in the order they appear. Range walks a token range and
 * splits it at separators into runs. Select handles a SELECT's header, Expr aliases, TOP and outer
 * joins, and Atom and Call write single items. Run sends a run holding a Jet operator through
 * TreeParser and EmitNode. Parentheses, calls and CASE recurse back into Range, and Nest counts
 * that depth in the shared m_depth. m_noSpace is a one-shot flag that makes the next LeadSpace
 * write nothing.
 */
#include "platform/zul/dialect/JetEmitter.h"

#include "platform/zul/dialect/JetColumnNames.h"
#include "platform/zul/dialect/JetFunctionNames.h"
#include "platform/zul/dialect/JetJoin.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <optional>

// Jet operators whose meaning differs from SQLite's become calls of the functions that
// JetFunctions registers: '/' always divides as floating point (jet_div), '\' is the
// integer division (jet_idiv), Mod (jet_mod), '^' (jet_pow), '&' concatenates with null
// as "" (jet_cat), '+' concatenates two texts (jet_add; kept native when one side is
// surely a number). They are parsed with Jet's precedence, highest first:
// ^, unary -, * /, \, Mod, + -, &. A run of tokens without such operators is written
// as it is, so most statements keep their shape.

namespace {

// These are characters that would fuse with a neighbour into one SQL token; Put separates two of
// them with a space. Any non-ASCII code unit counts, as do '"', '?' and '$'.
bool IsIdentChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '"' ||
         u == '?' || u == '$' || u >= 128;
}

// Gives the binary precedence of a Jet arithmetic operator, where higher binds tighter. 0 marks a
// token that is not one, which is how TreeParser tells operator items from operands. Mod is the
// only keyword with a precedence.
int Precedence(const JetToken& t) {
  if (t.kind == JetToken::Word) return t.kw == JetKw::Mod ? 3 : 0;
  if (t.kind != JetToken::Op) return 0;
  switch (t.op) {
    case JetOp::Caret:
      return 7;
    case JetOp::Star:
    case JetOp::Slash:
      return 5;
    case JetOp::Backslash:
      return 4;
    case JetOp::Plus:
    case JetOp::Minus:
      return 2;
    case JetOp::Amp:
      return 1;
    default:
      return 0;
  }
}

// The unary level sits between '^' (7) and '*' '/' (5). So -2^2 parses as -(2^2), while -a*b
// parses as (-a)*b.
constexpr int kUnaryPrecedence = 6;

// Keywords that are also function names: LEFT JOIN and Left(...), ORDER BY x ASC and Asc(...).
bool IsFunctionKeyword(JetKw kw) { return kw == JetKw::Left || kw == JetKw::Right || kw == JetKw::Asc; }

}  // namespace

// Scoped guard on the recursion depth shared through the emitter's m_depth; parentheses, calls,
// CASE and chains of signs each hold one while they recurse. The constructor undoes its own
// increment before failing, because the destructor does not run for an object whose constructor
// threw.
class JetEmitter::Nest {
public:
  explicit Nest(const JetEmitter& em) : m_depth(em.m_depth) {
    if (++m_depth > kMaxDepth) {
      --m_depth;
      TooComplex();
    }
  }
  ~Nest() { --m_depth; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;

private:
  int& m_depth;
};

void JetEmitter::TooComplex() { throw EDatabaseError(QStringLiteral("La expresión es demasiado compleja")); }

// One node of an operator tree, addressed by index in a vector owned by the caller. numeric is
// true when the subtree surely yields a number, and it decides whether '+' stays native.
struct JetEmitter::Node {
  enum Kind : char { Leaf, Unary, Binary };
  Kind kind = Leaf;
  bool numeric = false;
  int op = -1;  // token of the operator
  int a = 0;    // Leaf: first token; else the (left) child
  int b = 0;    // Leaf: end token; Binary: the right child
};

// Precedence climbing over the items of one run.
class JetEmitter::TreeParser {
public:
  // Splits [b, e) with ItemEnd into a call, a parenthesised group, CASE...END, a name chain or a
  // single token. It then appends e, so item k spans m_items[k] to m_items[k + 1].
  TreeParser(const JetEmitter& em, int b, int e, std::vector<Node>& nodes) : m_em(em), m_nodes(nodes) {
    for (int i = b; i < e; i = em.ItemEnd(i, e)) m_items.push_back(i);
    m_items.push_back(e);
  }

  // The root node, or -1 when an operand is missing.
  int Parse() { return Expr(0); }
  // The first token that the expression did not take.
  int Stop() const { return m_items[m_pos]; }

private:
  // Number of items, not counting the trailing end marker.
  size_t Count() const { return m_items.size() - 1; }
  const JetToken& Tok(size_t item) const { return m_em.T(m_items[item]); }
  // An operator item is a single token with a nonzero precedence. A group or call spans several
  // tokens and is never one.
  bool IsOperator(size_t item) const {
    return m_items[item + 1] == m_items[item] + 1 && Precedence(Tok(item)) > 0;
  }

  // The operand of a sign: a level of nesting. Right operands recurse too, but only
  // through the levels of precedence until the next sign.
  int Nested(int minPrec) {
    const Nest nest(m_em);
    return Expr(minPrec);
  }

  // Operators at or above minPrec are folded into lhs in the loop, and each right side is parsed
  // at prec + 1. So equal levels associate to the left: a - b - c gives (a - b) - c, and 2 ^ 3 ^ 2
  // gives (2 ^ 3) ^ 2.
  int Expr(int minPrec) {
    int lhs = Unary();
    if (lhs < 0) return -1;
    while (m_pos < Count() && IsOperator(m_pos)) {
      const int prec = Precedence(Tok(m_pos));
      // A weaker operator is left to an outer Expr call, which keeps folding onto its own lhs.
      if (prec < minPrec) break;
      const int op = m_items[m_pos++];
      const int rhs = Expr(prec + 1);  // bounded by the levels of precedence, but for signs
      if (rhs < 0) return -1;
      Node n;
      n.kind = Node::Binary;
      n.op = op;
      n.a = lhs;
      n.b = rhs;
      const JetToken& t = m_em.T(op);
      if (t.kind == JetToken::Op && t.op == JetOp::Plus) {
        // '+' counts as numeric when either operand is, since then it stays an addition. '&' is
        // text concatenation, and every other operator yields a number.
        n.numeric = m_nodes[static_cast<size_t>(lhs)].numeric || m_nodes[static_cast<size_t>(rhs)].numeric;
      } else {
        n.numeric = !(t.kind == JetToken::Op && t.op == JetOp::Amp);
      }
      m_nodes.push_back(n);
      lhs = static_cast<int>(m_nodes.size()) - 1;
    }
    return lhs;
  }

  // An operator where an operand is expected must be a sign; any other operator means a missing
  // operand (-1). The sign's operand goes through Nested because a chain such as - - - x recurses
  // once per sign.
  int Unary() {
    if (m_pos >= Count()) return -1;
    if (IsOperator(m_pos)) {
      const JetToken& t = Tok(m_pos);
      if (t.kind != JetToken::Op || (t.op != JetOp::Minus && t.op != JetOp::Plus)) return -1;
      const int op = m_items[m_pos++];
      const int child = Nested(kUnaryPrecedence);
      if (child < 0) return -1;
      Node n;
      n.kind = Node::Unary;
      n.op = op;
      n.a = child;
      // A signed operand counts as a number whether the sign is + or -.
      n.numeric = true;
      m_nodes.push_back(n);
      return static_cast<int>(m_nodes.size()) - 1;
    }
    // Any other item becomes a leaf that covers its whole token span.
    Node n;
    n.kind = Node::Leaf;
    n.a = m_items[m_pos];
    n.b = m_items[m_pos + 1];
    n.numeric = m_em.IsNumericAtom(n.a, n.b);
    ++m_pos;
    m_nodes.push_back(n);
    return static_cast<int>(m_nodes.size()) - 1;
  }

  const JetEmitter& m_em;
  std::vector<Node>& m_nodes;
  std::vector<int> m_items;  // first token of each item, then the end
  size_t m_pos = 0;
};

JetEmitter::JetEmitter(QStringView source, const std::vector<JetToken>& tokens, SqliteStatement& out)
    : m_src(source), m_tokens(tokens), m_out(out) {}

// ---- token helpers ----

bool JetEmitter::IsKw(int i, JetKw kw) const {
  // The bounds check lets callers probe i + 1 or i - 1 at the edges of the token list.
  return i >= 0 && static_cast<size_t>(i) < m_tokens.size() && T(i).kind == JetToken::Word && T(i).kw == kw;
}

bool JetEmitter::IsOp(int i, JetOp op) const {
  return i >= 0 && static_cast<size_t>(i) < m_tokens.size() && T(i).kind == JetToken::Op && T(i).op == op;
}

bool JetEmitter::IsName(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= m_tokens.size()) return false;
  const JetToken& t = T(i);
  // A name is a quoted identifier or a word that is not a keyword.
  return t.kind == JetToken::Quoted || (t.kind == JetToken::Word && t.kw == JetKw::None);
}

// The token must be a plain word, or a keyword that doubles as a function, directly followed by
// '('. Only i + 1 is bounds-checked, so i itself must lie inside the token list.
bool JetEmitter::IsCall(int i) const {
  const JetToken& t = T(i);
  if (t.kind != JetToken::Word) return false;
  if (t.kw != JetKw::None && !IsFunctionKeyword(t.kw)) return false;
  return IsOp(i + 1, JetOp::LParen);
}

// Extends a name through its .name parts; a trailing .* ends the chain and is included, so for T.*
// the result is three past i. A token that is not a name returns i itself, an empty chain.
int JetEmitter::ChainEnd(int i, int e) const {
  if (!IsName(i)) return i;
  int j = i + 1;
  while (j + 1 < e && IsOp(j, JetOp::Dot)) {
    const JetToken& n = T(j + 1);
    if (n.kind == JetToken::Word || n.kind == JetToken::Quoted) {
      j += 2;
    } else if (n.kind == JetToken::Op && n.op == JetOp::Star) {
      j += 2;
      break;
    } else {
      break;
    }
  }
  return j;
}

// Searches at parenthesis depth 0 by jumping from each '(' to its match, and returns e when kw
// does not occur.
int JetEmitter::Find(int b, int e, JetKw kw) const {
  for (int j = b; j < e; ++j) {
    if (IsOp(j, JetOp::LParen)) {
      j = T(j).match;
    } else if (IsKw(j, kw)) {
      return j;
    }
  }
  return e;
}

// A '(' group or a call runs through its matching ')', CASE through its END, and a name through
// its dot chain. Anything else is one token.
int JetEmitter::ItemEnd(int i, int e) const {
  const JetToken& t = T(i);
  if (t.kind == JetToken::Op) return t.op == JetOp::LParen ? t.match + 1 : i + 1;
  if (t.kind == JetToken::Word) {
    if (IsCall(i)) return T(i + 1).match + 1;
    if (t.kw == JetKw::Case) {
      // An END missing or outside [b, e) means the CASE cannot be bracketed in this range, which
      // is reported as a syntax error.
      if (t.match > i && t.match < e) return t.match + 1;
      JetTokenizer::SyntaxError(QStringLiteral("falta el END de un CASE"));
    }
  }
  if (IsName(i)) return ChainEnd(i, e);
  return i + 1;
}

// Separators split a range into runs of arithmetic: commas, comparisons, semicolons and keywords
// other than those listed. Plain names, Mod, True, False, Null and CASE stay inside a run, and
// Left, Right and Asc do so only when called as functions.
bool JetEmitter::IsSeparator(int i) const {
  const JetToken& t = T(i);
  if (t.kind == JetToken::Op) {
    switch (t.op) {
      case JetOp::Comma:
      case JetOp::Eq:
      case JetOp::Ne:
      case JetOp::Lt:
      case JetOp::Gt:
      case JetOp::Le:
      case JetOp::Ge:
      case JetOp::Semicolon:
        return true;
      default:
        return false;
    }
  }
  if (t.kind != JetToken::Word) return false;
  switch (t.kw) {
    case JetKw::None:
    case JetKw::Mod:
    case JetKw::True:
    case JetKw::False:
    case JetKw::Null:
    case JetKw::Case:
      return false;
    case JetKw::Left:
    case JetKw::Right:
    case JetKw::Asc:
      return !IsOp(i + 1, JetOp::LParen);
    default:
      return true;
  }
}

// Steps item by item, so a comparison inside a call or a group does not end the run. For a + b = c
// the run is a + b.
int JetEmitter::RunEnd(int i, int e) const {
  int j = i;
  while (j < e && !IsSeparator(j)) j = ItemEnd(j, e);
  return j;
}

// Redundant outer parentheses are peeled first. So (T.x) and ((T.x)) still count as bare columns,
// while (T.*) and Count(x) do not.
bool JetEmitter::IsBareColumn(int b, int e) const {
  while (e - b >= 3 && IsOp(b, JetOp::LParen) && T(b).match == e - 1) ++b, --e;
  if (b >= e || !IsName(b) || IsCall(b)) return false;
  const int c = ChainEnd(b, e);
  return c == e && !IsOp(c - 1, JetOp::Star);
}

// Numeric and date literals count as numeric, and so do a lone True, False or Null and a call
// whose JetFunctionNames entry is numeric. A group counts when it holds a single numeric run;
// subqueries, empty parentheses and groups containing a separator do not.
bool JetEmitter::IsNumericAtom(int b, int e) const {
  const JetToken& t = T(b);
  switch (t.kind) {
    case JetToken::Number:
    case JetToken::Date:
      return true;
    case JetToken::Word:
      if (t.kw == JetKw::True || t.kw == JetKw::False || t.kw == JetKw::Null) return e == b + 1;
      if (IsCall(b)) {
        const JetFunctionNames::Entry* f = JetFunctionNames::Lookup(NameOf(b));
        return f && f->numeric;
      }
      return false;
    case JetToken::Op:
      if (t.op == JetOp::LParen && e == t.match + 1 && !IsKw(b + 1, JetKw::Select) && b + 1 < t.match &&
          RunEnd(b + 1, t.match) == t.match) {
        const Nest nest(*this);
        return IsNumericRun(b + 1, t.match);
      }
      return false;
    default:
      return false;
  }
}

// A single item is judged directly. A longer run must parse completely with no tokens left over
// and have a numeric root, and an empty range is not numeric.
bool JetEmitter::IsNumericRun(int b, int e) const {
  if (b >= e) return false;
  if (ItemEnd(b, e) == e) return IsNumericAtom(b, e);
  std::vector<Node> nodes;
  TreeParser p(*this, b, e, nodes);
  const int root = p.Parse();
  return root >= 0 && p.Stop() == e && nodes[static_cast<size_t>(root)].numeric;
}

QStringView JetEmitter::NameOf(int i) const { return JetTokenizer::NameOf(m_src, T(i)); }

// ---- output ----

void JetEmitter::Put(QLatin1StringView text) {
  // A space is inserted when the output's last character and the text's first would otherwise
  // merge: two identifier characters, or two '-' that SQL would read as the start of a comment, as
  // when a minus sign precedes a negative operand.
  QString& s = m_out.sql;
  if (!s.isEmpty() && !text.isEmpty()) {
    const QChar last = s.back();
    const QChar first = QChar(text.front());
    if ((last == u'-' && first == u'-') || (IsIdentChar(last) && IsIdentChar(first))) s += u' ';
  }
  s += text;
}

// Applies the same spacing rule as the Latin-1 overload, for source text and built strings.
void JetEmitter::Put(QStringView text) {
  QString& s = m_out.sql;
  if (!s.isEmpty() && !text.isEmpty()) {
    const QChar last = s.back();
    const QChar first = text.front();
    if ((last == u'-' && first == u'-') || (IsIdentChar(last) && IsIdentChar(first))) s += u' ';
  }
  s += text;
}

// Adds at most one space, and none at the start of the output or right after '(' or an existing
// space.
void JetEmitter::Space() {
  const QString& s = m_out.sql;
  if (!s.isEmpty() && s.back() != u' ' && s.back() != u'(') m_out.sql += u' ';
}

// Reproduces the source spacing before token i, unless m_noSpace asks to skip it. The first
// LeadSpace after the flag is set consumes it.
void JetEmitter::LeadSpace(int i) {
  if (m_noSpace) {
    m_noSpace = false;
    return;
  }
  if (T(i).spaceBefore) Space();
}

// Refuses '!'. Quoted names and literals go to Name and Literal, keywords take their canonical
// spelling, and other tokens are copied from the source text.
void JetEmitter::Tok(int i) {
  const JetToken& t = T(i);
  if (t.kind == JetToken::Op && t.op == JetOp::Bang) {
    JetTokenizer::SyntaxError(QStringLiteral("el operador ! no está admitido"));
  }
  if (t.kind == JetToken::Quoted) return Name(i);
  if (t.kind == JetToken::String || t.kind == JetToken::Number || t.kind == JetToken::Date) return Literal(i);
  LeadSpace(i);
  if (t.kind == JetToken::Word && t.kw != JetKw::None) {
    Put(QLatin1StringView(JetTokenizer::KeywordName(t.kw)));  // one spelling, one cached statement
  } else {
    Put(m_src.mid(t.pos, t.len));
  }
}

// A quoted token loses its first and last characters and is rewritten in double quotes, with inner
// double quotes doubled, so a"b between the delimiters becomes "a""b". The body bypasses Put
// because the opening quote already settled the spacing.
void JetEmitter::Name(int i) {
  LeadSpace(i);
  const JetToken& t = T(i);
  if (t.kind != JetToken::Quoted) {
    Put(m_src.mid(t.pos, t.len));
    return;
  }
  const QStringView inner = m_src.mid(t.pos + 1, t.len - 2);
  Put(QLatin1StringView("\""));
  QString& s = m_out.sql;
  if (!inner.contains(u'"')) {
    s += inner;
  } else {
    for (QChar c : inner) {
      s += c;
      if (c == u'"') s += c;
    }
  }
  s += u'"';
}

// Writes a dotted name with no spaces between its parts, whatever the source had. m_noSpace before
// each later name suppresses its LeadSpace, and dots and the star are appended directly.
void JetEmitter::Chain(int b, int e) {
  for (int j = b; j < e; ++j) {
    const JetToken& t = T(j);
    if (j > b) m_noSpace = true;
    if (t.kind == JetToken::Op) {
      m_noSpace = false;
      m_out.sql += t.op == JetOp::Dot ? u'.' : u'*';
    } else {
      Name(j);
    }
  }
}

// Each literal becomes ? and its value is appended to params, which keeps params in placeholder
// order. Strings are unescaped by the tokenizer, integers stored as qint64, and other numbers and
// dates as double.
void JetEmitter::Literal(int i) {
  LeadSpace(i);
  Put(QLatin1StringView("?"));
  const JetToken& t = T(i);
  switch (t.kind) {
    case JetToken::String:
      m_out.params.append(JetTokenizer::StringValue(m_src, t));
      break;
    case JetToken::Number:
      if (t.isInt) {
        m_out.params.append(QVariant::fromValue<qint64>(t.intValue));
      } else {
        m_out.params.append(t.realValue);
      }
      break;
    default:
      m_out.params.append(t.realValue);
      break;
  }
}

// Writes tokens with literals inline instead of as parameters. Strings are re-quoted with single
// quotes doubled, and dates are written as their double value with 17 significant digits so the
// number round-trips.
void JetEmitter::Raw(int b, int e) {
  for (int i = b; i < e; ++i) {
    const JetToken& t = T(i);
    switch (t.kind) {
      case JetToken::Quoted:
        Name(i);
        break;
      case JetToken::String: {
        LeadSpace(i);
        const QString value = JetTokenizer::StringValue(m_src, t);
        Put(QLatin1StringView("'"));
        for (QChar c : value) {
          m_out.sql += c;
          if (c == u'\'') m_out.sql += c;
        }
        m_out.sql += u'\'';
        break;
      }
      case JetToken::Date:
        LeadSpace(i);
        Put(QString::number(t.realValue, 'g', 17));
        break;
      default:
        LeadSpace(i);
        Put(m_src.mid(t.pos, t.len));
        break;
    }
  }
}

// ---- clauses and expressions ----

void JetEmitter::Range(int b, int e) {
  // Ordinal starts after ORDER BY, GROUP BY, LIMIT or OFFSET and lasts until a keyword other than
  // ASC or DESC; commas keep it. In that mode a lone number is a position, not a value.
  enum class Mode { Normal, Ordinal } mode = Mode::Normal;
  JetKw lastKw = JetKw::None;
  int i = b;
  while (i < e) {
    if (IsSeparator(i)) {
      const JetToken& t = T(i);
      if (t.kind == JetToken::Word) {
        switch (t.kw) {
          case JetKw::Select: {
            const int end = Find(i + 1, e, JetKw::Union);
            Select(i, end);
            i = end;
            mode = Mode::Normal;
            lastKw = JetKw::Select;
            continue;
          }
          case JetKw::Distinctrow:
            LeadSpace(i);
            Put(QLatin1StringView("DISTINCT"));
            break;
          case JetKw::Top:
            JetTokenizer::SyntaxError(QStringLiteral("TOP solo puede seguir a SELECT"));
          case JetKw::By:
            // BY enters Ordinal only when the keyword before it, kept in lastKw, was ORDER or
            // GROUP.
            mode = lastKw == JetKw::Order || lastKw == JetKw::Group ? Mode::Ordinal : Mode::Normal;
            Tok(i);
            break;
          case JetKw::Limit:
          case JetKw::Offset:
            mode = Mode::Ordinal;
            Tok(i);
            break;
          case JetKw::Asc:
          case JetKw::Desc:
            Tok(i);
            break;
          default:
            mode = Mode::Normal;
            Tok(i);
            break;
        }
        lastKw = t.kw;
      } else {
        Tok(i);
      }
      ++i;
      continue;
    }
    const int j = RunEnd(i, e);
    bool collate = false;
    // A run followed by a comparison is checked together with the run after it. When the next
    // token is itself a separator, the right side is empty and no collation is added.
    if (j < e && T(j).kind == JetToken::Op && T(j).op != JetOp::Comma && T(j).op != JetOp::Semicolon) {
      const int k = j + 1;
      const int re = k < e && !IsSeparator(k) ? RunEnd(k, e) : k;
      collate = NeedsCollate(i, j, k, re);
    } else if (j < e && (IsKw(j, JetKw::Between) || IsKw(j, JetKw::In) ||
                         (IsKw(j, JetKw::Not) && (IsKw(j + 1, JetKw::Between) || IsKw(j + 1, JetKw::In))))) {
      // x BETWEEN a AND b, x IN (...): the left side decides the collation.
      collate = j > i && !IsBareColumn(i, j) && !IsNumericRun(i, j);
    }
    // Only the left operand is wrapped, so Trim(x) = 'abc' becomes (Trim(x)) COLLATE JETNOCASE
    // followed by = ?. That makes SQLite compare with the Jet collation, and the operator itself
    // is written on the next pass.
    if (collate) {
      LeadSpace(i);
      Put(QLatin1StringView("("));
      m_noSpace = true;
      Run(i, j);
      Put(QLatin1StringView(") COLLATE JETNOCASE"));
      i = j;
      continue;
    }
    // In ORDER BY 2 the number stays in the SQL text instead of becoming a parameter, because
    // SQLite reads a literal integer there as a column position.
    if (mode == Mode::Ordinal && j == i + 1 && T(i).kind == JetToken::Number) {
      LeadSpace(i);
      Put(m_src.mid(T(i).pos, T(i).len));
    } else {
      Run(i, j);
    }
    i = j;
  }
}

// Writes one SELECT from b to e: its header, then the select list with Expr aliases, then the
// clauses. The clauses go out as written, around [skipB, skipE), or with outer joins flattened.
// The column counter also advances past named columns, so an unnamed third column is Expr1002.
void JetEmitter::Select(int b, int e, int skipB, int skipE) {
  // DISTINCT / DISTINCTROW / ALL and TOP n, in any order, before the select list.
  int i = b + 1;
  int top = -1;
  bool distinct = false, all = false;
  for (; i < e; ++i) {
    if (IsKw(i, JetKw::Distinct) || IsKw(i, JetKw::Distinctrow)) {
      distinct = true;
    } else if (IsKw(i, JetKw::All)) {
      all = true;
    } else if (IsKw(i, JetKw::Top)) {
      // TOP must be followed by an integer literal. Its token index is kept so the number is
      // written verbatim as LIMIT after the core.
      if (i + 1 >= e || T(i + 1).kind != JetToken::Number || !T(i + 1).isInt) {
        JetTokenizer::SyntaxError(QStringLiteral("TOP debe ir seguido de un número entero"));
      }
      if (IsKw(i + 2, JetKw::Percent)) {
        JetTokenizer::SyntaxError(QStringLiteral("TOP ... PERCENT no está admitido"));
      }
      top = ++i;
    } else {
      break;
    }
  }
  const int coreEnd = Find(i, e, JetKw::Union);
  // SQLite takes LIMIT only at the end of a compound: a TOP before UNION keeps its
  // rows in a subquery of its own.
  const bool wrap = top >= 0 && coreEnd < e;
  LeadSpace(b);
  // SELECT TOP 5 a FROM t UNION SELECT b FROM u becomes SELECT * FROM (SELECT a FROM t LIMIT 5)
  // UNION SELECT b FROM u.
  Put(QLatin1StringView(wrap ? "SELECT * FROM (SELECT" : "SELECT"));
  if (distinct) Put(QLatin1StringView(" DISTINCT"));
  if (all) Put(QLatin1StringView(" ALL"));
  const int listEnd = JetColumnNames::ListEnd(*this, i, coreEnd);
  for (int k = i, column = 0; k < listEnd; ++column) {
    const int end = JetColumnNames::ColumnEnd(*this, k, listEnd);
    Range(k, end);
    if (JetColumnNames::IsUnnamed(*this, k, end)) Put(JetColumnNames::Alias(column));
    if (end < listEnd) Tok(end);  // the comma
    k = end + 1;
  }
  // A skip range inside the clause part is dropped by writing the clauses on either side of it,
  // and flattening is then not attempted.
  if (skipB >= listEnd && skipB < coreEnd) {
    Range(listEnd, skipB);
    Range(skipE, coreEnd);
  } else if (!FlatFrom(i, listEnd, coreEnd)) {
    Range(listEnd, coreEnd);
  }
  if (top >= 0) {
    Put(QLatin1StringView(" LIMIT "));
    Put(m_src.mid(T(top).pos, T(top).len));
  }
  if (wrap) Put(QLatin1StringView(")"));
  // The compound tail is written by Range, which calls Select again for the next SELECT.
  if (coreEnd < e) Range(coreEnd, e);
}

// Jet writes outer joins as right-nested RIGHT JOIN chains, which SQLite runs as
// scans of materialised joins, one per row of the outer table: quadratic. The same
// join written as a left-deep LEFT JOIN chain (JetJoin) goes through the indexes.
// Only the order of the columns of a bare star would differ (a table's own "T.*"
// keeps its order), so a select list with a bare star, and a table expression
// JetJoin cannot flatten, stay as written.
bool JetEmitter::FlatFrom(int listB, int listEnd, int coreEnd) {
  // Returns false having written nothing, so the caller writes the clauses as they are. True means
  // FROM and the rest of the core are already written.
  if (!IsKw(listEnd, JetKw::From)) return false;
  for (int k = listB; k < listEnd; ++k) {
    // A '*' not preceded by '.' is a bare star. Parentheses are skipped, so Count(*) does not
    // count.
    if (IsOp(k, JetOp::LParen))
      k = T(k).match;
    else if (IsOp(k, JetOp::Star) && !IsOp(k - 1, JetOp::Dot))
      return false;
  }
  // The table expression ends at the first WHERE, GROUP, HAVING or ORDER at depth 0, or else at
  // the end of the core.
  int fromEnd = coreEnd;
  for (const JetKw kw : {JetKw::Where, JetKw::Group, JetKw::Having, JetKw::Order})
    fromEnd = std::min(fromEnd, Find(listEnd + 1, coreEnd, kw));
  bool right = false;
  // This scan for RIGHT JOIN looks at every token, including those inside parentheses.
  for (int k = listEnd + 1; k < fromEnd; ++k)
    right = right || (IsKw(k, JetKw::Right) && IsKw(k + 1, JetKw::Join));
  if (!right) return false;
  std::optional<JetJoin> join;
  try {
    join.emplace(*this, listEnd + 1, fromEnd);
  } catch (const EDatabaseError&) {
    return false;  // not a plain table expression (a derived table...): as written
  }
  if (!join->IsFlat()) return false;
  // Writes the FROM keyword through Range so its spacing follows the source, then the rewritten
  // joins, then WHERE and the rest.
  Range(listEnd, listEnd + 1);
  join->Write(*this);
  Range(fromEnd, coreEnd);
  return true;
}

// Both sides must be non-empty and le must be a comparison; callers pass only an operator token
// there. A bare column or a numeric expression on either side needs no collation.
bool JetEmitter::NeedsCollate(int lb, int le, int rb, int re) const {
  if (lb >= le || rb >= re) return false;
  const JetToken& op = T(le);
  if (op.op != JetOp::Eq && op.op != JetOp::Ne && op.op != JetOp::Lt && op.op != JetOp::Gt &&
      op.op != JetOp::Le && op.op != JetOp::Ge) {
    return false;
  }
  if (IsBareColumn(lb, le) || IsBareColumn(rb, re)) return false;
  return !IsNumericRun(lb, le) && !IsNumericRun(rb, re);
}

// Scans the items at depth 0 for +, /, \, ^, & or Mod and uses the tree path if it finds one. A
// run with only -, * or signs is copied through Flow, so a - b keeps its shape; operators inside a
// group or call are handled when that item is written.
void JetEmitter::Run(int b, int e) {
  for (int j = b; j < e; j = ItemEnd(j, e)) {
    const JetToken& t = T(j);
    if (t.kind == JetToken::Op) {
      switch (t.op) {
        case JetOp::Plus:
        case JetOp::Slash:
        case JetOp::Backslash:
        case JetOp::Caret:
        case JetOp::Amp:
          return Tree(b, e);
        default:
          break;
      }
    } else if (t.kind == JetToken::Word && t.kw == JetKw::Mod) {
      return Tree(b, e);
    }
  }
  Flow(b, e);
}

// Single-token operators go through Tok; every other item goes through Atom.
void JetEmitter::Flow(int b, int e) {
  for (int j = b; j < e;) {
    const int k = ItemEnd(j, e);
    if (k == j + 1 && T(j).kind == JetToken::Op) {
      Tok(j);
    } else {
      Atom(j, k);
    }
    j = k;
  }
}

// A missing operand, such as a trailing + or an operator right after another that is not a sign,
// is a syntax error. Any tokens the parser stopped at, an operand right after a complete
// expression, are written by Flow after the tree.
void JetEmitter::Tree(int b, int e) {
  std::vector<Node> nodes;
  nodes.reserve(static_cast<size_t>(e - b));
  TreeParser p(*this, b, e, nodes);
  const int root = p.Parse();
  if (root < 0) JetTokenizer::SyntaxError(QStringLiteral("falta un operando en una expresión"));
  LeadSpace(b);
  // m_noSpace lets the leftmost operand sit right after any function openings. It is cleared
  // afterwards in case nothing consumed it.
  m_noSpace = true;
  EmitNode(nodes, root);
  m_noSpace = false;
  if (p.Stop() < e) Flow(p.Stop(), e);
}

// The left spine of the tree (a+b+c, a/b/c, -x ...) is written in a loop: the signs and
// call openings on the way down, then the leftmost operand, then each right operand on
// the way up. Only right operands recurse, and the parser bounds their nesting, so a
// chain of any length costs no stack.
void JetEmitter::EmitNode(const std::vector<Node>& nodes, int n) {
  const auto node = [&](int k) -> const Node& { return nodes[static_cast<size_t>(k)]; };
  // One node of the left spine: before is written ahead of its right operand, and close adds a ')'
  // after it. A sign has no before and writes nothing on the way up.
  struct Step {
    int node;
    const char* before = nullptr;  // written before the right operand (none for a sign)
    bool close = false;            // a ")" after it
  };
  std::vector<Step> steps;
  int catArgs = 0;  // operands of the open jet_cat so far
  int cur = n;
  for (; node(cur).kind != Node::Leaf; cur = node(cur).a) {
    const Node& nd = node(cur);
    const JetToken& op = T(nd.op);
    Step step{cur};
    const char* call = nullptr;
    if (nd.kind == Node::Unary) {
      // A unary + writes nothing; its operand follows on the spine.
      if (op.op == JetOp::Minus) Put(QLatin1StringView("-"));
    } else if (op.kind == JetToken::Word) {
      call = "jet_mod(";  // Mod
    } else {
      switch (op.op) {
        case JetOp::Caret:
          call = "jet_pow(";
          break;
        case JetOp::Slash:
          call = "jet_div(";
          break;
        case JetOp::Backslash:
          call = "jet_idiv(";
          break;
        case JetOp::Plus:
          // In a / b + 1 the right side is a number literal, so + stays a native addition of
          // jet_div(a, b) and the parameter. In a + b with two names it becomes jet_add(a, b).
          if (node(nd.a).numeric || node(nd.b).numeric) {
            step.before = "+";
          } else {
            call = "jet_add(";
          }
          break;
        case JetOp::Amp:
          // a & b & c is one call of up to 64 operands: the left-nested chain is flattened.
          step.before = ",";
          // Tracing a & b & c: the root opens jet_cat( and the inner & only adds an operand,
          // giving jet_cat(a, b, c). Once 63 & nodes share one call, the next one opens a new
          // jet_cat that becomes its first argument.
          if (catArgs == 0 || catArgs == 63) {
            Put(QLatin1StringView("jet_cat("));
            step.close = true;
            catArgs = 0;
          }
          ++catArgs;
          break;
        case JetOp::Minus:
          step.before = "-";
          break;
        default:
          step.before = "*";
          break;
      }
    }
    // Any node other than & on the spine resets the operand count, so a later & would open its own
    // jet_cat.
    if (nd.kind != Node::Binary || op.kind != JetToken::Op || op.op != JetOp::Amp) catArgs = 0;
    if (call) {
      Put(QLatin1StringView(call));
      // A function form separates its two operands with a comma and closes after the right one.
      step.before = ",";
      step.close = true;
    }
    steps.push_back(step);
  }
  // The leftmost operand sits directly after the openings written on the way down.
  m_noSpace = true;
  Atom(node(cur).a, node(cur).b);
  // On the way up, innermost first, each step writes its separator, then its right operand (the
  // only recursion), then its ')'.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (!it->before) continue;
    Put(QLatin1StringView(it->before));
    EmitNode(nodes, node(it->node).b);
    if (it->close) Put(QLatin1StringView(")"));
  }
}

// Literals become parameters, True and False become 1 and 0, and a CASE has its body translated.
// Calls, dotted names and groups holding a subquery or an expression are written too. Groups and
// CASE bodies recurse back into Range or Select, so each holds a Nest.
void JetEmitter::Atom(int b, int e) {
  const JetToken& t = T(b);
  switch (t.kind) {
    case JetToken::Number:
    case JetToken::String:
    case JetToken::Date:
      return Literal(b);
    case JetToken::Quoted:
      return Chain(b, e);
    case JetToken::Word:
      switch (t.kw) {
        case JetKw::True:
          LeadSpace(b);
          return Put(QLatin1StringView("1"));
        case JetKw::False:
          LeadSpace(b);
          return Put(QLatin1StringView("0"));
        case JetKw::Null:
          return Tok(b);
        case JetKw::Case: {
          const Nest nest(*this);
          LeadSpace(b);
          Put(QLatin1StringView("CASE"));
          // The body runs from after CASE to before END, the last token of the item.
          Range(b + 1, e - 1);
          Space();
          return Put(QLatin1StringView("END"));
        }
        default:
          break;
      }
      if (IsCall(b)) return Call(b);
      return Chain(b, e);
    case JetToken::Op:
      if (t.op == JetOp::LParen) {
        const Nest nest(*this);
        LeadSpace(b);
        Put(QLatin1StringView("("));
        m_noSpace = true;
        if (IsKw(b + 1, JetKw::Select)) {
          Select(b + 1, e - 1);
        } else {
          Range(b + 1, e - 1);
        }
        m_noSpace = false;
        Put(QLatin1StringView(")"));
        return;
      }
      return Tok(b);
  }
}

// IsNull(x) becomes ((x) IS NULL) and takes exactly one argument, checked at depth 0 so commas
// inside nested calls are allowed. A Rename entry writes its SQL name, and any other call keeps
// its source name. Arguments go through Range, so comparisons and Jet operators inside them are
// translated too.
void JetEmitter::Call(int i) {
  const QStringView name = NameOf(i);
  const JetFunctionNames::Entry* f = JetFunctionNames::Lookup(name);
  const int open = i + 1;
  const int close = T(open).match;
  const Nest nest(*this);
  LeadSpace(i);
  if (f && f->kind == JetFunctionNames::Kind::IsNull) {
    for (int j = open + 1; j < close; ++j) {
      if (IsOp(j, JetOp::LParen)) {
        j = T(j).match;
      } else if (IsOp(j, JetOp::Comma)) {
        JetTokenizer::SyntaxError(QStringLiteral("IsNull admite un solo argumento"));
      }
    }
    if (open + 1 == close) JetTokenizer::SyntaxError(QStringLiteral("IsNull necesita un argumento"));
    Put(QLatin1StringView("(("));
    m_noSpace = true;
    Range(open + 1, close);
    m_noSpace = false;
    Put(QLatin1StringView(") IS NULL)"));
    return;
  }
  if (f && f->kind == JetFunctionNames::Kind::Rename) {
    Put(QLatin1StringView(f->sql));
  } else {
    Put(name);
  }
  Put(QLatin1StringView("("));
  m_noSpace = true;
  Range(open + 1, close);
  m_noSpace = false;
  Put(QLatin1StringView(")"));
}
