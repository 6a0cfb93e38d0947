/*
 * Edits the program options, held as one TOptions in the database. The constructor builds five
 * tabs, hides the Norma 19 one and reads the stored options. It copies them into the widgets with
 * Show and greys the dependent fields with Enable. Enable runs again whenever the header or footer
 * line count or the numbering-at-collection box is clicked. Aceptar gathers every widget into a
 * TOptions with Opciones, writes it and closes. The event filter limits the keys of the SEPA
 * concept and lets Delete clear the invoice format.
 */
#include "ui/options/TFRMOpciones.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "domain/invoices/InvoiceTotals.h"
#include "platform/zul/windows/GuardedAction.h"
#include "reports/ReportCatalog.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/resources/ResourceFile.h"

namespace {

// Plain text makes captions show '<' or '&' literally instead of as rich text; the object name is
// set only when one is given.
QLabel* Label(const QString& text, QWidget* parent, const QString& name = QString()) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QCheckBox* Box(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* FixedEdit(const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(OptionsCore::kLineLength);
  edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The maximum length keeps a line within kLineLength characters, and the minimum width fits
  // kLineLength + 2 'M' characters of the fixed font, so a full line shows without scrolling.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(OptionsCore::kLineLength + 2, u'M')));
  return edit;
}

// A radio group of items numbered from 0 in a box.
QGroupBox* Radios(const QString& name, const QString& title, const QStringList& items, QButtonGroup*& group,
                  QWidget* parent, bool across = false) {
  // The button group is made a child of the box and handed back through the reference, so the
  // caller can connect to it and read checkedId.
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  group = new QButtonGroup(box);
  // The static_cast gives both branches of the conditional one type.
  QBoxLayout* layout = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items.at(i), box);
    // Each button is named after the box plus its index, such as rgNLineasPie2. The index is also
    // the group id, so checkedId gives the chosen item, or -1 when none is checked.
    radio->setObjectName(name + QString::number(i));
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  return box;
}

void Check(QButtonGroup* group, int item) {
  // An item outside the group, such as 5 for the three footer radios, finds no button and changes
  // nothing.
  if (QAbstractButton* button = group->button(item)) button->setChecked(true);
}

// White when enabled, grey (222, 222, 222) when not.
void Paint(QLineEdit* edit, bool enabled) {
  // Both the enabled state and the background change, so a line excluded by the header or footer
  // count turns grey but keeps its text, which Opciones still saves.
  edit->setEnabled(enabled);
  edit->setStyleSheet(enabled ? QStringLiteral("background-color: rgb(255, 255, 255);")
                              : QStringLiteral("background-color: rgb(222, 222, 222);"));
}

}  // namespace

