/*
 * A modal window that imports students from an external file, in three steps. AbreArchivo opens
 * the file as an import source in m_source and loads its first table or sheet. CargaTabla then
 * reads a table into m_table, points the data model at it, and builds a default mapping in
 * m_mapeo. The person edits m_mapeo through the check boxes of the fields list and the assign
 * menu. The preview shows what the current data row would give under the mapping.
 * EjecutaImportacion passes the table, the mapping and the chosen rows to
 * StudentImport::ImportStudents, and shows the result it keeps. AbreArchivo must succeed before a
 * table is loaded, because CargaTabla reads from m_source.
 */
#include "ui/import/TFRMImportacion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/import/TImportTableModel.h"
#include "ui/widgets/ColumnFit.h"

namespace {

// Sets the widget's object name and returns the same widget, so it can be created, named and
// stored in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Values beyond this are read in the cell's tool tip or the preview.
constexpr int kLongestColumn = 320;

// Caption of the first assign-menu entry; choosing it asks for a fixed value instead of a source
// column.
const QString kAsignarValor = QStringLiteral("<asignar valor>");

// "Caption <== column", "Caption <== "value"" or "Caption <== (no asignado)".
QString Linea(const TCampoDestino& campo) {
  if (!campo.valorFijo.isEmpty()) return campo.titulo + QStringLiteral(" <== \"") + campo.valorFijo + u'"';
  if (!campo.columna.isEmpty()) return campo.titulo + QStringLiteral(" <== ") + campo.columna;
  return campo.titulo + QStringLiteral(" <== (no asignado)");
}

}  // namespace

// Builds the widgets, hands the window to translation under its class name, and starts on the
// fields tab; the tabs stay empty until a file is opened with AbreArchivo.
TFRMImportacion::TFRMImportacion(TDataBaseZUL& db, int centro, QWidget* parent)
    : QDialog(parent), m_db(db), m_centro(centro) {
  setObjectName(QStringLiteral("FRMImportacion"));
  setWindowTitle(QString::fromUtf8("IMPORTACIÓN DE DATOS DESDE ARCHIVOS EXTERNOS"));
  Build();
  BPLTranslate().Execute(this, QStringLiteral("TFRMImportacion"));
  ShowPage(pgCampos);
}

TFRMImportacion::~TFRMImportacion() = default;

// Entries are separated by ";;"; the first entry lists every known extension so all supported
// files show at once.
QString TFRMImportacion::FileFilter() {
  return QStringLiteral(
      "Tipos de archivo conocidos (*.csv *.txt *.mdb *.xls *.xlsx *.ods);;Archivos de MS Access (*.mdb);;"
      "Archivos de texto (*.txt *.csv);;Archivos de MS Excel (*.xls *.xlsx);;"
      "Hojas de cálculo OpenDocument (*.ods)");
}

