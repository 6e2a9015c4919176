// The trend recorder's strip chart: six channels over a clock-time axis, drawn by QCustomPlot.
// The window talks to the chart only through these verbs; the chart owns the plot, its axes and
// tickers, its graphs, the measurement cursor and the pacing of its repaints (at most one replot
// every 40 ms, however fast values arrive).
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QCPGraph;
class QCPItemStraightLine;
class QCPPainter;
class QCustomPlot;
class QTimer;
class QWidget;

namespace voradi {

class TrendChart : public QObject {
    Q_OBJECT
public:
    static constexpr int kChannels = 6;
    static constexpr int kReplotMs = 40; // at most 25 replots a second

    enum class Interaction { None, ZoomBox, DragTime };

    explicit TrendChart(QObject* parent = nullptr);

    QCustomPlot* Plot() const { return plot_; }

    // Runs right before each paced replot (the window flushes its labels there).
    void SetBeforeReplot(std::function<void()> run) { beforeReplot_ = std::move(run); }

    // --- Data (channel index 0..5) ---
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate(); // ends one update level and repaints soon
    bool Updating() const { return updateDepth_ > 0; }
    void ScheduleReplot();
    void Clear();
    void AddPoint(int i, double time, double value);
    void SetSeries(int i, const QVector<double>& times, const QVector<double>& values);
    void ClearSeries(int i);
    // The chart value of the last point at or before time (the first point when all are later).
    bool ValueAt(int i, double time, double& value) const;

    // --- Look ---
    void SetChannelVisible(int i, bool visible);
    bool ChannelVisible(int i) const;
    void SetChannelName(int i, const QString& name);
    void SetChannelColor(int i, const QColor& color);
    void SetChannelWidth(int i, int pixels);
    void SetGrid(bool on, Qt::PenStyle style);
    void SetLegendVisible(bool on);
    void SetAmPmLabels(bool ampm);
    void SetValueTitle(const QString& title);
    void SetTimeRange(double min, double max);
    void SetValueRange(double min, double max);
    double ValueMin() const;
    double ValueMax() const;
    // Fits the value axis to the visible data in the time window (each end only when asked).
    void FitValues(bool adjustMin, bool adjustMax);

    // --- Cursor and mouse ---
    void SetInteraction(Interaction interaction);
    void ShowCursor(double time);
    void HideCursor();
    void SetCursorColor(const QColor& color);
    double TimeAtPixel(int x) const;
    void SetHint(const QString& hint);
    void SetHintsShown(bool shown); // while acquisition runs the chart shows no hint

    // --- Pictures ---
    QImage Image(QSize size);
    void Paint(QCPPainter* painter, QSize size);

private:
    QCustomPlot* plot_ = nullptr;
    std::array<QCPGraph*, kChannels> graphs_{};
    QCPItemStraightLine* cursor_ = nullptr;
    QTimer* replotTimer_ = nullptr;
    std::function<void()> beforeReplot_;
    QString hint_;
    bool hintsShown_ = true;
    int updateDepth_ = 0;
};

} // namespace voradi
