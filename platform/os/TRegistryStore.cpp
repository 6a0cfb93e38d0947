/*
 * Keeps a tree of keys and typed values in memory that mirrors a JSON file read and written whole.
 * Each access first calls Refresh, which reloads the file when its existence, time or size differs
 * from what was last seen. Each change edits a copy of the tree and saves it through TSafeFile;
 * the copy replaces the tree only after the write commits. Names are found regardless of case but
 * keep their written spelling, and contents that are not a store raise EDamagedStore, which
 * SetAsideIfDamaged catches to move the file aside.
 */
#include "platform/os/TRegistryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/BoundedRead.h"
#include "platform/core/Exceptions.h"
#include "platform/core/JsonBytes.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"

namespace {

// Parse refuses a file whose "format" is not this text or whose "version" is not this number, so a
// file of any other version counts as damaged.
const QString kFormat = QStringLiteral("lumaresca-registry");
constexpr int kVersion = 1;

// Only text or only integer is meaningful, as isInteger says.
struct Value {
  QString name;
  bool isInteger = false;
  QString text;
  int integer = 0;
};

// Subkeys and values keep insertion order and are searched one by one; lookups ignore case, and
// neither loading nor Make lets two names in one key differ only in case, so the first match is
// the only one.
struct Key {
  QString name;
  std::vector<Value> values;
  std::vector<Key> subkeys;

