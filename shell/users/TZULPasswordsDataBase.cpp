/*
 * Keeps up to ten database users in slot parameters, each slot holding a user's text and,
 * separately, that user's rights list. Every lookup rereads the slots through ParametrosApp;
 * nothing is cached except the captured rights of the current user. Writes go through Params,
 * which raises when no database is set, and each write is read back to confirm it was stored.
 * Reads go through Stored, which gives empty text instead of raising. The default user cannot be
 * deleted, and every write of it restores its properties.
 */
#include "shell/users/TZULPasswordsDataBase.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/users/PasswordHash.h"

namespace {

const char* const kTables[] = {
    "T01Alumnos=Alumnos",
    "T02Matriculas=Matrículas",
    "T03Cursos=Cursos",
    "T04Profesores=Profesores",
    "T05Grupos=Grupos",
    "T07TarifasPrecios=Tarifas de precios",
    "T14ConceptosMatricula=Conceptos de matrícula",
    "T15FacturasCab=Cabecera de las facturas",
    "T16FacturasCue=Cuerpo de las facturas",
    "T17FormasCobro=Formas de cobro",
    "T18Series=Series de facturas",
    "T20Centros=Centros",
    "T22TiposIva=Tipos de IVA",
    "T11Incidencias=Incidencias",
    "T12TipoIncidencias=Tipos de incidencias",
    "T27LiquidacionesCab=Cabecera de las liquidaciones",
    "T28LiquidacionesCue=Cuerpo de las liquidaciones",
    "T24BoletinesNotas=Boletines de notas",
    "T23FormatosBoletinesNotas=Formato de los boletines de notas",
    "T25NotasBoletin=Notas de los boletines",
    "T26FaltasAsistencia=Faltas de asistencia",
};

QString CannotModify() { return QStringLiteral("No puede modificar el usuario"); }

[[noreturn]] void NotStored(const QString& name) {
  throw Exception(QStringLiteral("No se ha podido guardar el usuario \"%1\" en la base de datos").arg(name));
}

}  // namespace

// Built once, on the first call, and shared; each instance copies it in its constructor.
const QStringList& DefaultRightsTables() {
  static const QStringList tables = [] {
    QStringList list;
    for (const char* entry : kTables) list << QString::fromUtf8(entry);
    return list;
  }();
  return tables;
}

// Logout runs here so that a new object starts logged out.
TZULPasswordsDataBase::TZULPasswordsDataBase() : m_rightsTables(DefaultRightsTables()) { Logout(); }

TParametrosApp& TZULPasswordsDataBase::Params() const {
  if (!m_db) throw EDatabaseError(QStringLiteral("No hay ninguna base de datos para los usuarios"));
  return ParametrosApp(*m_db);
}

// Unlike Params, a missing database reads as empty text, so reads find no user instead of raising.
QString TZULPasswordsDataBase::Stored(const QString& name) const {
  return m_db ? ParametrosApp(*m_db).GetString(name, QString()) : QString();
}

QString TZULPasswordsDataBase::SlotName(int slot) { return QStringLiteral("USER_VALUE_%1").arg(slot); }

QString TZULPasswordsDataBase::RightsName(int slot) { return SlotName(slot) + QStringLiteral("_TBLRIGHTS"); }

const QString& TZULPasswordsDataBase::NeedName() {
  static const QString name = QStringLiteral("USER_NEED");
  return name;
}

// Logged out, the current user gets both bits, so IsAdministrator is true and ReadOnly is false.
// Rights captured for the previous user are dropped.
void TZULPasswordsDataBase::InitLoggedOutUser(TUserValues& values) {
  values.properties = upAdministrator | upWrite;
  m_captured = TDBUserValues{};
}

// An empty text reads as a user with an empty name, which marks the slot as free.
TUserValues TZULPasswordsDataBase::ReadSlot(int slot) const {
  const QString text = Stored(SlotName(slot));
  return text.isEmpty() ? TUserValues{} : UserText::ParseSlot(text);
}

// Reads every slot from the database on each call. Free slots are skipped, so an empty name never
// matches one of them.
int TZULPasswordsDataBase::SlotOf(const QString& name) const {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const TUserValues values = ReadSlot(slot);
    if (!values.name.isEmpty() && values.name.compare(name, Qt::CaseInsensitive) == 0) return slot;
  }
  return -1;
}

void TZULPasswordsDataBase::GetUserNames(QStringList& list) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const TUserValues values = ReadSlot(slot);
    if (!values.name.isEmpty()) list << values.name;
  }
}

void TZULPasswordsDataBase::GetPropertyNames(std::vector<TUserPropertyName>& list) const {
  list.push_back({QStringLiteral("Administrador"), upAdministrator});
  list.push_back({QStringLiteral("Escritura"), upWrite});
}

TUserValues TZULPasswordsDataBase::ReadUser(const QString& name) {
  const int slot = SlotOf(name);
  return slot < 0 ? TUserValues{} : ReadSlot(slot);
}

