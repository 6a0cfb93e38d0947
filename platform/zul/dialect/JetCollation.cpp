#include "platform/zul/dialect/JetCollation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QCollator MakeCollator() {
  QCollator c{QLocale(QLocale::Spanish, QLocale::Spain)};
  c.setCaseSensitivity(Qt::CaseInsensitive);
  c.setIgnorePunctuation(false);
  c.setNumericMode(false);
  (void)c.compare(QStringLiteral("a"), QStringLiteral("b"));  // initialises the collator now
  return c;
}

// QCollator is not safe for concurrent use; each thread keeps its own.
const QCollator& Collator() {
  thread_local const QCollator collator = MakeCollator();
  return collator;
}

// Primary weights of the characters below U+0100 in the ICU order, equal for the two
// cases of a letter. ASCII: 0 for the characters that ICU ignores, even numbers for
// the rest. Latin-1: the letters that decompose into an ASCII letter and a mark take
// their letter's weight when ICU tells them apart only by the mark (á, ü), an odd
// weight between two ASCII ones when they are letters of their own (ñ); everything
// else is 0, left to ICU.
struct CharWeights {
  std::array<unsigned short, 256> weight{};
  CharWeights() {
    const QCollator& col = Collator();
    auto text = [](int c) { return QString(QChar(static_cast<char16_t>(c))); };
    std::array<int, 128> order{};
    int n = 0;
    // QCollator orders an empty text before any other without asking ICU, so a
    // character is probed between two letters.
    const QString plain = QStringLiteral("mm");
    for (int c = 0; c < 128; ++c) {
      if (col.compare(u'm' + text(c) + u'm', plain) != 0) order[static_cast<size_t>(n++)] = c;
    }
    std::stable_sort(order.begin(), order.begin() + n,
                     [&](int x, int y) { return col.compare(text(x), text(y)) < 0; });
    unsigned short rank = 0;
    for (int k = 0; k < n; ++k) {
      if (k == 0 ||
          col.compare(text(order[static_cast<size_t>(k - 1)]), text(order[static_cast<size_t>(k)])) != 0) {
        rank += 2;
      }
      weight[static_cast<size_t>(order[static_cast<size_t>(k)])] = rank;
    }
    // x before y at the first level: a difference after them does not undo it.
    const auto primaryBefore = [&](int x, int y) { return col.compare(text(x) + u'b', text(y) + u'a') < 0; };
    std::vector<int> ownLetters;
    for (int c = 0xC0; c < 0x100; ++c) {
      const QString parts = text(c).normalized(QString::NormalizationForm_D);
      if (parts.size() != 2 || !parts.at(0).isLetter() || parts.at(0).unicode() >= 0x80) continue;
      const int base = parts.at(0).unicode();
      if (!primaryBefore(c, base) && !primaryBefore(base, c)) {
        weight[static_cast<size_t>(c)] = weight[static_cast<size_t>(base)];
        continue;
      }
      // A letter of its own: just after the last ASCII character before it, unless
      // it meets one.
      unsigned short below = 0;
      bool meets = false;
      for (int x = 0; x < 128; ++x) {
        if (weight[static_cast<size_t>(x)] == 0) continue;
        if (primaryBefore(x, c)) {
          below = std::max(below, weight[static_cast<size_t>(x)]);
        } else if (!primaryBefore(c, x)) {
          meets = true;
        }
      }
      if (meets || below == 0) continue;
      weight[static_cast<size_t>(c)] = static_cast<unsigned short>(below + 1);
      ownLetters.push_back(c);
    }
    // Two letters of their own in one gap must be the same letter.
    for (const int x : ownLetters) {
      for (const int y : ownLetters) {
        if (weight[static_cast<size_t>(x)] == weight[static_cast<size_t>(y)] &&
            (primaryBefore(x, y) || primaryBefore(y, x))) {
          weight[static_cast<size_t>(x)] = weight[static_cast<size_t>(y)] = 0;
        }
      }
    }
  }
};

const CharWeights& Weights() {
  static const CharWeights weights;
  return weights;
}

bool IsAscii(const char* s, int n) {
  for (int i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  }
  return true;
}

