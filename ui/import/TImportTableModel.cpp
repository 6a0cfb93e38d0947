/*
 * Serves the loaded import table to the views through a pointer that SetTable replaces inside a
 * model reset. Views therefore drop their indexes before the table behind them changes. Each value
 * is shown as text, and an empty cell shows nothing.
 */
#include "ui/import/TImportTableModel.h"

#include "services/import/StudentImport.h"

void TImportTableModel::SetTable(const TImportTable* table) {
  // The reset must begin before the pointer changes, so no view reads rows through the old
  // pointer.
  beginResetModel();
  m_table = table;
  endResetModel();
}

int TImportTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_table ? 0 : static_cast<int>(m_table->rows.size());
}

int TImportTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_table ? 0 : static_cast<int>(m_table->columns.size());
}

QVariant TImportTableModel::data(const QModelIndex& index, int role) const {
  // The tool tip shows a value that is wider than its column whole.
  if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !m_table || !index.isValid()) return {};
  // value() returns a null QVariant for a row shorter than the header, so that cell shows empty.
  const QVariant value = m_table->rows.at(index.row()).value(index.column());
  return value.isNull() ? QVariant() : QVariant(StudentImport::ValueText(value));
}

QVariant TImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !m_table) return {};
  // Rows are numbered from 1 in the vertical header.
  if (orientation == Qt::Vertical) return section + 1;
  return m_table->columns.value(section);
}
