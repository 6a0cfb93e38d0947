/*
 * Presents a TSQLDataSet as a Qt table model. Rows are the records the dataset has fetched, and
 * columns are either all its fields or a chosen list of named fields. The model keeps its own
 * count of fetched rows, grows it in batches through fetchMore, and resets it when the dataset
 * signals that its rows changed. Values, captions, sorting, selection by bookmark and cell edits
 * all go through the dataset, which holds the current record and the edit state. Errors from
 * editing, custom displays and stylers are caught so none reaches the view; an edit error is kept
 * for TakeEditError.
 */
#include "platform/zul/TDBGrid.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/FieldCaption.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/TZULForm.h"

namespace {
// The number of rows requested per fetchMore, also passed to Sort.
constexpr int kFetchBatch = 256;

// One record's bookmark may arrive as different variant types, so equal text also counts as a
// match.
bool SameBookmark(const QVariant& a, const QVariant& b) { return a == b || (a.toString() == b.toString()); }

bool IsBinaryOrMemo(TFieldType type) { return type == TFieldType::ftMemo || type == TFieldType::ftBlob; }

}  // namespace

TDBGrid::TDBGrid(TSQLDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(dataSet) {
  if (dataSet) {
    connect(dataSet, &TSQLDataSet::rowsChanged, this, &TDBGrid::Reset);
    connect(dataSet, &TSQLDataSet::dataChanged, this, [this](TField* field) {
      if (!m_dataSet) return;
      const int row = CurrentRow();
      // A null field signals a record-level change (a post, a cancel or a move). A non-null field
      // means one value of the current record changed, so only that row is repainted.
      if (field == nullptr) {
        // The set may have grown (a posted record) or the current record moved.
        if (m_dataSet->RecordCountFetched() != m_fetched) Reset();
        emit currentRowChanged(row);
        // The record's values may be other now (posted, cancelled).
        if (row >= 0 && row < m_fetched) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
      } else if (row >= 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
      }
    });
  }
  // Runs even without a dataset, so m_fetched starts at 0.
  Reset();
}

void TDBGrid::SetColumns(const std::vector<Column>& columns) {
  beginResetModel();
  // Replacing the columns changes both their count and their fields, hence a full model reset.
  m_columns = columns;
  endResetModel();
}

void TDBGrid::Reset() {
  beginResetModel();
  // An inactive dataset shows no rows. Only records already fetched are counted; further rows
  // arrive through fetchMore.
  m_fetched = m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCountFetched() : 0;
  endResetModel();
}

int TDBGrid::FieldIndex(int column) const {
  if (!m_dataSet || !m_dataSet->Active()) return -1;
  // With no column list, column n is field n.
  if (m_columns.empty()) return column < m_dataSet->FieldCount() ? column : -1;
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return -1;
  TField* field = m_dataSet->FindField(m_columns[column].fieldName);
  // A listed column whose field the dataset lacks maps to -1 and shows nothing.
  return field ? field->Index() : -1;
}

TField* TDBGrid::ColumnField(int column) const {
  const int field = FieldIndex(column);
  return field >= 0 ? &m_dataSet->Fields(field) : nullptr;
}

int TDBGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_fetched; }

int TDBGrid::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !m_dataSet || !m_dataSet->Active()) return 0;
  return m_columns.empty() ? m_dataSet->FieldCount() : static_cast<int>(m_columns.size());
}

QVariant TDBGrid::data(const QModelIndex& index, int role) const {
  const int field = FieldIndex(index.column());
  // Rows at or past m_fetched are refused, so the view never reads records the model has not
  // announced.
  if (!index.isValid() || field < 0 || index.row() >= m_fetched) return QVariant();
  const QVariant value = m_dataSet->RowValue(index.row(), field);
  const TFieldType type = m_dataSet->Fields(field).DataType();
  switch (role) {
    case Qt::DisplayRole:
      // Booleans are shown by their check box.
      if (type == TFieldType::ftBoolean) return QString();
      // A custom display, keyed by the lowercased field name, takes precedence over the standard
      // format. If it throws, the value's plain text is shown.
      if (!m_displays.isEmpty()) {
        const auto display = m_displays.constFind(m_dataSet->Fields(field).FieldName().toLower());
        if (display != m_displays.constEnd()) {
          try {
            return (*display)(value);
          } catch (...) {
            return Var::ToString(value);
          }
        }
      }
      // Nothing may leave the model into the view's painting: a stored value that
      // is not of the column's type (text in a date column) is shown as it is.
      try {
        return TZULDisplayFormats::DisplayText(value, type);
      } catch (const Exception&) {
        return Var::ToString(value);
      }
    case Qt::TextAlignmentRole:
      if (type == TFieldType::ftBoolean) return QVariant(Qt::AlignCenter);
      if (TZULDisplayFormats::IsNumber(type) || TZULDisplayFormats::IsDate(type))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::EditRole:
      return value;
    case Qt::CheckStateRole:
      if (type != TFieldType::ftBoolean) return QVariant();
      return Var::ToBool(value) ? Qt::Checked : Qt::Unchecked;
    default:
      return QVariant();
  }
}

