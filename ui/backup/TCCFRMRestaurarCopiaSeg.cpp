/*
 * Builds the restore dialog. A button picks a backup file, and Open joins the archive's parts
 * through a TKorvaneZipLoader, asking the person for any part it cannot find. Open then hands the
 * resulting lister to ShowArchive, which fills the entry list and the "Datos de la copia" tab.
 * Each list row stores its entry's archive index under kIndexRole, so restoring reads indices from
 * row data rather than from row positions. RestoreFiles and RestoreFile both push m_groups into
 * the lister before restoring through m_handler, which Open attaches to each newly opened lister.
 */
#include "ui/backup/TCCFRMRestaurarCopiaSeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/Dialogs.h"
#include "platform/core/SystemErrorText.h"
#include "platform/zul/windows/GuardedAction.h"
#include "services/backup/PartFiles.h"
#include "services/backup/TKorvaneZipLoader.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "ui/backup/BackupAnswers.h"

namespace {

// Column 0 of every row carries its entry's index in the archive under this role; the context menu
// and RestoreFiles both read it back from there.
constexpr int kIndexRole = Qt::UserRole;

// Groups digits the Spanish way, so 1234567 becomes "1.234.567". Resetting to DefaultNumberOptions
// keeps the group separator turned on.
QString Thousands(qint64 value) {
  QLocale spanish(QLocale::Spanish, QLocale::Spain);
  spanish.setNumberOptions(QLocale::DefaultNumberOptions);
  return spanish.toString(value);
}

// Below 1024 the exact byte count is shown. From there it shows whole kilobytes, truncated: 1536
// gives "1 KB" and 20000000 gives 19531, shown as "19.531 KB".
QString Size(qint64 bytes) {
  return bytes < 1024 ? QString::number(bytes) + QStringLiteral(" B")
                      : Thousands(bytes / 1024) + QStringLiteral(" KB");
}

// Gives each label an object name, so it can be looked up by name like the named buttons and the
// list.
QLabel* Value(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

// m_groups starts from TGrupsDest::Default(). It is the only destination-group map the dialog
// uses: it goes to the loader in Open and to the lister before each restore.
TCCFRMRestaurarCopiaSeg::TCCFRMRestaurarCopiaSeg(QWidget* parent, TEventRestaura::TProgram program)
    : QDialog(parent), m_groups(TGrupsDest::Default()), m_handler(std::move(program)) {
  setObjectName(QStringLiteral("CCFRMRestaurarCopiaSeg"));
  setWindowTitle(QStringLiteral("Restaurar Copia de Seguridad"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(AppConfig().ApplicationName, this);
  title->setObjectName(QStringLiteral("lblTitulo"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  title->setFont(bold);
  layout->addWidget(title);
  auto* choose = new QPushButton(QStringLiteral("&Seleccionar Copia de Seguridad"), this);
  choose->setObjectName(QStringLiteral("btnSeleccionarCopia"));
  connect(choose, &QPushButton::clicked, this, [this] { GuardedAction([this] { ChooseBackup(); }); });
  m_fileName = Value(this, "lblArchivo", QString());
  auto* top = new QHBoxLayout;
  top->addWidget(choose);
  top->addWidget(m_fileName, 1);
  layout->addLayout(top);

  auto* tabs = new QTabWidget(this);
  auto* filesPage = new QWidget(tabs);
  auto* files = new QVBoxLayout(filesPage);
  m_list = new QTreeWidget(filesPage);
  m_list->setObjectName(QStringLiteral("lstArchivos"));
  m_list->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Archivo"), QStringLiteral("Tamaño"),
                           QStringLiteral("Destino")});
  m_list->setRootIsDecorated(false);
  // Only the first three columns size to their contents; "Destino" is left to the header's
  // default.
  for (int column = 0; column < 3; ++column)
    m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  // Fires on every tick change, so the counter follows the person's clicks. ShowArchive blocks
  // these signals while filling the list and sets the counter itself.
  connect(m_list, &QTreeWidget::itemChanged, this,
          [this] { m_checked->setText(QString::number(CheckedCount())); });
  connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    const QTreeWidgetItem* item = m_list->currentItem();
    // The menu acts on the current item, not on the row under the cursor. With no current item the
    // index is -1 and both single-entry actions are disabled.
    const int index = item ? item->data(0, kIndexRole).toInt() : -1;
    QAction* one = menu.addAction(QStringLiteral("Recuperar archivo"));
    QAction* as = menu.addAction(QStringLiteral("Recuperar archivo como..."));
    menu.setDefaultAction(one);
    one->setEnabled(item);
    as->setEnabled(item);
    QAction* all = menu.addAction(QStringLiteral("&Recuperar Archivos"));
    // Restoring everything needs a loaded archive, while the two single-entry actions only need a
    // current item.
    all->setEnabled(m_loaded);
    QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
    // Both single-entry actions go to RestoreFile; "como..." passes choose = true, so a target
    // file name is asked for.
    if (chosen == one || chosen == as) GuardedAction([&] { RestoreFile(index, chosen == as); });
    if (chosen == all) GuardedAction([this] { RestoreFiles(); });
  });
  files->addWidget(m_list);
  auto* selection = new QHBoxLayout;
  auto* selectAll = new QPushButton(QStringLiteral("Seleccionar Todos"), filesPage);
  selectAll->setObjectName(QStringLiteral("btnSeleccionarTodos"));
  connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
  m_checked = Value(filesPage, "lblSeleccionados", QStringLiteral("0"));
  selection->addWidget(selectAll);
  selection->addStretch();
  selection->addWidget(new QLabel(QStringLiteral("Archivos seleccionados:"), filesPage));
  selection->addWidget(m_checked);
  files->addLayout(selection);
  tabs->addTab(filesPage, QStringLiteral("&Archivos"));

  auto* dataPage = new QWidget(tabs);
  auto* form = new QFormLayout(dataPage);
  m_count = Value(dataPage, "lblNumArchivos", QStringLiteral("0"));
  m_compressed = Value(dataPage, "lblTamanoArchivo", QStringLiteral("0 KB"));
  m_original = Value(dataPage, "lblTamanoOriginal", QStringLiteral("0 KB"));
  m_date = Value(dataPage, "lblFecha", QString());
  m_comment = Value(dataPage, "lblComentario", QString());
  m_comment->setWordWrap(true);
  form->addRow(QStringLiteral("Archivos:"), m_count);
  form->addRow(QStringLiteral("Tamaño Archivo:"), m_compressed);
  form->addRow(QStringLiteral("Tamaño Original:"), m_original);
  form->addRow(QStringLiteral("Fecha:"), m_date);
  form->addRow(QStringLiteral("Comentario:"), m_comment);
  tabs->addTab(dataPage, QStringLiteral("&Datos de la copia"));
  layout->addWidget(tabs, 1);

  auto* buttons = new QHBoxLayout;
  m_restore = new QPushButton(QStringLiteral("&Recuperar Archivos"), this);
  m_restore->setObjectName(QStringLiteral("btnRecuperar"));
  // Adds Alt+C on top of the "&R" mnemonic in the button's text.
  m_restore->setShortcut(QKeySequence(QStringLiteral("Alt+C")));
  // Stays disabled until ShowArchive has listed an archive.
  m_restore->setEnabled(false);
  connect(m_restore, &QPushButton::clicked, this, [this] { GuardedAction([this] { RestoreFiles(); }); });
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(m_restore);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  setMinimumSize(760, 400);
}

TCCFRMRestaurarCopiaSeg::~TCCFRMRestaurarCopiaSeg() = default;

void TCCFRMRestaurarCopiaSeg::ChooseBackup() {
  const QString file =
      Dialogs::Current().PickOpenFile(QStringLiteral("Archivo con Copia de Seguridad"), QString(),
                                      QStringLiteral("Copias de seguridad (*.XrZ*);;Todos los archivos (*)"));
  if (!file.isEmpty()) Open(file);
}

bool TCCFRMRestaurarCopiaSeg::Open(const QString& chosen) {
  TKorvaneZipLoader loader;
  loader.SetGroups(m_groups);
  // Every part path is built from this first-part name. The loader decides through NeedMore and
  // NextPart which part comes next and when the archive is complete.
  QString first = TKorvaneZipLoader::FirstPartOf(chosen);
  // A change of the archive's parts that a kill interrupted is completed (or undone) first.
  PartFiles::Recover(first);
  // A missing part gives three choices. Cancel, or an empty pick after Yes, abandons the whole
  // open. Yes with a picked file rebuilds the base name and retries. No retries the same path
  // unchanged, for when the part is on another disk that has just been inserted.
  while (loader.NeedMore()) {
    const int part = loader.NextPart();
    const QString path = TKorvaneZipLoader::PartPath(first, part);
    if (!QFileInfo::exists(path)) {
      const QString text =
          part == 0 ? QStringLiteral("El archivo:\n%1\nno se encuentra, desea buscar-lo?").arg(path)
                    : QStringLiteral(
                          "El archivo \n%1\nCorrespondiente a la parte: %2\nno se encuentra. "
                          "Desea buscar-lo?\n\nNOTA: Si se encuentra en otro disco, cambie el "
                          "disco\ny haga click en NO para continuar.")
                          .arg(path)
                          .arg(part + 1);
      const TDialogButton answer = Dialogs::Current().Ask(
          QStringLiteral("Restaurar"), text, TDialogIcon::Question, dbYes | dbNo | dbCancel, dbYes);
      if (answer == dbCancel) return false;
      if (answer == dbYes) {
        const QString found = Dialogs::Current().PickOpenFile(
            QStringLiteral("Archivo con Copia de Seguridad"), path, QStringLiteral("Todos los archivos (*)"));
        if (found.isEmpty()) return false;
        // A chosen later part names the archive without its part number.
        first = part > 0 && found.endsWith(QString::number(part))
                    ? found.chopped(QString::number(part).size())
                    : found;
      }
      // Goes back to the loop's head without adding a volume, so the loader asks again for the
      // part that was missing.
      continue;
    }
    // A file that cannot be opened becomes an Exception, so it reaches the same retry question as
    // a damaged volume. An EAbort ends the open with the previously shown archive untouched.
    try {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly))
        throw Exception(SystemErrorText::Spanish(file.errorString()) + QStringLiteral(": ") + path);
      loader.AddVolume(file.readAll());
    } catch (const EAbort&) {
      return false;
    } catch (const Exception& e) {
      const QString text = QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n") + e.Message() +
                           QStringLiteral(
                               "\n\n\nEs posible que el archivo seleccionado no contenga una\ncopia de "
                               "seguridad o que se encuentre estropeado.\n\nReintentar?");
      // Yes loops back, so the part the loader asks for is read again; anything else abandons the
      // open.
      if (Dialogs::Current().Ask(QStringLiteral("ERROR"), text, TDialogIcon::Error, dbYes | dbCancel,
                                 dbYes) != dbYes)
        return false;
    }
  }
  // Runs only once every part has been read: up to here a failed or cancelled open leaves the
  // current archive, list and handler as they were. m_loaded stays false until ShowArchive has
  // listed the new entries.
  m_fileName->setText(first);
  m_loaded = false;
  m_archive.reset();
  m_archive = loader.GetLister();
  // Questions about overwriting existing files during a restore are answered through
  // BackupAnswers::AskOverwrite.
  m_archive->OnSobrescribir = BackupAnswers::AskOverwrite;
  // Re-attaches the handler to each newly opened lister, so restores always act on the archive
  // that is on show.
  m_handler.Attach(*m_archive);
  ShowArchive();
  return true;
}

