/*
 * A table view over a TDBGrid model that keeps its current row and selection in step with the
 * grid's current record and selected rows, both ways, and adds record-style editing, searching and
 * copying. Changes made in the view go to the grid through MoveTo and OnSelectionChanged. Changes
 * in the grid come back through SyncCurrent and ReapplySelection, which raise m_syncing so that
 * their own selection updates are not sent back. Cells are edited as text through CellDelegate:
 * Enter commits and moves to the next editable column, posting the record after the last one, and
 * Escape cancels. Errors from the grid during an edit are shown through a queued call, once the
 * editor has closed.
 */
#include "platform/zul/windows/TZULDBGridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/core/Dialogs.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/windows/GuardedAction.h"

namespace {

// Dynamic property on the cell editor that holds the text it was opened with.
const char* const kInitialText = "lumaInitialText";

// A styler's 0xRRGGBB colour.
QColor Opaque(int rgb) { return QColor::fromRgb(0xFF000000u | (static_cast<QRgb>(rgb) & 0xFFFFFFu)); }

bool IsEnter(const QKeyEvent* key) {
  // Return and the keypad's Enter both count, and the keypad modifier is ignored. Any other
  // modifier, as in Shift+Enter, makes it not Enter.
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// Cells are shown by the model in the formats of the record's controls (amounts
// through the currency mask), styled as the rules' styler says. A cell is edited as text in the format the
// record's controls use ("1234,5", "dd/mm/aaaa"); the model reads it back for the field's type.
class TZULDBGridView::CellDelegate : public QStyledItemDelegate {
public:
  explicit CellDelegate(TZULDBGridView* view) : QStyledItemDelegate(view), m_view(view) {}

  // Every cell is edited in a frameless line edit, whatever the field's type.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = static_cast<QLineEdit*>(editor);
    // A column without a field opens with empty text.
    const TField* field = m_view->m_grid ? m_view->m_grid->ColumnField(index.column()) : nullptr;
    const QString text =
        field ? TZULDisplayFormats::EditText(index.data(Qt::EditRole), field->DataType()) : QString();
    line->setText(text);
    // Kept so that setModelData can tell whether anything was changed.
    line->setProperty(kInitialText, text);
  }

  // Check boxes in the middle of their cell, as the model aligns them: the cell's
  // panel is painted whole, the item itself in a rect whose check lands centred.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Cells that are not centred check boxes are painted as usual.
    const int shift = CheckShift(option, index);
    if (shift <= 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The panel covers the whole cell, so the background and the selection fill it. The item is
    // then painted in a rect moved right, which puts its check indicator in the centre.
    QStyleOptionViewItem whole(option);
    initStyleOption(&whole, index);
    const QStyle* style = whole.widget ? whole.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &whole, painter, whole.widget);
    QStyleOptionViewItem moved(option);
    moved.rect.setLeft(moved.rect.left() + shift);
    QStyledItemDelegate::paint(painter, moved, index);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    QStyleOptionViewItem moved(option);
    // Clicks are tested against the same moved rect, so a click on the drawn box toggles it.
    moved.rect.setLeft(moved.rect.left() + std::max(0, CheckShift(option, index)));
    return QStyledItemDelegate::editorEvent(event, model, moved, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const auto* line = static_cast<QLineEdit*>(editor);
    // A cell left as it was does not put the record in edit.
    if (line->text() == line->property(kInitialText).toString()) return;
    model->setData(index, line->text(), Qt::EditRole);
  }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The text comes from CellText, the same display text that copying uses.
    option->text = TZULDBGridView::CellText(index);
    if (m_view->m_grid) ApplyCellStyle(option, index);
  }

