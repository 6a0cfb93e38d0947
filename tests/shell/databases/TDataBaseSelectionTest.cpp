// The database selection: lines and colours, commands, opening and editing the list.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/core/IniFile.h"
#include "shell/databases/TDataBaseSelection.h"
#include "tests/shell/databases/DataBaseTestEnvironment.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using TColour = TDataBaseSelection::TLineColour;

// Each wizard the selection opens is recorded in seen with its kind, page and import file. It then
// runs script if one is set; otherwise it returns false, which the tests treat as a cancelled
// wizard.
class DataBaseSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    selection.SetWizardRunner([this](TEditDataBaseWizard& wizard) {
      seen.push_back(Seen{wizard.Kind(), wizard.Page(), wizard.Fields().importFile});
      return script ? script(wizard) : false;
    });
  }
  // Lists a database whose file carries `version`.
  int AddFile(const QString& name, int version, int stored = -1) {
    // The file is created at the given version and then listed with the stored version; the
    // default -1 leaves the version for the selection to read.
    const QString file = env.Data(name + QStringLiteral(".MDB"));
    DataBaseTestEnvironment::MakeDataBase(file, version);
    return env.Add(name, file, stored);
  }
  QString StoredVersion(int index) {
    // Reads the Version key from the list's ini section for that line, as text, so an unknown
    // version shows as "-1".
    return env.list.GetIniFile().ReadString(env.list.SectionName(index), QStringLiteral("Version"));
  }
  template <typename F>
  static QString ErrorOf(F f) {
    try {
      f();
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }

  struct Seen {
    TEditKind kind;
    TEditDataBaseWizard::TPage page;
    QString importFile;
  };
  DataBaseTestEnvironment env;
  ScriptedDialogs::Scope dialogs;
  // Members are built in declaration order, so env and dialogs exist before the selection that
  // takes env's parts.
  TDataBaseSelection selection{env.list, env.files, env.session};
  std::function<bool(TEditDataBaseWizard&)> script;
  std::vector<Seen> seen;
};

TEST_F(DataBaseSelectionTest, FillingReadsUnknownVersionsOnceAndColoursTheLines) {
  AddFile(QStringLiteral("Antigua"), 3);
  AddFile(QStringLiteral("Actual"), 4);
  AddFile(QStringLiteral("Futura"), 5);
  // The missing file and the damaged file both end up with version -1 and the Older colour.
  env.Add(QStringLiteral("Perdida"), env.Data(QStringLiteral("NoExiste.MDB")), -1);
  const QString damaged = env.Data(QStringLiteral("Rota.MDB"));
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no es una base de datos");
  f.close();
  env.Add(QStringLiteral("Rota"), damaged, -1);
  env.session.connected = true;
  env.session.current = 1;

  selection.Open();
  ASSERT_EQ(selection.Count(), 5);
  EXPECT_EQ(selection.Selected(), 1);
  const int versions[] = {3, 4, 5, -1, -1};
  const TColour colours[] = {TColour::Older, TColour::Normal, TColour::Newer, TColour::Older, TColour::Older};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(selection.Line(i).Version, versions[i]) << i;
    EXPECT_EQ(StoredVersion(i), QString::number(versions[i])) << i;
    EXPECT_EQ(selection.Colour(i), colours[i]) << i;
  }
  EXPECT_EQ(selection.Line(2).Nombre, QStringLiteral("Futura"));
  // The versions read are in the file on disk too (saved once for the whole list).
  const TIniFile onDisk(env.list.GetIniFile().FileName());
  EXPECT_EQ(onDisk.ReadInteger(env.list.SectionName(0), QStringLiteral("Version")), 3);
  EXPECT_EQ(onDisk.ReadInteger(env.list.SectionName(2), QStringLiteral("Version")), 5);

  // Once read, the stored version is trusted.
  env.list.GetIniFile().WriteInteger(env.list.SectionName(0), QStringLiteral("Version"), 4);
  selection.SetSelected(4);
  env.list.DeleteDataBase(4);
  selection.FillList();
  EXPECT_EQ(selection.Line(0).Version, 4);
  EXPECT_EQ(selection.Selected(), -1);  // the selected line is gone
}

