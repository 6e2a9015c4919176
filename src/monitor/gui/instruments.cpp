/*
 * Draws the monitor's meters. Each Instrument keeps a range, a value, a maximum pointer, a
 * precision and a label, and it paints in two layers. The face is a cached pixmap, rebuilt only
 * when faceValid_ is cleared (by FaceChanged, a resize, or a change of enabled state, palette,
 * font or style). The moving parts are drawn over it at every paint. Setters that alter the face
 * call FaceChanged, while SetValue goes through RepaintSoon, which coalesces repaints to one per
 * 100 ms while visible. Each subclass supplies PaintFace and PaintMoving; SevenSegmentDisplay
 * instead is a QLCDNumber that redraws only when its formatted digits change.
 */
#include "monitor/gui/instruments.h"

#include "monitor/monitor_messages.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace voradi {

namespace {
// Fixed RGB per section colour; grey covers any value the switch does not name.
QColor SectionColourOf(SectionColour c) {
    switch (c) {
    case SectionColour::Green: return QColor(0, 128, 0);
    case SectionColour::Yellow: return QColor(255, 255, 0);
    case SectionColour::Red: return QColor(255, 0, 0);
    }
    return Qt::gray;
}
// Tick texts are fixed-point with the precision clamped to 0..4, so Tick(2.5, 6) gives "2.5000".
QString Tick(double v, int precision) { return QString::number(v, 'f', std::clamp(precision, 0, 4)); }
} // namespace

// --- Instrument ----------------------------------------------------------------------------------

void Instrument::SetRange(double minimum, double maximum) {
    // An unchanged range skips the face rebuild.
    if (minimum == min_ && maximum == max_) return;
    min_ = minimum;
    max_ = maximum;
    // Keeps the maximum pointer inside the new range, e.g. range 0..50 with pointer 80 gives 50;
    // std::max keeps clamp's low bound at or below its high bound when maximum < minimum, pinning
    // the pointer at min_.
    maxPointer_ = std::clamp(maxPointer_, min_, std::max(min_, max_));
    FaceChanged();
}

void Instrument::SetValue(double value) {
    // The pointer only rises: with pointer 40, value 30 leaves it at 40 and value 55 moves it to
    // 55; only ResetMaxPointer or a narrower SetRange lowers it.
    const double pointer = std::max(maxPointer_, value);
    if (value == value_ && pointer == maxPointer_) return;
    value_ = value;
    maxPointer_ = pointer;
    RepaintSoon();
}

void Instrument::RepaintSoon() {
    // A hidden meter (another kind is shown in its window) is painted whole when it is shown.
    if (repaintPending_ || !isVisible()) return;
    repaintPending_ = true;
    // Using this as the context object drops the timer if the widget is destroyed first.
    QTimer::singleShot(100, this, [this] {
        repaintPending_ = false;
        update();
    });
}

// Precision changes the tick label texts, so the face must be rebuilt.
void Instrument::SetPrecision(int decimals) {
    if (decimals == precision_) return;
    precision_ = decimals;
    FaceChanged();
}

// Moves the pointer back to the minimum; only the moving layer changes, so the face stays cached.
void Instrument::ResetMaxPointer() {
    maxPointer_ = min_;
    update();
}

void Instrument::SetLabel(const QString& text) {
    if (text == label_) return;
    label_ = text;
    FaceChanged();
}

void Instrument::FaceChanged() {
    faceValid_ = false;
    update();
}

// Emits clicked first, then passes the event on so the base handling still runs.
void Instrument::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

// Forces a rebuild at the new size on the next paint.
void Instrument::resizeEvent(QResizeEvent* event) {
    faceValid_ = false;
    QWidget::resizeEvent(event);
}

// Each of these changes alters the face's colours or text, for example a disabled gauge uses the
// Window colour and disabled text ink.
void Instrument::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        FaceChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void Instrument::paintEvent(QPaintEvent*) {
    // The cache is sized in device pixels: a 200x200 widget at ratio 1.5 gets a 300x300 pixmap,
    // tagged with that ratio so it covers the widget when drawn at 0,0.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Also rebuilds when the size or pixel ratio no longer match, e.g. on a screen with another
    // ratio, even without FaceChanged.
    if (!faceValid_ || face_.size() != pixels || face_.devicePixelRatioF() != ratio) {
        face_ = QPixmap(pixels);
        face_.setDevicePixelRatio(ratio);
        // Transparent fill lets the widget's background show around the drawn face.
        face_.fill(Qt::transparent);
        QPainter fp(&face_);
        PaintFace(fp);
        fp.end();
        faceValid_ = true;
        ++faceBuilds_;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, face_);
    PaintMoving(p);
}

