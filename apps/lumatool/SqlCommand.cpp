/*
 * Runs one SQL statement on a company file, either opened directly or logged in as one of its
 * users. RunSqlCommand parses the line into SqlLine, then reads the statement from the argument, a
 * file or standard input before opening anything. It opens the file directly or through
 * OpenAsUser, and RunStatement writes a header and rows for a query or the changed-row count for
 * any other statement.
 */
#include "apps/lumatool/SqlCommand.h"

#include <termios.h>
#include <unistd.h>
#include <QFile>

#include "apps/lumatool/CompanyFile.h"
#include "apps/lumatool/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/dialect/JetTranslator.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/TZULDataBase.h"
#include "shell/users/DataBaseUserRights.h"
#include "shell/users/TZULPasswordsDataBase.h"

namespace {

struct SqlLine {
  QString user;
  QString file;
  QString source;  // the statement, "-" or the statement file
  bool fromFile = false;
};

// The grammar is "sql [--user NAME] FILE [--file] SOURCE" with exactly one word after the optional
// --file. "sql --user ana f.db --file q.sql" gives user ana, file f.db, fromFile and source q.sql.
// A missing or empty user name, or any extra word, gives nullopt.
std::optional<SqlLine> Parse(const QStringList& args) {
  SqlLine line;
  int i = 1;
  if (args.value(i) == QLatin1String("--user")) {
    if (args.size() <= i + 1 || args.at(i + 1).isEmpty()) return std::nullopt;
    line.user = args.at(i + 1);
    i += 2;
  }
  line.file = args.value(i++);
  if (args.value(i) == QLatin1String("--file")) {
    line.fromFile = true;
    ++i;
  }
  if (line.file.isEmpty() || args.size() != i + 1) return std::nullopt;
  line.source = args.at(i);
  return line;
}

QString ReadStatement(const SqlLine& line, QTextStream& in) {
  // "-" means standard input only without --file; after --file it is an ordinary file name.
  if (!line.fromFile) return line.source == QLatin1String("-") ? in.readAll() : line.source;
  QFile file(line.source);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EFileError(QStringLiteral("No se puede leer el archivo de la instrucción «%1»: %2")
                         .arg(line.source, SystemErrorText::Spanish(file.errorString())));
  }
  return QString::fromUtf8(file.readAll());
}

// The password from the environment, else typed at the terminal without echo.
QString ReadPassword(const QString& user) {
  // isNull separates an unset variable from one set to empty, and an empty value is used as the
  // password.
  if (const QByteArray value = qgetenv(kPasswordVariable); !value.isNull()) return QString::fromUtf8(value);
  QFile tty(QStringLiteral("/dev/tty"));
  // The password is read from the controlling terminal, not standard input, which may already have
  // carried the statement through "-".
  if (!tty.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    throw Exception(QStringLiteral("Falta la contraseña de «%1»: escríbala en un terminal o póngala en la "
                                   "variable de entorno %2")
                        .arg(user, QString::fromLatin1(kPasswordVariable)));
  }
  tty.write(QStringLiteral("Contraseña de %1: ").arg(user).toUtf8());
  termios saved{};
  // Echo is turned off only when the device really is a terminal. The saved settings are restored
  // right after the line is read.
  const bool terminal = ::tcgetattr(tty.handle(), &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(tty.handle(), TCSAFLUSH, &quiet);
  }
  const QByteArray typed = tty.readLine();
  if (terminal) ::tcsetattr(tty.handle(), TCSAFLUSH, &saved);
  tty.write("\n");
  // The line ending is stripped, whether it is LF or CRLF.
  return QString::fromUtf8(typed).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// Opens the file as the user: a login, then the user's rights on the connection
// (read-only for a user without the write property).
void OpenAsUser(TDataBaseZUL& db, const QString& file, const QString& user) {
  // The password is read first, so a missing one fails before the file is opened.
  const QString password = ReadPassword(user);
  // The first open is writable so the login and the rights setup can run.
  OpenCompanyFile(db, file, false);
  TZULPasswordsDataBase passwords;
  passwords.SetDataBase(&db);
  const bool loggedIn = passwords.Login(user, password);
  if (!loggedIn) {
    // The password database is detached from db before the failed login is reported.
    passwords.SetDataBase(nullptr);
    throw Exception(ccTranslate(1850));
  }
  TZULDataBase database;
  database.Nombre = file;
  database.Archivo = file;
  SetupDataBaseUserRights(database, passwords, db);
  passwords.SetDataBase(nullptr);
  // The file is reopened with the read-only setting the rights setup left in passwords.
  OpenCompanyFile(db, file, passwords.ReadOnly());
}

int RunStatement(TDataBaseZUL& db, const QString& statement, QTextStream& out) {
  if (statement.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("La instrucción SQL está vacía"));
  // The dialect translator decides between a query and any other statement.
  if (JetTranslator::Translate(statement).isQuery) {
    auto query = db.GetTSQLDataSet(statement);
    query->Open();
    out << FormatHeader(*query) << '\n';
    for (query->First(); !query->Eof(); query->Next()) out << FormatRow(*query) << '\n';
  } else {
    out << db.ExecuteSQL(statement) << '\n';
  }
  return 0;
}

}  // namespace

std::optional<int> RunSqlCommand(const QStringList& args, QTextStream& in, QTextStream& out) {
  if (args.value(0) != QLatin1String("sql")) return std::nullopt;
  const std::optional<SqlLine> line = Parse(args);
  if (!line) return std::nullopt;
  // The statement is read before the database is opened, so an unreadable statement file fails
  // first.
  const QString statement = ReadStatement(*line, in);
  TDataBaseZUL db;
  if (line->user.isEmpty()) {
    OpenCompanyFile(db, line->file, false);
  } else {
    OpenAsUser(db, line->file, line->user);
  }
  return RunStatement(db, statement, out);
}

const TToolCommand kSqlCommand{
    "sql", "  lumatool sql [--user USUARIO] ARCHIVO (INSTRUCCION | --file ARCHIVO_SQL | -)\n",
    "Ejecuta una instrucción SQL (el dialecto del programa), escrita en la orden, leída de "
    "ARCHIVO_SQL o, con «-», de la entrada estándar. Con --user entra como ese usuario de la "
    "base de datos (la contraseña de la variable LUMATOOL_PASSWORD o preguntada en el "
    "terminal) y la ejecuta con sus derechos. Una consulta escribe una línea de cabecera y "
    "una por fila; otra instrucción, el número de filas que cambió. Un archivo que no es una "
    "base de datos de empresa se rechaza.",
    [](const QStringList& args, QTextStream& in, QTextStream& out, QTextStream&) {
      return RunSqlCommand(args, in, out);
    }};