void TFRMImportacion::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("DESTINO"), this), 0, 0);
  auto* destino = Named(new QLabel(QStringLiteral("TABLA DE ALUMNOS"), this), "lblDestino");
  QFont bold = destino->font();
  bold.setBold(true);
  destino->setFont(bold);
  top->addWidget(destino, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("Importar datos de:"), this), 1, 0);
  m_archivo = Named(new QLabel(this), "lblArchivo");
  top->addWidget(m_archivo, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("Tabla / Hoja:"), this), 2, 0);
  m_tablas = Named(new QComboBox(this), "cbTablas");
  top->addWidget(m_tablas, 2, 1);
  top->setColumnStretch(1, 1);
  layout->addLayout(top);
  m_pages = Named(new QTabWidget(this), "pcPaginas");
  m_pages->addTab(BuildFields(), QStringLiteral("Campos"));
  m_pages->addTab(BuildData(), QStringLiteral("Datos"));
  m_pages->addTab(BuildImportTab(), QStringLiteral("Importar"));
  layout->addWidget(m_pages, 1);
  auto* buttons = new QHBoxLayout;
  m_previous = Named(new QPushButton(QStringLiteral("&Anterior"), this), "btnAnterior");
  m_next = Named(new QPushButton(QStringLiteral("&Siguiente"), this), "btnSiguiente");
  auto* close = Named(new QPushButton(QStringLiteral("&Cerrar"), this), "btnCerrar");
  buttons->addWidget(m_previous);
  buttons->addWidget(m_next);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // The tab index plus or minus one is cast to TPagina, which only holds because the tabs were
  // added in the enum's order; UpdateButtons disables the button at either end, so the index never
  // leaves 0..2.
  connect(m_previous, &QPushButton::clicked, this,
          [this] { ShowPage(static_cast<TPagina>(m_pages->currentIndex() - 1)); });
  connect(m_next, &QPushButton::clicked, this,
          [this] { ShowPage(static_cast<TPagina>(m_pages->currentIndex() + 1)); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pages, &QTabWidget::currentChanged, this, [this] { UpdateButtons(); });
  // Picking another table reloads it, which discards the current mapping; a failure is handled
  // inside GuardedAction, and the fields tab is shown either way.
  connect(m_tablas, &QComboBox::activated, this, [this](int index) {
    GuardedAction([this, index] { CargaTabla(m_tablas->itemText(index)); });
    ShowPage(pgCampos);
  });
  resize(720, 560);
}

QWidget* TFRMImportacion::BuildFields() {
  auto* page = Named(new QWidget(this), "tsCampos");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(
      QStringLiteral("Campos que se pueden importar (Campo Destino  <==  Campo Origen o \"Valor\")"), page));
  m_campos = Named(new QListWidget(page), "clbCampos");
  layout->addWidget(m_campos, 1);
  auto* row = new QHBoxLayout;
  m_asignar = Named(new QPushButton(QStringLiteral("&Asignar campo o valor"), page), "btnAsignar");
  row->addWidget(m_asignar);
  row->addStretch(1);
  layout->addLayout(row);
  // The menu belongs to the button and starts empty; LlenaMenu refills it after each table load.
  m_menu = Named(new QMenu(m_asignar), "pmAsignar");
  connect(m_asignar, &QPushButton::clicked, this, [this] { GuardedAction([this] { ShowAssignMenu(); }); });
  // The list row is used as the mapping index, which holds because ShowFields adds one item per
  // m_mapeo entry, in order.
  connect(m_campos, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // While ShowFields rebuilds the list, the setCheckState calls there must not be written back
    // into the mapping.
    if (m_filling) return;
    const int index = m_campos->row(item);
    TCampoDestino& campo = m_mapeo[index];
    const bool checked = item->checkState() == Qt::Checked;
    // Checking a field that has neither a column nor a value is undone, and the assign menu opens
    // for that field instead; m_filling keeps the uncheck from re-entering this handler.
    if (checked && campo.columna.isEmpty() && campo.valorFijo.isEmpty()) {
      // Nothing to import yet: the person picks the column or the value first.
      m_filling = true;
      item->setCheckState(Qt::Unchecked);
      m_filling = false;
      m_campos->setCurrentRow(index);
      GuardedAction([this] { ShowAssignMenu(); });
      return;
    }
    campo.importa = checked;
    ShowPreview();
  });
  return page;
}

QWidget* TFRMImportacion::BuildData() {
  auto* page = Named(new QWidget(this), "tsDatos");
  auto* layout = new QVBoxLayout(page);
  // The model only holds a pointer to m_table; it is detached before m_table changes and
  // reattached after.
  m_model = new TImportTableModel(this);
  m_datos = Named(new QTableView(page), "dbgDatos");
  m_datos->setModel(m_model);
  m_datos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_datos->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_datos->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_datos->verticalHeader()->setDefaultSectionSize(m_datos->fontMetrics().height() + 6);
  m_datos->setWordWrap(false);
  layout->addWidget(m_datos, 3);
  m_tituloVista =
      Named(new QLabel(QStringLiteral("Campos y valores que se van a importar"), page), "lblVista");
  layout->addWidget(m_tituloVista);
  m_vista = Named(new QTableWidget(0, 2, page), "sgVistaPrevia");
  m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_vista->horizontalHeader()->hide();
  m_vista->verticalHeader()->hide();
  // The preview rows get the same height as the data grid's rows, so both tables read alike.
  m_vista->verticalHeader()->setDefaultSectionSize(m_datos->verticalHeader()->defaultSectionSize());
  m_vista->horizontalHeader()->setStretchLastSection(true);
  m_vista->setWordWrap(false);
  layout->addWidget(m_vista, 2);
  // Moving to another source row refreshes the preview for that row.
  connect(m_datos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { ShowPreview(); });
  return page;
}

