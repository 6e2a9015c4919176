/*
 * Paints two side-by-side charts of torque over speed: a flat line for a constant torque load and
 * a parabola for a variable torque load. DrawChart draws axes, rotated and plain axis names, a
 * bold title and a polyline of a given torque function.
 */
#include "editors/gui/torque_curves.h"

#include <QPainter>
#include <QPainterPath>

namespace voradi {

namespace {

// One chart: axes, their names, the title under them and the load's torque over the speed
// (share of rated torque at a share of rated speed).
void DrawChart(QPainter& p, const QPalette& pal, const QRect& area, const QString& title, double (*torque)(double)) {
    const QFontMetrics fm = p.fontMetrics();
    const int line = fm.height();
    // The left margin leaves room for the rotated axis name, the bottom for the axis name and the
    // title. With a 16 px line and a 200×176 area the plot spans 20 to 192 across and 4 to 136
    // down.
    const QRect plot = area.adjusted(line + 4, 4, -8, -(2 * line + 8));
    p.setPen(QPen(pal.color(QPalette::WindowText), 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), line), Qt::AlignCenter,
               QStringLiteral("Speed"));
    p.save();
    // Moves the origin to the left margin at the plot's vertical centre and turns the axes, so the
    // text is centred there and reads bottom to top.
    p.translate(area.left() + line - 2, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, -line, plot.height(), line), Qt::AlignCenter, QStringLiteral("Torque"));
    p.restore();
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.drawText(QRect(area.left(), plot.bottom() + line + 4, area.width(), line), Qt::AlignCenter, title);
    p.restore();
    QPainterPath curve;
    constexpr int kSteps = 40;
    // 41 points from speed 0 to 1. Torque is scaled by 0.85 so a full rated torque stays below the
    // top: at speed 0.5 the variable curve sits 0.25 × 0.85 = 21% up the plot.
    for (int i = 0; i <= kSteps; ++i) {
        const double speed = double(i) / kSteps;
        const QPointF point(plot.left() + speed * plot.width(),
                            plot.bottom() - torque(speed) * plot.height() * 0.85);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(QPalette::Highlight), 2));
    p.drawPath(curve);
    // Turned off again so the next chart's axes are drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

TorqueCurves::TorqueCurves(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TorquePictures"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TorqueCurves::sizeHint() const {
    const int line = fontMetrics().height();
    // Each chart gets about 14 lines across and 11 down; with a 16 px line the hint is 448×176.
    return {2 * 14 * line, 11 * line};
}

QSize TorqueCurves::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {2 * 9 * line, 7 * line};
}

void TorqueCurves::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Each half keeps 4 px off the middle, leaving an 8 px gap between the charts.
    const int half = width() / 2;
    DrawChart(p, palette(), QRect(0, 0, half - 4, height()), QStringLiteral("Constant torque"),
              [](double) { return 1.0; });
    DrawChart(p, palette(), QRect(half + 4, 0, width() - half - 4, height()), QStringLiteral("Variable torque"),
              [](double speed) { return speed * speed; });
}

} // namespace voradi
