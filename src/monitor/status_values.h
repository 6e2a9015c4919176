// What the status and fault diagnostics window shows, decoded from its twelve readings: the
// registers read in step order, the lamps of the status word and of the terminals, the five main
// signals, the two analog inputs and the active fault; and the four text blocks of the printed
// status report.
#pragma once

#include "link/register_map.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace voradi {

inline constexpr int kStatusSteps = 12;

// Register of each step (index 0 = step 1). Step 12 is read and not shown.
inline constexpr std::array<uint16_t, kStatusSteps> kStatusRegisters = {
    RegStatus,
    RegMonFrequencyReference,
    RegMonOutputFrequency,
    RegMonOutputVoltage,
    RegMonOutputCurrent,
    RegMonDcBusVoltage,
    RegMonAnalogVin,
    RegMonAnalogAux,
    RegMonInputTerminals,
    RegMonOutputTerminals,
    RegFaultCode,
    RegMonStatusSpare,
};

// The readings in step order: entries 1..12 used (0 unused), 50 kept as the window keeps them.
using StatusReadings = std::array<uint16_t, 50>;

// Rows of "Main Drive Signals": caption, unit, and how the reading is scaled.
struct StatusSignalRow {
    const char* caption;
    const char* unit;
    double divisor;
    int decimals;
};
inline constexpr std::array<StatusSignalRow, 5> kStatusSignalRows = {{
    {"Frequency reference:", "Hz", 100, 2},
    {"Output frequency:", "Hz", 100, 2},
    {"Output Voltage:", "V.", 1, 0},
    {"Output current:", "A.", 10, 1},
    {"DC-Link voltage:", "V.", 1, 0},
}};
inline constexpr char kAnalogUnit[] = "V";

struct DriveStatusView {
    // Main drive status.
    bool READY = false, FAULT = false, RUN = false, REV = false, STOP = false;
    // U01..U05, "0.00" until the first complete scan.
    std::array<QString, 5> U = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                QStringLiteral("0.00"), QStringLiteral("0.00")};
    QString VIN_PCT = QStringLiteral("0.00"), VIN = QStringLiteral("0.00");
    QString AUX_PCT = QStringLiteral("0.00"), AUX = QStringLiteral("0.00");
    // Terminals.
    std::array<bool, 8> S{};
    bool DO1 = false, R1A = false, R2A_R2C = false, R3A = false, R3B = false;
    // Active fault.
    bool ERRLED = false;
    uint16_t faultCode = 0;
    QString FLTCODE = QStringLiteral("-"), FLTDES = QStringLiteral("-");
};

// A demonstration reading of a step from a random number 0..254: the fault code (step 11) is
// always 1 (OC/GF), and the status word (step 1) always carries the fault bit, so that the Fault
// lamp and the relay contacts agree with the active fault shown; every other step is the random
// number.
uint16_t DemoStatusReading(int step, uint16_t random);

// value in fixed notation with decimals, no digit grouping, C-locale, at most 10 characters.
QString FormatStatusNumber(double value, int decimals);

// The whole display from a complete scan (readings 1..12).
DriveStatusView DecodeDriveStatus(const StatusReadings& values);

// The four blocks of the status report, each a title and its lines.
struct StatusReportBlock {
    QString title;
    QStringList lines;
};
std::array<StatusReportBlock, 4> BuildStatusReportBlocks(const DriveStatusView& view);

} // namespace voradi
