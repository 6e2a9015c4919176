// The strip chart of the monitor windows, the PID tuner and the meter setup's sample, over
// QCustomPlot.
#include "monitor/gui/instruments.h"

#include "monitor/gui/time_axis_ticker.h"
#include "monitor/monitor_messages.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace voradi {

// --- StripChart ----------------------------------------------------------------------------------

StripChart::StripChart(int channels, QWidget* parent) : QCustomPlot(parent) {
    // Keys are seconds since the epoch, shown as local clock times; as many ticks as fit.
    InstallTimeAxis(xAxis, TimeAxisLabels::Clock24);
    // One graph per channel; the channel number is the graph index used by every other method.
    for (int c = 0; c < channels; ++c) addGraph();
    setNoAntialiasingOnDrag(true);
    SetTimeAxis(0);
    yAxis->setRange(0, 100);
}

void StripChart::SetTimeAxis(int spanIndex, const QDateTime& start) {
    // Clamps the index into the time span table.
    spanIndex_ = std::clamp(spanIndex, 0, kTimeSpanCount - 1);
    // Keys are seconds since the epoch; the axis runs from start to start plus the span.
    const double from = QCPAxisTickerDateTime::dateTimeToKey(start);
    xAxis->setRange(from, from + TimeSpanSeconds(spanIndex_));
    xAxis->setLabel(QLatin1String(msg::MonTimeSpanTitle) + TimeSpanText(spanIndex_));
    replot(QCustomPlot::rpQueuedReplot);
}

void StripChart::SetYRange(double minimum, double maximum) {
    // An empty or inverted range is widened to one unit: (5, 5) gives 5..6.
    if (maximum <= minimum) maximum = minimum + 1;
    if (yAxis->range().lower == minimum && yAxis->range().upper == maximum) return;
    yAxis->setRange(minimum, maximum);
    replot(QCustomPlot::rpQueuedReplot);
}

void StripChart::SetChannelColour(int channel, QColor colour) {
    // Out-of-range channels are ignored.
    if (channel < 0 || channel >= graphCount()) return;
    graph(channel)->setPen(QPen(colour, 1.5));
    replot(QCustomPlot::rpQueuedReplot);
}

QColor StripChart::ChannelColour(int channel) const {
    if (channel < 0 || channel >= graphCount()) return {};
    return graph(channel)->pen().color();
}

void StripChart::AddPoint(const std::vector<double>& values, const QDateTime& t) {
    // Keys are seconds since the epoch; the current time is taken without a time-zone lookup.
    const double key = t.isValid() ? QCPAxisTickerDateTime::dateTimeToKey(t) : QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const double span = TimeSpanSeconds(spanIndex_);
    // Scrolls so the new key sits at the right edge: with a 60 s span, key 1000.5 past an end of
    // 1000 gives 940.5..1000.5.
    if (key > xAxis->range().upper) xAxis->setRange(key - span, key);
    // Points before the axis start are removed from each graph, so memory holds one span of
    // points.
    const double oldest = xAxis->range().lower;
    for (int c = 0; c < graphCount() && c < static_cast<int>(values.size()); ++c) {
        // A NaN leaves a gap: that channel gets no point at this key.
        if (std::isnan(values[c])) continue;
        graph(c)->addData(key, values[c]);
        graph(c)->data()->removeBefore(oldest);
    }
    ReplotSoon();
}

void StripChart::ReplotSoon() {
    // Skipped while hidden; showEvent replots when the chart is shown again.
    if (replotPending_ || !isVisible()) return;
    replotPending_ = true;
    QTimer::singleShot(100, this, [this] {
        replotPending_ = false;
        replot(QCustomPlot::rpQueuedReplot);
    });
}

void StripChart::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    replot(QCustomPlot::rpQueuedReplot);
}

void StripChart::Clear() {
    for (int c = 0; c < graphCount(); ++c) graph(c)->data()->clear();
    replot(QCustomPlot::rpQueuedReplot);
}

int StripChart::PointCount(int channel) const {
    if (channel < 0 || channel >= graphCount()) return 0;
    return graph(channel)->data()->size();
}

void StripChart::SetCursorMode(bool on) {
    cursorMode_ = on;
    // The cursor line is created on the first enable, with the plot as its parent, and afterwards
    // only shown or hidden.
    if (on && !cursor_) {
        cursor_ = new QCPItemStraightLine(this);
        cursor_->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    }
    if (cursor_) cursor_->setVisible(on);
    replot(QCustomPlot::rpQueuedReplot);
}

std::vector<double> StripChart::ValuesAt(double key) const {
    std::vector<double> out;
    for (int c = 0; c < graphCount(); ++c) {
        const auto* data = graph(c)->data().data();
        // findEnd with false gives the first point after key, and stepping back gives the point at
        // or before it; if every point is later, the first point is used, and an empty graph gives
        // 0.
        auto it = data->findEnd(key, false);
        if (it != data->constBegin()) --it;
        out.push_back(data->isEmpty() ? 0.0 : it->value);
    }
    return out;
}

void StripChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        if (cursorMode_ && cursor_) {
            // The pixel is turned into a key; a line through (key, 0) and (key, 1) is vertical at
            // that time.
            const double key = xAxis->pixelToCoord(event->position().x());
            cursor_->point1->setCoords(key, 0);
            cursor_->point2->setCoords(key, 1);
            replot(QCustomPlot::rpQueuedReplot);
            emit cursorMoved(key);
        }
    }
    QCustomPlot::mousePressEvent(event);
}

} // namespace voradi
