#pragma once
// The work of the backup and restore windows without the windows: what a backup
// archives and under which names, and the target of every restored entry
// (`TEventRestaura`): a database (told by its content, whatever its name) becomes a
// new file and a new entry of the database list once it passes SQLite's quick check
// and has the company tables; the resource file is replaced after its warning.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "services/backup/TKorvaneZipLister.h"
#include "shell/databases/TZULDataBase.h"

namespace BackupWork {

// Archives a consistent copy of a database: under its name relative to the data
// folder (group 2) when it lies directly in it, else under its full path (group 0).
bool AddDataBase(TKorvaneZipLister& archive, const QString& file, const QString& description,
                 const QString& dataFolder, int level = 2);

// The header of a backup of the running edition; `moment` is when the window opened.
void SetBackupHeader(TKorvaneZipLister& archive, const QDateTime& moment, const QString& description);

// "Copia de "<application>" - dd/mm/yy hh:nn".
QString DefaultDescription(const QString& applicationName, const QDateTime& moment);

// The running edition's application identifier ("ZUL Lumaresca EXT").
QString RunningAppId();

// Raises EKorvaneZip when the archive (or one of its part files) would take the place
// of one of the files it stores.
void RefuseArchiveAmongInputs(const QString& archive, const QStringList& inputs);

// Why a file cannot join the database list: not a database, damaged pages (SQLite's
// quick check), or a database that is not a company's; empty when it can.
QString CompanyDataBaseError(const QString& file);

// Completes the restores a kill interrupted in `dataFolder`: a database file left
// unfinished whose name the list already holds takes that name (it was whole and
// checked when listed); any other unfinished database file is removed.
void FinishInterruptedRestores(const QString& dataFolder, const QStringList& listedFiles);

}  // namespace BackupWork

class TEventRestaura {
public:
  // How the handler reaches the program; ForProgram() wires the configuration's.
  struct TProgram {
    std::function<QString()> NewDataBaseFileName;
    std::function<void(const TZULDataBase&)> AddDataBase;
    // Takes a database added above out of the list again (its file could not be put in place).
    std::function<void(const QString& file)> RemoveDataBase;
    // Completes the restores a kill interrupted (FinishInterruptedRestores).
    std::function<void()> FinishInterrupted;
    // Message 1650 with its caption; true only for Yes.
    std::function<bool(const QString& text, const QString& caption)> ConfirmResources;
    std::function<void(const QString& text)> Notify;
  };
  explicit TEventRestaura(TProgram program) : m_program(std::move(program)) {}
  static TProgram ForProgram();

  // Plugs the handler into the archive's events, after completing the restores a kill
  // interrupted.
  void Attach(TKorvaneZipLister& archive);
  // Extracts the entry to its group folder (or to `target` when given); a restored
  // database joins the list when it is complete and checked, and only then takes its
  // name. False when nothing was written.
  bool Restore(TKorvaneZipLister& archive, int index, const QString& target = QString());

private:
  void Decide(TKorvaneZipLister& archive, int index, QString& target);
  // The database is complete under its unfinished name: checked, then listed.
  void Complete(TKorvaneZipLister& archive, int index, const QString& unfinished);

  TProgram m_program;
  std::map<int, QString> m_pending;  // entry -> new database file
  QString m_listed;                  // the file listed for the entry being restored
};
