// How far each label's text stands from the field beside it: for every label shown inside a
// widget, the nearest field (list, edit box, spin box, button) on its row to its right, unless
// another label stands between them (a value shown beside a value, not a field's label). The gap
// runs from the end of the label's text to the field's left edge. Header only: every Qt Test
// file is a binary of its own.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace voradi::test {

struct LabelGap {
    QLabel* label = nullptr;
    QWidget* field = nullptr;
    int gap = 0;
};

inline QRect RectIn(QWidget* root, QWidget* w) {
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// Where the label's text ends, in root's coordinates.
inline int TextRight(QWidget* root, QLabel* label) {
    const QRect r = RectIn(root, label);
    if (label->alignment() & Qt::AlignRight) return r.right() - label->margin();
    const QRect text = label->fontMetrics().boundingRect(label->text());
    return std::min(r.right(), r.left() + label->contentsRect().left() + label->margin() + text.width());
}

inline bool IsField(QWidget* w) {
    return qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QAbstractButton*>(w);
}

inline std::vector<LabelGap> LabelGaps(QWidget* root) {
    std::vector<LabelGap> gaps;
    const auto all = root->findChildren<QWidget*>();
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const QRect lr = RectIn(root, label);
        QWidget* nearest = nullptr;
        for (QWidget* w : all) {
            if (w == label || !w->isVisibleTo(root) || (!IsField(w) && !qobject_cast<QLabel*>(w))) continue;
            if (w->isAncestorOf(label) || label->isAncestorOf(w)) continue;
            // A part of a field (the edit box inside a list box) counts as the field.
            if (w->parentWidget() && IsField(w->parentWidget())) continue;
            const QRect wr = RectIn(root, w);
            const int middle = lr.center().y();
            if (wr.left() < lr.right() || wr.top() > middle || wr.bottom() < middle) continue;
            if (!nearest || wr.left() < RectIn(root, nearest).left()) nearest = w;
        }
        if (!nearest || qobject_cast<QLabel*>(nearest)) continue;
        gaps.push_back({label, nearest, RectIn(root, nearest).left() - TextRight(root, label)});
    }
    return gaps;
}

} // namespace voradi::test
