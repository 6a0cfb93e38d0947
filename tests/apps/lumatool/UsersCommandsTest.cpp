// lumatool's users commands on a company database.
#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/users/PasswordHash.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tests/apps/lumatool/CompanyWithUsers.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// Gives each test a fresh company database in a temporary folder, holding two users. The listing
// test also expects "admin", so that user exists besides the two given here.
class UsersCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.File(QStringLiteral("empresa.mdb"));
    // Each user is given as name, password, full name and a number. The test reads that number
    // back as the user's properties, so marta has 2. luis gets an empty password.
    CreateCompanyWithUsers(
        file, {{QStringLiteral("marta"), QStringLiteral("uno"), QString::fromUtf8("Marta Ruiz Pérez"), 2},
               {QStringLiteral("luis"), QString(), QStringLiteral("Luis"), 0}});
  }
  // Opens the file read-only on its own, apart from the tool, so Login checks what the tool left
  // stored. The result is Login's answer.
  bool LogsIn(const char* name, const char* password) {
    TDataBaseZUL db;
    db.Open(file, TOpenMode::ReadOnly);
    TZULPasswordsDataBase users;
    users.SetDataBase(&db);
    return users.Login(QString::fromUtf8(name), QString::fromUtf8(password));
  }

  TempDir dir;
  QString file;
};

// Prints one tab-separated line per user: name, full name and a catalogue text. Admin comes first,
// then the users in the order they were created. Each line ends in a newline.
TEST_F(UsersCommandsTest, ListsTheUsersWithTheirRights) {
  const ToolResult r = RunLumatool({QStringLiteral("users"), QStringLiteral("list"), file});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("admin\tadmin\t") + ccTranslate(1570) + QStringLiteral("\nmarta\t") +
                       QString::fromUtf8("Marta Ruiz Pérez\t") + ccTranslate(1571) +
                       QStringLiteral("\nluis\tLuis\t") + ccTranslate(1572) + QLatin1Char('\n'));
}

// All cases run in order on the same file, so each success changes what the checks after the loop
// see. "MARTA" succeeds on marta's account, as the later login with "Nueva9" shows. An empty
// password is accepted.
TEST_F(UsersCommandsTest, SetPasswordStoresItHashedAfterTheChecks) {
  struct Case {
    const char* name;
    const char* password;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"MARTA", "Nueva9", 0, ""},
      {"marta", "con espacio", 1, nullptr},  // 1552
      {"nadie", "x", 1, "No existe el usuario \"nadie\"\n"},
      {"mal nombre", "x", 1, nullptr},
      {"luis", "", 0, ""},
  };
  for (const Case& c : cases) {
    const ToolResult r = RunLumatool({QStringLiteral("users"), QStringLiteral("set-password"), file,
                                      QString::fromUtf8(c.name), QString::fromUtf8(c.password)});
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
    // A null err checks only the status; the exact message for a blank in the password is checked
    // separately below.
    if (c.err) {
      EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << c.name;
    }
    // set-password prints nothing on standard output, whether it succeeds or fails.
    EXPECT_EQ(r.out, QString());
  }
  // This also fails, so marta's password stays "Nueva9", which the login checks below rely on.
  EXPECT_EQ(RunLumatool({QStringLiteral("users"), QStringLiteral("set-password"), file,
                         QStringLiteral("marta"), QStringLiteral("a b")})
                .err,
            ccTranslate(1552) + QLatin1Char('\n'));
  EXPECT_TRUE(LogsIn("marta", "Nueva9"));
  EXPECT_FALSE(LogsIn("marta", "uno"));
  EXPECT_TRUE(LogsIn("luis", ""));
  EXPECT_TRUE(LogsIn("admin", "pelto"));

  // Reads the record directly to show that the stored password is a hash, not the plain text, and
  // that properties and full name were kept.
  TDataBaseZUL db;
  db.Open(file, TOpenMode::ReadOnly);
  TZULPasswordsDataBase users;
  users.SetDataBase(&db);
  const TUserValues marta = users.ReadUser(QStringLiteral("marta"));
  EXPECT_TRUE(PasswordHash::IsHash(marta.password)) << marta.password.toStdString();
  EXPECT_EQ(marta.properties, 2);
  EXPECT_EQ(marta.fullName, QString::fromUtf8("Marta Ruiz Pérez"));
}

// Each argument list is malformed: a missing subcommand, a missing file, a missing password or an
// unknown subcommand. Each must end with status 2 and print the usage.
TEST_F(UsersCommandsTest, MalformedLinesAndMissingFiles) {
  for (const QStringList& args :
       {QStringList{QStringLiteral("users")}, QStringList{QStringLiteral("users"), QStringLiteral("list")},
        QStringList{QStringLiteral("users"), QStringLiteral("set-password"), file, QStringLiteral("marta")},
        QStringList{QStringLiteral("users"), QStringLiteral("drop"), file}}) {
    const ToolResult r = RunLumatool(args);
    EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("lumatool users list ARCHIVO")));
  }
  // A file that does not exist is not a usage error: status 1, with the catalogue message
  // formatted with the path.
  const ToolResult missing =
      RunLumatool({QStringLiteral("users"), QStringLiteral("list"), dir.File(QStringLiteral("no.mdb"))});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, ccTranslateFmt(1503, {dir.File(QStringLiteral("no.mdb"))}) + QLatin1Char('\n'));
}

}  // namespace
