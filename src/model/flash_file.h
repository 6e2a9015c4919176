// Flash files: a firmware variant beyond the standard software, described by a text file named
// by its flash number in four digits with the extension NVF (e.g. 0211.NVF).
//
// At start-up ScanFlashFiles validates every such file in the program folder and in the per-user
// data folder and adds one FirmwareEntry per valid file to FirmwareList. When a project adopts a
// flash firmware, the caller rebuilds the tables (RebuildDataModel) and activates the file with
// LoadFlashFile(FlashFileName(FlashNumber), 1), which redefines table entries, option lists and
// signals and puts the file's serial-control values in force.
//
// Validation never changes the tables or the serial-control values: they change only on a
// successful activation. RestoreSerialControlDefaults gives the serial-control values their start
// values again; a failed activation does so itself.
#pragma once

#include <QString>

#include <cstdint>

namespace voradi {

// Largest flash number a file can carry: its name holds four digits.
inline constexpr int kMaxFlashNumber = 9999;

// "0211.NVF" for 211: the number with leading zeros to four digits, "." and "NVF".
QString FlashFileName(uint16_t flashNumber);

// Reads the flash file of that name (a name only, no folder) and checks it; activate 1 also
// applies it to ParameterTable, SignalTable and the serial-control values. The file is looked
// for where the scan found it, else in ProgramFolder, then in DataFolder, letter case ignored.
// True when the file was read to its end and is valid; false after its message.
bool LoadFlashFile(const QString& fileName, int activate);

// Validates every file with the extension NVF (any letter case) in ProgramFolder and DataFolder,
// in the order of their names, and adds each valid file named by its number above 210 to
// FirmwareList, each flash number once, as long as the list has room. Returns the number added.
int ScanFlashFiles();

// Runs ScanFlashFiles once during program initialisation, after InitializeDataModel.
void InitializeFlashFiles();

// The serial-control values that a flash file supplies go back to their start values (the state
// without an active flash firmware). The keypad's own registers are not touched.
void RestoreSerialControlDefaults();

// Full path of the flash file that LoadFlashFile would read for fileName; empty when none.
QString FindFlashFile(const QString& fileName);

} // namespace voradi