void TCCFRMRestaurarCopiaSeg::ShowArchive() {
  // Silences itemChanged while rows are added and ticked, so the counter is not recomputed once
  // per row.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (int i = 0; i < m_archive->Count(); ++i) {
    const TArxiuComprimit entry = m_archive->GetEntry(i);
    auto* item = new QTreeWidgetItem(
        m_list, {entry.description, entry.name, Thousands(entry.size / 1024) + QStringLiteral(" KB"),
                 entry.group > 0 ? m_groups.Folder(entry.group).value_or(QString()) : QString()});
    item->setData(0, kIndexRole, i);
    // Entries of group 1 start unticked and all others start ticked. For example, a three-entry
    // archive with groups 1, 2 and 3 starts with 2 ticked.
    item->setCheckState(0, entry.group == 1 ? Qt::Unchecked : Qt::Checked);
  }
  ShowCounters();
  m_loaded = true;
  m_restore->setEnabled(true);
  // An archive made by a different application only raises a notice. The archive stays loaded and
  // can still be restored.
  const QString running = BackupWork::RunningAppId();
  if (m_archive->AppId().compare(running, Qt::CaseInsensitive) != 0)
    Dialogs::Notify(ccTranslateFmt(1755, {m_archive->AppId(), running}), TDialogIcon::Error);
}

