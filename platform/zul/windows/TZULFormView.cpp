/*
 * Builds a data form's window from the form's control tree and keeps its widgets and datasets in
 * step. The constructor stacks the navigator, a toolbar of registered commands, the filter bar and
 * a vertical splitter with the list grid over a scrolling record panel, then AddControls walks the
 * control tree recursively and creates one TZULControlBinding per control. Watch connects each
 * dataset only once, and its data, state and row signals reload or re-state that dataset's
 * bindings. Typing reaches OnEdited, which puts the record in edit, and CommitEdits stores dirty
 * bindings before any move, command, button or close; SaveAll, UndoAll and closeEvent are built on
 * these two.
 */
#include "platform/zul/windows/TZULFormView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/Dialogs.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULDataSource.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/FormCommands.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/TZULControlBinding.h"
#include "platform/zul/windows/TZULControlFactory.h"
#include "platform/zul/windows/TZULDBGridView.h"
#include "platform/zul/windows/TZULDBNavigator.h"
#include "platform/zul/windows/TZULDateEdit.h"
#include "platform/zul/windows/TZULFilterBar.h"

namespace {

// Fields stretch to the row's width instead of keeping their size hint, so the record panel and
// nested panels fill the scroll area.
QFormLayout* NewFormLayout(QWidget* container) {
  auto* layout = new QFormLayout(container);
  layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return layout;
}

}  // namespace

TZULFormView::TZULFormView(TZULForm* form, QWidget* parent) : QWidget(parent), m_form(form) {
  auto* layout = new QVBoxLayout(this);
  // With no form the view is an empty layout: the navigator, grid, toolbar and record stay null,
  // and later code checks for that.
  if (!form) return;
  setObjectName(form->objectName());
  setWindowTitle(form->Caption());
  TSQLDataSet* dataSet = form->DataSet();

  m_navigator = new TZULDBNavigator(dataSet, this);
  m_navigator->SetQuery(form->Query());
  // Each navigator action first stores the main dataset's pending typing; a false from
  // CommitEdits, when a text is no value, stops the action.
  m_navigator->SetBeforeAction([this, dataSet] { return CommitEdits(dataSet); });
  // The navigator, and under it the form's commands across the whole width (their
  // shortcuts work anywhere in the form); what does not fit goes to the bar's
  // overflow button.
  auto* top = new QHBoxLayout;
  top->addWidget(m_navigator);
  top->addStretch(1);
  layout->addLayout(top);
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("FormToolBar"));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(m_toolBar);
  layout->addWidget(new TZULFilterBar(form->Query(), this));
  const std::vector<const FormCommands::TCommand*> commands = FormCommands::For(form->Node());
  for (const FormCommands::TCommand* command : commands) {
    QAction* action = m_toolBar->addAction(command->text);
    action->setObjectName(command->name);
    if (!command->shortcut.isEmpty()) {
      action->setShortcut(command->shortcut);
      // The action is also added to the view itself, so with this context its shortcut works
      // wherever focus is inside this view, even when the button is in the overflow menu.
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(action);
    }
    // Every command first stores the typing of all datasets, because no dataset is passed; if one
    // value fails, the command does not run.
    connect(action, &QAction::triggered, this, [this, command] {
      if (CommitEdits()) command->run(*this);
    });
    // Drawn as buttons, like the form's own beside them.
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)))
      button->setAutoRaise(false);
  }
  // The form's own procedure buttons (AddControls) follow them, after a separator.
  if (!commands.empty()) {
    // The separator starts hidden, and AddControls shows it only when it adds a procedure button,
    // so a form with commands and no buttons gets no trailing separator.
    m_buttonsSeparator = m_toolBar->addSeparator();
    m_buttonsSeparator->setVisible(false);
  }

  auto* splitter = new QSplitter(Qt::Vertical, this);
  layout->addWidget(splitter, 1);
  if (form->ListGrid()) {
    m_grid = new TZULDBGridView(form->ListGrid(), splitter);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    // A move in the list first stores the main dataset's typing; a false keeps the current row.
    m_grid->SetBeforeMove([this, dataSet] { return CommitEdits(dataSet); });
    // The grid belongs to no binding, so in eventFilter BindingOf gives null and Escape on the
    // grid falls back to the form's dataset.
    m_grid->installEventFilter(this);
    splitter->addWidget(m_grid);
  }
  auto* scroll = new QScrollArea(splitter);
  scroll->setWidgetResizable(true);
  m_record = new QWidget(scroll);
  m_record->setObjectName(QStringLiteral("PanelRegistro"));
  // Runs before the empty-toolbar check below, because procedure buttons are added to the toolbar
  // here.
  AddControls(form, m_record, NewFormLayout(m_record));
  // A form without commands or buttons keeps its room for the record.
  if (m_toolBar->actions().isEmpty()) m_toolBar->hide();
  scroll->setWidget(m_record);
  splitter->addWidget(scroll);

  // Watch skips repeats, so a dataset that a data-aware control already registered is not
  // connected twice.
  if (dataSet) Watch(dataSet);
  // This must run after AddControls, since the tab chain is built from the finished m_bindings.
  SetTabOrder();

  // F12 saves and F8 undoes the record's changes, the detail's first.
  auto* save = new QShortcut(QKeySequence(Qt::Key_F12), this);
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, [this] { SaveAll(); });
  auto* undo = new QShortcut(QKeySequence(Qt::Key_F8), this);
  undo->setContext(Qt::WidgetWithChildrenShortcut);
  connect(undo, &QShortcut::activated, this, [this] { UndoAll(); });
}

