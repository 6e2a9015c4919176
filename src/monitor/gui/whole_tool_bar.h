// A tool bar that always shows every button: its minimum width is the width of all its buttons,
// so the window's layout never squeezes it and no button ends up behind the bar's extension
// button. Windows with many buttons put them on several such bars, one row each.
#pragma once

#include <QToolBar>

namespace voradi {

class WholeToolBar : public QToolBar {
public:
    explicit WholeToolBar(const QString& name, QWidget* parent) : QToolBar(parent) {
        setObjectName(name);
        setMovable(false);
        setFloatable(false);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace voradi