QWidget* TFRMImportacion::BuildImportTab() {
  auto* page = Named(new QWidget(this), "tsImportar");
  auto* layout = new QVBoxLayout(page);
  auto* notice = Named(
      new QLabel(
          QString::fromUtf8(
              "Importante: Si el contenido del campo orígen tiene un tamaño superior al permitido en el "
              "campo destino, durante el proceso de importación el campo se recortará automáticamente a "
              "la cantidad de caracteres permitidos."),
          page),
      "lblImportante");
  notice->setWordWrap(true);
  layout->addWidget(notice);
  auto* box = Named(new QGroupBox(QStringLiteral("Registros a importar"), page), "rgRegistros");
  auto* choices = new QHBoxLayout(box);
  // The captions and names are in TRegistros order, so m_registros[rgActual], [rgSeleccion] and
  // [rgTodos] match the enum; the button group makes the three choices exclusive.
  const char* const captions[] = {"Actual", "Selección", "Todos"};
  const char* const names[] = {"rbActual", "rbSeleccion", "rbTodos"};
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    m_registros[i] = Named(new QRadioButton(QString::fromUtf8(captions[i]), box), names[i]);
    group->addButton(m_registros[i]);
    choices->addWidget(m_registros[i]);
  }
  // Importing the current row is the default choice.
  m_registros[rgActual]->setChecked(true);
  layout->addWidget(box);
  auto* run = Named(new QPushButton(QStringLiteral("&IMPORTAR"), page), "btnImportar");
  auto* row = new QHBoxLayout;
  row->addWidget(run);
  row->addStretch(1);
  layout->addLayout(row);
  m_resumen = Named(new QLabel(page), "lblResultado");
  layout->addWidget(m_resumen);
  m_rechazadas = Named(new QListWidget(page), "lbRechazadas");
  layout->addWidget(m_rechazadas, 1);
  connect(run, &QPushButton::clicked, this, [this] { GuardedAction([this] { EjecutaImportacion(); }); });
  return page;
}

// An empty path means the picker was cancelled: false is returned and no state is touched.
bool TFRMImportacion::AbreArchivo() {
  const QString file =
      Dialogs::Current().PickOpenFile(QStringLiteral("Importar datos de alumnos"), QString(), FileFilter());
  return !file.isEmpty() && AbreArchivo(file);
}

// Returns true only when the whole sequence ran without throwing. Any error, including a file with
// no tables, is handled by GuardedAction and leaves loaded false; by then the previous table and
// sheet list have already been cleared.
bool TFRMImportacion::AbreArchivo(const QString& file) {
  bool loaded = false;
  GuardedAction([&] {
    // The model is detached first because it points at m_table, which is reset on the next line.
    m_model->SetTable(nullptr);
    m_table = {};
    m_source = OpenImportSource(file);
    const QString full = QFileInfo(file).absoluteFilePath();
    m_archivo->setText(full);
    m_archivo->setToolTip(full);
    m_tablas->clear();
    const QStringList tables = m_source->Tables();
    m_tablas->addItems(tables);
    if (tables.isEmpty()) throw Exception(QStringLiteral("El archivo no contiene ninguna tabla ni hoja"));
    CargaTabla(tables.front());
    loaded = true;
  });
  return loaded;
}

