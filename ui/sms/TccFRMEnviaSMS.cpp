/*
 * Drives a five-tab SMS wizard over a TSmsSend core. The constructor reads five launch arguments
 * into the source description, builds the pages, fills in the account fields and, when there is a
 * calling grid, picks a recipient mode. Choosing a mode turns the grid's keys into recipients
 * through the core. ShowRecipients then rebuilds the check list, the data grid and the
 * insert-field menu, and Refresh recomputes colours, the summary and the remaining characters
 * after every selection or text change. Send has the core check first and jumps to the page that a
 * failed check names; only a successful send shows the response tab.
 */
#include "ui/sms/TccFRMEnviaSMS.h"

#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

#include "domain/dispatch/GridKeys.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/sms/SmsGateway.h"
#include "domain/sms/SmsSecretStore.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/FieldCaption.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/processes/WidgetNames.h"

namespace {

// Red marks recipients the core flags as not valid: their item in the recipient list, and their
// data-grid row while it is unselected.
const QColor kInvalid(Qt::red);
// Light grey for odd rows of the recipient list, alternating with white.
const QColor kGrey(225, 225, 225);

// Writes the whole text as UTF-8 through TSafeFile::WriteWhole. Any Exception it throws is shown
// in an error box and becomes false, so callers only get a success flag.
bool WriteLines(const QString& file, const QString& text) {
  try {
    TSafeFile::WriteWhole(file, text.toUtf8());
  } catch (const Exception& e) {
    Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    return false;
  }
  return true;
}

}  // namespace

TccFRMEnviaSMS::TccFRMEnviaSMS(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent) {
  setObjectName(QStringLiteral("ccFRMEnviaSMS"));
  setWindowTitle(QStringLiteral("Formulario de envío de SMS"));
  const QVariantMap& arguments = Launch().arguments;
  // Launch arguments 1 to 5 fill m_source's members in order; ChooseMode later passes its idField
  // to GetIDsDelDBGrid, and LoadKeys hands the whole source to the core.
  m_source = {arguments.value(PRM::Argument(1)).toString(), arguments.value(PRM::Argument(2)).toString(),
              arguments.value(PRM::Argument(3)).toString(), arguments.value(PRM::Argument(4)).toString(),
              arguments.value(PRM::Argument(5)).toString()};
  Build();
  // The stored user, password and sender prefill the identification page; Account() later reads
  // them back from the edits, so edits made here are what Check and Send use.
  const TSmsAccount account = LoadSmsAccount();
  m_user->setText(account.usuari);
  m_password->setText(account.password);
  m_sender->setText(account.remitent);
  // Translation runs after Build so that every named widget already exists.
  BPLTranslate().Execute(this, QStringLiteral("CC_TccFRMEnviaSMS"));
  // With fewer than two selected grid rows the "selected" mode is disabled and mode 1 (current
  // record) is loaded instead of 2. Without a grid no mode is chosen and the list stays empty with
  // a count of 0.
  if (TDBGrid* grid = Launch().context.grid) {
    const bool fewSelected = grid->SelectedCount() < 2;
    m_modes[2]->setEnabled(!fewSelected);
    GuardedAction([&] { ChooseMode(fewSelected ? 1 : 2); });
  }
  // Going through ShowPage, not setCurrentIndex, also hides the response tab and sets the buttons.
  ShowPage(pgDestinatarios);
}

