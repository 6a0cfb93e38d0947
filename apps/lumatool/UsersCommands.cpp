/*
 * Handles the users verb: it lists the users of a company database or sets one user's password.
 * Both actions connect to the file, require the company tables, and attach a TZULPasswordsDataBase
 * that does the reading and writing. The third connection argument differs between them: true for
 * listing and false for setting a password.
 */
#include "apps/lumatool/UsersCommands.h"

#include "apps/lumatool/CompanyFile.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "shell/databases/AccessConnection.h"
#include "shell/users/TZULPasswordsDataBase.h"

namespace {

int List(const QString& file, QTextStream& out) {
  TDataBaseZUL db;
  ConnectAccessDataBase(db, file, true);
  RequireCompanyTables(db, file);
  TZULPasswordsDataBase users;
  users.SetDataBase(&db);
  for (const QString& name : users.UserNames()) {
    const TUserValues user = users.ReadUser(name);
    // Prints one tab-separated line per name, in UserNames' order. Each user is read again by name
    // to get the full name and the rights.
    out << user.name << '\t' << user.fullName << '\t' << users.RightsText(user) << '\n';
  }
  return 0;
}

int SetPassword(const QString& file, const QString& name, const QString& password) {
  TDataBaseZUL db;
  ConnectAccessDataBase(db, file, false);
  RequireCompanyTables(db, file);
  TZULPasswordsDataBase users;
  users.SetDataBase(&db);
  TUserValues user = users.ReadUser(name);
  // ReadUser reports an unknown name as an empty name field, which becomes an Exception and status
  // 1.
  if (user.name.isEmpty())
    throw Exception(QStringLiteral("No existe el usuario \"") + name + QLatin1Char('"'));
  // The new password is checked together with the stored name and full name before ModifyUser
  // writes it.
  users.CheckValid(user.name, password, user.fullName);
  user.password = password;
  users.ModifyUser(user);
  return 0;
}

}  // namespace

std::optional<int> RunUsersCommand(const QStringList& args, QTextStream& out, QTextStream& /*err*/) {
  if (args.value(0) != QLatin1String("users")) return std::nullopt;
  const QString verb = args.value(1);
  // Word counts are exact: list takes only the file, and set-password takes file, name and
  // password. Any other shape returns nullopt and RunTool prints the usage.
  if (verb == QLatin1String("list") && args.size() == 3) return List(args[2], out);
  if (verb == QLatin1String("set-password") && args.size() == 5)
    return SetPassword(args[2], args[3], args[4]);
  return std::nullopt;
}

const TToolCommand kUsersCommand{
    "users",
    "  lumatool users list ARCHIVO\n"
    "  lumatool users set-password ARCHIVO USUARIO CONTRASEÑA\n",
    "list: los usuarios de una base de datos de empresa: nombre, nombre completo y derechos.\n"
    "set-password: cambia la contraseña de un usuario (se guarda como un resumen con sal).\n"
    "Un archivo que no es una base de datos de empresa se rechaza.",
    ToolRun<RunUsersCommand>};
