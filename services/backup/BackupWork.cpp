/*
 * Backs up company databases into an archive and restores the archive's entries, using
 * TKorvaneZipLister for the archive work. The BackupWork functions add database snapshots and the
 * header, refuse archive names that would overwrite an input, check a restored file with SQLite,
 * and settle restores a kill left unfinished. TEventRestaura hooks into the archive's events.
 * Decide picks each entry's target and records databases in m_pending, and Complete checks and
 * lists a finished database. Restore runs one extraction and takes the database off the list again
 * if its file could not be put in place. Attach must run before Restore, since the events are what
 * fill and read m_pending and m_listed.
 */
#include "services/backup/BackupWork.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/core/Dialogs.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/dialect/JetFunctions.h"
#include "services/backup/DatabaseSnapshot.h"
#include "services/backup/PartFiles.h"
#include "services/backup/ZipDeflate.h"
#include "services/backup/ZipNames.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"

namespace {

// The 16-byte header every SQLite 3 file begins with, including its closing zero byte; Decide
// compares an entry's first bytes against it.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);
// The table every company database has (and no other database of the program).
const char* const kCompanyTable = "TZULVersionInfo";

// The path with its folder's links resolved, for a file that may not exist yet.
QString Canonical(const QString& path) {
  // A missing file has no canonical path, so only its folder is resolved. If the folder is missing
  // too, the absolute path is used as it stands.
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// Compares device and inode, so hard links and different spellings of one file count as the same.
// It is false whenever either file does not exist, so an archive not yet written never matches.
bool SameFile(const QString& a, const QString& b) {
  struct stat first {
  }, second{};
  return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
         ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Closes the handle on every return path; sqlite3_close does nothing on a null handle. A failed
// sqlite3_open_v2 still usually gives a handle, which carries the error message.
struct TConnection {
  sqlite3* db = nullptr;
  ~TConnection() { sqlite3_close(db); }
};

QString SqliteError(sqlite3* db) { return SystemErrorText::Spanish(QString::fromUtf8(sqlite3_errmsg(db))); }

}  // namespace

namespace BackupWork {

// The snapshot must stay alive until AddFileAs has read its copy. Folders are compared
// case-insensitively after cleanPath. For example, with data folder "C:/Datos/", the file
// "C:/Datos/emp.mdb" is stored as "emp.mdb" in group 2.
bool AddDataBase(TKorvaneZipLister& archive, const QString& file, const QString& description,
                 const QString& dataFolder, int level) {
  const TDatabaseSnapshot snapshot(file);
  const QFileInfo info(file);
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

// Part files are only matched in the archive's own folder; SameFile catches the other ways of
// naming one file. The first conflicting input stops the backup.
void RefuseArchiveAmongInputs(const QString& archive, const QStringList& inputs) {
  const QString target = Canonical(archive);
  for (const QString& input : inputs) {
    const QString file = Canonical(input);
    const bool sameFolder = QFileInfo(file).absolutePath() == QFileInfo(target).absolutePath();
    if ((sameFolder && PartFiles::IsPartName(QFileInfo(file).fileName(), QFileInfo(target).fileName())) ||
        SameFile(archive, input))
      throw EKorvaneZip(
          QStringLiteral("La copia de seguridad «%1» ocuparía el lugar de «%2», que es uno de los "
                         "archivos que guarda: elija otro nombre para la copia")
              .arg(archive, input));
  }
}

// Each failing step returns at once, and the connection closes on the way out.
QString CompanyDataBaseError(const QString& file) {
  TConnection connection;
  // Read and write: a database in WAL mode leaves no side files behind once closed. The
  // program's collation orders its indexes, so the check needs it.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &connection.db, SQLITE_OPEN_READWRITE, nullptr) !=
          SQLITE_OK ||
      JetFunctions::Register(connection.db) != SQLITE_OK)
    return SqliteError(connection.db);
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(connection.db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    return SqliteError(connection.db);
  // quick_check returns the single row "ok" when the database is sound; otherwise its first row
  // describes an error. Only that first row is read.
  const int status = sqlite3_step(check);
  // The text is copied before finalizing, because the column pointer is invalid afterwards.
  const QByteArray verdict = status == SQLITE_ROW
                                 ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
                                 : QByteArray();
  sqlite3_finalize(check);
  if (status != SQLITE_ROW) return SqliteError(connection.db);
  if (verdict != "ok")
    return QStringLiteral("la base de datos está dañada (SQLite encuentra páginas con errores)");
  sqlite3_stmt* table = nullptr;
  if (sqlite3_prepare_v2(connection.db,
                         "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
                         &table, nullptr) != SQLITE_OK)
    return SqliteError(connection.db);
  // SQLITE_STATIC is valid because the name is a string literal. COLLATE NOCASE accepts the table
  // in any letter case.
  sqlite3_bind_text(table, 1, kCompanyTable, -1, SQLITE_STATIC);
  const bool company = sqlite3_step(table) == SQLITE_ROW;
  sqlite3_finalize(table);
  if (!company)
    return QStringLiteral("no es la base de datos de una empresa (le falta la tabla %1)")
        .arg(QLatin1String(kCompanyTable));
  return {};
}

void FinishInterruptedRestores(const QString& dataFolder, const QStringList& listedFiles) {
  QSet<QString> listed;
  // Canonical names, so a listed file written with other casing or through a link still matches.
  for (const QString& file : listedFiles) listed.insert(Canonical(file));
  for (const TSafeFile::TUnfinished& file : TSafeFile::UnfinishedFiles(dataFolder)) {
    if (QFileInfo(file.target).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0) continue;
    const QFileInfo target(file.target);
    // A file is only put in place when the name is listed and nothing, not even a dangling link,
    // holds that name, so an existing file is never overwritten.
    if (listed.contains(Canonical(file.target)) && !target.exists() && !target.isSymLink())
      QFile::rename(file.unfinished, file.target);
    else
      QFile::remove(file.unfinished);
  }
}

}  // namespace BackupWork

TEventRestaura::TProgram TEventRestaura::ForProgram() {
  TProgram program;
  program.NewDataBaseFileName = [] { return AppConfig().NewDataBaseFileName(); };
  program.AddDataBase = [](const TZULDataBase& database) { AppConfig().DataBases().AddDataBase(database); };
  program.RemoveDataBase = [](const QString& file) {
    TZULDataBases& list = AppConfig().DataBases();
    // Walks backwards so that deleting an entry does not shift the ones still to visit; every
    // entry with that file is removed.
    for (int i = list.DataBaseCount() - 1; i >= 0; --i)
      if (list.ReadDataBase(i).Archivo == file) list.DeleteDataBase(i);
  };
  program.FinishInterrupted = [] {
    QStringList files;
    for (const TZULDataBase& database : AppConfig().DataBases().ReadDataBases()) files << database.Archivo;
    BackupWork::FinishInterruptedRestores(AppConfig().Files().DefaultDataDir, files);
  };
  program.ConfirmResources = [](const QString& text, const QString& caption) {
    // No is the default button, so confirming takes an explicit Yes.
    return Dialogs::Current().Ask(caption, text, TDialogIcon::Warning, dbYes | dbNo, dbNo) == dbYes;
  };
  program.Notify = [](const QString& text) { Dialogs::Notify(text, TDialogIcon::Warning); };
  return program;
}

void TEventRestaura::Attach(TKorvaneZipLister& archive) {
  // Leftovers from a killed run are settled before this restore can leave new unfinished files.
  if (m_program.FinishInterrupted) m_program.FinishInterrupted();
  // The lambdas capture this, so the handler must outlive the archive's use of these events.
  archive.OnNombreDestino = [this](TKorvaneZipLister& owner, int index, QString& target) {
    Decide(owner, index, target);
  };
  archive.OnCompleto = [this](TKorvaneZipLister& owner, int index, const QString& unfinished) {
    Complete(owner, index, unfinished);
  };
}

void TEventRestaura::Decide(TKorvaneZipLister& archive, int index, QString& target) {
  const TArxiuComprimit entry = archive.GetEntry(index);
  const QString suffix = QFileInfo(ZipNames::LastComponent(entry.name)).suffix();
  if (suffix.compare(QLatin1String("ZUR"), Qt::CaseInsensitive) == 0) {
    // Without a confirmation callback, a resource entry always aborts.
    if (!m_program.ConfirmResources || !m_program.ConfirmResources(ccTranslate(1650), ccTranslate(1651)))
      Abort();
  } else if (suffix.compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0 ||
             ZipDeflate::Head(entry.data, kSqliteHeader.size()) == kSqliteHeader) {
    // A database by its name or by its content (a company file named "*.db" too).
    target = m_program.NewDataBaseFileName();
    // Remembered so that Complete knows this entry is a database and what its new file is.
    m_pending[index] = target;
  } else if (m_program.Notify) {
    // Other entries keep the target they came with and only produce a notice.
    m_program.Notify(ccTranslate(1652) + QLatin1Char('\n') + entry.name);
  }
}

void TEventRestaura::Complete(TKorvaneZipLister& archive, int index, const QString& unfinished) {
  const auto pending = m_pending.find(index);
  // Entries that are not databases finish without checks or listing.
  if (pending == m_pending.end()) return;
  // The check runs on the unfinished file, so a rejected database is never listed.
  if (const QString error = BackupWork::CompanyDataBaseError(unfinished); !error.isEmpty())
    throw EKorvaneZip(QStringLiteral("La base de datos \"%1\" de la copia de seguridad no se restaura: %2")
                          .arg(archive.GetEntry(index).name, error));
  TZULDataBase database;
  database.Nombre = QStringLiteral("Restaurado el ") +
                    QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm")) +
                    QStringLiteral(" -> ") + archive.GetEntry(index).description;
  database.Archivo = pending->second;
  database.Version = -1;
  // Listed first, then put in place: a kill between the two leaves the listed file
  // unfinished, and FinishInterruptedRestores completes it.
  m_program.AddDataBase(database);
  // Recorded so that Restore can take the entry off the list if the file then fails to take its
  // name.
  m_listed = pending->second;
}

bool TEventRestaura::Restore(TKorvaneZipLister& archive, int index, const QString& target) {
  // Clears any state left by an earlier entry that ended without reaching the erase below.
  m_pending.erase(index);
  m_listed.clear();
  bool written = false;
  try {
    // An entry without a group goes into the data folder, never to a stored path or the
    // working folder.
    written = target.isEmpty()
                  ? archive.ExtractToFolder(index, archive.Groups().Folder(2).value_or(QString()))
                  : archive.Extract(index, target);
  } catch (...) {
    // Erased here as well because the exception skips the erase after the try.
    m_pending.erase(index);
    // Listed, but its file could not take its name: the list loses it again.
    if (!m_listed.isEmpty() && !QFileInfo::exists(m_listed) && m_program.RemoveDataBase)
      m_program.RemoveDataBase(m_listed);
    throw;
  }
  // Drops the entry once it is finished, so a later restore of the same index starts clean.
  m_pending.erase(index);
  return written;
}
