/*
 * Links the drive setup selection to the project and to a drive scan. One shared DriveSetupLists
 * holds the selected list positions and enable flags, and every change to them is announced
 * through its Changed hook. DriveSetupFormShow records the project's positions as the Saved
 * indices; DriveSetupAccept and DriveSetupCancel then apply or restore them. scandriveprocedure
 * reads the drive's flash number and drive type and maps them to list positions, and it can append
 * a firmware entry backed by a new skeleton flash file. Update_Control_Table_and_Default_settings
 * turns the chosen positions into the project's identity, and CheckDriveMatchesProject uses the
 * same scan to decide whether a transfer may go ahead.
 */
#include "shell/drive_setup.h"

#include "link/drive_services.h"
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/drive_types.h"
#include "model/event_log.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"
#include "shell/drive_messages.h"
#include "shell/main_frame.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace voradi {
namespace {

// Every change to the shared lists ends here so the view can refresh; an empty Changed hook is
// skipped.
void Notify() {
    if (DriveSetup().Changed) DriveSetup().Changed();
}

void SetButtons(bool enabled) {
    DriveSetup().ButtonsEnabled = enabled;
    Notify();
}

// A position must lie below both DriveTypeCount and the vector's size and hold a non-null entry,
// because the count and the vector are kept apart.
bool ValidDriveTypePosition(int p) {
    return p >= 0 && p < Model.DriveTypeCount && p < static_cast<int>(Model.DriveTypeList.size()) &&
           Model.DriveTypeList[static_cast<size_t>(p)];
}

bool ValidFirmwarePosition(int p) {
    return p >= 0 && p < Model.FirmwareCount && p < static_cast<int>(Model.FirmwareList.size()) &&
           Model.FirmwareList[static_cast<size_t>(p)];
}

// Precondition: the position has passed ValidDriveTypePosition, since there is no check here; the
// same holds for FirmwareAt.
const DriveTypeEntry& DriveTypeAt(int p) {
    return *Model.DriveTypeList[static_cast<size_t>(p)];
}
const FirmwareEntry& FirmwareAt(int p) {
    return *Model.FirmwareList[static_cast<size_t>(p)];
}

// The last drive-type list position with the code, or -1.
int DriveTypePositionOf(int32_t code) {
    // The loop does not stop at a match, so with the code at positions 2 and 5 the result is 5.
    int found = -1;
    for (int p = 0; p < Model.DriveTypeCount; ++p)
        if (ValidDriveTypePosition(p) && DriveTypeAt(p).DriveTypeCode == code) found = p;
    return found;
}

// The first firmware list position with the flash number, or -1.
int FirmwarePositionOf(int32_t flashNumber) {
    for (int p = 0; p < Model.FirmwareCount; ++p)
        if (ValidFirmwarePosition(p) && FirmwareAt(p).FlashNumber == flashNumber) return p;
    return -1;
}

// The drive-type position that shows the project: DriveTypeIndex when it names the project's code,
// else the position of the code.
int ProjectDriveTypePosition() {
    // Keeping DriveTypeIndex when it still names the code preserves the user's choice among
    // entries that share a code; an unknown code falls back to position 0.
    const int p = Project.DriveTypeIndex;
    if (ValidDriveTypePosition(p) && DriveTypeAt(p).DriveTypeCode == Project.DriveTypeCode) return p;
    const int byCode = DriveTypePositionOf(Project.DriveTypeCode);
    return byCode >= 0 ? byCode : 0;
}

int ProjectFirmwarePosition() {
    return ValidFirmwarePosition(Project.FirmwareIndex) ? Project.FirmwareIndex : 0;
}

// Gives the log text "<type>, Software: <firmware>", with an empty side for an invalid position.
QString SelectionText(int driveTypePosition, int firmwarePosition) {
    const QString type =
        ValidDriveTypePosition(driveTypePosition) ? DriveTypeAt(driveTypePosition).Text : QString();
    const QString firmware =
        ValidFirmwarePosition(firmwarePosition) ? FirmwareAt(firmwarePosition).Text : QString();
    return type + QLatin1String(msg::kDriveSetupSoftwareLog) + firmware;
}

} // namespace

