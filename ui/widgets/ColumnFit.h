#pragma once
// Columns sized to what they show: each column as wide as the wider of its header and
// its texts (the first rows only, so a long list opens at once), capped so one long
// text does not push the columns after it out of sight; the capped texts keep their
// whole value in the cell's tool tip where the view's model gives one.

#include <initializer_list>

class QTableView;

namespace ColumnFit {

constexpr int kSampleRows = 200;

// The columns in `whole` are never capped.
void FitColumns(QTableView* view, int maxWidth, std::initializer_list<int> whole = {},
                int sampleRows = kSampleRows);

// The width the columns take side by side, plus the view's frame and vertical scroll
// bar: the width at which no column is cut off.
int ColumnsWidth(const QTableView* view);

}  // namespace ColumnFit
