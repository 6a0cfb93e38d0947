/*
 * Keeps named values with a writable flag, looked up without regard to case, and writes the
 * writable ones to a tagged binary stream that loads back by merging on the folded name. Object
 * pointers are never stored: Stored turns each QObject* into a number from a process-wide handle
 * table, and GetObject turns it back, giving nullptr once the object is destroyed. Parametres() is
 * a single process-wide list, registered with ProcessSlots so that it can be cleared and report
 * whether it holds names.
 */
#include "platform/zul/TParametres.h"

#include <QDataStream>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <limits>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"

// The name keeps the spelling it was first given; writable decides whether SaveToStream writes it,
// and LoadFromStream sets it on every parameter it reads.
struct TParametres::Param {
  QString name;
  QVariant value;
  bool writable = false;
};

namespace {

// The handle table: a number for every object put into a parameter list. The
// QPointer turns a destroyed object into nullptr; the entry goes away with it.
class HandleTable {
public:
  // A live object gets back its existing handle; a new object at a destroyed one's address fails
  // the QPointer check and gets a fresh number. Each new handle is the next integer after the
  // previous one.
  qint64 HandleOf(QObject* object) {
    QMutexLocker lock(&m_mutex);
    const auto found = m_byObject.constFind(object);
    if (found != m_byObject.constEnd()) {
      const auto entry = m_byHandle.constFind(*found);
      // Another object may live at the address of a destroyed one.
      if (entry != m_byHandle.constEnd() && entry->data() == object) return *found;
    }
    const qint64 handle = m_next++;
    m_byObject.insert(object, handle);
    m_byHandle.insert(handle, QPointer<QObject>(object));
    // One connection per handle; the lambda holds the table's address, which stays valid because
    // the table is never destroyed.
    QObject::connect(object, &QObject::destroyed, [this, handle, object] { Forget(handle, object); });
    return handle;
  }

  // Nullptr both for an unknown handle and for a destroyed object, whose QPointer is null even
  // before Forget runs.
  QObject* ObjectOf(qint64 handle) const {
    QMutexLocker lock(&m_mutex);
    const auto entry = m_byHandle.constFind(handle);
    return entry == m_byHandle.constEnd() ? nullptr : entry->data();
  }

private:
  // The object entry is removed only when it still names this handle, so a newer handle given to
  // an object at the same address survives.
  void Forget(qint64 handle, QObject* object) {
    QMutexLocker lock(&m_mutex);
    m_byHandle.remove(handle);
    const auto found = m_byObject.constFind(object);
    if (found != m_byObject.constEnd() && *found == handle) m_byObject.remove(object);
  }

  mutable QMutex m_mutex;
  QHash<QObject*, qint64> m_byObject;
  QHash<qint64, QPointer<QObject>> m_byHandle;
  // Well away from the small integers that parameters usually hold.
  qint64 m_next = 0x10000001;
};

HandleTable& Handles() {
  // Never destroyed: objects may outlive the end of main.
  static HandleTable* table = new HandleTable;
  return *table;
}

// The stream: magic, version, count, then per parameter its name, a value tag and
// the value.
constexpr quint32 kMagic = 0x4C50524D;  // "LPRM"
constexpr quint16 kVersion = 1;
// Checked before any parameter is read, so a damaged count cannot start an oversized loop.
constexpr quint32 kMaxParams = 1u << 16;  // the program saves a few dozen

// ReadValue maps these numbers back, so changing them changes how streams already written are
// read.
enum class Tag : quint8 { Empty = 0, Null, Bool, Int, Double, String, DateTime, Currency, Bytes, Date };

void WriteValue(QDataStream& out, const QVariant& v) {
  // Empty and null are checked before the type, so a null value of any type is written without a
  // payload.
  if (Var::IsEmpty(v)) {
    out << quint8(Tag::Empty);
    return;
  }
  if (Var::IsNull(v)) {
    out << quint8(Tag::Null);
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      out << quint8(Tag::Bool) << v.toBool();
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
      // Every integer type is widened to qint64; ULongLong is not among them and goes out as text.
      out << quint8(Tag::Int) << v.toLongLong();
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      out << quint8(Tag::Double) << v.toDouble();
      return;
    case QMetaType::QString:
      out << quint8(Tag::String) << v.toString();
      return;
    case QMetaType::QDateTime:
      out << quint8(Tag::DateTime) << DayDate::FromDateTime(v.toDateTime());
      return;
    case QMetaType::QDate:
      // A date is kept as its Julian day number.
      out << quint8(Tag::Date) << v.toDate().toJulianDay();
      return;
    case QMetaType::QByteArray:
      out << quint8(Tag::Bytes) << v.toByteArray();
      return;
    default:
      break;
  }
  if (v.metaType() == QMetaType::fromType<Currency>()) {
    // A Currency is kept as its raw integer and rebuilt from it by FromRaw.
    out << quint8(Tag::Currency) << qint64(v.value<Currency>().Raw());
    return;
  }
  // Anything else (lists, object pointers) has no meaning in another run: its text.
  out << quint8(Tag::String) << v.toString();
}

QVariant ReadValue(QDataStream& in) {
  quint8 tag = 0;
  in >> tag;
  switch (static_cast<Tag>(tag)) {
    case Tag::Empty:
      return QVariant();
    case Tag::Null:
      return Var::Null();
    case Tag::Bool: {
      bool b = false;
      in >> b;
      return b;
    }
    case Tag::Int: {
      qint64 i = 0;
      in >> i;
      // A value that fits in int comes back as int, otherwise as qint64: 5 returns int 5,
      // 3000000000 returns qint64.
      if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
      return i;
    }
    case Tag::Double: {
      double d = 0;
      in >> d;
      return d;
    }
    case Tag::String: {
      QString s;
      in >> s;
      return s;
    }
    case Tag::DateTime: {
      double d = 0;
      in >> d;
      return Var::FromDate(d);
    }
    case Tag::Date: {
      qint64 jd = 0;
      in >> jd;
      return QDate::fromJulianDay(jd);
    }
    case Tag::Currency: {
      qint64 raw = 0;
      in >> raw;
      return Var::FromCurrency(Currency::FromRaw(raw));
    }
    case Tag::Bytes: {
      QByteArray b;
      in >> b;
      return b;
    }
  }
  // An unknown tag marks the stream corrupt, which LoadFromStream's status check turns into an
  // EFileError.
  in.setStatus(QDataStream::ReadCorruptData);
  return QVariant();
}

// Object pointers are kept as handles, never as pointers that could dangle.
QVariant Stored(const QVariant& value) {
  // A null pointer becomes handle 0, which ObjectFromHandle maps back to nullptr.
  if (value.metaType() == QMetaType::fromType<QObject*>()) {
    return TParametres::ObjectHandle(value.value<QObject*>());
  }
  return value;
}

[[noreturn]] void Damaged(const QString& why) {
  throw EFileError(QStringLiteral("La lista de parámetros guardada está dañada (%1)").arg(why));
}

}  // namespace