TEST_F(DataBaseSelectionTest, CommandsFollowTheSelectionAndTheOpenDatabase) {
  AddFile(QStringLiteral("Actual"), 4);
  selection.Open();
  TDataBaseSelection::TCommands c = selection.Commands();
  EXPECT_TRUE(c.add && c.information);
  EXPECT_FALSE(c.modify || c.remove || c.duplicate || c.select || c.disconnect);
  selection.SetSelected(0);
  env.session.connected = true;
  c = selection.Commands();
  EXPECT_TRUE(c.modify && c.remove && c.duplicate && c.select && c.disconnect);
  // An index past the end is not kept; the selection becomes -1.
  selection.SetSelected(7);
  EXPECT_EQ(selection.Selected(), -1);

  // Disconnect first calls Connect(-1) and then SetConnected(0); after that the disconnect command
  // is off.
  selection.Disconnect();
  EXPECT_EQ(env.session.calls,
            (QStringList{QStringLiteral("Connect(-1)"), QStringLiteral("SetConnected(0)")}));
  EXPECT_FALSE(selection.Commands().disconnect);
}

TEST_F(DataBaseSelectionTest, SelectOpensACurrentDatabase) {
  AddFile(QStringLiteral("Antigua"), 3);
  AddFile(QStringLiteral("Actual"), 4);
  selection.Open();
  EXPECT_EQ(ErrorOf([&] { selection.Select(); }),
            QStringLiteral("No hay ninguna Base de Datos seleccionada"));
  selection.SetSelected(1);
  EXPECT_TRUE(selection.Select());
  EXPECT_EQ(env.session.calls, QStringList{QStringLiteral("Connect(1)")});
  EXPECT_TRUE(seen.empty());
}

TEST_F(DataBaseSelectionTest, SelectingAnOlderDatabaseOffersItsImport) {
  AddFile(QStringLiteral("Antigua"), 3);
  selection.Open();
  selection.SetSelected(0);
  // The first answer is No, so no wizard opens and the session is not touched. The question must
  // use text 1721 with a warning icon and No as the default button.
  dialogs->Answer(dbNo);
  EXPECT_FALSE(selection.Select());
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, ccTranslate(1721));
  EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Warning);
  EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(env.session.calls.isEmpty());

  // Answering Yes opens the import wizard on the old file after SetConnected(0), with no
  // administrator check.
  dialogs->Answer(dbYes);
  EXPECT_FALSE(selection.Select());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, TEditKind::Import);
  EXPECT_EQ(seen[0].page, TEditDataBaseWizard::TPage::Import);
  EXPECT_EQ(seen[0].importFile, env.Data(QStringLiteral("Antigua.MDB")));
  EXPECT_EQ(env.session.calls, QStringList{QStringLiteral("SetConnected(0)")});
  EXPECT_TRUE(env.session.checks.isEmpty());  // importing needs no administrator
}

TEST_F(DataBaseSelectionTest, AFailedVersionCheckForgetsTheStoredVersion) {
  // Version 5 is newer than the current 4, so Select throws. The stored version is reset to -1 so
  // that the next fill reads the file again.
  AddFile(QStringLiteral("Futura"), 5);
  selection.Open();
  selection.SetSelected(0);
  EXPECT_EQ(StoredVersion(0), QStringLiteral("5"));
  EXPECT_TRUE(ErrorOf([&] { selection.Select(); }).startsWith(QStringLiteral("El archivo ")));
  EXPECT_EQ(StoredVersion(0), QStringLiteral("-1"));
  EXPECT_TRUE(env.session.calls.isEmpty());
}