void TccFRMEnviaSMS::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* title = Named(new QLabel(QStringLiteral("ENVIAR SMS"), this), "lblTitulo");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  title->setFont(bold);
  layout->addWidget(title);
  m_pages = Named(new QTabWidget(this), "pcPaginas");
  // Tab order must match TPage, because ShowPage and the Previous/Next handlers cast tab indices
  // straight to TPage: pgDestinatarios is tab 0 and pgRespuesta tab 4.
  m_pages->addTab(BuildRecipients(), QStringLiteral("Destinatarios"));
  m_pages->addTab(BuildMessage(), QStringLiteral("Mensaje"));
  m_pages->addTab(BuildSummary(), QStringLiteral("Resumen"));
  m_pages->addTab(BuildIdentification(), QStringLiteral("Identificación"));
  m_pages->addTab(BuildResponse(), QStringLiteral("Respuesta del servidor"));
  layout->addWidget(m_pages, 1);
  auto* buttons = new QHBoxLayout;
  m_previous = Named(new QPushButton(QStringLiteral("&Anterior"), this), "btnAnterior");
  m_next = Named(new QPushButton(QStringLiteral("&Siguiente"), this), "btnSiguiente");
  m_send = Named(new QPushButton(QStringLiteral("&Enviar"), this), "btnEnviar");
  auto* close = Named(new QPushButton(QStringLiteral("Cerrar"), this), "btnCerrar");
  buttons->addWidget(m_previous);
  buttons->addWidget(m_next);
  buttons->addStretch(1);
  buttons->addWidget(m_send);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // Previous/Next step the index by one. UpdateButtons disables them at the ends, so the cast
  // stays in range: on pgIdentificacion (3) Next is off, so it never reaches the response tab (4).
  connect(m_previous, &QPushButton::clicked, this,
          [this] { ShowPage(static_cast<TPage>(m_pages->currentIndex() - 1)); });
  connect(m_next, &QPushButton::clicked, this,
          [this] { ShowPage(static_cast<TPage>(m_pages->currentIndex() + 1)); });
  // Send runs inside GuardedAction; its bool result is not used here.
  connect(m_send, &QPushButton::clicked, this, [this] { GuardedAction([this] { Send(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Any tab change, including a direct click on a tab, re-evaluates the buttons.
  connect(m_pages, &QTabWidget::currentChanged, this, [this] { UpdateButtons(); });
  resize(760, 520);
}

QWidget* TccFRMEnviaSMS::BuildRecipients() {
  auto* page = Named(new QWidget(this), "tsDestinatarios");
  auto* layout = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  const char* const captions[] = {"Todos", "Solo el actual", "&Según Selección"};
  const char* const names[] = {"rbTodos", "rbActual", "rbSeleccion"};
  // The loop index 0..2 is the mode passed to ChooseMode and on to GetIDsDelDBGrid, and it matches
  // m_modes' slots.
  for (int i = 0; i < 3; ++i) {
    m_modes[i] = Named(new QRadioButton(QString::fromUtf8(captions[i]), page), names[i]);
    modes->addWidget(m_modes[i]);
    connect(m_modes[i], &QRadioButton::clicked, this,
            [this, i] { GuardedAction([this, i] { ChooseMode(i); }); });
  }
  modes->addStretch(1);
  modes->addWidget(Named(new QLabel(QStringLiteral("Registros:"), page), "lblRegistros"));
  m_count = Named(new QLabel(QStringLiteral("0"), page), "lblNumRegistros");
  modes->addWidget(m_count);
  layout->addLayout(modes);
  m_list = Named(new QListWidget(page), "lbDestinatarios");
  layout->addWidget(m_list, 2);
  layout->addWidget(Named(new QLabel(QStringLiteral("Datos disponibles:"), page), "lblDatos"));
  m_data = Named(new QTableWidget(page), "sgDatos");
  m_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_data->verticalHeader()->hide();
  m_data->setWordWrap(false);
  layout->addWidget(m_data, 1);
  // User toggles go through the core. Select returns the state it actually kept, and that state is
  // written back with m_filling set so this handler ignores the signal it raises itself; if Select
  // returns false for a checked row, the box is unchecked again.
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (m_filling) return;
    const int row = m_list->row(item);
    const bool on = m_core.Select(row, item->checkState() == Qt::Checked);
    m_filling = true;
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    Refresh();
  });
  // A double-click on a data row toggles list item of the same index. That toggle raises
  // itemChanged, so the selection still goes through the core; row r here is paired with item r,
  // the same pairing Refresh uses for colours.
  connect(m_data, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (QListWidgetItem* item = m_list->item(row))
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  return page;
}

QWidget* TccFRMEnviaSMS::BuildMessage() {
  auto* page = Named(new QWidget(this), "tsMensaje");
  auto* layout = new QVBoxLayout(page);
  auto* tools = new QHBoxLayout;
  auto* insert = Named(new QPushButton(QStringLiteral("&Inserta Campo"), page), "btnInsertaCampo");
  m_fields = Named(new QMenu(insert), "pmCampos");
  insert->setMenu(m_fields);
  auto* load = Named(new QPushButton(QStringLiteral("Cargar texto..."), page), "btnCargar");
  auto* save = Named(new QPushButton(QStringLiteral("Guardar texto..."), page), "btnGuardar");
  tools->addWidget(insert);
  tools->addWidget(load);
  tools->addWidget(save);
  tools->addStretch(1);
  layout->addLayout(tools);
  m_message = Named(new QPlainTextEdit(page), "mmMensaje");
  layout->addWidget(m_message, 1);
  auto* count = new QHBoxLayout;
  count->addWidget(
      Named(new QLabel(QStringLiteral("Caracteres disponibles (según el mensaje más largo)"), page),
            "lblCaracteres"));
  m_available = Named(new QLabel(QStringLiteral("160"), page), "lblDisponibles");
  count->addWidget(m_available);
  count->addStretch(1);
  layout->addLayout(count);
  // Every edit recomputes the available characters and the summary.
  connect(m_message, &QPlainTextEdit::textChanged, this, [this] { Refresh(); });
  connect(load, &QPushButton::clicked, this, [this] {
    const QString file = Dialogs::Current().PickOpenFile(
        QString(), QString(), QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)"));
    if (!file.isEmpty()) LoadText(file);
  });
  // A save name without any dot gets ".txt"; a dot anywhere in the chosen path, even in a folder
  // name, leaves the name as it is.
  connect(save, &QPushButton::clicked, this, [this] {
    QString file =
        Dialogs::Current().PickSaveFile(QString(), QString(), QStringLiteral("Archivos de texto (*.txt)"));
    if (file.isEmpty()) return;
    if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".txt");
    SaveText(file);
  });
  return page;
}

QWidget* TccFRMEnviaSMS::BuildSummary() {
  auto* page = Named(new QWidget(this), "tsResumen");
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(Named(new QLabel(QStringLiteral("Nº de envíos"), page), "lblNumEnvios"));
  m_sends = Named(new QLabel(QStringLiteral("0"), page), "lblEnvios");
  top->addWidget(m_sends);
  top->addStretch(1);
  layout->addLayout(top);
  m_summary = Named(new QListWidget(page), "lbResumen");
  layout->addWidget(m_summary, 1);
  m_preview = Named(new QPlainTextEdit(page), "mmVistaPrevia");
  m_preview->setReadOnly(true);
  layout->addWidget(m_preview, 1);
  // Summary row n stands for the n-th entry of m_core.Selected(), the order Refresh lists them in.
  // The preview is the message with that recipient's data filled in by SmsText::Personalise; a row
  // out of range, such as -1 after the list is cleared, empties the preview instead.
  connect(m_summary, &QListWidget::currentRowChanged, this, [this](int row) {
    const QVector<int> rows = m_core.Selected();
    if (row < 0 || row >= rows.size()) return m_preview->clear();
    GuardedAction([&] {
      m_preview->setPlainText(SmsText::Personalise(m_message->toPlainText(), m_core.Data(), rows[row]));
    });
  });
  return page;
}

QWidget* TccFRMEnviaSMS::BuildIdentification() {
  auto* page = Named(new QWidget(this), "tsIdentificacion");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      Named(new QLabel(QStringLiteral("Para enviar SMS es necesario disponer de una cuenta de usuario "
                                      "en el servicio de la pasarela de SMS."),
                       page),
            "lblInformacion"));
  auto* grid = new QGridLayout;
  m_user = Named(new QLineEdit(page), "edUsuario");
  // Typing is capped at 15 characters for user and password and at 11 for the sender.
  m_user->setMaxLength(15);
  m_password = Named(new QLineEdit(page), "edPassword");
  m_password->setMaxLength(15);
  m_password->setEchoMode(QLineEdit::Password);
  m_sender = Named(new QLineEdit(page), "edRemitente");
  m_sender->setMaxLength(11);
  grid->addWidget(new QLabel(QStringLiteral("Usuario"), page), 0, 0);
  grid->addWidget(m_user, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Contraseña"), page), 1, 0);
  grid->addWidget(m_password, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Remitente"), page), 2, 0);
  grid->addWidget(m_sender, 2, 1);
  layout->addLayout(grid);
  // The label shows where SmsSecretStore keeps the account data.
  m_where = Named(new QLabel(SmsSecretStore().Where(), page), "lblDondeClave");
  m_where->setWordWrap(true);
  layout->addWidget(m_where);
  auto* account =
      Named(new QPushButton(QStringLiteral("Crear o consultar la cuenta de SMS"), page), "btnCuenta");
  layout->addWidget(account, 0, Qt::AlignLeft);
  layout->addStretch(1);
  // Opens the gateway's account page through the desktop's URL handler.
  connect(account, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(SmsGateway::AccountPage())); });
  return page;
}

QWidget* TccFRMEnviaSMS::BuildResponse() {
  auto* page = Named(new QWidget(this), "tsRespuesta");
  auto* layout = new QVBoxLayout(page);
  m_log = Named(new QPlainTextEdit(page), "mmRespuesta");
  m_log->setReadOnly(true);
  layout->addWidget(m_log, 1);
  auto* buttons = new QHBoxLayout;
  m_saveResult = Named(new QPushButton(QStringLiteral("Guardar Resultado"), page), "btnGuardarResultado");
  m_more = Named(new QPushButton(QStringLiteral("ENVIAR MÁS MENSAJES"), page), "btnMasMensajes");
  buttons->addWidget(m_saveResult);
  buttons->addStretch(1);
  buttons->addWidget(m_more);
  layout->addLayout(buttons);
  connect(m_more, &QPushButton::clicked, this, &TccFRMEnviaSMS::MoreMessages);
  // Same extension rule as saving the message: ".txt" is added only when the chosen path has no
  // dot at all.
  connect(m_saveResult, &QPushButton::clicked, this, [this] {
    QString file =
        Dialogs::Current().PickSaveFile(QString(), QString(), QStringLiteral("Archivos de Texto (*.txt)"));
    if (file.isEmpty()) return;
    if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".txt");
    SaveResult(file);
  });
  return page;
}

