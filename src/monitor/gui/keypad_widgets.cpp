/*
 * Paints the keypad window's controls by hand. LedWidget draws a shaded circle and repaints only
 * when its lit state changes. KeypadKeyButton draws a rounded key whose pressed look comes from
 * either the mouse (isDown) or SetShownPressed. LedWithCaption puts an LED and a label in one row.
 */
#include "monitor/gui/keypad_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace voradi {

LedWidget::LedWidget(QColor onColor, QWidget* parent, QColor offColor)
    : QWidget(parent), on_(onColor), off_(offColor) {
    setMinimumSize(14, 14);
}

void LedWidget::SetLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

void LedWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The circle fills the shorter side less 2 pixels and is centred: at the 18×18 size hint d is
    // 16 and the circle sits at (1,1).
    const int d = qMin(width(), height()) - 2;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    // Without an off colour, the unlit LED is its on colour at a quarter of the brightness
    // (darker(400)).
    QColor base = lit_ ? on_ : (off_.isValid() ? off_ : on_.darker(400));
    QRadialGradient g(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.5);
    // The stronger highlight is used when lit or when an off colour is set, so a red off-state LED
    // looks as bright as a lit one; a darkened LED gets only a faint highlight.
    g.setColorAt(0, lit_ || off_.isValid() ? base.lighter(160) : base.lighter(120));
    g.setColorAt(1, base);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(g);
    p.drawEllipse(r);
}

KeypadKeyButton::KeypadKeyButton(const QString& caption, QColor face, QWidget* parent)
    : QAbstractButton(parent), face_(face) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Both edges request a repaint, so the shifted, shadowless pressed look follows isDown as the
    // mouse goes down and up.
    connect(this, &QAbstractButton::pressed, this, [this] { update(); });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

void KeypadKeyButton::SetShownPressed(bool pressed) {
    if (pressed == shownPressed_) return;
    shownPressed_ = pressed;
    update();
}

void KeypadKeyButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown() || shownPressed_;
    const int shift = down ? 2 : 0;
    // The key leaves 1 pixel at the top left and 3 at the bottom right for the 2-pixel shadow and
    // shift. At 64×40 it is 60×36 at (1,1), or at (3,3) while down, still inside the widget.
    QRectF key = QRectF(rect()).adjusted(1, 1, -3, -3).translated(shift, shift);
    if (!down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(key.translated(2, 2), 6, 6);
    }
    QLinearGradient g(key.topLeft(), key.bottomLeft());
    const QColor face = isEnabled() ? face_ : QColor(150, 150, 150);
    g.setColorAt(0, face.lighter(down ? 105 : 130));
    g.setColorAt(1, face.darker(down ? 120 : 105));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(g);
    p.drawRoundedRect(key, 6, 6);
    p.setPen(isEnabled() ? Qt::white : QColor(220, 220, 220));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(key, Qt::AlignCenter, text());
}

QWidget* LedWithCaption(LedWidget* led, const QString& caption, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(led);
    l->addWidget(new QLabel(caption, w));
    l->addStretch();
    return w;
}

} // namespace voradi
