/*
 * Does the archive-side work of backup and restore. A backup adds a consistent snapshot of each
 * database and stamps the header with the running edition's identifier and database version. On
 * restore, the handler attached to the archive picks each entry's target as it is extracted. A
 * database gets a new file name, which is remembered by entry index until Written has checked that
 * it opens and added it to the database list.
 */
#include "App/CodiComu/backup/BackupWork.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/backup/DatabaseSnapshot.h"
#include "App/CodiComu/backup/ZipNames.h"
#include "App/CodiComu/config/TZULAppConfig.h"
#include "App/CodiComu/database/TZULDataBases.h"
#include "platform/core/Dialogs.h"
#include "platform/core/SystemErrorText.h"

namespace BackupWork {

bool AddDataBase(TKorvaneZipLister& archive, const QString& file, const QString& description,
                 const QString& dataFolder, int level) {
  // The snapshot must live until AddFileAs returns, because that call reads and compresses its
  // file.
  const TDatabaseSnapshot snapshot(file);
  const QFileInfo info(file);
  // With the data folder "C:/Datos", "C:/Datos/notas.mdb" is stored as "notas.mdb" in group 2, but
  // "C:/Datos/sub/notas.mdb" keeps its full path in group 0.
  const bool inData =
      QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(dataFolder), Qt::CaseInsensitive) == 0;
  return archive.AddFileAs(snapshot.Path(), inData ? info.fileName() : info.absoluteFilePath(), description,
                           inData ? 2 : 0, level);
}

void SetBackupHeader(TKorvaneZipLister& archive, const QDateTime& moment, const QString& description) {
  archive.SetCreationDate(moment);
  archive.SetDescription(description);
  archive.SetAppId(RunningAppId());
  archive.SetVersion(AppConfig().Files().DataBaseVersion);
}

QString DefaultDescription(const QString& applicationName, const QDateTime& moment) {
  return QStringLiteral("Copia de \"%1\" - %2")
      .arg(applicationName, moment.toString(QStringLiteral("dd/MM/yy hh:mm")));
}

QString RunningAppId() { return AppConfig().Files().DataBaseAppNameValue; }

}  // namespace BackupWork

namespace {

// Whether the file opens as a database (its schema can be read).
QString DataBaseError(const QString& file) {
  sqlite3* db = nullptr;
  int status = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (status == SQLITE_OK)
    status = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  const QString error =
      status == SQLITE_OK ? QString() : SystemErrorText::Spanish(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_close(db);
  return error;
}

}  // namespace

TEventRestaura::TProgram TEventRestaura::ForProgram() {
  TProgram program;
  program.NewDataBaseFileName = [] { return AppConfig().NewDataBaseFileName(); };
  program.AddDataBase = [](const TZULDataBase& database) { AppConfig().DataBases().AddDataBase(database); };
  program.ConfirmResources = [](const QString& text, const QString& caption) {
    return Dialogs::Current().Ask(caption, text, TDialogIcon::Warning, dbYes | dbNo, dbNo) == dbYes;
  };
  program.Notify = [](const QString& text) { Dialogs::Notify(text, TDialogIcon::Warning); };
  return program;
}

void TEventRestaura::Attach(TKorvaneZipLister& archive) {
  // The lambda keeps this handler's address, so the handler must outlive the archive's use of it.
  archive.OnNombreDestino = [this](TKorvaneZipLister& owner, int index, QString& target) {
    Decide(owner, index, target);
  };
}

void TEventRestaura::Decide(TKorvaneZipLister& archive, int index, QString& target) {
  const TArxiuComprimit entry = archive.GetEntry(index);
  const QString suffix = QFileInfo(ZipNames::LastComponent(entry.name)).suffix();
  if (suffix.compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0) {
    // A database never goes to its stored name: it gets a new file, remembered by entry so that
    // Written can check and list it.
    target = m_program.NewDataBaseFileName();
    m_pending[index] = target;
  } else if (suffix.compare(QLatin1String("ZUR"), Qt::CaseInsensitive) == 0) {
    // Without a confirmation callback, or on any answer but Yes, the restore of the resource file
    // is aborted.
    if (!m_program.ConfirmResources || !m_program.ConfirmResources(ccTranslate(1650), ccTranslate(1651)))
      Abort();
  } else if (m_program.Notify) {
    m_program.Notify(ccTranslate(1652) + QLatin1Char('\n') + entry.name);
  }
}

void TEventRestaura::Written(TKorvaneZipLister& archive, int index) {
  const auto pending = m_pending.find(index);
  if (pending == m_pending.end()) return;
  const QString file = pending->second;
  m_pending.erase(pending);
  if (const QString error = DataBaseError(file); !error.isEmpty()) {
    // A file that does not open is removed before the error is raised, so it is never listed.
    QFile::remove(file);
    throw EKorvaneZip(QStringLiteral("La base de datos \"%1\" de la copia de seguridad no se puede abrir: %2")
                          .arg(archive.GetEntry(index).name, error));
  }
  TZULDataBase database;
  database.Nombre = QStringLiteral("Restaurado el ") +
                    QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm")) +
                    QStringLiteral(" -> ") + archive.GetEntry(index).description;
  database.Archivo = file;
  database.Version = -1;
  m_program.AddDataBase(database);
}

bool TEventRestaura::Restore(TKorvaneZipLister& archive, int index, const QString& target) {
  // A name left by an earlier try of this entry must not be listed.
  m_pending.erase(index);
  // An entry without a group goes into the data folder, never to a stored path or the
  // working folder.
  const bool written = target.isEmpty()
                           ? archive.ExtractToFolder(index, archive.Groups().Folder(2).value_or(QString()))
                           : archive.Extract(index, target);
  if (written) Written(archive, index);
  // Clears any name Decide recorded for an extraction that wrote nothing.
  m_pending.erase(index);
  return written;
}
