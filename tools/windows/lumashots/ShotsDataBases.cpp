// The database windows: the selection list and the database wizard on a few pages.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "shell/databases/IDataBaseSession.h"
#include "shell/databases/TDataBaseFiles.h"
#include "shell/databases/TEditDataBaseWizard.h"
#include "shell/databases/TZULDataBases.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/shell/TCCFRMEditDataBase.h"
#include "ui/shell/TFRMSelEmpresa.h"

namespace {

// Plays an open database without touching any file.
class TSampleSession : public IDataBaseSession {
public:
  // Connecting only records the index; no file is opened.
  void ConnectDataBase(int index) override { m_index = index; }
  bool IsConnected() const override { return m_index >= 0; }
  // Passing true changes nothing. Only a disconnect changes the state, by setting the index to -1.
  void SetConnected(bool connected) override {
    if (!connected) m_index = -1;
  }
  int CurrentDataBaseIndex() const override { return m_index; }
  void CheckDataBaseAdministrator(const TZULDataBase&, const QString&) override {}

private:
  // The index starts at 0, so a new session reports the list's first database as open.
  int m_index = 0;
};

// A program folder of its own with a sample list of databases.
struct TSample {
  // list is built from folder's paths in the initialiser list. This works because folder is
  // declared before list.
  TSample() : list(folder.filePath(QStringLiteral("lumapro.INI")), folder.path()) {
    files.ExecutableFolder = folder.path();
    files.DefaultDataDir = folder.filePath(QStringLiteral("DATADIR"));
    files.MastersFolder = folder.filePath(QStringLiteral("MastersMDB"));
    files.MastersMask = QStringLiteral("ZULLumaExtV");
    files.NewDataBaseMaskFileName = QStringLiteral("ZULLumarescaExtV");
    files.DataBaseAppNameValue = QStringLiteral("ZUL Lumaresca EXT");
    files.DataBaseVersion = 4;
    const QString data = files.DefaultDataDir + QLatin1Char('/');
    // Four entries at indexes 0 to 3, with versions 4, 3, 4 and 5. Record(0) is Lumaresca.MDB and
    // Record(2) is Norte.MDB.
    list.AddDataBase({QStringLiteral("Academia Lumaresca"), 4, data + QStringLiteral("Lumaresca.MDB"), {}});
    list.AddDataBase(
        {QStringLiteral("Academia Lumaresca (curso 2019)"), 3, data + QStringLiteral("Curso2019.MDB"), {}});
    list.AddDataBase({QStringLiteral("Escuela de Idiomas Norte"), 4, data + QStringLiteral("Norte.MDB"), {}});
    list.AddDataBase(
        {QString::fromUtf8("Pruebas (versión nueva)"), 5, data + QStringLiteral("Pruebas.MDB"), {}});
  }
  // Reads the entry back from the list's own storage under folder.
  TZULDataBase Record(int index) { return list.ReadDataBase(index); }

  QTemporaryDir folder;
  TDataBaseFiles files;
  TZULDataBases list;
  TSampleSession session;
};

TSample& Sample() {
  static TSample sample;
  return sample;
}

QWidget* Selection(std::unique_ptr<QWidget>& keep) {
  keep = std::make_unique<TFRMSelEmpresa>(Sample().list, Sample().files, Sample().session);
  return keep.get();
}

// A wizard window over a wizard that lives as long as the picture needs it.
QWidget* Wizard(std::unique_ptr<QWidget>& keep, TEditKind kind, int index,
                const std::function<void(TCCFRMEditDataBase&)>& walk) {
  // Each call adds a wizard that stays until the program ends. The static vector keeps them all,
  // whichever shot made them.
  static std::vector<std::unique_ptr<TEditDataBaseWizard>> wizards;
  // An index of -1 gives an empty record, as for a database that is not on the list yet.
  const TZULDataBase record = index >= 0 ? Sample().Record(index) : TZULDataBase{};
  wizards.push_back(std::make_unique<TEditDataBaseWizard>(Sample().files, record, kind));
  auto window = std::make_unique<TCCFRMEditDataBase>(*wizards.back(), Sample().files);
  // walk drives the window to the page to be pictured before the window is handed to keep.
  if (walk) walk(*window);
  keep = std::move(window);
  return keep.get();
}

QWidget* WizardAction(std::unique_ptr<QWidget>& keep) {
  // An add over record 0, moved one page on and set to a new database.
  return Wizard(keep, TEditKind::Add, 0, [](TCCFRMEditDataBase& w) {
    w.GoNext();
    w.findChild<QRadioButton*>(QStringLiteral("rbNueva"))->click();
  });
}

QWidget* WizardConfirm(std::unique_ptr<QWidget>& keep) {
  // An add over an empty record: a name is typed, a new database is chosen, and two GoNext calls
  // reach the confirmation page.
  return Wizard(keep, TEditKind::Add, -1, [](TCCFRMEditDataBase& w) {
    w.findChild<QLineEdit*>(QStringLiteral("edtNombre"))->setText(QString::fromUtf8("Escuela de Música Sur"));
    w.GoNext();
    w.findChild<QRadioButton*>(QStringLiteral("rbNueva"))->click();
    w.GoNext();
  });
}

// A modify of record 2 with no walk, so the window stays on its first page.
QWidget* WizardModify(std::unique_ptr<QWidget>& keep) { return Wizard(keep, TEditKind::Modify, 2, {}); }

QWidget* WizardDelete(std::unique_ptr<QWidget>& keep) {
  // A delete of record 2 with the option that removes only the link chosen.
  return Wizard(keep, TEditKind::Delete, 2, [](TCCFRMEditDataBase& w) {
    w.findChild<QRadioButton*>(QStringLiteral("rbBorrarVinculo"))->click();
  });
}

// The selection list and four wizard pages, saved in this order.
const ShotRegistration kDataBaseShots{
    {"TFRMSelEmpresa.png", Selection},
    {"TCCFRMEditDataBase.png", WizardAction},
    {"TCCFRMEditDataBase-Confirmacion.png", WizardConfirm},
    {"TCCFRMEditDataBase-Modificar.png", WizardModify},
    {"TCCFRMEditDataBase-Borrado.png", WizardDelete},
};

}  // namespace
