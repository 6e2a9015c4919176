// The checks of the window audit, one window at a time: the window lies in its screen's free area,
// no tool bar hides buttons behind its extension button, every text of a label, button and list
// box is shown whole, every button and tool bar action is in reach, every field stands near its
// label and no page leaves a large band of its height empty. Each check returns the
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
#include <QStackedWidget>
#include <QHash>
#include <QDirIterator>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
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
#include <climits>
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
        // A check box that wraps its text is whole when it is as tall as its lines need.
        if (button->hasHeightForWidth()) {
            if (button->heightForWidth(button->width()) <= button->height()) return {};
            return {QStringLiteral("button %1 needs %2 px height, has %3: \"%4\"")
                        .arg(NameOf(button))
                        .arg(button->heightForWidth(button->width()))
                        .arg(button->height())
                        .arg(text)};
        }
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

// --- a field beside its label -------------------------------------------------------------------

// Farthest a field may stand from its label: the gap between the right edge of the label's text
// and the left edge of the field.
inline constexpr int kMaxLabelFieldGap = 48;

// A widget the user types into, picks from or presses, or a framed value display.
inline bool IsField(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // A check box or radio button carries its own text: no field of a label beside it.
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// Where a label's text ends, in the window's coordinates: a left-aligned label in a wide cell ends
// where its text does, not where its cell does.
inline int LabelTextRight(QWidget* window, QLabel* label) {
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int right = contents.right();
    const Qt::Alignment h = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignHorizontal_Mask;
    if (!label->wordWrap() && !(h & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        int textWidth = 0;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            textWidth = int(doc.idealWidth());
        } else {
            textWidth = label->fontMetrics().horizontalAdvance(Plain(label->text()));
        }
        right = std::min(right, contents.left() + textWidth);
    } else if (h & Qt::AlignHCenter) {
        const int textWidth = label->fontMetrics().horizontalAdvance(Plain(label->text()));
        right = std::min(right, contents.center().x() + textWidth / 2);
    }
    return label->mapTo(window, QPoint(right, 0)).x();
}

// The label-beside-field pairs of a layout: a label and the first field right of it in the same
// row of a form or grid layout.
inline void CollectLayoutPairs(QLayout* layout, QList<QPair<QLabel*, QWidget*>>& pairs) {
    if (!layout) return;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* l = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* f = form->itemAt(row, QFormLayout::FieldRole);
            auto* label = l ? qobject_cast<QLabel*>(l->widget()) : nullptr;
            if (label && f && IsField(f->widget())) pairs.append({label, f->widget()});
        }
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col + 1 < grid->columnCount(); ++col) {
                QLayoutItem* l = grid->itemAtPosition(row, col);
                auto* label = l ? qobject_cast<QLabel*>(l->widget()) : nullptr;
                if (!label) continue;
                // The next item to the right in the row, skipping the cells the label spans.
                for (int c = col + 1; c < grid->columnCount(); ++c) {
                    QLayoutItem* next = grid->itemAtPosition(row, c);
                    if (!next || next == l) continue;
                    if (IsField(next->widget())) pairs.append({label, next->widget()});
                    break;
                }
            }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout()) CollectLayoutPairs(inner, pairs);
}

