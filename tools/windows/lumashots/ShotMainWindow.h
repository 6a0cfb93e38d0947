#pragma once
// What the pictures of the main window share: a program folder of an edition of their
// own with the build's master and application file of the edition, and the main
// window started on it as that edition (the program is wired without a person, so no
// window waits), which puts back what it changed when it goes.

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "shell/config/TEdition.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

class TDataBaseZUL;

class TShotProgramFolder {
public:
  explicit TShotProgramFolder(TEdition edition = TEdition::Full());
  QString Path() const { return m_folder.path(); }
  QString Master() const;
  const TEdition& Edition() const { return m_edition; }

private:
  TEdition m_edition;
  QTemporaryDir m_folder;
};

class TShotWindow : public TFRMMenuLevel0Ext {
public:
  explicit TShotWindow(QSize minimum);
  ~TShotWindow() override;

  // A window on `folder`, started up to its first activation and kept in `keep`.
  static TShotWindow* StartOn(const TShotProgramFolder& folder, QSize minimum,
                              std::unique_ptr<QWidget>& keep);

private:
  TDataBaseZUL* m_default;
};
