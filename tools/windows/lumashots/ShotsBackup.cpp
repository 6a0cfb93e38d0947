// The backup and restore windows on a program folder of their own: the backup window
// over a list of three databases, the restore window over a sample archive (both of
// its pages).
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include "services/backup/TKorvaneZipSaver.h"
#include "services/backup/ZipDeflate.h"
#include "shell/config/StartUp.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/backup/TCCFRMRealizarCopiaSeg.h"
#include "ui/backup/TCCFRMRestaurarCopiaSeg.h"

namespace {

// A temporary program folder with three listed databases and a sample archive saved in it. It is
// built once, on first use through Sample().
struct TBackupSample {
  QTemporaryDir folder;
  // Declared after folder, so folder is constructed first and its path is already known here.
  QString archive = folder.filePath(QStringLiteral("copia.XrZ"));
  TBackupSample() {
    // Configure runs first so that AppConfig points at this folder before the data folder and the
    // archive's app id are read from it.
    Configure();
    const QString data = AppConfig().Files().DefaultDataDir + QLatin1Char('/');
    TZULDataBases& list = AppConfig().DataBases();
    list.AddDataBase({QStringLiteral("Academia Lumaresca"), 4, data + QStringLiteral("Lumaresca.MDB"), {}});
    list.AddDataBase({QStringLiteral("Escuela de Idiomas Norte"), 4, data + QStringLiteral("Norte.MDB"), {}});
    list.AddDataBase({QString::fromUtf8("Academia Lumaresca (curso 2019)"),
                      3,
                      data + QStringLiteral("Curso2019.MDB"),
                      {}});

    TKorvaneZipLister sample;
    sample.SetCreationDate(QDateTime(QDate(2026, 6, 30), QTime(19, 45)));
    sample.SetDescription(QString::fromUtf8("Copia de \"ZUL-Lumaresca 2014 PRO\" - 30/06/26 19:45"));
    sample.SetAppId(AppConfig().Files().DataBaseAppNameValue);
    sample.SetVersion(4);
    // Each entry's data is size bytes of 'a', compressed, so the stated size matches real content
    // without any file on disk.
    const auto entry = [&sample](const char* name, const char* description, int size, int group) {
      sample.AddEntry({QString::fromUtf8(name), QString::fromUtf8(description), 0, size, 0x20,
                       ZipDeflate::Compress(QByteArray(size, 'a'), 2), group});
    };
    // Group 1 holds the resource file, and group 2 holds the two databases.
    entry("ZULLumaresca2014EXT.ZUR", "ARCHIVO DE RECURSOS", 182311, 1);
    entry("Lumaresca.MDB", "Academia Lumaresca", 48234496, 2);
    entry("Norte.MDB", "Escuela de Idiomas Norte", 9437184, 2);
    TKorvaneZipSaver saver(sample);
    // The volumes are written into the same temporary folder, where Restore opens them through
    // archive.
    saver.SaveVolumes(folder.path(), QStringLiteral("copia.XrZ"));
  }
  // A configuration of its own over this folder (other pictures leave theirs behind).
  void Configure() {
    // Dropping the shared configuration first means the edition is configured from scratch on this
    // folder.
    FreeAppConfig();
    StartUp::ConfigureEdition(AppConfig(), TEdition::Full(), folder.path());
    AppConfig().ApplicationName = QStringLiteral("ZUL-Lumaresca 2014 PRO");
    TGrupsDest::SetDefaultDataFolder(AppConfig().Files().DefaultDataDir);
  }
};

TBackupSample& Sample() {
  static TBackupSample sample;
  return sample;
}

QWidget* Backup(std::unique_ptr<QWidget>& keep) {
  // Configure runs again for each window, because a shot taken in between may have replaced the
  // configuration.
  Sample().Configure();
  auto window = std::make_unique<TCCFRMRealizarCopiaSeg>();
  keep = std::move(window);
  return keep.get();
}

std::function<QWidget*(std::unique_ptr<QWidget>&)> Restore(int page) {
  return [page](std::unique_ptr<QWidget>& keep) -> QWidget* {
    Sample().Configure();
    auto window = std::make_unique<TCCFRMRestaurarCopiaSeg>(nullptr, TEventRestaura::TProgram{});
    window->Open(Sample().archive);
    // page 0 and page 1 pick the tabs of the first QTabWidget that the window holds.
    window->findChild<QTabWidget*>()->setCurrentIndex(page);
    keep = std::move(window);
    return keep.get();
  };
}

// Restore(0) and Restore(1) are two pictures of the same restore window, one for each tab.
const ShotRegistration kBackupShots{
    {"TCCFRMRealizarCopiaSeg.png", Backup},
    {"TCCFRMRestaurarCopiaSeg.png", Restore(0)},
    {"TCCFRMRestaurarCopiaSeg-Datos.png", Restore(1)},
};

}  // namespace