double Instrument::Fraction(double v) const {
    if (max_ <= min_) return 0;
    return std::clamp((v - min_) / (max_ - min_), 0.0, 1.0);
}

// --- AngularGauge --------------------------------------------------------------------------------

void AngularGauge::SetSections(const std::vector<GaugeSection>& sections) {
    // The four-iterator std::equal also compares the lengths, so the sections count as equal only
    // with the same count, ends and colours in order.
    const bool same = std::equal(sections.begin(), sections.end(), sections_.begin(), sections_.end(),
                                 [](const GaugeSection& a, const GaugeSection& b) {
                                     return a.end == b.end && a.colour == b.colour;
                                 });
    if (same) return;
    sections_ = sections;
    FaceChanged();
}

QRectF AngularGauge::Dial() const {
    // The smaller widget side less an 8 px margin, at least 8, is centred: a 300x200 widget gives
    // side 192 at (54, 4).
    const double side = std::max(8, std::min(width(), height()) - 8);
    return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
}

namespace {
// y is subtracted because screen y grows downward, so degrees run counter-clockwise from three
// o'clock as AngleOf expects.
QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double a = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}
} // namespace

void AngularGauge::PaintFace(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dial = Dial();
    const double side = dial.width();
    const QPointF centre = dial.center();
    p.setPen(QPen(palette().color(QPalette::Mid), 2));
    p.setBrush(isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    p.drawEllipse(dial);
    // Colour sections in a band inside the scale line.
    const double rBand = side * kBandRadius;
    const QRectF band(centre.x() - rBand, centre.y() - rBand, 2 * rBand, 2 * rBand);
    // Each section runs from the previous drawn end to its own end clamped to the range; one not
    // past that end is skipped. With range 0..100 and ends 60, 85, 120, the arcs cover 0..60,
    // 60..85 and 85..100.
    double from = min_;
    for (const GaugeSection& s : sections_) {
        const double to = std::clamp(s.end, min_, max_);
        if (to > from) {
            p.setPen(QPen(SectionColourOf(s.colour), side * 0.04, Qt::SolidLine, Qt::FlatCap));
            const double a0 = AngleOf(from), a1 = AngleOf(to);
            // QPainter takes arc angles in sixteenths of a degree; the negative span a1 - a0 draws
            // clockwise.
            p.drawArc(band, static_cast<int>(a0 * 16), static_cast<int>((a1 - a0) * 16));
            from = to;
        }
    }
    // The scale: its line over the whole range, a major tick at each labelled value and minor
    // ticks between, pointing out, so the start of the scale (where the needle rests) is always
    // marked; the labels outside the ticks, out of the needle's way.
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const double rScale = side * kScaleRadius;
    p.setPen(QPen(ink, std::max(1.0, side / 150.0)));
    p.setBrush(Qt::NoBrush);
    const QRectF scaleArc(centre.x() - rScale, centre.y() - rScale, 2 * rScale, 2 * rScale);
    // Starts at the minimum's angle (225) and sweeps 270 degrees clockwise to -45.
    p.drawArc(scaleArc, static_cast<int>(AngleOf(min_) * 16), static_cast<int>(-270 * 16));
    constexpr int kMajor = 4, kMinor = 5;
    // Draws 21 ticks; i = 0, 5, 10, 15, 20 are major and stand at the five label values, e.g. i =
    // 5 sits at 225 - 67.5 = 157.5 degrees.
    for (int i = 0; i <= kMajor * kMinor; ++i) {
        const double degrees = 225.0 - 270.0 * i / (kMajor * kMinor);
        const double length = side * (i % kMinor == 0 ? kMajorTick : kMajorTick / 2);
        p.drawLine(OnCircle(centre, rScale, degrees), OnCircle(centre, rScale + length, degrees));
    }
    p.setFont(TickFont());
    // Five labels at quarters of the range: 0..100 gives 0, 25, 50, 75, 100.
    for (int i = 0; i <= kMajor; ++i)
        p.drawText(TickLabelRect(i), Qt::AlignCenter, Tick(min_ + (max_ - min_) * i / kMajor, precision_));
    // The unit in the open part of the dial, below the needle's lowest reach.
    const double textHeight = QFontMetricsF(p.font()).height();
    // The unit sits below the centre at 0.225 of the side, in the gap between the scale's two
    // ends.
    p.drawText(QRectF(dial.left(), centre.y() + side * (kNeedleRadius * 0.75), side, textHeight + 2),
               Qt::AlignCenter, label_);
}

QFont AngularGauge::TickFont() const {
    const double side = Dial().width();
    QFont f = font();
    // Base size is side / 24 points, at least 6: side 192 gives 8 pt.
    f.setPointSizeF(std::max(6.0, side / 24.0));
    double widest = 0;
    for (int i = 0; i <= 4; ++i)
        widest = std::max(widest, QFontMetricsF(f).horizontalAdvance(Tick(min_ + (max_ - min_) * i / 4.0, precision_)));
    // Shrinks so the widest label fits 0.17 of the side: side 192 allows 32.64, so a 40-wide label
    // at 8 pt gives about 6.5 pt, never under 6.
    if (widest > side * 0.17) f.setPointSizeF(std::max(6.0, f.pointSizeF() * side * 0.17 / widest));
    return f;
}

QRectF AngularGauge::TickLabelRect(int i) const {
    const QRectF dial = Dial();
    const double side = dial.width();
    const QFontMetricsF metrics(TickFont());
    const double v = min_ + (max_ - min_) * i / 4.0;
    const QSizeF text(metrics.horizontalAdvance(Tick(v, precision_)) + 2, metrics.height());
    // The text's box touches the label circle with its side nearest the centre, so a long text
    // grows outward, never into the ticks.
    const double degrees = AngleOf(v);
    const QPointF dir(std::cos(qDegreesToRadians(degrees)), -std::sin(qDegreesToRadians(degrees)));
    // Half the box's extent along the direction; at the top (90 degrees, dir (0, -1)) it is half
    // the height. Adding it puts the box's nearest side on the label circle.
    const double inward = std::abs(dir.x()) * text.width() / 2 + std::abs(dir.y()) * text.height() / 2;
    const double reach = side * kLabelRadius + inward;
    const QPointF at(dial.center().x() + reach * dir.x(), dial.center().y() + reach * dir.y());
    return {at.x() - text.width() / 2, at.y() - text.height() / 2, text.width(), text.height()};
}

void AngularGauge::PaintMoving(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dial = Dial();
    const double side = dial.width();
    const QPointF centre = dial.center();
    auto needle = [&](double v, QColor colour, double width) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, OnCircle(centre, side * kNeedleRadius, AngleOf(v)));
    };
    // The maximum pointer is drawn first, thin and translucent, so the value needle lies over it.
    needle(maxPointer_, QColor(255, 0, 0, 120), 1.5);
    // A disabled gauge shows only the maximum pointer, no value needle.
    if (isEnabled()) needle(value_, Qt::black, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 4, 4);
}