  // What the rules' styler set, and only that: on a highlighted cell its colours
  // take the place of the selection's.
  void ApplyCellStyle(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The current cell counts as highlighted even when it is not selected, so the styler is asked
    // for its highlighted colours.
    const bool highlighted = (option->state & QStyle::State_Selected) || index == m_view->currentIndex();
    const TCellStyle style = m_view->m_grid->CellStyle(index.row(), index.column(), highlighted);
    const bool selected = option->state & QStyle::State_Selected;
    // Negative colours mean the styler set nothing, and the style's own are kept.
    if (style.background >= 0) {
      const QColor colour = Opaque(style.background);
      option->backgroundBrush = colour;
      // On a selected cell the highlight colour is replaced, so the styler's background shows
      // instead of the selection's.
      if (selected) option->palette.setColor(QPalette::Highlight, colour);
    }
    if (style.foreground >= 0) {
      const QColor colour = Opaque(style.foreground);
      option->palette.setColor(selected ? QPalette::HighlightedText : QPalette::Text, colour);
    }
    if (style.bold || style.italic) {
      if (style.bold) option->font.setBold(true);
      if (style.italic) option->font.setItalic(true);
      // Metrics are remade for the bold or italic font, so text is measured and elided with it.
      option->fontMetrics = QFontMetrics(option->font);
    }
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    // Only key presses on an editor are intercepted.
    if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      const QModelIndex index = m_view->currentIndex();
      // OnEditFailed sets m_editFailed while commitData runs, if the grid reports an error. The
      // flag is reset first so an earlier failure does not count. The index is taken before the
      // editor closes.
      m_view->m_editFailed = false;
      emit commitData(editor);
      const bool stored = !m_view->m_editFailed;
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // The editor moves on only when the value was stored; after a failure the cell stays
      // current.
      if (stored) m_view->Advance(index);
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      // Escape drops the cell's text and cancels the whole record being edited or inserted.
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      m_view->CancelRecord();
      return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

private:
  // How far right a centred check box's cell is drawn (0: not one).
  int CheckShift(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Zero for cells without a check state, or whose alignment is not centred.
    if (!index.data(Qt::CheckStateRole).isValid() ||
        !(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter)) {
      return 0;
    }
    QStyleOptionViewItem probe(option);
    initStyleOption(&probe, index);
    const QStyle* style = probe.widget ? probe.widget->style() : QApplication::style();
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &probe, probe.widget);
    // For a cell at x 100 and 80 wide, with a 16-wide indicator drawn at x 104, the shift is 100 +
    // 32 - 104 = 28. The indicator then sits at 132 to 148, around the cell's centre at 140.
    return option.rect.left() + (option.rect.width() - check.width()) / 2 - check.left();
  }

  TZULDBGridView* m_view;
};

TZULDBGridView::TZULDBGridView(TDBGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid) {
  // Clicks select whole rows, which stand for records.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The model's flags say which cells are editable (none in a read-only grid).
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setAlternatingRowColors(true);
  // Row height is the font height plus 6 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSortIndicatorShown(true);
  // Column -1 shows no sort indicator until the grid reports an order.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  AddActions();
  // Without a grid the view has no model, no delegate and no connections; its actions still exist.
  if (!grid) return;
  setSelectionMode(grid->MultiSelect() ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
  setModel(grid);
  setItemDelegate(new CellDelegate(this));
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TZULDBGridView::OnHeaderClicked);
  connect(grid, &TDBGrid::sortChanged, this, &TZULDBGridView::SyncSortIndicator);
  connect(grid, &TDBGrid::editFailed, this, &TZULDBGridView::OnEditFailed);
  // The view's current row drives the grid's current record through OnCurrentChanged and MoveTo.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentChanged(current); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TZULDBGridView::OnSelectionChanged);
  connect(grid, &TDBGrid::currentRowChanged, this, [this] { SyncCurrent(); });
  connect(grid, &QAbstractItemModel::modelReset, this, [this] {
    // A reset loses widths, selection and current index, so all of them are applied again from the
    // grid. For an empty model the selection range is 0 to -1, and nothing is selected.
    ApplyColumnWidths();
    ReapplySelection(0, model()->rowCount() - 1);
    SyncCurrent();
    SyncSortIndicator();
  });
  // Rows read later may be among the selected ones.
  connect(grid, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { ReapplySelection(first, last); });
  ApplyColumnWidths();
  SyncCurrent();
}

