// Hostile texts through every lumatool verb that takes text: quotes of every kind,
// SQL, comment markers, format and placeholder marks, 10,000 characters, control
// characters, right-to-left marks, emoji and bytes that are not UTF-8, given as
// record fields, centre names and codes, options, reasons, descriptions, SMS texts,
// passwords, import values, file names and searched names. Each text is read back
// exactly or refused with a Spanish message (too long for where it goes, not UTF-8,
// nothing of that name), and nothing but the intended rows changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <functional>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "shell/users/PasswordHash.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tests/apps/lumatool/TableDigest.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

struct THostileText {
  const char* name;
  QByteArray bytes;  // as typed: not always UTF-8
};

// Built once on first call and shared by both tests; each entry's bytes go into the command line
// exactly as written, so the last entry reaches lumatool with bytes that are not valid UTF-8.
const QList<THostileText>& Texts() {
  static const QList<THostileText> texts = {
      {"comillas", "O'Brien \"dobles\" ‘curvas’ “inglesas” «latinas» `grave` ´agudo´"},
      {"SQL", "'; DROP TABLE T01Alumnos; --"},
      {"comentarios", "/* bloque */ -- línea # almohadilla #01/01/2024# ;"},
      {"formatos", "%s %n %d %1 %2 %% %L1"},
      {"marcadores", "{marcador} {0} [AÑO] [MES] [NOMBRE] ${HOME}"},
      {"comodines", "100% _ * ? [a-z] [!a] \\ \\' \\n"},
      {"10.000 caracteres", QByteArray("Ñ").repeated(10000)},
      {"control",
       "a\tb\nc\rd\x01"
       "e\x1b"
       "f\x7fg"},
      {"derecha a izquierda", "\u202Eabc\u200F\u202B def\u202C"},
      {"emoji", "😀 👍🏽 👨‍👩‍👧"},
      {"espacios", "  a  "},
      {"UTF-8 no válido",
       "a\xff\xfe"
       "b\xc3(c"},
  };
  return texts;
}

// Decodes the whole array and reports whether the decoder flagged any invalid sequence; for
// example "a\xff\xfe" sets the error flag and gives false.
bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The result is discarded: the decoder only sets its error flag while decoding, so the call has
  // to happen before hasError() is read.
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

// lumatool run with its arguments and environment as bytes: a text that is not
// UTF-8 reaches it as typed.
ToolResult RunBytes(const QList<QByteArray>& args, const QList<QByteArray>& environment = {}) {
  // Both output files live in a temporary folder that is removed when this function returns, after
  // they have been read.
  TempDir dir;
  const QByteArray program = QFile::encodeName(BinDir() + QStringLiteral("/lumatool"));
  const QByteArray out = QFile::encodeName(dir.File(QStringLiteral("out")));
  const QByteArray err = QFile::encodeName(dir.File(QStringLiteral("err")));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is /dev/null, so any prompt the tool makes reads end of file instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no terminal to ask a password on
  QList<QByteArray> argv{program};
  argv << args;
  std::vector<char*> argp;
  // argp points into the QByteArrays of argv, which is why argv is a local copy that stays alive
  // until posix_spawn has returned.
  for (QByteArray& arg : argv) argp.push_back(arg.data());
  argp.push_back(nullptr);
  // Copied so that data() gives the writable char* that envp needs; these entries come after every
  // inherited variable.
  QList<QByteArray> env = environment;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (QByteArray& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ToolResult result;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.constData(), &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // If the spawn fails, the default ToolResult is returned unchanged.
  if (spawned != 0) return result;
  int status = 0;
  QElapsedTimer clock;
  clock.start();
  // Polls every 5 ms without blocking; a child still running after 60 seconds is killed and
  // reaped, and the default result is returned.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (clock.elapsed() > 60000) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return result;
    }
    QThread::msleep(5);
  }
  // A child ended by a signal reports -1, which Check rejects even for refused commands.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  QFile outFile(QFile::decodeName(out));
  QFile errFile(QFile::decodeName(err));
  // Output is decoded as UTF-8, so the Spanish messages and any text echoed back compare as
  // QStrings.
  if (outFile.open(QIODevice::ReadOnly)) result.out = QString::fromUtf8(outFile.readAll());
  if (errFile.open(QIODevice::ReadOnly)) result.err = QString::fromUtf8(errFile.readAll());
  return result;
}

