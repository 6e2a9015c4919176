/*
 * Implements the project file commands declared in project_commands.h on the shared globals
 * Project, Info, Options, Model, Folders and Link. Every open path goes through LoadIntoProject.
 * It takes a snapshot, makes a check read (mode 0), lets Adopt switch the identity and rebuild the
 * tables, then reads again in the caller's mode and copies the file's values into the control mode
 * in force. On failure the snapshot comes back: only the information when the tables were not
 * rebuilt, or the whole project when they were. Recent files live in Folders.RecentFiles, are
 * written to SETUP as FHIS/H1..H4, and reach the menu through Hooks().showRecentFiles.
 */
#include "shell/project_commands.h"

#include "model/data_model.h"
#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/flash_file.h"
#include "model/project_file.h"
#include "model/settings_store.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/main_frame.h"
#include "shell/project_messages.h"
#include "shell/shell_hooks.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace voradi {
namespace {

// The open dialog proposes the name it was last left with (in the folder the dialogs start in).
QString lastOpenName;

// A cancelled dialog returns an empty name, which leaves lastOpenName and the remembered dialog
// folder unchanged, so the next dialog proposes the same place again.
QString ChooseFileToOpen(const char* title, const char* filter) {
    const QString name =
        Ui().ChooseOpenFile(QLatin1String(title), QLatin1String(filter), DialogStartPath(lastOpenName));
    if (!name.isEmpty()) {
        lastOpenName = name;
        RememberDialogFolder(name);
    }
    return name;
}

void UpdateStatusBar() {
    if (Hooks().updateStatusBar) Hooks().updateStatusBar();
}

void RunMainCommand(const char* handler) {
    if (Hooks().runCommand) Hooks().runCommand(handler);
}

void ShowProgramOverview() {
    if (Hooks().showProgramOverview) Hooks().showProgramOverview();
}

// An empty name is false without touching the file system; a folder that has the name also counts
// as missing, because only a regular file passes.
bool FileExists(const QString& name) {
    if (name.isEmpty()) return false;
    const QFileInfo file(name);
    return file.exists() && file.isFile();
}

void Warn(const char* text) {
    ShowMessage(BoxKind::Warning, QLatin1String(text));
}

// The values the file gave (now in TransferValue) become program memory in the control mode in
// force, for every entry present in that mode.
void TakeFileValues() {
    // Entries whose InMode for this mode is 0, and null table slots, keep their program values.
    const int mode = Project.ControlModeIndex;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->InMode[mode] != 0) e->ModeValues[mode] = e->TransferValue;
    }
}

// The project as it was before a file was opened: what the open gives back when the file is
// refused or its reading is cancelled.
struct ProjectSnapshot {
    ProjectIdentity identity;
    uint8_t standardSoftware = 0;
    uint8_t transparentSoftware = 0;
    QString projectName;
    QString userName;
    std::array<QString, kInfoLines> infoLines{};
    int32_t infoLineCount = 0;
    QString currentFileName;
    QString caption;
    uint8_t parametersModified = 0;
    std::vector<std::array<float, 4>> modeValues;
};

// A null entry is stored as an all-zero array, so the snapshot's indices stay aligned with
// ParameterTable for RestoreProject.
ProjectSnapshot TakeSnapshot() {
    ProjectSnapshot s;
    s.identity = Project;
    s.standardSoftware = Options.StandardSoftware;
    s.transparentSoftware = Options.TransparentSoftware;
    s.projectName = Info.ProjectName;
    s.userName = Info.UserName;
    s.infoLines = Info.ProjectInfoLines;
    s.infoLineCount = Info.InfoLineCount;
    s.currentFileName = Info.CurrentFileName;
    s.caption = MainCaption();
    s.parametersModified = Info.ParametersModified;
    s.modeValues.reserve(Model.ParameterCount);
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        s.modeValues.push_back(e ? e->ModeValues : std::array<float, 4>{});
    }
    return s;
}

