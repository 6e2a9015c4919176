// The monitor panel's value rules, without windows: the scaler of monitor readings, the meter
// ranges and colour sections, the strip-chart time spans, node item texts, the PID percentages
// and the demonstration values.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace voradi {

inline constexpr int kMonitorWindows = 4;

// Values the scaler leaves for the meters of the window being updated.
struct MonitorGlobals {
    uint8_t MonitorStopRequest = 0;
    uint8_t MonitorKeypadRequest = 0;
    uint16_t MonitorReading = 0;
    QString MonitorValueText; // string[10]; empty = no value
    double MonitorValue = 0;
    int32_t MonitorDecimals = 0;
    double MeterMin = 0;
    double MeterMax = 0;
    uint16_t MonitorFrequencyDivisor = 0;
    int16_t SignalListFlashNumber = 1000;
    int32_t MonitorSignalCount = 0; // entries of Model.MonitorSignalRows in use
    std::array<int32_t, 5> MonitorNodeIndex{};
    uint8_t PidActive = 0;
    int16_t PidModeValue = 0;
    uint16_t PidGainRaw = 10;
    uint16_t PidIntegralRaw = 10;
    uint16_t PidDerivativeRaw = 0;
    std::array<uint8_t, 3> PidWriteRequests{}; // P, I, D
    uint8_t MonitorPreviewOpen = 0;
    uint8_t ShowMeterDialog = 1;
};
extern MonitorGlobals Mon;

// Start values of the monitor unit.
void ResetMonitorGlobals();

// Decimals of a value from its signal's scale: 4 above 1000 (also above 10000), 3 above 100,
// 2 above 10, 1 above 1, else 0.
int DecimalsFromScale(double scale);

// A value as fixed-point text with decimals, a point as decimal mark, no grouping, cut to 10.
QString MonitorNumberText(double value, int decimals);

// Scales the raw reading of SignalTable row (1-based) into Mon.MonitorValueText, MonitorValue,
// MonitorDecimals, MeterMin and MeterMax, and stores the value in the row's ModeValues.
// DisplayTypes 9, 10 and any other the panel does not show leave the text empty. A scale of 0 on
// a scaled DisplayType is a broken table: the program ends.
void ScaleMonitorValue(int row, uint16_t raw);

// --- meters --------------------------------------------------------------------------------------

enum class SectionColour { Green, Yellow, Red };

struct GaugeSection {
    double end = 0; // the section runs from the previous end (the gauge minimum first) to here
    SectionColour colour = SectionColour::Green;
};

// Ranges of one window's meters after a reading.
struct MeterRanges {
    double angularMin = 0, angularMax = 0; // L
    double linearMin = 0, linearMax = 0;   // LN and the strip chart's Y axis
    double slidingSpan = 0;                // LS
    std::vector<GaugeSection> sections;    // colour sections of L
    double ledBar = 0;                     // DIG B, 0..100 of the maximum
};

// Ranges from the scaler's range (meterMin..meterMax), the current minima of the two gauges and
// the window's custom scaling (active, maximum). An active scaling replaces the maximum and,
// where the gauge's current minimum is negative, the minimum by -maximum.
MeterRanges ComputeMeterRanges(double meterMin, double meterMax, double angularCurrentMin,
                               double linearCurrentMin, bool scaleActive, double scaleMax, double value);

// Colour sections of a gauge lo..hi: from 0 upwards lo + (hi - lo) x 0.25 green, x 0.75 yellow,
// then red up to hi; with a negative lo: red to lo x 0.75, yellow to lo x 0.25, green to
// hi x 0.25, yellow to hi x 0.75, red to hi.
std::vector<GaugeSection> GaugeSections(double lo, double hi);

// Custom scaling maximum as typed: above 2000 becomes 2000, 0 or less (or no number) 1; the
// result with 2 decimals.
QString ClampScalingText(const QString& text);

// --- time spans ----------------------------------------------------------------------------------

inline constexpr int kTimeSpanCount = 27;
// Span in seconds and its text ("1 sec" .. "24 hrs") of index 0..26 (clamped).
int TimeSpanSeconds(int index);
QString TimeSpanText(int index);
// Span in days as single precision (seconds x 0.000011574).
float TimeSpanDays(int index);
// The list texts in order.
QStringList TimeSpanTexts();

// --- node lists ----------------------------------------------------------------------------------

// "Node " + station in three digits.
QString NodeItemText(int station);
// The station in characters 6 to 8 of a node item; -1 when there is none.
int NodeItemStation(const QString& item);

// --- PID -----------------------------------------------------------------------------------------

// A reference reading as percent of the maximum frequency reading, 1 decimal:
// reading / maximum x 10; "0.0" when the maximum is 0.
QString PidPercentText(uint16_t reading, uint16_t maxFrequency);
// The feedback input reading (0..1023) in percent, 1 decimal.
QString PidFeedbackText(uint16_t reading);
// Knob readouts: P gain position / 10 (1 decimal), I time / 10 (1 decimal), D time / 100
// (2 decimals).
QString PidGainText(int position);
QString PidIntegralText(int position);
QString PidDerivativeText(int position);
inline constexpr int kPidGainMax = 100;
inline constexpr int kPidIntegralMax = 1000;
inline constexpr int kPidDerivativeMax = 1000;

// --- demonstration -------------------------------------------------------------------------------

// A random fraction in [0, 1).
using RandomSource = std::function<double()>;
RandomSource DefaultRandomSource();

// One tick of the demonstration: the window it fills and its values.
struct DemoTick {
    int window = 1;
    double linearValue = 0;  // below the linear gauge's maximum
    double angularValue = 0; // below the angular gauge's maximum
    int setPoint = 0;        // PID chart channel 0, 0..100
    int output = 0;          // PID chart channel 1, 0..100
};

class MonitorDemo {
public:
    explicit MonitorDemo(RandomSource random = DefaultRandomSource()) : random_(std::move(random)) {}
    void Restart() { window_ = 1; }
    int NextWindow() const { return window_; }
    // Values of the next tick for the gauge maxima of the window it fills; steps to the next
    // window (after 4: 1).
    DemoTick Tick(double linearMax, double angularMax);

private:
    int RandomBelow(double maximum);
    RandomSource random_;
    int window_ = 1;
};

} // namespace voradi
