/*
 * Checks how database paths are stored relative to a base folder, and how TZULDataBases keeps its
 * list of databases in an INI file. The BASES_DE_DATOS section lists BDEmpresaN keys, and each key
 * has its own section holding Nombre, Archivo, Version and SystemDataBase. The tests cover
 * reading, adding into a free number, writing each change to disk at once, index errors, and
 * values the file cannot hold. They also read a list written by the Windows version. Faults of the
 * file are reported only once, and the scripted dialogs capture those reports.
 */
#include "shell/databases/TZULDataBases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/os/ExecutableFolder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// One round-trip case: the base folder, the path given, and the text expected to be stored for it.
struct PathCase {
  const char* base;
  const char* path;
  const char* stored;
};

// Folders that do not exist all lie on the root's file system.
constexpr PathCase kPathCases[] = {
    {"/luma/Programa/Bin", "/luma/Datos/Escuela.MDB", "../../Datos/Escuela.MDB"},
    {"/luma/Programa/Bin", "/luma/Programa/Bin/Escuela.MDB", "./Escuela.MDB"},
    {"/luma/Programa/Bin/", "/luma/Programa/Bin/DATADIR/Escuela.MDB", "./DATADIR/Escuela.MDB"},
    {"/luma/Programa/Bin", "/luma/Programa/Otra/Escuela.MDB", "../Otra/Escuela.MDB"},
    {"/luma/Programa/Bin", "/luma/Programa/bin/Escuela.MDB", "../bin/Escuela.MDB"},  // names keep their case
    {"/luma/Programa/Bin", "/datos/Escuela.MDB", "/datos/Escuela.MDB"},              // only "/" in common
    {"/luma/Programa/Bin", "", ""},
    {"/luma/Programa/Bin", "./ya/Relativa.MDB", "./ya/Relativa.MDB"},
};

// Turns the UTF-8 literals of the cases into QString.
QString Text(const char* text) { return QString::fromUtf8(text); }

// Builds a record with no system database; version -1 unless given, which the list keeps as -1 on
// disk.
TZULDataBase Database(const QString& name, const QString& file, int version = -1) {
  return TZULDataBase{name, version, file, QString()};
}

}  // namespace

// Each case is stored with MakeRelativePath and then expanded back. A stored relative input such
// as "./ya/Relativa.MDB" expands against the base to "/luma/Programa/Bin/ya/Relativa.MDB". Any
// other input, including the empty one, comes back exactly as given.
TEST(DataBasePathsTest, PathsAreStoredRelativeWhenTheyCanBe) {
  // The working folder is taken before and compared after, so neither conversion may depend on or
  // change it.
  const QString current = QDir::currentPath();
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.path);
    EXPECT_EQ(MakeRelativePath(Text(c.base), Text(c.path)), Text(c.stored));
    const QString expanded = ExpandRelativePath(Text(c.base), Text(c.stored));
    EXPECT_EQ(expanded, Text(c.path).startsWith(QLatin1Char('.'))
                            ? QDir::cleanPath(Text(c.base) + QLatin1Char('/') + Text(c.path))
                            : Text(c.path));
  }
  EXPECT_EQ(QDir::currentPath(), current);
}

TEST(DataBasePathsTest, EmptyBaseMeansTheExecutableFolder) {
  // With an empty base both functions use the executable folder. It is overridden here and reset
  // to empty afterwards so other tests see the real folder.
  ExecutableFolder::Override(QStringLiteral("/luma/Programa/Bin"));
  EXPECT_EQ(MakeRelativePath(QString(), QStringLiteral("/luma/Datos/a.MDB")),
            QStringLiteral("../../Datos/a.MDB"));
  // "../../Datos/a.MDB" goes up from /luma/Programa/Bin twice, to /luma, and then into Datos.
  EXPECT_EQ(ExpandRelativePath(QString(), QStringLiteral("../../Datos/a.MDB")),
            QStringLiteral("/luma/Datos/a.MDB"));
  ExecutableFolder::Override(QString());
}

