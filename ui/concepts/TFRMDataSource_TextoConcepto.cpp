/*
 * Builds the dialog for editing a concept's coded text with a live preview. The text line, the
 * month radio group and the field menu all lead to Refresh. Refresh asks ConceptTextEditor::Vista
 * for the text as it would read in the chosen month of the year taken from `today`. InsertField
 * replaces the selection, or inserts at the caret, through ConceptTextEditor::InsertField, and the
 * new text reaches the preview through textChanged. ConceptTextWindow wraps the dialog as an
 * editor function that writes the text back only when Aceptar closes it.
 */
#include "ui/concepts/TFRMDataSource_TextoConcepto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "domain/concepts/ConceptText.h"
#include "domain/concepts/ConceptTextEditor.h"
#include "platform/zul/windows/ModalRunner.h"

namespace {

// Plain-text format keeps the label from reading its text as rich text.
QLabel* Text(const QString& name, const QString& text, QWidget* parent, bool wrap = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// m_year is fixed here from `today`: the person can change the example month but never the year.
TFRMDataSource_TextoConcepto::TFRMDataSource_TextoConcepto(const QString& text, const QDate& today,
                                                           QWidget* parent)
    : QDialog(parent),
      m_year(today.year()),
      m_text(new QLineEdit(this)),
      m_preview(new QLineEdit(this)),
      m_months(new QButtonGroup(this)),
      m_insert(Button(QStringLiteral("btnInsertarCampo"), QStringLiteral("INSERTAR CAMPO"), this)),
      m_menu(new QMenu(this)) {
  setObjectName(QStringLiteral("TFRMDataSource_TextoConcepto"));
  setWindowTitle(QStringLiteral("Codificación del Concepto"));

  m_text->setObjectName(QStringLiteral("ebTexto"));
  // With a maximum length set, a longer initial text is cut to that length when setText is called.
  m_text->setMaxLength(ConceptTextEditor::kLargoConcepto);
  m_text->setText(text);
  // Makes the line wide enough for about 70 average characters.
  m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 70);
  m_preview->setObjectName(QStringLiteral("ebTextoFormateado"));
  m_preview->setReadOnly(true);

  m_menu->setObjectName(QStringLiteral("pmCampos"));
  const QStringList& entries = ConceptTextEditor::MenuEntries();
  // Each action captures its own position i, which InsertField maps back to the same MenuEntries
  // item.
  for (int i = 0; i < entries.size(); ++i) m_menu->addAction(entries[i], this, [this, i] { InsertField(i); });
  connect(m_insert, &QPushButton::clicked, this,
          [this] { m_menu->popup(m_insert->mapToGlobal(QPoint(0, m_insert->height()))); });

  auto* textRow = new QHBoxLayout;
  textRow->addWidget(m_text, 1);
  textRow->addWidget(m_insert);

  auto* box = new QGroupBox(QStringLiteral(" Mes del ejemplo: "), this);
  box->setObjectName(QStringLiteral("rgMesEjemplo"));
  auto* grid = new QGridLayout(box);
  // Four columns, filled down each column as the months follow.
  for (int month = 1; month <= 12; ++month) {
    auto* radio = new QRadioButton(ConceptText::MonthName(month), box);
    radio->setObjectName(QStringLiteral("rbMes%1").arg(month));
    m_months->addButton(radio, month);
    // Row (month-1)%3 and column (month-1)/3 give three rows by four columns. For example, month 5
    // lands in row 1, column 1, and month 12 in row 2, column 3.
    grid->addWidget(radio, (month - 1) % 3, (month - 1) / 3);
  }
  m_months->button(today.month())->setChecked(true);

  auto* ok = Button(QStringLiteral("btnAceptar"), QStringLiteral("Aceptar"), this);
  auto* cancel = Button(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text(QStringLiteral("lblTexto"), QStringLiteral("Texto del concepto codificado:"), this));
  layout->addLayout(textRow);
  layout->addWidget(
      Text(QStringLiteral("lblNota"),
           QStringLiteral("Nota: En el texto del concepto codificado es posible insertar ciertos campos "
                          "que en el momento de generar los recibos/facturas se reemplazarán por su "
                          "valor (número del año o nombre del mes)."),
           this, true));
  layout->addWidget(
      Text(QStringLiteral("lblSimulacion"),
           QStringLiteral("Aquí puede hacer una simulación y ver como quedará el texto de los "
                          "recibos/facturas una vez sean substituidos los valores de los campos según "
                          "el mes en que sean generados."),
           this, true));
  layout->addWidget(box);
  layout->addWidget(Text(QStringLiteral("lblEjemplo"),
                         QStringLiteral("Ejemplo del concepto tal y como aparecerá en el recibo/factura:"),
                         this));
  layout->addWidget(m_preview);
  layout->addLayout(buttons);

  connect(m_text, &QLineEdit::textChanged, this, &TFRMDataSource_TextoConcepto::Refresh);
  // idToggled also fires for the button being unchecked. Refreshing only for the checked one
  // avoids computing the preview twice per change.
  connect(m_months, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) Refresh();
  });
  // The month and text were set before these connections existed, so the first preview is computed
  // here.
  Refresh();
}

QString TFRMDataSource_TextoConcepto::Texto() const { return m_text->text(); }

QString TFRMDataSource_TextoConcepto::Vista() const { return m_preview->text(); }

// Returns -1 if no month button is checked.
int TFRMDataSource_TextoConcepto::ExampleMonth() const { return m_months->checkedId(); }

void TFRMDataSource_TextoConcepto::SetExampleMonth(int month) {
  // A month outside 1..12 has no button and is ignored, leaving the current month as it was.
  if (QAbstractButton* radio = m_months->button(month)) radio->setChecked(true);
}

void TFRMDataSource_TextoConcepto::InsertField(int entry) {
  // An out-of-range entry gets an empty name from value() instead of failing.
  const QString placeholder = ConceptTextEditor::Placeholder(ConceptTextEditor::MenuEntries().value(entry));
  const bool selected = m_text->hasSelectedText();
  // With a selection, the placeholder replaces exactly the selected range (start and length);
  // otherwise it is inserted at the caret with length 0.
  const ConceptTextEditor::TInsertion result = ConceptTextEditor::InsertField(
      m_text->text(), selected ? m_text->selectionStart() : m_text->cursorPosition(),
      selected ? static_cast<int>(m_text->selectedText().size()) : 0, placeholder);
  // setText emits textChanged, which refreshes the preview before the caret is placed.
  m_text->setText(result.text);
  m_text->setCursorPosition(result.caret);
  m_text->setFocus();
}

void TFRMDataSource_TextoConcepto::Refresh() {
  m_preview->setText(ConceptTextEditor::Vista(m_year, ExampleMonth(), m_text->text()));
}

TTextoConceptoEditor ConceptTextWindow() {
  return [](QString& text) {
    TFRMDataSource_TextoConcepto window(text, QDate::currentDate(), QApplication::activeWindow());
    // On cancel the caller's text is left untouched.
    if (RunModal(window) != QDialog::Accepted) return kZULModalCancel;
    text = window.Texto();
    return kZULModalOk;
  };
}
