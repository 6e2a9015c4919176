// Start-up and rebuild of the data model.
#pragma once

namespace voradi {

// Once at program start, before any window: start values, rating figures of the default drive
// type, parameter list, option lists, signal list, firmware and drive-type lists. The flash-file
// scan runs right after it.
void InitializeDataModel();

// Rebuilds the tables in place for the current DriveTypeCode / Motor50Hz; with
// rebuildOptionLists also every option list.
void RebuildDataModel(bool rebuildOptionLists);

void ClearOptionCounts(int mode);
void BackupModeValues();  // TransferValue := ModeValues[ControlModeIndex], every parameter
void RestoreModeValues(); // ModeValues[ControlModeIndex] := TransferValue, every parameter

} // namespace voradi
