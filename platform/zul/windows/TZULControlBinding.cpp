/*
 * Binds one forms-model control to the Qt widget that draws it. The constructor sorts the widget
 * into an Editor kind by its runtime type, wires that kind's signals, sets up a query lookup, and
 * then applies items, state and the field's value in that order. Later model changes arrive
 * through the control's changed signal into ApplyState. Field values come in through Load and go
 * out only when Store is called; the person's edits are reported through the edited and
 * editingFinished signals. m_loading is raised around every update the code makes to the widget,
 * so those updates are not reported as edits, and m_dirty marks typed text not yet written.
 */
#include "platform/zul/windows/TZULControlBinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimeEdit>

#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/TZULLookupModel.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/TZULDateEdit.h"
#include "platform/zul/windows/TZULLookupCombo.h"

namespace {

// The earliest date of a date and time editor stands for "no date".
const QDate kNoDate(1899, 12, 30);

// An invalid QDate, such as the one an empty date editor gives, becomes null; a valid day goes
// through DayDate.
QVariant DateValue(const QDate& day) {
  return day.isValid() ? Var::FromDate(DayDate::FromDate(day)) : Var::Null();
}

// Only these kinds can show a field. Label is among them, so a label with a data field shows the
// field's value. Button, CheckBox, Panel and the other kinds are never data-aware, even when they
// name a field.
bool IsDataKind(TZULControlKind kind) {
  switch (kind) {
    case TZULControlKind::DBCheckBox:
    case TZULControlKind::DBEdit:
    case TZULControlKind::DBMemo:
    case TZULControlKind::DBDate:
    case TZULControlKind::DBTime:
    case TZULControlKind::DBLookup:
    case TZULControlKind::DBRadioGroup:
    case TZULControlKind::DateTimePicker:
    case TZULControlKind::Label:
      return true;
    default:
      return false;
  }
}

// Takes the button group among the widget's children; a group box without one is drawn as a plain
// Box.
QButtonGroup* RadioGroup(QWidget* widget) { return widget ? widget->findChild<QButtonGroup*>() : nullptr; }

}  // namespace

TZULControlBinding::TZULControlBinding(TZULControl* control, QWidget* widget, QLabel* label,
                                       TSQLDataSet* dataSet, QObject* parent)
    : QObject(parent), m_control(control), m_widget(widget), m_label(label), m_dataSet(dataSet) {
  // Order matters: each test comes before the wider class it would also match. TZULDateEdit is
  // tested before QLineEdit, because Connect and WidgetContent use it as a line edit. QCheckBox
  // comes before QAbstractButton, and QTimeEdit before QDateTimeEdit. A widget that matches none
  // of them stays None.
  if (qobject_cast<QCheckBox*>(widget)) {
    m_editor = Editor::Check;
  } else if (qobject_cast<TZULDateEdit*>(widget)) {
    m_editor = Editor::Date;
  } else if (qobject_cast<QLineEdit*>(widget)) {
    m_editor = Editor::Line;
  } else if (qobject_cast<QPlainTextEdit*>(widget)) {
    m_editor = Editor::Memo;
  } else if (qobject_cast<TZULLookupCombo*>(widget)) {
    m_editor = Editor::Combo;
  } else if (qobject_cast<QTimeEdit*>(widget)) {
    m_editor = Editor::Time;
  } else if (qobject_cast<QDateTimeEdit*>(widget)) {
    m_editor = Editor::DateTime;
  } else if (qobject_cast<QGroupBox*>(widget)) {
    m_editor = RadioGroup(widget) ? Editor::Radio : Editor::Box;
  } else if (qobject_cast<QLabel*>(widget)) {
    m_editor = Editor::Label;
  } else if (qobject_cast<QAbstractButton*>(widget)) {
    m_editor = Editor::Button;
  }
  // ApplyState calls ApplyItems, and ApplyItems calls Load only when the items changed.
  // m_shownItems starts empty, so a control without items skips that Load, and the explicit Load
  // below is what shows its first value.
  Connect();
  SetUpLookup();
  // Every later change to the control puts its whole state on the widget again.
  if (control) connect(control, &TZULControl::changed, this, &TZULControlBinding::ApplyState);
  ApplyItems();
  ApplyState();
  Load();
}

