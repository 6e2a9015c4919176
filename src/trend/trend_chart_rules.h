// The trend recorder window's rules that need no window: the time base, the value, range and
// cursor readout labels, the custom range edits, the settings under OSC/SETTINGS, the node lists,
// the demonstration wave, the colours and the picture export names. The window (trend/gui) calls
// them; tests call them headless.
#pragma once

#include "model/parameter_entry.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace voradi {

// --- Time base --------------------------------------------------------------------------------
inline constexpr int kTimeBaseItems = 20;
QStringList TimeBaseItems(); // "10 s" .. "24 hrs"
// The visible window in days for item (0..19; other: none selected) and knob position (1..100).
double TimeBaseSpanDays(int item, int knob);
// The label beside the knob: knob / 100 x the item's figure with 1 decimal and its unit
// ("3.0 s"); empty when no item is selected.
QString TimeBaseLabel(int item, int knob);

// --- Labels of the "Signals" page ---------------------------------------------------------------
// A value as its label shows it: "Closed"/"Open" for a terminal signal (DisplayType 20 and up),
// else fixed notation with the given decimals (at most 10 characters).
QString TrendValueText(const MonitorSignal& entry, double value, int decimals);
// The unit shown for channel k (1..6): the "Scaling" page's unit while its box is ticked, else
// the signal's own.
QString ChannelUnit(int channel, const MonitorSignal& entry);
// "k: value unit" (live value label).
QString ValueLabelText(int channel, const MonitorSignal& entry, double value);
// "100% = max unit" (range label); max is the custom maximum in percent mode with the channel's
// scaling box ticked.
QString RangeLabelText(int channel, const MonitorSignal& entry, double max, bool realValues);

// --- Cursor readout ---------------------------------------------------------------------------
// Decimals of the readout: Scale / 10 rounded, when below 10; else 2.
int ReadoutDecimals(float scale);
// The real value of a chart value of channel k that was plotted with range (the range the chart
// used, live or played back): the inverse of ChartValue, so the readout shows the plotted value.
double ReadoutValue(int channel, double chartValue, const PlotRange& range, bool realValues);
// "k: value unit", or "k: -" when the channel is hidden or has no signal.
QString ReadoutText(int channel, const MonitorSignal* entry, bool visible, double chartValue,
                    const PlotRange& range, bool realValues);

// --- Custom range edits ("Scaling" page) ------------------------------------------------------
// The number of a range box (its leading number; 0 when there is none).
double RangeNumber(const QString& text);
// Leaving the minimum (isMax false) or maximum box of channel k with text: false when the number
// is on the wrong side of the other limit (warning; nothing changes). Otherwise the number is
// limited to -2000..2000, stored in Trend.CustomScaleMin/Max and Setup, and newText holds it with
// 2 decimals.
bool CustomRangeEntered(int channel, bool isMax, const QString& text, QString& newText);

// --- Settings under OSC/SETTINGS --------------------------------------------------------------
inline constexpr std::array<uint32_t, kTrendChannels> kDefaultTrendColors{16711680, 8388736, 16776960,
                                                                          255,      0,       65280};
struct TrendDisplaySettings {
    bool Legend = false;
    bool AmPm = false;
    int Grid = 0;
    std::array<uint32_t, kTrendChannels> Colors = kDefaultTrendColors;
    int YScale = 0;
    int TimeBase = 1;
    int TimeBaseKnob = 50;
    bool AutoY = true;
    bool MaxY = true;
    bool MinY = true;
    bool RealVal = false;
    std::array<int, kTrendChannels> LineWidthItem{1, 1, 1, 1, 1, 1};
    std::array<QString, kTrendChannels> MinText{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    std::array<QString, kTrendChannels> MaxText{"100.00", "100.00", "100.00", "100.00", "100.00", "100.00"};
    std::array<bool, kTrendChannels> ScaleActive{};
    std::array<QString, kTrendChannels> Unit{};
};
// Reads every value; out-of-range values give their defaults (YSCALE, TIMEBASE and TIMEBASE_KNB
// also write the default back).
TrendDisplaySettings ReadTrendSettings();
// Writes every value but the colours.
void WriteTrendSettings(const TrendDisplaySettings& settings);
// One channel's colour (k 1..6), written at once by the colour commands.
void WriteTrendColor(int channel, uint32_t color);
// Line width in pixels of a line width item: 2 x item + 2.
inline int LineWidthPixels(int item) {
    return 2 * item + 2;
}

// --- Colours: Windows colour values are 0x00BBGGRR --------------------------------------------
QColor FromWindowsColor(uint32_t value);
uint32_t ToWindowsColor(const QColor& color);

// --- Node lists -------------------------------------------------------------------------------
// "Node " and the station in three digits for every present node of NetworkNodes; selected gets
// the index of StationAddress's item (unchanged when it is not present).
QStringList TrendNodeItems(int& selected);

// --- Demonstration ----------------------------------------------------------------------------
// One 50 ms step of the triangle wave: up to 60 and down to 0, each end held for one step.
void DemoWaveStep(double& value, uint8_t& falling);

// --- Picture export ---------------------------------------------------------------------------
enum class PictureFormat { Metafile, Bitmap, Jpeg };
struct PictureFormatInfo {
    const char* title;
    const char* defaultName;
    const char* extension; // ".WMF"
    const char* filter;
};
PictureFormatInfo PictureFormatOf(PictureFormat format);
// The name written for the name chosen: its extension replaced by the format's upper-case one.
// extensionWrong: the chosen name had another extension (".wmf" counts as the right one).
QString PictureFileNameFor(const QString& chosen, PictureFormat format, bool* extensionWrong = nullptr);
// The name the save dialog proposes: CurrentFileName, else ProjectName, else the default name.
QString ProposedPictureName(PictureFormat format);

} // namespace voradi
