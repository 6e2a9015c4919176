#include "monitor/gui/instruments.h"

#include "monitor/monitor_messages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace voradi {

namespace {
QColor SectionColourOf(SectionColour c) {
    switch (c) {
    case SectionColour::Green: return QColor(0, 128, 0);
    case SectionColour::Yellow: return QColor(255, 255, 0);
    case SectionColour::Red: return QColor(255, 0, 0);
    }
    return Qt::gray;
}
QString Tick(double v, int precision) { return QString::number(v, 'f', std::clamp(precision, 0, 4)); }
} // namespace

// --- Instrument ----------------------------------------------------------------------------------

void Instrument::SetRange(double minimum, double maximum) {
    if (minimum == min_ && maximum == max_) return;
    min_ = minimum;
    max_ = maximum;
    maxPointer_ = std::clamp(maxPointer_, min_, std::max(min_, max_));
    update();
}

void Instrument::SetValue(double value) {
    value_ = value;
    if (value > maxPointer_) maxPointer_ = value;
    RepaintSoon();
}

void Instrument::RepaintSoon() {
    if (repaintPending_) return;
    repaintPending_ = true;
    QTimer::singleShot(100, this, [this] {
        repaintPending_ = false;
        update();
    });
}

void Instrument::SetPrecision(int decimals) {
    precision_ = decimals;
    update();
}

void Instrument::SetLabel(const QString& text) {
    label_ = text;
    update();
}

void Instrument::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

double Instrument::Fraction(double v) const {
    if (max_ <= min_) return 0;
    return std::clamp((v - min_) / (max_ - min_), 0.0, 1.0);
}

// --- AngularGauge --------------------------------------------------------------------------------

void AngularGauge::SetSections(const std::vector<GaugeSection>& sections) {
    sections_ = sections;
    update();
}

void AngularGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) - 8;
    const QRectF dial((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QPointF centre = dial.center();
    p.setPen(QPen(palette().color(QPalette::Mid), 2));
    p.setBrush(isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    p.drawEllipse(dial);
    // The arc runs over 270 degrees, from 225 (minimum) clockwise to -45 (maximum).
    auto angleOf = [this](double v) { return 225.0 - 270.0 * Fraction(v); };
    const QRectF arc = dial.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1);
    double from = min_;
    for (const GaugeSection& s : sections_) {
        const double to = std::clamp(s.end, min_, max_);
        if (to > from) {
            p.setPen(QPen(SectionColourOf(s.colour), side * 0.04, Qt::SolidLine, Qt::FlatCap));
            const double a0 = angleOf(from), a1 = angleOf(to);
            p.drawArc(arc, static_cast<int>(a0 * 16), static_cast<int>((a1 - a0) * 16));
            from = to;
        }
    }
    p.setPen(palette().color(QPalette::Text));
    QFont f = font();
    f.setPointSizeF(std::max(6.0, side / 22.0));
    p.setFont(f);
    for (int i = 0; i <= 4; ++i) {
        const double v = min_ + (max_ - min_) * i / 4.0;
        const double a = qDegreesToRadians(angleOf(v));
        const double r = side * 0.30;
        const QPointF at(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
        p.drawText(QRectF(at.x() - 30, at.y() - 8, 60, 16), Qt::AlignCenter, Tick(v, precision_));
    }
    p.drawText(QRectF(dial.left(), centre.y() + side * 0.18, side, 18), Qt::AlignCenter, label_);
    auto needle = [&](double v, QColor colour, double width) {
        const double a = qDegreesToRadians(angleOf(v));
        const double r = side * 0.42;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a)));
    };
    needle(maxPointer_, QColor(255, 0, 0, 120), 1.5);
    if (isEnabled()) needle(value_, Qt::black, 3);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 4, 4);
}

// --- LinearGauge ---------------------------------------------------------------------------------

void LinearGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF bar(width() * 0.55, 10, width() * 0.2, height() - 40);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(bar);
    if (isEnabled()) {
        const double h = bar.height() * Fraction(value_);
        p.fillRect(QRectF(bar.left(), bar.bottom() - h, bar.width(), h), QColor(0, 0, 200));
    }
    p.setPen(palette().color(QPalette::Text));
    for (int i = 0; i <= 4; ++i) {
        const double v = min_ + (max_ - min_) * i / 4.0;
        const double y = bar.bottom() - bar.height() * i / 4.0;
        p.drawLine(QPointF(bar.left() - 4, y), QPointF(bar.left(), y));
        p.drawText(QRectF(0, y - 8, bar.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, Tick(v, precision_));
    }
    const double ym = bar.bottom() - bar.height() * Fraction(maxPointer_);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(bar.right(), ym), QPointF(bar.right() + 8, ym));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRectF(0, height() - 24, width(), 20), Qt::AlignCenter, label_);
}

// --- SlidingScale --------------------------------------------------------------------------------

void SlidingScale::SetSpan(double span) {
    span_ = span > 0 ? span : 1;
    update();
}

void SlidingScale::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Text));
    const double mid = height() / 2.0;
    const double perUnit = height() / span_;
    const double step = std::pow(10.0, std::floor(std::log10(span_ / 5.0)));
    const double first = std::floor((value_ - span_ / 2) / step) * step;
    for (double v = first; v <= value_ + span_ / 2; v += step) {
        const double y = mid - (v - value_) * perUnit;
        p.drawLine(QPointF(width() * 0.5, y), QPointF(width() * 0.7, y));
        p.drawText(QRectF(0, y - 8, width() * 0.48, 16), Qt::AlignRight | Qt::AlignVCenter, Tick(v, precision_));
    }
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(width() * 0.45, mid), QPointF(width(), mid));
}

// --- MeterLedBar --------------------------------------------------------------------------------------

void MeterLedBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    constexpr int kLeds = 20;
    const double w = static_cast<double>(width()) / kLeds;
    const int lit = static_cast<int>(std::lround(std::clamp(value_, 0.0, 100.0) / 100.0 * kLeds));
    for (int i = 0; i < kLeds; ++i) {
        const QColor on = i < kLeds * 0.6 ? QColor(0, 200, 0) : i < kLeds * 0.85 ? QColor(230, 230, 0) : QColor(230, 0, 0);
        p.fillRect(QRectF(i * w + 1, 1, w - 2, height() - 2), i < lit ? on : on.darker(400));
    }
}

// --- SevenSegmentDisplay -------------------------------------------------------------------------

SevenSegmentDisplay::SevenSegmentDisplay(QWidget* parent) : QLCDNumber(8, parent) {
    setSegmentStyle(QLCDNumber::Flat);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    SetColour(QColor(0, 255, 0));
    SetValue(0);
}

void SevenSegmentDisplay::SetColour(QColor colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void SevenSegmentDisplay::SetValue(double value) {
    value_ = value;
    display(QString::number(value, 'f', std::clamp(precision_, 0, 4)));
}

void SevenSegmentDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLCDNumber::mousePressEvent(event);
}

} // namespace voradi