// The list is owned through the pointer and freed in the destructor.
TParametres::TParametres() : m_params(new std::vector<Param>) {}

TParametres::~TParametres() { delete m_params; }

// Linear search, first case-insensitive match; the const version reuses it.
TParametres::Param* TParametres::Find(const QString& name) {
  for (Param& p : *m_params) {
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

const TParametres::Param* TParametres::Find(const QString& name) const {
  return const_cast<TParametres*>(this)->Find(name);
}

// An existing name keeps its spelling and position; only its value and flag change.
void TParametres::AddParam(const QString& name, const QVariant& value, bool writable) {
  if (Param* p = Find(name)) {
    p->value = Stored(value);
    p->writable = writable;
    return;
  }
  m_params->push_back(Param{name, Stored(value), writable});
}

// Only the first case-insensitive match is removed.
void TParametres::DeleteParam(const QString& name) {
  for (auto it = m_params->begin(); it != m_params->end(); ++it) {
    if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
      m_params->erase(it);
      return;
    }
  }
}

bool TParametres::ParamExists(const QString& name) const { return Find(name) != nullptr; }

void TParametres::Clear() { m_params->clear(); }

QStringList TParametres::Names() const {
  QStringList names;
  for (const Param& p : *m_params) names.append(p.name);
  return names;
}

QVariant TParametres::GetParametreValue(const QString& name) const {
  const Param* p = Find(name);
  return p ? p->value : QVariant();
}

// Unlike AddParam, an existing parameter keeps its writable flag, and a new one starts not
// writable.
void TParametres::SetParametreValue(const QString& name, const QVariant& value) {
  if (Param* p = Find(name)) {
    p->value = Stored(value);
    return;
  }
  m_params->push_back(Param{name, Stored(value), false});
}

namespace {
// A value that typed reads may convert: present and not null.
const QVariant* Readable(const QVariant* v) { return !v || Var::IsNullOrEmpty(*v) ? nullptr : v; }

// The default comes back for a missing, null or empty value, and when the conversion raises an
// Exception.
template <typename T, typename F>
T Convert(const QVariant* v, T def, F convert) {
  if (!Readable(v)) return def;
  try {
    return convert(*v);
  } catch (const Exception&) {
    return def;
  }
}
}  // namespace

QString TParametres::AsString(const QString& name, const QString& def) const {
  const Param* p = Find(name);
  return Convert<QString>(p ? &p->value : nullptr, def, [](const QVariant& v) { return Var::ToString(v); });
}

int TParametres::AsInteger(const QString& name, int def) const {
  const Param* p = Find(name);
  return Convert<int>(p ? &p->value : nullptr, def, [](const QVariant& v) { return Var::ToInt(v); });
}

bool TParametres::AsBoolean(const QString& name, bool def) const {
  const Param* p = Find(name);
  return Convert<bool>(p ? &p->value : nullptr, def, [](const QVariant& v) { return Var::ToBool(v); });
}

TDateTime TParametres::AsDateTime(const QString& name, TDateTime def) const {
  const Param* p = Find(name);
  return Convert<TDateTime>(p ? &p->value : nullptr, def,
                            [](const QVariant& v) { return Var::ToDateTime(v); });
}

Currency TParametres::AsCurrency(const QString& name, Currency def) const {
  const Param* p = Find(name);
  return Convert<Currency>(p ? &p->value : nullptr, def,
                           [](const QVariant& v) { return Var::ToCurrency(v); });
}

void TParametres::SetObject(const QString& name, QObject* object) {
  SetParametreValue(name, ObjectHandle(object));
}

QObject* TParametres::GetObject(const QString& name) const {
  const Param* p = Find(name);
  // The stored value is read as a handle: a non-number, 0 or the handle of a destroyed object
  // gives nullptr.
  if (!p || Var::IsNullOrEmpty(p->value)) return nullptr;
  bool ok = false;
  const qint64 handle = p->value.toLongLong(&ok);
  return ok ? ObjectFromHandle(handle) : nullptr;
}

qint64 TParametres::ObjectHandle(QObject* object) { return object ? Handles().HandleOf(object) : 0; }

QObject* TParametres::ObjectFromHandle(qint64 handle) {
  return handle == 0 ? nullptr : Handles().ObjectOf(handle);
}

bool TParametres::IsWritable(const QString& name) const {
  const Param* p = Find(name);
  return p && p->writable;
}

void TParametres::SetWritable(const QString& name, bool writable) {
  if (Param* p = Find(name)) p->writable = writable;
}

QStringList TParametres::Writables() const {
  QStringList names;
  for (const Param& p : *m_params) {
    if (p.writable) names.append(p.name);
  }
  return names;
}

// The count comes from Writables and the loop writes the same writable parameters, so the header
// count matches the entries that follow.
void TParametres::SaveToStream(QIODevice& stream) const {
  QDataStream out(&stream);
  out.setVersion(QDataStream::Qt_6_0);
  const QStringList names = Writables();
  out << kMagic << kVersion << quint32(names.size());
  for (const Param& p : *m_params) {
    if (!p.writable) continue;
    out << p.name;
    WriteValue(out, p.value);
  }
  // The status is checked once at the end: a failed write anywhere raises here.
  if (out.status() != QDataStream::Ok) {
    throw EFileError(QStringLiteral("No se pudo guardar la lista de parámetros"));
  }
}

void TParametres::LoadFromStream(QIODevice& stream) {
  QDataStream in(&stream);
  // The same fixed stream version as SaveToStream, so both sides encode alike.
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  quint16 version = 0;
  quint32 count = 0;
  in >> magic >> version >> count;
  if (in.status() != QDataStream::Ok || magic != kMagic)
    Damaged(QStringLiteral("no es una lista de parámetros"));
  if (version != kVersion) Damaged(QStringLiteral("versión %1 desconocida").arg(version));
  if (count > kMaxParams) Damaged(QStringLiteral("%1 parámetros").arg(count));
  // Read everything first: a damaged stream leaves the list as it was.
  std::vector<Param> read;
  for (quint32 i = 0; i < count; ++i) {
    Param p;
    // Every loaded parameter is writable, so it is saved again next time.
    p.writable = true;
    in >> p.name;
    p.value = ReadValue(in);
    if (in.status() != QDataStream::Ok) Damaged(QStringLiteral("parámetro %1 de %2").arg(i + 1).arg(count));
    if (p.name.isEmpty()) Damaged(QStringLiteral("parámetro %1 sin nombre").arg(i + 1));
    read.push_back(std::move(p));
  }
  // Names found through a hash: thousands of parameters in a stream cost no more than
  // reading them.
  QHash<QString, size_t> index;
  // Keys are case-folded, so "Total" in the stream replaces the list's "TOTAL" value while the
  // list keeps its own spelling.
  for (size_t i = 0; i < m_params->size(); ++i) index.insert((*m_params)[i].name.toCaseFolded(), i);
  for (Param& p : read) {
    const QString folded = p.name.toCaseFolded();
    const auto found = index.constFind(folded);
    // A name repeated in the stream finds the entry its first copy added, so the last copy's value
    // wins.
    if (found != index.cend()) {
      (*m_params)[*found].value = std::move(p.value);
      (*m_params)[*found].writable = true;
    } else {
      index.insert(folded, m_params->size());
      m_params->push_back(std::move(p));
    }
  }
}

TParametres& Parametres() {
  static TParametres params;
  // Function-local statics: the list and its registration are made on the first call, and the slot
  // can clear the list and report whether it holds any names.
  static const ProcessSlots::Registration slot{{"Parametres", ProcessSlots::TKind::State,
                                                [] { params.Clear(); },
                                                [] { return !params.Names().isEmpty(); }}};
  return params;
}

namespace PRM {
// Zero-padded to two digits: Argument(3) gives "PRME03", Argument(12) "PRME12", Argument(123)
// "PRME123"; Result works the same with "PRMS".
QString Argument(int n) { return QStringLiteral("PRME%1").arg(n, 2, 10, QLatin1Char('0')); }
QString Result(int n) { return QStringLiteral("PRMS%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace PRM