void TCCFRMRestaurarCopiaSeg::ShowCounters() {
  // Sums GetInfo sizes over every entry in the archive, ticked or not. The list rows, by contrast,
  // show each entry's GetEntry size.
  qint64 compressed = 0, original = 0;
  for (int i = 0; i < m_archive->Count(); ++i) {
    const TArxiuInfo info = m_archive->GetInfo(i);
    compressed += info.compressedSize;
    original += info.size;
  }
  m_count->setText(QString::number(m_archive->Count()));
  m_compressed->setText(Size(compressed));
  m_original->setText(Size(original));
  m_date->setText(m_archive->CreationDate().toString(QStringLiteral("dd-MM-yyyy hh:mm")));
  m_comment->setText(m_archive->Description());
  m_checked->setText(QString::number(CheckedCount()));
}

int TCCFRMRestaurarCopiaSeg::CheckedCount() const {
  int count = 0;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    count += m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
  return count;
}

void TCCFRMRestaurarCopiaSeg::SelectAll() {
  // Each setCheckState emits itemChanged, so the counter updates as rows are ticked.
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    m_list->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TCCFRMRestaurarCopiaSeg::RestoreFiles() {
  // Throws instead of returning quietly, so the person sees why nothing happened. An empty
  // selection is handled the same way.
  if (!m_archive || !m_loaded) throw Exception(ccTranslate(1750));
  const int checked = CheckedCount();
  if (checked == 0) throw Exception(ccTranslate(1751));
  // The question defaults to No, so a stray Enter restores nothing.
  if (!Dialogs::AskYesNo(ccTranslateFmt(1752, {checked}), TDialogIcon::Question, dbNo)) return;
  m_archive->SetGroups(m_groups);
  int written = 0;
  QString lines;
  try {
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = m_list->topLevelItem(row);
      if (item->checkState(0) != Qt::Checked) continue;
      const int index = item->data(0, kIndexRole).toInt();
      // Rows are visited in list order. An entry the handler declines is skipped and not counted,
      // and the loop goes on with the next row.
      if (!m_handler.Restore(*m_archive, index)) continue;
      ++written;
      const TArxiuComprimit entry = m_archive->GetEntry(index);
      lines +=
          QLatin1Char('\n') + ccTranslateFmt(1753, {index + 1, m_archive->Count(), entry.name, entry.size});
    }
  } catch (const EAbort&) {
    return;  // No to the resource warning: what was restored stays
  }
  // The summary compares restored entries with all entries in the archive, not with the ticked
  // ones. For example, with 10 entries, 3 ticked and 2 restored, it reports 2 and 10. The dialog
  // closes only after this notice.
  Dialogs::Notify(ccTranslateFmt(1754, {written, m_archive->Count()}) + QLatin1Char('\n') + lines);
  accept();
}

