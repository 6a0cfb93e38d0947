/*
 * Base for the users' objects: logging in and out, and adding, changing and deleting users in a
 * store reached through ReadUser and WriteUser, which are not defined here. Login checks the
 * stored password with PasswordHash and rewrites a plain-text one as a hash. AddUser validates the
 * name and password before writing. The hooks defined here do nothing, and NeedUserName is false,
 * so this base never requires a login.
 */
#include "shell/users/TCustomZULPasswords.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/users/PasswordHash.h"

namespace {

bool LettersAndDigits(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Accepts only ASCII letters and digits: "Jose1" passes, "José" fails, and an empty text
    // passes.
    const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    if (!ok) return false;
  }
  return true;
}

}  // namespace

const QString& TCustomZULPasswords::DefaultPassword() {
  static const QString password = QStringLiteral("pelto");
  return password;
}

bool TCustomZULPasswords::Login(const QString& name, const QString& password) {
  // Logging out first means any failed attempt leaves the object logged out.
  Logout();
  TUserValues values;
  try {
    values = ReadUser(name);
  } catch (const Exception&) {
    return false;  // an unknown name says no more than a wrong password
  }
  // An empty or different name from ReadUser is also a refusal; names compare without case, so
  // "ADMIN" matches a stored "admin".
  if (values.name.isEmpty() || values.name.compare(name, Qt::CaseInsensitive) != 0 ||
      !PasswordHash::Matches(values.password, password)) {
    return false;
  }
  if (!PasswordHash::IsHash(values.password)) {
    // A password an older file kept in plain text: keep it hashed from now on. A
    // store that cannot be written (a read-only file) still lets the user in.
    try {
      TUserValues hashed = values;
      hashed.password = PasswordHash::Hash(password);
      WriteUser(uaModify, hashed);
      // The user is read again so that m_current holds the stored hash, not the plain text.
      values = ReadUser(name);
    } catch (const Exception&) {
    }
  }
  // The subclass hook runs before m_current is set.
  UserLoggedIn(name);
  m_current = values;
  return true;
}

void TCustomZULPasswords::Logout() {
  m_current = TUserValues{};
  // The hook fills in the logged-out user's values.
  InitLoggedOutUser(m_current);
}

QStringList TCustomZULPasswords::UserNames() {
  QStringList names;
  GetUserNames(names);
  return names;
}

bool TCustomZULPasswords::UserExists(const QString& name) {
  // The check ignores case: "Admin" exists when "admin" does.
  return UserNames().contains(name, Qt::CaseInsensitive);
}

bool TCustomZULPasswords::AddUser(const TUserValues& values) {
  // A duplicate name returns false before any validation.
  if (UserExists(values.name)) return false;
  // A hash is not letters and digits, so it is checked as an empty password, which passes.
  CheckValid(values.name, PasswordHash::IsHash(values.password) ? QString() : values.password,
             values.fullName);
  WriteUser(uaAdd, values);
  return true;
}

void TCustomZULPasswords::ModifyUser(const TUserValues& values) { WriteUser(uaModify, values); }

bool TCustomZULPasswords::DeleteUser(const QString& name) {
  // An error from ReadUser is raised to the caller.
  const TUserValues values = ReadUser(name);
  // A name the store does not return as given is not deleted.
  if (values.name.compare(name, Qt::CaseInsensitive) != 0) return false;
  WriteUser(uaDelete, values);
  return true;
}

bool TCustomZULPasswords::RequireLogin() {
  const bool need = NeedUserName();
  if (need) CreateDefaultUser();
  return need;
}

void TCustomZULPasswords::CreateDefaultUser() {
  const TUserValues values = GetDefaultUser();
  if (UserExists(values.name)) return;
  AddUser(values);
  // Only a newly added default user is announced, with its name and password.
  Dialogs::Notify(ccTranslateFmt(1560, {values.name, values.password}), TDialogIcon::Information);
}

void TCustomZULPasswords::InitLoggedOutUser(TUserValues& /*values*/) {}

void TCustomZULPasswords::UserLoggedIn(const QString& /*name*/) {}

void TCustomZULPasswords::GetUserNames(QStringList& /*list*/) {}

void TCustomZULPasswords::GetPropertyNames(std::vector<TUserPropertyName>& /*list*/) const {}

QString TCustomZULPasswords::RightsText(const TUserValues& /*values*/) const { return QString(); }

// The base object never requires a login.
bool TCustomZULPasswords::NeedUserName() { return false; }

void TCustomZULPasswords::SetNeedUserName(bool flag) {
  // The base keeps no flag: turning it on only makes sure the default user exists.
  if (flag) CreateDefaultUser();
}

TUserValues TCustomZULPasswords::GetDefaultUser() const {
  return {QStringLiteral("admin"), DefaultPassword(), QStringLiteral("admin"), 0};
}

void TCustomZULPasswords::CheckValid(const QString& name, const QString& password,
                                     const QString& fullName) const {
  // The checks run in this order, so an empty name gives 1550 before any other message.
  if (name.isEmpty()) throw Exception(ccTranslate(1550));
  if (!LettersAndDigits(name)) throw Exception(ccTranslate(1551));
  if (!LettersAndDigits(password)) throw Exception(ccTranslate(1552));
  if (fullName.contains(QLatin1Char('|'))) {
    throw Exception(QStringLiteral("El nombre completo del usuario no puede contener el carácter \"|\""));
  }
}