bool TZULControlBinding::DataAware() const {
  // All four conditions must hold, so a control that names a field but has no dataset stays
  // unbound.
  return m_control && m_dataSet && IsDataKind(m_control->Kind()) && !m_control->DataField().isEmpty();
}

bool TZULControlBinding::IsField(const QString& fieldName) const {
  // Matched without case, so "Nombre" matches "NOMBRE".
  return DataAware() && m_control->DataField().compare(fieldName, Qt::CaseInsensitive) == 0;
}

bool TZULControlBinding::TakesEnter() const {
  // Only memos, buttons and unclassified widgets keep Enter; every other kind, check boxes and
  // radio groups included, passes it on.
  return m_editor != Editor::Memo && m_editor != Editor::Button && m_editor != Editor::None;
}

TField* TZULControlBinding::Field() const {
  // Null while the dataset is closed or has no field of that name.
  if (!DataAware() || !m_dataSet->Active()) return nullptr;
  return m_dataSet->FindField(m_control->DataField());
}

bool TZULControlBinding::Writable() const {
  // A dataset without an update table counts as not writable, even when the field itself is.
  TField* field = Field();
  return field && !field->ReadOnly() && m_dataSet->Mode() != TOpenMode::ReadOnly &&
         !m_dataSet->UpdateTable().isEmpty();
}

void TZULControlBinding::Emit(bool immediate) {
  // Edits are never reported while the code itself is filling the widget.
  if (!m_loading) emit edited(this, immediate);
}

void TZULControlBinding::Connect() {
  QWidget* w = m_widget;
  switch (m_editor) {
    case Editor::Line: {
      auto* edit = static_cast<QLineEdit*>(w);
      // textEdited fires only for typing, so each keystroke is reported as a pending,
      // non-immediate edit.
      connect(edit, &QLineEdit::textEdited, this, [this] { Emit(false); });
      connect(edit, &QLineEdit::editingFinished, this, [this] {
        // m_dirty becomes true only through MarkDirty or a failed Store, so an editing end with
        // nothing pending is not reported.
        if (m_dirty) emit editingFinished(this);
      });
      // Watches focus for the currency mask (see eventFilter).
      edit->installEventFilter(this);
      break;
    }
    case Editor::Memo:
      // textChanged also fires when Load calls setPlainText; Emit's m_loading check keeps that
      // from being reported.
      connect(static_cast<QPlainTextEdit*>(w), &QPlainTextEdit::textChanged, this, [this] { Emit(false); });
      break;
    case Editor::Check:
      connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this](bool checked) {
        // A data check box reports the click and leaves writing to Store. An unbound one writes
        // its state into the model and runs the control's procedure, if it has one.
        if (DataAware()) {
          Emit(true);
          return;
        }
        if (!m_control) return;
        m_control->SetChecked(checked);
        if (!m_control->Procedure().isEmpty()) m_control->Click();
      });
      break;
    case Editor::Combo:
      // Only the person's choice of a key is reported, written at once.
      connect(static_cast<TZULLookupCombo*>(w), &TZULLookupCombo::keyChosen, this, [this] { Emit(true); });
      break;
    case Editor::Date: {
      // Typed text is written when the field is left (or on Enter), a day picked in
      // the calendar at once. An unbound date keeps its date in the model, where
      // the rules read it.
      auto* edit = static_cast<TZULDateEdit*>(w);
      connect(edit, &QLineEdit::textEdited, this, [this] {
        // Unbound dates do not report typing; their text reaches the model when the editing ends,
        // through StoreUnboundDate.
        if (DataAware()) Emit(false);
      });
      connect(edit, &TZULDateEdit::dateChosen, this, [this](const QDate& day) {
        if (DataAware()) {
          Emit(true);
        } else if (m_control && !m_loading) {
          // A day picked for an unbound date goes straight into the model, where the rules read
          // it.
          m_control->SetValue(DateValue(day));
        }
      });
      connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        if (DataAware()) {
          if (m_dirty) emit editingFinished(this);
        } else if (m_control && !m_loading && !edit->isReadOnly()) {
          StoreUnboundDate();
        }
      });
      break;
    }
    case Editor::Time:
    case Editor::DateTime:
      // dateTimeChanged also fires for setDateTime in Load; m_loading keeps that from being
      // reported.
      connect(static_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (DataAware()) Emit(true);
      });
      break;
    case Editor::Radio:
      // idClicked fires only for clicks, not for the setChecked calls in Load.
      connect(RadioGroup(w), &QButtonGroup::idClicked, this, [this] { Emit(true); });
      break;
    case Editor::Button:
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this] {
        // A false result from m_beforeClick stops the control's Click from running at all.
        if (m_beforeClick && !m_beforeClick()) return;
        if (m_control) m_control->Click();
      });
      break;
    default:
      break;
  }
}