QVariant TDBGrid::headerData(int section, Qt::Orientation orientation, int role) const {
  // Columns sort ascending the first time the view sorts by them.
  if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal) return Qt::AscendingOrder;
  if (role != Qt::DisplayRole) return QVariant();
  // Row headers are numbered from 1.
  if (orientation == Qt::Vertical) return section + 1;
  // A column's own caption wins; without one, FieldCaption looks the caption up by field name.
  if (!m_columns.empty() && section < static_cast<int>(m_columns.size()) &&
      !m_columns[section].caption.isEmpty()) {
    return m_columns[section].caption;
  }
  const int field = FieldIndex(section);
  return field >= 0 ? QVariant(FieldCaption(m_dataSet->Fields(field).FieldName())) : QVariant();
}

// Looks for a caption in this order: this grid's columns; the parent form's controls in turn,
// reading other grids' column captions or the caption of a control bound to the field that is not
// a panel or a button; the form's list grid; the captions stored here; and last the field name
// made readable. Field names match case-insensitively.
QString TDBGrid::FieldCaption(const QString& fieldName) const {
  auto captionIn = [&fieldName](const std::vector<Column>& columns) {
    for (const Column& column : columns)
      if (!column.caption.isEmpty() && column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
        return column.caption;
    return QString();
  };
  QString caption = captionIn(m_columns);
  if (!caption.isEmpty()) return caption;
  // The form names its fields in its controls and in its other grids' columns.
  if (const auto* form = qobject_cast<const TZULForm*>(parent())) {
    for (const TZULControl* control : form->Controls()) {
      const TZULControlKind kind = control->Kind();
      // The caption is overwritten for each control, and the search returns at the first non-empty
      // one.
      if (kind == TZULControlKind::Grid && control->Grid() && control->Grid() != this)
        caption = captionIn(control->Grid()->Columns());
      else if (kind != TZULControlKind::Panel && kind != TZULControlKind::Button &&
               kind != TZULControlKind::SpeedButton &&
               control->DataField().compare(fieldName, Qt::CaseInsensitive) == 0)
        caption = PlainCaption(control->Caption());
      if (!caption.isEmpty()) return caption;
    }
    if (form->ListGrid() && form->ListGrid() != this) caption = captionIn(form->ListGrid()->Columns());
    if (!caption.isEmpty()) return caption;
  }
  // m_fieldCaptions is keyed by the lowercased field name.
  caption = m_fieldCaptions.value(fieldName.toLower());
  return caption.isEmpty() ? ReadableFieldName(fieldName) : caption;
}

bool TDBGrid::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !m_dataSet || !m_dataSet->Active()) return false;
  // There is more to show when the dataset already holds rows beyond the model's count, or can
  // still read further rows.
  return m_dataSet->RecordCountFetched() > m_fetched || m_dataSet->MoreRows();
}

void TDBGrid::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // Asks the dataset for records up to m_fetched plus 255, then announces whatever count the
  // dataset actually reached.
  m_dataSet->FetchTo(m_fetched + kFetchBatch - 1);
  const int available = m_dataSet->RecordCountFetched();
  // If the dataset gained nothing there are no rows to insert, and beginInsertRows must not
  // receive an empty range.
  if (available <= m_fetched) return;
  beginInsertRows(QModelIndex(), m_fetched, available - 1);
  m_fetched = available;
  endInsertRows();
}

void TDBGrid::SelectRow(int row, bool selected) {
  if (!m_dataSet) return;
  // The selection is kept by bookmark rather than by row. A row without a bookmark cannot be
  // selected.
  const QVariant bookmark = m_dataSet->RowBookmark(row);
  if (Var::IsNullOrEmpty(bookmark)) return;
  const auto found = std::find_if(m_selected.begin(), m_selected.end(),
                                  [&](const QVariant& b) { return SameBookmark(b, bookmark); });
  if (selected && found == m_selected.end()) {
    // In single-selection mode the new row replaces the previous selection.
    if (!m_multiSelect) m_selected.clear();
    m_selected.push_back(bookmark);
  } else if (!selected && found != m_selected.end()) {
    m_selected.erase(found);
  }
}