// Checks the radio button itself so that calls from the constructor show the mode too. Without a
// grid, keys stays empty and LoadKeys gets an empty set.
void TccFRMEnviaSMS::ChooseMode(int mode) {
  m_modes[mode]->setChecked(true);
  TArrayOfInteger keys;
  if (TDBGrid* grid = Launch().context.grid) GetIDsDelDBGrid(*grid, m_source.idField, mode, keys);
  m_count->setText(QString::number(keys.size()));
  LoadKeys(keys);
}

void TccFRMEnviaSMS::LoadKeys(const TArrayOfInteger& keys) {
  m_count->setText(QString::number(keys.size()));
  // An empty key set does not reload the core, so its current recipients are redrawn as they are.
  if (!keys.isEmpty()) m_core.Load(RuleDataBase::Of(Launch().context), m_source, keys);
  ShowRecipients();
}

// m_filling stays set for the whole rebuild, because setCheckState on each new item would
// otherwise fire itemChanged and reach the core's selection.
void TccFRMEnviaSMS::ShowRecipients() {
  m_filling = true;
  m_list->clear();
  const QVector<TDatosAgenda>& recipients = m_core.Destinataris();
  for (int i = 0; i < recipients.size(); ++i) {
    auto* item = new QListWidgetItem(m_core.ListText(i), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(recipients[i].seleccionat ? Qt::Checked : Qt::Unchecked);
    item->setForeground(recipients[i].valid ? QColor(Qt::black) : kInvalid);
    item->setBackground(i % 2 == 0 ? QColor(Qt::white) : kGrey);
  }
  const TSmsData& values = m_core.Data();
  // The grid follows the core's data: one column per header and one row per data row.
  m_data->setColumnCount(static_cast<int>(values.Headers().size()));
  m_data->setRowCount(values.Rows());
  m_fields->clear();
  for (int c = 0; c < values.Headers().size(); ++c) {
    // People read captions; the message gets the field's name between braces.
    const QString header = values.Headers().at(c);
    const TDBGrid* grid = Launch().context.grid;
    // Captions come from the calling grid when there is one, else from ReadableFieldName; the raw
    // name in braces goes into the tooltip.
    const QString caption = grid ? grid->FieldCaption(header) : ReadableFieldName(header);
    auto* title = new QTableWidgetItem(caption);
    title->setToolTip(QLatin1Char('{') + header + QLatin1Char('}'));
    m_data->setHorizontalHeaderItem(c, title);
    // The action captures the raw header, not the caption, so the message receives {header}, the
    // form that is replaced when sending.
    QAction* insert = m_fields->addAction(caption, this, [this, header] { InsertField(header); });
    insert->setToolTip(title->toolTip());
  }
  for (int r = 0; r < values.Rows(); ++r) {
    for (int c = 0; c < values.Headers().size(); ++c)
      m_data->setItem(r, c, new QTableWidgetItem(values.Value(r, c)));
  }
  m_data->resizeColumnsToContents();
  m_data->resizeRowsToContents();
  // The flag is cleared before Refresh so that later user toggles reach the core again.
  m_filling = false;
  Refresh();
}

// The summary, the character count and the data grid's colours follow the selection.
void TccFRMEnviaSMS::Refresh() {
  // Data-grid colours by validity and selection: dark green for valid and selected, grey for valid
  // and unselected, purple for not valid but selected, red for not valid and unselected. The loop
  // stops at the shorter of the recipients and the grid rows.
  const QVector<TDatosAgenda>& recipients = m_core.Destinataris();
  for (int r = 0; r < recipients.size() && r < m_data->rowCount(); ++r) {
    const TDatosAgenda& entry = recipients[r];
    const QColor colour = entry.valid ? (entry.seleccionat ? QColor(Qt::darkGreen) : QColor(Qt::gray))
                                      : (entry.seleccionat ? QColor(128, 0, 128) : kInvalid);
    for (int c = 0; c < m_data->columnCount(); ++c) {
      if (QTableWidgetItem* item = m_data->item(r, c)) item->setForeground(colour);
    }
  }
  // The summary lists selected recipients as "name (number)" in the core's order; selecting row 0
  // afterwards makes the preview show the first one.
  const QVector<int> rows = m_core.Selected();
  m_summary->clear();
  for (const int row : rows)
    m_summary->addItem(recipients[row].nom + QStringLiteral(" (") + recipients[row].numero +
                       QLatin1Char(')'));
  m_sends->setText(QString::number(rows.size()));
  // Remaining characters are SmsText::kMaxLength minus the core's count for the message text; if
  // that count throws an Exception, the label shows "?" instead of a number.
  try {
    m_available->setText(QString::number(SmsText::kMaxLength - m_core.Caracters(m_message->toPlainText())));
  } catch (const Exception&) {
    m_available->setText(QStringLiteral("?"));
  }
  if (!rows.isEmpty()) m_summary->setCurrentRow(0);
}

void TccFRMEnviaSMS::SetMessage(const QString& text) { m_message->setPlainText(text); }

void TccFRMEnviaSMS::InsertField(const QString& name) {
  // The field name goes in at the cursor, wrapped in braces, exactly as sending expects it.
  m_message->insertPlainText(QLatin1Char('{') + name + QLatin1Char('}'));
}

// Reads the whole file as UTF-8 and replaces the message, which fires textChanged and so Refresh.
// A file that cannot be opened shows an error naming it and returns false.
bool TccFRMEnviaSMS::LoadText(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    Dialogs::Current().Error(Dialogs::AppTitle(), QStringLiteral("No se pudo leer el archivo ") + file);
    return false;
  }
  SetMessage(QString::fromUtf8(in.readAll()));
  return true;
}