DriveSetupLists& DriveSetup() {
    // A function-local static: one instance, created on first call and shared by the dialog and
    // the scan.
    static DriveSetupLists lists;
    return lists;
}

// Divides by 100 with two decimals and pads the front. For example, 5 gives "0000.05", 42 gives
// "000.42", 123 gives "01.23" and 1234 gives "12.34", each followed by " Firmware".
QString SkeletonFirmwareText(int32_t number) {
    QString prefix;
    if (number <= 9)
        prefix = QStringLiteral("000");
    else if (number < 100)
        prefix = QStringLiteral("00");
    else if (number < 1000)
        prefix = QStringLiteral("0");
    return prefix + QString::number(number / 100.0, 'f', 2) + QLatin1String(msg::kSkeletonFirmwareText);
}

bool CreateFlashFile(int32_t number) {
    // Refuses numbers outside 0 to kMaxFlashNumber and an unset data folder before any file is
    // touched.
    if (number < 0 || number > kMaxFlashNumber || Folders.DataFolder.isEmpty()) return false;
    const QString name = FlashFileName(static_cast<uint16_t>(number));
    const QString path = Folders.DataFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path) &&
        ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kFlashSkeletonExists).arg(name),
                    Buttons::YesNo) != Answer::Yes)
        return false;
    TextFileWriter file(path);
    // The file error is checked after opening, after writing and after closing, so a failure at
    // any step returns false.
    if (CheckFileError(file)) return false;
    const QString date = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // The skeleton's fixed layout: the information header, the file type, the creation date, then
    // the flash number and flash name sections, with empty lines between them.
    const QString lines[] = {QLatin1String(msg::kSkeletonFileInfo),
                             QString(),
                             QLatin1String(msg::kSkeletonFileType),
                             QLatin1String(msg::kSkeletonDate) + date,
                             QString(),
                             QLatin1String(msg::kSkeletonFlashNo),
                             QString(),
                             QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')),
                             QString(),
                             QLatin1String(msg::kSkeletonFlashName),
                             QString(),
                             QLatin1String(msg::kSkeletonName),
                             QString()};
    for (const QString& line : lines)
        file.WriteLine(line);
    if (CheckFileError(file)) return false;
    file.Close();
    return !CheckFileError(file);
}

// mode 0 stores the found positions in the dialog's lists; any other mode stores them in
// Project.SelectionDriveTypeIndex and SelectionFirmwareIndex. Returns false when the drive cannot
// be identified.
bool scandriveprocedure(int mode) {
    DriveSetupLists& lists = DriveSetup();
    // The buttons stay disabled for the whole scan; fail re-enables them, so every return path
    // restores them.
    SetButtons(false);
    Project.ScannedFirmware = -1;
    Project.ScannedDriveType = -1;
    Project.ScannedControlMode = 0;
    ReadDriveIdentity(Project.ScannedFirmware, Project.ScannedDriveType);
    auto fail = [] {
        SetButtons(true);
        return false;
    };
    // A negative firmware or drive type after the read counts as an unidentified drive.
    if (Project.ScannedFirmware < 0 || Project.ScannedDriveType < 0) return fail();

    int firmwarePosition = -1;
    // With standard software the drive's own flash number is replaced by 0, and position 0 is used
    // whatever the drive reports.
    if (Options.StandardSoftware == 1) {
        Project.ScannedFirmware = 0;
        firmwarePosition = 0;
    } else {
        firmwarePosition = FirmwarePositionOf(Project.ScannedFirmware);
    }
    if (firmwarePosition < 0) {
        if (ShowMessage(BoxKind::Warning, QLatin1String(msg::kCreateFlashFile), Buttons::YesNo) !=
            Answer::Yes)
            return fail();
        // The new entry goes to position next, which is the firmware count before the add; a
        // vector without a free slot there means nothing can be added.
        const int next = Model.FirmwareCount;
        if (next >= static_cast<int>(Model.FirmwareList.size()) ||
            !CreateFlashFile(Project.ScannedFirmware)) {
            // Without a file there is no firmware to choose: the scan cannot identify the drive.
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kUnableToMakeFlashFile), Buttons::Ok);
            return fail();
        }
        AddFirmwareEntry(static_cast<uint16_t>(next + 1), static_cast<uint16_t>(Project.ScannedFirmware),
                         SkeletonFirmwareText(Project.ScannedFirmware));
        firmwarePosition = next;
        Notify();
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kFlashFileCreated), Buttons::Ok);
    }
    if (mode == 0)
        lists.FirmwarePosition = firmwarePosition;
    else
        Project.SelectionFirmwareIndex = firmwarePosition;
    // Standard software pins the selection's firmware to 0, even in mode 0.
    if (Options.StandardSoftware == 1) Project.SelectionFirmwareIndex = 0;

    const int driveTypePosition = DriveTypePositionOf(Project.ScannedDriveType);
    // On this failure the firmware position has already been stored, and any flash file created
    // above remains.
    if (driveTypePosition < 0) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kDriveModelNotSupported), Buttons::Ok);
        return fail();
    }
    if (mode == 0)
        lists.DriveTypePosition = driveTypePosition;
    else
        Project.SelectionDriveTypeIndex = driveTypePosition;
    SetButtons(true);
    return true;
}