// Everything but the tables: options, project information, file name and modified mark.
void RestoreInformation(const ProjectSnapshot& s) {
    // The options are restored too: for Open, Adopt writes StandardSoftware and
    // TransparentSoftware before it knows whether the firmware is carried.
    Options.StandardSoftware = s.standardSoftware;
    Options.TransparentSoftware = s.transparentSoftware;
    Info.ProjectName = s.projectName;
    Info.UserName = s.userName;
    Info.ProjectInfoLines = s.infoLines;
    Info.InfoLineCount = s.infoLineCount;
    Info.CurrentFileName = s.currentFileName;
    Info.ParametersModified = s.parametersModified;
}

// After the tables were rebuilt for the file: the previous identity, its tables (with its flash
// file) and its program values come back too.
void RestoreProject(const ProjectSnapshot& s) {
    // The identity goes back before the rebuild, so the tables are built for the previous firmware
    // and drive type; FileFlashNumber and FileDriveTypeCode keep what the file gave.
    Project.FlashNumber = s.identity.FlashNumber;
    Project.FirmwareIndex = s.identity.FirmwareIndex;
    Project.DriveTypeIndex = s.identity.DriveTypeIndex;
    Project.DriveTypeCode = s.identity.DriveTypeCode;
    Project.SelectionFirmwareIndex = s.identity.SelectionFirmwareIndex;
    Project.SelectionDriveTypeIndex = s.identity.SelectionDriveTypeIndex;
    RestoreInformation(s);
    RebuildDataModel(true);
    if (FirmwareNeedsFlashFile() && !LoadFlashFile(FlashFileName(Project.FlashNumber), 1))
        RebuildDataModel(true); // the flash file went away meanwhile; its loader has said why
    // Only the common length is restored: with 118 saved values and a rebuilt table of 120
    // entries, the last two keep the values of the rebuild.
    const int count = std::min<int>(Model.ParameterCount, static_cast<int>(s.modeValues.size()));
    for (int i = 0; i < count; ++i)
        if (ParameterEntry* e = Model.ParameterTable[i].get()) e->ModeValues = s.modeValues[i];
    // The rebuild gave the caption its plain text: it names the restored file again.
    if (!s.caption.isEmpty()) SetMainCaption(s.caption);
}

enum class Adoption { Adopted, Refused, FlashFailed };

// Takes the first firmware entry whose flash number equals the file's. For Open, flash 0 forces
// index 0 with standard software, and with flashOneRule flash 1 forces index 1 with transparent
// software too; e.g. flash 1 found at index 3 becomes index 1. These overrides only matter when
// the number is in the list, because an unlisted number is refused even when it is 0 or 1.
Adoption Adopt(AdoptVariant variant, bool flashOneRule) {
    const int flash = Project.FileFlashNumber;
    int firmware = -1;
    for (int i = 0; i < Model.FirmwareCount; ++i) {
        if (Model.FirmwareList[i] && Model.FirmwareList[i]->FlashNumber == flash) {
            firmware = i;
            break;
        }
    }
    const bool carried = firmware >= 0;
    if (variant == AdoptVariant::Open) {
        if (flash == 0) {
            firmware = 0;
            Options.StandardSoftware = 1;
            Options.TransparentSoftware = 0;
        }
        if (flashOneRule && flash == 1) {
            firmware = 1;
            Options.StandardSoftware = 1;
            Options.TransparentSoftware = 1;
        }
    }
    // A refusal here or below changes nothing of Project but may have changed the options, so
    // callers restore the information.
    if (!carried) {
        Warn(msg::kFileFirmwareNotSupported);
        return Adoption::Refused;
    }
    int driveType = -1;
    // The drive type is matched by code and the first listed match wins.
    for (int i = 0; i < Model.DriveTypeCount; ++i) {
        if (Model.DriveTypeList[i] && Model.DriveTypeList[i]->DriveTypeCode == Project.FileDriveTypeCode) {
            driveType = i;
            break;
        }
    }
    if (driveType < 0) {
        Warn(msg::kFileDriveTypeNotSupported);
        return Adoption::Refused;
    }

    Project.FlashNumber = static_cast<uint16_t>(flash);
    Project.FirmwareIndex = firmware;
    Project.DriveTypeIndex = driveType;
    Project.DriveTypeCode = Project.FileDriveTypeCode;
    Project.SelectionFirmwareIndex = firmware;
    Project.SelectionDriveTypeIndex = driveType;
    // Compare clears the modified mark before the rebuild.
    if (variant == AdoptVariant::Compare) Info.ParametersModified = 0;

    RebuildDataModel(true);
    // The project keeps the file's identity with its built-in tables; LoadIntoProject then brings
    // back the previous project.
    if (FirmwareNeedsFlashFile() && !LoadFlashFile(FlashFileName(Project.FlashNumber), 1)) {
        Warn(msg::kFileFlashNotActivated);
        if (variant == AdoptVariant::Compare) Info.ParametersModified = 0;
        RebuildDataModel(true);
        return Adoption::FlashFailed;
    }
    return Adoption::Adopted;
}

