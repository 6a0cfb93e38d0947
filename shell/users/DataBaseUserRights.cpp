/*
 * Turns a user's table rights into a TEngineRights for a connection, and sets them up after a
 * login. BuildEngineRights keeps only the listed tables the user has an entry for. It then always
 * keeps the parameters table readable and, for a user who is not administrator, locks its "USER_"
 * rows and the table itself. SetupDataBaseUserRights connects, clears old rights, reads the user's
 * rights and stores them in the passwords object, then installs them before closing.
 * InstallUserRights can be called again later from what was stored.
 */
#include "shell/users/DataBaseUserRights.h"

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TEngineRights.h"
#include "shell/databases/AccessConnection.h"
#include "shell/databases/TZULDataBase.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"
#include "shell/users/TZULPasswordsDataBase.h"

namespace {

const QString kParametersTable = QStringLiteral("T99ParametrosAplicacion");

// Takes the part before the first "=", trimmed: " Clientes = Customers" gives "Clientes", and a
// line without "=" gives the whole line, trimmed.
QString TableName(const QString& line) { return line.section(QLatin1Char('='), 0, 0).trimmed(); }

}  // namespace

std::unique_ptr<TEngineRights> BuildEngineRights(const TDBUserValues& rights, const QStringList& tables,
                                                 bool readOnly, bool administrator) {
  auto engine = std::make_unique<TEngineRights>();
  engine->SetReadOnly(readOnly);
  for (const QString& line : tables) {
    const QString table = TableName(line);
    const TTableUserRights* entry = rights.Find(table);
    // A table the user has no entry for gets no rule from this list.
    if (table.isEmpty() || !entry) continue;
    engine->SetTableRights(table, {entry->view, entry->add, entry->modify, entry->remove});
  }
  // This comes after the table loop, so an entry that denies viewing the parameters table does not
  // hide it.
  engine->KeepReadable(kParametersTable);
  if (!administrator) {
    engine->ProtectTable(kParametersTable);
    // Rows whose NombreParametroT99 begins with "USER_" are refused to a user who is not
    // administrator, with this message.
    engine->ProtectRows(
        kParametersTable, QStringLiteral("NombreParametroT99"), QStringLiteral("USER_"),
        QStringLiteral("Sólo el administrador de la base de datos puede modificar los usuarios "
                       "y sus permisos"));
  }
  return engine;
}

void InstallUserRights(TDataBaseZUL& db, const TZULPasswordsDataBase& passwords) {
  if (passwords.IsLoggedOut()) {
    // No engine rights at all: a logged-out object gets full access.
    db.SetEngineRights(nullptr);
    return;
  }
  db.SetEngineRights(BuildEngineRights(passwords.CapturedRights(), passwords.RightsTables(),
                                       passwords.ReadOnly(), passwords.IsAdministrator()));
}

void SetupDataBaseUserRights(const TZULDataBase& database, TZULPasswordsDataBase& passwords,
                             TDataBaseZUL& db) {
  TProgressScope progress(QStringLiteral("Permisos de acceso"),
                          QStringLiteral("Permisos para acceder a la base de datos..."));
  // The rights live with the connection, not in a file of their own: nothing to create.
  SetProgress(QStringLiteral("Crear archivo de sistema"), 10);
  SetProgress(QStringLiteral("Conectar"), 20);
  // The connection opens read-only when the user cannot write.
  ConnectAccessDataBase(db, database.Archivo, passwords.ReadOnly());
  SetProgress(QStringLiteral("Borrar usuario anterior"), 30);
  // Rights an earlier user left on db are removed before the new user's are read and installed.
  db.SetEngineRights(nullptr);
  // No engine user to create: the connection is the user's.
  SetProgress(QStringLiteral("Crear usuario"), 40);
  // Every table starts with every right: that is the empty list.
  SetProgress(QStringLiteral("Inicializar permisos para usuario"), 50);
  SetProgress(QStringLiteral("Capturar permisos"), 60);
  const TDBUserValues rights = passwords.ReadUserRights(passwords.CurrentUser().name);
  passwords.SetCapturedRights(rights);
  SetProgress(QStringLiteral("Asignar permisos"), 70);
  {
    TProgressScope tables(QString(), QStringLiteral("Asignar permisos"));
    const QStringList& list = passwords.RightsTables();
    // This loop only reports progress per table name; the rights themselves are built in
    // InstallUserRights below.
    for (int i = 0; i < list.size(); ++i) {
      SetProgressCount(QStringLiteral("Tabla \"") + TableName(list[i]) + QLatin1Char('"'), i,
                       static_cast<int>(list.size()));
    }
  }
  InstallUserRights(db, passwords);
  // The connection closes after the rights are installed, and the rights stay set on db.
  db.Close();
}
