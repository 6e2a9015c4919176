/*
 * Runs the drive menu commands: read, write, compare, view and a recovery backup of the drive's
 * parameters. They share the global Project, Options, Link and Model state and follow one order:
 * busy check, online check, network node choice, ScanDrive, an identity check (firmware and drive
 * type against the project, adopting the drive's identity where allowed), the parameter transfer
 * and a log line. Windows and file choosers come from optional hooks, so each command only calls a
 * hook that is set.
 */
#include "shell/drive_commands.h"

#include "link/drive_services.h"
#include "link/transfer.h"
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/drive_types.h"
#include "model/event_log.h"
#include "model/flash_file.h"
#include "model/project_file.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/drive_messages.h"
#include "shell/drive_setup.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <QFileInfo>

namespace voradi {
namespace {

// Calls the shell hook only when one is set.
void UpdateStatusBar() {
    if (Hooks().updateStatusBar) Hooks().updateStatusBar();
}

void ShowDriveSelection() {
    if (Hooks().showDriveSelection) Hooks().showDriveSelection();
}

// Any connection type other than 0 counts as a network, where the commands first let the user pick
// a node.
bool NetworkMode() {
    return Comm.ConnectionType != 0;
}

QString Station() {
    return QString::number(Comm.StationAddress);
}

// True only when the answer is Yes; any other answer refuses.
bool Ask(BoxKind kind, const char* text, Buttons buttons) {
    return ShowMessage(kind, QLatin1String(text), buttons) == Answer::Yes;
}

void Show(BoxKind kind, const char* text) {
    ShowMessage(kind, QLatin1String(text), Buttons::Ok);
}

// Identifies the drive; a drive that does not answer is reported here (the scan's other
// failures report themselves).
bool ScanDrive() {
    if (scandriveprocedure(1)) return true;
    if (DriveIdentityUnanswered()) ReportDriveNotAnswering();
    return false;
}

bool ScannedMatchesProject() {
    return Project.ScannedFirmware == Project.FlashNumber &&
           Project.ScannedDriveType == Project.DriveTypeCode;
}

// The firmware check of compare and write with the standard software off. True when the command
// goes on; firmwareBelowGoesOn: a drive firmware below the project's shows the drive setup
// selection and then goes on (compare) instead of ending (write).
bool FirmwareAgrees(bool firmwareBelowGoesOn) {
    const int32_t f = Project.ScannedFirmware;
    if (f == Project.FlashNumber) return true;
    // A scanned firmware outside 0 to 210 ends the command after the drive setup warning, without
    // opening the selection.
    if (f < 0 || f > 210) {
        Show(BoxKind::Warning, msg::kFirmwareUseDriveSetupPlain);
        return false;
    }
    // A newer drive firmware goes on after Yes; No opens the drive selection and ends the command.
    if (f > Project.FlashNumber) {
        if (Ask(BoxKind::Warning, msg::kFirmwareProceedPlain, Buttons::YesNo)) return true;
        ShowDriveSelection();
        UpdateStatusBar();
        return false;
    }
    // An older drive firmware warns and opens the selection; compare then goes on and write ends.
    Show(BoxKind::Warning, msg::kFirmwareUseDriveSetupPlain);
    ShowDriveSelection();
    UpdateStatusBar();
    return firmwareBelowGoesOn;
}

// Position of the last entry with this flash number, skipping empty entries; -1 when none matches.
int LastFirmwarePosition(int32_t flashNumber) {
    int found = -1;
    for (int p = 0; p < Model.FirmwareCount; ++p)
        if (const auto& e = Model.FirmwareList[static_cast<size_t>(p)]; e && e->FlashNumber == flashNumber)
            found = p;
    return found;
}

// Position of the last entry with this drive type code, skipping empty entries; -1 when none
// matches.
int LastDriveTypePosition(int32_t code) {
    int found = -1;
    for (int p = 0; p < Model.DriveTypeCount; ++p)
        if (const auto& e = Model.DriveTypeList[static_cast<size_t>(p)]; e && e->DriveTypeCode == code)
            found = p;
    return found;
}

} // namespace

// One hook set for the program's lifetime; every hook is optional and is checked before use.
DriveCommandHooks& DriveHooks() {
    static DriveCommandHooks hooks;
    return hooks;
}

bool AdoptDriveIdentity() {
    // With the standard software on, the scanned firmware is replaced by 1 or 0, depending on the
    // transparent software option, before the lookup.
    if (Options.StandardSoftware == 1) Project.ScannedFirmware = Options.TransparentSoftware == 1 ? 1 : 0;
    int firmwareIndex = LastFirmwarePosition(Project.ScannedFirmware);
    if (firmwareIndex < 0) {
        Show(BoxKind::Warning, msg::kFirmwareNotSupported);
        return false;
    }
    const int driveTypeIndex = LastDriveTypePosition(Project.ScannedDriveType);
    if (driveTypeIndex < 0) {
        Show(BoxKind::Warning, msg::kDriveTypeNotSupported);
        return false;
    }
    Project.FlashNumber = static_cast<uint16_t>(Project.ScannedFirmware);
    if (Options.StandardSoftware == 1) {
        // With the standard software on, the firmware index becomes list position 1 or 0 when the
        // list is long enough, instead of the position found above.
        const int wanted = Options.TransparentSoftware == 1 ? 1 : 0;
        if (wanted < Model.FirmwareCount) firmwareIndex = wanted;
    }
    Project.FirmwareIndex = firmwareIndex;
    Project.DriveTypeIndex = driveTypeIndex;
    Project.DriveTypeCode = Project.ScannedDriveType;
    Info.ParametersModified = 0;
    Project.SelectionFirmwareIndex = firmwareIndex;
    Project.SelectionDriveTypeIndex = driveTypeIndex;
    DriveSetup().DriveTypePosition = driveTypeIndex;
    DriveSetup().FirmwarePosition = firmwareIndex;
    // Rebuilt only after all indices and codes are set, so the model is built for the adopted
    // identity.
    RebuildDataModel(true);
    // The flash file name comes from the flash number just adopted. If the file cannot be loaded,
    // the command falls back and ends.
    if (FirmwareNeedsFlashFile()) {
        const QString name = FlashFileName(Project.FlashNumber);
        if (!LoadFlashFile(name, 1)) {
            Show(BoxKind::Warning, msg::kCannotActivateFlashFile);
            FallBackToStandardSoftware(name);
            return false;
        }
    }
    return true;
}

void Readsettingsfromdrive1Click() {
    ReadAllParametersFromDrive(true);
}

void ReadAllParametersFromDrive(bool chooseNode) {
    if (IsCommBusy()) return;
    if (Link.IsOnline != 1) {
        Show(BoxKind::Information, msg::kOfflineRead);
        return;
    }
    // With chooseNode false, the current station is used without asking.
    if (chooseNode && NetworkMode() && !ChooseNetworkNode()) return;
    if (!ScanDrive()) return;
    // A drive whose firmware or type differs from the project's is adopted first; if that fails,
    // nothing is read.
    if (!ScannedMatchesProject() && !AdoptDriveIdentity()) return;
    // Received values reach program memory only after a complete receive; on failure only the
    // status bar is updated.
    if (!ReceiveAllParameters(Project.ScannedControlMode)) {
        UpdateStatusBar();
        return;
    }
    ApplyReceivedValues();
    LogEvent(QLatin1String(msg::kLogRead) + Station());
    // The drive hook wins over the main window hook, and neither is called when offline.
    if (Options.OverviewAfterRead == 1 && Link.IsOnline == 1) {
        if (DriveHooks().showProgramOverview)
            DriveHooks().showProgramOverview();
        else if (Hooks().showProgramOverview)
            Hooks().showProgramOverview(); // the main window's "Overview" command, when it exists
    }
    UpdateStatusBar();
}

void Writesettingstodrive1Click() {
    if (IsCommBusy()) return;
    if (Link.IsOnline != 1) {
        Show(BoxKind::Information, msg::kOfflineWrite);
        return;
    }
    if (NetworkMode() && !ChooseNetworkNode()) return;
    WriteAllParametersToDrive();
}

void WriteAllParametersToDrive() {
    // The program mode is read first. A failed read and an inactive program mode both end the
    // command before any question is asked.
    if (!ReadProgramMode()) {
        Show(BoxKind::Plain, msg::kScanErrorPlain);
        return;
    }
    if (Link.ProgramModeActive == 0) {
        Show(BoxKind::Plain, msg::kOperationNeedsProgramMode);
        return;
    }
    if (!Ask(BoxKind::Confirmation, msg::kOverwriteDriveSettings, Buttons::YesAbort)) return;
    if (!ScanDrive()) return;

    const int32_t f = Project.ScannedFirmware;
    if (Options.StandardSoftware == 1) {
        // With the standard software on, the transparent variant refuses firmware below 200 and
        // the other variant refuses 200 and above.
        const bool refused = Options.TransparentSoftware == 1 ? f < 200 : f >= 200;
        if (refused) {
            Show(BoxKind::Information, msg::kFirmwareNotWritable);
            return;
        }
    } else if (!FirmwareAgrees(false)) {
        return;
    }

    // Log line for the station, with the count of refused writes appended when there are any.
    auto logWrite = [] {
        QString line = QLatin1String(msg::kLogWrite) + Station();
        if (const int refused = static_cast<int>(RefusedWrites().size()); refused > 0)
            line += QString::fromLatin1(msg::kLogWriteNotAccepted).arg(refused);
        LogEvent(line);
    };
    // Same drive type: all parameters go with mode 0 and no further questions.
    if (Project.ScannedDriveType == Project.DriveTypeCode) {
        if (TransmitAllParameters(Project.ControlModeIndex, 0)) logWrite();
        return;
    }
    // A different type needs two confirmations. Declining the first is logged as aborted;
    // declining the second is not.
    if (!Ask(BoxKind::Confirmation, msg::kWriteKvaIndependentOnly, Buttons::YesAbort)) {
        UpdateStatusBar();
        LogEvent(QLatin1String(msg::kLogWriteAborted) + Station());
        return;
    }
    if (!Ask(BoxKind::Warning, msg::kWriteSizeDependent, Buttons::YesAbort)) {
        UpdateStatusBar();
        return;
    }
    // Mode 5 when both drive types have the same known voltage class; otherwise mode 4, which
    // includes the case where the scanned class is unknown.
    const auto scanned = VoltageClassOf(Project.ScannedDriveType);
    const bool sameBand = scanned && scanned == VoltageClassOf(Project.DriveTypeCode);
    if (TransmitAllParameters(Project.ControlModeIndex, sameBand ? 5 : 4)) logWrite();
}

void Programsettingstodrive1Click() {
    if (IsCommBusy()) return;
    if (Link.IsOnline != 1) {
        Show(BoxKind::Information, msg::kOfflineCompare);
        return;
    }
    if (NetworkMode() && !ChooseNetworkNode()) return;
    CompareDriveWithMemory();
}

void CompareDriveWithMemory() {
    // Set before the scan, so it stays 2 even when the command ends early.
    Link.OverviewMode = 2;
    if (!ScanDrive()) return;
    // With the standard software on there is no firmware check. A lower drive firmware still goes
    // on after the selection.
    if (Options.StandardSoftware != 1 && !FirmwareAgrees(true)) return;
    if (Project.ScannedDriveType != Project.DriveTypeCode &&
        !Ask(BoxKind::Confirmation, msg::kCompareDriveType, Buttons::YesAbort))
        return;
    if (!ReceiveAllParameters(Project.ScannedControlMode)) return;
    LogEvent(QLatin1String(msg::kLogCompare) + Station());
    // The hook gets both identities: the program's control mode and drive type, then the drive's
    // control mode, firmware and type.
    if (DriveHooks().compareDriveToProgram)
        DriveHooks().compareDriveToProgram(Project.ControlModeIndex, Project.DriveTypeCode,
                                           Project.ScannedControlMode, Project.ScannedFirmware,
                                           Project.ScannedDriveType);
}

void DriveSettings1Click() {
    // Set before any check, the busy check included.
    Link.OverviewMode = 1;
    if (IsCommBusy()) return;
    if (Link.IsOnline != 1) {
        // When offline, the user may go online, but the command still ends and asks to be chosen
        // again.
        if (Ask(BoxKind::Confirmation, msg::kGoOnlineQuestion, Buttons::YesNo)) {
            SerialSetupCommand();
            if (Link.IsOnline == 1) Show(BoxKind::Information, msg::kSelectOptionAgain);
        }
        return;
    }
    if (NetworkMode() && !ChooseNetworkNode()) return;
    if (!ScanDrive()) return;
    if (!ScannedMatchesProject() && !AdoptDriveIdentity()) return;
    if (!ReceiveAllParameters(Project.ScannedControlMode)) return;
    LogEvent(QLatin1String(msg::kLogView) + Station());
    if (DriveHooks().showDriveOverview) DriveHooks().showDriveOverview();
}

// Appends .NB5 unless the name already ends with it in capitals, so backup.nb5 becomes
// backup.nb5.NB5.
QString BackupFileName(const QString& chosen) {
    if (chosen.endsWith(QLatin1String(".NB5"), Qt::CaseSensitive)) return chosen;
    return chosen + QLatin1String(".NB5");
}

void SaveRecoveryBackup() {
    if (IsCommBusy()) return;
    if (!ScanDrive()) return;
    // Unlike compare and write, any firmware difference ends the backup, with no question.
    if (Project.ScannedFirmware != Project.FlashNumber) {
        Show(BoxKind::Warning, msg::kFirmwareUseDriveSetupPlain);
        ShowDriveSelection();
        UpdateStatusBar();
        return;
    }
    // The identity first: a rebuild after the read would replace the values just read.
    Transfer_ScanData_to_Table();
    if (!ReceiveAllParameters(Project.ScannedControlMode)) return;
    ApplyReceivedValues();
    // Program memory now holds the drive's values, no longer those of the current file: Save
    // must ask for a name instead of writing them over the user's project.
    Info.CurrentFileName.clear();
    SetMainCaption(QLatin1String(msg::kNoFileCaption));
    UpdateStatusBar();
    // Parameters that could not be read are listed one per line. No ends without saving, although
    // program memory already holds the drive's values.
    const QStringList skipped = SkippedReads();
    if (!skipped.isEmpty() && ShowMessage(BoxKind::Warning,
                                          QString::fromLatin1(msg::kBackupReadsSkipped)
                                              .arg(skipped.size())
                                              .arg(skipped.join(QLatin1Char('\r'))),
                                          Buttons::YesNo) != Answer::Yes)
        return;
    // Without a file chooser hook, or when the chooser returns an empty name, nothing is written.
    if (!DriveHooks().chooseBackupFile) return;
    const QString chosen = DriveHooks().chooseBackupFile(QLatin1String(msg::kBackupDefaultName));
    if (chosen.isEmpty()) return;
    const QString name = BackupFileName(chosen);
    // An existing file is overwritten only after OK.
    if (QFileInfo::exists(name) && ShowMessage(BoxKind::Warning, QLatin1String(msg::kFileExistsOverwrite),
                                               Buttons::OkCancel) != Answer::Ok)
        return;
    WriteProjectFile(name);
}

} // namespace voradi