enum class Loading { CheckFailed, Refused, Taken };

// Check read, adoption of the file's identity, value read. Anything but Taken leaves the
// project as it was before.
Loading LoadIntoProject(const QString& name, int readMode, AdoptVariant variant, bool flashOneRule) {
    // The snapshot must come before the check read, which may already fill project information.
    // Adopt relies on the FileFlashNumber and FileDriveTypeCode that a successful check read
    // leaves.
    const ProjectSnapshot before = TakeSnapshot();
    if (!ReadProjectFile(name, 0)) {
        // Nothing was rebuilt yet, so restoring the information is enough.
        RestoreInformation(before);
        return Loading::CheckFailed;
    }
    switch (Adopt(variant, flashOneRule)) {
    case Adoption::Refused:
        RestoreInformation(before);
        return Loading::Refused;
    case Adoption::FlashFailed:
        // The tables were rebuilt for the file's identity, so the whole previous project is
        // rebuilt and refilled.
        RestoreProject(before);
        return Loading::Refused;
    case Adoption::Adopted:
        break;
    }
    // A failed or cancelled value read also gives Refused, not CheckFailed; only a failed first
    // read reports CheckFailed.
    if (!ReadProjectFile(name, readMode)) {
        RestoreProject(before);
        return Loading::Refused;
    }
    TakeFileValues();
    return Loading::Taken;
}

// The firmware in force is a flash firmware of the list, whose file must be activated again
// after the tables were rebuilt.
bool FlashFirmwareInForce() {
    // Also requires FirmwareIndex to be in range and its list entry to carry the project's
    // FlashNumber.
    if (!FirmwareNeedsFlashFile()) return false;
    const int i = Project.FirmwareIndex;
    return i >= 0 && i < Model.FirmwareCount && Model.FirmwareList[i] &&
           Model.FirmwareList[i]->FlashNumber == Project.FlashNumber;
}

// The parameters back to their defaults for the project's drive type and firmware.
void ResetParametersToDefaults() {
    // Rebuilds with false, unlike the open paths. When the flash file cannot be activated, it
    // rebuilds once more with true after the warning.
    RebuildDataModel(false);
    if (FlashFirmwareInForce() && !LoadFlashFile(FlashFileName(Project.FlashNumber), 1)) {
        Warn(msg::kFileFlashNotActivated);
        RebuildDataModel(true);
    }
}

void ShowFileCaption(const char* prefix, const QString& name) {
    // Only the file name is shown, e.g. "C:/work/PUMP.NL5" gives the prefix followed by
    // "PUMP.NL5".
    SetMainCaption(QLatin1String(prefix) + QFileInfo(name).fileName());
}

// The view-only project information after an open, when the file brought some.
bool OfferProjectInformation() {
    // The view-only mark is set even when communication is busy. False then tells the caller to
    // skip the program overview as well.
    Info.UserInfoViewOnly = 1;
    if (IsCommBusy()) return false;
    Ui().EditProjectInformation(true);
    return true;
}

} // namespace

