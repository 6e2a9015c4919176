// Start-up and rebuild of the data model.
#pragma once

namespace voradi {

// Once at program start, before any window: start values, rating figures of the default drive
// type, parameter list, option lists, signal list, firmware and drive-type lists. The flash-file
// scan runs right after it.
void InitializeDataModel();

// Rebuilds the tables in place for the current DriveTypeCode / Motor50Hz: rating figures,
// parameter list (each entry's previous program value of the control mode in force goes to its
// TransferValue), signal list and, with rebuildOptionLists, every option list. A flash file that
// replaced option lists keeps them when rebuildOptionLists is false.
//
// Callers that adopt a drive type and firmware (project and backup files, reading the drive, the
// network commands, the drive setup selection, the trend file loader) rebuild with the option
// lists and then, when FirmwareNeedsFlashFile(), activate that firmware's flash file on the
// parameter table themselves; if the activation fails they show their message and rebuild again
// without it. A caller that wants the previous program values back copies TransferValue into
// ModeValues itself.
void RebuildDataModel(bool rebuildOptionLists);

// True when the project's firmware (FirmwareIndex) is one that a flash file describes, i.e. it
// must be activated after a rebuild.
bool FirmwareNeedsFlashFile();

void ClearOptionCounts(int mode);
void BackupModeValues();  // TransferValue := ModeValues[ControlModeIndex], every parameter
void RestoreModeValues(); // ModeValues[ControlModeIndex] := TransferValue, every parameter

} // namespace voradi