// The lists' current positions become the Saved indices before the scan's selection replaces them,
// so DriveSetupCancel can return to them. An invalid selection leaves its list unchanged.
void Transfer_ScanData_to_Table() {
    DriveSetupLists& lists = DriveSetup();
    Project.SavedDriveTypeIndex = static_cast<uint16_t>(lists.DriveTypePosition);
    Project.SavedFirmwareIndex = static_cast<uint16_t>(lists.FirmwarePosition);
    if (ValidDriveTypePosition(Project.SelectionDriveTypeIndex))
        lists.DriveTypePosition = Project.SelectionDriveTypeIndex;
    if (ValidFirmwarePosition(Project.SelectionFirmwareIndex))
        lists.FirmwarePosition = Project.SelectionFirmwareIndex;
    Notify();
    Update_Control_Table_and_Default_settings();
}

// Gives up the flash file: firmware position 0 and its flash number (0 when that entry is
// invalid), a rebuilt data model, serial control defaults and a log line naming the file.
void FallBackToStandardSoftware(const QString& flashFileName) {
    DriveSetupLists& lists = DriveSetup();
    Project.FirmwareIndex = 0;
    Project.FlashNumber = ValidFirmwarePosition(0) ? static_cast<uint16_t>(FirmwareAt(0).FlashNumber) : 0;
    lists.FirmwarePosition = 0;
    Info.ParametersModified = 0;
    RebuildDataModel(true);
    RestoreSerialControlDefaults();
    LogEvent(QString::fromLatin1(msg::kFlashFallbackLog).arg(flashFileName) +
             SelectionText(ProjectDriveTypePosition(), 0));
    Notify();
}