bool AdoptFileIdentity(AdoptVariant variant, bool flashOneRule) {
    // FlashFailed also gives false, although the identity was then switched to the file's with
    // built-in tables.
    return Adopt(variant, flashOneRule) == Adoption::Adopted;
}

void NewProjectCommand() {
    if (IsCommBusy()) return;
    // Yes always goes through Save As, with its dialog, even when a current file exists; Abort or
    // any other answer ends the command with nothing changed.
    if (Info.ParametersModified != 0) {
        const Answer answer =
            ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kSaveActiveSettings), Buttons::YesNoAbort);
        if (answer == Answer::Yes) {
            if (!SaveProjectAsCommand()) return;
        } else if (answer != Answer::No) {
            return;
        }
    }
    Info.ParametersModified = 0;
    ResetParametersToDefaults();
    Info.ProjectName.clear();
    Info.UserName.clear();
    for (QString& line : Info.ProjectInfoLines)
        line.clear();
    Info.InfoLineCount = 0;
    Info.CurrentFileName.clear(); // the defaults belong to no file
    Info.UserInfoViewOnly = 0;
    // When communication turned busy meanwhile, the cleared information stays, no dialog is shown
    // and the status bar is not refreshed.
    if (IsCommBusy()) return;
    const bool accepted = Ui().EditProjectInformation(false);
    // The drive setup selection is offered only after the information dialog was accepted.
    Info.UserInfoCancelled = accepted ? 0 : 1;
    if (accepted && Hooks().showDriveSelection) Hooks().showDriveSelection();
    UpdateStatusBar();
}

void OpenProjectCommand() {
    if (IsCommBusy()) return;
    const QString name = ChooseFileToOpen(msg::kOpenTitle, msg::kProjectFilter);
    // Returning the void call refreshes the status bar even when the dialog was cancelled.
    if (name.isEmpty()) return UpdateStatusBar();
    if (LoadIntoProject(name, 1, AdoptVariant::Open, false) != Loading::Taken) return UpdateStatusBar();
    Info.ParametersModified = 0;
    Info.CurrentFileName = name;
    LogEvent(QLatin1String(msg::kLogOpenFile) + name);
    ShowFileCaption(msg::kLinkCaption, name);
    UpdateStatusBar();
    AddRecentFile(name);
    // The information dialog comes only when the file brought info lines. When it cannot be shown,
    // the overview is skipped too.
    if (Options.OverviewAfterRead == 1 && Info.InfoLineCount > 0 && !OfferProjectInformation()) return;
    if (Options.OverviewAfterLoad == 1) ShowProgramOverview();
}

void OpenBackupCommand() {
    if (IsCommBusy()) return;
    const QString name = ChooseFileToOpen(msg::kOpenBackupTitle, msg::kOpenBackupFilter);
    if (name.isEmpty()) return UpdateStatusBar();
    if (LoadIntoProject(name, 2, AdoptVariant::Open, false) != Loading::Taken) return UpdateStatusBar();
    // The backup is not added to the recent files.
    Info.CurrentFileName.clear(); // a backup never becomes the current file
    LogEvent(QLatin1String(msg::kLogOpenFile) + name);
    ShowFileCaption(msg::kBackupCaption, name);
    UpdateStatusBar();
    // A backup shows the overview only under OverviewAfterRead; OverviewAfterLoad is not consulted
    // here.
    if (Options.OverviewAfterRead == 1) {
        if (Info.InfoLineCount > 0 && !OfferProjectInformation()) return;
        ShowProgramOverview();
    }
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kDownloadBackup), Buttons::YesNo) !=
        Answer::Yes)
        return;
    // When offline, the serial setup is offered first, and the download runs only if that left the
    // link online.
    if (Link.IsOnline != 1) SerialSetupCommand();
    if (Link.IsOnline == 1) RunMainCommand("Writesettingstodrive1Click");
}