TFRMOpciones::TFRMOpciones(TDataBaseZUL& db, QWidget* parent) : QDialog(parent), m_db(db) {
  setObjectName(QStringLiteral("FRMOpciones"));
  setWindowTitle(QStringLiteral("Opciones"));
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("pcOpciones"));
  m_tabs->addTab(MakeMiscTab(), QStringLiteral("Varios"));
  m_tabs->addTab(MakeInvoicingTab(), QStringLiteral("Facturar"));
  m_tabs->addTab(MakeOldDetailTab(), QStringLiteral("Detalle del Recibo (Formato Antiguo)"));
  m_tabs->addTab(MakeSepaDetailTab(), QStringLiteral("Detalle del Recibo (Formato SEPA)"));
  // The hidden tab is still filled by Show and read by Opciones, so its values go back to the
  // database unchanged.
  const int norma19 = m_tabs->addTab(MakeNorma19(), QStringLiteral("Norma 19"));
  m_tabs->setTabVisible(norma19, false);

  auto* accept = new QPushButton(QStringLiteral("Aceptar"), this);
  accept->setObjectName(QStringLiteral("btnAceptar"));
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // Neither button is auto-default, so Enter in a field does not press Aceptar or Cancelar.
  accept->setAutoDefault(false);
  cancel->setAutoDefault(false);
  // If Aceptar throws, the guard stops it before accept is reached, so the dialog stays open.
  connect(accept, &QPushButton::clicked, this, [this] { GuardedAction([this] { Aceptar(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(buttons);

  // Show must come before Enable, because Enable reads the header and footer counts and the
  // numbering box that Show sets.
  Show(OptionsCore::Read(m_db));
  Enable();
  m_tabs->setCurrentIndex(0);
}

QWidget* TFRMOpciones::MakeMiscTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsVarios"));
  m_siguienteCodAlumno = new QLineEdit(page);
  m_siguienteCodAlumno->setObjectName(QStringLiteral("ebSiguienteCodAlumno"));
  m_formatoFactura = new QComboBox(page);
  m_formatoFactura->setObjectName(QStringLiteral("cbFormatoFactura"));
  // The combo is filtered so that Delete can clear the choice; see eventFilter.
  m_formatoFactura->installEventFilter(this);
  std::vector<TFormatoInforme> formats;
  for (const TReportEntry& report : InvoiceFormats(AppResources()))
    formats.push_back({report.name, report.id});
  // Each combo item's data is the report number; Opciones reads it back, and Show finds the index
  // from the number through m_formatos.
  m_formatos = OptionsCore::InvoiceFormatList(std::move(formats));
  for (const TFormatoInforme& format : m_formatos) m_formatoFactura->addItem(format.name, format.number);
  auto* check = new QPushButton(QStringLiteral("Comprueba la integridad de las facturas"), page);
  check->setObjectName(QStringLiteral("btnCompruebaFacturas"));
  check->setAutoDefault(false);
  connect(check, &QPushButton::clicked, this,
          [this] { GuardedAction([this] { InvoiceTotals::RecalculaFacturasConDescuento(m_db); }); });
  auto* grid = new QGridLayout(page);
  grid->addWidget(Label(QStringLiteral("Código del siguiente alumno:"), page), 0, 0);
  grid->addWidget(m_siguienteCodAlumno, 0, 1);
  grid->addWidget(Label(QStringLiteral("Formato de Recibo/Factura predeterminado:"), page), 1, 0);
  grid->addWidget(m_formatoFactura, 1, 1);
  grid->addWidget(check, 2, 0, 1, 2, Qt::AlignLeft);
  // The empty fourth row takes the spare height, keeping the fields at the top.
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(1, 1);
  return page;
}

QWidget* TFRMOpciones::MakeInvoicingTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsFacturar"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Label(ccExeTranslate(10201), page, QStringLiteral("lblCaptionGenerar")));
  auto* mode = new QGroupBox(QStringLiteral(" Modo de Facturar: "), page);
  mode->setObjectName(QStringLiteral("gbModoFacturar"));
  m_porAlumno = new QRadioButton(ccExeTranslate(10207), mode);
  m_porAlumno->setObjectName(QStringLiteral("rgAgruparPorAlumno"));
  m_porMatricula = new QRadioButton(ccExeTranslate(10208), mode);
  m_porMatricula->setObjectName(QStringLiteral("rgAgruparPorMatricula"));
  auto* modeLayout = new QVBoxLayout(mode);
  modeLayout->addWidget(m_porAlumno);
  modeLayout->addWidget(m_porMatricula);
  modeLayout->addWidget(Label(QStringLiteral("(Excepto matrículas con cobro separado)"), mode));
  layout->addWidget(mode);
  m_numerarFacturas = Box(QStringLiteral("cbNumerarFacturas"), ccExeTranslate(10205), page);
  m_permitirManuales = Box(QStringLiteral("cbPermitirCrearFacturasManualmente"), ccExeTranslate(10206), page);
  m_duplicadosFecha = Box(QStringLiteral("cbProtegerDuplicadosPorFechaFactura"),
                          QStringLiteral("No facturar si ya está facturado en la misma fecha"), page);
  m_duplicadosConcepto = Box(QStringLiteral("cbProtegerDuplicadosPorConcepto"),
                             QStringLiteral("No facturar si el concepto está facturado (mes y año)"), page);
  m_alumnoRelacionado =
      Box(QStringLiteral("cbFacturarAlAlumnoRelacionado"),
          QStringLiteral("Al facturar vincular los recibos/facturas al alumno relacionado"), page);
  m_fechaBaja =
      Box(QStringLiteral("cbComprobarFechaBajaMatriculasAlFacturar"),
          QStringLiteral("Comprobar si hay matrículas con fecha de baja anterior o igual a la fecha de "
                         "facturación."),
          page);
  for (QCheckBox* box : {m_numerarFacturas, m_permitirManuales, m_duplicadosFecha, m_duplicadosConcepto,
                         m_alumnoRelacionado, m_fechaBaja})
    layout->addWidget(box);
  layout->addSpacing(12);
  layout->addWidget(Label(ccExeTranslate(10202), page, QStringLiteral("lblCaptionCobrar")));
  m_numerarAlCobrar = Box(QStringLiteral("cbNumerarFacturaAlcobrar"), ccExeTranslate(10203), page);
  m_fechaAlCobrar = Box(QStringLiteral("cbPonerFechaFacturaFechaCobro"), ccExeTranslate(10204), page);
  // clicked, unlike toggled, is not raised by Show's setChecked, so only the user's clicks re-run
  // Enable; the constructor calls Enable once itself.
  connect(m_numerarAlCobrar, &QCheckBox::clicked, this, [this] { Enable(); });
  layout->addWidget(m_numerarAlCobrar);
  auto* indented = new QHBoxLayout;
  // The date box is indented under the numbering box, because Enable makes it depend on that box.
  indented->addSpacing(20);
  indented->addWidget(m_fechaAlCobrar);
  layout->addLayout(indented);
  layout->addStretch(1);
  return page;
}

QWidget* TFRMOpciones::MakeOldDetailTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsDetalleRecibo"));
  auto* layout = new QVBoxLayout(page);
  QLabel* important = Label(QStringLiteral("IMPORTANTE:"), page);
  QFont bold = important->font();
  bold.setBold(true);
  important->setFont(bold);
  layout->addWidget(important);
  layout->addWidget(
      Label(QStringLiteral("Un recibo está formado por 8 LÍNEAS de 80 caracteres cada una."), page));
  QLabel* help =
      Label(QStringLiteral("Seleccione el formato que desee en su recibo introduciendo una cabecera y un "
                           "pie, así como los campos que desee que aparezcan en el cuerpo."),
            page);
  help->setWordWrap(true);
  layout->addWidget(help);
  m_linea1Cab = FixedEdit(QStringLiteral("ebLinea1Cab"), page);
  m_linea2Cab = FixedEdit(QStringLiteral("ebLinea2Cab"), page);
  m_linea3Cab = FixedEdit(QStringLiteral("ebLinea3Cab"), page);
  m_lineaCuerpo = FixedEdit(QStringLiteral("ebLineaCuerpo"), page);
  m_linea1Pie = FixedEdit(QStringLiteral("ebLinea1Pie"), page);
  m_linea2Pie = FixedEdit(QStringLiteral("ebLinea2Pie"), page);
  auto* lines = new QGridLayout;
  lines->addWidget(Label(QStringLiteral("Cabecera"), page), 0, 0, Qt::AlignTop);
  lines->addWidget(m_linea1Cab, 0, 1);
  lines->addWidget(m_linea2Cab, 1, 1);
  lines->addWidget(m_linea3Cab, 2, 1);
  lines->addWidget(Label(QStringLiteral("Cuerpo"), page), 3, 0);
  lines->addWidget(m_lineaCuerpo, 3, 1);
  lines->addWidget(Label(QStringLiteral("Pie"), page), 4, 0, Qt::AlignTop);
  lines->addWidget(m_linea1Pie, 4, 1);
  lines->addWidget(m_linea2Pie, 5, 1);
  layout->addLayout(lines);

  // The header radios run from 0 to 3 and the footer radios from 0 to 2, each id equal to its
  // number of lines.
  QGroupBox* header = Radios(
      QStringLiteral("rgNLineasCabecera"), QStringLiteral("Número de líneas de la cabecera"),
      {QStringLiteral("Ninguna"), QStringLiteral("Una"), QStringLiteral("Dos"), QStringLiteral("Tres")},
      m_nLineasCabecera, page, true);
  QGroupBox* footer = Radios(QStringLiteral("rgNLineasPie"), QStringLiteral("Número de líneas del pie"),
                             {QStringLiteral("Ninguna"), QStringLiteral("Una"), QStringLiteral("Dos")},
                             m_nLineasPie, page, true);
  // idClicked fires only on user clicks, like the numbering box's signal.
  connect(m_nLineasCabecera, &QButtonGroup::idClicked, this, [this] { Enable(); });
  connect(m_nLineasPie, &QButtonGroup::idClicked, this, [this] { Enable(); });
  auto* counts = new QHBoxLayout;
  counts->addWidget(header);
  counts->addWidget(footer);
  layout->addLayout(counts);

  layout->addWidget(Label(QStringLiteral("Campos disponibles para mostrar en el cuerpo del recibo"), page));
  auto* legend = new QGridLayout;
  const QStringList& items = OptionsCore::LeyendaCuerpo();
  // The division rounds up so the items fill three columns: 10 items give 4 per column and columns
  // of 4, 4 and 2, with item i at row i % perColumn and column i / perColumn.
  const int perColumn = (items.size() + 2) / 3;
  for (int i = 0; i < items.size(); ++i)
    legend->addWidget(Label(items.at(i), page), i % perColumn, i / perColumn);
  layout->addLayout(legend);
  layout->addStretch(1);
  return page;
}

QWidget* TFRMOpciones::MakeSepaDetailTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsDetalleReciboSEPA"));
  auto* layout = new QGridLayout(page);
  QLabel* rule = Label(
      QStringLiteral("Según la Norma 19 SEPA un recibo contiene una sola línea de 140 caracteres"), page);
  QLabel* write =
      Label(QStringLiteral("Escriba a continuación el texto que desea que aparezca en el concepto, poniendo "
                           "los campos disponibles de la derecha en el lugar correspondiente según como "
                           "quiera que aparezca en el recibo."),
            page);
  QLabel* each =
      Label(QStringLiteral("Se generará un texto por cada línea de concepto del recibo. Para hacer que "
                           "solamente se muestre el primer valor es necesario poner el texto entre los "
                           "símbolos \"[\" y \"]\"."),
            page);
  for (QLabel* label : {rule, write, each}) label->setWordWrap(true);
  m_conceptoSepa = new QPlainTextEdit(page);
  m_conceptoSepa->setObjectName(QStringLiteral("mFormatoConceptoRecibo"));
  m_conceptoSepa->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_conceptoSepa->setTabChangesFocus(true);
  m_conceptoSepa->installEventFilter(this);
  auto* fields = new QListWidget(page);
  fields->setObjectName(QStringLiteral("lbCamposDisponibles"));
  fields->addItems(OptionsCore::SepaFields());
  // A double-click inserts the field's text at the editor's cursor, which then runs the length
  // check below.
  connect(fields, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { m_conceptoSepa->insertPlainText(item->text()); });
  // The example starts empty and is filled on the first textChanged, which Show raises when it
  // sets the stored concept.
  m_ejemplo = Label(QString(), page, QStringLiteral("lblEjemploSalida"));
  m_ejemplo->setWordWrap(true);
  m_ejemplo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_ejemplo->setStyleSheet(QStringLiteral("QLabel { border: 1px solid gray; padding: 4px; }"));
  connect(m_conceptoSepa, &QPlainTextEdit::textChanged, this, [this] {
    QString text = m_conceptoSepa->toPlainText();
    // setPlainText with the cut text raises textChanged again; that second pass is within the
    // limit and updates the example, so this pass returns. The cursor is moved back to the end
    // after the text is replaced.
    if (text.size() > OptionsCore::kConceptLength) {
      text.truncate(OptionsCore::kConceptLength);
      m_conceptoSepa->setPlainText(text);
      m_conceptoSepa->moveCursor(QTextCursor::End);
      return;
    }
    // The example is built from the text as typed, up to kConceptLength characters.
    m_ejemplo->setText(OptionsCore::SepaConceptExample(text));
  });
  layout->addWidget(rule, 0, 0, 1, 2);
  layout->addWidget(write, 1, 0);
  layout->addWidget(Label(QStringLiteral("Campos disponibles"), page), 1, 1, Qt::AlignBottom);
  layout->addWidget(m_conceptoSepa, 2, 0);
  // The field list spans rows 2 to 4 beside the editor, the help text and the example caption,
  // while the example itself spans both columns.
  layout->addWidget(fields, 2, 1, 3, 1);
  layout->addWidget(each, 3, 0);
  layout->addWidget(Label(QStringLiteral("Ejemplo de salida:"), page), 4, 0, Qt::AlignBottom);
  layout->addWidget(m_ejemplo, 5, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(2, 1);
  return page;
}

QWidget* TFRMOpciones::MakeNorma19() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsCobros"));
  auto* layout = new QVBoxLayout(page);
  // m_formatoN19 ids follow the item order: 0 for the old format, 1 for SEPA.
  layout->addWidget(Radios(QStringLiteral("rgTipoNorma19"), QStringLiteral(" Tipo de Norma 19 "),
                           {QStringLiteral("Norma 19 (Antiguo)"), QStringLiteral("Norma 19 SEPA")},
                           m_formatoN19, page));
  layout->addWidget(Label(QStringLiteral("Versión del cuaderno Norma 19 Sepa core"), page));
  m_versionCuaderno = new QComboBox(page);
  m_versionCuaderno->setObjectName(QStringLiteral("cbVersionCuaderno"));
  // The item order matches the saved value: index 0 is 19143 and index 1 is 19154.
  m_versionCuaderno->addItems(
      {QStringLiteral("19143 - Cuaderno Norma 19 Sepa core estándar"),
       QStringLiteral("19154 - Cuaderno para el cobro de presentaciones en plazo reducido")});
  layout->addWidget(m_versionCuaderno);
  QButtonGroup* reference = nullptr;  // neither filled nor saved
  layout->addWidget(Radios(
      QStringLiteral("rgCodigoReferencia"),
      QStringLiteral(" Código de referencia para la Norma 19:  (Formato antiguo) "),
      {QStringLiteral("El número de cuenta corriente del cliente (CCC)"),
       QStringLiteral("El código del alumno"), QStringLiteral("El NIF del alumno indicado en la factura")},
      reference, page));
  layout->addStretch(1);
  return page;
}

