/*
 * Turns register reads and writes for the station in Comm.StationAddress into drive services:
 * status and mode checks, drive identification and parameter initialization. ReadDriveIdentity
 * fills the registered recognition view and records whether the drive stayed silent without the
 * link having reported a cause. DriveIdentityUnanswered and ReportDriveNotAnswering let callers
 * act on that record afterwards. Status checks and identity reads use the Quiet and Fast register
 * calls, while CheckDriveStopped, ReadDriveRunning and the initialization use the plain
 * ReadRegister and WriteRegister.
 */
#include "link/drive_services.h"

#include "link/comm_messages.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/builtin_lists.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"

namespace voradi {
namespace {

// Not owned here; it is the view registered by SetDriveRecognitionView, null when there is none,
// and it is checked before each use.
DriveRecognitionView* recognitionView = nullptr;
// Set by ReadDriveIdentity only when the type read failed and neither an offline send nor a port
// loss accounts for it.
bool identityUnanswered = false;

uint8_t Station() {
    // Narrows the configured address to a byte; the valid range 1..31 fits.
    return static_cast<uint8_t>(Comm.StationAddress);
}

} // namespace

void SetDriveRecognitionView(DriveRecognitionView* view) {
    recognitionView = view;
}
DriveRecognitionView* RegisteredDriveRecognitionView() {
    return recognitionView;
}

bool ReadDriveStatus(uint16_t& status) {
    return ReadRegisterQuiet(Station(), RegStatus, status);
}

bool IsCustomVFPattern() {
    uint16_t value = 0;
    // Returns false both when the read fails and when the curve value is not a custom one.
    return ReadRegisterQuiet(Station(), RegVfCurve, value) && IsCustomVfCurve(value);
}

bool SetDriveMode(int mode) {
    // Mode 0 selects drive mode and mode 1 selects program mode; any other value sends nothing and
    // reports success.
    switch (mode) {
    case 0:
        return WriteRegisterQuiet(Station(), RegCommand, CommandDriveMode);
    case 1:
        return WriteRegisterQuiet(Station(), RegCommand, CommandProgramMode);
    default:
        return true;
    }
}

bool ReadProgramMode() {
    uint16_t status = 0;
    if (!ReadRegisterQuiet(Station(), RegStatus, status)) return false;
    // ProgramModeActive changes only after a successful read; a failed read leaves its previous
    // value.
    Link.ProgramModeActive = StatusProgramMode(status) ? 1 : 0;
    return true;
}

bool CheckDriveStopped() {
    uint16_t status = 0;
    if (!ReadRegister(Station(), RegStatus, status)) return false;
    // A running drive makes the program beep and show a warning, and the caller then gets false,
    // just as for a failed read.
    if (!StatusRunning(status)) return true;
    Ui().Beep();
    ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kStopDriveFirst), Buttons::Ok);
    return false;
}

bool ReadDriveRunning(uint8_t& running) {
    // Cleared first, so a failed read leaves running at 0.
    running = 0;
    uint16_t status = 0;
    if (!ReadRegister(Station(), RegStatus, status)) return false;
    running = StatusRunning(status) ? 1 : 0;
    return true;
}

int32_t ReadFirmwareVersion() {
    Link.CommBusy = 1;
    return 0;
}

int32_t ReadDriveType(uint8_t station, uint8_t fast) {
    Link.CommBusy = 1;
    uint16_t value = 0;
    // fast == 1 selects the fast read, and any other value uses the quiet read.
    const bool ok = fast == 1 ? ReadRegisterFast(station, RegInverterCapacity, value)
                              : ReadRegisterQuiet(station, RegInverterCapacity, value);
    // Results: -1 when the read fails, 0 when it succeeds but no listed type has that code, and
    // otherwise the code read; a value of 35 found in the list returns 35.
    int32_t result = -1;
    if (ok) {
        result = 0;
        for (int i = 0; i < Model.DriveTypeCount; ++i) {
            const auto& entry = Model.DriveTypeList[static_cast<size_t>(i)];
            if (entry && entry->DriveTypeCode == value) {
                result = value;
                break;
            }
        }
    }
    // The wait and the closing of the view happen on success and on failure alike, before CommBusy
    // is cleared.
    DelayTicks(5);
    if (recognitionView) recognitionView->CloseIfOpen();
    Link.CommBusy = 0;
    return result;
}