bool OpenProjectFile(const QString& fileName) {
    if (IsCommBusy()) return false;
    if (!FileExists(fileName)) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kFileMissingOnLoad));
        return false;
    }
    // The opening of the command-line file at start-up shows no information dialog.
    const bool startUp = Folders.CommandLineFileExists == 1;
    Folders.CommandLineFileExists = 0;
    const Loading loading = LoadIntoProject(fileName, 1, AdoptVariant::Open, true);
    // CheckFailed is not handled as Refused: the status bar is refreshed and the overview may
    // follow, but the result is false.
    if (loading == Loading::Refused) {
        UpdateStatusBar();
        return false;
    }
    if (loading == Loading::Taken) {
        Info.ParametersModified = 0;
        Info.CurrentFileName = fileName;
        LogEvent(QLatin1String(msg::kLogOpenFile) + fileName);
        ShowFileCaption(msg::kLinkCaption, fileName);
    }
    UpdateStatusBar();
    const bool taken = loading == Loading::Taken;
    // The overview is also skipped when the information dialog could not be shown.
    if (!startUp && taken && Options.OverviewAfterRead == 1 && Info.InfoLineCount > 0 &&
        !OfferProjectInformation())
        return taken;
    if (Options.OverviewAfterLoad == 1) ShowProgramOverview();
    return taken;
}

void ReopenRecentFile(int index) {
    // Index 1..4 maps to RecentFiles[0..3]; any other index does nothing.
    if (index < 1 || index > 4) return;
    const QString name = Folders.RecentFiles[index - 1];
    if (FileExists(name))
        OpenProjectFile(name);
    else
        ShowMessage(BoxKind::Error, QLatin1String(msg::kRecentFileMissing));
}

bool SaveProjectCommand() {
    // A missing or vanished current file turns Save into Save As. A successful Save neither
    // refreshes the status bar nor touches the recent files.
    if (!FileExists(Info.CurrentFileName)) return SaveProjectAsCommand();
    const QString name = Info.CurrentFileName;
    if (!WriteProjectFile(name)) return false; // the writer has said why; the old file is untouched
    Info.ParametersModified = 0;
    LogEvent(QLatin1String(msg::kLogFileSaved) + name);
    return true;
}

bool SaveProjectAsCommand() {
    if (IsCommBusy()) return false;
    const QString chosen = Ui().ChooseSaveFile(QLatin1String(msg::kSaveTitle),
                                               QLatin1String(msg::kProjectFilter), ProposedSaveName());
    if (chosen.isEmpty()) return false;
    RememberDialogFolder(chosen);
    bool extensionWrong = false;
    // "C:/p/pump.txt" becomes "C:/p/pump.NL5" with a warning; "C:/p/pump" becomes "C:/p/pump.NL5"
    // without one.
    const QString name = ProjectFileNameFor(chosen, &extensionWrong);
    if (extensionWrong) Warn(msg::kProjectExtensionMismatch);
    // The replace question is asked for the corrected name, which may differ from what the dialog
    // showed.
    if (QFileInfo::exists(name) &&
        ShowMessage(BoxKind::Warning,
                    name + QLatin1String(msg::kFileAlreadyExists) + u'\r' + QLatin1String(msg::kReplaceFile),
                    Buttons::YesNo) != Answer::Yes)
        return false;
    // A failed write keeps the modified mark and the current file.
    if (!WriteProjectFile(name)) return false;
    Info.ParametersModified = 0;
    Info.CurrentFileName = name;
    UpdateStatusBar();
    LogEvent(QLatin1String(msg::kLogSaveFile) + name);
    AddRecentFile(name);
    return true;
}

