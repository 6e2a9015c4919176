// Monitor setup files (".NO5"): which signal each of the four monitor windows shows, the node
// lists' choices and each window's meter kind, with the project's drive type and firmware.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace voradi {

// What the panel writes.
struct MonitorFileContent {
    std::array<QString, 4> signalNames; // selected item texts of the signal lists
    std::array<QString, 4> nodeTexts;   // selected item texts of the node lists
    std::array<int, 4> signalIndex{};   // item indexes (0-based)
    std::array<int, 4> nodeIndex{};
    std::array<int, 4> meterTypes{};
};

// Writes the file (through a safe save: a failed write leaves an existing file as it was). The
// drive type and flash number are the project's. Shows "FILE ERROR!" and says false on failure.
bool WriteMonitorFile(const QString& path, const MonitorFileContent& content);

// What the reader found.
struct MonitorFileReading {
    int32_t fileFlashNumber = 0;
    int32_t fileDriveTypeCode = 0;
    bool flashNoSeen = false;
    bool driveTypeSeen = false;
    bool signalsSeen = false;
    bool meterLineSeen = false;
    bool readAborted = false;
    std::array<double, 4> sLineValues{};
    std::array<double, 4> mLineValues{};
};

// A real setup file has a few hundred bytes; anything above this is refused before it is read.
inline constexpr qint64 kMonitorFileMaxBytes = 1024 * 1024;

// Reads and checks the file; mode (0 check, 1 apply) changes nothing in the reading, so one read
// is enough before applying. Every finding is shown in its message box; false when the file must
// not be applied. A signal value outside 0..signalCount - 1 is refused like a bad line, and a
// file larger than kMonitorFileMaxBytes is refused unread.
bool ReadMonitorFile(const QString& path, int mode, int signalCount, MonitorFileReading& out);

// The name a chosen save name is written under: the extension (from its last "." in the file
// name) replaced by ".NO5". warn is set when the chosen name had an extension other than
// exactly ".NO5".
QString MonitorFileSaveName(const QString& chosen, bool& warn);

} // namespace voradi
