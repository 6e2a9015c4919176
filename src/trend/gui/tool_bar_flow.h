// A layout that places its widgets (the window's tool bars) side by side and wraps them onto the
// next row when the window is too narrow, like words in a paragraph: every tool bar keeps its full
// width, so none hides actions behind its extension button, on a small screen or a large one.
#pragma once

#include <QLayout>
#include <QList>

namespace voradi {

class ToolBarFlow : public QLayout {
public:
    explicit ToolBarFlow(QWidget* parent = nullptr, int horizontalSpacing = 6, int verticalSpacing = 2);
    ~ToolBarFlow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;    // everything on one row
    QSize minimumSize() const override; // the widest tool bar, rows as they wrap at that width
    void setGeometry(const QRect& rect) override;

private:
    int Arrange(const QRect& rect, bool place) const; // returns the height used
    QList<QLayoutItem*> items_;
    int hSpace_, vSpace_;
};

} // namespace voradi
