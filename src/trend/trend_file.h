// Trend files: the recording in progress (TrendTempFile) and saved recordings (".NVO") share one
// text format, Windows-1252 with CR LF line ends and "." as the decimal point:
//
//   [FILE INFO]                      FILE TYPE, DATE and the six signal names (not read back)
//   [DRIVE TYPE]                     the four-digit model number, e.g. 2005
//   [FLASH NO.]                      the flash number, e.g. 0
//   [TREND RECORDER SIGNALS 5146DA]  S1= 3;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;   (list items)
//   [TREND RECORDER MIN VALUES]      M1=0.00;M2=0.00;...        custom range minimums
//   [TREND RECORDER MAX VALUES]      A1=100.00;A2=100.00;...    custom range maximums
//   [TREND RECORDER UNITS]           U1=;U2=;...                custom units
//   [TREND RECORDER SCALE ACTIVE]    C1=0;C2=0;...              custom ranges ticked
//   [TREND RECORDER DATA]            S1=   60.00;S2=    0.00;...;S6=    0.00;TM=13:05:09:120;
//
// A sample line holds the six values with 2 decimals, right-aligned in 8 characters (a wider
// value takes more), and the time of day; the reader finds the values by their separators, so a
// wide value does not spoil its line. "hh:mm:ss" times (without milliseconds) are read too.
//
// The recording file is written directly (line by line, flushed), so a recording survives a crash
// of the program; saved files are written through a complete copy that replaces the target only
// when it is whole (trend_recorder.h).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <cstdint>
#include <vector>

namespace voradi {

// --- Writing the recording --------------------------------------------------------------------

// 0: false. Any other code: "TREND RECORDER DATA FILE ERROR!" (warning) and true.
bool CheckTrendFileIO(int ioResult);

// Closes an open recording file, TrendLinesWritten := 0, creates or truncates path and writes the
// header from the project and Trend.Setup, leaving the file open. Success: TrendTempExists := 1,
// TrendRecordedSignals := the six items, TrendUnsavedData := 0, TrendFileOpen := 1, true. Failure:
// the CheckTrendFileIO warning, the file closed, no flag changed, false.
bool WriteTrendFileHeader(const QString& path);

// The header lines WriteTrendFileHeader writes (date: today's in the user's short format).
QStringList TrendFileHeader(const QDate& date);

// One sample line.
QString FormatTrendSample(const std::array<double, 6>& values, const QTime& time);

// Appends one sample (channel 1 first). Full (50000 lines): "Trend Recorder is full!",
// TrendStopRequest := 1, nothing written. Write failure: the CheckTrendFileIO warning (once),
// TrendStopRequest := 1, TrendRecording := 0; the file is cut back to its last whole line and
// closed (TrendFileOpen := 0), and the count stays at the lines in the file.
void AppendTrendSample(const std::array<double, 6>& values, const QTime& time = QTime::currentTime());

// Closes the recording file; TrendFileOpen := 0 when that succeeds (else the warning).
void CloseRecordingFile();

// --- Reading ----------------------------------------------------------------------------------

// Line codes of ParseTrendFileLine.
enum TrendLineCode : int {
    LineIgnored = 0,
    LineSectionGate = 1, // signals or data section opened
    LineFileInfo = 2,
    LineInfoHeader = 3,
    LineData = 4,
    LineInfo = 5,
    LineNothing = 6,
    LineFlashHeader = 8,
    LineDataError = 9,
    LineSignalError = 10,
    LineFlashError = 11,
    LineFlashNumber = 12,
    LineControlMode = 15,
    LineDriveTypeError = 16,
    LineDriveType = 17,
    LineSection = 18,
    LineSectionTooEarly = 20,
    LineSignals = 22,
    LineMinError = 24,
    LineMaxError = 25,
    LineUnitError = 26,
    LineActiveError = 27,
    LineMinValues = 28,
    LineMaxValues = 29,
    LineUnits = 30,
    LineActive = 31,
};

enum class TrendSection {
    None,
    FileInfo,
    Info,
    DriveType,
    FlashNumber,
    ControlMode,
    Signals,
    Data,
    MinValues,
    MaxValues,
    Units,
    ScaleActive
};

// The line classifier and what it parsed.
class TrendLineParser {
public:
    void Reset();
    int Parse(const QString& line);

    TrendSection section = TrendSection::None;
    bool flashNoSeen = false, driveTypeSeen = false, signalsSeen = false;
    bool minValuesSeen = false, maxValuesSeen = false, unitsSeen = false, scaleActiveSeen = false;
    int32_t fileFlashNumber = 0;
    int32_t fileDriveTypeCode = 0;
    QStringList infoLines; // the file's [INFO] lines (at most 20, 200 characters each)
    std::array<int, 6> signalItems{};
    std::array<double, 6> minValues{}, maxValues{};
    std::array<QString, 6> units{};
    std::array<uint8_t, 6> scaleActive{};
    std::array<double, 6> dataValues{};
    int dataTimeChars = 0;         // length of the last data line's time field (8 or 12)
    int dataTimeMs = 0;            // its time of day in ms
    bool millisecondTimes = false; // a data line with a "hh:mm:ss:zzz" time was seen

private:
    int ParseSignals(const QString& line);
    int ParseItems(const QString& line, QChar letter, int minFollowing, bool numbers, int good, int bad);
    int ParseData(QStringView line);
};

// A validated trend file: its identity, signals and up to 50000 samples.
struct TrendFileData {
    int32_t flashNumber = 0;
    int32_t driveTypeCode = 0;
    std::array<int, 6> signalItems{};
    int signalsLine = 0; // line number of the signals line
    bool millisecondTimes = false;
    std::vector<std::array<double, 6>> values;
    std::vector<int> timeMs;        // time of day of each stored sample
    std::vector<uint8_t> timeChars; // 8 or 12: the length of its time field
};

// The validating pass of a playback. Reads path line by line (window messages are processed every
// few hundred lines; Trend.FileReadAborted ends the pass), reports every error with its message
// and, at the end, takes the file's custom scaling into Trend.Setup. count: the data lines (not
// counted when mode is 1). data, when given: the file's identity and its first 50000 samples.
// A faulty line is shown with OK and Cancel: OK skips it, Cancel ends the pass with false.
bool ValidateTrendFile(const QString& path, int mode, int32_t& count, TrendFileData* data = nullptr);

} // namespace voradi
