/*
 * Tests TRegistryStore, a store of string and integer values kept in a JSON file under keys
 * written as backslash paths, as in a registry. Key and value names compare without regard to
 * case, and a value can be replaced by one of the other type. Every change goes through the file,
 * so separate instances on one file see each other's writes. A damaged or oversized file makes
 * construction, reads and writes raise EFileError and is never overwritten. SetAsideIfDamaged
 * renames such a file beside the original and returns a report of the reason, and after that a
 * store starts again from nothing. The fixture gives every test its own file path inside a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// The application key that most of the tests write under, given with a leading backslash.
const QString kApp = QStringLiteral("\\Software\\Korvaneware\\ZUL\\ZULAPP\\MiApp");

class RegistryTest : public ::testing::Test {
protected:
  // The file sits in subfolders of the temporary folder, so the store has to make those folders
  // itself on its first write.
  QString FileName() const { return dir.File(QStringLiteral("conf/lumaresca/registry.json")); }
  // WriteFile makes the parent folders itself, because the damaged-file tests write bytes before
  // any store has run.
  void WriteFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(FileName()).absolutePath());
    QFile file(FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // A missing file reads as empty bytes, which lets tests compare contents without checking for
  // the file first.
  QByteArray ReadFile() const {
    QFile file(FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  TempDir dir;
};

TEST_F(RegistryTest, TypedValuesUnderCaseInsensitiveKeys) {
  TRegistryStore reg(FileName());
  // Constructing a store on a missing file must not create the file.
  EXPECT_FALSE(QFile::exists(FileName())) << "nothing written before the first change";
  EXPECT_FALSE(reg.KeyExists(kApp));
  reg.WriteString(kApp, QStringLiteral("language"), QStringLiteral("Español"));
  reg.WriteInteger(kApp + QStringLiteral("\\USERS\\ana"), QStringLiteral("PROPS"), -5);
  // An empty string is a stored value, and it reads back as empty rather than as missing.
  reg.WriteString(kApp + QStringLiteral("\\USERS\\ana"), QStringLiteral("PWD"), QString());

  // Keys match without regard to case; a leading or trailing backslash is ignored, and an empty
  // path names the root, which exists once anything has been written.
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\software\\KORVANEWARE\\zul\\zulapp\\miapp")));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\Korvaneware\\"))) << "leading and trailing backslashes";
  EXPECT_TRUE(reg.KeyExists(QString())) << "the root";
  EXPECT_EQ(reg.ReadString(kApp.toUpper(), QStringLiteral("LANGUAGE")), QStringLiteral("Español"));
  EXPECT_EQ(reg.ReadInteger(kApp + QStringLiteral("\\users\\ANA"), QStringLiteral("props")), -5);
  EXPECT_EQ(reg.ReadString(kApp + QStringLiteral("\\USERS\\ana"), QStringLiteral("PWD")), QString());

  // Writing a value again replaces it, also with the other type.
  reg.WriteInteger(kApp, QStringLiteral("LANGUAGE"), 3);
  EXPECT_EQ(reg.ReadInteger(kApp, QStringLiteral("language")), 3);
  // The value was written as "language" and then as "LANGUAGE", and only the spelling of the last
  // write is listed.
  EXPECT_EQ(reg.ValueNames(kApp), QStringList{QStringLiteral("LANGUAGE")});

  struct Bad {
    QString key;
    QString name;
    bool asInteger;
  };
  // Each of these four reads must raise EFileError: a value of the wrong type, a missing value, or
  // a missing key.
  const Bad bad[] = {
      {kApp, QStringLiteral("language"), false},                                // an integer read as text
      {kApp + QStringLiteral("\\USERS\\ana"), QStringLiteral("PWD"), true},     // text read as an integer
      {kApp, QStringLiteral("NoExiste"), false},                                // missing value
      {kApp + QStringLiteral("\\NoExiste"), QStringLiteral("language"), true},  // missing key
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name.toStdString());
    if (b.asInteger) {
      EXPECT_THROW(reg.ReadInteger(b.key, b.name), EFileError);
    } else {
      EXPECT_THROW(reg.ReadString(b.key, b.name), EFileError);
    }
  }
}

TEST_F(RegistryTest, SubkeysDeleteAndPersistence) {
  {
    TRegistryStore reg(FileName());
    reg.CreateKey(kApp + QStringLiteral("\\USERS\\zoe"));
    reg.WriteString(kApp + QStringLiteral("\\USERS\\Ana"), QStringLiteral("PWD"), QStringLiteral("x"));
    reg.WriteInteger(kApp + QStringLiteral("\\USERS"), QStringLiteral("NEEDUSERNAME"), 1);
    reg.WriteString(kApp, QStringLiteral("ExeFileName"), QStringLiteral("/opt/luma/lumapro"));
    reg.WriteString(kApp, QStringLiteral("Borrar"), QStringLiteral("y"));
    reg.DeleteValue(kApp, QStringLiteral("BORRAR"));
    // Deleting a value that does not exist must not raise.
    reg.DeleteValue(kApp, QStringLiteral("NoExiste"));
    // zoe was created before Ana, yet Ana is listed first, so SubKeys does not follow the order of
    // creation; each name keeps the spelling it was written with.
    EXPECT_EQ(reg.SubKeys(kApp + QStringLiteral("\\users")),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("zoe")}));
  }
  const QFile::Permissions perms = QFile::permissions(FileName());
  // Neither the group nor others may read the file.
  EXPECT_EQ(perms & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions()) << "it holds passwords";

  // Opening the same file again checks that every write above reached the disk.
  TRegistryStore reg(FileName());  // a new instance reads what the other one saved
  EXPECT_EQ(reg.ReadString(kApp, QStringLiteral("exefilename")), QStringLiteral("/opt/luma/lumapro"));
  EXPECT_FALSE(reg.ValueExists(kApp, QStringLiteral("Borrar")));
  EXPECT_EQ(reg.ValueNames(kApp + QStringLiteral("\\USERS")), QStringList{QStringLiteral("NEEDUSERNAME")});
  EXPECT_EQ(reg.SubKeys(kApp + QStringLiteral("\\USERS")).size(), 2);

  // Deleting a key, matched without regard to case, also deletes all its subkeys and values, and
  // leaves its parent in place.
  reg.DeleteKey(kApp + QStringLiteral("\\users"));
  EXPECT_FALSE(reg.KeyExists(kApp + QStringLiteral("\\USERS\\Ana")));
  EXPECT_FALSE(reg.KeyExists(kApp + QStringLiteral("\\USERS")));
  EXPECT_TRUE(reg.KeyExists(kApp));
  // Deleting a missing key is not an error, but deleting the root is.
  EXPECT_NO_THROW(reg.DeleteKey(kApp + QStringLiteral("\\NoExiste")));
  EXPECT_THROW(reg.DeleteKey(QStringLiteral("\\")), EFileError);
  // Listing the subkeys of a missing key gives an empty list rather than an error.
  EXPECT_TRUE(reg.SubKeys(kApp + QStringLiteral("\\NoExiste")).isEmpty());

  // Both instances see each other's changes: every change goes through the file.
  TRegistryStore other(FileName());
  // The writes alternate between two instances; a store that kept an old copy in memory would lose
  // the counter written through the other one, and the third instance checks that both writes and
  // the earlier delete were kept.
  other.WriteInteger(kApp, QStringLiteral("ZULFileSaveCounter"), 12);
  reg.WriteString(kApp, QStringLiteral("ZULFileGeneratorID"), QStringLiteral("gen"));
  TRegistryStore third(FileName());
  EXPECT_EQ(third.ReadInteger(kApp, QStringLiteral("ZULFileSaveCounter")), 12);
  EXPECT_EQ(third.ReadString(kApp, QStringLiteral("ZULFileGeneratorID")), QStringLiteral("gen"));
  EXPECT_FALSE(third.KeyExists(kApp + QStringLiteral("\\USERS")));
}

TEST_F(RegistryTest, DamagedFileRaisesAndIsNeverOverwritten) {
  // Each of these is rejected: bytes that are not JSON, a top level that is an array, a foreign
  // format, an unknown version, a fractional number, an array value, two keys that differ only in
  // case, and a key that is not an object.
  const QByteArray damaged[] = {
      QByteArray("{ no es json"),
      QByteArray("[1, 2]"),
      QByteArray(R"({"format": "otro", "version": 1})"),
      QByteArray(R"({"format": "lumaresca-registry", "version": 7})"),
      QByteArray(R"({"format": "lumaresca-registry", "version": 1, "root": {"values": {"a": 1.5}}})"),
      QByteArray(R"({"format": "lumaresca-registry", "version": 1, "root": {"values": {"a": [1]}}})"),
      QByteArray(R"({"format": "lumaresca-registry", "version": 1, "root": {"keys": {"A": {}, "a": {}}}})"),
      QByteArray(R"({"format": "lumaresca-registry", "version": 1, "root": {"keys": {"A": 3}}})"),
  };
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.toStdString());
    WriteFile(bytes);
    // The constructor must raise with "dañado" in its message, and the bytes on disk must stay
    // exactly as written.
    try {
      TRegistryStore reg(FileName());
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("dañado"))) << e.what();
    }
    EXPECT_EQ(ReadFile(), bytes);
  }

  // Damaged while in use: reads and writes raise, the file stays as it is.
  QFile::remove(FileName());
  // A store that has already written is then handed a file replaced behind its back.
  TRegistryStore live(FileName());
  live.WriteString(kApp, QStringLiteral("a"), QStringLiteral("b"));
  WriteFile("roto");
  EXPECT_THROW(live.ReadString(kApp, QStringLiteral("a")), EFileError);
  // The failed write must not replace the damaged bytes with the store's own contents.
  EXPECT_THROW(live.WriteString(kApp, QStringLiteral("a"), QStringLiteral("c")), EFileError);
  EXPECT_EQ(ReadFile(), QByteArray("roto"));
}

TEST_F(RegistryTest, ADamagedFileIsSetAsideWholeAndAFreshStoreStarts) {
  // Each case pairs damaged bytes with the Spanish reason that the report must contain.
  const struct {
    const char* bytes;
    const char* reason;  // Spanish, from the message
  } cases[] = {
      {"{ \"format\": \"lumaresca-registry\", ", "posición"},
      {"", "el archivo está vacío"},
      {"  \n", "el archivo está vacío"},
      {"[1, 2]", "no es un archivo de configuración"},
      {"42", "posición"},
      {R"({"format": "lumaresca-registry", "version": 1, "root": {"keys": {"A": 3}}})", "no es un objeto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The folder is emptied on every round, so only one set-aside copy can exist and the count of
    // one holds.
    QDir(dir.File(QStringLiteral("conf/lumaresca"))).removeRecursively();
    const QByteArray bytes(c.bytes);
    WriteFile(bytes);

    const QString report = TRegistryStore::SetAsideIfDamaged(FileName());
    // The set-aside copy sits next to the original, named registry.json.damaged- followed by a
    // suffix.
    const QStringList aside =
        QDir(QFileInfo(FileName()).absolutePath()).entryList({QStringLiteral("registry.json.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    const QString asideFile = QFileInfo(FileName()).absolutePath() + QLatin1Char('/') + aside.first();
    QFile kept(asideFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes) << "kept as it was";
    EXPECT_FALSE(QFile::exists(FileName()));
    // The report names the original path, the set-aside path and the reason.
    EXPECT_TRUE(report.contains(FileName())) << report.toStdString();
    EXPECT_TRUE(report.contains(asideFile)) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromUtf8(c.reason))) << report.toStdString();
    // The reason must appear in Spanish, without the JSON reader's English wording.
    EXPECT_FALSE(report.contains(QStringLiteral("illegal value")) ||
                 report.contains(QStringLiteral("unterminated object")))
        << report.toStdString();

    // After setting the file aside, a new store starts empty, writes a new file that reads back,
    // and leaves the old copy alone.
    TRegistryStore fresh(FileName());
    EXPECT_FALSE(fresh.KeyExists(kApp));
    fresh.WriteString(kApp, QStringLiteral("language"), QStringLiteral("English"));
    EXPECT_EQ(TRegistryStore(FileName()).ReadString(kApp, QStringLiteral("language")),
              QStringLiteral("English"));
    EXPECT_TRUE(QFile::exists(asideFile)) << "a fresh store never touches the old file";
  }

  // A sound file and a missing one are left alone.
  const QByteArray sound = ReadFile();
  ASSERT_FALSE(sound.isEmpty());
  EXPECT_EQ(TRegistryStore::SetAsideIfDamaged(FileName()), QString());
  EXPECT_EQ(ReadFile(), sound);
  QFile::remove(FileName());
  EXPECT_EQ(TRegistryStore::SetAsideIfDamaged(FileName()), QString());
  EXPECT_FALSE(QFile::exists(FileName()));
}

// A store holds a few settings: a file of many megabytes is refused unread, as a
// damaged one, and set aside at start-up.
TEST_F(RegistryTest, AFileTooLargeToBeAStoreIsDamaged) {
  // One byte over 16 MB, filled with spaces, so the size alone makes it damaged.
  WriteFile(QByteArray(16 * 1024 * 1024 + 1, ' '));
  try {
    TRegistryStore reg(FileName());
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("es demasiado grande (más de 16 MB)"))) << e.what();
  }
  // SetAsideIfDamaged treats an oversized file as damaged too, and moves it away.
  EXPECT_TRUE(TRegistryStore::SetAsideIfDamaged(FileName()).contains(QStringLiteral("demasiado grande")));
  EXPECT_FALSE(QFile::exists(FileName()));
}

// A store that is already open keeps working once its damaged file is set aside.
TEST_F(RegistryTest, AStoreInUseSeesTheFreshFileAfterTheDamagedOneIsSetAside) {
  TRegistryStore live(FileName());
  live.WriteString(kApp, QStringLiteral("language"), QStringLiteral("English"));
  WriteFile("roto");
  EXPECT_THROW(live.ValueExists(kApp, QStringLiteral("language")), EFileError);
  EXPECT_FALSE(TRegistryStore::SetAsideIfDamaged(FileName()).isEmpty());
  // With the damaged file gone, the open store sees an empty store instead of raising.
  EXPECT_FALSE(live.ValueExists(kApp, QStringLiteral("language")));
  live.WriteInteger(kApp, QStringLiteral("ZULFileSaveCounter"), 3);
  EXPECT_EQ(TRegistryStore(FileName()).ReadInteger(kApp, QStringLiteral("ZULFileSaveCounter")), 3);
}

TEST_F(RegistryTest, UserStoreLivesUnderTheConfigFolder) {
  // The test program points XDG_CONFIG_HOME at a folder of its own.
  TRegistryStore& user = TRegistryStore::User();
  // User returns the same object on every call.
  EXPECT_EQ(&user, &TRegistryStore::User());
  user.WriteInteger(kApp, QStringLiteral("prueba"), 1);
  const QString expected =
      qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/lumaresca/registry.json");
  EXPECT_TRUE(QFile::exists(expected)) << expected.toStdString();
  EXPECT_EQ(TRegistryStore::UserFileName(), expected);
  // AppKey puts a fixed key path in front of the name it is given.
  EXPECT_EQ(TRegistryStore::AppKey(QStringLiteral("X")),
            QStringLiteral("\\Software\\Korvaneware\\ZUL\\ZULAPP\\X"));
}

}  // namespace