void CompareWithFileCommand() {
    if (IsCommBusy()) return;
    const QString name = ChooseFileToOpen(msg::kOpenTitle, msg::kProjectFilter);
    if (name.isEmpty()) return UpdateStatusBar();
    const Loading loading = LoadIntoProject(name, 2, AdoptVariant::Compare, false);
    // After CheckFailed the command goes on with the project unchanged and still records the name
    // as a recent file.
    if (loading == Loading::Refused) return UpdateStatusBar();
    if (loading == Loading::Taken) {
        Info.CurrentFileName.clear();
        LogEvent(QLatin1String(msg::kLogOpenFile) + name);
        ShowFileCaption(msg::kLinkCaption, name);
    }
    UpdateStatusBar();
    AddRecentFile(name);
    if (IsCommBusy()) return;
    // Without the hook, the named main-window handler runs instead and the checks below are
    // skipped.
    if (!Hooks().compareDriveWithMemory) {
        // The drive commands' own "Compare drive settings to memory" makes the same checks.
        RunMainCommand("Programsettingstodrive1Click");
        return;
    }
    if (Link.IsOnline != 1) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kOfflineCompareWithFile));
        return;
    }
    // Any connection type but 0 needs a node; cancelling the choice ends the command.
    if (Comm.ConnectionType != 0 && !ChooseNetworkNode()) return;
    Hooks().compareDriveWithMemory();
}

void RestoreDefaultsCommand() {
    if (IsCommBusy()) return;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kRestoreDefaultsQuestion), Buttons::YesNo) !=
        Answer::Yes)
        return;
    // The log entry is written before the reset, once the user has confirmed.
    LogEvent(QLatin1String(msg::kLogDefaultsRestored));
    Info.ParametersModified = 0;
    ResetParametersToDefaults();
    UpdateStatusBar();
    // Downloading the defaults is offered only while online.
    if (Link.IsOnline == 1 && ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kDownloadDefaults),
                                          Buttons::YesNo) == Answer::Yes)
        RunMainCommand("Writesettingstodrive1Click");
}

void AddRecentFile(const QString& fileName) {
    std::array<QString, 4>& recent = Folders.RecentFiles;
    // Each entry moves down one place and the fourth is dropped; repeats are not removed here but
    // when the captions are built.
    recent[3] = recent[2];
    recent[2] = recent[1];
    recent[1] = recent[0];
    recent[0] = fileName;
    // All four entries are written on every call, so the store mirrors memory after each addition.
    SettingsStore store{QLatin1String(kKeySetup)};
    for (int i = 0; i < 4; ++i)
        store.WriteString(QStringLiteral("FHIS/H%1").arg(i + 1), recent[i]);
    RefreshRecentFiles();
}

std::array<QString, 4> RecentFileCaptions() {
    std::array<QString, 4>& recent = Folders.RecentFiles;
    // Earlier entries win because index 0 is handled first: [A,B,A,C] becomes [A,B,"",C] before i
    // reaches 2. The change is made in memory only, not in the store.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j && recent[i] == recent[j]) recent[j].clear();
    std::array<QString, 4> captions;
    for (int i = 0; i < 4; ++i)
        if (FileExists(recent[i]) && !recent[i].startsWith(u'*')) captions[i] = recent[i];
    return captions;
}

void RefreshRecentFiles() {
    const std::array<QString, 4> captions = RecentFileCaptions();
    if (Hooks().showRecentFiles) Hooks().showRecentFiles(captions);
}

QString ProposedSaveName() {
    // Falls back from the current file to the project name to the default name, each reduced by
    // BareFileName.
    QString name = BareFileName(Info.CurrentFileName);
    if (name.isEmpty()) name = BareFileName(Info.ProjectName);
    if (name.isEmpty()) name = QLatin1String(msg::kDefaultProjectFile);
    return DialogStartPath(name);
}

// Only the file-name part is searched for a dot, so "C:/v1.2/pump" has no extension and becomes
// "C:/v1.2/pump.NL5". The comparison is case-sensitive: "pump.nl5" is reported as wrong and
// becomes "pump.NL5".
QString ProjectFileNameFor(const QString& chosen, bool* extensionWrong) {
    const QString fileName = QFileInfo(chosen).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    if (extensionWrong)
        *extensionWrong = !extension.isEmpty() && extension != QLatin1String(msg::kProjectExtension);
    return chosen.left(chosen.size() - extension.size()) + QLatin1String(msg::kProjectExtension);
}

} // namespace voradi