// Returns the first column of the first row as UTF-8 bytes, or "<ninguna fila>" when the query
// returns no rows, so an empty stored value and a missing row compare differently.
QByteArray OneText(const QString& file, const QString& query) {
  TDataBaseZUL db;
  db.Open(file);
  TPreparedStatement row(db, SqliteStatement{query, {}});
  return row.Step() ? row.ColumnUtf8(0).toByteArray() : QByteArray("<ninguna fila>");
}

// Where a case runs: a copy of the model, a folder of its own and the SMS gateway.
struct TPlace {
  QString file;
  QString folder;
  QString gateway;
  // Set only by Check; it lets the SMS read-back look at the requests the gateway received.
  const LoopbackHttpServer* server = nullptr;
};

struct TChannel {
  const char* name;
  QList<QByteArray> args;  // "FILE", "FOLDER", "GATEWAY" and "TEXT" in them are replaced
  // The Spanish refusal (a part of it) of a text the channel must refuse; empty
  // when it takes the text.
  std::function<QString(const QString& text)> refusal;
  // Stored texts: the text as read back; the rows the command may change (per
  // table, a native condition; new rows of those tables may appear too).
  std::function<QByteArray(const TPlace&, const QByteArray& text)> readBack;
  // Keys are table names and values are SQL conditions; Check turns each one into "(condition) OR
  // rowid > last" before taking digests.
  QMap<QString, QString> changes;
  // A refusal is a row refused in the listing, not a failed command.
  bool refusesRows = false;
  // A command run first with the same text (what the search is to find).
  QList<QByteArray> before;
};

using TRefusal = std::function<QString(const QString&)>;
using TReadBack = std::function<QByteArray(const TPlace&, const QByteArray&)>;

// Both the stored channels and the searched ones are built here; searched channels pass no
// read-back.
TChannel Stored(const char* name, QList<QByteArray> args, TRefusal refusal, TReadBack readBack,
                QMap<QString, QString> changes = {}, bool refusesRows = false,
                QList<QByteArray> before = {}) {
  return {name,        std::move(args),  std::move(refusal), std::move(readBack), std::move(changes),
          refusesRows, std::move(before)};
}

// A search for a text that names nothing: refused with `pattern`, where TEXT is the text.
TChannel Searched(const char* name, QList<QByteArray> args, const char* pattern) {
  // Has no read-back and no changes, so Check always takes its refused path and requires that
  // nothing in the file changes.
  return Stored(name, std::move(args),
                [pattern](const QString& text) {
                  // For example, the pattern "No existe la tabla «TEXT»" and the text "SQL" give
                  // "No existe la tabla «'; DROP TABLE T01Alumnos; --»".
                  return QString::fromUtf8(pattern).replace(QStringLiteral("TEXT"), text);
                },
                {});
}

// TEXT is replaced last, so words inside the hostile text are never replaced themselves; every
// occurrence in each argument is replaced, so "NombreT01=TEXT" becomes "NombreT01=" followed by
// the raw bytes.
QList<QByteArray> Substituted(const QList<QByteArray>& args, const TPlace& place, const QByteArray& text) {
  QList<QByteArray> out;
  for (QByteArray arg : args) {
    arg.replace("FILE", QFile::encodeName(place.file));
    arg.replace("FOLDER", QFile::encodeName(place.folder));
    arg.replace("GATEWAY", place.gateway.toUtf8());
    arg.replace("TEXT", text);
    out << arg;
  }
  return out;
}

// A refusal of texts longer than `width` characters.
std::function<QString(const QString&)> LongerThan(int width, const QString& message) {
  // Counts UTF-16 units: 10,000 Ñ is 10,000 and is over 255, so it gets the message; "  a  " is 5
  // and gets an empty string, which means the text is accepted.
  return [=](const QString& text) { return text.size() > width ? message : QString(); };
}

// The tables whose digests differ.
QStringList Changed(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
  QStringList tables;
  for (auto table = before.begin(); table != before.end(); ++table) {
    if (after.value(table.key()) != table.value()) tables << table.key();
  }
  return tables;
}

// FieldWidth("NombreT01", 255) gives "El campo NombreT01 admite como máximo 255 caracteres".
QString FieldWidth(const char* field, int width) {
  return QStringLiteral("El campo %1 admite como máximo %2 caracteres")
      .arg(QString::fromLatin1(field))
      .arg(width);
}

