// Playback of a recording: "Open" (the last recording or a trend file from disk), the adoption of
// the file's drive model, the plot data of its samples, and the navigation through them.
//
// X values are seconds on the chart's scale (trend_view.h). Samples with millisecond times are
// placed at their own time of day; a recording that runs past midnight (a step back of more than
// 12 hours) continues on the next day, and the last sample lies on the file's modification date.
// A smaller step back is a clock correction: the samples after it follow on from the one before. Samples with "hh:mm:ss" times are
// placed 0.0864 s apart from the first sample's time.
#pragma once

#include "trend/trend_file.h"
#include "trend/trend_view.h"

#include <QDate>
#include <QString>

namespace voradi {

// --- Navigation (each acts only while a file is loaded) ---------------------------------------
void FastReverseCommand(); // -1 s while the window is right of the first point
void ReverseCommand();     // -0.1 s
void ForwardCommand();     // +0.1 s while the window's end has not passed the last point
void FastForwardCommand(); // +1 s
// Ends automatic playback when it runs; otherwise the window back to the first point.
void HomeCommand();
// "Automatic playback" on or off.
void AutomaticPlaybackCommand();
// The playback bar moved to position (1..TrendDataLineCount); returns the position the bar
// shows (0 when nothing is loaded).
int PlaybackBarChange(int position);
// The 250 ms timer's interval: 525 - 25 x speed during automatic playback, else 250.
int PlaybackTimerInterval();
// One tick of automatic playback: ends it when no channel with a signal is shown ("NO PLAYBACK
// SIGNALS SELECTED!") or the window passed the last point, else moves the window by 0.1 s.
void AutoPlaybackTick();

// --- Loading ----------------------------------------------------------------------------------

// "Open": asks for the source (View().ChooseTrendSource()), validates, adopts the file's model
// and plots it. A trend file from disk is refused while the recorder is on.
void PlaybackCommand();

// The file's firmware and drive type become the project's when they differ (tables rebuilt, flash
// file activated, signal lists rebuilt with every channel on the no-signal row). False when the
// program does not know them or the flash file cannot be activated.
bool AdoptTrendFileModel(const TrendFileData& data);

// Selects the file's signals and hands its samples to the chart; false (nothing plotted) when a
// signal item of the file is not in the project's list.
bool LoadTrendPlayback(const TrendFileData& data, const QDate& dateBase);

// The chart data of a validated file (first 50000 samples), placed from dateBase, with the
// channels' signals selected in Trend.ChannelSignalPos. Sets ChartWindowMin/Max and
// PlaybackEndTime.
TrendPlotData BuildPlotData(const TrendFileData& data, const QDate& dateBase, bool realValues);

// The date part of the file's modification time, or today.
QDate TrendFileDate(const QString& path);

} // namespace voradi