// Requires m_source from a successful AbreArchivo. Reading warnings are shown, but loading
// continues. The mapping is rebuilt from the new columns, so earlier assignments are lost. If name
// is not among the sheets, findText gives -1 and the combo shows no selection.
void TFRMImportacion::CargaTabla(const QString& name) {
  m_tablas->setCurrentIndex(m_tablas->findText(name));
  // Detach, read, attach: the view must not see m_table while it is being replaced.
  m_model->SetTable(nullptr);
  m_table = m_source->Read(name);
  m_model->SetTable(&m_table);
  if (!m_table.warnings.isEmpty())
    Dialogs::Current().Notify(QStringLiteral("Importar datos de alumnos"), m_table.warnings.join(u'\n'),
                              TDialogIcon::Warning);
  // Each column as wide as its name and its values; a long address or note is read
  // whole in the preview below.
  ColumnFit::FitColumns(m_datos, kLongestColumn);
  // Making the first row current triggers ShowPreview while the old mapping is still in place;
  // ShowFields below refreshes the preview with the new mapping.
  if (!m_table.rows.isEmpty()) m_datos->setCurrentIndex(m_model->index(0, 0));
  m_mapeo = StudentImport::MapeoPorDefecto(m_table.columns);
  ShowFields();
  LlenaMenu();
}