int CompareAscii(const char* a, int na, const char* b, int nb) {
  // As QCollator: an empty text comes before any other, even one that ICU ignores whole.
  if (na == 0 || nb == 0) return (na == 0 ? 0 : 1) - (nb == 0 ? 0 : 1);
  const auto& w = Weights().weight;
  int i = 0, j = 0;
  for (;;) {
    while (i < na && w[static_cast<unsigned char>(a[i])] == 0) ++i;
    while (j < nb && w[static_cast<unsigned char>(b[j])] == 0) ++j;
    if (i == na || j == nb) return (i == na ? 0 : 1) - (j == nb ? 0 : 1);
    const int d = w[static_cast<unsigned char>(a[i])] - w[static_cast<unsigned char>(b[j])];
    if (d != 0) return d;
    ++i, ++j;
  }
}

// Well-formed UTF-8 as UTF-16; false for anything else (malformed or overlong
// sequences, surrogates, a leading byte order mark), which QString::fromUtf8 decodes.
bool DecodeUtf8(const char* s, int n, QVarLengthArray<char16_t, 128>& out) {
  out.resize(n);  // never more units than bytes
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  const unsigned char* end = p + n;
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return false;
  char16_t* o = out.data();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      *o++ = c;
      ++p;
      continue;
    }
    char32_t code = 0;
    int extra = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      code = c & 0x1F, extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      code = c & 0x0F, extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      code = c & 0x07, extra = 3;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    if (code >= 0x10000) {
      *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(code);
    }
    p += extra + 1;
  }
  out.resize(o - out.data());
  return true;
}

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The usual LIKE matcher over two sequences of comparable characters; on a mismatch
// after '%' it retries one position later (iterative, no recursion).
template <typename Ch>
bool Match(const Ch* p, qsizetype np, const Ch* t, qsizetype nt, Ch escape, bool useEscape) {
  qsizetype pi = 0, ti = 0;
  qsizetype starP = -1, starT = 0;
  while (ti < nt) {
    if (pi < np) {
      Ch pc = p[pi];
      if (pc == Ch('%') && !(useEscape && pc == escape)) {
        while (pi < np && p[pi] == Ch('%')) ++pi;
        starP = pi;
        starT = ti;
        continue;
      }
      bool literal = false;
      if (useEscape && pc == escape && pi + 1 < np) {
        pc = p[pi + 1];
        literal = true;
      }
      if ((!literal && pc == Ch('_')) || pc == t[ti]) {
        pi += literal ? 2 : 1;
        ++ti;
        continue;
      }
    }
    if (starP < 0) return false;
    pi = starP;
    ti = ++starT;
  }
  while (pi < np && p[pi] == Ch('%')) ++pi;
  return pi == np;
}

QString Folded(const char* s, int n) {
  QString q = QString::fromUtf8(s, n);
  if (!IsAscii(s, n)) q = q.normalized(QString::NormalizationForm_C);
  return q.toCaseFolded();
}

// A character below U+0100 that starts at s[at] (one byte, or C2/C3 and a
// continuation byte); code -1 for any other, -2 at the end.
struct TNarrowChar {
  int code;
  int size;
};

inline TNarrowChar NarrowAt(const char* s, int n, int at) {
  if (at >= n) return {-2, 0};
  const auto c = static_cast<unsigned char>(s[at]);
  if (c < 0x80) return {c, 1};
  if ((c == 0xC2 || c == 0xC3) && at + 1 < n && (static_cast<unsigned char>(s[at + 1]) & 0xC0) == 0x80)
    return {((c & 0x1F) << 6) | (static_cast<unsigned char>(s[at + 1]) & 0x3F), 2};
  return {-1, 0};
}

