// Instrument widgets of the monitor panel and its meter setup dialog: angular and linear gauges,
// a sliding scale, an LED bar, a seven-segment display and a strip chart. Each emits clicked()
// when the user clicks it.
#pragma once

#include "monitor/monitor_values.h"

#include <QDateTime>
#include <QLCDNumber>
#include <QPixmap>
#include <QWidget>
#include <QShowEvent>

#include <qcustomplot.h>

#include <vector>

namespace voradi {

// A meter with a range, a value and a tick precision.
//
// Painting is split: the static face (dial, scale, sections, labels) is drawn once into a cached
// picture at the screen's pixel density and drawn again only after a resize or a change of what
// it shows (range, precision, label, sections, enabled state, palette, font); each refresh
// draws that picture and on it only what moves (needle, pointer, value).
class Instrument : public QWidget {
    Q_OBJECT
public:
    explicit Instrument(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetRange(double minimum, double maximum);
    double Minimum() const { return min_; }
    double Maximum() const { return max_; }
    void SetValue(double value); // also moves the maximum pointer up
    double Value() const { return value_; }
    void SetPrecision(int decimals);
    int Precision() const { return precision_; }
    void ResetMaxPointer();
    double MaxPointer() const { return maxPointer_; }
    void SetLabel(const QString& text);
    QString Label() const { return label_; }
    // How often the face has been drawn (it is drawn when first painted and after each change).
    int FaceBuilds() const { return faceBuilds_; }
    const QPixmap& CachedFace() const { return face_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The static face, drawn into the cache; and what moves, drawn on it at each paint.
    virtual void PaintFace(QPainter& p) = 0;
    virtual void PaintMoving(QPainter& p) = 0;
    void FaceChanged(); // the face must be drawn again
    double Fraction(double v) const; // position of v in the range, 0..1
    // Repaints at most every 100 ms: a meter fed by a fast loop paints what the eye can follow.
    void RepaintSoon();
    double min_ = 0, max_ = 100, value_ = 0, maxPointer_ = 0;
    int precision_ = 0;
    QString label_;
    bool repaintPending_ = false;

private:
    QPixmap face_;
    bool faceValid_ = false;
    int faceBuilds_ = 0;
};

class AngularGauge : public Instrument {
    Q_OBJECT
public:
    using Instrument::Instrument;
    void SetSections(const std::vector<GaugeSection>& sections);
    const std::vector<GaugeSection>& Sections() const { return sections_; }
    QSize sizeHint() const override { return {200, 200}; }
    // The scale runs over 270 degrees, from 225 (minimum, lower left) clockwise to -45 (maximum,
    // lower right); angles counter-clockwise from three o'clock.
    double AngleOf(double v) const { return 225.0 - 270.0 * Fraction(v); }
    // The dial's square inside the widget.
    QRectF Dial() const;
    // The dial from the centre out: the colour band, the scale line with its ticks pointing out,
    // the tick labels outside the ticks. The needle ends at the scale line, so at rest it never
    // lies across a label. Radii as shares of the dial's side.
    static constexpr double kBandRadius = 0.26;
    static constexpr double kScaleRadius = 0.30;
    static constexpr double kMajorTick = 0.04;
    static constexpr double kNeedleRadius = kScaleRadius;
    static constexpr double kLabelRadius = 0.35; // where the labels' inner edges stand
    // Where the text of tick label i (0: the minimum .. 4: the maximum) is drawn.
    QRectF TickLabelRect(int i) const;
    // The tick labels' font: sized to the dial, smaller when the longest label would not fit.
    QFont TickFont() const;

protected:
    void PaintFace(QPainter& p) override;
    void PaintMoving(QPainter& p) override;

private:
    std::vector<GaugeSection> sections_;
};

class LinearGauge : public Instrument {
    Q_OBJECT
public:
    using Instrument::Instrument;
    QSize sizeHint() const override { return {90, 200}; }

protected:
    void PaintFace(QPainter& p) override;
    void PaintMoving(QPainter& p) override;

private:
    QRectF Bar() const;
};

// A scale that slides under a fixed pointer; shows span units at a time. Its scale moves with the
// value, so only its background is a static face.
class SlidingScale : public Instrument {
    Q_OBJECT
public:
    using Instrument::Instrument;
    void SetSpan(double span);
    double Span() const { return span_; }
    QSize sizeHint() const override { return {90, 200}; }
    // The value texts stand right-aligned left of LabelRight(); the ticks and the red index line
    // start at TickLeft(), so the index line ends before the value text at the centre.
    double LabelRight() const { return width() * 0.46; }
    double TickLeft() const { return width() * 0.5; }

protected:
    void PaintFace(QPainter& p) override;
    void PaintMoving(QPainter& p) override;

private:
    double span_ = 100;
};

// A horizontal bar of LEDs, 0..100.
class MeterLedBar : public Instrument {
    Q_OBJECT
public:
    using Instrument::Instrument;
    QSize sizeHint() const override { return {160, 20}; }

protected:
    void PaintFace(QPainter& p) override;
    void PaintMoving(QPainter& p) override;
};

// Seven-segment digits in a colour, with a precision.
class SevenSegmentDisplay : public QLCDNumber {
    Q_OBJECT
public:
    explicit SevenSegmentDisplay(QWidget* parent = nullptr);
    void SetColour(QColor colour);
    void SetPrecision(int decimals) { precision_ = decimals; }
    void SetValue(double value);
    double Value() const { return value_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int precision_ = 1;
    double value_ = 0;
    QString shown_;
};

// A strip chart with a date-time axis over a time span. Points that have left the span are
// dropped as new ones arrive, so a long run keeps only one span of points.
class StripChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit StripChart(int channels, QWidget* parent = nullptr);
    // Time axis from start over span (TimeSpanTable index), titled "Time Span: " + its text.
    void SetTimeAxis(int spanIndex, const QDateTime& start = QDateTime::currentDateTime());
    int SpanIndex() const { return spanIndex_; }
    void SetYRange(double minimum, double maximum);
    void SetChannelColour(int channel, QColor colour);
    QColor ChannelColour(int channel) const;
    // New points at time t (now when invalid); the axis scrolls when t passes its end.
    void AddPoint(const std::vector<double>& values, const QDateTime& t = {});
    void Clear();
    int PointCount(int channel = 0) const;
    bool CursorMode() const { return cursorMode_; }
    void SetCursorMode(bool on);
    // Values of each channel at the cursor time (the point at or before it).
    std::vector<double> ValuesAt(double key) const;

signals:
    void clicked();
    void cursorMoved(double key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ReplotSoon(); // at most every 100 ms, and only while shown
    int spanIndex_ = 0;
    bool cursorMode_ = false;
    bool replotPending_ = false;
    QCPItemStraightLine* cursor_ = nullptr;
};

} // namespace voradi
