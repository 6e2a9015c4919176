/*
 * Holds the MeterSetup and Scaling globals and moves them to and from two SettingsStore sections.
 * Meter values are read through correction functions, and any value a correction changes is
 * written back, so the store and memory agree after a load. Scaling maxima are kept as typed text
 * in the store and as numbers in memory.
 */
#include "monitor/monitor_settings.h"

#include "model/settings_store.h"
#include "monitor/monitor_values.h"

#include <algorithm>

namespace voradi {

MeterSetupState MeterSetup;
SignalScalingState Scaling;

void ResetMonitorSettings() {
    MeterSetup = MeterSetupState{};
    Scaling = SignalScalingState{};
}

namespace {

// Traced: MenuName("MONITORMTR", 2) gives "MENU/MONITORMTR2".
QString MenuName(const char* base, int n) { return QStringLiteral("MENU/%1%2").arg(QLatin1String(base)).arg(n); }

// Reads a value; outOfRange(v) gives the corrected value (written back) or v itself.
int ReadChecked(SettingsStore& store, const QString& name, int fallback, int (*correct)(int)) {
    // Any value that the correction changes is written back at once, so the next load reads the
    // corrected value.
    const int v = store.ReadInt(name, fallback);
    const int c = correct(v);
    if (c != v) store.WriteInt(name, c);
    return c;
}

// Types outside 0..4 fall back to 0.
int CorrectType(int v) { return v < 0 || v > 4 ? 0 : v; }
// Only values above 4 are capped; negative values are neither corrected nor written back, and the
// loaders clamp them to 0 in memory only.
int CorrectColour(int v) { return v > 4 ? 4 : v; }
// Caps at the last time-span index; values below 0 pass through here.
int CorrectSpan(int v) { return v > kTimeSpanCount - 1 ? kTimeSpanCount - 1 : v; }

} // namespace

void LoadMeterSettings() {
    SettingsStore store{QLatin1String(kKeyMonitorSettings)};
    for (int n = 1; n <= kMonitorWindows; ++n)
        MeterSetup.MeterTypes[n] = ReadChecked(store, MenuName("MONITORMTR", n), 0, CorrectType);
    for (int n = 1; n <= kMonitorWindows; ++n)
        MeterSetup.MeterDigitalColours[n] = std::max(0, ReadChecked(store, MenuName("MONITORLEDC", n), 0, CorrectColour));
    // Defaults are span index 2 ("3 sec") for windows 1..4 and index 4 ("5 sec") for the PID
    // chart, slot 5.
    for (int n = 1; n <= 5; ++n)
        MeterSetup.MeterTimeSpans[n] =
            std::max(0, ReadChecked(store, MenuName("MONITORTB", n), n == 5 ? 4 : 2, CorrectSpan));
    for (int n = 1; n <= kMonitorWindows; ++n)
        MeterSetup.MeterTrendColours[n] = std::max(0, ReadChecked(store, MenuName("MONITORSIGC", n), 0, CorrectColour));
}

void SaveMeterSettings(int n) {
    // Windows outside 1..kMonitorWindows are ignored, so the PID chart's span slot 5 is saved only
    // by SavePidTimeSpan.
    if (n < 1 || n > kMonitorWindows) return;
    SettingsStore store{QLatin1String(kKeyMonitorSettings)};
    store.WriteInt(MenuName("MONITORMTR", n), MeterSetup.MeterTypes[n]);
    store.WriteInt(MenuName("MONITORLEDC", n), MeterSetup.MeterDigitalColours[n]);
    store.WriteInt(MenuName("MONITORSIGC", n), MeterSetup.MeterTrendColours[n]);
    store.WriteInt(MenuName("MONITORTB", n), MeterSetup.MeterTimeSpans[n]);
}

void SavePidTimeSpan() {
    SettingsStore store{QLatin1String(kKeyMonitorSettings)};
    store.WriteInt(MenuName("MONITORTB", 5), MeterSetup.MeterTimeSpans[5]);
}

void LoadScalingSettings() {
    SettingsStore store{QLatin1String(kKeyScalingSettings)};
    for (int n = 1; n <= 6; ++n) {
        bool ok = false;
        // Text that does not parse keeps the current maximum, which starts at 100.
        double v = store.ReadString(QStringLiteral("SCALE/OSCALE%1").arg(n), QStringLiteral("100.0")).toDouble(&ok);
        if (ok) Scaling.OscScaleMax[n] = v;
        v = store.ReadString(QStringLiteral("SCALE/MSCALE%1").arg(n), QStringLiteral("100.0")).toDouble(&ok);
        if (ok) Scaling.MonitorScaleMax[n] = v;
    }
}

void AcceptScaling(int n, const QString& maximumText, bool active) {
    if (n < 1 || n > 6) return;
    // Non-numeric text becomes 0 in memory while the store keeps the text as typed; the active
    // mark is not stored.
    Scaling.MonitorScaleMax[n] = maximumText.toDouble();
    Scaling.MonitorScaleActive[n] = active ? 1 : 0;
    SettingsStore store{QLatin1String(kKeyScalingSettings)};
    store.WriteString(QStringLiteral("SCALE/MSCALE%1").arg(n), maximumText);
}

uint32_t DigitalColour(int index) {
    // Indexes 1..3 get their own colours; 0, 4 and any other index share the default.
    switch (index) {
    case 1: return 0xFF0000;
    case 2: return 0x0000FF;
    case 3: return 0xFFFF00;
    default: return 0x00FF00;
    }
}

uint32_t TrendColour(int index) {
    // Indexes 1..4 get their own colours; 0 and any other index get the default.
    switch (index) {
    case 1: return 0xFF0000;
    case 2: return 0x0000FF;
    case 3: return 0xFFFF00;
    case 4: return 0x00FF00;
    default: return 0x000000;
    }
}

} // namespace voradi