// Each test gets its own temporary folder holding the INI path and the bin folder used as the base
// for relative paths. The bin folder itself is not created.
class TZULDataBasesTest : public ::testing::Test {
protected:
  TempDir dir;
  QString ini = dir.File(QStringLiteral("Programa.INI"));
  QString bin = dir.File(QStringLiteral("bin"));
};

// The file lists keys 1 and 3 only, so section BDEmpresa2 exists without being in the list.
TEST_F(TZULDataBasesTest, ListKeepsOrderFillsGapsAndSavesEveryChange) {
  {
    TIniFile file(ini);
    file.WriteString(QStringLiteral("BASES_DE_DATOS"), QStringLiteral("BDEmpresa1"), QStringLiteral("Uno"));
    file.WriteString(QStringLiteral("BASES_DE_DATOS"), QStringLiteral("BDEmpresa3"), QStringLiteral("Tres"));
    file.WriteString(QStringLiteral("BDEmpresa1"), QStringLiteral("Nombre"), QStringLiteral("Uno"));
    file.WriteString(QStringLiteral("BDEmpresa1"), QStringLiteral("Archivo"), QStringLiteral("./Uno.MDB"));
    // A section left behind by hand, without its list key.
    file.WriteString(QStringLiteral("BDEmpresa2"), QStringLiteral("Nombre"), QStringLiteral("Viejo"));
    file.WriteString(QStringLiteral("BDEmpresa2"), QStringLiteral("Extra"), QStringLiteral("1"));
    file.Save();
  }
  // Only listed keys count, which gives two. Uno has no Version key and reads as 0, and
  // "./Uno.MDB" is expanded against bin.
  TZULDataBases list(ini, bin);
  ASSERT_EQ(list.DataBaseCount(), 2);
  EXPECT_EQ(list.ReadDataBase(0),
            (TZULDataBase{QStringLiteral("Uno"), 0, bin + QStringLiteral("/Uno.MDB"), QString()}));

  const TZULDataBase added{QStringLiteral("Escuela"), -1, dir.File(QStringLiteral("datos/Escuela.MDB")),
                           dir.File(QStringLiteral("datos/Escuela.mdw"))};
  // The new record gets index 2 and the first free number, BDEmpresa2. It takes over the leftover
  // section and drops that section's Extra key.
  EXPECT_EQ(list.AddDataBase(added), 2);
  EXPECT_EQ(list.SectionName(2), QStringLiteral("BDEmpresa2"));
  // Section lookup ignores letter case, and an unknown section gives -1.
  EXPECT_EQ(list.IndexOfSection(QStringLiteral("bdempresa3")), 1);
  EXPECT_EQ(list.IndexOfSection(QStringLiteral("BDEmpresa9")), -1);

  // What is on disk now, read by someone else.
  TIniFile saved(ini);
  EXPECT_EQ(saved.ReadString(QStringLiteral("BDEmpresa2"), QStringLiteral("Archivo")),
            QStringLiteral("../datos/Escuela.MDB"));
  EXPECT_EQ(saved.ReadString(QStringLiteral("BDEmpresa2"), QStringLiteral("SystemDataBase")),
            QStringLiteral("../datos/Escuela.mdw"));
  EXPECT_EQ(saved.ReadInteger(QStringLiteral("BDEmpresa2"), QStringLiteral("Version")), -1);
  EXPECT_FALSE(saved.ValueExists(QStringLiteral("BDEmpresa2"), QStringLiteral("Extra")));
  // Reading back through a new list expands the paths again and gives the same record.
  EXPECT_EQ(TZULDataBases(ini, bin).ReadDataBase(2), added);

  TZULDataBase changed = added;
  changed.Version = 4;
  // Writing index 2 and deleting index 0 shifts BDEmpresa3 to index 0 and removes the BDEmpresa1
  // section. Both changes reach the file.
  list.WriteDataBaseAt(2, changed);
  list.DeleteDataBase(0);
  TZULDataBases reread(ini, bin);
  ASSERT_EQ(reread.DataBaseCount(), 2);
  EXPECT_EQ(reread.SectionName(0), QStringLiteral("BDEmpresa3"));
  EXPECT_EQ(reread.ReadDataBase(1), changed);
  EXPECT_FALSE(reread.GetIniFile().SectionExists(QStringLiteral("BDEmpresa1")));
}

