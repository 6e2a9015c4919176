/*
 * Turns raw 16-bit register readings into display values and meter ranges, and holds the Mon
 * globals that the panel loop shares. ScaleMonitorValue reads per-channel context from Channels
 * and Mon, writes the value, its text and the meter bounds into Mon, and ComputeMeterRanges
 * derives gauge ranges from them. Time-span tables, node item texts and PID text formats feed the
 * list widgets, and MonitorDemo yields random values for the demonstration mode.
 */
#include "monitor/monitor_values.h"

#include "model/helpers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/keypad_messages.h"
#include "monitor/monitor_messages.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace voradi {

MonitorGlobals Mon;

void ResetMonitorGlobals() {
    Mon = MonitorGlobals{};
    Model.MonitorSignalRows.fill(0);
}

// Traced: Scale 10 gives 1 decimal, Scale 100 gives 2, Scale 1000 gives 3, and Scale 1 or less
// gives 0.
int DecimalsFromScale(double s) {
    if (s > 1000) return 4;
    if (s > 100) return 3;
    if (s > 10) return 2;
    if (s > 1) return 1;
    return 0;
}

QString MonitorNumberText(double value, int decimals) {
    // Decimals are clamped to 0..4 and the text is cut to 10 characters.
    return QString::number(value, 'f', std::clamp(decimals, 0, 4)).left(10);
}

void ScaleMonitorValue(int row, uint16_t raw) {
    Mon.MonitorValueText.clear();
    if (row < 1 || row > Model.SignalCount || !Model.SignalTable[row - 1]) return;
    MonitorSignal& e = *Model.SignalTable[row - 1];
    // A raw value is read as negative only when the signal's minimum is below 0: raw 65000 then
    // gives a magnitude of 536.
    const bool negative = raw >= 32768 && e.MinValue < 0;
    const double magnitude = 65536.0 - raw;
    const int kind = e.Kind;
    const bool scaled = kind == 0 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
    // A scaled kind with Scale 0 goes to EndProgram with its row number before any division by
    // Scale.
    if (scaled && e.Scale == 0)
        EndProgram(QLatin1String(msg::MonTableEntryError) + QString::number(row));

    double value = 0;
    int decimals = DecimalsFromScale(e.Scale);
    double lo = e.MinValue;
    double hi = e.MaxValue;
    switch (kind) {
    case 0:
    case 3:
    case 6:
        // Traced: a raw 1234 with Scale 10 gives 123.4; kind 6 also takes its meter maximum from
        // the channel's rated voltage.
        value = (negative ? -magnitude : raw) / e.Scale;
        if (kind == 6) hi = Channels.SignalMaxVoltage;
        break;
    case 7:
        if (negative) {
            value = -magnitude / e.Scale;
        } else {
            // Traced: with RatedCurrent 20, a raw 4096 gives 4096 / (8192 / 20) = 10.0; a rating
            // of 0 gives 0.
            value = DriveRating.RatedCurrent != 0 ? raw / (8192.0 / DriveRating.RatedCurrent) : 0.0;
            if (e.Scale > 10000) decimals = 2;
        }
        break;
    case 4: {
        // A negative kind-4 reading is shown by its magnitude, without a minus sign.
        const double reading = negative ? magnitude : raw;
        const uint16_t divisor = Mon.MonitorFrequencyDivisor;
        // Traced: with divisor 30000, a raw 15000 at a maximum frequency of 60 gives 30.0; any
        // divisor other than 10, 100 or 30000 divides by 10.
        if (divisor == 10 || divisor == 100)
            value = reading / divisor;
        else if (divisor == 30000)
            value = reading / 30000.0 * Channels.SignalMaxFrequency;
        else
            value = reading / 10.0;
        hi = Channels.SignalMaxFrequency;
        break;
    }
    case 8:
        // Traced: a raw 1023 gives 100.0, always with two decimals.
        value = raw / 1023.0 * 100.0;
        decimals = 2;
        break;
    default: // 9, 10 and every type this panel does not show
        // Leaves the cleared text and the previous meter bounds in Mon.
        return;
    }
    // The value is stored per control mode in the signal entry, and MonitorValue reads it back at
    // float precision.
    e.ModeValues[std::clamp(Project.ControlModeIndex, 0, 3)] = static_cast<float>(value);
    Mon.MonitorValue = e.ModeValues[std::clamp(Project.ControlModeIndex, 0, 3)];
    Mon.MonitorValueText = MonitorNumberText(Mon.MonitorValue, decimals);
    Mon.MonitorDecimals = decimals;
    Mon.MeterMin = lo;
    Mon.MeterMax = hi;
}

// --- meters --------------------------------------------------------------------------------------

std::vector<GaugeSection> GaugeSections(double lo, double hi) {
    using C = SectionColour;
    // For a non-negative range, bands end at 25%, 75% and 100% of the span: 0..60 gives 15, 45 and
    // 60.
    if (lo >= 0) {
        const double d = hi - lo;
        return {{lo + d * 0.25, C::Green}, {lo + d * 0.75, C::Yellow}, {hi, C::Red}};
    }
    // Traced: -100..100 gives bands ending at -75, -25, 25, 75 and 100.
    return {{lo * 0.75, C::Red}, {lo * 0.25, C::Yellow}, {hi * 0.25, C::Green}, {hi * 0.75, C::Yellow}, {hi, C::Red}};
}