class HostileTextsToolTest : public ::testing::Test {
protected:
  // Builds the model once for the whole suite; Check copies it for every case, so no case sees
  // another case's changes.
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    s_model = s_dir->File(QStringLiteral("modelo.mdb"));
    // Two centres, two students, invoices (the first collected, outside any
    // remittance); every option declared; the administrator as a user.
    ASSERT_EQ(
        RunLumatool({QStringLiteral("demo"), s_model, QStringLiteral("--students"), QStringLiteral("2")})
            .status,
        0);
    ASSERT_EQ(RunLumatool({QStringLiteral("options"), s_model}).status, 0);
    // Sets the hash iteration count before CreateDefaultUser, which comes next and stores the
    // administrator's password.
    PasswordHash::SetIterations(50);
    TDataBaseZUL db;
    db.Open(s_model);
    TZULPasswordsDataBase passwords;
    passwords.SetDataBase(&db);
    passwords.CreateDefaultUser();
    QFile csv(s_dir->File(QStringLiteral("alumnos.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The import channel reads this file, and its read-back looks for student 77.
    csv.write("Codigo;Apellidos\n77;Ruiz\n");
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }

  // One text through one channel on a fresh copy of the model.
  void Check(const TChannel& channel, const THostileText& hostile, LoopbackHttpServer& gateway) {
    // Names the channel and the text in every failure inside this call, because Check runs 144
    // times across the two loops.
    SCOPED_TRACE(testing::Message() << channel.name << " / " << hostile.name);
    TempDir place;
    TPlace where{place.File(QStringLiteral("empresa.mdb")), place.File(QStringLiteral("carpeta")),
                 gateway.BaseUrl(), &gateway};
    ASSERT_TRUE(QFile::copy(s_model, where.file));
    ASSERT_TRUE(QDir().mkpath(where.folder));
    // The result is ignored: the command only sets up what the main command is supposed to find,
    // for example a centre whose code is the text.
    if (!channel.before.isEmpty()) RunBytes(Substituted(channel.before, where, hostile.bytes));
    QMap<QString, QString> leaveOut;
    {
      TDataBaseZUL db;
      db.Open(where.file);
      for (auto change = channel.changes.begin(); change != channel.changes.end(); ++change) {
        // COALESCE gives 0 for an empty table, so every row added later still counts as new.
        TPreparedStatement last(
            db, SqliteStatement{
                    QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ") + QuotedTable(change.key()), {}});
        last.Step();
        // For example, with condition "0" and a last rowid of 2, the result is "(0) OR rowid > 2":
        // no existing row may change, and only rows added by the command are left out.
        leaveOut.insert(change.key(),
                        QStringLiteral("(%1) OR rowid > %2").arg(change.value()).arg(last.ColumnInt64(0)));
      }
    }
    const auto digests = [&](const QMap<QString, QString>& left) {
      TDataBaseZUL db;
      db.Open(where.file);
      return TableDigests(db, left);
    };
    // `before` covers every row and is used on the refused path; `beforeOutside` leaves out the
    // rows the command may change and is used when the text is stored.
    const QMap<QString, QByteArray> before = digests({}), beforeOutside = digests(leaveOut);

    const ToolResult result = RunBytes(Substituted(channel.args, where, hostile.bytes));
    const QString text = QString::fromUtf8(hostile.bytes);
    // Bytes that are not UTF-8 must always be refused with the UTF-8 message; otherwise the
    // channel decides, and an empty result means the text must be stored.
    const QString refusal = !IsUtf8(hostile.bytes) ? QStringLiteral("no es texto UTF-8 válido")
                            : channel.refusal      ? channel.refusal(text)
                                                   : QString();
    // Searched channels have no read-back, so they always land here; for them, as for any refusal,
    // the whole file must be unchanged.
    if (!refusal.isEmpty() || !channel.readBack) {
      // The import reports a refused row and still exits with 0, so the exit status is checked
      // only when the argument itself is not UTF-8.
      if (!channel.refusesRows || !IsUtf8(hostile.bytes)) {
        EXPECT_NE(result.status, 0);
      }
      EXPECT_NE(result.status, -1);
      EXPECT_TRUE((result.err + result.out).contains(refusal)) << result.err.toStdString();
      EXPECT_EQ(Changed(before, digests({})), QStringList()) << "a refused command changed the file";
      // Refused backups and database creations must not leave even a partial file in the case's
      // folder.
      EXPECT_TRUE(QDir(where.folder).isEmpty());
      return;
    }
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // The read-back is compared with the original bytes, not with a decoded string, so a single
    // altered byte fails the case.
    EXPECT_EQ(channel.readBack(where, hostile.bytes), hostile.bytes);
    // Rows outside leaveOut, in every table, must have the same digest as before the command ran.
    EXPECT_EQ(Changed(beforeOutside, digests(leaveOut)), QStringList()) << "rows it was not meant to change";
  }

  static TempDir* s_dir;
  static QString s_model;
};

TempDir* HostileTextsToolTest::s_dir = nullptr;
QString HostileTextsToolTest::s_model;

QByteArray Query(const TPlace& place, const char* query) {
  return OneText(place.file, QString::fromUtf8(query));
}

TEST_F(HostileTextsToolTest, StoredTextsAreReadBackExactlyOrRefusedWithTheReason) {
  const QString csv = s_dir->File(QStringLiteral("alumnos.csv"));
  // Reads the description of the settlement header with the highest ID, which is the one the
  // command just created.
  const TReadBack lastSettlement = [](const TPlace& p, const QByteArray&) {
    return Query(
        p, "SELECT DescrLiquidacionT27 FROM T27LiquidacionesCab ORDER BY IDLiquidacionCabT27 DESC LIMIT 1");
  };
  // Condition "0" protects every existing settlement row and allows only new ones.
  const QMap<QString, QString> settlementRows = {
      {QStringLiteral("T27LiquidacionesCab"), QStringLiteral("0")},
      {QStringLiteral("T28LiquidacionesCue"), QStringLiteral("0")}};
  const QList<TChannel> channels = {
      Stored("record set, nombre", {"record", "set", "FILE", "T01Alumnos", "1", "NombreT01=TEXT"},
             LongerThan(255, FieldWidth("NombreT01", 255)),
             [](const TPlace& p, const QByteArray&) {
               return Query(p, "SELECT NombreT01 FROM T01Alumnos WHERE IDAlumnoT01 = 1");
             },
             {{QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01 = 1")}}),
      Stored("record set, comentarios", {"record", "set", "FILE", "T01Alumnos", "2", "ComentariosT01=TEXT"},
             {},
             [](const TPlace& p, const QByteArray&) {
               return Query(p, "SELECT ComentariosT01 FROM T01Alumnos WHERE IDAlumnoT01 = 2");
             },
             {{QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01 = 2")}}),
      Stored("record add, nombre del centro",
             {"record", "add", "FILE", "T20Centros", "CodigoCentroT20=Z", "NombreCentroT20=TEXT"},
             LongerThan(255, FieldWidth("NombreCentroT20", 255)),
             [](const TPlace& p, const QByteArray&) {
               return Query(p, "SELECT NombreCentroT20 FROM T20Centros WHERE CodigoCentroT20 = 'Z'");
             },
             {{QStringLiteral("T20Centros"), QStringLiteral("0")}}),
      Stored("options, texto", {"options", "FILE", "GR_D_Linea2Pie", "TEXT"},
             LongerThan(255, QStringLiteral("La opción GR_D_Linea2Pie admite como máximo 255 caracteres")),
             [](const TPlace& p, const QByteArray&) {
               return Query(p,
                            "SELECT ValorTextoT99 FROM T99ParametrosAplicacion WHERE NombreParametroT99 = "
                            "'GR_D_Linea2Pie'");
             },
             {{QStringLiteral("T99ParametrosAplicacion"),
               QStringLiteral("NombreParametroT99 = 'GR_D_Linea2Pie'")}}),
      Stored("invoices return, motivo", {"invoices", "return", "FILE", "1", "--reason", "TEXT", "--yes"},
             LongerThan(255, QStringLiteral("El motivo de la devolución admite como máximo 255 caracteres")),
             [](const TPlace& p, const QByteArray&) {
               // Reads the newest invoice's field, which is where this channel expects the return
               // reason to be stored.
               return Query(
                   p,
                   "SELECT Norma19CodMotivoDevT15 FROM T15FacturasCab ORDER BY IDFacturaCabT15 DESC LIMIT 1");
             },
             {{QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15 = 1")},
              {QStringLiteral("T16FacturasCue"), QStringLiteral("0")},
              {QStringLiteral("T11Incidencias"), QStringLiteral("0")}}),
      Stored(
          "settlements run, descripción",
          {"settlements", "run", "FILE", "--from", "01/01/2025", "--to", "31/01/2025", "--description",
           "TEXT", "--yes"},
          LongerThan(50, QStringLiteral("La descripción de la liquidación admite como máximo 50 caracteres")),
          lastSettlement, settlementRows),
      Stored(
          "run, argumento de un proceso",
          {"run", "FILE", "GENERAR_LIQUIDACIONES", "FechaInicial=01/01/2025", "FechaFinal=31/01/2025",
           "Descripcion=TEXT", "--yes"},
          LongerThan(50, QStringLiteral("La descripción de la liquidación admite como máximo 50 caracteres")),
          lastSettlement, settlementRows),
      Stored(
          "backup create, descripción",
          {"backup", "create", "FOLDER/copia.XrZ", "FILE", "--description", "TEXT", "--yes"},
          [](const QString& text) {
            // The archive keeps its texts in Windows-1252.
            QStringEncoder encode("windows-1252");
            QStringDecoder decode("windows-1252");
            // A text is accepted only if it survives a round trip through Windows-1252 unchanged;
            // emoji or the right-to-left marks fail the round trip and get the refusal.
            return QString(decode(QByteArray(encode(text)))) == text
                       ? QString()
                       : QStringLiteral("La descripción de la copia no puede llevar");
          },
          [](const TPlace& p, const QByteArray&) {
            const ToolResult list =
                RunBytes({"backup", "list", QFile::encodeName(p.folder + QStringLiteral("/copia.XrZ"))});
            // Takes the text between the two labels in the backup listing; 14 is the length of
            // "\nDescripción: ". If either label is missing, the whole listing is returned, which
            // makes the comparison fail.
            const qsizetype from = list.out.indexOf(QStringLiteral("\nDescripción: "));
            const qsizetype to = list.out.indexOf(QStringLiteral("\nAplicación: "));
            return from >= 0 && to > from ? list.out.mid(from + 14, to - from - 14).toUtf8()
                                          : list.out.toUtf8();
          }),
      Stored(
          "import students, valor fijo",
          {"import", "students", "FILE", csv.toUtf8(), "--map", "Codigo=Codigo", "--map",
           "Apellidos=Apellidos", "--map", "Nombre==TEXT", "--yes"},
          // The import cuts a text to its field, between whole characters, as its window says.
          {},
          [](const TPlace& p, const QByteArray& text) {
            // The CSV has no name column, so the fixed value after "==" fills NombreT01 for
            // student 77.
            const QByteArray stored = Query(p, "SELECT NombreT01 FROM T01Alumnos WHERE CodigoT01 = 77");
            const QString typed = QString::fromUtf8(text);
            QString cut = typed.left(255);
            // Cuts to 255 UTF-16 units without splitting a surrogate pair: 254 letters followed by
            // 😀 cut at 255 would end in a lone high surrogate, so that unit is dropped.
            if (typed.size() > 255 && cut.back().isHighSurrogate()) cut.chop(1);
            // A long text stored as exactly its expected cut counts as read back, so the
            // comparison with the typed bytes passes; any other outcome returns what was actually
            // stored.
            return typed.size() > 255 && stored == cut.toUtf8() ? text : stored;
          },
          {{QStringLiteral("T01Alumnos"), QStringLiteral("0")},
           {QStringLiteral("T99ParametrosAplicacion"),
            QStringLiteral("NombreParametroT99 = 'NuevoCodigoAlumno'")}},
          true),
      Stored(
          "users set-password, contraseña", {"users", "set-password", "FILE", "admin", "TEXT"},
          [](const QString& text) {
            // Only ASCII letters and digits, so "  a  " is refused for its spaces and "Ñ" for its
            // letter; the empty text would match.
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]*$"));
            return plain.match(text).hasMatch()
                       ? QString()
                       : QStringLiteral("La contraseña sólo puede tener letras y números");
          },
          // Read back by logging in with it.
          [](const TPlace& p, const QByteArray& text) {
            const ToolResult login =
                RunBytes({"sql", "--user", "admin", QFile::encodeName(p.file), "SELECT 1 AS X"},
                         {QByteArray("LUMATOOL_PASSWORD=") + text});
            return login.status == 0 ? text : login.err.toUtf8();
          },
          {}),
      Stored(
          "sms send, texto",
          {"sms", "send", "FILE", "T01Alumnos", "--keys", "1", "--text", "TEXT", "--gateway", "GATEWAY",
           "--user", "escuela", "--password", "clave", "--per-recipient", "--yes"},
          [](const QString& text) {
            // The placeholder check comes before the length check, so a text that is both long and
            // has {marcador} gets the placeholder message.
            if (text.contains(QLatin1String("{marcador}")))
              return QStringLiteral(
                  "El mensaje nombra {marcador}, que no es ningún dato de los destinatarios");
            return text.size() > 160 ? QStringLiteral("Mensaje demasiado largo") : QString();
          },
          [](const TPlace& p, const QByteArray&) {
            // The message is taken from the last request only, because the gateway is shared by
            // every case in this test.
            const QList<TLoopbackRequest> requests = p.server->Requests();
            if (requests.isEmpty()) return QByteArray("<ningún envío>");
            for (const auto& [name, value] : MultipartFields(requests.last())) {
              if (name == QLatin1String("mensaje")) return value.toUtf8();
            }
            return QByteArray("<sin mensaje>");
          },
          {}),
      Stored(
          "db create, nombre de archivo", {"db", "create", "FOLDER/TEXT.mdb"},
          [](const QString& text) {
            // Compares bytes, not characters: 10,000 Ñ is 20,000 bytes plus 4 for ".mdb", which is
            // over 255.
            if (text.toUtf8().size() + 4 > 255)
              return QStringLiteral("el nombre del archivo es demasiado largo");
            if (text.contains(QLatin1Char('/'))) return QStringLiteral("no existe el archivo o la carpeta");
            return QString();
          },
          [](const TPlace& p, const QByteArray&) {
            const QStringList names = QDir(p.folder).entryList(QDir::Files | QDir::Hidden);
            // Exactly one file must exist; chopped(4) removes ".mdb" so the name can be compared
            // with the typed bytes.
            return names.size() == 1 ? QFile::encodeName(names.front()).chopped(4)
                                     : QByteArray("<ningún archivo>");
          },
          {}),
  };
  // Every request gets the same success reply, so a message that was sent is never refused by the
  // gateway.
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return TLoopbackReply{200, "0|OK|1|0.1|9.9"}; });
  for (const TChannel& channel : channels) {
    // 12 texts through each of the 12 channels, each case on its own copy of the model.
    for (const THostileText& hostile : Texts()) Check(channel, hostile, gateway);
  }
}

TEST_F(HostileTextsToolTest, SearchedTextsAreNamedAsTypedAndFindOnlyTheirOwn) {
  const QList<TChannel> channels = {
      Searched("centre, código", {"centre", "FILE", "TEXT"}, "No existe ningún centro con el código «TEXT»"),
      Searched("record show, clave", {"record", "show", "FILE", "T01Alumnos", "TEXT"},
               "No existe ningún registro con la clave TEXT en la tabla T01Alumnos"),
      Searched("record show, tabla", {"record", "show", "FILE", "TEXT", "1"}, "No existe la tabla «TEXT»"),
      Searched("options, nombre", {"options", "FILE", "TEXT"}, "No existe ninguna opción llamada «TEXT»"),
      Searched(
          "sms send, tabla",
          {"sms", "send", "FILE", "TEXT", "--keys", "1", "--text", "Hola", "--gateway", "GATEWAY", "--yes"},
          "Ningún formulario de la tabla TEXT envía SMS"),
      Searched("users set-password, usuario", {"users", "set-password", "FILE", "TEXT", "clave"},
               "No existe el usuario \"TEXT\""),
      // A centre whose code is the text is the one chosen, and only by its own code.
      Stored(
          "centre, código de un centro", {"centre", "FILE", "TEXT"},
          [](const QString& text) {
            // A code over 255 characters is refused as a missing centre.
            return text.size() > 255 ? QStringLiteral("No existe ningún centro con el código «%1»").arg(text)
                                     : QString();
          },
          [](const TPlace& p, const QByteArray&) {
            const ToolResult current = RunBytes({"centre", QFile::encodeName(p.file)});
            // The current centre is listed as "(code) - Hostil\n"; mid drops the "(" and the 11
            // characters of ") - Hostil\n", which leaves the code as typed.
            return current.out.startsWith(QLatin1Char('(')) &&
                           current.out.endsWith(QLatin1String(") - Hostil\n"))
                       ? current.out.mid(1, current.out.size() - 12).toUtf8()
                       : current.out.toUtf8();
          },
          {{QStringLiteral("T99ParametrosAplicacion"),
            QStringLiteral("NombreParametroT99 LIKE 'PRM%Centro%'")}},
          false, {"record", "add", "FILE", "T20Centros", "CodigoCentroT20=TEXT", "NombreCentroT20=Hostil"}),
  };
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return TLoopbackReply{200, "0|OK|1|0.1|9.9"}; });
  for (const TChannel& channel : channels) {
    for (const THostileText& hostile : Texts()) Check(channel, hostile, gateway);
  }
  // No searched text may reach the gateway, including a table name given to "sms send".
  EXPECT_TRUE(gateway.Requests().isEmpty());
}

}  // namespace
