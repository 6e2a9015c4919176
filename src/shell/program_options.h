// The program options: booleans under SETUP/PRG (L1..L28, L50) and the scan range NSC, held in
// the Options globals while the program runs.
//
// Every reader has a fallback for a value the store does not hold. The program setup window reads
// all of them when it is created and writes them only when the user accepts it; the main window
// reads a few again when it is shown (ReadMainWindowSettings), and its fallbacks are the ones in
// force after start-up.
#pragma once

#include "model/state.h"

#include <QString>

#include <array>
#include <cstdint>

namespace voradi {

class SettingsStore;

struct ProgramOptionSpec {
    const char* value;               // name under PRG, e.g. "L1"
    uint8_t ProgramOptions::*member; // the global it fills
    bool fallback;                   // when the store holds nothing
    const char* caption;             // the check box (or radio button) of the Program setup window
    bool hidden;                     // the box is not shown in the window
};

// Every PRG option of the Program setup window, in the order of their values (L25 is the
// partner radio button of L24 and is not stored).
inline constexpr std::size_t kProgramOptionCount = 28;
extern const std::array<ProgramOptionSpec, kProgramOptionCount> kProgramOptions;

// Value names of the SETUP key.
inline constexpr char kFirstStartValue[] = "PRG/NV1KQZR";
inline constexpr char kScanNodesValue[] = "NSC";
inline constexpr char kSearchTextValue[] = "FHIS/SF";
inline constexpr char kInstallPathValue[] = "PROGRAM/INSTALLPATH";
inline constexpr char kVersionValue[] = "PROGRAM/VERSION";
inline constexpr char kManualValue[] = "PDF/MANUAL";
inline constexpr char kWiringValue[] = "PDF/WIRING";
inline constexpr char kProgramVersion[] = "1.22.00";
inline constexpr int kDefaultScanNodes = 16;

const ProgramOptionSpec* FindProgramOption(const char* value);
QString OptionKey(const ProgramOptionSpec& spec); // "PRG/L1"

// Reads every option with the fallbacks of the table, and NSC clamped into MaxScanNodes.
void ReadProgramOptions(const SettingsStore& store);
// Writes every option from the globals (the Program setup window writes from its boxes).
void WriteProgramOptions(SettingsStore& store);

// NSC: 32 and above become 31, 0 and below become 1; missing or not a number gives 16.
int ClampScanNodes(int nodes);
int ReadMaxScanNodes(const SettingsStore& store);

// What the scan-node field holds after the user leaves it: empty or 0 and below -> "1", 32 and
// above -> "31", anything that is not a number is left as it is.
QString NormalizeScanNodeText(const QString& text);

// The reads and writes of the main window's show handler: first-start mark, last search text,
// program folder and version, recent files, L1, L9, L10, L11 (with the main window's fallbacks)
// and the document names; then FirmwareIndex / FlashNumber from L1 and L9.
void ReadMainWindowSettings(SettingsStore& store);

// The boxes of the Program setup window, in the order of kProgramOptions, and its scan field.
struct ProgramSetupValues {
    std::array<bool, kProgramOptionCount> boxes{};
    QString scanNodeText;
};

// What the window shows: L1 and L9 from the globals (other windows may have changed them), the
// other boxes from the store with their fallbacks, the scan range read again (MaxScanNodes too).
ProgramSetupValues ProgramSetupValuesToShow(const SettingsStore& store);

// Accept: writes every box and, when it is a number, the scan field; reads the options back
// (MaxScanNodes keeps its value until the window is shown again); logs "Program setup activated";
// when "Standard software" differs from its state when the window was shown, offers the drive
// setup selection. Nothing is written before Accept.
void AcceptProgramSetup(SettingsStore& store, const ProgramSetupValues& values,
                        bool standardSoftwareWhenShown);

// Main-window toggles, each written at once.
void SetEventLogVisible(SettingsStore& store, bool visible);
void ToggleShowListMenu(SettingsStore& store);

} // namespace voradi
