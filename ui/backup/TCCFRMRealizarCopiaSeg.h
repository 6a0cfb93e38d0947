#pragma once
// "COPIAS DE SEGURIDAD": the databases of the list (ticked: the current one, or all
// when none is open) and the resource file compressed into a backup archive, written
// in parts when the medium is too small.

#include <QDateTime>
#include <QDialog>
#include <memory>

#include "services/backup/TKorvaneZipLister.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QWidget;

class TCCFRMRealizarCopiaSeg : public QDialog {
  Q_OBJECT
public:
  explicit TCCFRMRealizarCopiaSeg(QWidget* parent = nullptr);

  void CheckAll(bool checked);
  // "Realizar Copia": asks for the archive's name, then MakeBackup.
  void AskAndMakeBackup();
  // Archives the ticked files into `file`; true (and the window accepted) when every
  // part was written. Errors propagate.
  bool MakeBackup(const QString& file);

  QTreeWidget* DataBases() const { return m_list; }
  TKorvaneZipLister& Archive() { return m_archive; }

private:
  QDateTime m_opened;
  TKorvaneZipLister m_archive;
  QTreeWidget* m_list;
  QLineEdit* m_description;
  QCheckBox* m_resources;
  QWidget* m_panel;
  QLabel* m_task;
  QLabel* m_file;
  QProgressBar* m_bar;
  QPushButton* m_make;
};
