#pragma once
// A bank's XML document read into a tree of elements (names without prefixes, their
// text, the "Ccy" attribute), within limits that keep a hostile file from taking
// the memory or the stack: no DTD (so no entity declarations to expand), at most
// kProfundidad levels, kElementos elements and kTexto characters of text in one
// element. Beyond them, or on XML that does not parse, Exception with a Spanish text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace XmlTree {

inline constexpr int kProfundidad = 64;
inline constexpr int kElementos = 1000000;
inline constexpr int kTexto = 4096;

struct TElement {
  QString name;
  QString text;
  QString currency;
  std::vector<TElement> children;

  // The first descendant along the path of names, or nullptr.
  const TElement* Find(const QStringList& path, int from = 0) const;
  // The trimmed text of the descendant at "A/B/C"; empty when there is none.
  QString Text(const QString& path) const;
  // Every descendant named `wanted`, in document order.
  void Each(const QString& wanted, const std::function<void(const TElement&)>& each) const;
};

// The document's root is the only child of the returned element. `what` names the
// document in the messages ("El archivo de devoluciones").
TElement Read(const QByteArray& bytes, const QString& what);
// The same from text already decoded (its encoding declaration is not heeded).
TElement Read(const QString& text, const QString& what);

}  // namespace XmlTree
