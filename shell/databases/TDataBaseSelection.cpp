/*
 * Drives the database list without its window. FillList copies the lines from TZULDataBases into
 * m_lines and reads any version that is missing. m_selected indexes those lines and decides the
 * enabled commands. Select checks the chosen file's version and connects through the session.
 * EditDataBase and CreateDemoDataBase change the list through ApplyDataBaseAction and then fill
 * the lines again, so m_lines follows m_list after each change.
 */
#include "shell/databases/TDataBaseSelection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/DataBaseActions.h"
#include "shell/databases/DataBaseVersions.h"
#include "shell/databases/IDataBaseSession.h"
#include "shell/databases/TDataBaseFiles.h"
#include "shell/databases/TZULDataBases.h"

TDataBaseSelection::TDataBaseSelection(TZULDataBases& list, const TDataBaseFiles& files,
                                       IDataBaseSession& session)
    : m_list(list), m_files(files), m_session(session) {}

void TDataBaseSelection::Open() {
  FillList();
  // When no database is open, -1 clears the selection. An index from the session that is out of
  // range is also cleared by SetSelected.
  SetSelected(m_session.IsConnected() ? m_session.CurrentDataBaseIndex() : -1);
}

void TDataBaseSelection::FillList() {
  m_lines = m_list.ReadDataBases();
  bool changed = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    TZULDataBase& database = m_lines[i];
    // Only unread lines whose file exists are tried; a missing file keeps -1 without any attempt
    // to read it.
    if (database.Version == -1 && !database.Archivo.isEmpty() && QFileInfo::exists(database.Archivo)) {
      // A file that cannot be read keeps -1 (and is read again next time): one damaged
      // file must not hide the whole list. Selecting it shows the reason.
      try {
        database.Version = ReadVersionInfo(m_files, database.Archivo, false).Version;
        m_list.WriteDataBaseAt(static_cast<int>(i), database, false);
        changed = true;
      } catch (const Exception&) {
        // Also undoes a version that was already set when WriteDataBaseAt is what threw, so the
        // line is tried again next time.
        database.Version = -1;
      }
    }
  }
  // The versions found are saved once for the whole list.
  if (changed) {
    try {
      m_list.SaveIniFile();
    } catch (const Exception&) {
      // Not saved: they are read again next time.
    }
  }
  // Only a position past the new end is cleared; a lower position stays even if a different
  // database now sits there.
  if (m_selected >= Count()) m_selected = -1;
}

TDataBaseSelection::TLineColour TDataBaseSelection::Colour(int line) const {
  const int version = Line(line).Version;
  // An unread or unreadable line (-1) is below a DataBaseVersion of 0 or more, so it shows as
  // Older.
  if (version < m_files.DataBaseVersion) return TLineColour::Older;
  if (version > m_files.DataBaseVersion) return TLineColour::Newer;
  return TLineColour::Normal;
}

void TDataBaseSelection::SetSelected(int line) { m_selected = line >= 0 && line < Count() ? line : -1; }

TDataBaseSelection::TCommands TDataBaseSelection::Commands() const {
  // add and information keep their default of true whatever the selection.
  TCommands commands;
  const bool selected = m_selected >= 0;
  commands.modify = selected;
  commands.remove = selected;
  commands.duplicate = selected;
  commands.select = selected;
  commands.disconnect = m_session.IsConnected();
  return commands;
}

bool TDataBaseSelection::Select() {
  // Sets the process's current folder to the program folder before the check, even when nothing is
  // selected.
  QDir::setCurrent(m_files.ExecutableFolder.isEmpty() ? ExecutableFolder::Path() : m_files.ExecutableFolder);
  if (m_selected < 0) throw Exception(ccTranslate(1720));
  // Reads the line again from the list rather than from m_lines.
  TZULDataBase database = m_list.ReadDataBase(m_selected);
  int version = 0;
  try {
    version = CheckDataBaseVersion(m_files, database.Archivo, m_files.DataBaseVersion, true, false);
  } catch (const Exception&) {
    // A failed check marks the line -1 both in the list and in m_lines, so its colour turns Older,
    // before the error is passed on.
    database.Version = -1;
    m_list.WriteDataBaseAt(m_selected, database);
    if (m_selected < Count()) m_lines[static_cast<size_t>(m_selected)].Version = -1;
    throw;
  }
  if (version < m_files.DataBaseVersion) {
    // Whether or not the import is accepted, nothing is connected and false is returned.
    if (Dialogs::Ask(ccTranslate(1721), TDialogIcon::Warning, dbYes | dbNo, dbNo) == dbYes) {
      EditDataBase(TEditKind::Import);
    }
    return false;
  }
  m_session.ConnectDataBase(m_selected);
  return true;
}