  Key* Sub(const QString& n) {
    for (Key& k : subkeys) {
      if (k.name.compare(n, Qt::CaseInsensitive) == 0) return &k;
    }
    return nullptr;
  }
  Value* Val(const QString& n) {
    for (Value& v : values) {
      if (v.name.compare(n, Qt::CaseInsensitive) == 0) return &v;
    }
    return nullptr;
  }
};

// Empty parts are dropped: "\Software\\ZUL\" gives Software and ZUL, and an empty string or a lone
// backslash names the root.
QStringList Path(const QString& key) { return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

// Case-insensitive order for SubKeys and ValueNames; the tree itself keeps insertion order.
QStringList SortedNames(QStringList names) {
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

// The file's contents are not a store; `why` says what is wrong with them.
class EDamagedStore : public EFileError {
public:
  // The full text is the message for the person; Why keeps only the reason so SetAsideIfDamaged
  // can put it into its own message.
  EDamagedStore(const QString& file, const QString& why)
      : EFileError(QStringLiteral("El archivo de configuración del usuario está dañado:\n%1\n%2\n\n"
                                  "Corríjalo o bórrelo; no se ha modificado.")
                       .arg(file, why)),
        m_why(why) {}
  const QString& Why() const { return m_why; }

private:
  QString m_why;
};

[[noreturn]] void Damaged(const QString& file, const QString& why) { throw EDamagedStore(file, why); }

// Empty "values" or "keys" objects are left out, and KeyFromJson reads a missing one as empty.
// QJsonObject keeps members sorted by name, so the file, and the tree reloaded from it, hold them
// in that order.
QJsonObject KeyJson(const Key& key) {
  QJsonObject o;
  if (!key.values.empty()) {
    QJsonObject values;
    for (const Value& v : key.values) {
      values.insert(v.name, v.isInteger ? QJsonValue(v.integer) : QJsonValue(v.text));
    }
    o.insert(QStringLiteral("values"), values);
  }
  if (!key.subkeys.empty()) {
    QJsonObject keys;
    for (const Key& k : key.subkeys) keys.insert(k.name, KeyJson(k));
    o.insert(QStringLiteral("keys"), keys);
  }
  return o;
}

// `where` is this key's backslash path for messages: empty for the root, so a top subkey Software
// is reported as \Software.
Key KeyFromJson(const QJsonObject& o, const QString& name, const QString& file, const QString& where) {
  Key key;
  key.name = name;
  const QJsonValue values = o.value(QStringLiteral("values"));
  if (!values.isUndefined()) {
    if (!values.isObject()) Damaged(file, QStringLiteral("%1: \"values\" no es un objeto").arg(where));
    const QJsonObject vo = values.toObject();
    for (auto it = vo.begin(); it != vo.end(); ++it) {
      Value v;
      v.name = it.key();
      // JSON members are unique only with exact spelling: "Idioma" and "idioma" would both load,
      // so the second is rejected as repeated.
      if (key.Val(v.name))
        Damaged(file, QStringLiteral("%1: el valor \"%2\" está repetido").arg(where, v.name));
      // JSON numbers are doubles: one becomes an integer only when whole and within int range, so
      // 42 is the integer 42 while 3.5 or 3e10 is damage, as are booleans, null, arrays and
      // objects.
      if (it->isString()) {
        v.text = it->toString();
      } else if (it->isDouble() && std::floor(it->toDouble()) == it->toDouble() &&
                 it->toDouble() >= std::numeric_limits<int>::min() &&
                 it->toDouble() <= std::numeric_limits<int>::max()) {
        v.isInteger = true;
        v.integer = it->toInt();
      } else {
        Damaged(file, QStringLiteral("%1: el valor \"%2\" no es un texto ni un entero").arg(where, v.name));
      }
      key.values.push_back(std::move(v));
    }
  }
  const QJsonValue keys = o.value(QStringLiteral("keys"));
  if (!keys.isUndefined()) {
    if (!keys.isObject()) Damaged(file, QStringLiteral("%1: \"keys\" no es un objeto").arg(where));
    const QJsonObject ko = keys.toObject();
    for (auto it = ko.begin(); it != ko.end(); ++it) {
      const QString sub = where + QLatin1Char('\\') + it.key();
      // An empty name or one holding a backslash could never be reached through Path, which splits
      // on backslashes and drops empty parts.
      if (it.key().isEmpty() || it.key().contains(QLatin1Char('\\'))) {
        Damaged(file, QStringLiteral("%1: nombre de clave no válido").arg(sub));
      }
      if (key.Sub(it.key())) Damaged(file, QStringLiteral("%1: la clave está repetida").arg(sub));
      if (!it->isObject()) Damaged(file, QStringLiteral("%1: no es un objeto").arg(sub));
      key.subkeys.push_back(KeyFromJson(it->toObject(), it.key(), file, sub));
    }
  }
  return key;
}

// A store holds a few settings: a file of megabytes is not one.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The contents of an open store file; raises EDamagedStore when it is too large.
QByteArray ReadContents(QFile& file) {
  // An empty result is reported as a file too large, and so as damage rather than a read error.
  std::optional<QByteArray> bytes = BoundedRead::ReadAll(file, kMaxFileSize);
  if (!bytes) Damaged(file.fileName(), BoundedRead::TooLarge(kMaxFileSize));
  return *std::move(bytes);
}

// The keys of a store file's contents; raises EDamagedStore when they are not a store.
Key Parse(const QByteArray& bytes, const QString& fileName) {
  // Only blank contents are damage here; a missing file is an empty store, handled in Load before
  // this is reached.
  if (bytes.trimmed().isEmpty()) Damaged(fileName, QStringLiteral("el archivo está vacío"));
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    Damaged(fileName, QStringLiteral("posición %1: %2")
                          .arg(QString::number(error.offset), SystemErrorText::Spanish(error.errorString())));
  }
  const QJsonObject o = doc.object();
  // A missing "format" reads as an empty text and fails the comparison, as does any document that
  // is not an object.
  if (!doc.isObject() || o.value(QStringLiteral("format")).toString() != kFormat) {
    Damaged(fileName, QStringLiteral("no es un archivo de configuración"));
  }
  // A missing version reads as 0 and is refused like any number other than kVersion.
  if (o.value(QStringLiteral("version")).toInt() != kVersion) {
    Damaged(fileName, QStringLiteral("versión desconocida"));
  }
  const QJsonValue r = o.value(QStringLiteral("root"));
  // An absent root gives an empty object and so an empty tree; any other non-object is damage.
  if (!r.isUndefined() && !r.isObject()) Damaged(fileName, QStringLiteral("\"root\" no es un objeto"));
  return KeyFromJson(r.toObject(), QString(), fileName, QString());
}

}  // namespace

struct TRegistryStore::Impl {
  QString fileName;
  Key root;
  // What the file was when last read or written: a change by another program is
  // read again before the next access.
  bool existed = false;
  QDateTime modified;
  qint64 size = -1;

  // Called after each load and save, so the store's own writes do not look like another program's
  // change and cause a reload.
  void Remember() {
    const QFileInfo info(fileName);
    existed = info.exists();
    modified = existed ? info.lastModified() : QDateTime();
    size = existed ? info.size() : -1;
  }

  // A missing file is an empty store, not an error. When Parse throws, root and the snapshot stay
  // as before, so the next access tries the file again.
  void Load() {
    QFile file(fileName);
    if (!file.exists()) {
      root = Key();
      Remember();
      return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
      throw EFileError(QStringLiteral("No se puede leer el archivo de configuración del usuario:\n%1\n%2")
                           .arg(fileName, SystemErrorText::Spanish(file.errorString())));
    }
    root = Parse(ReadContents(file), fileName);
    Remember();
  }