// Show is called once from the constructor; nothing in it runs Enable, so the constructor calls
// that next.
void TFRMOpciones::Show(const TOptions& o) {
  m_siguienteCodAlumno->setText(o.siguienteCodAlumno);
  // IndiceFormato turns the stored report number into the combo index.
  m_formatoFactura->setCurrentIndex(OptionsCore::IndiceFormato(m_formatos, o.formatoFactura));
  (o.agruparPorAlumno ? m_porAlumno : m_porMatricula)->setChecked(true);
  m_numerarFacturas->setChecked(o.numerarFacturas);
  m_permitirManuales->setChecked(o.permitirCrearFacturasManualmente);
  m_duplicadosFecha->setChecked(o.evitarDuplicadosFechaFactura);
  m_duplicadosConcepto->setChecked(o.evitarDuplicadosConceptos);
  m_alumnoRelacionado->setChecked(o.facturarAlAlumnoRelacionado);
  m_numerarAlCobrar->setChecked(o.numerarFacturaAlCobrar);
  m_fechaBaja->setChecked(o.comprobarFechaBajaMatriculas);
  m_fechaAlCobrar->setChecked(o.modificarFechaFacturaAlCobrar);
  m_linea1Cab->setText(o.linea1Cab);
  m_linea2Cab->setText(o.linea2Cab);
  m_linea3Cab->setText(o.linea3Cab);
  m_lineaCuerpo->setText(o.lineaCuerpo);
  m_linea1Pie->setText(o.linea1Pie);
  m_linea2Pie->setText(o.linea2Pie);
  // Check leaves the group as it is when the stored count has no radio.
  Check(m_nLineasCabecera, o.nLineasCabecera);
  Check(m_nLineasPie, o.nLineasPie);
  m_conceptoSepa->setPlainText(o.conceptoSepa);
  Check(m_formatoN19, o.formatoN19);
  m_versionCuaderno->setCurrentIndex(o.versionCuaderno);
}

