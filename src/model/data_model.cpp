// Start-up and rebuild of the data model, and the parking of program values around a transmit.
#include "model/data_model.h"

#include "model/builtin_lists.h"
#include "model/entry_builders.h"
#include "model/flash_file.h"
#include "model/placeholder_limits.h"
#include "model/state.h"

namespace voradi {

namespace {

// The value slot of the control mode in force; false when ControlModeIndex names no mode.
bool ModeSlot(int& slot) {
    slot = Project.ControlModeIndex;
    return slot >= VF && slot <= FLPG;
}

} // namespace

void InitializeDataModel() {
    SetGlobalDefaults();
    ResetBuilderOrderCheck();
    // The rating figures of the default drive type; no main window exists yet, so only the
    // figures matter.
    Project.DriveTypeCode = 4;
    Options.Motor50Hz = 0;
    SetRatingDefaults();
    BuildParameterList(0);
    ClearOptionCounts(0);
    BuildAllOptionLists();
    BuildSignalList(0);
    BuildFirmwareList();
    BuildDriveTypeList();
    ResolvePlaceholderLimits();
}

void RebuildDataModel(bool rebuildOptionLists) {
    SetRatingDefaults();
    BuildParameterList(1);
    ClearOptionCounts(1);
    BuildSignalList(1);
    if (rebuildOptionLists) RebuildAllOptionLists();
    // Without a flash firmware no flash file's serial-control values may stay in force.
    if (!FirmwareNeedsFlashFile()) RestoreSerialControlDefaults();
    ResolvePlaceholderLimits(); // no code may outlive a build of the table
}

bool FirmwareNeedsFlashFile() {
    return Project.FirmwareIndex > Model.BuiltInFirmwareCount;
}

void ClearOptionCounts(int mode) {
    if (mode != 0) return;
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (Model.ParameterTable[i]) Model.ParameterTable[i]->OptionCount = 0;
}

void BackupModeValues() {
    int slot = 0;
    if (!ModeSlot(slot)) return;
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (ParameterEntry* e = Model.ParameterTable[i].get()) e->TransferValue = e->ModeValues[slot];
}

void RestoreModeValues() {
    int slot = 0;
    if (!ModeSlot(slot)) return;
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (ParameterEntry* e = Model.ParameterTable[i].get()) e->ModeValues[slot] = e->TransferValue;
}

} // namespace voradi