  // The file appearing or vanishing, or a different time or size of an existing one, reloads;
  // deleting the file empties the tree.
  void Refresh() {
    const QFileInfo info(fileName);
    if (info.exists() != existed || (existed && (info.lastModified() != modified || info.size() != size))) {
      Load();
    }
  }

  // The changed tree becomes root only after Commit, so any throw before that leaves both the file
  // and the tree as they were.
  void Save(Key changed) {
    const QFileInfo info(fileName);
    if (!QDir().mkpath(info.absolutePath())) {
      throw EFileError(
          QStringLiteral("No se puede crear la carpeta de configuración:\n%1").arg(info.absolutePath()));
    }
    const QJsonObject doc{{QStringLiteral("format"), kFormat},
                          {QStringLiteral("version"), kVersion},
                          {QStringLiteral("root"), KeyJson(changed)}};
    const QByteArray bytes = JsonBytes(QJsonDocument(doc));
    // Written whole or not at all (a full disk keeps the old file). It may hold
    // passwords: the user's alone, before a byte is written.
    TSafeFile file(fileName);
    // Set on the device before Write, so the bytes never sit on disk readable by others.
    file.Device().setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.Write(bytes);
    file.Commit();
    root = std::move(changed);
    Remember();
  }

  // The key at a path, or nullptr.
  Key* Find(Key& from, const QString& key) {
    Key* k = &from;
    for (const QString& part : Path(key)) {
      k = k->Sub(part);
      if (!k) return nullptr;
    }
    return k;
  }

  // Creates each missing part with the spelling given; existing parts keep theirs. Only the
  // current key's own vector grows, so the pointer already taken to it stays valid.
  Key& Make(Key& from, const QString& key) {
    Key* k = &from;
    for (const QString& part : Path(key)) {
      Key* sub = k->Sub(part);
      if (!sub) {
        k->subkeys.push_back(Key{part, {}, {}});
        sub = &k->subkeys.back();
      }
      k = sub;
    }
    return *k;
  }

  // The returned reference points into root and lasts only until the next reload or save, so
  // callers copy from it at once.
  const Value& Read(const QString& key, const QString& name) {
    Refresh();
    Key* k = Find(root, key);
    Value* v = k ? k->Val(name) : nullptr;
    if (!v) throw EFileError(QStringLiteral("No existe el valor \"%1\" en la clave \"%2\"").arg(name, key));
    return *v;
  }

  void Write(const QString& key, const QString& name, const Value& value) {
    Refresh();
    Key changed = root;
    Key& k = Make(changed, key);
    // Overwriting replaces the whole value, type and spelling included: writing integer "idioma"
    // over text "Idioma" leaves one integer named "idioma".
    if (Value* v = k.Val(name)) {
      *v = value;
    } else {
      k.values.push_back(value);
    }
    Save(std::move(changed));
  }
};

QString TRegistryStore::UserFileName() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/lumaresca/registry.json");
}

// Made on first call. The forget lambda resets the Impl inside the same object with only a new
// file name: existed is false and the tree empty, so the next access loads the file when it exists
// and otherwise stays empty.
TRegistryStore& TRegistryStore::User() {
  static std::unique_ptr<TRegistryStore> store;
  // Reset, the store forgets what it read and takes its file from the folder of the moment
  // (the object stays: others keep a reference to it).
  const auto forget = [] {
    if (!store) return;
    *store->m_impl = Impl();
    store->m_impl->fileName = UserFileName();
  };
  static const ProcessSlots::Registration slot{
      {"RegistryStore.User", ProcessSlots::TKind::State, forget, {}}};
  if (!store) store = std::make_unique<TRegistryStore>(UserFileName());
  return *store;
}

// Parses only to decide and never touches a store's tree; a file too large counts as damaged as
// well.
QString TRegistryStore::SetAsideIfDamaged(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QString();  // missing, or the store says why it cannot read it
  QString why;
  try {
    Parse(ReadContents(file), fileName);
    return QString();
  } catch (const EDamagedStore& e) {
    why = e.Why();
  }
  file.close();
  const QString stem = fileName + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = stem;
  // When the stem is taken, -2, -3 and so on are added until a free name is found.
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = stem + QLatin1Char('-') + QString::number(n);
  if (!file.rename(aside)) {
    throw EFileError(QStringLiteral("El archivo de configuración del usuario está dañado:\n%1\n%2\n\n"
                                    "No se ha podido guardar aparte como\n%3\n%4\n\n"
                                    "Corríjalo o bórrelo; no se ha modificado.")
                         .arg(fileName, why, aside, SystemErrorText::Spanish(file.errorString())));
  }
  return QStringLiteral(
             "El archivo de configuración del usuario estaba dañado:\n%1\n%2\n\n"
             "Se ha guardado aparte como\n%3\ny se empieza uno nuevo: el idioma elegido y los "
             "usuarios de la aplicación vuelven a sus valores iniciales.")
      .arg(fileName, why, aside);
}