// Texts whose bytes first differ at `at` (both longer) ordered by the primary weights
// of the characters there, when both are ASCII or Latin-1 letters with different
// weights and their neighbours are such characters too: the identical bytes before
// give identical weights, and nothing after (no combining mark, no contraction with
// them) can undo a primary difference. 0 when ICU must decide. Names sharing a first
// word, or differing at an accented letter, take this path.
int FirstDifference(const char* a, int lenA, const char* b, int lenB, int at) {
  const auto& w = Weights().weight;
  const auto plain = [&](TNarrowChar c) {
    return c.code == -2 || (c.code >= 0 && (c.code < 0x80 || w[c.code]));
  };
  int start = at;
  if (at > 0 &&
      (static_cast<unsigned char>(a[at - 1]) == 0xC2 || static_cast<unsigned char>(a[at - 1]) == 0xC3))
    start = at - 1;  // inside a two-byte character
  const TNarrowChar x = NarrowAt(a, lenA, start), y = NarrowAt(b, lenB, start);
  if (x.code < 0 || y.code < 0 || !w[x.code] || !w[y.code] || w[x.code] == w[y.code]) return 0;
  if (!plain(NarrowAt(a, lenA, start + x.size)) || !plain(NarrowAt(b, lenB, start + y.size))) return 0;
  if (start > 0) {
    const int before = static_cast<unsigned char>(a[start - 1]) < 0x80 ? start - 1 : start - 2;
    if (before < 0 || !plain(NarrowAt(a, lenA, before))) return 0;
  }
  return w[x.code] - w[y.code];
}

}  // namespace

int JetCollation::CompareSlow(const char* a, int lenA, const char* b, int lenB) {
  // Decoded on the stack: an index search compares many short texts, and two string
  // allocations cost more than the comparison itself.
  QVarLengthArray<char16_t, 128> wideA, wideB;
  if (DecodeUtf8(a, lenA, wideA) && DecodeUtf8(b, lenB, wideB))
    return Collator().compare(QStringView(wideA.data(), wideA.size()),
                              QStringView(wideB.data(), wideB.size()));
  return Collator().compare(QString::fromUtf8(a, lenA), QString::fromUtf8(b, lenB));
}

int JetCollation::Compare(const char* a, int lenA, const char* b, int lenB) {
  if (lenA == lenB && (lenA == 0 || std::memcmp(a, b, static_cast<size_t>(lenA)) == 0))
    return 0;  // the same bytes
  // The first difference, eight bytes at a time.
  int i = 0;
  const int common = std::min(lenA, lenB);
  for (std::uint64_t x = 0, y = 0; i + 8 <= common; i += 8) {
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < common && a[i] == b[i]) ++i;
  if (i < common) {
    if (const int order = FirstDifference(a, lenA, b, lenB, i)) return order;
  }
  if (IsAscii(a, lenA) && IsAscii(b, lenB)) return CompareAscii(a, lenA, b, lenB);
  return CompareSlow(a, lenA, b, lenB);
}

bool JetCollation::Like(const char* pattern, int lenPattern, const char* text, int lenText, char32_t escape) {
  const bool useEscape = escape != 0;
  if (IsAscii(pattern, lenPattern) && IsAscii(text, lenText) && escape < 0x80) {
    // Lower-case copies on the stack for the usual short texts.
    char pLocal[256], tLocal[256];
    std::string pHeap, tHeap;
    char* p = pLocal;
    char* t = tLocal;
    if (lenPattern > 256) {
      pHeap.resize(static_cast<size_t>(lenPattern));
      p = pHeap.data();
    }
    if (lenText > 256) {
      tHeap.resize(static_cast<size_t>(lenText));
      t = tHeap.data();
    }
    for (int i = 0; i < lenPattern; ++i) p[i] = ToLowerAscii(pattern[i]);
    for (int i = 0; i < lenText; ++i) t[i] = ToLowerAscii(text[i]);
    return Match<char>(p, lenPattern, t, lenText, ToLowerAscii(static_cast<char>(escape)), useEscape);
  }
  const QString p = Folded(pattern, lenPattern);
  const QString t = Folded(text, lenText);
  const char16_t esc = useEscape ? QString::fromUcs4(&escape, 1).toCaseFolded().at(0).unicode() : u'\0';
  return Match<char16_t>(reinterpret_cast<const char16_t*>(p.utf16()), p.size(),
                         reinterpret_cast<const char16_t*>(t.utf16()), t.size(), esc, useEscape);
}
