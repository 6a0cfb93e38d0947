#pragma once
// The rows of an import source as a read-only table model: the column names as the
// header, each value as the import writes it as text, nothing for an empty cell.
#include <QAbstractTableModel>

#include "services/import/ImportSource.h"

class TImportTableModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  // The table is not copied: it must outlive the model or be replaced first.
  void SetTable(const TImportTable* table);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  const TImportTable* m_table = nullptr;
};
