/*
 * Replaces placeholder codes in parameter entries with DriveRating figures.
 * ResolvePlaceholderLimits visits each non-null entry of Model.ParameterTable and passes its mode
 * values and default through ResolveValueCode. It passes its limits and scale through their own
 * resolvers. Each resolver rounds the float to an integer code, checks only its own codes and
 * returns any other value unchanged.
 */
#include "model/placeholder_limits.h"

#include "model/state.h"

#include <array>
#include <cmath>

namespace voradi {

namespace {

// The integer a value stands for when it is a code: rounded to the nearest, ties to even.
double CodeOf(float value) {
    return std::nearbyint(static_cast<double>(value));
}

// Multiplies in long double and narrows once to float; for example, Times(0.8L, 400) gives 320.
float Times(long double factor, float figure) {
    return static_cast<float>(factor * static_cast<long double>(figure));
}

constexpr std::array<long double, 10> kTenths{0.0L, 0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L, 0.8L, 0.9L};
constexpr std::array<long double, 12> kOverload{0.0L, 0.0L, 1.1L, 1.2L, 1.3L, 1.4L,
                                                1.5L, 1.6L, 1.7L, 1.8L, 1.9L, 2.0L};

} // namespace

float ResolveValueCode(float value) {
    const double c = CodeOf(value);
    if (c == -1000000) return DriveRating.ClassVoltageLow;
    if (c == -1000001) return DriveRating.ClassVoltageHigh;
    if (c == 1000000) return Times(0.8L, DriveRating.ClassVoltageHigh);
    if (c == 1000001) return 0.0f;
    if (c == -1000002) return DriveRating.DcBusMinimum;
    if (c == 1000002) return DriveRating.DcBusMaximum;
    // Codes -999999 to -999991 take tenths of RatedCurrent: -999997 gives index 3, so the result
    // is 0.3 times RatedCurrent.
    if (c >= -999999 && c <= -999991)
        return Times(kTenths[static_cast<int>(c + 1000000)], DriveRating.RatedCurrent);
    if (c == -999990) return DriveRating.RatedCurrent;
    return value;
}

float ResolveMinCode(float value) {
    const double c = CodeOf(value);
    if (c == -1000001) return DriveRating.DcBusMinimum;
    if (c == -1000000) return DriveRating.ClassVoltageLow;
    if (c >= -999999 && c <= -999991)
        return Times(kTenths[static_cast<int>(c + 1000000)], DriveRating.RatedCurrent);
    if (c == -999990) return DriveRating.RatedCurrent;
    return value;
}

float ResolveMaxCode(float value) {
    const double c = CodeOf(value);
    if (c == 1000001) return DriveRating.DcBusMaximum;
    if (c == 1000000) return DriveRating.ClassVoltageHigh;
    if (c == 999999) return DriveRating.RatedCurrent;
    if (c >= 999989 && c <= 999998)
        return Times(kOverload[static_cast<int>(1000000 - c)], DriveRating.RatedCurrent);
    return value;
}

float ResolveScaleCode(float value) {
    if (CodeOf(value) != 999100) return value;
    // One count per RatedCurrentStep. No drive type defines the step, so a scale that asks for it
    // falls back to one count per unit: a scale must stay a positive number.
    const float step = DriveRating.RatedCurrentStep;
    if (step <= 0) return 1.0f;
    // Example: a step of 0.1 gives 10 counts, while a step of 2 or more rounds to 0 counts and
    // falls back to 1.
    const double counts = std::nearbyint(1.0 / static_cast<double>(step));
    return counts >= 1 ? static_cast<float>(counts) : 1.0f;
}

void ResolvePlaceholderLimits() {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e) continue;
        for (float& v : e->ModeValues)
            v = ResolveValueCode(v);
        e->DefaultValue = ResolveValueCode(e->DefaultValue);
        e->MinValue = ResolveMinCode(e->MinValue);
        e->MaxValue = ResolveMaxCode(e->MaxValue);
        e->Scale = ResolveScaleCode(e->Scale);
    }
}

} // namespace voradi