bool TZULControlBinding::eventFilter(QObject* watched, QEvent* event) {
  // Amounts show the currency mask except while the person is editing them.
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Skipped while text is pending, so that unwritten typing is never replaced by the field's
  // stored value.
  TField* field = edit && !m_dirty ? Field() : nullptr;
  // For an amount, gaining focus swaps the masked text for the plain edit text, and losing focus
  // swaps it back.
  if (field && field->DataType() == TFieldType::ftCurrency) {
    if (event->type() == QEvent::FocusIn) {
      const QScopedValueRollback<bool> loading(m_loading, true);
      edit->setText(TZULDisplayFormats::EditText(field->Value(), field->DataType()));
    } else if (event->type() == QEvent::FocusOut) {
      const QScopedValueRollback<bool> loading(m_loading, true);
      edit->setText(TZULDisplayFormats::DisplayText(field->Value(), field->DataType()));
    }
  }
  // The event is never consumed, so the line edit still handles its own focus changes.
  return QObject::eventFilter(watched, event);
}

TZULLookupCombo* TZULControlBinding::Lookup() const {
  // Null for every other kind of editor.
  return m_editor == Editor::Combo ? static_cast<TZULLookupCombo*>(m_widget.data()) : nullptr;
}

void TZULControlBinding::SetUpLookup() {
  // A lookup over a query reads its choices from the dataset's database, a page at a
  // time, the first one now (a small table is then there whole, as a combo's items
  // are); a lookup without one shows the control's items.
  TZULLookupCombo* combo = Lookup();
  // If any of these is missing, no query is set, and ApplyItems fills the combo from the control's
  // items instead.
  if (!combo || !m_control || m_control->LookupSQL().isEmpty() || !m_dataSet || !m_dataSet->Database())
    return;
  // The query runs against the dataset's database, with the control's key and display fields.
  combo->LookupModel()->SetQuery(m_dataSet->Database(), m_control->LookupSQL(), m_control->LookupKeyField(),
                                 m_control->LookupDisplayField());
  combo->LookupModel()->Start();
}

void TZULControlBinding::ApplyItems() {
  // Only combos and radio groups have items. A combo fed by a query never has its choices replaced
  // by items.
  if (!m_control || (m_editor != Editor::Combo && m_editor != Editor::Radio)) return;
  if (Lookup() && Lookup()->LookupModel()->HasQuery()) return;
  const QStringList items = m_control->Items();
  // Unchanged items are left as they are, so an ApplyState for some other change does not rebuild
  // the radio buttons and lose the checked one.
  if (items == m_shownItems) return;
  m_shownItems = items;
  const QScopedValueRollback<bool> loading(m_loading, true);
  if (m_editor == Editor::Combo) {
    Lookup()->LookupModel()->SetItems(items, m_control->ItemValues());
  } else {
    QButtonGroup* group = RadioGroup(m_widget);
    // The old buttons are removed and deleted before the new ones are made.
    for (QAbstractButton* b : group->buttons()) {
      group->removeButton(b);
      delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
      auto* radio = new QRadioButton(items[i], m_widget);
      // Buttons take the control's name plus their position: "Sexo" gets "Sexo0", "Sexo1" and so
      // on.
      radio->setObjectName(m_control->Name() + QString::number(i));
      // The button's id is its position in the items, which ItemValue turns into the stored value.
      group->addButton(radio, i);
      if (m_widget->layout()) m_widget->layout()->addWidget(radio);
    }
  }
  // The rebuilt buttons are checked again from the field.
  Load();
}

