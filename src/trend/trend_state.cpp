/*
 * Defines the global recorder state, its reset to start values, and the recording file's path.
 */
#include "trend/trend_state.h"

#include "model/state.h"
#include "trend/trend_messages.h"

namespace voradi {

TrendRecorderState Trend;

bool TrendRecorderState::TrendPlaybackOnly() const {
    // Any nonzero Link flag means true.
    return Link.TrendPlaybackOnly != 0;
}

void ResetTrendState() {
    Trend = TrendRecorderState{};
}

QString TrendTempFile() {
    return Folders.TempFolder + QLatin1Char('/') + QLatin1String(msg::kTrendTempFileName);
}

} // namespace voradi
