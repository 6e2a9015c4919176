/*
 * Wraps a QCustomPlot with six graphs and a vertical cursor line. Every change to the picture goes
 * through ScheduleReplot, a single-shot timer that merges all requests made while it runs into one
 * queued redraw, with the before-replot hook run first. BeginUpdate and EndUpdate keep a nesting
 * depth that holds back scheduling only in AddPoint. Channel indexes are used directly as array
 * indexes, so callers must pass 0..5.
 */
#include "trend/gui/trend_chart.h"

#include "monitor/gui/time_axis_ticker.h"
#include "trend/trend_chart_rules.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QTimer>

#include <algorithm>

namespace voradi {

TrendChart::TrendChart(QObject* parent) : QObject(parent) {
    plot_ = new QCustomPlot;
    plot_->setObjectName(QStringLiteral("OSC1"));
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    // One graph per channel, each starting with its default colour from kDefaultTrendColors, which
    // holds Windows colour values.
    for (int i = 0; i < kChannels; ++i) {
        QCPGraph* g = plot_->addGraph();
        g->setName(QStringLiteral("-"));
        g->setAdaptiveSampling(true);
        g->setLineStyle(QCPGraph::lsLine);
        g->setPen(QPen(FromWindowsColor(kDefaultTrendColors[i]), LineWidthPixels(1)));
        graphs_[i] = g;
    }
    // Chart times are wall-clock times counted as UTC.
    InstallTimeAxis(plot_->xAxis, TimeAxisLabels::Clock24, Qt::UTC);
    plot_->xAxis->setLabel(QLatin1String(msg::kOscAxisTime));
    plot_->yAxis->ticker()->setTickCount(7);
    plot_->yAxis->setNumberFormat(QStringLiteral("f"));
    plot_->yAxis->setNumberPrecision(2);
    plot_->yAxis->setRange(0, 120);
    plot_->yAxis->setLabel(QLatin1String(msg::kOscAxisPercent));
    plot_->axisRect()->setBackground(Qt::white);
    plot_->xAxis->grid()->setPen(QPen(Qt::gray, 0, Qt::SolidLine));
    plot_->yAxis->grid()->setPen(QPen(Qt::gray, 0, Qt::SolidLine));
    plot_->legend->setVisible(false);
    plot_->legend->setMinimumSize(150, 0);
    cursor_ = new QCPItemStraightLine(plot_);
    cursor_->setPen(QPen(Qt::red));
    cursor_->setVisible(false);

    replotTimer_ = new QTimer(this);
    replotTimer_->setSingleShot(true);
    replotTimer_->setInterval(kReplotMs);
    // The hook runs before the redraw is queued, so labels it changes show in the same frame;
    // rpQueuedRefresh leaves the repaint to the event loop.
    connect(replotTimer_, &QTimer::timeout, this, [this] {
        if (beforeReplot_) beforeReplot_();
        plot_->replot(QCustomPlot::rpQueuedRefresh);
    });
}

// --- Data -------------------------------------------------------------------------------------

void TrendChart::EndUpdate() {
    // The depth never drops below zero, so an extra EndUpdate does no harm; a replot is scheduled
    // even while outer levels are still open.
    if (updateDepth_ > 0) --updateDepth_;
    ScheduleReplot();
}

void TrendChart::ScheduleReplot() {
    // A running timer already covers this change; restarting it would keep postponing the redraw
    // while data keeps arriving.
    if (!replotTimer_->isActive()) replotTimer_->start();
}

void TrendChart::Clear() {
    for (QCPGraph* g : graphs_)
        g->data()->clear();
    ScheduleReplot();
}

void TrendChart::AddPoint(int i, double time, double value) {
    graphs_[i]->addData(time, value);
    // Inside an update, points pile up without starting the timer; EndUpdate schedules the replot.
    if (updateDepth_ == 0) ScheduleReplot();
}

void TrendChart::SetSeries(int i, const QVector<double>& times, const QVector<double>& values) {
    // The true flag tells QCustomPlot the data is already sorted, so times must be ascending.
    graphs_[i]->setData(times, values, true);
    ScheduleReplot();
}

void TrendChart::ClearSeries(int i) {
    graphs_[i]->data()->clear();
    ScheduleReplot();
}

bool TrendChart::ValueAt(int i, double time, double& value) const {
    const auto data = graphs_[i]->data();
    if (data->isEmpty()) return false;
    // findBegin without expansion gives the first point whose time is not before the given time.
    auto it = data->findBegin(time, false); // last point at or before time
    // At the end, all points lie before the time, so the last point is used.
    if (it == data->constEnd()) --it;
    // With times 1, 2 and 3, time 2.5 first finds 3 and steps back to 2; time 2 keeps 2; time 0.5
    // stays on the first point.
    if (it->key > time && it != data->constBegin()) --it;
    value = it->value;
    return true;
}

// --- Look -------------------------------------------------------------------------------------

void TrendChart::SetChannelVisible(int i, bool visible) {
    graphs_[i]->setVisible(visible);
    ScheduleReplot();
}

bool TrendChart::ChannelVisible(int i) const {
    return graphs_[i]->visible();
}

void TrendChart::SetChannelName(int i, const QString& name) {
    graphs_[i]->setName(name);
}

void TrendChart::SetChannelColor(int i, const QColor& color) {
    QPen pen = graphs_[i]->pen();
    pen.setColor(color);
    graphs_[i]->setPen(pen);
    ScheduleReplot();
}

void TrendChart::SetChannelWidth(int i, int pixels) {
    QPen pen = graphs_[i]->pen();
    pen.setWidth(pixels);
    graphs_[i]->setPen(pen);
    ScheduleReplot();
}

void TrendChart::SetGrid(bool on, Qt::PenStyle style) {
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->grid()->setVisible(on);
        axis->grid()->setPen(QPen(Qt::gray, 0, style));
    }
    ScheduleReplot();
}

