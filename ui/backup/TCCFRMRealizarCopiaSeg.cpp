/*
 * A backup window that lists every configured database with a check box, plus a description and an
 * option to include the resources file. m_archive gets its header, open-error question and
 * progress callback once in the constructor. "Realizar Copia" asks for a file name, and MakeBackup
 * then fills m_archive from the checked rows and the resources file. A TKorvaneZipSaver writes the
 * volumes, and the window closes with OK only after a successful save.
 */
#include "ui/backup/TCCFRMRealizarCopiaSeg.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/core/Dialogs.h"
#include "platform/zul/windows/GuardedAction.h"
#include "services/backup/BackupWork.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "ui/backup/BackupAnswers.h"

TCCFRMRealizarCopiaSeg::TCCFRMRealizarCopiaSeg(QWidget* parent)
    : QDialog(parent), m_opened(QDateTime::currentDateTime()) {
  setObjectName(QStringLiteral("CCFRMRealizarCopiaSeg"));
  setWindowTitle(QStringLiteral("COPIAS DE SEGURIDAD"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Bases de Datos a Incluir en la copia:"), this));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("lstBasesDatos"));
  m_list->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Archivo")});
  m_list->setRootIsDecorated(false);
  m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  TZULAppConfig& config = AppConfig();
  // When not connected, current is -1 and every database starts checked. When connected to the
  // database at index 2, only row 2 starts checked.
  const int current = config.IsConnected() ? config.CurrentDataBaseIndex() : -1;
  const std::vector<TZULDataBase> databases = config.DataBases().ReadDataBases();
  for (size_t i = 0; i < databases.size(); ++i) {
    auto* item = new QTreeWidgetItem(m_list, {databases[i].Nombre, databases[i].Archivo});
    item->setCheckState(0, current < 0 || current == static_cast<int>(i) ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(m_list, 1);
  auto* marks = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("&Marcar Todo"), this);
  auto* none = new QPushButton(QStringLiteral("&Desmarcar Todo"), this);
  all->setObjectName(QStringLiteral("btnMarcarTodo"));
  none->setObjectName(QStringLiteral("btnDesmarcarTodo"));
  connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
  marks->addWidget(all);
  marks->addWidget(none);
  marks->addStretch();
  layout->addLayout(marks);
  layout->addWidget(new QLabel(QStringLiteral("Descripción de la Copia:"), this));
  m_description = new QLineEdit(BackupWork::DefaultDescription(config.ApplicationName, m_opened), this);
  m_description->setObjectName(QStringLiteral("edtDescripcion"));
  layout->addWidget(m_description);
  m_resources = new QCheckBox(
      QStringLiteral("&Incluir el archivo de recursos (informes, vistas, filtros...) en la copia"), this);
  m_resources->setObjectName(QStringLiteral("chkRecursos"));
  m_resources->setChecked(true);
  layout->addWidget(m_resources);

  // The progress panel stays hidden until MakeBackup shows it for the duration of one backup.
  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("pnlProgreso"));
  auto* panel = new QVBoxLayout(m_panel);
  m_task = new QLabel(m_panel);
  m_file = new QLabel(m_panel);
  m_bar = new QProgressBar(m_panel);
  m_bar->setRange(0, 100);
  panel->addWidget(m_task);
  panel->addWidget(m_file);
  panel->addWidget(m_bar);
  m_panel->hide();
  layout->addWidget(m_panel);

  auto* buttons = new QHBoxLayout;
  m_make = new QPushButton(QStringLiteral("Realizar &Copia"), this);
  m_make->setObjectName(QStringLiteral("btnRealizarCopia"));
  m_make->setToolTip(QStringLiteral("Realizar una copia de seguridad de los datos de la empresa"));
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // Exceptions from the backup, such as having nothing to copy, are handed to GuardedAction
  // instead of escaping the click.
  connect(m_make, &QPushButton::clicked, this, [this] { GuardedAction([this] { AskAndMakeBackup(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(m_make);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // The header is set with the initial description. MakeBackup stores the edited text in the
  // archive again before each save.
  BackupWork::SetBackupHeader(m_archive, m_opened, m_description->text());
  m_archive.OnOpenError = BackupAnswers::AskOpenError;
  m_archive.OnProgress = [this](TKorvaneZipLister&, const QString& file, qint64 size, qint64 position) {
    BackupAnswers::ShowProgress(m_bar, m_file, file, size, position);
  };
  setMinimumSize(640, 420);
}

void TCCFRMRealizarCopiaSeg::CheckAll(bool checked) {
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    m_list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TCCFRMRealizarCopiaSeg::AskAndMakeBackup() {
  // A name that tells the copies apart by their day, in the documents folder.
  const QString file = Dialogs::Current().PickSaveFile(
      QStringLiteral("Nombre Archivo Copia Seguridad"),
      QStringLiteral("Copia de seguridad %1.XrZ")
          .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
      QStringLiteral("Archivos Copia de Seguridad (*.XrZ);;Todos los archivos (*)"));
  // An empty name means the file dialog was cancelled, so nothing is done.
  if (file.isEmpty()) return;
  // The extension is added only when the name has none. For example, "copia" becomes "copia.XrZ",
  // while "copia.zip" is kept as typed.
  MakeBackup(QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".XrZ") : file);
}

bool TCCFRMRealizarCopiaSeg::MakeBackup(const QString& file) {
  TZULAppConfig& config = AppConfig();
  m_archive.SetDescription(m_description->text());
  // The file list is cleared on each run, so a second attempt after a failure does not add the
  // same files twice.
  m_archive.Clear();
  m_bar->setValue(0);
  m_file->clear();
  m_task->setText(ccTranslate(1800));
  m_panel->show();
  m_make->setEnabled(false);
  // The guard's destructor re-enables the button and hides the panel on every way out: a throw, a
  // false return or success.
  struct TRestore {
    TCCFRMRealizarCopiaSeg* window;
    ~TRestore() {
      window->m_make->setEnabled(true);
      window->m_panel->hide();
    }
  } restore{this};
  const QString resources = config.ResourcesFileName();
  // The resources file is included only when the box is checked and the file exists. Otherwise it
  // is silently left out.
  const bool withResources = m_resources->isChecked() && QFileInfo::exists(resources);
  std::vector<TZULDataBase> databases;
  QStringList inputs;
  if (withResources) inputs << resources;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    if (m_list->topLevelItem(i)->checkState(0) != Qt::Checked) continue;
    // Row i is read back by index, which holds because the rows were added in ReadDataBases order
    // and never reordered.
    databases.push_back(config.DataBases().ReadDataBase(i));
    inputs << databases.back().Archivo;
  }
  // This check runs before any file is added, so a destination that is also one of the inputs is
  // refused before any work starts.
  BackupWork::RefuseArchiveAmongInputs(file, inputs);
  if (withResources)
    m_archive.AddFile(resources, QStringLiteral("ARCHIVO DE RECURSOS"), 1, 2,
                      QFileInfo(resources).absolutePath());
  const QString dataFolder = config.Files().DefaultDataDir;
  for (const TZULDataBase& database : databases)
    BackupWork::AddDataBase(m_archive, QFileInfo(database.Archivo).absoluteFilePath(), database.Nombre,
                            dataFolder);
  // An empty archive, with no checked database and no resources, stops the backup with an error.
  if (m_archive.Count() == 0) throw Exception(ccTranslate(1801));
  TKorvaneZipSaver saver(m_archive);
  saver.Answers = BackupAnswers::SaveAnswers();
  m_task->setText(ccTranslate(1802));
  const QFileInfo target(file);
  // A false result from SaveVolumes returns with no notice, and the window stays open for another
  // attempt.
  if (!saver.SaveVolumes(target.absolutePath(), target.fileName())) return false;
  Dialogs::Notify(ccTranslateFmt(1803, {config.ApplicationName, file}));
  // The window closes with OK only after the save succeeded and the notice was shown.
  accept();
  return true;
}