QVariant TZULControlBinding::ItemValue(int position) const {
  // Without item values, the position is the value itself: items ["A","B"] store 1 for "B". If
  // values are fewer than items, a position past their end gives an invalid QVariant.
  const QVariantList values = m_control ? m_control->ItemValues() : QVariantList();
  return values.isEmpty() ? QVariant(position) : values.value(position);
}

void TZULControlBinding::ApplyState() {
  if (!m_control || !m_widget) return;
  ApplyItems();
  // A data control is also read-only when its field cannot be written, for example because the
  // dataset has no update table.
  const bool readOnly = m_control->ReadOnly() || (DataAware() && !Writable());
  const bool enabled = m_control->Enabled();
  const bool visible = m_control->Visible();
  const QString caption = m_control->Caption();
  // Explicitly, both ways: a child never shown is "hidden" until its window shows.
  m_widget->setVisible(visible);
  if (m_label) {
    m_label->setVisible(visible);
    m_label->setText(caption);
    m_label->setEnabled(enabled);
  }
  switch (m_editor) {
    case Editor::Line:
      static_cast<QLineEdit*>(m_widget.data())->setReadOnly(readOnly);
      m_widget->setEnabled(enabled);
      break;
    case Editor::Memo:
      static_cast<QPlainTextEdit*>(m_widget.data())->setReadOnly(readOnly);
      m_widget->setEnabled(enabled);
      break;
    case Editor::Date: {
      auto* edit = static_cast<TZULDateEdit*>(m_widget.data());
      edit->setReadOnly(readOnly);
      m_widget->setEnabled(enabled);
      // An unbound date shows the model's value only once the model holds one; until then the
      // widget keeps whatever date it already has. A null or empty value clears it.
      if (!DataAware() && m_control->Value().isValid()) {
        const QScopedValueRollback<bool> loading(m_loading, true);
        const QVariant value = m_control->Value();
        edit->SetDate(Var::IsNullOrEmpty(value) ? QDate() : DayDate::ToDate(Var::ToDateTime(value)));
      }
      break;
    }
    case Editor::Time:
    case Editor::DateTime:
      static_cast<QDateTimeEdit*>(m_widget.data())->setReadOnly(readOnly);
      m_widget->setEnabled(enabled);
      break;
    case Editor::Check: {
      auto* box = static_cast<QCheckBox*>(m_widget.data());
      box->setText(caption);
      // A check box has no read-only mode, so read-only disables it.
      m_widget->setEnabled(enabled && !readOnly);
      if (!DataAware()) box->setChecked(m_control->Checked());
      break;
    }
    case Editor::Combo:
      // The same holds for a combo: read-only disables it.
      m_widget->setEnabled(enabled && !readOnly);
      break;
    case Editor::Radio:
    case Editor::Box:
      static_cast<QGroupBox*>(m_widget.data())->setTitle(caption);
      // A plain Box follows only Enabled. A radio group is also disabled when it is read-only.
      m_widget->setEnabled(enabled && (m_editor == Editor::Box || !readOnly));
      break;
    case Editor::Label: {
      auto* label = static_cast<QLabel*>(m_widget.data());
      // A data label's text comes from its field, in Load, not from the caption.
      if (!DataAware()) label->setText(caption);
      const int colour = m_control->FontColor();
      // A negative colour keeps the style's own. Otherwise the colour is written as six hex
      // digits, so 255 becomes "color: #0000ff;".
      label->setStyleSheet(colour < 0 ? QString()
                                      : QStringLiteral("color: #%1;").arg(colour, 6, 16, QLatin1Char('0')));
      m_widget->setEnabled(enabled);
      break;
    }
    case Editor::Button: {
      auto* button = static_cast<QAbstractButton*>(m_widget.data());
      button->setText(caption);
      // Only a checkable button mirrors the model's Checked.
      if (button->isCheckable()) button->setChecked(m_control->Checked());
      m_widget->setEnabled(enabled);
      break;
    }
    case Editor::None:
      m_widget->setEnabled(enabled);
      break;
  }
}