void TZULDBGridView::AddActions() {
  // Shortcuts fire only while this grid has focus, so several grids in one window do not clash.
  const auto add = [this](const char* name, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    addAction(action);
    return action;
  };
  m_copyAction = add("GridCopiar", QStringLiteral("Copiar"), QKeySequence::Copy);
  connect(m_copyAction, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(CopyText()); });
  // Ctrl+B, as Ctrl+F and Ctrl+A are the menus' ("Facturas", "Alumnos").
  m_findAction = add("GridBuscar", QStringLiteral("Buscar…"), QKeySequence(Qt::CTRL | Qt::Key_B));
  connect(m_findAction, &QAction::triggered, this, &TZULDBGridView::AskSearch);
  m_findNextAction = add("GridBuscarSiguiente", QStringLiteral("Buscar siguiente"), QKeySequence(Qt::Key_F3));
  connect(m_findNextAction, &QAction::triggered, this, &TZULDBGridView::FindNext);
  // Select all has no shortcut; it is reached only through the menu.
  m_selectAllAction = add("GridSeleccionarTodo", QStringLiteral("Seleccionar todo"), QKeySequence());
  connect(m_selectAllAction, &QAction::triggered, this, &TZULDBGridView::SelectAllRows);
}

QString TZULDBGridView::CellText(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

void TZULDBGridView::ApplyColumnWidths() {
  if (!m_grid) return;
  const auto& columns = m_grid->Columns();
  const int charWidth = fontMetrics().averageCharWidth();
  for (int c = 0; c < static_cast<int>(columns.size()) && c < model()->columnCount(); ++c) {
    // Widths are given in characters: 10 characters at an average of 7 pixels become 78 pixels.
    // Columns with no width keep the default one.
    if (columns[c].width > 0) setColumnWidth(c, columns[c].width * charWidth + 8);
  }
}

void TZULDBGridView::SyncCurrent() {
  if (!m_grid || !selectionModel()) return;
  const QScopedValueRollback<bool> syncing(m_syncing, true);
  const int row = m_grid->CurrentRow();
  // A current row outside the model, as with no record, leaves the view without a current index.
  if (row < 0 || row >= model()->rowCount()) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  // The current column is kept when the row changes.
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  const QModelIndex index = model()->index(row, column);
  // A multiple selection is the person's: moving the record leaves it alone.
  const auto flags = m_grid->MultiSelect() ? QItemSelectionModel::NoUpdate
                                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  selectionModel()->setCurrentIndex(index, flags);
  scrollTo(index);
}

bool TZULDBGridView::MoveTo(int row) {
  // Moving to the row that is already current succeeds without asking m_beforeMove.
  if (!m_grid || row == m_grid->CurrentRow()) return true;
  // m_beforeMove can veto the move, for example to write pending edits first. The grid's move is
  // guarded, so an error in it is handled there and is not raised here.
  bool moved = (!m_beforeMove || m_beforeMove()) && GuardedAction([&] { m_grid->SetCurrentRow(row); });
  // The grid may also stay where it is without raising, so its row is checked again.
  moved = moved && m_grid && m_grid->CurrentRow() == row;
  // On any failure the view snaps back to the grid's real row.
  if (!moved) SyncCurrent();
  return moved;
}

void TZULDBGridView::OnCurrentChanged(const QModelIndex& current) {
  // Changes made by SyncCurrent itself are not sent back to the grid.
  if (m_syncing || !current.isValid()) return;
  MoveTo(current.row());
}

void TZULDBGridView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (m_syncing || !m_grid) return;
  for (const QItemSelectionRange& range : deselected) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      // A row left in one range may still be selected through another range, so it is only cleared
      // from the grid if no longer selected at all.
      if (!selectionModel()->isRowSelected(row, QModelIndex())) m_grid->SelectRow(row, false);
    }
  }
  for (const QItemSelectionRange& range : selected) {
    for (int row = range.top(); row <= range.bottom(); ++row) m_grid->SelectRow(row, true);
  }
}

void TZULDBGridView::ReapplySelection(int first, int last) {
  // With nothing selected in the grid, there is nothing to restore.
  if (!m_grid || !selectionModel() || m_grid->SelectedCount() == 0) return;
  const QScopedValueRollback<bool> syncing(m_syncing, true);
  QItemSelection selection;
  for (int row = first; row <= last; ++row) {
    // Column 0 plus the Rows flag selects the whole row.
    if (m_grid->IsSelected(row)) selection.select(model()->index(row, 0), model()->index(row, 0));
  }
  selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Accents are dropped and case folded, so "Peña" and "PENA" both become "pena".
QString TZULDBGridView::Folded(const QString& text) {
  QString folded;
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  folded.reserve(decomposed.size());
  for (QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) folded.append(c);
  }
  return folded.toCaseFolded();
}