// findChildren also finds the main navigator, so it is skipped in the loop and appended last. With
// two detail grids the result is [detail, detail, main].
std::vector<TZULDBNavigator*> TZULFormView::NavigatorsDetailsFirst() const {
  std::vector<TZULDBNavigator*> navigators;
  for (TZULDBNavigator* navigator : findChildren<TZULDBNavigator*>()) {
    if (navigator != m_navigator) navigators.push_back(navigator);
  }
  if (m_navigator) navigators.push_back(m_navigator);
  return navigators;
}

// Only datasets in edit or insert are posted. The loop stops at the first failed Run, so the
// navigators after it, the main one always among them, are left unsaved.
bool TZULFormView::SaveAll() {
  for (TZULDBNavigator* navigator : NavigatorsDetailsFirst()) {
    TSQLDataSet* dataSet = navigator->DataSet();
    if (dataSet && dataSet->Modifying() && !navigator->Run(TZULDBNavigator::Post)) return false;
  }
  return true;
}

// A dataset is undone when it is in edit or when one of its bindings holds typing not yet stored,
// so stray typing on a set that is not in edit is also reloaded away.
void TZULFormView::UndoAll() {
  for (TZULDBNavigator* navigator : NavigatorsDetailsFirst()) {
    TSQLDataSet* dataSet = navigator->DataSet();
    bool dirty = false;
    for (TZULControlBinding* binding : m_bindings)
      dirty = dirty || (binding->DataSet() == dataSet && binding->Dirty());
    if (dataSet && (dataSet->Modifying() || dirty)) CancelEdits(dataSet);
  }
}

TZULFormView::~TZULFormView() {
  // The datasets may outlive the view: no notice may reach a half-destroyed one.
  for (const QPointer<TSQLDataSet>& dataSet : m_dataSets) {
    // A deleted dataset reads as null through its QPointer and is skipped. A null signal removes
    // every connection from that dataset to this view, the lambdas of Watch included.
    if (dataSet) disconnect(dataSet, nullptr, this, nullptr);
  }
}

