/*
 * Keeps resources (id, kind, parent, name, bytes) in a vector sorted by id, so lookups are binary
 * searches and insertion keeps the order. Deleting a resource takes its whole subtree by parent
 * links. SaveToStream writes an id range through QDataStream as a header (magic, version, count)
 * followed by the records. LoadFromStream reads that format and rejects a wrong header, too large
 * a count, and ids out of order or equal to their parent. It replaces the contents only once every
 * record has been read.
 */
#include "platform/zul/TRecursosZUL.h"

#include <QDataStream>
#include <QSet>
#include <algorithm>

#include "platform/core/Exceptions.h"

namespace {
constexpr quint32 kMagic = 0x4C524553;  // "LRES"
constexpr quint16 kVersion = 1;
// Upper bound on the count read from a stream, checked before any record is read.
constexpr quint32 kMaxItems = 1u << 18;  // a person keeps hundreds of reports and views

[[noreturn]] void Damaged(const QString& why) {
  throw EFileError(QStringLiteral("El archivo de recursos está dañado (%1)").arg(why));
}
}  // namespace

// First item whose id is not below `id`; this and every lookup rely on m_items staying sorted by
// id.
std::vector<TRecursoZUL>::const_iterator TRecursosZUL::LowerBound(int id) const {
  return std::lower_bound(m_items.begin(), m_items.end(), id,
                          [](const TRecursoZUL& r, int value) { return r.id < value; });
}

int TRecursosZUL::GetIdxRecursos(int id) const {
  const auto it = LowerBound(id);
  // Example: with ids 3, 7, 9, id 7 gives index 1, while id 8 lands on 9 and gives -1.
  return it != m_items.end() && it->id == id ? static_cast<int>(it - m_items.begin()) : -1;
}

const TRecursoZUL* TRecursosZUL::FindIDRecursos(int id) const {
  const int index = GetIdxRecursos(id);
  return index < 0 ? nullptr : &m_items[static_cast<size_t>(index)];
}

QByteArray TRecursosZUL::GetStreamRecursos(int id) const {
  const TRecursoZUL* r = FindIDRecursos(id);
  return r ? r->data : QByteArray();
}

void TRecursosZUL::InsertTRecursos(int id, const QString& name, int kind, const QByteArray& data,
                                   int parent) {
  if (id <= 0) throw EFileError(QStringLiteral("Identificador de recurso no válido: %1").arg(id));
  if (parent == id) throw EFileError(QStringLiteral("El recurso %1 no puede ser su propio padre").arg(id));
  TRecursoZUL item{id, kind, parent, name, data};
  // LowerBound yields a const_iterator; taking its offset gives a mutable iterator at the same
  // place.
  const auto at = m_items.begin() + (LowerBound(id) - m_items.cbegin());
  // An existing id is overwritten in place, which keeps ids unique and the order unchanged.
  if (at != m_items.end() && at->id == id) {
    *at = std::move(item);
  } else {
    m_items.insert(at, std::move(item));
  }
}

bool TRecursosZUL::DelRecursos(int id) {
  if (GetIdxRecursos(id) < 0) return false;
  // The resource and its whole subtree: a child without its parent would be lost.
  QSet<int> doomed{id};
  // Passes over all items are repeated until one adds nothing, so descendants are found whatever
  // their place in the vector. Example: deleting 5 with 8 a child of 5 and 6 a child of 8. The
  // first pass adds 8 (6 is met before 8 is doomed), the second adds 6, and the third adds
  // nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (const TRecursoZUL& r : m_items) {
      if (!doomed.contains(r.id) && doomed.contains(r.parent)) {
        doomed.insert(r.id);
        grew = true;
      }
    }
  }
  std::erase_if(m_items, [&](const TRecursoZUL& r) { return doomed.contains(r.id); });
  return true;
}

// The ids come back in id order; a negative kind matches every kind.
QList<int> TRecursosZUL::RetornaFills(int parent, int kind) const {
  QList<int> ids;
  for (const TRecursoZUL& r : m_items) {
    if (r.parent == parent && (kind < 0 || r.kind == kind)) ids.append(r.id);
  }
  return ids;
}

// `first` and `last` are inclusive and both ends are found by binary search. Example: ids 2, 4, 6
// with first 3 and last 6 write 4 and 6.
void TRecursosZUL::SaveToStream(QIODevice& stream, int first, int last) const {
  const auto begin = LowerBound(first);
  const auto end = std::upper_bound(m_items.begin(), m_items.end(), last,
                                    [](int value, const TRecursoZUL& r) { return value < r.id; });
  // When the range holds no ids, or first is above last, begin is not before end and a count of 0
  // is written with no records.
  const quint32 count = begin < end ? static_cast<quint32>(end - begin) : 0;
  QDataStream out(&stream);
  // The stream version is fixed on both sides so QString and QByteArray are encoded the same way
  // when written and when read.
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kVersion << count;
  for (auto it = begin; it < end; ++it) {
    out << qint32(it->id) << qint32(it->kind) << qint32(it->parent) << it->name << it->data;
  }
  // The status is checked once, after all the writes.
  if (out.status() != QDataStream::Ok)
    throw EFileError(QStringLiteral("No se pudieron guardar los recursos"));
}

void TRecursosZUL::LoadFromStream(QIODevice& stream) {
  QDataStream in(&stream);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  quint16 version = 0;
  quint32 count = 0;
  in >> magic >> version >> count;
  if (in.status() != QDataStream::Ok || magic != kMagic)
    Damaged(QStringLiteral("no es un archivo de recursos"));
  if (version != kVersion) Damaged(QStringLiteral("versión %1 desconocida").arg(version));
  if (count > kMaxItems) Damaged(QStringLiteral("%1 recursos").arg(count));
  // Records are read into a local vector, so a damaged stream leaves m_items untouched.
  std::vector<TRecursoZUL> items;
  for (quint32 i = 0; i < count; ++i) {
    qint32 id = 0, kind = 0, parent = 0;
    TRecursoZUL r;
    in >> id >> kind >> parent >> r.name >> r.data;
    if (in.status() != QDataStream::Ok) Damaged(QStringLiteral("recurso %1 de %2").arg(i + 1).arg(count));
    // Written in identifier order, each once.
    if (id <= 0 || id == parent || (!items.empty() && id <= items.back().id)) {
      Damaged(QStringLiteral("identificador %1 fuera de orden").arg(id));
    }
    r.id = id;
    r.kind = kind;
    r.parent = parent;
    items.push_back(std::move(r));
  }
  m_items = std::move(items);
}
