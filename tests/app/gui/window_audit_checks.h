// The checks of the window audit, one window at a time: the window lies in its screen's free area,
// no tool bar hides buttons behind its extension button, every text of a label, button and list
// box is shown whole, and every button and tool bar action is in reach. Each check returns the
// faults it found as readable lines (empty: none). Header only: every Qt Test file is a binary
// of its own.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSizeGrip>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace voradi::test {

inline QString DescribeRect(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

inline QString NameOf(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) name = QLatin1String(w->metaObject()->className());
    return name;
}

// Shown to the user: visible, and not scrolled or clipped out of its window by a parent (a widget
// inside a scroll area counts as in reach when it lies inside the scrolled contents).
inline bool InReach(QWidget* window, QWidget* w) {
    if (!w->isVisibleTo(window)) return false;
    QRect r(QPoint(0, 0), w->size());
    for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
        QWidget* parent = p->parentWidget();
        if (!parent) break;
        r.translate(p->pos());
        // A scroll area's contents scroll into view: the rest of the chain must hold the area.
        if (qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) &&
            parent == static_cast<QAbstractScrollArea*>(parent->parentWidget())->viewport()) {
            r = QRect(QPoint(0, 0), parent->size());
            continue;
        }
        if (!QRect(QPoint(0, 0), parent->size()).contains(r)) return false;
    }
    return true;
}

// The window's frame (title bar and border included) as the window system has it: the inner
// rectangle grown by the frame's margins (a widget's own frame rectangle can lag behind the window
// manager's last move).
inline QRect FrameOf(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle()) return window->geometry().marginsAdded(handle->frameMargins());
    return window->frameGeometry();
}

inline QStringList PlacementFaults(QWidget* window, const QRect& area) {
    QStringList faults;
    const QRect frame = FrameOf(window);
    if (!area.contains(frame))
        faults << QStringLiteral("window %1 outside the free area %2").arg(DescribeRect(frame), DescribeRect(area));
    return faults;
}

// A dialog has no minimise button, no maximise button unless it asks for one, and no size grip.
inline QStringList DialogFaults(QWidget* window) {
    QStringList faults;
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) return faults;
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMinimizeButtonHint))
        faults << QStringLiteral("dialog with a minimise button in its title bar");
    for (QSizeGrip* grip : dialog->findChildren<QSizeGrip*>())
        if (grip->isVisibleTo(dialog)) faults << QStringLiteral("dialog shows a size grip");
    return faults;
}

inline QStringList ToolBarFaults(QWidget* window) {
    QStringList faults;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisibleTo(window)) continue;
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (more && more->isVisible())
            faults << QStringLiteral("tool bar %1 hides buttons behind its extension button").arg(NameOf(bar));
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* w = bar->widgetForAction(a);
            if (!w || !InReach(window, w))
                faults << QStringLiteral("tool bar %1: \"%2\" out of reach").arg(NameOf(bar), a->text());
        }
    }
    return faults;
}

inline QString Plain(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The part of a list box in which its text is drawn.
inline QRect ComboTextRect(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

inline QStringList LabelFaults(QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull()) return {};
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needed;
    if (label->wordWrap()) {
        const int height = label->heightForWidth(label->width());
        if (height > label->height())
            return {QStringLiteral("label %1 needs %2 px height, has %3: \"%4\"")
                        .arg(NameOf(label))
                        .arg(height)
                        .arg(label->height())
                        .arg(text.left(60))};
        return {};
    }
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        needed = QSize(int(doc.idealWidth()), int(doc.size().height()));
    } else {
        QString shown = text;
        if (label->buddy()) shown = Plain(shown);
        needed = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, shown).size();
    }
    if (needed.width() > room.width() || needed.height() > room.height() + 2)
        return {QStringLiteral("label %1 needs %2x%3, has %4x%5: \"%6\"")
                    .arg(NameOf(label))
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(room.width())
                    .arg(room.height())
                    .arg(text.left(60))};
    return {};
}

