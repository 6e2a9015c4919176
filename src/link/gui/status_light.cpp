/*
 * Paints a round light, lit in its colour or drawn much darker when off; SetOn repaints only when
 * the state changes, and Flash lights it and turns it off again 60 ms later.
 */
#include "link/gui/status_light.h"

#include <QPainter>
#include <QTimer>

namespace voradi {

StatusLight::StatusLight(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusLight::SetOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    update();
}

void StatusLight::Flash() {
    SetOn(true);
    // The light is the timer's context object, so the switch-off is dropped if the light is
    // destroyed first.
    QTimer::singleShot(60, this, [this] { SetOn(false); });
}

void StatusLight::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void StatusLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The diameter is the shorter side less two, leaving room for the outline: a 16×16 light draws
    // a 14-pixel circle offset by 1.
    const int d = qMin(width(), height()) - 2;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.setBrush(on_ ? color_ : color_.darker(400));
    p.drawEllipse(r);
}

} // namespace voradi