int TZULDBGridView::SearchColumn() const {
  // The column searched is the sorted one, then the current one, then the first visible one; it is
  // -1 when every column is hidden or there are none.
  if (!model() || model()->columnCount() == 0) return -1;
  if (m_grid && m_grid->SortColumn() >= 0 && !isColumnHidden(m_grid->SortColumn()))
    return m_grid->SortColumn();
  if (currentIndex().isValid() && !isColumnHidden(currentIndex().column())) return currentIndex().column();
  for (int column = 0; column < model()->columnCount(); ++column) {
    if (!isColumnHidden(column)) return column;
  }
  return -1;
}

bool TZULDBGridView::Find(const QString& text, int from, bool prefix) {
  const int column = SearchColumn();
  const QString wanted = Folded(text);
  if (column < 0 || wanted.isEmpty()) return false;
  // From `from` down, then from the top; the rows not read yet are read as the
  // search goes on.
  const auto matches = [&](int row) {
    const QString cell = Folded(model()->index(row, column).data(Qt::DisplayRole).toString());
    return prefix ? cell.startsWith(wanted) : cell.contains(wanted);
  };
  const auto moveTo = [&](int row) {
    // A match counts as found even if the move to it is refused. In single selection the selection
    // follows the new record.
    if (MoveTo(row) && !m_grid->MultiSelect()) SyncCurrent();
    return true;
  };
  // When the loop runs past the rows read so far it fetches more, and it stops only when nothing
  // more comes.
  for (int row = std::max(0, from);; ++row) {
    if (row >= model()->rowCount()) {
      if (model()->canFetchMore(QModelIndex())) model()->fetchMore(QModelIndex());
      if (row >= model()->rowCount()) break;
    }
    if (matches(row)) return moveTo(row);
  }
  // Round from the top, up to the row before the one the search started after.
  for (int row = 0; row < std::min(from - 1, model()->rowCount()); ++row) {
    if (matches(row)) return moveTo(row);
  }
  return false;
}

void TZULDBGridView::keyboardSearch(const QString& search) {
  if (!m_grid || search.isEmpty()) {
    m_search.clear();
    return;
  }
  // Keys typed within the input interval add to the text: "g" then "a" quickly search for "ga".
  const bool goingOn =
      m_searchTimer.isValid() && m_searchTimer.elapsed() < QApplication::keyboardInputInterval();
  m_search = goingOn ? m_search + search : search;
  m_searchTimer.start();
  // The first row, from the top, whose search column begins with the typed text.
  Find(m_search, 0, true);
}

void TZULDBGridView::AskSearch() {
  // The dialog opens with the last text searched.
  QString text = m_lastFind;
  const int column = SearchColumn();
  if (column < 0) return;
  const QString caption = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  // Cancelling, or a blank text, keeps the last search as it was.
  if (!Dialogs::Current().InputText(QStringLiteral("Buscar"),
                                    QStringLiteral("Texto que se busca en la columna «%1»:").arg(caption),
                                    text) ||
      text.trimmed().isEmpty())
    return;
  m_lastFind = text.trimmed();
  FindNext();
}

void TZULDBGridView::FindNext() {
  if (m_lastFind.isEmpty()) {
    AskSearch();
    return;
  }
  // The search starts on the row after the current one, so pressing F3 again finds the next match.
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  if (!Find(m_lastFind, current + 1, false)) {
    Dialogs::Notify(QStringLiteral("No se ha encontrado «%1» en otra fila.").arg(m_lastFind));
  }
}

QString TZULDBGridView::CopyText() const {
  // Copies the selected rows in model order, with visible columns joined by tabs and rows by line
  // breaks. Without a selection it copies the current row, and with neither it copies nothing.
  if (!model()) return QString();
  QList<int> rows;
  if (selectionModel()) {
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
  }
  if (rows.isEmpty() && currentIndex().isValid()) rows.append(currentIndex().row());
  std::sort(rows.begin(), rows.end());
  QStringList lines;
  for (int row : rows) {
    QStringList cells;
    for (int column = 0; column < model()->columnCount(); ++column) {
      if (!isColumnHidden(column)) cells.append(CellText(model()->index(row, column)));
    }
    lines.append(cells.join(QLatin1Char('\t')));
  }
  return lines.join(QLatin1Char('\n'));
}