// The indices are always stored, but the model is rebuilt only when the drive-type code, flash
// number, firmware position or control mode changed. For example, choosing another type with the
// same code only updates DriveTypeIndex.
void Update_Control_Table_and_Default_settings() {
    DriveSetupLists& lists = DriveSetup();
    const int typePosition = lists.DriveTypePosition;
    const int firmwarePosition = lists.FirmwarePosition;
    // Invalid positions change nothing, not even the indices.
    if (!ValidDriveTypePosition(typePosition) || !ValidFirmwarePosition(firmwarePosition)) return;
    const DriveTypeEntry& type = DriveTypeAt(typePosition);
    const FirmwareEntry& firmware = FirmwareAt(firmwarePosition);
    // Compared with the project's identity as it is now, not with positions remembered earlier.
    const bool unchanged =
        type.DriveTypeCode == Project.DriveTypeCode && firmware.FlashNumber == Project.FlashNumber &&
        firmwarePosition == Project.FirmwareIndex && Project.ControlModeIndex == Project.SavedControlMode;
    Project.DriveTypeIndex = typePosition;
    Project.FirmwareIndex = firmwarePosition;
    if (unchanged) return;
    Project.DriveTypeCode = type.DriveTypeCode;
    Project.FlashNumber = static_cast<uint16_t>(firmware.FlashNumber);
    // The rebuild replaces the project's values, which the accept question announces as a return
    // to default settings, so the modified count is cleared first.
    Info.ParametersModified = 0;
    RebuildDataModel(true);
    // Positions up to BuiltInFirmwareCount are not loaded from a flash file.
    if (firmwarePosition > Model.BuiltInFirmwareCount) {
        const QString name = FlashFileName(Project.FlashNumber);
        if (!LoadFlashFile(name, 1)) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kCannotActivateFlashFile), Buttons::Ok);
            FallBackToStandardSoftware(name);
        }
    }
}

void DriveSetupFormCreate() {
    // Runs each list check before the positions are reset to 0.
    if (Model.FirmwareCount <= 0) EndProgram(QLatin1String(msg::kNoFirmwareAvailable));
    if (Model.DriveTypeCount <= 0) EndProgram(QLatin1String(msg::kNoDriveModelsAvailable));
    DriveSetup().DriveTypePosition = 0;
    DriveSetup().FirmwarePosition = 0;
    Project.FirmwareIndex = 0;
    Notify();
}

void DriveSetupFormShow() {
    DriveSetupLists& lists = DriveSetup();
    // Stays 1 until DriveSetupAccept runs, so closing the dialog any other way counts as
    // cancelled.
    Project.DriveSetupCancelled = 1;
    lists.FirmwarePosition = ProjectFirmwarePosition();
    lists.DriveTypePosition = ProjectDriveTypePosition();
    // These saved positions serve both DriveSetupAccept's comparison and DriveSetupCancel's
    // restore.
    Project.SavedDriveTypeIndex = static_cast<uint16_t>(lists.DriveTypePosition);
    Project.SavedFirmwareIndex = static_cast<uint16_t>(lists.FirmwarePosition);
    if (Options.StandardSoftware == 1) {
        lists.FirmwareListEnabled = false;
        // With standard software the firmware list is disabled and set to position 1 for
        // transparent software, else 0; an invalid position 1 also gives 0.
        const int wanted = Options.TransparentSoftware == 1 ? 1 : 0;
        lists.FirmwarePosition = ValidFirmwarePosition(wanted) ? wanted : 0;
    } else {
        lists.FirmwareListEnabled = true;
    }
    lists.ButtonsEnabled = true;
    lists.ControlsEnabled = true;
    Notify();
}

bool DriveSetupAccept() {
    DriveSetupLists& lists = DriveSetup();
    Project.DriveSetupCancelled = 0;
    // Unchanged positions apply without a question; the apply may still rebuild, for example after
    // a control mode change.
    if (lists.DriveTypePosition == Project.SavedDriveTypeIndex &&
        lists.FirmwarePosition == Project.SavedFirmwareIndex) {
        Update_Control_Table_and_Default_settings();
        return true;
    }
    if (ShowMessage(BoxKind::Warning, QLatin1String(msg::kDriveSetupChangedAsk), Buttons::YesNo) !=
        Answer::Yes)
        return false;
    LogEvent(QLatin1String(msg::kDriveSetupChangedLog) +
             SelectionText(lists.DriveTypePosition, lists.FirmwarePosition));
    Update_Control_Table_and_Default_settings();
    return true;
}

