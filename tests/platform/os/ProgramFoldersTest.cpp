/*
 * Checks how ProgramFolders::For chooses the folders for shipped files, configuration and data
 * from the folder a program runs in, and what PrepareUserFolders makes on a first start.
 * UserEnvironment sets HOME, XDG_CONFIG_HOME and XDG_DATA_HOME for one scope and restores them
 * afterwards. A writable folder of the program's own keeps everything beside it. A bin folder with
 * a share folder beside it counts as installed and sends the person's files to the XDG folders, or
 * to HOME's default folders when those variables are unset or relative. An unwritable folder keeps
 * only the shipped files.
 */
#include "platform/os/ProgramFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/TempDir.h"

namespace {

// XDG variables and HOME of the test's own for a scope.
class UserEnvironment {
public:
  // The old values are saved before they are overwritten, so the destructor can put them back.
  UserEnvironment(const QString& home, const QByteArray& config, const QByteArray& data)
      : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_data(qgetenv("XDG_DATA_HOME")) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_DATA_HOME", data);
  }
  ~UserEnvironment() {
    qputenv("HOME", m_home);
    qputenv("XDG_CONFIG_HOME", m_config);
    qputenv("XDG_DATA_HOME", m_data);
  }
  // Not copyable, so only one object restores the environment.
  UserEnvironment(const UserEnvironment&) = delete;
  UserEnvironment& operator=(const UserEnvironment&) = delete;

private:
  QByteArray m_home, m_config, m_data;
};

TEST(ProgramFoldersTest, AProgramInItsOwnWritableFolderKeepsEverythingBesideIt) {
  TempDir dir;
  // The path is given with a trailing slash; the expected folders have none, so For must drop it.
  const ProgramFolders::TFolders folders = ProgramFolders::For(dir.Path() + QStringLiteral("/"));
  EXPECT_TRUE(folders.besideProgram);
  // When the program sits beside its files, shipped files, configuration and data all share one
  // folder.
  for (const QString& folder : {folders.files, folders.config, folders.data}) EXPECT_EQ(folder, dir.Path());
  EXPECT_TRUE(ProgramFolders::PrepareUserFolders(folders));
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("DATADIR"))));  // made when a database needs it
}

// One row of the installed-program case: the two variables as the test sets them, and the folders
// expected for them.
struct TUserCase {
  const char* config;  // XDG_CONFIG_HOME ("" unset; "rel" a relative path, which does not count)
  const char* data;
  const char* expectedConfig;  // below the test's folder
  const char* expectedData;
  // Lets gtest print a row's variables in a failure message instead of raw bytes.
  friend void PrintTo(const TUserCase& c, std::ostream* os) {
    *os << '"' << c.config << "\" \"" << c.data << '"';
  }
};

class InstalledProgramTest : public ::testing::TestWithParam<TUserCase> {};

TEST_P(InstalledProgramTest, TakesItsFilesFromShareAndKeepsThePersonsInTheXdgFolders) {
  const TUserCase& c = GetParam();
  TempDir dir;
  // "" and "rel" are passed through as they are; any other value becomes an absolute path in the
  // test's folder, so "cfg" becomes <test>/cfg and the expected config folder becomes <test>/cfg
  // followed by the program's subfolder.
  const auto env = [&dir](const char* value) {
    const QByteArray text(value);
    return text.isEmpty() || text == "rel" ? text : dir.File(QString::fromLatin1(value)).toLocal8Bit();
  };
  const UserEnvironment user(dir.File(QStringLiteral("home")), env(c.config), env(c.data));
  ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("usr/bin"))));
  // The share folder with its lang subfolder beside usr/bin is what the test gives For to treat
  // the program as installed.
  ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("usr/share/lumaresca/lang"))));

  const ProgramFolders::TFolders folders = ProgramFolders::For(dir.File(QStringLiteral("usr/bin")));

  EXPECT_FALSE(folders.besideProgram);  // even though the prefix can be written
  EXPECT_EQ(folders.files, dir.File(QStringLiteral("usr/share/lumaresca")));
  EXPECT_EQ(folders.config, dir.File(QString::fromLatin1(c.expectedConfig)));
  EXPECT_EQ(folders.data, dir.File(QString::fromLatin1(c.expectedData)));
}

// The three rows cover variables that are set, variables that are unset, and variables holding a
// relative path, which must give the same folders as unset ones.
INSTANTIATE_TEST_SUITE_P(
    Xdg, InstalledProgramTest,
    ::testing::Values(TUserCase{"cfg", "dat", "cfg/lumaresca", "dat/lumaresca"},
                      TUserCase{"", "", "home/.config/lumaresca", "home/.local/share/lumaresca"},
                      TUserCase{"rel", "rel", "home/.config/lumaresca", "home/.local/share/lumaresca"}));

TEST(ProgramFoldersTest, AFirstStartMakesThePersonsFoldersAndCopiesOnlyTheMissingLanguageFiles) {
  TempDir dir;
  // The folders are built by hand, so PrepareUserFolders is tested apart from For.
  const ProgramFolders::TFolders folders{dir.File(QStringLiteral("share")), dir.File(QStringLiteral("cfg")),
                                         dir.File(QStringLiteral("data")), false};
  ASSERT_TRUE(QDir().mkpath(folders.files + QStringLiteral("/lang")));
  ASSERT_TRUE(QDir().mkpath(folders.data + QStringLiteral("/lang")));
  const auto write = [](const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  write(folders.files + QStringLiteral("/lang/lumapro_English.lang"), "shipped");
  write(folders.files + QStringLiteral("/lang/lumapro_Català.lang"), "shipped");
  // The person already has an English file of their own, which must not be replaced by the shipped
  // one.
  write(folders.data + QStringLiteral("/lang/lumapro_English.lang"), "mine");
  // The shipped Català file is made read-only so the test can check that the copy comes out
  // writable.
  QFile::setPermissions(folders.files + QStringLiteral("/lang/lumapro_Català.lang"), QFile::ReadOwner);

  ASSERT_TRUE(ProgramFolders::PrepareUserFolders(folders));

  EXPECT_TRUE(QFileInfo(folders.config).isDir());
  EXPECT_TRUE(QFileInfo(folders.data + QStringLiteral("/DATADIR")).isDir());
  const auto read = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(read(folders.data + QStringLiteral("/lang/lumapro_English.lang")), "mine");
  const QString copied = folders.data + QStringLiteral("/lang/lumapro_Català.lang");
  EXPECT_EQ(read(copied), "shipped");
  // The copy must be writable by its owner even though its source was read-only.
  EXPECT_TRUE(QFileInfo(copied).permissions() & QFile::WriteOwner);
}

TEST(ProgramFoldersTest, AFolderThatCannotBeWrittenKeepsThePersonsFilesInTheXdgFolders) {
  // Root can write into any folder, so the unwritable case cannot be set up when running as root.
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  TempDir dir;
  const UserEnvironment user(dir.File(QStringLiteral("home")), QByteArray(), QByteArray());
  const QString program = dir.File(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  // Write permission is removed only around the call to For and given back straight after, so the
  // temporary folder can still be deleted.
  QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
  const ProgramFolders::TFolders folders = ProgramFolders::For(program);
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(folders.besideProgram);
  // Shipped files are still read from the program's folder; only the person's data moves to the
  // default under HOME.
  EXPECT_EQ(folders.files, program);
  EXPECT_EQ(folders.data, dir.File(QStringLiteral("home/.local/share/lumaresca")));
}

}  // namespace
