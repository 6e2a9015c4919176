// One drive parameter or one monitor signal, and the enumerations its fields use.
//
// Option items are stored 1-based: item k (1..OptionCount) is OptionText[k] / OptionModes[k];
// index 0 is never used. This keeps the drive's own item numbering and avoids off-by-one
// conversions in every window that shows a list.
#pragma once

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>

namespace voradi {

// Indexes ModeValues, InMode and the availability bytes of each option item.
enum ControlMode : int { VF = 0, PG = 1, FL = 2, FLPG = 3 };

// The Kind of a parameter: how its value is edited and sent.
enum EditType : int { Numeric = 0, List = 1, ParameterReference = 2 };

// Capacities of the tables and of the option lists.
inline constexpr int kMaxParameters = 300;
inline constexpr int kMaxSignals = 70;
inline constexpr int kMaxOptionItems = 121;       // room in one entry
inline constexpr int kMaxBuiltInOptionItems = 119; // what the built-in builder accepts
inline constexpr int kOptionTextLength = 60;
inline constexpr int kNameLength = 50;
inline constexpr int kUnitLength = 10;

using FirmwareSetBits = std::bitset<256>; // bit n = FirmwareIndex n allowed

struct ParameterEntry {
    uint16_t EntryNumber = 0; // 1-based position in its table
    char GroupLetter = 0;     // 'A','B','C','S'; 'U' for signals
    char SubLetter = 0;       // 'n'; '1' or '0' for signals
    uint16_t Number = 0;
    uint16_t Register = 0;
    int32_t OptionCount = 0;
    std::array<QString, kMaxOptionItems + 1> OptionText{};                  // 1-based, string[60]
    std::array<std::array<uint8_t, 4>, kMaxOptionItems + 1> OptionModes{}; // 1-based
    QString Name;                                                           // string[50]
    QString Unit;                                                           // string[10]
    std::array<float, 4> ModeValues{};
    float TransferValue = 0;
    float DefaultValue = 0;
    float MinValue = 0;
    float MaxValue = 0;
    float Scale = 0;
    std::array<uint8_t, 4> InMode{};
    uint8_t Kind = 0; // EditType of a parameter, DisplayType of a signal
    uint8_t FlashFlag = 0;
    FirmwareSetBits FirmwareSet{};
    uint8_t RunWritable = 0;
    uint8_t KvaDependent = 0;
    uint8_t SameClassKvaDependent = 0;
    uint8_t Hidden = 0;
    int32_t AccessLevel = 0;
    uint8_t ProgramModeOnly = 0;
};

// Monitor signals are entries of group 'U'.
using MonitorSignal = ParameterEntry;

} // namespace voradi