void TDataBaseSelection::Disconnect() {
  // Passes -1 as the database index before marking the session not connected.
  m_session.ConnectDataBase(-1);
  m_session.SetConnected(false);
}

namespace {

bool AddsADataBase(TEditAction action) {
  // Only these actions add a line; Modify, Remove, DeleteFile and Information do not.
  return action == TEditAction::NewEmpty || action == TEditAction::Duplicate ||
         action == TEditAction::Import || action == TEditAction::Link;
}

}  // namespace

bool TDataBaseSelection::EditDataBase(TEditKind kind) {
  bool applied = false;
  int added = -1;
  try {
    // The open database is closed before the wizard runs, even if the wizard is then cancelled.
    m_session.SetConnected(false);
    // With no selection the wizard starts from an empty database, as Add needs.
    const TZULDataBase database = m_selected >= 0 ? m_list.ReadDataBase(m_selected) : TZULDataBase{};
    if (kind == TEditKind::Modify || kind == TEditKind::Delete || kind == TEditKind::Duplicate ||
        kind == TEditKind::Information) {
      // Add and Import skip the administrator check. A refusal throws and reaches the catch below,
      // which fills the list again.
      m_session.CheckDataBaseAdministrator(database, ccTranslate(1733));
    }
    TEditDataBaseWizard wizard(m_files, database, kind);
    // With no runner installed nothing is applied and false is returned.
    if (m_runner && m_runner(wizard)) {
      const int written = ApplyDataBaseAction(m_list, m_files, m_selected, wizard.Original(),
                                              wizard.NewDataBase(), wizard.Action(), m_session);
      if (AddsADataBase(wizard.Action())) added = written;
      applied = true;
    }
  } catch (...) {
    // Fills the list again before passing the error on, so the lines match whatever
    // ApplyDataBaseAction had already changed.
    FillList();
    throw;
  }
  FillList();
  // An added database is selected only when no line was selected before.
  if (m_selected < 0 && added >= 0) SetSelected(added);
  return applied;
}

QString TDataBaseSelection::DemoName() { return QString::fromUtf8("Escuela de demostración"); }

int TDataBaseSelection::CreateDemoDataBase() {
  if (!m_demoMaker) throw Exception(QStringLiteral("No se pueden crear bases de datos de demostración"));
  m_session.SetConnected(false);
  TZULDataBase demo;
  demo.Archivo = m_files.NewDataBaseFileName();
  // A name no other line has: "Escuela de demostración", then " 2", " 3"...
  QStringList names;
  for (const TZULDataBase& line : m_list.ReadDataBases()) names << line.Nombre;
  demo.Nombre = DemoName();
  // When "Escuela de demostración" and "Escuela de demostración 2" are taken, with any letter
  // case, the loop ends at " 3".
  for (int n = 2; names.contains(demo.Nombre, Qt::CaseInsensitive); ++n)
    demo.Nombre = DemoName() + QLatin1Char(' ') + QString::number(n);
  int added = -1;
  try {
    added = ApplyDataBaseAction(m_list, m_files, -1, TZULDataBase{}, demo, TEditAction::NewEmpty, m_session);
    m_demoMaker(demo.Archivo);
  } catch (...) {
    // Undoes only what ApplyDataBaseAction finished: when it threw itself, added is still -1 and
    // nothing is removed here.
    if (added >= 0) {
      m_list.DeleteDataBase(added);
      QFile::remove(demo.Archivo);
    }
    FillList();
    throw;
  }
  FillList();
  // The demo line is selected even if another line was selected before.
  SetSelected(added);
  return added;
}
