#pragma once
// "Restaurar Copia de Seguridad": an archive chosen (its parts asked for one by one),
// its entries listed with their target folders and its header shown; the ticked
// entries, or one from the list's menu, restored through the `TEventRestaura` handler.

#include <QDialog>
#include <memory>

#include "services/backup/BackupWork.h"
#include "services/backup/TKorvaneZipLister.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class TCCFRMRestaurarCopiaSeg : public QDialog {
  Q_OBJECT
public:
  explicit TCCFRMRestaurarCopiaSeg(QWidget* parent = nullptr,
                                   TEventRestaura::TProgram program = TEventRestaura::ForProgram());
  ~TCCFRMRestaurarCopiaSeg() override;

  // "Seleccionar Copia de Seguridad": asks for a file, then Open.
  void ChooseBackup();
  // Joins the parts of the archive from the chosen file (asking for the missing ones);
  // false when the person stopped.
  bool Open(const QString& chosen);
  // "Recuperar Archivos": the ticked entries.
  void RestoreFiles();
  // The list's menu: one entry to its folder, or to a file the person names.
  void RestoreFile(int index, bool choose);
  void SelectAll();

  QTreeWidget* Entries() const { return m_list; }
  int CheckedCount() const;
  TKorvaneZipLister* Archive() const { return m_archive.get(); }

private:
  void ShowArchive();
  void ShowCounters();

  TGrupsDest m_groups;
  std::unique_ptr<TKorvaneZipLister> m_archive;
  TEventRestaura m_handler;
  bool m_loaded = false;
  QLabel* m_fileName;
  QTreeWidget* m_list;
  QLabel* m_count;
  QLabel* m_compressed;
  QLabel* m_original;
  QLabel* m_date;
  QLabel* m_comment;
  QLabel* m_checked;
  QPushButton* m_restore;
};
