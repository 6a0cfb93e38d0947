/*
 * Tiles the area's visible, non-minimized children in equal bands. PlaceIcons first stacks the
 * minimized ones in rows along the bottom and returns the height of those rows, and the tiling
 * leaves that height free.
 */
#include "ui/shell/MdiArrangement.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace {

// The minimized children in rows from the bottom left, a row going up when the
// width is used; gives the height that the rows take.
int PlaceIcons(QMdiArea& area) {
  const int width = area.viewport()->width();
  int bottom = area.viewport()->height();
  int x = 0;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : area.subWindowList()) {
    if (!sub->isVisible() || !sub->isMinimized()) continue;
    // A row breaks only when it already holds an icon, so an icon wider than the viewport still
    // gets a row of its own.
    if (x > 0 && x + sub->width() > width) {
      bottom -= rowHeight;
      x = 0;
      rowHeight = 0;
    }
    sub->move(x, bottom - sub->height());
    x += sub->width();
    rowHeight = std::max(rowHeight, sub->height());
  }
  // The height of the closed rows plus the current one; with no minimized children it is 0.
  return area.viewport()->height() - bottom + rowHeight;
}

}  // namespace

namespace MdiArrangement {

void ArrangeChildren(QMdiArea& area, Qt::Orientation orientation) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : area.subWindowList()) {
    if (sub->isVisible() && !sub->isMinimized()) shown << sub;
  }
  if (shown.isEmpty()) return;
  const int icons = PlaceIcons(area);
  const int width = area.viewport()->width();
  const int height = std::max(0, area.viewport()->height() - icons);
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = shown.at(i);
    // A maximized child is restored first, so the geometry set next applies to its normal state.
    sub->showNormal();
    if (orientation == Qt::Horizontal) {
      // The bands are cut from integer products so that together they fill the height exactly: 100
      // over 3 gives tops 0, 33 and 66 and heights 33, 33 and 34.
      const int top = height * i / n;
      sub->setGeometry(0, top, width, height * (i + 1) / n - top);
    } else {
      const int left = width * i / n;
      sub->setGeometry(left, 0, width * (i + 1) / n - left, height);
    }
  }
}

void ArrangeIcons(QMdiArea& area) { PlaceIcons(area); }

}  // namespace MdiArrangement
