/*
 * Builds the deletion-options window shared by the course and group windows, and the seam function
 * that shows it. The constructor lays out the warning, a group box whose two radios m_options
 * registers under ids 1 and 2, and the Borrar/Cancelar buttons. Choice reads the checked id, and
 * Borrar throws until one is checked. DeletionChoiceWindow picks the subclass by target and
 * returns its Choice only when the window was accepted.
 */
#include "ui/records/TFRMBorrarOpciones.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/ModalRunner.h"
#include "ui/records/TFRMBorrarClase.h"
#include "ui/records/TFRMBorrarCurso.h"

namespace {

// Plain text, so the labels show the strings literally and never read them as rich text.
QLabel* Text(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

TFRMBorrarOpciones::TFRMBorrarOpciones(const QString& objectName, const QString& caption,
                                       const QString& loses, const QString& better, const QString& first,
                                       const QString& second, QWidget* parent)
    : QDialog(parent), m_options(new QButtonGroup(this)) {
  setObjectName(objectName);
  setWindowTitle(caption);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgAviso"));
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  QLabel* important = Text(QStringLiteral("lblImportante"), QStringLiteral("Importante"), this);
  QFont bold = important->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  important->setFont(bold);
  important->setStyleSheet(QStringLiteral("color: #b00000;"));
  auto* texts = new QVBoxLayout;
  texts->addWidget(important);
  texts->addWidget(Text(QStringLiteral("lblPerdera"), loses, this));
  texts->addWidget(Text(QStringLiteral("lblMejorOpcion"), better, this));
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(texts, 1);

  auto* box = new QGroupBox(QStringLiteral(" Opciones de Borrado: "), this);
  box->setObjectName(QStringLiteral("rgOpcionesBorrado"));
  auto* boxLayout = new QVBoxLayout(box);
  // Ids start at 1 because an unchecked QButtonGroup reports -1, which Choice turns into 0: first
  // gets id 1, second id 2.
  int option = 1;
  for (const QString& text : {first, second}) {
    auto* radio = new QRadioButton(text, box);
    radio->setObjectName(QStringLiteral("rbOpcion%1").arg(option));
    m_options->addButton(radio, option++);
    boxLayout->addWidget(radio);
  }

  auto* borrar = new QPushButton(QStringLiteral("Borrar"), this);
  borrar->setObjectName(QStringLiteral("btnBorrar"));
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // Enter must never delete: no button is the default.
  borrar->setAutoDefault(false);
  cancel->setAutoDefault(false);
  // Borrar runs inside GuardedAction; when it throws for a missing choice, accept is never reached
  // and the window stays open.
  connect(borrar, &QPushButton::clicked, this, [this] { GuardedAction([this] { Borrar(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(borrar);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(box);
  layout->addLayout(buttons);
  // The window keeps its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// With nothing checked checkedId is -1, so this gives 0; with the second radio checked it gives 2.
int TFRMBorrarOpciones::Choice() const { return std::max(0, m_options->checkedId()); }

void TFRMBorrarOpciones::Borrar() {
  if (Choice() == 0) throw Exception(QStringLiteral("Debe seleccionar una opción de borrado"));
  accept();
}

TDeletionChoice DeletionChoiceWindow() {
  // The int argument is unused; the owner is whatever window is active, possibly none.
  return [](TDeletionTarget target, int) {
    QWidget* owner = QApplication::activeWindow();
    std::unique_ptr<TFRMBorrarOpciones> dialog;
    if (target == TDeletionTarget::Course)
      dialog = std::make_unique<TFRMBorrarCurso>(owner);
    else
      dialog = std::make_unique<TFRMBorrarClase>(owner);
    // A cancelled or closed window yields 0 even when a radio was checked.
    return RunModal(*dialog) == QDialog::Accepted ? dialog->Choice() : 0;
  };
}
