/*
 * Holds the state of the database wizard page by page. The constructor picks the start page and,
 * for most kinds, the action from the TEditKind. Next checks the fields of the current page and
 * moves on through GoTo, which records in m_entered where each page was entered from so that
 * Previous can return there. Entering Confirm runs EnterConfirmation, which builds the new
 * database line and the confirmation text from the fields. Typed paths are made absolute against
 * the program folder, and CheckFileName refuses files in the masters or temp folder.
 */
#include "shell/databases/TEditDataBaseWizard.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/os/ExecutableFolder.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/databases/TDataBaseFiles.h"
#include "shell/databases/TZULDataBases.h"

namespace {

// An unset folder stays empty, and the non-empty folder of an absolute path never equals it, so
// CheckFileName refuses nothing on its account.
QString CleanFolder(const QString& folder) { return folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

// The page's enum value is its position in m_entered, so every TPage value must lie inside that
// array.
int Index(TEditDataBaseWizard::TPage page) { return static_cast<int>(page); }

}  // namespace

TEditDataBaseWizard::TEditDataBaseWizard(const TDataBaseFiles& files, const TZULDataBase& database,
                                         TEditKind kind)
    : m_files(files), m_original(database), m_kind(kind) {
  // The name is taken from the database for every kind; for Import it is the name the new database
  // keeps.
  m_fields.name = database.Nombre;
  switch (kind) {
    case TEditKind::Modify:
      m_action = TEditAction::Modify;
      m_page = TPage::Modify;
      m_fields.modifyName = database.Nombre;
      m_fields.modifyFile = database.Archivo;
      m_fields.modifySystemDataBase = database.SystemDataBase;
      break;
    // Add sets no action here: NextFromAction chooses it from the Action page, as the Delete page
    // does for Delete.
    case TEditKind::Add:
      m_page = TPage::Name;
      break;
    case TEditKind::Delete:
      m_page = TPage::Delete;
      break;
    case TEditKind::Duplicate:
      m_action = TEditAction::Duplicate;
      m_page = TPage::Modify;
      // The suggested name is translated text 1934, a space and the original name.
      m_fields.modifyName = ccTranslate(1934) + QLatin1Char(' ') + database.Nombre;
      // The rights file belongs to the original file; the copy gets its own at its first login.
      m_fields.modifyFile = files.NewDataBaseFileName();
      break;
    case TEditKind::Import:
      // Started from the selection of an older database: the page of the file to import has
      // no way back to the name, so the new database keeps the old one's name and goes
      // where new databases go.
      m_action = TEditAction::Import;
      m_page = TPage::Import;
      m_fields.importFile = database.Archivo;
      m_fields.destination = files.NewDataBaseFileName();
      break;
    case TEditKind::Information:
      m_action = TEditAction::Information;
      m_page = TPage::Info;
      // With Next hidden, Enter does nothing on the Info page.
      m_nextVisible = false;
      break;
  }
}

// NextFromAction treats the Import choice, when it is not enabled, like no choice at all.
bool TEditDataBaseWizard::ImportChoiceEnabled() const { return m_files.DataBaseVersion > 1; }

QString TEditDataBaseWizard::StatusText() const {
  switch (m_kind) {
    case TEditKind::Modify:
      return ccTranslate(1935);
    case TEditKind::Add:
      return ccTranslate(1936);
    case TEditKind::Delete:
      return ccTranslate(1937);
    case TEditKind::Duplicate:
      return ccTranslate(1938);
    case TEditKind::Import:
      return ccTranslate(1939);
    case TEditKind::Information:
      break;
  }
  return QString();
}

QString TEditDataBaseWizard::PageTitle(TPage page) {
  switch (page) {
    case TPage::Name:
      return ccTranslate(1905);
    case TPage::Action:
      return ccTranslate(1906);
    case TPage::Where:
      return ccTranslate(1907);
    case TPage::Import:
      return ccTranslate(1908);
    case TPage::Modify:
      return ccTranslate(1909);
    case TPage::Delete:
      return ccTranslate(1910);
    case TPage::Confirm:
      return ccTranslate(1911);
    case TPage::Info:
      break;
  }
  return QString();
}

QString TEditDataBaseWizard::HelpText() const {
  switch (m_page) {
    case TPage::Name:
      return ccTranslate(1921);
    case TPage::Action:
      switch (m_fields.choice) {
        case TChoice::NewEmpty:
          return ccTranslate(1922);
        case TChoice::Import:
          return ccTranslate(1923);
        case TChoice::Existing:
          return ccTranslate(1924);
        case TChoice::None:
          break;
      }
      return QString();
    case TPage::Where:
      return ccTranslate(1925);
    case TPage::Import:
      return ccTranslate(1926);
    case TPage::Modify:
      return ccTranslate(1927);
    case TPage::Delete:
      switch (m_fields.deleteChoice) {
        case TDeleteChoice::RemoveLink:
          return ccTranslate(1928);
        case TDeleteChoice::DeleteFile:
          return ccTranslate(1929);
        case TDeleteChoice::None:
          break;
      }
      return QString();
    case TPage::Info:
      return ccTranslate(2009);
    case TPage::Confirm:
      break;
  }
  return QString();
}

QString TEditDataBaseWizard::ExistingFileChoiceCaption() {
  return QString::fromUtf8("Seleccionar una Base de datos ya existente (trabajo en red o recuperación)");
}

void TEditDataBaseWizard::GoTo(TPage page) {
  // The entry belongs to the target page and is overwritten each time that page is entered, so
  // Previous returns to the page that entered it last.
  TEntry& entry = m_entered[static_cast<size_t>(Index(page))];
  entry.from = m_page;
  entry.previousVisible = m_previousVisible;
  entry.nextVisible = m_nextVisible;
  m_page = page;
  m_previousVisible = true;
  // Confirm hides Next, so the wizard ends there; after any GoTo, Previous is visible.
  m_nextVisible = page != TPage::Confirm;
  if (page == TPage::Confirm) EnterConfirmation();
}

void TEditDataBaseWizard::Previous() {
  if (!m_previousVisible) return;
  const TEntry& entry = m_entered[static_cast<size_t>(Index(m_page))];
  // Restores the button states saved with the page, so going back to the start page brings back
  // the buttons it started with.
  m_page = entry.from;
  m_previousVisible = entry.previousVisible;
  m_nextVisible = entry.nextVisible;
}

void TEditDataBaseWizard::Enter() {
  if (m_nextVisible) Next();
}

bool TEditDataBaseWizard::Escape() {
  // False tells the caller that Escape did not go back.
  if (!m_previousVisible) return false;
  Previous();
  return true;
}

void TEditDataBaseWizard::Next() {
  switch (m_page) {
    case TPage::Name:
      // Each check throws before GoTo, so a page is left only when its fields pass.
      if (m_fields.name.trimmed().isEmpty()) throw Exception(ccTranslate(1930));
      GoTo(TPage::Action);
      break;
    case TPage::Action:
      NextFromAction();
      break;
    case TPage::Where:
      CheckFileName(m_fields.destination);
      GoTo(TPage::Confirm);
      break;
    case TPage::Import:
      CheckFileName(m_fields.importFile);
      GoTo(TPage::Confirm);
      break;
    case TPage::Modify:
      if (m_fields.modifyName.trimmed().isEmpty()) throw Exception(ccTranslate(1932));
      // Next on the Modify page checks the file name for Modify and for Duplicate alike.
      CheckFileName(m_fields.modifyFile);
      // Letter case is ignored: two databases whose files differ only in case are the same
      // file on a case-blind share, and easily mistaken for each other anywhere.
      if (m_action == TEditAction::Duplicate &&
          AbsolutePath(m_fields.modifyFile).compare(AbsolutePath(m_original.Archivo), Qt::CaseInsensitive) ==
              0) {
        throw Exception(ccTranslate(1933));
      }
      GoTo(TPage::Confirm);
      break;
    case TPage::Delete:
      // The Delete page settles the action: removing the line or deleting the file.
      if (m_fields.deleteChoice == TDeleteChoice::RemoveLink) {
        m_action = TEditAction::Remove;
      } else if (m_fields.deleteChoice == TDeleteChoice::DeleteFile) {
        m_action = TEditAction::DeleteFile;
      } else {
        throw Exception(ccTranslate(1931));
      }
      GoTo(TPage::Confirm);
      break;
    case TPage::Confirm:
    case TPage::Info:
      break;
  }
}

void TEditDataBaseWizard::NextFromAction() {
  switch (m_fields.choice) {
    case TChoice::NewEmpty:
      // The file name is taken when Next is pressed, and a new blank database goes straight to
      // Confirm, with no Where page.
      m_fields.destination = m_files.NewDataBaseFileName();
      m_action = TEditAction::NewEmpty;
      GoTo(TPage::Confirm);
      return;
    case TChoice::Import:
      // An Import choice that is not enabled breaks out to the same 1931 error as no choice.
      if (!ImportChoiceEnabled()) break;
      m_fields.destination = m_files.NewDataBaseFileName();
      m_action = TEditAction::Import;
      GoTo(TPage::Import);
      return;
    case TChoice::Existing:
      // For a link the destination starts empty and is typed on the Where page.
      m_fields.destination.clear();
      m_action = TEditAction::Link;
      GoTo(TPage::Where);
      return;
    case TChoice::None:
      break;
  }
  throw Exception(ccTranslate(1931));
}

void TEditDataBaseWizard::CheckFileName(const QString& path) const {
  const QString file = path.trimmed();
  if (file.isEmpty()) throw Exception(ccTranslate(1900));
  // Compares the file's own folder with exact letter case. With ExecutableFolder "/opt/zul",
  // "MastersMDB/x.MDB" has folder "/opt/zul/MastersMDB" and is refused when MastersFolder is
  // "/opt/zul/MastersMDB/", which cleans to that. A subfolder of the masters folder passes.
  const QString folder = QFileInfo(AbsolutePath(file)).absolutePath();
  if (folder == CleanFolder(m_files.MastersFolder) || folder == CleanFolder(m_files.TempFolder())) {
    throw Exception(ccTranslateFmt(1901, {folder}));
  }
}

QString TEditDataBaseWizard::StoredForm(const QString& path) const {
  // Gives the path as it reads back after being made relative to ExecutableFolder and expanded
  // again.
  return ExpandRelativePath(m_files.ExecutableFolder, MakeRelativePath(m_files.ExecutableFolder, path));
}

QString TEditDataBaseWizard::AbsolutePath(const QString& path) const {
  const QString file = path.trimmed();
  if (file.isEmpty()) return file;
  // A typed relative name is taken from the program's folder, like the paths of the list.
  const QString base =
      m_files.ExecutableFolder.isEmpty() ? ExecutableFolder::Path() : m_files.ExecutableFolder;
  // "DATADIR/Empresa1.MDB" with base "/opt/zul" gives "/opt/zul/DATADIR/Empresa1.MDB"; an absolute
  // path is only cleaned.
  return QDir::cleanPath(QDir(base).absoluteFilePath(file));
}

QString TEditDataBaseWizard::PermissionsLines(const QString& systemDataBase) {
  // With no rights file the text is 1915 alone; otherwise 1914 is followed by the path on its own
  // line.
  if (systemDataBase.isEmpty()) return ccTranslate(1915);
  return ccTranslate(1914) + QLatin1Char('\n') + systemDataBase;
}

void TEditDataBaseWizard::EnterConfirmation() {
  const QString name = m_fields.name.trimmed();
  const QString modifyName = m_fields.modifyName.trimmed();
  const QString modifyFile = AbsolutePath(m_fields.modifyFile);
  // An empty rights field stays empty through AbsolutePath, which PermissionsLines then reports as
  // no rights file.
  const QString modifyRights = AbsolutePath(m_fields.modifySystemDataBase);
  // The new line is cleared each time Confirm is entered, so going back, changing the fields and
  // returning builds it again from scratch.
  m_new = TZULDataBase{};
  switch (m_action) {
    case TEditAction::NewEmpty:
      m_new.Archivo = AbsolutePath(m_fields.destination);
      m_new.Nombre = name;
      m_confirmation = ccTranslateFmt(1912, {m_new.Archivo, m_new.Nombre});
      break;
    case TEditAction::Duplicate:
      m_new.Archivo = modifyFile;
      m_new.Nombre = modifyName;
      m_new.SystemDataBase = modifyRights;
      m_confirmation = ccTranslateFmt(1913, {m_new.Archivo, m_new.Nombre}) + QLatin1Char('\n') +
                       PermissionsLines(m_new.SystemDataBase);
      break;
    case TEditAction::Import:
      // Import replaces the original's file with the chosen one, so Original() then names the file
      // to import rather than the file of the list line.
      m_original.Archivo = AbsolutePath(m_fields.importFile);
      m_new.Archivo = AbsolutePath(m_fields.destination);
      m_new.Nombre = name;
      m_confirmation = ccTranslateFmt(1916, {m_original.Archivo, m_new.Archivo, m_new.Nombre});
      break;
    case TEditAction::Link:
      m_new.Nombre = name;
      m_new.Archivo = AbsolutePath(m_fields.destination);
      m_confirmation = ccTranslateFmt(1917, {m_new.Nombre, m_new.Archivo});
      break;
    case TEditAction::Remove:
      // Remove and DeleteFile carry the original line through unchanged as the new one.
      m_new = m_original;
      m_confirmation =
          ccTranslateFmt(1918, {m_original.Nombre, m_original.Archivo, ExistingFileChoiceCaption()});
      break;
    case TEditAction::DeleteFile:
      m_new = m_original;
      m_confirmation = ccTranslateFmt(1919, {m_original.Nombre, m_original.Archivo});
      break;
    case TEditAction::Modify:
      // Modify keeps the original's version; Duplicate does not copy it.
      m_new.Version = m_original.Version;
      m_new.Archivo = modifyFile;
      m_new.Nombre = modifyName;
      m_new.SystemDataBase = modifyRights;
      m_confirmation = ccTranslateFmt(1920, {m_new.Nombre, m_new.Archivo}) + QLatin1Char('\n') +
                       PermissionsLines(m_new.SystemDataBase);
      break;
    case TEditAction::Information:
    case TEditAction::None:
      // Information and None leave no confirmation text.
      m_new = m_original;
      m_confirmation.clear();
      break;
  }
}