void TDBGrid::SelectAll() {
  if (!m_dataSet || !m_dataSet->Active()) return;
  m_selected.clear();
  const int count = m_dataSet->RecordCount();
  // Bookmarks are collected for RecordCount rows, a count that need not equal m_fetched.
  for (int row = 0; row < count; ++row) m_selected.push_back(m_dataSet->RowBookmark(row));
}

void TDBGrid::ClearSelection() { m_selected.clear(); }

bool TDBGrid::IsSelected(int row) {
  if (!m_dataSet) return false;
  const QVariant bookmark = m_dataSet->RowBookmark(row);
  return std::any_of(m_selected.begin(), m_selected.end(),
                     [&](const QVariant& b) { return SameBookmark(b, bookmark); });
}

QVariantList TDBGrid::SelectedBookmarks() const { return m_selected; }

// RecNo counts from 1 and rows from 0; the result is -1 without an active dataset.
int TDBGrid::CurrentRow() const { return m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() - 1 : -1; }

void TDBGrid::SetCurrentRow(int row) {
  if (m_dataSet && m_dataSet->Active()) m_dataSet->SetRecNo(row + 1);
}

bool TDBGrid::Sortable(int column) const {
  const int field = FieldIndex(column);
  // Memo and blob fields cannot be sorted.
  return field >= 0 && !IsBinaryOrMemo(m_dataSet->Fields(field).DataType());
}

void TDBGrid::SortBy(int column, Qt::SortOrder order) {
  if (!Sortable(column)) throw EDatabaseError(QStringLiteral("No se puede ordenar por esta columna"));
  ApplySort(m_dataSet->Fields(FieldIndex(column)).FieldName(), order == Qt::DescendingOrder);
}

// Clicking the same column cycles through ascending, descending and unsorted; clicking another
// column starts ascending.
void TDBGrid::ToggleSort(int column) {
  if (SortColumn() != column) {
    SortBy(column, Qt::AscendingOrder);
  } else if (SortOrder() == Qt::AscendingOrder) {
    SortBy(column, Qt::DescendingOrder);
  } else {
    ClearSort();
  }
}

void TDBGrid::ClearSort() {
  if (m_dataSet) ApplySort(QString(), false);
}

void TDBGrid::ApplySort(const QString& fieldName, bool descending) {
  // Without a key the bookmarks are positions, which the new order changes.
  const bool positions = m_dataSet->Active() && m_dataSet->KeyField().isEmpty();
  const bool reread = !m_dataSet->Modifying();
  // The header follows the order the dataset has, sorted or refused.
  auto settle = [&] {
    if (positions && reread) ClearSelection();
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    emit sortChanged();
  };
  // settle runs whether Sort succeeds or throws, so the header shows the dataset's real order
  // before any error propagates.
  try {
    m_dataSet->Sort(fieldName, descending, kFetchBatch);
  } catch (...) {
    settle();
    throw;
  }
  settle();
}

int TDBGrid::SortColumn() const {
  // Returns the column whose field matches the dataset's sort field case-insensitively, or -1 when
  // the data is unsorted or that field is not shown.
  if (!m_dataSet || !m_dataSet->Active() || m_dataSet->SortField().isEmpty()) return -1;
  for (int c = 0; c < columnCount(); ++c) {
    const int field = FieldIndex(c);
    if (field >= 0 &&
        m_dataSet->Fields(field).FieldName().compare(m_dataSet->SortField(), Qt::CaseInsensitive) == 0) {
      return c;
    }
  }
  return -1;
}

Qt::SortOrder TDBGrid::SortOrder() const {
  return m_dataSet && m_dataSet->SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder;
}

const TZULControl* TDBGrid::DetailControl() const {
  // The control found is cached in m_control after the first search. The form's list grid has no
  // detail control.
  if (m_control) return m_control;
  const auto* form = qobject_cast<const TZULForm*>(parent());
  if (!form || form->ListGrid() == this) return nullptr;
  for (TZULControl* control : form->Controls()) {
    if (control->Kind() == TZULControlKind::Grid && control->Grid() == this) {
      m_control = control;
      return control;
    }
  }
  return nullptr;
}

bool TDBGrid::ReadOnly() const {
  // An explicit setting wins. Otherwise the grid is read-only when it has no control of its own or
  // when that control is read-only.
  if (m_readOnly) return *m_readOnly;
  const TZULControl* control = DetailControl();
  return !control || control->ReadOnly();
}

bool TDBGrid::CellEditable(int column) const {
  const int index = FieldIndex(column);
  if (index < 0 || ReadOnly() || m_dataSet->Mode() == TOpenMode::ReadOnly) return false;
  const TField& field = m_dataSet->Fields(index);
  const QString table = m_dataSet->UpdateTable();
  // Only the fields of the table the dataset writes are stored by a post.
  // Memos keep their line breaks in the record's own editor, not in a cell.
  return !table.isEmpty() && !field.ReadOnly() && !IsBinaryOrMemo(field.DataType()) &&
         field.Origin().compare(table, Qt::CaseInsensitive) == 0 && !m_dataSet->KeyField().isEmpty();
}