// The list starts empty when no file exists, and its first record gets index 0.
TEST_F(TZULDataBasesTest, IndexOutOfRangeAndRefusedValuesChangeNothing) {
  TZULDataBases list(ini, bin);
  EXPECT_EQ(list.DataBaseCount(), 0);
  EXPECT_EQ(list.AddDataBase(Database(QStringLiteral("Uno"), dir.File(QStringLiteral("Uno.MDB")))), 0);
  // Both -1 and the count itself (1) are out of range, and the message ends with the index asked
  // for.
  for (int index : {-1, 1}) {
    try {
      list.SectionName(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("No existe la sección índice ") + QString::number(index));
    }
  }
  EXPECT_THROW(list.ReadDataBase(1), Exception);
  EXPECT_THROW(list.DeleteDataBase(-1), Exception);

  // A name the file cannot hold is refused as a whole, in memory and on disk.
  const QString before = list.GetIniFile().ToText();
  EXPECT_THROW(
      list.WriteDataBaseAt(0, Database(QStringLiteral("Dos\nlíneas"), dir.File(QStringLiteral("Dos.MDB")))),
      EIniFileError);
  EXPECT_THROW(list.AddDataBase(Database(QStringLiteral("Otra\nmás"), dir.File(QStringLiteral("Otra.MDB")))),
               EIniFileError);
  EXPECT_EQ(list.GetIniFile().ToText(), before);
  EXPECT_EQ(TIniFile(ini).ToText(), before);
}

