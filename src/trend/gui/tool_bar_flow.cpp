/*
 * Lays out its items left to right and starts a new row when the next item would pass the right
 * edge. One routine, Arrange, both places the items (from setGeometry) and only measures them
 * (from heightForWidth and minimumSize), so placing and measuring always agree. sizeHint asks for
 * all items on one row, while minimumSize asks for the widest item's width and the height that
 * wrapping at that width produces. The layout owns its items and deletes them when it is
 * destroyed.
 */
#include "trend/gui/tool_bar_flow.h"

#include <QWidget>

#include <algorithm>

namespace voradi {

ToolBarFlow::ToolBarFlow(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpace_(horizontalSpacing), vSpace_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

ToolBarFlow::~ToolBarFlow() {
    // takeAt returns null once the list is empty, which ends the loop; each item taken is deleted
    // here.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ToolBarFlow::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* ToolBarFlow::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize ToolBarFlow::sizeHint() const {
    int width = 0, height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: widths 100 and 50 with spacing 6 give 156.
        width += (width > 0 ? hSpace_ : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width, height).grownBy(m);
}

QSize ToolBarFlow::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) width = std::max(width, item->sizeHint().width());
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

void ToolBarFlow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int ToolBarFlow::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        QSize size = item->sizeHint();
        // An item wider than the area is narrowed to the area's width, and to at least 1 so a
        // zero-width area still gives positive sizes.
        size.setWidth(std::min(size.width(), std::max(1, area.width())));
        // An item that already starts a row never wraps again, so an item too wide for the row
        // cannot produce an empty row.
        if (x > area.x() && x + size.width() > area.x() + area.width()) { // wrap
            x = area.x();
            y += rowHeight + vSpace_;
            rowHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + hSpace_;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins m = contentsMargins();
    // Height from the rect's top, top margin included: two rows of height 30 with vertical spacing
    // 2 in a rect at y 0 give 32 + 30 - 0 = 62.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace voradi
