/*
 * Makes the Qt widget for each forms-model control according to its kind, and a separate caption
 * label for the kinds that are drawn with one. Classes registered as components are built through
 * the class registry, and the control's properties are then set on them. If that fails, a red
 * warning frame takes their place, so one bad control does not stop the form from opening. Every
 * widget gets the control's name as its object name, which the panel's style sheet selector and
 * other lookups by name rely on.
 */
#include "platform/zul/windows/TZULControlFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/Exceptions.h"
#include "platform/zul/TZULClassRegistry.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULDateEdit.h"
#include "platform/zul/windows/TZULLookupCombo.h"

namespace {

// Stands where a component could not be made, saying why; the form still opens.
QWidget* Placeholder(const QString& why, QWidget* parent) {
  // The reason is logged as well as shown in the form.
  qWarning("%s", qUtf8Printable(why));
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  auto* label = new QLabel(why, frame);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #a00000;"));
  layout->addWidget(label);
  return frame;
}

// A control of a registered class, with the properties the application file gives it.
QWidget* ComponentWidget(TZULControl& control, QWidget* parent) {
  QObject* made = nullptr;
  try {
    // Failures come in two ways: the registry may raise, or it may return null for an unregistered
    // class. Each gets its own message.
    made = CreateClass(kZULClassControl, control.ClassName(), control, parent);
  } catch (const Exception& e) {
    return Placeholder(QStringLiteral("No se pudo crear el control «%1» de la clase «%2»: %3")
                           .arg(control.Name(), control.ClassName(), e.Message()),
                       parent);
  }
  if (made == nullptr) {
    return Placeholder(QStringLiteral("La clase de control «%1» no está registrada").arg(control.ClassName()),
                       parent);
  }
  auto* widget = qobject_cast<QWidget*>(made);
  if (widget == nullptr) {
    // An object that was made but is not a widget is deleted, and the frame takes its place.
    delete made;
    return Placeholder(QStringLiteral("La clase «%1» no es un control").arg(control.ClassName()), parent);
  }
  const QVariantMap properties = control.Properties();
  for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
    // The property must be declared on the widget. Checking first means an unknown name is
    // reported and is not added as a dynamic property. A value that setProperty rejects is
    // reported too.
    if (widget->metaObject()->indexOfProperty(it.key().toLatin1().constData()) < 0 ||
        !widget->setProperty(it.key().toLatin1().constData(), it.value())) {
      qWarning("El control %s no admite la propiedad %s", qUtf8Printable(control.Name()),
               qUtf8Printable(it.key()));
    }
  }
  return widget;
}

}  // namespace

QWidget* TZULControlFactory::CreateWidget(TZULControl& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.Kind()) {
    case TZULControlKind::Panel: {
      auto* box = new QGroupBox(parent);
      // A panel without a caption only groups its controls: no frame around them.
      if (control.Caption().isEmpty()) {
        // The selector uses the object name set at the end of CreateWidget, so only this box loses
        // its frame, not nested group boxes.
        box->setStyleSheet(
            QStringLiteral("QGroupBox#%1 { border: 0; margin: 0; padding: 0; }").arg(control.Name()));
      }
      auto* layout = new QFormLayout(box);
      // Fields widen with the panel.
      layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      widget = box;
      break;
    }
    case TZULControlKind::Label:
      widget = new QLabel(parent);
      break;
    case TZULControlKind::Button:
      widget = new QPushButton(parent);
      break;
    case TZULControlKind::SpeedButton: {
      // Drawn as a button (a flat one looks like a label when it has no picture).
      auto* button = new QToolButton(parent);
      // Takes focus by Tab only, so clicking it leaves the focus where it was.
      button->setFocusPolicy(Qt::TabFocus);
      widget = button;
      break;
    }
    case TZULControlKind::CheckBox:
    case TZULControlKind::DBCheckBox:
      widget = new QCheckBox(parent);
      break;
    case TZULControlKind::DBEdit:
      widget = new QLineEdit(parent);
      break;
    case TZULControlKind::DBMemo: {
      auto* memo = new QPlainTextEdit(parent);
      // Tab moves to the next control instead of being typed into the memo.
      memo->setTabChangesFocus(true);
      widget = memo;
      break;
    }
    case TZULControlKind::DBDate:
    case TZULControlKind::DateTimePicker: {
      auto* edit = new TZULDateEdit(parent);
      // An unbound date starts at today; a bound one gets its date from the field.
      if (control.DataField().isEmpty()) edit->SetDate(QDate::currentDate());
      widget = edit;
      break;
    }
    case TZULControlKind::DBTime: {
      auto* edit = new QTimeEdit(parent);
      // Hours and minutes only, on a 24-hour clock.
      edit->setDisplayFormat(QStringLiteral("HH:mm"));
      widget = edit;
      break;
    }
    case TZULControlKind::DBLookup:
      widget = new TZULLookupCombo(parent);
      break;
    case TZULControlKind::DBRadioGroup: {
      auto* box = new QGroupBox(parent);
      // The layout and the button group are both children of the box. Radio buttons are added to
      // them later, when the control's items are applied.
      new QVBoxLayout(box);
      new QButtonGroup(box);
      widget = box;
      break;
    }
    case TZULControlKind::Grid:
      // A grid control without a grid model gets an empty widget.
      if (control.Grid()) {
        widget = new TZULDBGridView(control.Grid(), parent);
      } else {
        widget = new QWidget(parent);
      }
      break;
    case TZULControlKind::Component:
      widget = ComponentWidget(control, parent);
      break;
    default:  // Other, and kinds this renderer does not draw yet: a placeholder
      widget = new QWidget(parent);
      break;
  }
  // Every kind is named after its control, placeholders included.
  widget->setObjectName(control.Name());
  return widget;
}

bool TZULControlFactory::HasSideLabel(const TZULControl& control) {
  // These kinds get a separate caption label beside them. Check boxes, buttons, panels and radio
  // groups show their caption themselves.
  switch (control.Kind()) {
    case TZULControlKind::DBEdit:
    case TZULControlKind::DBMemo:
    case TZULControlKind::DBDate:
    case TZULControlKind::DBTime:
    case TZULControlKind::DBLookup:
    case TZULControlKind::DateTimePicker:
    case TZULControlKind::Grid:
    case TZULControlKind::Component:
      return true;
    default:
      return false;
  }
}

QLabel* TZULControlFactory::CreateLabel(TZULControl& control, QWidget* parent) {
  auto* label = new QLabel(control.Caption(), parent);
  // The label is named after the control: "edNombre" gets "edNombreLabel".
  label->setObjectName(control.Name() + QStringLiteral("Label"));
  return label;
}