namespace {

// The ASSERT inside this void helper only leaves the helper, so the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Gives empty bytes when the file cannot be opened.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The list uses CRLF line ends, backslash paths, bytes that are not valid UTF-8, and file names
// whose letter case differs from the files on disk.
TEST_F(TZULDataBasesTest, TheListOfAWindowsVersionOpensItsMovedFilesAndIsWrittenBackInUtf8) {
  ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/DATADIR")));
  WriteBytes(bin + QStringLiteral("/DATADIR/Empresa1.mdb"), QByteArray());
  WriteBytes(bin + QStringLiteral("/DATADIR/Empresa2.MDB"), QByteArray());
  WriteBytes(ini,
             "; Lista de la versi\xF3n de Windows\r\n"
             "[BASES_DE_DATOS]\r\n"
             "BDEmpresa1=Academia Espa\xF1"
             "a\r\n"
             "BDEmpresa2=Centro\r\n"
             "[BDEmpresa1]\r\n"
             "Nombre=Academia Espa\xF1"
             "a\r\n"
             "Archivo=.\\DATADIR\\EMPRESA1.MDB\r\n"
             "Version=4\r\n"
             "[BDEmpresa2]\r\n"
             "Nombre=Centro\r\n"
             "Archivo=C:\\Datos\\Empresa2.MDB\r\n"
             "Version=4\r\n");
  // Notices are captured for this scope, and opening this file must raise none.
  ScriptedDialogs::Scope dialogs;
  TZULDataBases list(ini, bin);
  ASSERT_EQ(list.DataBaseCount(), 2);
  const TZULDataBase first = list.ReadDataBase(0);
  EXPECT_EQ(first.Nombre, QString::fromUtf8("Academia España"));
  EXPECT_EQ(first.Archivo, bin + QStringLiteral("/DATADIR/Empresa1.mdb"));
  EXPECT_EQ(list.ReadDataBases()[1].Archivo, bin + QStringLiteral("/DATADIR/Empresa2.MDB"));
  EXPECT_TRUE(dialogs->notices.isEmpty()) << dialogs->notices.join(QLatin1Char('\n')).toStdString();

  // Rewritten: UTF-8, this system's separators, the comment kept.
  list.WriteDataBaseAt(0, first);
  list.WriteDataBaseAt(1, list.ReadDataBase(1));
  const QByteArray saved = ReadBytes(ini);
  EXPECT_TRUE(saved.startsWith("; Lista de la versi\xC3\xB3n de Windows\n")) << saved.data();
  EXPECT_TRUE(
      saved.contains("BDEmpresa1=Academia Espa\xC3\xB1"
                     "a\n"))
      << saved.data();
  EXPECT_TRUE(saved.contains("Archivo=./DATADIR/Empresa1.mdb\n")) << saved.data();
  EXPECT_TRUE(saved.contains("Archivo=./DATADIR/Empresa2.MDB\n")) << saved.data();
  // The rewritten file reads back to the same records.
  EXPECT_EQ(TZULDataBases(ini, bin).ReadDataBases(), list.ReadDataBases());
}

TEST_F(TZULDataBasesTest, AFaultOfTheFileIsToldOnceHoweverManyReadersAskForTheList) {
  WriteBytes(ini,
             "[BASES_DE_DATOS]\n"
             "BDEmpresa1=Uno\n"
             "esto no es una clave\n"
             "BDEmpresa1=Repetida\n"
             "[BDEmpresa1]\n"
             "Nombre=Uno\n"
             "Archivo=./Uno.MDB\n");
  {
    ScriptedDialogs::Scope dialogs;
    TZULDataBases list(ini, bin);
    // What start-up does: the list opened, the default company looked up and read, the
    // window's settings, the selection's list, a save.
    list.GetIniFile().ReadString(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto"));
    EXPECT_EQ(list.IndexOfSection(QStringLiteral("BDEmpresa1")), 0);
    EXPECT_EQ(list.DataBaseCount(), 1);
    EXPECT_EQ(list.ReadDataBase(0).Nombre, QStringLiteral("Uno"));
    EXPECT_EQ(list.ReadDataBases().size(), 1u);
    list.GetIniFile().WriteBool(QStringLiteral("INIT"), QStringLiteral("MDI"), true);
    list.SaveIniFile();
    ASSERT_EQ(dialogs->notices.size(), 1);
    const QString notice = dialogs->notices[0];
    EXPECT_TRUE(notice.contains(ini)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("línea 3"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("línea 4"))) << notice.toStdString();
    EXPECT_TRUE(dialogs->errors.isEmpty());
  }
  // Saved with the faulty lines as comments: the next start tells nothing.
  ScriptedDialogs::Scope dialogs;
  TZULDataBases next(ini, bin);
  EXPECT_EQ(next.DataBaseCount(), 1);
  EXPECT_TRUE(dialogs->notices.isEmpty()) << dialogs->notices.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TZULDataBasesTest, AFileThatCannotBeReadIsToldOnceAndNeverSavedOver) {
  // A folder at the INI path cannot be read as a file.
  ASSERT_TRUE(QDir().mkpath(ini));  // a folder where the file should be: it cannot be read
  ScriptedDialogs::Scope dialogs;
  TZULDataBases list(ini, bin);
  EXPECT_EQ(list.DataBaseCount(), 0);
  // Changes stay in memory for the session, while saves and deletes raise nothing. There is one
  // notice quoting the path in «», and the folder is not replaced by a file.
  EXPECT_NO_THROW(list.AddDataBase(Database(QStringLiteral("Uno"), dir.File(QStringLiteral("Uno.MDB")))));
  EXPECT_EQ(list.DataBaseCount(), 1);  // kept for this session
  EXPECT_NO_THROW(list.SaveIniFile());
  EXPECT_NO_THROW(list.DeleteDataBase(0));
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(dialogs->notices[0].contains(QStringLiteral("«%1»").arg(ini)))
      << dialogs->notices[0].toStdString();
  EXPECT_TRUE(QFileInfo(ini).isDir());
}
