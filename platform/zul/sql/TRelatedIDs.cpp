/*
 * Keeps keys in the order they were first added, each with a list of references that holds no
 * duplicates. Two hashes give positions without scanning: m_byKey maps a key to its entry, and
 * m_byRelated maps a reference to the highest entry index holding it. AddRelated keeps both hashes
 * current.
 */
#include "platform/zul/sql/TRelatedIDs.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

TRelatedIDs::~TRelatedIDs() { Clear(); }

void TRelatedIDs::Clear() {
  // Entries go from the last to the first, each with its list.
  while (!m_items.empty()) m_items.pop_back();
  m_byKey.clear();
  m_byRelated.clear();
}

int TRelatedIDs::AddKey(std::int32_t key) {
  const int index = IndexOfKey(key);
  if (index >= 0) return index;
  m_items.push_back(std::make_unique<Item>(Item{key, {}}));
  m_byKey.insert(key, Count() - 1);
  return Count() - 1;
}

void TRelatedIDs::AddRelated(std::int32_t key, std::intptr_t ref) {
  const int index = AddKey(key);
  Item& item = *m_items[index];
  if (item.related.contains(ref)) return;
  item.related.append(ref);
  // operator[] inserts 0 for a new reference. Because index is never negative, max then stores the
  // highest position that holds the reference.
  int& last = m_byRelated[ref];
  last = std::max(last, index);
}

const TRelatedIDs::Item& TRelatedIDs::GetItem(int index) const {
  if (index < 0 || index >= Count()) {
    throw EConvertError(QStringLiteral("Índice fuera de rango: %1").arg(index));
  }
  return *m_items[index];
}

// A hash lookup: the -1 default covers any absent key.
int TRelatedIDs::IndexOfKey(std::int32_t key) const { return m_byKey.value(key, -1); }

int TRelatedIDs::IndexOfRelated(std::intptr_t ref) const { return m_byRelated.value(ref, -1); }