void TZULControlBinding::Load() {
  if (!DataAware() || !m_widget) return;
  const QScopedValueRollback<bool> loading(m_loading, true);
  // Loading discards pending text: the widget now shows the field again.
  m_dirty = false;
  TField* field = Field();
  const QVariant value = field ? field->Value() : QVariant();
  const TFieldType type = field ? field->DataType() : TFieldType::ftUnknown;
  switch (m_editor) {
    case Editor::Line: {
      auto* edit = static_cast<QLineEdit*>(m_widget.data());
      const bool number = TZULDisplayFormats::IsInteger(type) || type == TFieldType::ftFloat ||
                          type == TFieldType::ftCurrency;
      // Numbers are right-aligned: integers, floats and amounts.
      edit->setAlignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      // Only string fields with a positive size limit the length of the text.
      if (field && field->Size() > 0 && type == TFieldType::ftString) edit->setMaxLength(field->Size());
      // A focused editor gets the plain edit text, as eventFilter gives it on focus in; otherwise
      // it gets the display text, with the currency mask for amounts.
      edit->setText(edit->hasFocus() ? TZULDisplayFormats::EditText(value, type)
                                     : TZULDisplayFormats::DisplayText(value, type));
      break;
    }
    case Editor::Memo:
      static_cast<QPlainTextEdit*>(m_widget.data())->setPlainText(Var::ToString(value));
      break;
    case Editor::Label:
      static_cast<QLabel*>(m_widget.data())->setText(TZULDisplayFormats::DisplayText(value, type));
      break;
    case Editor::Check: {
      // A null or empty value shows as unchecked.
      const bool checked = !Var::IsNullOrEmpty(value) && Var::ToBool(value);
      static_cast<QCheckBox*>(m_widget.data())->setChecked(checked);
      m_control->SetChecked(checked);  // rules read a data check box's state from the model too
      break;
    }
    case Editor::Combo:
      Lookup()->SetCurrentKey(value);
      break;
    case Editor::Radio: {
      QButtonGroup* group = RadioGroup(m_widget);
      // Exclusivity is lifted while the buttons are set. An exclusive group cannot uncheck its
      // checked button, and a null value, or one that no item matches, must leave none checked.
      group->setExclusive(false);
      for (QAbstractButton* b : group->buttons()) {
        b->setChecked(!Var::IsNullOrEmpty(value) && Var::SameValue(ItemValue(group->id(b)), value));
      }
      group->setExclusive(true);
      break;
    }
    case Editor::Date:
      static_cast<TZULDateEdit*>(m_widget.data())
          ->SetDate(Var::IsNullOrEmpty(value) ? QDate() : DayDate::ToDate(Var::ToDateTime(value)));
      break;
    case Editor::Time:
    case Editor::DateTime: {
      auto* edit = static_cast<QDateTimeEdit*>(m_widget.data());
      // A null time shows as 00:00. A null date and time shows kNoDate at midnight, which Store
      // reads back as null.
      if (Var::IsNullOrEmpty(value)) {
        if (m_editor == Editor::Time) {
          edit->setTime(QTime(0, 0));
        } else {
          edit->setDateTime(QDateTime(kNoDate, QTime(0, 0)));
        }
      } else {
        edit->setDateTime(DayDate::ToDateTime(Var::ToDateTime(value)));
      }
      break;
    }
    default:
      break;
  }
}

QVariant TZULControlBinding::WidgetContent() const {
  // Dates give their raw text, not a parsed date, and a radio group gives the checked id, which is
  // -1 when none is checked. Labels, buttons and boxes give an invalid QVariant.
  if (!m_widget) return QVariant();
  switch (m_editor) {
    case Editor::Line:
    case Editor::Date:
      return static_cast<QLineEdit*>(m_widget.data())->text();
    case Editor::Memo:
      return static_cast<QPlainTextEdit*>(m_widget.data())->toPlainText();
    case Editor::Check:
      return static_cast<QCheckBox*>(m_widget.data())->isChecked();
    case Editor::Combo:
      return Lookup()->CurrentKey();
    case Editor::Radio:
      return RadioGroup(m_widget)->checkedId();
    case Editor::Time:
    case Editor::DateTime:
      return static_cast<QDateTimeEdit*>(m_widget.data())->dateTime();
    default:
      return QVariant();
  }
}

