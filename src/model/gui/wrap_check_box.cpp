#include "model/gui/wrap_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace voradi {

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

WrapCheckBox::WrapCheckBox(QWidget* parent) : QCheckBox(parent) {
    // A plain check box never gets narrower than its text; this one may, down to its minimum.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Preferred); // as tall as its lines at the width it gets
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent) : WrapCheckBox(parent) {
    setText(text);
}

int WrapCheckBox::IndicatorRoom() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return indicator + spacing + 2;
}

int WrapCheckBox::TextHeight(int textWidth) const {
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), kTextFlags, text()).height();
}

QSize WrapCheckBox::sizeHint() const {
    const QSize line = QCheckBox::sizeHint();
    return QSize(line.width(), heightForWidth(line.width()));
}

QSize WrapCheckBox::minimumSizeHint() const {
    const int full = QCheckBox::sizeHint().width();
    // The height of one line: the layouts ask heightForWidth() for the lines at the width given.
    return QSize(std::min(full, IndicatorRoom() + kNarrowestText), QCheckBox::sizeHint().height());
}

int WrapCheckBox::heightForWidth(int width) const {
    const int line = QCheckBox::sizeHint().height();
    const int top = std::max(0, (line - fontMetrics().height()) / 2);
    return std::max(line, TextHeight(width - IndicatorRoom()) + 2 * top);
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    // The indicator at the top line's height, the text beside it over as many lines as it needs.
    const int line = QCheckBox::sizeHint().height();
    QStyleOptionButton box = option;
    box.rect.setHeight(std::min(option.rect.height(), line));
    p.drawControl(QStyle::CE_CheckBox, box);
    // The first line of text where a one-line check box has it: centred on the indicator.
    const int top = std::max(0, (line - fontMetrics().height()) / 2);
    const QRect textRect(IndicatorRoom(), top, width() - IndicatorRoom(), height() - top);
    p.drawItemText(textRect, kTextFlags, palette(), isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(textRect, kTextFlags, caption).adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace voradi
