#pragma once
// The work of the backup and restore windows without the windows: what a backup
// archives and under which names, and the target of every restored entry
// (`TEventRestaura`): a database becomes a new file and a new entry of the database
// list, the resource file is replaced after its warning.

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "App/CodiComu/backup/TKorvaneZipLister.h"
#include "App/CodiComu/database/TZULDataBase.h"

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

}  // namespace BackupWork

class TEventRestaura {
public:
  // How the handler reaches the program; ForProgram() wires the configuration's.
  struct TProgram {
    std::function<QString()> NewDataBaseFileName;
    std::function<void(const TZULDataBase&)> AddDataBase;
    // Message 1650 with its caption; true only for Yes.
    std::function<bool(const QString& text, const QString& caption)> ConfirmResources;
    std::function<void(const QString& text)> Notify;
  };
  explicit TEventRestaura(TProgram program) : m_program(std::move(program)) {}
  static TProgram ForProgram();

  // Plugs the handler into the archive's target event.
  void Attach(TKorvaneZipLister& archive);
  // After an entry was written: a restored database joins the database list once it
  // opens as one (else the file is removed and the error raised).
  void Written(TKorvaneZipLister& archive, int index);
  // Extracts the entry to its group folder (or to `target` when given) and lists a
  // restored database; false when nothing was written.
  bool Restore(TKorvaneZipLister& archive, int index, const QString& target = QString());

private:
  void Decide(TKorvaneZipLister& archive, int index, QString& target);

  TProgram m_program;
  std::map<int, QString> m_pending;  // entry -> new database file
};