void DriveSetupCancel() {
    DriveSetupLists& lists = DriveSetup();
    Project.DriveSetupCancelled = 1;
    // The lists are restored only to valid saved positions, while the project's indices are
    // restored unconditionally.
    if (ValidDriveTypePosition(Project.SavedDriveTypeIndex))
        lists.DriveTypePosition = Project.SavedDriveTypeIndex;
    if (ValidFirmwarePosition(Project.SavedFirmwareIndex))
        lists.FirmwarePosition = Project.SavedFirmwareIndex;
    Project.ControlModeIndex = Project.SavedControlMode;
    Project.FirmwareIndex = Project.SavedFirmwareIndex;
    Project.DriveTypeIndex = Project.SavedDriveTypeIndex;
    Notify();
}

void DriveSetupScanDrive() {
    DriveSetupLists& lists = DriveSetup();
    if (Link.IsOnline != 1) {
        if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kGoOnlineQuestion), Buttons::YesNo) !=
            Answer::Yes)
            return;
        SerialSetupCommand();
    }
    // Both controls and buttons are disabled for the scan. With mode 0 its result lands directly
    // in the lists, so the return value is not needed.
    lists.ControlsEnabled = false;
    SetButtons(false);
    scandriveprocedure(0);
    lists.ControlsEnabled = true;
    // The firmware list is re-enabled only without standard software, as in DriveSetupFormShow.
    lists.FirmwareListEnabled = Options.StandardSoftware != 1;
    SetButtons(true);
}

void DriveSetupSelectDriveType(int position) {
    // An invalid position is ignored, and the previous selection stays.
    if (ValidDriveTypePosition(position)) DriveSetup().DriveTypePosition = position;
}

void DriveSetupSelectFirmware(int position) {
    if (ValidFirmwarePosition(position)) DriveSetup().FirmwarePosition = position;
}

namespace {

bool Ask(BoxKind kind, const char* text, Buttons buttons) {
    // True only for Yes; No, Abort and any other answer give false.
    return ShowMessage(kind, QLatin1String(text), buttons) == Answer::Yes;
}

} // namespace

// Used before a transfer. Returns true when the drive may be used, and sets Link's KVA flags on a
// drive-type mismatch that the user accepts.
bool CheckDriveMatchesProject(int compare) {
    // The flags are cleared first, so any failed or matching check leaves them 0.
    Link.KvaMismatchAccepted = 0;
    Link.KvaSameBand = 0;
    // mode 1 keeps the dialog's lists untouched and stores the result in the Selection indices.
    if (!scandriveprocedure(1)) {
        // Only an unanswered identity read is reported here, because the scan's other failures
        // show their own message.
        if (DriveIdentityUnanswered()) ReportDriveNotAnswering(); // the scan's other failures speak
        return false;
    }
    if (Options.StandardSoftware != 1 && Project.ScannedFirmware != Project.FlashNumber) {
        // For example, with the project on 150, a drive on 160 leads to a question, while a drive
        // on 140 or 220 is refused.
        if (Project.ScannedFirmware >= 0 && Project.ScannedFirmware <= 210 &&
            Project.ScannedFirmware > Project.FlashNumber) {
            if (!Ask(BoxKind::Warning, msg::kFirmwareProceed, Buttons::YesNo)) return false;
        } else {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kFirmwareUseDriveSetup), Buttons::Ok);
            return false;
        }
    }
    if (compare == 1 && Project.ScannedControlMode != Project.ControlModeIndex &&
        !Ask(BoxKind::Warning, msg::kControlModeProceed, Buttons::YesNo))
        return false;
    if (Project.ScannedDriveType == Project.DriveTypeCode) return true;
    if (!Ask(BoxKind::Confirmation, msg::kKvaIndependentOnly, Buttons::YesAbort)) return false;
    const bool second = Ask(BoxKind::Warning, msg::kSizeDependent, Buttons::YesAbort);
    const auto a = VoltageClassOf(Project.ScannedDriveType);
    // KvaSameBand is 1 only when both voltage classes are equal and non-zero; for example, classes
    // 2 and 2 give 1, while 0 and 0 give 0.
    Link.KvaSameBand = a && a == VoltageClassOf(Project.DriveTypeCode) ? 1 : 0;
    Link.KvaMismatchAccepted = 1;
    return second;
}

} // namespace voradi
