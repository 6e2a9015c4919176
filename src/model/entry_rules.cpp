/*
 * Implements the shared entry rules. Limit checks compare rounded integer counts from ScaledCount
 * rather than raw floats. IsActiveEntry reads the control mode, firmware index and
 * advanced-parameters option from the global Project and Options state.
 */
#include "model/entry_rules.h"

#include "model/state.h"

#include <cmath>

namespace voradi {

int64_t ScaledCount(float value, float scale) {
    // Multiplying in double avoids float rounding of the product. nearbyint uses the current
    // rounding mode, which is to-even by default: 2.5 with scale 1 gives 2.
    const double product = std::nearbyint(static_cast<double>(value) * static_cast<double>(scale));
    constexpr double kLimit = 9.0e18; // well inside int64_t
    // A NaN value or scale yields a count of 0.
    if (std::isnan(product)) return 0;
    if (product >= kLimit) return static_cast<int64_t>(kLimit);
    if (product <= -kLimit) return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(product);
}

uint16_t RegisterWord(float value, float scale) {
    // Casting through uint64_t keeps the low 16 bits of the two's complement: -1 becomes 0xFFFF.
    return static_cast<uint16_t>(static_cast<uint64_t>(ScaledCount(value, scale)) & 0xFFFFu);
}

bool WithinLimits(float value, float minValue, float maxValue, float scale) {
    const int64_t low = ScaledCount(minValue, scale);
    const int64_t mid = ScaledCount(value, scale);
    const int64_t high = ScaledCount(maxValue, scale);
    // Example: min 0, max 10, scale 10 and value 10.04 give counts 0, 100 and 100, so the value is
    // within limits.
    return low <= mid && mid <= high;
}

bool WithinLimits(const ParameterEntry& entry, float value) {
    return WithinLimits(value, entry.MinValue, entry.MaxValue, entry.Scale);
}

bool IsActiveEntry(const ParameterEntry& entry) {
    const int mode = Project.ControlModeIndex;
    // A control mode outside 0..3 makes every entry inactive.
    if (mode < 0 || mode > 3 || entry.InMode[mode] != 1) return false;
    const int firmware = Project.FirmwareIndex;
    if (firmware < 0 || firmware > 255 || !entry.FirmwareSet.test(static_cast<size_t>(firmware)))
        return false;
    // A negative AccessLevel is never active.
    return entry.AccessLevel == 0 || (entry.AccessLevel > 0 && Options.AdvancedParameters != 0);
}

QString CodeText(char groupLetter, char subLetter, int number) {
    return QStringLiteral("%1%2-%3")
        .arg(QChar::fromLatin1(groupLetter))
        .arg(QChar::fromLatin1(subLetter))
        .arg(number, 2, 10, QLatin1Char('0'));
}

QString CodeText(const ParameterEntry& entry) {
    return CodeText(entry.GroupLetter, entry.SubLetter, entry.Number);
}

int FileDecimals(float scale) {
    // Compares exactly, so a scale such as 0.1 falls through to 2 decimals.
    if (scale == 1.0f) return 0;
    if (scale == 10.0f) return 1;
    if (scale == 100.0f) return 2;
    if (scale == 1000.0f) return 3;
    if (scale == 10000.0f) return 4;
    return 2;
}

} // namespace voradi
