#include "trend/trend_view.h"

#include <QDateTime>
#include <QTimeZone>

namespace voradi {
namespace {

TrendView defaultView;
TrendView* installed = nullptr;

} // namespace

TrendView& View() {
    return installed ? *installed : defaultView;
}

void SetTrendView(TrendView* view) {
    installed = view;
}

double TrendNow() {
    // Local wall-clock time counted as if it were UTC: the axis shows the time of day as recorded.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime wall(now.date(), now.time(), QTimeZone::utc());
    return static_cast<double>(wall.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace voradi