// Each widget is read back into a fresh TOptions, whatever its enabled state.
TOptions TFRMOpciones::Opciones() const {
  TOptions o;
  o.siguienteCodAlumno = m_siguienteCodAlumno->text();
  // An index of -1, left by Delete in eventFilter, is saved as -1; otherwise the item's report
  // number is saved.
  o.formatoFactura = m_formatoFactura->currentIndex() >= 0 ? m_formatoFactura->currentData().toInt() : -1;
  o.agruparPorAlumno = m_porAlumno->isChecked();
  o.numerarFacturas = m_numerarFacturas->isChecked();
  o.permitirCrearFacturasManualmente = m_permitirManuales->isChecked();
  o.evitarDuplicadosFechaFactura = m_duplicadosFecha->isChecked();
  o.evitarDuplicadosConceptos = m_duplicadosConcepto->isChecked();
  o.facturarAlAlumnoRelacionado = m_alumnoRelacionado->isChecked();
  o.comprobarFechaBajaMatriculas = m_fechaBaja->isChecked();
  o.numerarFacturaAlCobrar = m_numerarAlCobrar->isChecked();
  o.modificarFechaFacturaAlCobrar = m_fechaAlCobrar->isChecked();
  // No radio checked gives -1, which is saved as 0 lines.
  o.nLineasCabecera = std::max(0, m_nLineasCabecera->checkedId());
  o.nLineasPie = std::max(0, m_nLineasPie->checkedId());
  o.linea1Cab = m_linea1Cab->text();
  o.linea2Cab = m_linea2Cab->text();
  o.linea3Cab = m_linea3Cab->text();
  o.lineaCuerpo = m_lineaCuerpo->text();
  o.linea1Pie = m_linea1Pie->text();
  o.linea2Pie = m_linea2Pie->text();
  o.conceptoSepa = m_conceptoSepa->toPlainText();
  o.formatoN19 = m_formatoN19->checkedId();
  // Index 0 saves 0; any other index, -1 included, saves 1.
  o.versionCuaderno = m_versionCuaderno->currentIndex() == 0 ? 0 : 1;
  return o;
}