// Every field stands at most kMaxLabelFieldGap pixels right of its label: a label and its buddy,
// and a label with the field next to it in a row of a form or grid layout. Labels stacked in one
// column (same parent, same left edge) are measured from the end of the column's longest text, so
// fields lined up after a column of labels of different lengths are near enough when they are
// near the longest one.
inline QStringList LabelDistanceFaults(QWidget* window) {
    QList<QPair<QLabel*, QWidget*>> pairs;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy()) pairs.append({label, label->buddy()});
    CollectLayoutPairs(window->layout(), pairs);
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow()) CollectLayoutPairs(w->layout(), pairs);
    QList<QPair<QLabel*, QWidget*>> shown;
    QHash<QPair<QWidget*, int>, int> columnRight; // (parent, left edge) -> longest text's end
    for (const auto& pair : pairs) {
        QLabel* label = pair.first;
        // A label without a letter ("-", a number) shows a value: it names no field.
        if (label->window() != window || !label->text().contains(QRegularExpression(QStringLiteral("\\p{L}"))) ||
            !InReach(window, label) || !InReach(window, pair.second))
            continue;
        shown.append(pair);
        const QPair<QWidget*, int> column(label->parentWidget(), label->mapTo(window, QPoint(0, 0)).x());
        columnRight[column] = std::max(columnRight.value(column, INT_MIN), LabelTextRight(window, label));
    }
    QStringList faults;
    for (const auto& [label, field] : shown) {
        const int fieldLeft = field->mapTo(window, QPoint(0, 0)).x();
        const int labelRight =
            columnRight.value({label->parentWidget(), label->mapTo(window, QPoint(0, 0)).x()});
        if (fieldLeft < LabelTextRight(window, label)) continue; // not beside it (above, below or left)
        const int gap = fieldLeft - labelRight;
        if (gap > kMaxLabelFieldGap)
            faults << QStringLiteral("field %1 stands %2 px from its label %3 \"%4\"")
                          .arg(NameOf(field))
                          .arg(gap)
                          .arg(NameOf(label), Plain(label->text()).left(40));
    }
    faults.removeDuplicates();
    return faults;
}

// --- empty bands ------------------------------------------------------------------------------

// Most of a page's height that may stay empty.
inline constexpr double kMaxEmptyShare = 0.30;

// Content the user sees: a visible widget without visible children of its own, or a widget that
// fills its area as a whole (a list, a text box, a spin box, a list box, a tab widget: its pages
// are pages of their own).
inline void CollectContent(QWidget* page, QWidget* w, QList<QRect>& content) {
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(page)) continue;
        const bool whole = qobject_cast<QTabWidget*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
                           qobject_cast<QComboBox*>(child) ||
                           (qobject_cast<QAbstractScrollArea*>(child) && !qobject_cast<QScrollArea*>(child));
        bool hasVisibleChild = false;
        for (QObject* g : child->children())
            if (auto* gw = qobject_cast<QWidget*>(g); gw && !gw->isWindow() && gw->isVisibleTo(page)) {
                hasVisibleChild = true;
                break;
            }
        if (whole || !hasVisibleChild)
            content << QRect(child->mapTo(page, QPoint(0, 0)), child->size()).intersected(page->rect());
        else
            CollectContent(page, child, content);
    }
}

// The tallest band across a page (the window, or one page of a tab widget) that no content
// reaches: above the first content, between two, or below the last. A page whose tallest band is
// more than kMaxEmptyShare of its height shows an empty half (grey under a short form, a group
// box far taller than its lamps). Bands of two text lines or less are spacing, not emptiness. A
// page of a tab widget is as tall as its tallest sibling needs: below its own content only the
// height that no page of the tab widget needs counts as empty. A window without child widgets
// draws itself (a picture) and is not measured.
inline QStringList EmptyBandFaults(QWidget* page, const QString& what) {
    QList<QRect> content;
    CollectContent(page, page, content);
    if (content.isEmpty() || page->height() <= 0) return {};
    QList<QPair<int, int>> spans;
    for (const QRect& r : content)
        if (!r.isEmpty()) spans.append({r.top(), r.bottom() + 1});
    std::sort(spans.begin(), spans.end());
    int covered = 0, widest = 0, from = 0;
    for (const auto& [top, bottom] : spans) {
        if (top - covered > widest) {
            widest = top - covered;
            from = covered;
        }
        covered = std::max(covered, bottom);
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
        for (int i = 0; i < stack->count(); ++i)
            if (stack->widget(i) != page) covered = std::max(covered, stack->widget(i)->sizeHint().height());
    if (page->height() - covered > widest) {
        widest = page->height() - covered;
        from = covered;
    }
    const int floor = 2 * page->fontMetrics().height();
    if (widest <= floor || widest <= kMaxEmptyShare * page->height()) return {};
    return {QStringLiteral("%1 leaves %2 of its %3 px height empty (from %4 px down)")
                .arg(what)
                .arg(widest)
                .arg(page->height())
                .arg(from)};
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
