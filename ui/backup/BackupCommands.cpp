/*
 * Runs the backup and restore windows inside a TPause, an object whose constructor disconnects
 * from the database and saves the resources to their file. Its destructor puts back the working
 * folder and, when it was connected before, reconnects. After a restore accepted with OK,
 * resources with ids above 90000 are removed and the resources are loaded again from the file.
 */
#include "ui/backup/BackupCommands.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/Dialogs.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/windows/ModalRunner.h"
#include "services/backup/TGrupsDest.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/resources/ResourceFile.h"
#include "ui/backup/TCCFRMRealizarCopiaSeg.h"
#include "ui/backup/TCCFRMRestaurarCopiaSeg.h"

namespace {

// The connection closed and the resources written to their file for the window's
// lifetime; the working folder and the connection restored after it.
class TPause {
public:
  // The working folder and the connection state are captured before anything changes, so the
  // destructor can put back exactly what was there.
  TPause() : m_folder(QDir::currentPath()), m_connected(AppConfig().IsConnected()) {
    AppConfig().SetConnected(false);
    TGrupsDest::SetDefaultDataFolder(AppConfig().Files().DefaultDataDir);
    TGrupsDest::SetDefaultProgramFolder(QFileInfo(AppConfig().ResourcesFileName()).absolutePath());
    // The resources are saved to their file while the connection is closed, so the backup can copy
    // that file with the current resources.
    SaveResources(AppConfig().ResourcesBase(), &Parametres());
  }
  ~TPause() {
    QDir::setCurrent(m_folder);
    // Reconnects only if it was connected before. A failure is shown as an error instead of being
    // thrown out of the destructor.
    if (!m_connected) return;
    try {
      AppConfig().SetConnected(true);
    } catch (const Exception& e) {
      Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    }
  }
  TPause(const TPause&) = delete;
  TPause& operator=(const TPause&) = delete;

private:
  QString m_folder;
  bool m_connected;
};

}  // namespace

namespace BackupCommands {

void MakeBackup(QWidget* parent) {
  // The pause lives until the function returns, which is after the modal window has closed.
  const TPause pause;
  TCCFRMRealizarCopiaSeg window(parent);
  RunModal(window);
}

bool RestoreBackup(QWidget* parent) {
  const TPause pause;
  TCCFRMRestaurarCopiaSeg window(parent);
  if (RunModal(window) != QDialog::Accepted) return false;
  TRecursosZUL& resources = AppResources();
  // The loop walks backwards so that deletions do not shift the indexes still to be visited. The
  // bound check keeps i valid if a deletion removes more than one item.
  for (int i = resources.Count() - 1; i >= 0; --i)
    if (i < resources.Count() && resources.Item(i).id > 90000) resources.DelRecursos(resources.Item(i).id);
  // After the restore, the resources are read back from their file into the emptied positions.
  LoadResources(AppConfig().ResourcesBase(), &Parametres());
  return true;
}

}  // namespace BackupCommands