void TCCFRMRestaurarCopiaSeg::RestoreFile(int index, bool choose) {
  // Does nothing without an archive or when the menu had no current item (index -1).
  if (!m_archive || index < 0) return;
  const TArxiuComprimit entry = m_archive->GetEntry(index);
  if (!Dialogs::AskYesNo(
          QStringLiteral(
              "Recuperar la copia de seguridad del archivo:\n\"%1\"\nQue corresponde a:\n%2\n\n¿Continuar?")
              .arg(entry.name, entry.description),
          TDialogIcon::Question, dbNo))
    return;
  // The target stays empty unless the person chose "como...", and it is handed to the handler as
  // is.
  QString target;
  if (choose) {
    target = Dialogs::Current().PickSaveFile(QStringLiteral("Nombre del archivo a recuperar"), QString(),
                                             QStringLiteral("Todos los archivos (*)"));
    if (target.isEmpty()) return;
  }
  m_archive->SetGroups(m_groups);
  try {
    // A declined restore or an EAbort leaves silently with the dialog still open.
    if (!m_handler.Restore(*m_archive, index, target)) return;
  } catch (const EAbort&) {
    return;
  }
  const QString done =
      choose ? QStringLiteral(
                   "Archivo \"%1\"\nrestaurado correctamente como el siguiente archivo:\n%2\n\n¿Desea cerrar "
                   "este formulario?")
                   .arg(entry.name, target)
             : QStringLiteral("Archivo \"%1\"\nrestaurado correctamente\n\n¿Desea cerrar este formulario?")
                   .arg(entry.description);
  // Closing is only offered, with No as the default, so several single entries can be restored in
  // a row.
  if (Dialogs::AskYesNo(done, TDialogIcon::Question, dbNo)) accept();
}