void TZULControlBinding::SetWidgetContent(const QVariant& content) {
  if (!m_widget) return;
  // Restoring content is not an edit. For a radio group, an id with no button, such as -1, leaves
  // the buttons as they are.
  const QScopedValueRollback<bool> loading(m_loading, true);
  switch (m_editor) {
    case Editor::Line:
    case Editor::Date:
      static_cast<QLineEdit*>(m_widget.data())->setText(content.toString());
      break;
    case Editor::Memo:
      static_cast<QPlainTextEdit*>(m_widget.data())->setPlainText(content.toString());
      break;
    case Editor::Check:
      static_cast<QCheckBox*>(m_widget.data())->setChecked(content.toBool());
      break;
    case Editor::Combo:
      Lookup()->SetCurrentKey(content);
      break;
    case Editor::Radio:
      if (QAbstractButton* b = RadioGroup(m_widget)->button(content.toInt())) b->setChecked(true);
      break;
    case Editor::Time:
    case Editor::DateTime:
      static_cast<QDateTimeEdit*>(m_widget.data())->setDateTime(content.toDateTime());
      break;
    default:
      break;
  }
}

void TZULControlBinding::Store() {
  TField* field = Field();
  if (!field || !m_widget) return;
  QVariant value;
  switch (m_editor) {
    case Editor::Line:
      // The line's text is parsed for the field's type, and a text that is no such value raises
      // here before anything is written.
      value =
          TZULDisplayFormats::ParseText(static_cast<QLineEdit*>(m_widget.data())->text(), field->DataType());
      break;
    case Editor::Memo: {
      const QString text = static_cast<QPlainTextEdit*>(m_widget.data())->toPlainText();
      // Empty memo text is stored as null, not as an empty string.
      value = text.isEmpty() ? Var::Null() : QVariant(text);
      break;
    }
    case Editor::Check:
      value = static_cast<QCheckBox*>(m_widget.data())->isChecked();
      break;
    case Editor::Combo: {
      const QVariant key = Lookup()->CurrentKey();
      // An empty key is stored as null.
      value = Var::IsNullOrEmpty(key) ? Var::Null() : key;
      break;
    }
    case Editor::Radio: {
      const int id = RadioGroup(m_widget)->checkedId();
      // With no button checked, checkedId is -1, which is stored as null.
      value = id < 0 ? Var::Null() : ItemValue(id);
      break;
    }
    case Editor::Date:
      // Raises, in Spanish, for a text that is no date: nothing is written.
      value = DateValue(static_cast<TZULDateEdit*>(m_widget.data())->Date());
      break;
    case Editor::Time:
    case Editor::DateTime: {
      auto* edit = static_cast<QDateTimeEdit*>(m_widget.data());
      if (m_editor == Editor::Time) {
        // Time editors store only the time of day.
        value = Var::FromDate(DayDate::FromTime(edit->time()));
      } else if (edit->date() == kNoDate) {
        value = Var::Null();
      } else {
        value = Var::FromDate(DayDate::FromDateTime(edit->dateTime()));
      }
      break;
    }
    default:
      return;
  }
  // Cleared first: the field's change notice reloads (and formats) this widget.
  m_dirty = false;
  try {
    field->SetValue(value);
  } catch (...) {
    // If the field refuses the value, the text is marked pending again and the error goes on to
    // the caller.
    m_dirty = true;
    throw;
  }
}

void TZULControlBinding::StoreUnboundDate() {
  // Reads the typed text as a date. A false result from GuardedAction means the text could not be
  // read.
  auto* edit = static_cast<TZULDateEdit*>(m_widget.data());
  QDate day;
  const bool read = GuardedAction([&] { day = edit->Date(); });
  if (!read) {
    // A wrong text is not kept: the field shows the model's date again.
    ApplyState();
    // When the model has no value, ApplyState leaves the text untouched, so it is cleared here
    // instead.
    if (!m_control->Value().isValid()) edit->clear();
    return;
  }
  m_control->SetValue(DateValue(day));
}