// --- LinearGauge ---------------------------------------------------------------------------------

QRectF LinearGauge::Bar() const { return {width() * 0.55, 10, width() * 0.2, height() - 40.0}; }

// The bar stands at 55% of the width, 20% wide, from y = 10 down to 30 px above the bottom.
void LinearGauge::PaintFace(QPainter& p) {
    const QRectF bar = Bar();
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(bar);
    p.setPen(palette().color(QPalette::Text));
    for (int i = 0; i <= 4; ++i) {
        const double v = min_ + (max_ - min_) * i / 4.0;
        // Quarters run from the bottom (minimum) to the top (maximum), with labels right-aligned
        // in the space left of the bar.
        const double y = bar.bottom() - bar.height() * i / 4.0;
        p.drawLine(QPointF(bar.left() - 4, y), QPointF(bar.left(), y));
        p.drawText(QRectF(0, y - 8, bar.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, Tick(v, precision_));
    }
    p.drawText(QRectF(0, height() - 24, width(), 20), Qt::AlignCenter, label_);
}

void LinearGauge::PaintMoving(QPainter& p) {
    const QRectF bar = Bar();
    if (isEnabled()) {
        // Fill height is the value's fraction of the bar, rising from the bottom; a disabled gauge
        // shows no fill.
        const double h = bar.height() * Fraction(value_);
        p.fillRect(QRectF(bar.left(), bar.bottom() - h, bar.width(), h), QColor(0, 0, 200));
    }
    // The maximum pointer is a red tick just right of the bar.
    const double ym = bar.bottom() - bar.height() * Fraction(maxPointer_);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(bar.right(), ym), QPointF(bar.right() + 8, ym));
}