void TrendChart::SetLegendVisible(bool on) {
    plot_->legend->setVisible(on);
    ScheduleReplot();
}

void TrendChart::SetAmPmLabels(bool ampm) {
    SetTimeAxisLabels(plot_->xAxis, ampm ? TimeAxisLabels::Clock12 : TimeAxisLabels::Clock24);
    ScheduleReplot();
}

void TrendChart::SetValueTitle(const QString& title) {
    plot_->yAxis->setLabel(title);
    ScheduleReplot();
}

void TrendChart::SetTimeRange(double min, double max) {
    plot_->xAxis->setRange(min, max);
    ScheduleReplot();
}

void TrendChart::SetValueRange(double min, double max) {
    plot_->yAxis->setRange(min, max);
    ScheduleReplot();
}

double TrendChart::ValueMin() const {
    return plot_->yAxis->range().lower;
}

double TrendChart::ValueMax() const {
    return plot_->yAxis->range().upper;
}

void TrendChart::FitValues(bool adjustMin, bool adjustMax) {
    bool found = false;
    QCPRange total;
    for (QCPGraph* g : graphs_) {
        // Hidden and empty channels have no say in the fit.
        if (!g->visible() || g->data()->isEmpty()) continue;
        bool ok = false;
        // Only points inside the current time window count; sdBoth takes positive and negative
        // values.
        const QCPRange r = g->getValueRange(ok, QCP::sdBoth, plot_->xAxis->range());
        if (!ok) continue;
        total = found ? QCPRange(std::min(total.lower, r.lower), std::max(total.upper, r.upper)) : r;
        found = true;
    }
    if (!found) return;
    QCPRange now = plot_->yAxis->range();
    if (adjustMin) now.lower = total.lower;
    if (adjustMax) now.upper = total.upper;
    // Flat data would give a zero-height range: all values 5 become 4 to 6.
    if (now.upper - now.lower < 1e-9) {
        now.lower -= 1;
        now.upper += 1;
    }
    // Moving one end can cross the other. With the range 0 to 120 and only the minimum fitted to
    // 150, the negative span is widened to 149 to 121 and then swapped to 121 to 149.
    if (now.lower > now.upper) std::swap(now.lower, now.upper);
    plot_->yAxis->setRange(now);
}

// --- Cursor and mouse -------------------------------------------------------------------------

void TrendChart::SetInteraction(Interaction interaction) {
    // Both modes are cleared first so that switching never leaves the previous mode active.
    plot_->setInteractions({});
    plot_->setSelectionRectMode(QCP::srmNone);
    if (interaction == Interaction::ZoomBox) plot_->setSelectionRectMode(QCP::srmZoom);
    if (interaction == Interaction::DragTime) {
        plot_->setInteractions(QCP::iRangeDrag);
        plot_->axisRect()->setRangeDrag(Qt::Horizontal);
    }
    ScheduleReplot();
}

void TrendChart::ShowCursor(double time) {
    // Two points with the same time make a vertical line; their value coordinates only need to
    // differ.
    cursor_->point1->setCoords(time, 0);
    cursor_->point2->setCoords(time, 1);
    cursor_->setVisible(true);
    ScheduleReplot();
}

void TrendChart::HideCursor() {
    cursor_->setVisible(false);
    ScheduleReplot();
}

void TrendChart::SetCursorColor(const QColor& color) {
    cursor_->setPen(QPen(color));
    ScheduleReplot();
}

double TrendChart::TimeAtPixel(int x) const {
    return plot_->xAxis->pixelToCoord(x);
}

void TrendChart::SetHint(const QString& hint) {
    hint_ = hint;
    // The hint is kept while hidden, so SetHintsShown(true) brings it back.
    plot_->setToolTip(hintsShown_ ? hint_ : QString());
}

void TrendChart::SetHintsShown(bool shown) {
    hintsShown_ = shown;
    plot_->setToolTip(hintsShown_ ? hint_ : QString());
}

// --- Pictures ---------------------------------------------------------------------------------

QImage TrendChart::Image(QSize size) {
    // Renders at the requested size, whatever the widget's size on screen.
    return plot_->toPixmap(size.width(), size.height()).toImage();
}

void TrendChart::Paint(QCPPainter* painter, QSize size) {
    plot_->toPainter(painter, size.width(), size.height());
}

} // namespace voradi