void TZULFormView::AddControls(QObject* parent, QWidget* container, QFormLayout* layout) {
  // Groups with a caption go two to a row, so that a long record is not one column
  // of fields the width of the window.
  QHBoxLayout* pairRow = nullptr;
  // Only direct children are visited, in their order; nested panels are handled by the recursion
  // at the end of the loop.
  for (QObject* child : parent->children()) {
    auto* control = qobject_cast<TZULControl*>(child);
    if (!control) continue;
    const bool group = control->Kind() == TZULControlKind::Panel && !control->Caption().isEmpty();
    // Any control that is not a captioned group breaks the pairing, so only consecutive groups
    // share a row. For groups A, B, C, then a field, then D, the rows are {A,B}, {C}, the field,
    // {D}.
    if (!group) pairRow = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    // A control without its own dataset uses the form's.
    TSQLDataSet* dataSet = control->DataSet() ? control->DataSet() : m_form->DataSet();
    // Only speed buttons placed directly on the form go to the toolbar; those inside panels stay
    // in the record.
    if (parent == m_form && control->Kind() == TZULControlKind::SpeedButton) {
      // A procedure button of the form (Facturar, Dar de Baja...): in the bar at the
      // top, in reach, rather than after the record's fields. Each in a holder of its
      // own, so that the control shows and hides the button itself and a narrow
      // window moves the last ones to the bar's overflow button.
      auto* holder = new QWidget(m_toolBar);
      auto* box = new QHBoxLayout(holder);
      box->setContentsMargins(0, 0, 2, 0);
      widget = TZULControlFactory::CreateWidget(*control, holder);
      box->addWidget(widget);
      m_toolBar->addWidget(holder);
      // The separator exists only when there are commands, so buttons alone start the bar without
      // one.
      if (m_buttonsSeparator) m_buttonsSeparator->setVisible(true);
    } else if (group) {
      if (!pairRow) {
        auto* row = new QWidget(container);
        pairRow = new QHBoxLayout(row);
        pairRow->setContentsMargins(0, 0, 0, 0);
        layout->addRow(row);
      }
      widget = TZULControlFactory::CreateWidget(*control, pairRow->parentWidget());
      pairRow->addWidget(widget, 1, Qt::AlignTop);
      // After the second group the row is full, and the next group opens a new one.
      if (pairRow->count() == 2) pairRow = nullptr;
    }
    // Every control that is neither a top-level speed button nor a captioned group gets a form row
    // here.
    if (!widget) {
      widget = TZULControlFactory::CreateWidget(*control, container);
      QWidget* cell = WithDataSourceButton(*control, widget, container, dataSet);
      if (TZULControlFactory::HasSideLabel(*control)) {
        label = TZULControlFactory::CreateLabel(*control, container);
        layout->addRow(label, cell);
      } else {
        layout->addRow(cell);
      }
    }
    // The view owns the binding. m_bindings keeps the visiting order, which sets the tab order and
    // the search order of ControlWidget and BindingOf.
    auto* binding = new TZULControlBinding(control, widget, label, dataSet, this);
    m_bindings.push_back(binding);
    connect(binding, &TZULControlBinding::edited, this, &TZULFormView::OnEdited);
    binding->SetBeforeClick([this] { return CommitEdits(); });
    connect(binding, &TZULControlBinding::editingFinished, this, [this](TZULControlBinding* b) {
      // The value is stored only while the dataset is in edit or insert; the guard shows a rule's
      // error and yields false, and only then does the date case below apply.
      if (!b->DataSet() || !b->DataSet()->Modifying() || GuardedAction([b] { b->Store(); })) return;
      // A date that is no date keeps the person in its field, with what was typed.
      if (QPointer<TZULDateEdit> date = qobject_cast<TZULDateEdit*>(b->Widget())) {
        // Queued so that it runs after the focus move that ended the editing; the QPointer skips
        // an edit deleted meanwhile.
        QMetaObject::invokeMethod(
            this,
            [date] {
              if (date && date->isVisible()) date->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
      }
    });
    // Only data-aware bindings register their dataset; Watch ignores null and repeats.
    if (binding->DataAware()) Watch(dataSet);
    if (auto* grid = qobject_cast<TZULDBGridView*>(widget)) {
      // A long record scrolls rather than squeezing its lists and memos to a sliver.
      grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                             6 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
      AddDetailNavigator(*control, *grid, layout);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
      // Four text lines plus frame and padding. A line spacing of 16 and a frame of 1 give 64 + 2
      // + 8 = 74.
      memo->setMinimumHeight(4 * memo->fontMetrics().lineSpacing() + 2 * memo->frameWidth() + 8);
    }
    if (control->Kind() == TZULControlKind::Panel) {
      // A panel's children go into the panel widget's own layout, which this cast takes to be a
      // QFormLayout.
      AddControls(control, widget, static_cast<QFormLayout*>(widget->layout()));
    }
  }
}

QWidget* TZULFormView::WithDataSourceButton(TZULControl& control, QWidget* edit, QWidget* container,
                                            TSQLDataSet* dataSet) {
  // The edit is returned unwrapped unless it is a DBEdit with a data-source class and a dataset to
  // edit.
  if (control.Kind() != TZULControlKind::DBEdit || control.DataSourceClass().isEmpty() || !dataSet)
    return edit;
  // The edit and, beside it, the button that opens the class's editor on its text.
  auto* row = new QWidget(container);
  auto* box = new QHBoxLayout(row);
  box->setContentsMargins(0, 0, 0, 0);
  edit->setParent(row);
  box->addWidget(edit, 1);
  auto* button = new QToolButton(row);
  button->setObjectName(control.Name() + QStringLiteral("DataSource"));
  button->setText(QStringLiteral("..."));
  box->addWidget(button);
  // The button is enabled only while the control is enabled and editable. It is run again on every
  // change of the control and once now for the starting state.
  auto follow = [button, c = &control] { button->setEnabled(c->Enabled() && !c->ReadOnly()); };
  connect(&control, &TZULControl::changed, button, follow);
  follow();
  connect(button, &QToolButton::clicked, this, [this, c = &control, dataSet] {
    // The dataset's typing is stored first, so the class's editor sees the current text; a failed
    // value stops the click.
    if (!CommitEdits(dataSet)) return;
    GuardedAction([c, dataSet] { ZULDataSource_EditField(c->DataSourceClass(), *dataSet, c->DataField()); });
  });
  return row;
}

void TZULFormView::AddDetailNavigator(TZULControl& control, TZULDBGridView& grid, QFormLayout* layout) {
  TSQLDataSet* detail = control.DataSet();
  // This is set even when the detail is null, in which case moves store the typing of every
  // dataset.
  grid.SetBeforeMove([this, detail] { return CommitEdits(detail); });
  grid.installEventFilter(this);
  if (!detail) return;
  // A detail grid has a navigator of its own under it: its records are saved there.
  auto* navigator = new TZULDBNavigator(detail, grid.parentWidget());
  navigator->setObjectName(control.Name() + QStringLiteral("Navigator"));
  navigator->SetBeforeAction([this, detail] { return CommitEdits(detail); });
  layout->addRow(navigator);
  auto follow = [navigator, c = &control] {
    // A read-only or hidden grid hides its navigator; Enabled only greys it.
    navigator->setVisible(c->Visible() && !c->ReadOnly());
    navigator->setEnabled(c->Enabled());
  };
  connect(&control, &TZULControl::changed, navigator, follow);
  follow();
  Watch(detail);
}

// Datasets are deduplicated by a linear scan. A field change reloads that field alone; a null
// field, or a change of rows, reloads the whole record, and state and row changes re-apply the
// controls' states.
void TZULFormView::Watch(TSQLDataSet* dataSet) {
  if (!dataSet) return;
  for (const QPointer<TSQLDataSet>& watched : m_dataSets) {
    if (watched == dataSet) return;
  }
  m_dataSets.emplace_back(dataSet);
  connect(dataSet, &TSQLDataSet::dataChanged, this, [this, dataSet](TField* field) {
    if (field) {
      OnFieldChanged(dataSet, field->FieldName());
    } else {
      OnRecordChanged(dataSet);
    }
  });
  connect(dataSet, &TSQLDataSet::stateChanged, this, [this, dataSet] { ApplyStates(dataSet); });
  connect(dataSet, &TSQLDataSet::rowsChanged, this, [this, dataSet] {
    ApplyStates(dataSet);
    OnRecordChanged(dataSet);
  });
}

QWidget* TZULFormView::ControlWidget(const QString& name) const {
  for (TZULControlBinding* binding : m_bindings) {
    // The first match in model order wins; bindings without a widget are skipped.
    if (binding->Widget() && binding->Widget()->objectName().compare(name, Qt::CaseInsensitive) == 0) {
      return binding->Widget();
    }
  }
  return nullptr;
}

// All bindings of the dataset reload, dirty ones too, so typing not yet stored is replaced;
// OnFieldChanged below spares it.
void TZULFormView::OnRecordChanged(TSQLDataSet* dataSet) {
  for (TZULControlBinding* binding : m_bindings) {
    if (binding->DataSet() == dataSet) binding->Load();
  }
}

void TZULFormView::OnFieldChanged(TSQLDataSet* dataSet, const QString& fieldName) {
  // A field that a rule changed; what the person is still typing stays.
  for (TZULControlBinding* binding : m_bindings) {
    if (binding->DataSet() == dataSet && binding->IsField(fieldName) && !binding->Dirty()) binding->Load();
  }
}

void TZULFormView::ApplyStates(TSQLDataSet* dataSet) {
  for (TZULControlBinding* binding : m_bindings) {
    if (binding->DataSet() == dataSet) binding->ApplyState();
  }
}

void TZULFormView::OnEdited(TZULControlBinding* binding, bool immediate) {
  TSQLDataSet* dataSet = binding->DataSet();
  if (!binding->DataAware() || !dataSet || !dataSet->Active()) return;
  // Edit may reload the bindings through the dataset's signals and wipe what was typed, so the
  // content is saved first and put back after. A failed Edit reloads the widget to the field's
  // value instead.
  if (!dataSet->Modifying()) {
    // The first change puts the record in edit (in insert when the set is empty,
    // which shows the new record): what was typed is kept.
    const QVariant typed = binding->WidgetContent();
    if (!GuardedAction([dataSet] { dataSet->Edit(); })) {
      binding->Load();
      return;
    }
    if (binding->WidgetContent() != typed) binding->SetWidgetContent(typed);
  }
  binding->MarkDirty();
  // An immediate edit is stored at once; others wait for editingFinished or a CommitEdits.
  if (immediate) GuardedAction([binding] { binding->Store(); });
}

bool TZULFormView::CommitEdits(TSQLDataSet* dataSet) {
  // One guard covers the whole loop: the first Store that fails stops the rest and the result is
  // false. CommitEdits(detail) stores only that detail's dirty bindings; a null argument stores
  // them all.
  return GuardedAction([&] {
    for (TZULControlBinding* binding : m_bindings) {
      TSQLDataSet* ds = binding->DataSet();
      if (!binding->Dirty() || !ds || (dataSet && ds != dataSet) || !ds->Modifying()) continue;
      binding->Store();
    }
  });
}

void TZULFormView::CancelEdits(TSQLDataSet* dataSet) {
  if (!dataSet) return;
  // The reload runs whether or not Cancel succeeded, so the widgets always drop their typing. The
  // main navigator's buttons are refreshed even for a detail dataset.
  GuardedAction([dataSet] { dataSet->Cancel(); });
  OnRecordChanged(dataSet);
  if (m_navigator) m_navigator->UpdateButtons();
}

TZULControlBinding* TZULFormView::BindingOf(QObject* widget) const {
  // The walk goes up through the parents to the view, so a key in an inner widget, such as one
  // radio button of a group, maps to the binding of the widget that holds it.
  for (QObject* o = widget; o && o != this; o = o->parent()) {
    for (TZULControlBinding* binding : m_bindings) {
      if (binding->Widget() == o) return binding;
    }
  }
  return nullptr;
}

bool TZULFormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is ignored, so the keypad's Enter counts as plain Enter.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  TZULControlBinding* binding = BindingOf(watched);
  TSQLDataSet* dataSet =
      binding && binding->DataSet() ? binding->DataSet() : (m_form ? m_form->DataSet() : nullptr);
  // Escape is taken only when a change could be lost; otherwise it passes on to the widget.
  if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && dataSet &&
      (dataSet->Modifying() || (binding && binding->Dirty()))) {
    // A slip of the key never throws away a record: No, the default, keeps it.
    if (Dialogs::Ask(QStringLiteral("¿Descartar los cambios del registro?"), TDialogIcon::Question,
                     dbYes | dbNo, dbNo) == dbYes) {
      CancelEdits(dataSet);
    }
    // The key is consumed even when the answer is No, so it never goes on to close a dialog or
    // window.
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
      binding && binding->TakesEnter()) {
    // A value that fails to store keeps the focus in its field.
    if (binding->Dirty() && dataSet && dataSet->Modifying() &&
        !GuardedAction([binding] { binding->Store(); })) {
      return true;
    }
    // This follows the tab chain that SetTabOrder built.
    focusNextChild();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TZULFormView::SetTabOrder() {
  // The keyboard goes through the record's controls in the model's order, after the list.
  QList<QWidget*> order;
  if (m_grid) order.append(m_grid);
  for (TZULControlBinding* binding : m_bindings) {
    QWidget* widget = binding->Widget();
    if (!widget) continue;
    // The buttons of a button group are chained one by one in place of their container.
    if (QButtonGroup* group = widget->findChild<QButtonGroup*>(); group && !group->buttons().isEmpty()) {
      for (QAbstractButton* button : group->buttons()) order.append(button);
    } else if (widget->focusPolicy() & Qt::TabFocus) {
      order.append(widget);
    }
  }
  for (QWidget* widget : order) {
    // The main grid got its filter in the constructor.
    if (widget != m_grid) widget->installEventFilter(this);
  }
  // Each widget is linked to the next: [grid, a, b] gives grid to a, then a to b.
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TZULFormView::contextMenuEvent(QContextMenuEvent* event) {
  // A right click in the form stays in the form: it never reaches the window behind.
  event->accept();
}

void TZULFormView::closeEvent(QCloseEvent* event) {
  // A second close, such as one reached through m_form->Close() below, is accepted without asking
  // again.
  if (m_closed) {
    event->accept();
    return;
  }
  TSQLDataSet* dataSet = m_form ? m_form->DataSet() : nullptr;
  bool pending = dataSet && dataSet->Modifying();
  // A dirty binding of any dataset counts as a pending change, not only those of the form's
  // dataset.
  for (TZULControlBinding* binding : m_bindings) pending = pending || binding->Dirty();
  if (pending) {
    const TDialogButton answer = Dialogs::Ask(QStringLiteral("¿Guardar los cambios del registro?"),
                                              TDialogIcon::Question, dbYes | dbNo | dbCancel, dbCancel);
    bool settled = false;
    if (answer == dbYes) {
      // Yes stores the form's dataset's typing and posts its record. If either fails, the error is
      // shown and the window stays open.
      settled = CommitEdits(dataSet) && GuardedAction([dataSet] {
                  if (dataSet && dataSet->Modifying()) dataSet->Post();
                });
    } else if (answer == dbNo) {
      CancelEdits(dataSet);
      settled = true;
    }
    // Cancel, or a failed save, ignores the event so the window stays open.
    if (!settled) {
      event->ignore();
      return;
    }
  }
  // Set before Close, so that a re-entrant close skips the question.
  m_closed = true;
  if (m_form) GuardedAction([this] { m_form->Close(); });
  event->accept();
}