// Loads at once, so an unreadable or damaged file throws from the constructor.
TRegistryStore::TRegistryStore(const QString& fileName) : m_impl(std::make_unique<Impl>()) {
  m_impl->fileName = fileName;
  m_impl->Load();
}

TRegistryStore::~TRegistryStore() = default;

QString TRegistryStore::AppKey(const QString& appName) {
  return QStringLiteral("\\Software\\Korvaneware\\ZUL\\ZULAPP\\") + appName;
}

// Const methods still call Refresh through m_impl, so a query can reload the file and raise its
// errors.
bool TRegistryStore::KeyExists(const QString& key) const {
  m_impl->Refresh();
  return m_impl->Find(m_impl->root, key) != nullptr;
}

void TRegistryStore::CreateKey(const QString& key) {
  m_impl->Refresh();
  if (m_impl->Find(m_impl->root, key)) return;
  Key changed = m_impl->root;
  m_impl->Make(changed, key);
  m_impl->Save(std::move(changed));
}

void TRegistryStore::DeleteKey(const QString& key) {
  const QStringList path = Path(key);
  if (path.isEmpty()) throw EFileError(QStringLiteral("No se puede borrar la clave raíz del registro"));
  m_impl->Refresh();
  if (!m_impl->Find(m_impl->root, key)) return;
  Key changed = m_impl->root;
  // The key was just found in root and changed is its copy, so the parent path, the key A for
  // \A\B, is found too.
  Key* parent = m_impl->Find(changed, path.mid(0, path.size() - 1).join(QLatin1Char('\\')));
  std::erase_if(parent->subkeys,
                [&](const Key& k) { return k.name.compare(path.last(), Qt::CaseInsensitive) == 0; });
  m_impl->Save(std::move(changed));
}

// A missing key gives an empty list, not an error.
QStringList TRegistryStore::SubKeys(const QString& key) const {
  m_impl->Refresh();
  QStringList names;
  if (Key* k = m_impl->Find(m_impl->root, key)) {
    for (const Key& sub : k->subkeys) names.append(sub.name);
  }
  return SortedNames(names);
}

QStringList TRegistryStore::ValueNames(const QString& key) const {
  m_impl->Refresh();
  QStringList names;
  if (Key* k = m_impl->Find(m_impl->root, key)) {
    for (const Value& v : k->values) names.append(v.name);
  }
  return SortedNames(names);
}

bool TRegistryStore::ValueExists(const QString& key, const QString& name) const {
  m_impl->Refresh();
  Key* k = m_impl->Find(m_impl->root, key);
  return k && k->Val(name);
}

void TRegistryStore::DeleteValue(const QString& key, const QString& name) {
  // ValueExists refreshes, so the copy below is of the current tree and Find cannot fail.
  if (!ValueExists(key, name)) return;
  Key changed = m_impl->root;
  Key* k = m_impl->Find(changed, key);
  std::erase_if(k->values, [&](const Value& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
  m_impl->Save(std::move(changed));
}

QString TRegistryStore::ReadString(const QString& key, const QString& name) const {
  const Value& v = m_impl->Read(key, name);
  if (v.isInteger) {
    throw EFileError(
        QStringLiteral("El valor \"%1\" de la clave \"%2\" es un entero, no un texto").arg(name, key));
  }
  return v.text;
}

int TRegistryStore::ReadInteger(const QString& key, const QString& name) const {
  const Value& v = m_impl->Read(key, name);
  if (!v.isInteger) {
    throw EFileError(
        QStringLiteral("El valor \"%1\" de la clave \"%2\" es un texto, no un entero").arg(name, key));
  }
  return v.integer;
}

void TRegistryStore::WriteString(const QString& key, const QString& name, const QString& value) {
  m_impl->Write(key, name, Value{name, false, value, 0});
}

void TRegistryStore::WriteInteger(const QString& key, const QString& name, int value) {
  m_impl->Write(key, name, Value{name, true, QString(), value});
}
