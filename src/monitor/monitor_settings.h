// The monitor panel's meter settings (MON/SETTINGS, section MENU) and the custom signal scaling
// (SCL/SETTINGS, section SCALE).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace voradi {

// MeterType of a window.
enum MeterKind : int { MeterAngular = 0, MeterLinear = 1, MeterSliding = 2, MeterDigital = 3, MeterChart = 4 };

// Per-window meter settings; index 1..4 are the windows (0 unused), MeterTimeSpans[5] the PID chart.
struct MeterSetupState {
    std::array<int32_t, 5> MeterTypes{};
    std::array<int32_t, 5> MeterDigitalColours{};
    std::array<int32_t, 5> MeterTrendColours{};
    std::array<int32_t, 6> MeterTimeSpans{};
    int32_t MeterSetupMonitor = 1;
    int32_t MeterTypeAtShow = 0;
};
extern MeterSetupState MeterSetup;

// Custom scaling: entries 1..4 are the monitor windows (0 unused, 5..6 kept for the second mode).
struct SignalScalingState {
    std::array<double, 7> MonitorScaleMax{100, 100, 100, 100, 100, 100, 100};
    std::array<double, 7> OscScaleMax{100, 100, 100, 100, 100, 100, 100};
    std::array<uint8_t, 7> MonitorScaleActive{};
    int32_t ScaleSignalNo = 1;
    int32_t ScaleMode = 0;
    double ScaleEditValue = 0;
};
extern SignalScalingState Scaling;

void ResetMonitorSettings(); // start values of both

// Reads MONITORMTR1..4, MONITORLEDC1..4, MONITORSIGC1..4 and MONITORTB1..5 with their checks;
// a corrected value is written back.
void LoadMeterSettings();
// Writes MONITORMTRn, MONITORLEDCn, MONITORSIGCn and MONITORTBn of window n.
void SaveMeterSettings(int window);
// Writes MONITORTB5 (the PID chart's span).
void SavePidTimeSpan();

// Reads MSCALE1..6 and OSCALE1..6; each text that is a number replaces its maximum.
void LoadScalingSettings();
// Stores an accepted scaling of window n: maximum, active mark, and the text under MSCALEn.
void AcceptScaling(int window, const QString& maximumText, bool active);

// Colours as 0xRRGGBB for the indexes (any other index: the first colour).
uint32_t DigitalColour(int index); // lime, red, blue, yellow
uint32_t TrendColour(int index);   // black, red, blue, yellow, lime

} // namespace voradi