void ReadDriveIdentity(int32_t& firmware, int32_t& driveType) {
    identityUnanswered = false;
    firmware = ReadFirmwareVersion();
    if (firmware < 0) {
        firmware = -1;
        driveType = -1;
        return;
    }
    QString firmwareText = QStringLiteral("-");
    // The firmware index must lie within both the declared count and the list's real size;
    // otherwise, or for a null entry, the text stays "-".
    if (firmware < Model.FirmwareCount && firmware < static_cast<int32_t>(Model.FirmwareList.size())) {
        if (const auto& entry = Model.FirmwareList[static_cast<size_t>(firmware)]) firmwareText = entry->Text;
    }
    if (recognitionView) recognitionView->SetFirmwareText(firmwareText);

    // A send that finds the port closed says so itself (SendFailedOffline), as does a lost port.
    const uint8_t offlineBefore = Link.SendFailedOffline;
    const int lossesBefore = PortLossCount();
    Link.SendFailedOffline = 0;
    driveType = ReadDriveType(Station(), 0);
    const bool reported =
        Link.SendFailedOffline == 1 || PortLossCount() != lossesBefore || Link.PortOpen != 1;
    Link.SendFailedOffline = static_cast<uint8_t>(Link.SendFailedOffline | offlineBefore);
    if (driveType < 0) {
        // A failure the link has already reported leaves the flag false.
        identityUnanswered = !reported;
        firmware = -1;
        driveType = -1;
        return;
    }
    if (recognitionView) {
        recognitionView->SetDriveTypeText(DriveTypeText(driveType));
        // The modal view opens only after a successful read, and only when ShowScanInfo is 1.
        if (Options.ShowScanInfo == 1) recognitionView->ShowModal();
    }
}

bool DriveIdentityUnanswered() {
    return identityUnanswered;
}

void ReportDriveNotAnswering() {
    const QString station = QString::number(Comm.StationAddress);
    LogEvent(QString::fromLatin1(msg::kDriveNotAnsweringLog).arg(station));
    ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kDriveNotAnswering).arg(station), Buttons::Ok);
}

void InitializeDriveParameters(int variant) {
    // Program mode is requested first. Initialization stops only when a status read succeeds and
    // shows drive mode; a failed status read lets it go ahead.
    SetDriveMode(1);
    if (ReadProgramMode() && Link.ProgramModeActive == 0) {
        ShowMessage(BoxKind::Plain, QString::fromLatin1(msg::kInitNeedsProgramMode), Buttons::Ok);
        return;
    }
    // A failed write ends the function without any log line.
    if (!WriteRegister(Station(), RegInitialize, 1110)) return;
    QString line = QString::fromLatin1(msg::kDefaultsRestored);
    // Variants 7..12 add a wiring and voltage label to the log line; any other variant logs the
    // plain text.
    switch (variant) {
    case 7:
        line += QStringLiteral(" (2-Wire 230/460V)");
        break;
    case 8:
        line += QStringLiteral(" (3-Wire 230/460V)");
        break;
    case 9:
        line += QStringLiteral(" (2-Wire 200/415V)");
        break;
    case 10:
        line += QStringLiteral(" (3-Wire 200/415V)");
        break;
    case 11:
        line += QStringLiteral(" (2-Wire 200/380V)");
        break;
    case 12:
        line += QStringLiteral(" (3-Wire 200/380V)");
        break;
    default:
        break;
    }
    LogEvent(line);
}

} // namespace voradi