inline QStringList ButtonFaults(QAbstractButton* button) {
    const QString text = Plain(button->text());
    if (text.isEmpty()) return {};
    int room = button->width();
    int needed = button->fontMetrics().horizontalAdvance(text);
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull()) needed += push->iconSize().width() + 4;
    } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        room = button->style()
                   ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                    &option, button)
                   .width();
    } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return {};
        if (tool->objectName().startsWith(QLatin1String("qt_"))) return {};
        needed = tool->sizeHint().width();
        room = tool->width();
    }
    if (needed > room)
        return {QStringLiteral("button %1 needs %2 px, has %3: \"%4\"")
                    .arg(NameOf(button))
                    .arg(needed)
                    .arg(room)
                    .arg(text)};
    return {};
}

// Every item of a list box is readable: in the box itself or in its pop-up list.
inline QStringList ComboFaults(QComboBox* combo) {
    QStringList faults;
    const int room = ComboTextRect(combo).width();
    const QFontMetrics fm = combo->fontMetrics();
    if (fm.horizontalAdvance(combo->currentText()) > room)
        faults << QStringLiteral("list box %1 cuts its text \"%2\" (%3 px room)")
                      .arg(NameOf(combo), combo->currentText())
                      .arg(room);
    int widest = 0;
    QString widestText;
    QAbstractItemModel* model = combo->model();
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int indent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, combo->modelColumn(), parent);
            const QString text = index.data().toString();
            const int w = fm.horizontalAdvance(text) + indent;
            if (w > widest) {
                widest = w;
                widestText = text;
            }
            walk(index, indent + 20);
        }
    };
    walk(QModelIndex(), 0);
    if (widest > room) {
        combo->showPopup();
        const int popup = combo->view()->viewport()->width();
        combo->hidePopup();
        if (widest > popup - 4)
            faults << QStringLiteral("list box %1: its pop-up (%2 px) cuts \"%3\" (%4 px)")
                          .arg(NameOf(combo))
                          .arg(popup)
                          .arg(widestText)
                          .arg(widest);
    }
    return faults;
}

inline QStringList TextFaults(QWidget* window) {
    QStringList faults;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && label->width() > 0) faults << LabelFaults(label);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window)) faults << ButtonFaults(button);
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->isVisibleTo(window)) faults << ComboFaults(combo);
    return faults;
}

inline QStringList ReachFaults(QWidget* window) {
    QStringList faults;
    // A form that scrolls sideways cuts its texts at the right edge.
    for (QScrollArea* scroll : window->findChildren<QScrollArea*>())
        if (scroll->isVisibleTo(window) && scroll->horizontalScrollBar()->isVisibleTo(window))
            faults << QStringLiteral("%1 scrolls sideways (needs %2 px, shows %3)")
                          .arg(NameOf(scroll))
                          .arg(scroll->widget() ? scroll->widget()->sizeHint().width() : 0)
                          .arg(scroll->viewport()->width());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (qobject_cast<QAbstractScrollArea*>(button->parentWidget())) continue; // its corner
        if (!InReach(window, button))
            faults << QStringLiteral("button %1 \"%2\" out of reach at %3")
                          .arg(NameOf(button), button->text(),
                               DescribeRect(QRect(button->mapTo(window, QPoint(0, 0)), button->size())));
    }
    return faults;
}

inline QStringList DeclaredWindowClasses(const QString& root) {
    static const QRegularExpression subclass(
        QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(QDialog|QMainWindow)\b)"));
    static const QRegularExpression topLevel(QStringLiteral(R"((\w+)::\1\([^)]*\)\s*:\s*QWidget\([^)]*Qt::(?:Window|Tool|SplashScreen|Dialog))"));
    QStringList classes;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/gui/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression* re : {&subclass, &topLevel}) {
            auto matches = re->globalMatch(text);
            while (matches.hasNext()) classes << matches.next().captured(1);
        }
    }
    classes.removeDuplicates();
    classes.sort();
    return classes;
}

} // namespace voradi::test