TEST_F(DataBaseSelectionTest, EditingChecksTheAdministratorBeforeTheWizard) {
  const QString file = env.Data(QStringLiteral("Actual.MDB"));
  AddFile(QStringLiteral("Actual"), 4);
  env.session.notAdministrator.insert(file);
  selection.Open();
  selection.SetSelected(0);
  const QString refused =
      QStringLiteral("Modificar la base de datos\n") +
      QString::fromUtf8("Sólo el administrador de \"Actual\" puede realizar esta operación");
  // For these four kinds the administrator check fails before any wizard opens, and
  // SetConnected(0) still comes first; this adds one check per kind, four in all.
  for (const TEditKind kind :
       {TEditKind::Modify, TEditKind::Delete, TEditKind::Duplicate, TEditKind::Information}) {
    env.session.calls.clear();
    EXPECT_EQ(ErrorOf([&] { selection.EditDataBase(kind); }), refused) << static_cast<int>(kind);
    EXPECT_EQ(env.session.calls, QStringList{QStringLiteral("SetConnected(0)")});
  }
  EXPECT_TRUE(seen.empty());
  // Add and Import skip the check and reach the wizard, which the empty script cancels.
  for (const TEditKind kind : {TEditKind::Add, TEditKind::Import}) {
    EXPECT_FALSE(selection.EditDataBase(kind));  // the wizard was cancelled
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(env.session.checks.size(), 4);
  EXPECT_EQ(env.list.DataBaseCount(), 1);
}

TEST_F(DataBaseSelectionTest, AddingADatabaseThroughTheWizardListsItWithItsVersion) {
  script = [](TEditDataBaseWizard& w) {
    w.Fields().name = QStringLiteral("Academia Norte");
    w.Next();
    w.Fields().choice = TEditDataBaseWizard::TChoice::NewEmpty;
    w.Next();
    return true;
  };
  selection.Open();
  EXPECT_TRUE(selection.EditDataBase(TEditKind::Add));
  ASSERT_EQ(selection.Count(), 1);
  // A database created empty is named after the program with the version and a running number,
  // giving E1 for the first.
  const QString file = env.Data(QStringLiteral("ZULLumarescaExtV4E1.MDB"));
  EXPECT_EQ(selection.Line(0), (TZULDataBase{QStringLiteral("Academia Norte"), 4, file, QString()}));
  EXPECT_EQ(StoredVersion(0), QStringLiteral("4"));  // read by the refill
  EXPECT_TRUE(QFileInfo::exists(file));
  selection.SetSelected(0);
  EXPECT_TRUE(selection.Select());
}

TEST_F(DataBaseSelectionTest, ModifyDuplicateAndRemoveThroughTheWizard) {
  AddFile(QStringLiteral("Actual"), 4);
  selection.Open();
  selection.SetSelected(0);
  script = [](TEditDataBaseWizard& w) {
    w.Fields().modifyName = QStringLiteral("Actual renombrada");
    w.Next();
    return true;
  };
  EXPECT_TRUE(selection.EditDataBase(TEditKind::Modify));
  EXPECT_EQ(selection.Line(0).Nombre, QStringLiteral("Actual renombrada"));
  EXPECT_EQ(selection.Line(0).Version, 4);

  // With the script just pressing Next, the duplicate gets a new file and the name prefixed "Copia
  // de: ".
  script = [](TEditDataBaseWizard& w) {
    w.Next();
    return true;
  };
  EXPECT_TRUE(selection.EditDataBase(TEditKind::Duplicate));
  ASSERT_EQ(selection.Count(), 2);
  EXPECT_EQ(selection.Line(1).Nombre, QStringLiteral("Copia de: Actual renombrada"));
  EXPECT_TRUE(QFileInfo::exists(selection.Line(1).Archivo));

  script = [](TEditDataBaseWizard& w) {
    w.Fields().deleteChoice = TEditDataBaseWizard::TDeleteChoice::RemoveLink;
    w.Next();
    return true;
  };
  EXPECT_TRUE(selection.EditDataBase(TEditKind::Delete));
  ASSERT_EQ(selection.Count(), 1);
  EXPECT_EQ(selection.Selected(), 0);
  EXPECT_EQ(selection.Line(0).Nombre, QStringLiteral("Copia de: Actual renombrada"));
  EXPECT_TRUE(QFileInfo::exists(env.Data(QStringLiteral("Actual.MDB"))));
}

}  // namespace