Qt::ItemFlags TDBGrid::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (!index.isValid() || !CellEditable(index.column())) return flags;
  // A cell shown other than as stored is edited where its value is made, not typed over.
  if (!m_displays.isEmpty() && index.row() < m_fetched) {
    const QVariant shown = data(index, Qt::DisplayRole);
    if (m_displays.contains(m_dataSet->Fields(FieldIndex(index.column())).FieldName().toLower()) &&
        shown.toString() != Var::ToString(data(index, Qt::EditRole)))
      return flags;
  }
  const TFieldType type = m_dataSet->Fields(FieldIndex(index.column())).DataType();
  // Booleans get a check box rather than a text editor.
  return flags | (type == TFieldType::ftBoolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

void TDBGrid::SetCell(int row, int column, const QVariant& value) {
  if (!m_dataSet || !m_dataSet->Active())
    throw EDatabaseError(QStringLiteral("El conjunto de datos está cerrado"));
  if (!CellEditable(column)) throw EDatabaseError(QStringLiteral("Esta celda no se puede modificar"));
  if (row < 0 || row >= m_fetched) throw EDatabaseError(QStringLiteral("La fila %1 no existe").arg(row + 1));
  TField& field = m_dataSet->Fields(FieldIndex(column));
  // A typed text is read for the field's type (bad text: nothing has moved);
  // other values go to the field as they are.
  const QVariant typed = value.metaType().id() == QMetaType::QString
                             ? TZULDisplayFormats::ParseText(value.toString(), field.DataType())
                             : value;
  // A record being inserted is not a row of the grid: it is saved first.
  if (m_dataSet->State() == TDataSetState::dsInsert) m_dataSet->Post();
  // A key search in progress is cancelled rather than posted.
  if (m_dataSet->State() == TDataSetState::dsSetKey) m_dataSet->Cancel();
  if (row != CurrentRow()) m_dataSet->SetRecNo(row + 1);  // posts the record left
  // If the dataset did not land on the requested row, nothing is edited.
  if (CurrentRow() != row) throw EDatabaseError(QStringLiteral("La fila %1 no existe").arg(row + 1));
  if (m_dataSet->State() != TDataSetState::dsEdit) m_dataSet->Edit();
  field.SetValue(typed);
}

bool TDBGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
  try {
    // A check box sends a Qt::CheckState number, which is stored as a boolean: true only for
    // Qt::Checked.
    const QVariant v = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    SetCell(index.row(), index.column(), v);
    return true;
  } catch (...) {
    // Nothing may leave the model into the view; the view shows it.
    m_editError = std::current_exception();
    emit editFailed();
    return false;
  }
}

// Hands back the kept error once and clears it, so an immediate second call returns null.
std::exception_ptr TDBGrid::TakeEditError() {
  std::exception_ptr error = m_editError;
  m_editError = nullptr;
  return error;
}

void TDBGrid::SetCellStyler(TCellStyler styler) {
  m_styler = std::move(styler);
  // Repaints every cell so the new styler takes effect. An empty model emits nothing, because its
  // corner indexes would be invalid.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TCellStyle TDBGrid::CellStyle(int row, int column, bool highlighted) const {
  TCellStyle style;
  // A missing styler or an out-of-range cell gives a default TCellStyle.
  if (!m_styler || row < 0 || row >= m_fetched || column < 0 || column >= columnCount()) return style;
  // Called while the view paints, where nothing may raise: a failing styler
  // leaves the cell as the view draws it.
  try {
    m_styler(*this, row, column, highlighted, style);
  } catch (...) {
    return TCellStyle();
  }
  return style;
}

void TDBGrid::SetFieldDisplay(const QString& fieldName, TCellDisplay display) {
  // An empty display removes the field's entry, which restores the standard formatting.
  if (display)
    m_displays.insert(fieldName.toLower(), std::move(display));
  else
    m_displays.remove(fieldName.toLower());
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TDBGrid::HasField(const QString& fieldName) const {
  return m_dataSet && m_dataSet->Active() && m_dataSet->FindField(fieldName) != nullptr;
}

QVariant TDBGrid::RowValue(int row, const QString& fieldName) const {
  // An unknown field or a row not yet fetched gives an invalid QVariant.
  if (!HasField(fieldName) || row < 0 || row >= m_fetched) return QVariant();
  return m_dataSet->RowValue(row, m_dataSet->FindField(fieldName)->Index());
}