MeterRanges ComputeMeterRanges(double meterMin, double meterMax, double angularCurrentMin,
                               double linearCurrentMin, bool scaleActive, double scaleMax, double value) {
    MeterRanges r;
    auto range = [&](double currentMin, double& lo, double& hi) {
        // With custom scaling active, the range is 0..scaleMax or -scaleMax..scaleMax, depending
        // on whether the gauge's current minimum is negative.
        if (scaleActive) {
            hi = scaleMax;
            lo = currentMin < 0 ? -scaleMax : currentMin;
        } else {
            lo = meterMin;
            hi = meterMax;
        }
    };
    range(angularCurrentMin, r.angularMin, r.angularMax);
    // The linear gauge and the chart follow the angular gauge's range as now set.
    if (scaleActive)
        range(linearCurrentMin, r.linearMin, r.linearMax);
    else {
        r.linearMin = r.angularMin;
        r.linearMax = r.angularMax;
    }
    r.slidingSpan = 2 * (scaleActive ? scaleMax : meterMax);
    r.sections = GaugeSections(r.angularMin, r.angularMax);
    // Traced: a value of 30 on a 0..60 angular gauge fills the bar to 50; a maximum of 0 or below
    // gives 0.
    r.ledBar = r.angularMax > 0 ? value / r.angularMax * 100.0 : 0.0;
    return r;
}

QString ClampScalingText(const QString& text) {
    const std::optional<double> typed = ParseTypedNumber(text);
    // Text that ParseTypedNumber rejects, and any value of 0 or below, becomes 1.00; values above
    // 2000 become 2000.00.
    double v = typed ? *typed : 1.0;
    if (v <= 0) v = 1.0;
    if (v > 2000) v = 2000.0;
    return QString::number(v, 'f', 2);
}

// --- time spans ----------------------------------------------------------------------------------

namespace {
struct SpanRow {
    int seconds;
    const char* text;
};
// Index 0 is 1 second and index 26 is 24 hours; the settings store and lists use these indexes.
constexpr std::array<SpanRow, kTimeSpanCount> kSpans{{
    {1, "1 sec"},     {2, "2 sec"},     {3, "3 sec"},     {4, "4 sec"},      {5, "5 sec"},
    {10, "10 sec"},   {20, "20 sec"},   {30, "30 sec"},   {40, "40 sec"},    {50, "50 sec"},
    {60, "1 min"},    {120, "2 min"},   {180, "3 min"},   {240, "4 min"},    {300, "5 min"},
    {600, "10 min"},  {1200, "20 min"}, {1800, "30 min"}, {2400, "40 min"},  {3000, "50 min"},
    {3600, "1 hr"},   {7200, "2 hrs"},  {10800, "3 hrs"}, {14400, "4 hrs"},  {18000, "5 hrs"},
    {36000, "10 hrs"}, {86400, "24 hrs"},
}};
// Out-of-range indexes clamp to the table's ends, so -1 reads "1 sec".
int SpanIndex(int index) { return std::clamp(index, 0, kTimeSpanCount - 1); }
} // namespace

int TimeSpanSeconds(int index) { return kSpans[SpanIndex(index)].seconds; }
QString TimeSpanText(int index) { return QLatin1String(kSpans[SpanIndex(index)].text); }
// Traced: index 20 (3600 s) gives about 0.0417.
float TimeSpanDays(int index) { return static_cast<float>(TimeSpanSeconds(index) * 0.000011574); }
QStringList TimeSpanTexts() {
    QStringList out;
    for (const SpanRow& r : kSpans) out << QLatin1String(r.text);
    return out;
}

// --- node lists ----------------------------------------------------------------------------------

QString NodeItemText(int station) {
    // Stations are padded to three digits: 7 gives the prefix followed by "007".
    return QLatin1String(msg::NodePrefix) + QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
}

int NodeItemStation(const QString& item) {
    bool ok = false;
    // Reads the three characters at offset 5; anything there that is not a number gives -1.
    const int station = item.mid(5, 3).trimmed().toInt(&ok);
    return ok ? station : -1;
}

// --- PID -----------------------------------------------------------------------------------------

QString PidPercentText(uint16_t reading, uint16_t maxFrequency) {
    // A maximum frequency of 0 returns "0.0" instead of dividing.
    if (maxFrequency == 0) return QStringLiteral("0.0");
    return QString::number(static_cast<double>(reading) / maxFrequency * 10.0, 'f', 1);
}
// Traced: a raw 512 gives "50.0".
QString PidFeedbackText(uint16_t reading) { return QString::number(reading / 1023.0 * 100.0, 'f', 1); }
QString PidGainText(int position) { return QString::number(position / 10.0, 'f', 1); }
QString PidIntegralText(int position) { return QString::number(position / 10.0, 'f', 1); }
QString PidDerivativeText(int position) { return QString::number(position / 100.0, 'f', 2); }

// --- demonstration -------------------------------------------------------------------------------

RandomSource DefaultRandomSource() {
    // generateDouble returns values in [0, 1).
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

int MonitorDemo::RandomBelow(double maximum) {
    const int n = static_cast<int>(std::lround(maximum));
    if (n <= 0) return 0;
    // Traced: a maximum of 9.6 rounds to 10, giving 0..9; the min keeps a source that returns 1.0
    // inside that range.
    return std::min(n - 1, static_cast<int>(random_() * n));
}

DemoTick MonitorDemo::Tick(double linearMax, double angularMax) {
    DemoTick t;
    t.window = window_;
    t.linearValue = RandomBelow(linearMax);
    t.angularValue = RandomBelow(angularMax);
    t.setPoint = static_cast<int>(std::lround(random_() * 100.0));
    t.output = static_cast<int>(std::lround(random_() * 100.0));
    // Each tick reports one window, cycling 1..kMonitorWindows.
    window_ = window_ >= kMonitorWindows ? 1 : window_ + 1;
    return t;
}

} // namespace voradi