// Rebuilds the whole list from m_mapeo, keeping the selected row, and ends by refreshing the
// preview.
void TFRMImportacion::ShowFields() {
  const int selected = m_campos->currentRow();
  m_filling = true;
  m_campos->clear();
  for (const TCampoDestino& campo : m_mapeo) {
    auto* item = new QListWidgetItem(Linea(campo), m_campos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(campo.importa ? Qt::Checked : Qt::Unchecked);
  }
  m_campos->setCurrentRow(selected);
  m_filling = false;
  ShowPreview();
}

// For each flagged field, uses the fixed value, or else the cell of the current row in the column
// named campo.columna. For columns {Nombre, DNI}, a field mapped to DNI on row 2 reads rows[2][1].
// An unknown column name gives index -1, and value() then returns a null QVariant, so the preview
// cell stays empty. The preview and its title are hidden when no field is flagged.
void TFRMImportacion::ShowPreview() {
  const int row = m_datos->currentIndex().row();
  QList<const TCampoDestino*> flagged;
  for (const TCampoDestino& campo : m_mapeo)
    if (campo.importa) flagged << &campo;
  m_vista->setVisible(!flagged.isEmpty());
  m_tituloVista->setVisible(!flagged.isEmpty());
  m_vista->setRowCount(static_cast<int>(flagged.size()));
  for (int i = 0; i < flagged.size(); ++i) {
    const TCampoDestino& campo = *flagged.at(i);
    QString value = campo.valorFijo;
    if (value.isEmpty() && row >= 0) {
      const QVariant cell =
          m_table.rows.value(row).value(static_cast<int>(m_table.columns.indexOf(campo.columna)));
      if (!cell.isNull()) value = StudentImport::ValueText(cell);
    }
    m_vista->setItem(i, 0, new QTableWidgetItem(campo.titulo));
    m_vista->setItem(i, 1, new QTableWidgetItem(value));
  }
  ColumnFit::FitColumns(m_vista, kLongestColumn);
}

// Rebuilt for each table: first the fixed-value entry, then one entry per source column. Each
// action reads the selected row when it is triggered, so it applies to whichever field is selected
// at that moment.
void TFRMImportacion::LlenaMenu() {
  m_menu->clear();
  m_menu->addAction(kAsignarValor, this,
                    [this] { GuardedAction([this] { AskValue(m_campos->currentRow()); }); });
  for (const QString& column : m_table.columns)
    m_menu->addAction(column, this, [this, column] { AssignColumn(m_campos->currentRow(), column); });
}

// Throws, and the caller shows the message, when no field is selected; otherwise the menu opens
// just below the button's left corner.
void TFRMImportacion::ShowAssignMenu() {
  if (m_campos->currentRow() < 0)
    throw Exception(QStringLiteral("Primero es necesario seleccionar un campo de destino"));
  m_menu->popup(m_asignar->mapToGlobal(QPoint(0, m_asignar->height())));
}

// An index outside the mapping is ignored. The column and the fixed value exclude each other, and
// the field is flagged only when the column is non-empty, so assigning an empty column unflags it.
void TFRMImportacion::AssignColumn(int index, const QString& column) {
  if (index < 0 || index >= m_mapeo.size()) return;
  TCampoDestino& campo = m_mapeo[index];
  campo.columna = column;
  campo.valorFijo.clear();
  campo.importa = !column.isEmpty();
  ShowFields();
}

// Same rule as AssignColumn: setting a value clears the column, and an empty value unflags the
// field.
void TFRMImportacion::AssignValue(int index, const QString& value) {
  if (index < 0 || index >= m_mapeo.size()) return;
  TCampoDestino& campo = m_mapeo[index];
  campo.valorFijo = value;
  campo.columna.clear();
  campo.importa = !value.isEmpty();
  ShowFields();
}

// The current fixed value is offered as the default. Cancelling leaves the mapping unchanged,
// while accepting an empty text clears the field through AssignValue.
void TFRMImportacion::AskValue(int index) {
  if (index < 0 || index >= m_mapeo.size()) return;
  QString value = m_mapeo.at(index).valorFijo;
  if (Dialogs::Current().InputText(QStringLiteral("ASIGNAR UN VALOR FIJO A ESTE CAMPO"),
                                   QStringLiteral("Valor:"), value))
    AssignValue(index, value);
}

// Indexes the radio buttons by the enum, with the same effect as clicking the matching choice.
void TFRMImportacion::ChooseRows(TRegistros registros) { m_registros[registros]->setChecked(true); }

// All gives 0..n-1. Selection gives the selected rows in the order the selection model returns
// them. Current gives one row, or none when there is no current index, and the import then gets an
// empty list.
QList<int> TFRMImportacion::Rows() const {
  QList<int> rows;
  if (m_registros[rgTodos]->isChecked()) {
    rows.reserve(m_table.rows.size());
    for (int i = 0; i < m_table.rows.size(); ++i) rows << i;
  } else if (m_registros[rgSeleccion]->isChecked()) {
    for (const QModelIndex& index : m_datos->selectionModel()->selectedRows()) rows << index.row();
  } else if (m_datos->currentIndex().isValid()) {
    rows << m_datos->currentIndex().row();
  }
  return rows;
}

// The previous result is cleared and shown first, so that if ImportStudents throws, the window
// does not present the last run's outcome as this one's.
void TFRMImportacion::EjecutaImportacion() {
  m_resultado = {};
  ShowResult();
  m_resultado = StudentImport::ImportStudents(m_db, m_table, m_mapeo, Rows(), m_centro);
  ShowResult();
}

// An empty result clears the summary. An accepted run reports the imported count and the number of
// refused rows; a refused run reports that no student was imported. Refused rows are listed in
// both cases.
void TFRMImportacion::ShowResult() {
  m_rechazadas->clear();
  for (const TRefusedRow& row : m_resultado.rechazadas)
    m_rechazadas->addItem(QStringLiteral("Fila %1: %2").arg(row.fila).arg(row.motivo));
  if (m_resultado.importadas.isEmpty() && m_resultado.rechazadas.isEmpty()) {
    m_resumen->clear();
    return;
  }
  m_resumen->setText(m_resultado.aceptada
                         ? QStringLiteral("Alumnos importados: %1. Filas no importadas: %2.")
                               .arg(m_resultado.importados)
                               .arg(m_resultado.rechazadas.size())
                         : QStringLiteral("Proceso no aceptado: no se ha importado ningún alumno."));
}

// No range check is done here; callers pass a TPagina value or a neighbour of the current tab,
// which UpdateButtons keeps in range.
void TFRMImportacion::ShowPage(TPagina page) {
  m_pages->setCurrentIndex(page);
  UpdateButtons();
}

void TFRMImportacion::UpdateButtons() {
  m_previous->setEnabled(m_pages->currentIndex() > 0);
  m_next->setEnabled(m_pages->currentIndex() < m_pages->count() - 1);
}
