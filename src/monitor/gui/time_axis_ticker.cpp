#include "monitor/gui/time_axis_ticker.h"

#include <QFontMetrics>
#include <QPointer>
#include <QTimeZone>

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace voradi {
namespace {

// Tick steps a reader counts in easily, in seconds.
constexpr std::array<double, 31> kNiceSteps = {
    0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,         // below a second
    1, 2, 5, 10, 15, 30,                                          // seconds
    60, 120, 300, 600, 900, 1800,                                 // minutes
    3600, 7200, 10800, 21600, 43200,                              // hours
    86400, 2 * 86400, 7 * 86400, 14 * 86400, 28 * 86400,          // days
};
constexpr double kDay = 86400;

bool WholeSeconds(double step) {
    return step >= 1 && std::fabs(step - std::round(step)) < 1e-9;
}

QString FormatFor(double step, TimeAxisLabels labels) {
    if (step >= kDay) return QStringLiteral("MM/dd/yyyy");
    const bool ampm = labels == TimeAxisLabels::Clock12;
    if (WholeSeconds(step)) return ampm ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("HH:mm:ss");
    return ampm ? QStringLiteral("hh:mm:ss.zzz AP") : QStringLiteral("HH:mm:ss.zzz");
}

// The smallest nice step not below `minimum`; beyond the list, whole multiples of four weeks.
double NiceStepAtLeast(double minimum) {
    for (double step : kNiceSteps)
        if (step >= minimum) return step;
    const double last = kNiceSteps.back();
    return std::ceil(minimum / last) * last;
}

class TimeAxisTicker : public QCPAxisTickerDateTime {
public:
    TimeAxisTicker(QCPAxis* axis, TimeAxisLabels labels, Qt::TimeSpec spec) : axis_(axis), labels_(labels) {
        setDateTimeSpec(spec);
        setDateTimeFormat(FormatFor(1, labels));
    }

    void SetLabels(TimeAxisLabels labels) { labels_ = labels; }
    QString Format() const { return mDateTimeFormat; }
    double Step() const { return step_; }

    // Called after every layout of the plot: when the axis length differs from the one the ticks
    // were chosen for (the plot was resized), they are chosen again in a second pass.
    void AfterLayout() {
        if (!axis_) return;
        layoutViewport_ = ViewportLength();
        if (usedLength_ > 0 && AxisLength() != usedLength_) axis_->parentPlot()->replot(QCustomPlot::rpQueuedReplot);
    }

protected:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision, QVector<double>& ticks,
                  QVector<double>* subTicks, QVector<QString>* tickLabels) override {
        Choose(range);
        QCPAxisTickerDateTime::generate(range, locale, formatChar, precision, ticks, subTicks, tickLabels);
    }

    double getTickStep(const QCPRange& range) override {
        mDateStrategy = step_ >= kDay ? dsUniformTimeInDay : dsNone;
        return step_ > 0 ? step_ : QCPAxisTickerDateTime::getTickStep(range);
    }

private:
    bool Horizontal() const { return axis_->orientation() == Qt::Horizontal; }
    int AxisLength() const {
        const QRect r = axis_->axisRect()->rect();
        return Horizontal() ? r.width() : r.height();
    }
    int ViewportLength() const {
        const QRect v = axis_->parentPlot()->viewport();
        return Horizontal() ? v.width() : v.height();
    }

    // Room one label takes along the axis, with a gap of two average characters.
    double LabelRoom(const QString& format) const {
        const QFontMetrics fm(axis_->tickLabelFont());
        if (!Horizontal()) return fm.height() * 2.0;
        const QDateTime sample(QDate(2000, 12, 28), QTime(20, 58, 58, 888), QTimeZone::utc());
        return fm.horizontalAdvance(sample.toString(format)) + fm.horizontalAdvance(QStringLiteral("MM"));
    }

    void Choose(const QCPRange& range) {
        if (!axis_) return;
        // The axis rect still has the length of the last layout; a resize since then is taken
        // from the viewport, and AfterLayout catches what this estimate misses.
        int length = AxisLength();
        if (layoutViewport_ > 0) length += ViewportLength() - layoutViewport_;
        if (length <= 0) length = 400;
        usedLength_ = length;
        const double span = std::max(range.size(), 1e-3);

        // The step must leave a whole label's room between ticks; the room depends on the format,
        // which depends on the step: try the longer format first, then the shorter one.
        const QString longFormat = FormatFor(0.5, labels_);
        double step = NiceStepAtLeast(span * LabelRoom(longFormat) / length);
        const QString format = FormatFor(step, labels_);
        if (format != longFormat) {
            const double shorter = NiceStepAtLeast(span * LabelRoom(format) / length);
            if (FormatFor(shorter, labels_) == format) step = shorter;
        }
        step_ = step;
        setDateTimeFormat(FormatFor(step, labels_));
        setTickCount(std::max(1, static_cast<int>(span / step)));
    }

    QPointer<QCPAxis> axis_;
    TimeAxisLabels labels_;
    double step_ = 0;
    int layoutViewport_ = 0, usedLength_ = 0;
};

TimeAxisTicker* TickerOf(const QCPAxis* axis) {
    return axis ? dynamic_cast<TimeAxisTicker*>(axis->ticker().data()) : nullptr;
}

} // namespace

void InstallTimeAxis(QCPAxis* axis, TimeAxisLabels labels, Qt::TimeSpec spec) {
    if (!axis) return;
    auto ticker = QSharedPointer<TimeAxisTicker>::create(axis, labels, spec);
    axis->setTicker(ticker);
    QCustomPlot* plot = axis->parentPlot();
    QObject::connect(plot, &QCustomPlot::afterLayout, axis, [axis] {
        if (TimeAxisTicker* t = TickerOf(axis)) t->AfterLayout();
    });
}

void SetTimeAxisLabels(QCPAxis* axis, TimeAxisLabels labels) {
    if (TimeAxisTicker* t = TickerOf(axis)) t->SetLabels(labels);
}

QString TimeAxisFormat(const QCPAxis* axis) {
    const TimeAxisTicker* t = TickerOf(axis);
    return t ? t->Format() : QString();
}

double TimeAxisStep(const QCPAxis* axis) {
    const TimeAxisTicker* t = TickerOf(axis);
    return t ? t->Step() : 0;
}

} // namespace voradi