void TZULDBGridView::SelectAllRows() {
  // Only multi-select grids select all. The grid's selection is changed first, and then shown in
  // the view.
  if (!m_grid || !m_grid->MultiSelect()) return;
  GuardedAction([this] { m_grid->SelectAll(); });
  ReapplySelection(0, model()->rowCount() - 1);
}

QMenu* TZULDBGridView::CreateContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("GridMenu"));
  menu->addAction(m_copyAction);
  menu->addSeparator();
  menu->addAction(m_findAction);
  menu->addAction(m_findNextAction);
  // Select all is offered only where several rows can be selected.
  if (m_grid && m_grid->MultiSelect()) {
    menu->addSeparator();
    menu->addAction(m_selectAllAction);
  }
  return menu;
}

void TZULDBGridView::contextMenuEvent(QContextMenuEvent* event) {
  // The list's own menu; the click never reaches the window behind it.
  event->accept();
  QMenu* menu = CreateContextMenu(this);
  // The menu deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TZULDBGridView::OnHeaderClicked(int section) {
  // Memo and binary columns have no order: the click does nothing.
  if (m_grid && m_grid->Sortable(section)) {
    // Any veto from m_beforeMove applies to sorting too. The sort is guarded like a move.
    if (!m_beforeMove || m_beforeMove()) GuardedAction([&] { m_grid->ToggleSort(section); });
  }
  // The header's indicator is set back to the grid's order whether or not the sort changed.
  SyncSortIndicator();
}

void TZULDBGridView::SyncSortIndicator() {
  if (!m_grid) return;
  horizontalHeader()->setSortIndicator(m_grid->SortColumn(), m_grid->SortOrder());
}

void TZULDBGridView::OnEditFailed() {
  m_editFailed = true;
  // Shown once the editor is gone: a dialog over an open editor would make it
  // commit again as it loses the focus.
  const std::exception_ptr error = m_grid ? m_grid->TakeEditError() : nullptr;
  if (!error) return;
  // The error is raised again inside GuardedAction on a later turn of the event loop.
  QMetaObject::invokeMethod(
      this, [error] { GuardedAction([error] { std::rethrow_exception(error); }); }, Qt::QueuedConnection);
}

// Moves to the next visible, editable column of the row and opens it. After the last one, a record
// in dsEdit is posted; a record being inserted is not.
void TZULDBGridView::Advance(const QModelIndex& index) {
  if (!m_grid || !index.isValid()) return;
  for (int column = index.column() + 1; column < model()->columnCount(); ++column) {
    if (isColumnHidden(column) || !m_grid->CellEditable(column)) continue;
    const QModelIndex next = model()->index(index.row(), column);
    setCurrentIndex(next);
    if (model()->flags(next) & Qt::ItemIsEditable) edit(next);
    return;
  }
  TSQLDataSet* dataSet = m_grid->DataSet();
  if (dataSet && dataSet->State() == TDataSetState::dsEdit) GuardedAction([dataSet] { dataSet->Post(); });
}

void TZULDBGridView::CancelRecord() {
  TSQLDataSet* dataSet = m_grid ? m_grid->DataSet() : nullptr;
  // Cancels a record that is being edited or inserted; in any other state nothing happens.
  if (dataSet && dataSet->Modifying()) GuardedAction([dataSet] { dataSet->Cancel(); });
}

void TZULDBGridView::keyPressEvent(QKeyEvent* event) {
  TSQLDataSet* dataSet = m_grid ? m_grid->DataSet() : nullptr;
  // Only while no cell editor is open; an open editor's keys go through the delegate's event
  // filter.
  if (dataSet && dataSet->Active() && state() != EditingState) {
    // Enter on a record in edit moves on, or posts it, as Enter in an open editor does.
    if (IsEnter(event) && dataSet->State() == TDataSetState::dsEdit && currentIndex().isValid()) {
      Advance(currentIndex());
      return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && dataSet->Modifying()) {
      CancelRecord();
      return;
    }
  }
  // Every other key, and Enter or Escape with no record to act on, keeps the table's own handling.
  QTableView::keyPressEvent(event);
}
