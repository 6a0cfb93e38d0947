/*
 * Implements the editor of a report-card concept's definition as two memos with one item per line,
 * and the seam function that runs it. The constructor fills the memos from the definition,
 * connects both to Refresh so the counts follow every edit, and focuses one memo by operation.
 * Aceptar checks the parsed Definition with GradeCodec::ExigeLargo and accepts only when it
 * passes. GradesWindow writes the definition back only after an accepted run.
 */
#include "ui/reportcards/TFRMDataSource_Notas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/windows/ModalRunner.h"

namespace {

// One item per line; a line break at the very end adds no item.
QStringList Items(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  // An empty memo gives no items instead of the single empty item that split would return.
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QLatin1Char('\n'));
  // Only one trailing empty line is dropped: "a\n\n" still gives "a" and an empty item, and blank
  // lines in the middle stay as empty items.
  if (lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

QPlainTextEdit* Memo(const QString& name, const QStringList& items, QWidget* parent) {
  // Joining with line breaks reverses Items, so a list without a trailing empty item reads back
  // unchanged.
  auto* memo = new QPlainTextEdit(items.join(QLatin1Char('\n')), parent);
  memo->setObjectName(name);
  // Without wrapping, each visible line is exactly one item.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

QLabel* Label(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TFRMDataSource_Notas::TFRMDataSource_Notas(const GradeCodec::TDefinition& definicion,
                                           const QString& operacion, QWidget* parent)
    : QDialog(parent),
      m_subconceptos(Memo(QStringLiteral("mSubconceptos"), definicion.subconceptos, this)),
      m_valores(Memo(QStringLiteral("mValores"), definicion.valores, this)),
      m_numSubconceptos(Label(QStringLiteral("lblNumSubconceptos"), QString(), this)),
      m_numValores(Label(QStringLiteral("lblNumValores"), QString(), this)) {
  setObjectName(QStringLiteral("TFRMDataSource_Notas"));
  setWindowTitle(QStringLiteral("Lista de Valores"));

  auto* ok = new QPushButton(QStringLiteral("Aceptar (F12)"), this);
  ok->setObjectName(QStringLiteral("btnAceptar"));
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  connect(ok, &QPushButton::clicked, this, &TFRMDataSource_Notas::Aceptar);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this,
          &TFRMDataSource_Notas::Aceptar);

  auto* grid = new QGridLayout;
  grid->addWidget(Label(QStringLiteral("lblSubconceptos"), QStringLiteral("Listado de Subconceptos:"), this),
                  0, 0);
  grid->addWidget(m_numSubconceptos, 0, 1, Qt::AlignRight);
  grid->addWidget(m_subconceptos, 1, 0, 1, 2);
  grid->addWidget(Label(QStringLiteral("lblValores"), QStringLiteral("Listado de Valores posibles:"), this),
                  0, 2);
  grid->addWidget(m_numValores, 0, 3, Qt::AlignRight);
  grid->addWidget(m_valores, 1, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(560, 360);

  connect(m_subconceptos, &QPlainTextEdit::textChanged, this, &TFRMDataSource_Notas::Refresh);
  connect(m_valores, &QPlainTextEdit::textChanged, this, &TFRMDataSource_Notas::Refresh);
  // Called once by hand because the memos got their text before textChanged was connected; then
  // the value memo takes the focus for MODIFICA_NOTAS, compared case-insensitively, and the
  // subconcept memo for any other operation.
  Refresh();
  (operacion.compare(QLatin1String("MODIFICA_NOTAS"), Qt::CaseInsensitive) == 0 ? m_valores : m_subconceptos)
      ->setFocus();
}

GradeCodec::TDefinition TFRMDataSource_Notas::Definition() const {
  return {Items(m_subconceptos), Items(m_valores)};
}

void TFRMDataSource_Notas::Aceptar() {
  try {
    // When ExigeLargo throws an Exception, its message is shown as an error and the return keeps
    // the window open with the edits.
    GradeCodec::ExigeLargo(Definition());
  } catch (const Exception& e) {
    Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    return;
  }
  accept();
}

void TFRMDataSource_Notas::Refresh() {
  // The counts come from Items, so a trailing line break adds nothing to them.
  m_numSubconceptos->setText(QString::number(Items(m_subconceptos).size()) + QStringLiteral(" concepto/s"));
  m_numValores->setText(QString::number(Items(m_valores).size()) + QStringLiteral(" valor/es"));
}

TGradesEditor GradesWindow() {
  return [](GradeCodec::TDefinition& definicion, const QString& operacion) {
    TFRMDataSource_Notas window(definicion, operacion, QApplication::activeWindow());
    if (RunModal(window) != QDialog::Accepted) return kZULModalCancel;
    // The caller's definition is replaced only on OK; on cancel it keeps its old content.
    definicion = window.Definition();
    return kZULModalOk;
  };
}
