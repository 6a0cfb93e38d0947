/*
 * Sizes each column of a table view from its header hint and the size hints of the sampled cells,
 * capped at maxWidth unless the column is listed in `whole`. ColumnsWidth then adds up the visible
 * columns, the row header, the frame and a scroll bar to give the view's full width.
 */
#include "ui/widgets/ColumnFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace ColumnFit {

void FitColumns(QTableView* view, int maxWidth, std::initializer_list<int> whole, int sampleRows) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const QHeaderView* header = view->horizontalHeader();
  const int rows = std::min(model->rowCount(), sampleRows);
  for (int column = 0; column < model->columnCount(); ++column) {
    // A hidden header adds no width, so only the cells count.
    int width = header->isHidden() ? 0 : header->sectionSizeHint(column);
    for (int row = 0; row < rows; ++row)
      width = std::max(width, view->sizeHintForIndex(model->index(row, column)).width());
    // One pixel for the grid line beside the cell.
    width += view->showGrid() ? 1 : 0;
    const bool capped = std::find(whole.begin(), whole.end(), column) == whole.end();
    view->setColumnWidth(column, capped ? std::min(width, maxWidth) : width);
  }
}

int ColumnsWidth(const QTableView* view) {
  const QHeaderView* header = view->horizontalHeader();
  int width = 0;
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) width += header->sectionSize(column);
  if (!view->verticalHeader()->isHidden()) width += view->verticalHeader()->width();
  // The scroll bar's width is always added, whether the bar is shown or not.
  return width + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
}

}  // namespace ColumnFit