// Deleting clears both texts of the slot. Adding takes the first free slot, and modifying takes
// the slot of the name; either raises when no slot is found.
void TZULPasswordsDataBase::WriteUser(TUserAction action, const TUserValues& values) {
  const TUserValues defaultUser = GetDefaultUser();
  // Compared without regard to case, so any casing of the default user's name counts as that user.
  const bool isDefault = values.name.compare(defaultUser.name, Qt::CaseInsensitive) == 0;
  if (action == uaDelete) {
    if (isDefault) {
      throw Exception(QStringLiteral("No se puede borrar el usuario \"") + defaultUser.name +
                      QLatin1Char('"'));
    }
    const int slot = SlotOf(values.name);
    if (slot < 0) throw Exception(CannotModify());
    Params().SetValue(SlotName(slot), QString());
    Params().SetValue(RightsName(slot), QString());
    return;
  }
  // A "|" would shift the fields of the slot.
  if (values.name.contains(QLatin1Char('|')) || values.fullName.contains(QLatin1Char('|'))) {
    CheckValid(values.name, QString(), values.fullName);
  }
  int slot = -1;
  if (action == uaAdd) {
    for (int i = 1; i <= kSlots && slot < 0; ++i) {
      if (ReadSlot(i).name.isEmpty()) slot = i;
    }
    // All ten slots are taken.
    if (slot < 0) throw Exception(QStringLiteral("No puede crear más usuarios"));
  } else {
    slot = SlotOf(values.name);
    if (slot < 0) throw Exception(CannotModify());
  }
  TUserValues stored = values;
  // Only the stored copy gets the password in storage form; values is left as given.
  stored.password = PasswordHash::ForStorage(values.password);
  // The default user may change only its password: other properties are replaced by the default
  // ones, and the person is told.
  if (isDefault && stored.properties != defaultUser.properties) {
    stored.properties = defaultUser.properties;
    Dialogs::Notify(QStringLiteral("El usuario \"") + defaultUser.name +
                        QStringLiteral("\" es el ADMINISTRADOR") + QLatin1Char('\n') +
                        QStringLiteral("de la base de datos y solamente puede") + QLatin1Char('\n') +
                        QStringLiteral("cambiar su contraseña, no sus propiedades."),
                    TDialogIcon::Information);
  }
  const QString text = UserText::FormatSlot(stored);
  Params().SetValue(SlotName(slot), text);
  // A new parameter is declared, and declaring swallows the table's errors.
  if (Stored(SlotName(slot)) != text) NotStored(values.name);
  // A new user starts with every right, not with what a former user of the slot had.
  if (action == uaAdd && !Stored(RightsName(slot)).isEmpty()) {
    Params().SetValue(RightsName(slot), QString());
  }
}

TDBUserValues TZULPasswordsDataBase::ReadUserRights(const QString& name) {
  TDBUserValues values;
  const int slot = SlotOf(name);
  if (slot < 0) return values;
  values.user = ReadSlot(slot);
  values.tables = UserText::ParseRights(Stored(RightsName(slot)));
  return values;
}

// Declaring first creates the parameter when the slot has no rights list yet. The value is then
// set and read back, and a mismatch raises. Example: one table with view and add stores
// "T01Alumnos=0000000003".
void TZULPasswordsDataBase::WriteUserRights(const TDBUserValues& values) {
  const int slot = SlotOf(values.user.name);
  if (slot < 0) throw Exception(CannotModify());
  const QString list = UserText::FormatRights(values.tables);
  Params().DeclareParameter(RightsName(slot), QStringLiteral("Propiedades acceso usuario %1").arg(slot), list,
                            TParametrosApp::tpMemo);
  Params().SetValue(RightsName(slot), list);
  if (Stored(RightsName(slot)) != list) NotStored(values.user.name);
}

// Administrator is tested first because CanWrite is also true for an administrator.
QString TZULPasswordsDataBase::RightsText(const TUserValues& values) const {
  if (values.IsAdministrator()) return ccTranslate(1570);
  if (values.CanWrite()) return ccTranslate(1571);
  return ccTranslate(1572);
}

// Without a database, no login is required.
bool TZULPasswordsDataBase::NeedUserName() {
  return m_db && ParametrosApp(*m_db).GetBoolean(NeedName(), false);
}

// The base class is told first; with no database, Params then raises.
void TZULPasswordsDataBase::SetNeedUserName(bool flag) {
  TCustomZULPasswords::SetNeedUserName(flag);
  Params().SetValue(NeedName(), flag);
}

// Whatever the base default is, the database's default user gets both bits.
TUserValues TZULPasswordsDataBase::GetDefaultUser() const {
  TUserValues values = TCustomZULPasswords::GetDefaultUser();
  values.properties |= upAdministrator | upWrite;
  return values;
}

QString TZULPasswordsDataBase::KindName() const { return QStringLiteral("Base de Datos"); }