void TFRMOpciones::Enable() {
  // The counts are clamped the same way Opciones clamps them, so no choice counts as none.
  const TEnabling h =
      OptionsCore::Enabling(std::max(0, m_nLineasCabecera->checkedId()),
                            std::max(0, m_nLineasPie->checkedId()), m_numerarAlCobrar->isChecked());
  Paint(m_linea1Cab, h.linea1Cab);
  Paint(m_linea2Cab, h.linea2Cab);
  Paint(m_linea3Cab, h.linea3Cab);
  Paint(m_linea1Pie, h.linea1Pie);
  Paint(m_linea2Pie, h.linea2Pie);
  // The date box is only enabled or disabled here; its checked state is kept and still saved.
  m_fechaAlCobrar->setEnabled(h.fechaFacturaAlCobrar);
}

void TFRMOpciones::Aceptar() {
  // Write comes first, so if it throws, accept is not reached.
  OptionsCore::Write(m_db, Opciones());
  accept();
}

bool TFRMOpciones::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are filtered, and returning true swallows the key before the watched widget
  // sees it.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_conceptoSepa) {
      const QString text = key->text();
      // Only the first character of the key's text is checked; keys with no text, such as the
      // arrows or Backspace, always pass.
      if (!text.isEmpty() && !OptionsCore::AdmiteCaracter(text.front())) return true;
    } else if (watched == m_formatoFactura && key->key() == Qt::Key_Delete) {
      // Delete clears the selection to index -1, which Opciones saves as -1 for no default format.
      m_formatoFactura->setCurrentIndex(-1);
      return true;
    }
  }
  // Every other event goes on to QDialog's own handling.
  return QDialog::eventFilter(watched, event);
}