bool TccFRMEnviaSMS::SaveText(const QString& file) { return WriteLines(file, m_message->toPlainText()); }

bool TccFRMEnviaSMS::SaveResult(const QString& file) {
  // The log's lines are joined by newlines and one newline is added at the end; the response tab
  // shows the same lines without that final newline.
  return WriteLines(file, m_core.Log().join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TSmsAccount TccFRMEnviaSMS::Account() const { return {m_user->text(), m_password->text(), m_sender->text()}; }

bool TccFRMEnviaSMS::Send() {
  const QString text = m_message->toPlainText();
  // Check runs first, on the current text and the account read from the edits.
  const TSmsCheck check = m_core.Check(text, Account());
  if (check.page != TSmsCheck::TPage::None) {
    Dialogs::Current().Error(Dialogs::AppTitle(), check.message);
    using P = TSmsCheck::TPage;
    // The page the check names is opened: Recipients maps to pgDestinatarios, Message to
    // pgMensaje, and any other page to pgIdentificacion. There the user edit gets focus when
    // empty, else the password edit.
    const TPage page = check.page == P::Recipients ? pgDestinatarios
                       : check.page == P::Message  ? pgMensaje
                                                   : pgIdentificacion;
    ShowPage(page);
    QWidget* focus = page == pgDestinatarios    ? static_cast<QWidget*>(m_list)
                     : page == pgMensaje        ? static_cast<QWidget*>(m_message)
                     : m_user->text().isEmpty() ? static_cast<QWidget*>(m_user)
                                                : static_cast<QWidget*>(m_password);
    focus->setFocus();
    return false;
  }
  // The response buttons are disabled while the core sends and enabled again whether or not it
  // succeeded. A failed send leaves the current page and the log as they were.
  m_more->setEnabled(false);
  m_saveResult->setEnabled(false);
  const bool sent = m_core.Send(text, Account());
  if (sent) {
    m_log->setPlainText(m_core.Log().join(QLatin1Char('\n')));
    ShowPage(pgRespuesta);
  }
  m_more->setEnabled(true);
  m_saveResult->setEnabled(true);
  return sent;
}

// Returns to the recipients tab; ShowPage hides the response tab again and shows the four wizard
// tabs.
void TccFRMEnviaSMS::MoreMessages() { ShowPage(pgDestinatarios); }

void TccFRMEnviaSMS::ShowPage(TPage page) {
  const bool response = page == pgRespuesta;
  // Tab visibility splits the dialog in two: on pgRespuesta only tab 4 is visible, and on any
  // other page tabs 0 to 3 are visible and tab 4 is hidden.
  for (int i = 0; i < m_pages->count(); ++i) m_pages->setTabVisible(i, response == (i == pgRespuesta));
  m_pages->setCurrentIndex(page);
  UpdateButtons();
}

// The navigation and send buttons are hidden on the response page. Previous is off on the first
// tab, and Next is off from pgIdentificacion on.
void TccFRMEnviaSMS::UpdateButtons() {
  const int page = m_pages->currentIndex();
  const bool response = page == pgRespuesta;
  m_previous->setVisible(!response);
  m_next->setVisible(!response);
  m_send->setVisible(!response);
  m_previous->setEnabled(page > pgDestinatarios);
  m_next->setEnabled(page < pgIdentificacion);
}
