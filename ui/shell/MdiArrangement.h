#pragma once
// The arrangements of the "Ventana" menu for the children of a multiple-window area.

#include <Qt>

class QMdiArea;

namespace MdiArrangement {

// Horizontal: the visible children one above the other across the whole width;
// vertical: side by side over the whole height. The icons of the minimized ones are
// lined up first and stay in sight below; the shares are cut so that together they
// fill the area.
void ArrangeChildren(QMdiArea& area, Qt::Orientation orientation);
// The minimized children in rows from the bottom left.
void ArrangeIcons(QMdiArea& area);

}  // namespace MdiArrangement
