/*
 * Sets up a temporary program folder for the benchmarks. The constructor clears the user's stored
 * settings key for the full edition and points the executable folder at a fresh temporary
 * directory. It then copies the built master database and application file into that folder and
 * wires the program there with no person present. The destructor undoes these steps in reverse
 * order. CopyMaster and AddDefaultCompany are meant for after construction, when the wired
 * program's configuration is in place.
 */
#include "bench/BenchProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <stdexcept>

#include "apps/desktop/TProgramWiring.h"
#include "platform/core/IniFile.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TParametres.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/progress/Progress.h"

namespace {

// QFile::copy does not overwrite an existing file, so the target is removed first. Owner read and
// write permission is then set, so the program can later write to the copy even if the source was
// read-only.
void Copy(const QString& from, const QString& to) {
  QFile::remove(to);
  if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString BenchBinDir() {
  const QByteArray env = qgetenv("LUMA_BIN_DIR");
  // A non-empty LUMA_BIN_DIR takes precedence. Otherwise the path is ../bin relative to the
  // running executable, for example /build/bench/../bin.
  if (!env.isEmpty()) return QString::fromUtf8(env);
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
}

void PrepareBenchEnvironment() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The directory is static so that HOME keeps pointing at an existing folder until the process
  // exits. Call this before anything reads HOME or the Qt platform.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
}

// QTemporaryDir replaces the XXXXXX with random characters, so each folder gets its own path under
// the system temp directory.
BenchProgramFolder::BenchProgramFolder() : m_dir(QDir::tempPath() + QStringLiteral("/luma-bench-XXXXXX")) {
  TRegistryStore::User().DeleteKey(TRegistryStore::AppKey(TEdition::Full().title));
  // The program files copied below, and the wiring, resolve against this override.
  ExecutableFolder::Override(m_dir.path());
  QDir().mkpath(File(QStringLiteral("MastersMDB")));
  Copy(BenchBinDir() + QStringLiteral("/MastersMDB/ZULLumaExtV4.MMDB"),
       File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")));
  Copy(BenchBinDir() + QStringLiteral("/ZULLumaresca2014EXT.ZUL"),
       File(QStringLiteral("ZULLumaresca2014EXT.ZUL")));
  m_wiring = std::make_unique<TProgramWiring>(
      TWiringOptions{TEdition::Full(), m_dir.path(), {}, TProgramPerson::Unattended});
}

BenchProgramFolder::~BenchProgramFolder() {
  // The wiring is released first, while the progress, parameters and executable-folder override it
  // may still use are in place. Those are cleared afterwards.
  m_wiring.reset();
  FreeProgress();
  Parametres().Clear();
  ExecutableFolder::Override(QString());
}

int BenchProgramFolder::Faults() const { return m_wiring->Faults(); }

QString BenchProgramFolder::File(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

QString BenchProgramFolder::CopyMaster(const QString& name) const {
  QDir().mkpath(File(QStringLiteral("DATADIR")));
  const QString file = File(QStringLiteral("DATADIR/") + name + QStringLiteral(".MDB"));
  Copy(File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")), file);
  return file;
}

void BenchProgramFolder::AddDefaultCompany(const QString& name, const QString& file) const {
  TZULDataBases& list = AppConfig().DataBases();
  const int index = list.AddDataBase({name, -1, file, QString()});
  // The default company is stored by section name, the same key start-up looks up under INIT.
  list.GetIniFile().WriteString(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto"),
                                list.SectionName(index));
  list.SaveIniFile();
}
