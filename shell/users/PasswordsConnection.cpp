/*
 * Opens a company database on a temporary connection to find out whether it requires a login. If
 * it does, the login is prompted and the user's rights are set up. TDataBaseSwitch points the
 * passwords object at that connection only for the call. CheckDataBaseAdministrator uses a
 * passwords object of its own to refuse an action to anyone but the database's administrator.
 */
#include "shell/users/PasswordsConnection.h"

#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/AccessConnection.h"
#include "shell/databases/TZULDataBase.h"
#include "shell/users/DataBaseUserRights.h"
#include "shell/users/LoginPrompt.h"
#include "shell/users/TZULPasswordsDataBase.h"

namespace {

// Points a users' object at a database for a scope, and back.
class TDataBaseSwitch {
public:
  TDataBaseSwitch(TZULPasswordsDataBase& passwords, TDataBaseZUL* db)
      : m_passwords(passwords), m_previous(passwords.DataBase()) {
    passwords.SetDataBase(db);
  }
  // Restores the previous database on every exit, including the exceptions raised below.
  ~TDataBaseSwitch() { m_passwords.SetDataBase(m_previous); }
  TDataBaseSwitch(const TDataBaseSwitch&) = delete;
  TDataBaseSwitch& operator=(const TDataBaseSwitch&) = delete;

private:
  TZULPasswordsDataBase& m_passwords;
  TDataBaseZUL* m_previous;
};

}  // namespace

bool ConnectAccessDataBaseWithPasswords(const TZULDataBase& database, TZULPasswordsDataBase& passwords,
                                        bool& needLogin, bool raiseErrors) {
  // Set first, so every early return reports that no login is needed.
  needLogin = false;
  TDataBaseZUL db;
  try {
    ConnectAccessDataBase(db, database.Archivo, false);
  } catch (const Exception&) {
    if (raiseErrors) throw;
    return false;
  }
  TDataBaseSwitch pointAt(passwords, &db);
  passwords.SetObjectName(database.Nombre);
  // A login to another database must not carry over to this one.
  passwords.Logout();
  try {
    // RequireLogin also creates the default user when a login is needed.
    needLogin = passwords.RequireLogin();
  } catch (const Exception&) {
    if (raiseErrors) throw;
    return false;
  }
  if (!needLogin) return true;
  // A refused login raises 1506 whatever raiseErrors says, and so do errors while setting up the
  // rights.
  if (!ShowLoginPrompt(passwords)) throw Exception(ccTranslate(1506));
  SetupDataBaseUserRights(database, passwords, db);
  return true;
}

void CheckDataBaseAdministrator(const TZULDataBase& database, const QString& actionText) {
  // With no file there is nothing to check, and the action goes on.
  if (database.Archivo.isEmpty() || !QFileInfo::exists(database.Archivo)) return;
  TZULPasswordsDataBase passwords;
  bool needLogin = false;
  // Errors of opening or reading give false here and let the action go on; only a refused login
  // raises.
  if (ConnectAccessDataBaseWithPasswords(database, passwords, needLogin, false) && needLogin &&
      !passwords.IsAdministrator()) {
    throw Exception(actionText + QLatin1Char('\n') + ccTranslateFmt(1722, {database.Nombre}));
  }
}