// --- SlidingScale --------------------------------------------------------------------------------

void SlidingScale::SetSpan(double span) {
    // A span of zero or less becomes 1, since the span is divided by and taken the log10 of in
    // PaintMoving.
    const double next = span > 0 ? span : 1;
    if (next == span_) return;
    span_ = next;
    // Only update: the face is just the background, so the span does not affect it.
    update();
}

void SlidingScale::PaintFace(QPainter& p) {
    p.fillRect(rect(), isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
}

void SlidingScale::PaintMoving(QPainter& p) {
    p.setPen(palette().color(QPalette::Text));
    const double mid = height() / 2.0;
    const double perUnit = height() / span_;
    // The tick step is the power of ten at or below span / 5: span 100 gives step 10, span 30
    // gives step 1.
    const double step = std::pow(10.0, std::floor(std::log10(span_ / 5.0)));
    // The first tick is the step multiple at or below the window's lower edge: value 47, span 100,
    // step 10 gives -10.
    const double first = std::floor((value_ - span_ / 2) / step) * step;
    for (double v = first; v <= value_ + span_ / 2; v += step) {
        // Values above value_ go up; value_ itself sits at mid, under the index line.
        const double y = mid - (v - value_) * perUnit;
        p.drawLine(QPointF(TickLeft(), y), QPointF(width() * 0.7, y));
        p.drawText(QRectF(0, y - 8, LabelRight(), 16), Qt::AlignRight | Qt::AlignVCenter, Tick(v, precision_));
    }
    // The index line from the right edge to the ticks: it ends before the value text.
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(TickLeft(), mid), QPointF(width(), mid));
}

// --- MeterLedBar --------------------------------------------------------------------------------------

namespace {
// With 20 LEDs, indexes 0..11 are green, 12..16 yellow and 17..19 red.
constexpr int kLeds = 20;
QColor LedColour(int i) {
    return i < kLeds * 0.6 ? QColor(0, 200, 0) : i < kLeds * 0.85 ? QColor(230, 230, 0) : QColor(230, 0, 0);
}
} // namespace

void MeterLedBar::PaintFace(QPainter& p) {
    // Each LED gets a twentieth of the width with a 1 px gap on each side; the face draws all of
    // them darkened as unlit.
    const double w = static_cast<double>(width()) / kLeds;
    for (int i = 0; i < kLeds; ++i)
        p.fillRect(QRectF(i * w + 1, 1, w - 2, height() - 2), LedColour(i).darker(400));
}

void MeterLedBar::PaintMoving(QPainter& p) {
    const double w = static_cast<double>(width()) / kLeds;
    // The value is clamped to 0..100 and rounded to a count of 20: 37 lights 7.4, rounded to 7.
    const int lit = static_cast<int>(std::lround(std::clamp(value_, 0.0, 100.0) / 100.0 * kLeds));
    for (int i = 0; i < lit; ++i)
        p.fillRect(QRectF(i * w + 1, 1, w - 2, height() - 2), LedColour(i));
}

// --- SevenSegmentDisplay -------------------------------------------------------------------------

SevenSegmentDisplay::SevenSegmentDisplay(QWidget* parent) : QLCDNumber(8, parent) {
    // Eight digit places, flat segments on an auto-filled black background.
    setSegmentStyle(QLCDNumber::Flat);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    SetColour(QColor(0, 255, 0));
    // Shows "0.0" with the default precision of 1.
    SetValue(0);
}

void SevenSegmentDisplay::SetColour(QColor colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void SevenSegmentDisplay::SetValue(double value) {
    // value_ is kept even when the digits do not change, so Value() returns the exact value.
    value_ = value;
    const QString text = QString::number(value, 'f', std::clamp(precision_, 0, 4));
    // At precision 1, 12.31 and 12.34 both give "12.3", so the second call draws nothing.
    if (text == shown_) return; // the same digits: nothing to draw again
    shown_ = text;
    display(text);
}

void SevenSegmentDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLCDNumber::mousePressEvent(event);
}

} // namespace voradi
