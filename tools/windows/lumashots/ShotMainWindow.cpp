/*
 * Builds the temporary program folder a main-window shot runs on, and starts the main window over
 * it. TShotProgramFolder creates MastersMDB and DATADIR in its temporary directory and copies in
 * the edition's master and application file from the executable's folder. StartOn points
 * ExecutableFolder at that folder, wires the program for the edition and starts the window. The
 * window's destructor undoes these steps so the next window starts clean.
 */
#include "tools/windows/lumashots/ShotMainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "apps/desktop/TProgramWiring.h"
#include "domain/dispatch/RulesEdition.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/zul/DefaultDataBase.h"
#include "shell/config/TZULAppConfig.h"

TShotProgramFolder::TShotProgramFolder(TEdition edition) : m_edition(std::move(edition)) {
  const QString bin = ExecutableFolder::Path();
  QDir().mkpath(m_folder.filePath(QStringLiteral("MastersMDB")));
  QDir().mkpath(m_folder.filePath(QStringLiteral("DATADIR")));
  QFile::copy(bin + QStringLiteral("/MastersMDB/") + QFileInfo(Master()).fileName(), Master());
  const QString appFile = m_edition.appFileBaseName + QStringLiteral(".ZUL");
  QFile::copy(bin + u'/' + appFile, m_folder.filePath(appFile));
}

QString TShotProgramFolder::Master() const {
  // The mask and the version are joined with nothing between them: a mask ABC and version 4 give
  // MastersMDB/ABC4.MMDB.
  return m_folder.filePath(
      QStringLiteral("MastersMDB/%1%2.MMDB").arg(m_edition.mastersMask).arg(m_edition.dataBaseVersion));
}

// The current default database is saved before anything starts, so the destructor can put it back.
TShotWindow::TShotWindow(QSize minimum) : m_default(DefaultDataBase::Get()) { setMinimumSize(minimum); }

TShotWindow::~TShotWindow() {
  Shutdown();
  if (AppConfig().IsConnected()) AppConfig().SetConnected(false);
  DefaultDataBase::Set(m_default);
  ExecutableFolder::Override(QString());
  RulesEdition::SetLite(false);  // the next window registers the rules of its own edition
}

TShotWindow* TShotWindow::StartOn(const TShotProgramFolder& folder, QSize minimum,
                                  std::unique_ptr<QWidget>& keep) {
  const QString path = folder.Path();
  // The override comes before Configure and before the window is built, so both see the temporary
  // folder as the executable's.
  ExecutableFolder::Override(path);
  TProgramWiring::Configure(folder.Edition(), path);
  auto window = std::make_unique<TShotWindow>(minimum);
  if (!window->Start()) throw Exception(QStringLiteral("la ventana principal no arranca"));
  window->EnsureFirstActivation();
  TShotWindow* shown = window.get();
  // keep takes ownership; the returned pointer is valid only while keep holds the window.
  keep = std::move(window);
  return shown;
}
