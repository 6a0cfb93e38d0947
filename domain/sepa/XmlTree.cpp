/*
 * Reads a bank XML document into a tree of TElement under a synthetic root, enforcing the limits
 * on depth, element count and text length. Parse follows the events of QXmlStreamReader and keeps
 * a stack of pointers to the elements still open. A start event adds a child to the top of the
 * stack, a text event adds to the top element's text, and an end event pops the stack. Find, Text
 * and Each then search the finished tree.
 */
#include "domain/sepa/XmlTree.h"

#include <QHash>
#include <QXmlStreamReader>

#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"

namespace XmlTree {

namespace {

// The reader's own error in Spanish: the library's text through the system-error
// table, or by its kind when the table has no row for it.
QString Reason(const QXmlStreamReader& xml) {
  const QString spanish = SystemErrorText::Spanish(xml.errorString());
  if (spanish != xml.errorString()) return spanish;
  return xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
             ? QStringLiteral("el documento termina antes de cerrar sus elementos")
             : QStringLiteral("el XML está mal formado");
}

[[noreturn]] void Refuse(const QXmlStreamReader& xml, const QString& what, const QString& reason) {
  throw Exception(
      QStringLiteral("%1 no es un XML válido (línea %2): %3").arg(what).arg(xml.lineNumber()).arg(reason));
}

TElement Parse(QXmlStreamReader& xml, const QString& what) {
  TElement root;
  // Each pointer points into its parent's vector of children. A new child is added to a vector
  // only while its earlier siblings are already closed and popped, so a reallocation never moves
  // an element that is still on the stack.
  std::vector<TElement*> stack{&root};
  // Identical element names share one stored QString, so a file that repeats the same tags keeps a
  // single copy of each name.
  QHash<QString, QString> names;  // one copy of each element name
  int elements = 0;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::DTD:
        // Refuse never returns, so this case cannot fall through into the next one.
        Refuse(xml, what, QStringLiteral("declara un DTD o entidades, que no se admiten"));
      case QXmlStreamReader::StartElement: {
        // The stack holds the synthetic root plus the open elements. At size 65 there are already
        // 64 real levels open, so a 65th level is refused.
        if (static_cast<int>(stack.size()) > kProfundidad)
          Refuse(xml, what,
                 QStringLiteral("tiene más de %1 niveles de elementos anidados").arg(kProfundidad));
        if (++elements > kElementos)
          Refuse(xml, what, QStringLiteral("tiene más de %1 elementos").arg(kElementos));
        TElement child;
        const QString name = xml.name().toString();
        auto known = names.constFind(name);
        if (known == names.cend()) known = names.insert(name, name);
        child.name = known.value();
        // Like the text, the currency attribute is cut to kTexto characters.
        child.currency = xml.attributes().value(QStringLiteral("Ccy")).left(kTexto).toString();
        stack.back()->children.push_back(std::move(child));
        stack.push_back(&stack.back()->children.back());
        break;
      }
      case QXmlStreamReader::EndElement:
        stack.pop_back();
        break;
      case QXmlStreamReader::Characters: {
        // Only the synthetic root is open, so this text lies outside the document element.
        if (stack.size() == 1) break;  // blanks around the root
        QString& text = stack.back()->text;
        // The limit applies to the whole text gathered so far, because a single element's text can
        // arrive in several Characters events.
        if (text.size() + xml.text().size() > kTexto)
          Refuse(xml, what,
                 QStringLiteral("el elemento «%1» tiene más de %2 caracteres de texto")
                     .arg(stack.back()->name.left(40))
                     .arg(kTexto));
        text += xml.text();
        break;
      }
      default:
        break;
    }
  }
  // When the reader fails, the loop ends at atEnd; the error is reported only after the loop.
  if (xml.hasError()) Refuse(xml, what, Reason(xml));
  return root;
}

}  // namespace

// A depth-first search with backtracking. If the first child named like path[from] lacks the rest
// of the path, its later siblings of the same name are tried.
const TElement* TElement::Find(const QStringList& path, int from) const {
  if (from == path.size()) return this;
  for (const TElement& child : children) {
    if (child.name == path.at(from)) {
      if (const TElement* found = child.Find(path, from + 1)) return found;
    }
  }
  return nullptr;
}

QString TElement::Text(const QString& path) const {
  // The path splits on '/', so "A/B/C" looks for C under B under A.
  const TElement* e = Find(path.split(QLatin1Char('/')));
  return e ? e->text.trimmed() : QString();
}

// The order is pre-order. A matching element is still searched, so nested elements of the same
// name are all reported, the outer one before the inner.
void TElement::Each(const QString& wanted, const std::function<void(const TElement&)>& each) const {
  for (const TElement& child : children) {
    if (child.name == wanted) each(child);
    child.Each(wanted, each);
  }
}

TElement Read(const QByteArray& bytes, const QString& what) {
  QXmlStreamReader xml(bytes);
  return Parse(xml, what);
}

TElement Read(const QString& text, const QString& what) {
  QXmlStreamReader xml(text);
  return Parse(xml, what);
}

}  // namespace XmlTree