TEST_F(DataBaseSelectionTest, ADatabaseAddedWithNothingSelectedBecomesTheSelectedOne) {
  // A first start: the new database opens with Enter, and a chosen line is kept.
  struct TCase {
    int selectedBefore;
    int selectedAfter;
  };
  for (const TCase c : {TCase{-1, 2}, TCase{0, 0}}) {
    SCOPED_TRACE(c.selectedBefore);
    // A separate environment per case keeps the two runs from sharing list entries or files.
    DataBaseTestEnvironment local;
    TDataBaseSelection s(local.list, local.files, local.session);
    for (const char* name : {"Norte", "Sur"}) {
      const QString file = local.Data(QString::fromLatin1(name) + QStringLiteral(".MDB"));
      DataBaseTestEnvironment::MakeDataBase(file, 4);
      local.Add(QString::fromLatin1(name), file, -1);
    }
    s.SetWizardRunner([](TEditDataBaseWizard& w) {
      w.Fields().name = QStringLiteral("Academia Nueva");
      w.Next();
      w.Fields().choice = TEditDataBaseWizard::TChoice::NewEmpty;
      w.Next();
      return true;
    });
    s.Open();
    s.SetSelected(c.selectedBefore);
    ASSERT_TRUE(s.EditDataBase(TEditKind::Add));
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Selected(), c.selectedAfter);
    EXPECT_TRUE(s.Select());
    EXPECT_EQ(local.session.calls.last(), QStringLiteral("Connect(%1)").arg(c.selectedAfter));
  }
}

TEST_F(DataBaseSelectionTest, TheDemoDatabaseIsMadeFromTheMasterAndSelected) {
  QStringList made;
  // The demo maker is handed the new file after it has been copied from the master; the names of
  // the two files are checked afterwards.
  selection.SetDemoMaker([&](const QString& file) {
    // The maker gets the new file, already a copy of the master.
    EXPECT_TRUE(QFileInfo::exists(file));
    made << file;
  });
  AddFile(QStringLiteral("Norte"), 4);
  selection.Open();
  selection.SetSelected(0);
  // The return value is the new line's index. The second demo gets file E2 and a name ending in "
  // 2", becomes the selected line, and the session is first disconnected.
  EXPECT_EQ(selection.CreateDemoDataBase(), 1);
  EXPECT_EQ(selection.CreateDemoDataBase(), 2);
  ASSERT_EQ(selection.Count(), 3);
  EXPECT_EQ(made, (QStringList{env.Data(QStringLiteral("ZULLumarescaExtV4E1.MDB")),
                               env.Data(QStringLiteral("ZULLumarescaExtV4E2.MDB"))}));
  EXPECT_EQ(selection.Line(1).Nombre, QString::fromUtf8("Escuela de demostración"));
  EXPECT_EQ(selection.Line(2).Nombre, QString::fromUtf8("Escuela de demostración 2"));
  EXPECT_EQ(selection.Line(2).Version, 4);
  EXPECT_EQ(selection.Selected(), 2);
  EXPECT_EQ(env.session.calls.first(), QStringLiteral("SetConnected(0)"));
  EXPECT_TRUE(selection.Select());
}

TEST_F(DataBaseSelectionTest, AFailedDemoLeavesNeitherFileNorLine) {
  // When the maker throws, its message reaches the caller unchanged, and neither the list entry
  // nor the copied file may remain.
  selection.SetDemoMaker([](const QString&) { throw Exception(QStringLiteral("Disco lleno")); });
  selection.Open();
  EXPECT_EQ(ErrorOf([&] { selection.CreateDemoDataBase(); }), QStringLiteral("Disco lleno"));
  EXPECT_EQ(selection.Count(), 0);
  EXPECT_EQ(env.list.ReadDataBases().size(), 0u);
  EXPECT_FALSE(QFileInfo::exists(env.Data(QStringLiteral("ZULLumarescaExtV4E1.MDB"))));
}
