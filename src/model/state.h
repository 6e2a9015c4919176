// The program's shared state: every value that more than one window or routine reads or writes.
//
// One plain struct per area, one global instance of each. Members carry the names used
// throughout the program and their start values as default member initialisers;
// SetGlobalDefaults() gives every member its start value again. Everything here is used on the
// GUI thread only.
//
// Texts with a fixed capacity ("string[n]") are QStrings that are cut to n characters when
// stored (see StoreCut in helpers.h).
#pragma once

#include "model/parameter_entry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace voradi {

struct FirmwareEntry {
    uint8_t Index = 0;       // 1-based position in FirmwareList
    int32_t FlashNumber = 0; // 0 = standard software
    QString Text;            // string[50]
};

struct DriveTypeEntry {
    uint8_t Index = 0;         // 1-based position in DriveTypeList
    int32_t DriveTypeCode = 0; // capacity code
    QString Text;              // string[35]
};

// Rating figures of the drive type in force, derived by SetRatingDefaults from DriveTypeCode and
// Motor50Hz. DcBusMinimum, DcBusMaximum and RatedCurrentStep are derived by nothing and stay 0.
struct DriveRatingFigures {
    float ClassVoltageLow = 0;
    float ClassVoltageHigh = 0;
    float InputVoltageMin = 0;
    float OutputVoltageMax = 0;
    float RatedVoltage = 0;
    float MaxFrequencyDefault = 0;
    float MiddleFrequencyDefault = 0;
    float MinFrequencyDefault = 0;
    float MiddleVoltageDefault = 0;
    float MinVoltageDefault = 0;
    float VfCurveDefault = 0;
    float RatedCurrent = 0;
    float MotorCurrentDefault = 0;
    float CarrierUpperDefault = 0;
    float CarrierLowerDefault = 0;
    float CarrierGainDefault = 0;
    float RideThroughDefault = 0;
    float BaseblockDefault = 0;
    float SpeedSearchVfDefault = 0;
    float MotorCodeDefault = 0;
    float DcBusMinimum = 0;
    float DcBusMaximum = 0;
    float RatedCurrentStep = 0;
};

struct NetworkNodeEntry {
    uint8_t Present = 0;
    uint16_t Status = 0;
    uint16_t Firmware = 0;
    QString TypeText; // string[25]
};

// Tables of the data model. Records are created by the first build of their position and live
// for the whole run; later builds rewrite them in place.
struct DataModelState {
    std::array<std::unique_ptr<ParameterEntry>, kMaxParameters> ParameterTable{};
    int32_t ParameterCount = 0;
    std::array<std::unique_ptr<MonitorSignal>, kMaxSignals> SignalTable{};
    int32_t SignalCount = 0;
    std::array<std::unique_ptr<FirmwareEntry>, 250> FirmwareList{};
    int32_t FirmwareCount = 0;
    std::array<std::unique_ptr<DriveTypeEntry>, 100> DriveTypeList{};
    int32_t DriveTypeCount = 0;
    uint16_t BuiltInFirmwareCount = 0;
    uint16_t EntryCounter = 0;

    // Filled by their owners (trend recorder, monitor panel, keypad, transfer).
    std::array<uint16_t, 100> TrendSignalList{};
    int32_t TrendSignalCount = 0;
    std::array<uint16_t, 100> MonitorSignalRows{};
    std::array<uint16_t, 100> KeypadSignalList{};
    int32_t KeypadSignalCount = 0;
    std::array<uint16_t, kMaxParameters> TransferList{};
};

// Identity of the project: drive type, firmware, control mode.
struct ProjectIdentity {
    int32_t DriveTypeCode = 4; // "220V: 5 HP / 3.7 kW"
    int32_t DriveTypeIndex = 0;
    uint16_t FlashNumber = 0;
    int32_t FirmwareIndex = 0;
    int32_t ControlModeIndex = 0;
    uint16_t FileFlashNumber = 0;
    int32_t FileDriveTypeCode = 0;
    uint16_t FileControlMode = 0;

    // Drive identity read by the drive setup selection, and its list choices.
    int32_t ScannedFirmware = -1;  // -1 before a scan and when the read failed
    int32_t ScannedDriveType = -1; // -1 when the read failed, 0 for a code in no list entry
    int32_t ScannedControlMode = 0;
    int32_t SelectionFirmwareIndex = 0;
    int32_t SelectionDriveTypeIndex = 0;
    // The drive setup selection: the list positions shown when it was last shown (or set by
    // adopting a scanned identity), the control mode compared with them, and its cancel mark.
    uint16_t SavedDriveTypeIndex = 0;
    uint16_t SavedFirmwareIndex = 0;
    uint16_t SavedControlMode = 0;
    uint8_t DriveSetupCancelled = 0;
};

inline constexpr int kInfoLines = 20;
inline constexpr int kInfoLineLength = 80;

// Project information and the file in use.
struct ProjectInformation {
    QString ProjectName; // string[60]
    QString UserName;    // string[60]
    std::array<QString, kInfoLines> ProjectInfoLines{};
    int32_t InfoLineCount = 0;
    QString CurrentFileName;
    uint8_t ParametersModified = 0;
    uint8_t EditorValueChanged = 0;
    uint8_t UserInfoViewOnly = 0;
    uint8_t UserInfoCancelled = 0;   // the Project Information dialog was left with Cancel
    uint8_t ReportInfoViewOnly = 0;  // the Report Information dialog shows its text read-only
    uint8_t ReportInfoCancelled = 0; // the Report Information dialog was left with Cancel
    QString ReportInfoText;          // the Report Information text, offered again for the next report
};

// Folders and files. ProgramFolder keeps the whole path (the program folder is read-only once
// installed); files the program writes go to DataFolder, temporary files to TempFolder, a
// private per-user folder.
struct FolderState {
    QString ProgramFolder;
    QString DataFolder;
    QString TempFolder;
    QString CommandLineFile;
    uint8_t CommandLineFileExists = 0;
    std::array<QString, 4> RecentFiles{};
    QString ManualFileName;
    QString WiringFileName;
    QString LastSearchText; // the search dialog's last text, kept in SETUP/FHIS/SF
    QString LastDialogFolder; // folder of the file last chosen in a file dialog, this run only
};

// Communication settings (stored under SOFTWARE/RORA/2006/5146DA/COM/SETTINGS).
struct CommSettings {
    uint16_t StationAddress = 1;
    uint16_t ParityIndex = 0;
    uint16_t BaudRateIndex = 3;
    uint16_t PortIndex = 1;
    QString PortName; // device path of the port (e.g. /dev/ttyUSB0); empty = from PortIndex
    uint16_t StopBits = 2;
    uint16_t DataBits = 8;
    int32_t RegisterBaseOffset = 0;
    uint8_t EchoBack = 1; // the setting
    uint8_t UsbConverter = 0;
    uint16_t ConnectionType = 0;
    uint16_t ConnectionMedium = 0;
    int32_t ResponseDelay = 10;    // ms
    int32_t TransmissionDelay = 0; // ms
};

// Link and window state.
struct LinkState {
    uint8_t IsOnline = 0;
    uint8_t PortOpen = 0;
    uint8_t CommBusy = 0;
    uint8_t EchoPresent = 0; // live: expect the request's echo before every reply
    uint8_t SendFailedOffline = 0; // a request found the port closed (read by the network scan)
    uint16_t CommRetryCount = 0;   // failed tries of the request in progress
    uint8_t ErrRetry = 0;          // last answer of the communication error dialog: 1 Retry, 0 Abort
    uint8_t ErrIgnore = 0;         // the dialog's Ignore was pressed
    uint8_t ReplyTimeout = 1;
    uint16_t WatchdogTicks = 0;
    uint8_t DelayDone = 1;
    uint16_t DelayTarget = 0;
    uint8_t ProgramModeActive = 0;
    uint8_t KvaMismatchAccepted = 0;
    uint8_t KvaSameBand = 0;
    uint8_t NetworkScanned = 0;
    uint8_t NetworkScanCancel = 0;
    uint8_t NetworkNodesFound = 0;
    uint8_t NetworkScanComplete = 0;
    std::array<NetworkNodeEntry, 31> NetworkNodes{};
    uint8_t OfflineDemo = 0;
    uint8_t TrendPlaybackOnly = 0;
    int32_t LinkToken = 1;
    uint8_t KeypadOpen = 0;
    // Transfer progress: abort request of the running transfer (set by the progress window and by
    // a failed read or write, cleared by the callers before a transfer), the window's hidden mark
    // and the step count of the running transfer.
    uint8_t TransferAborted = 0;
    uint8_t TransferWindowHidden = 0;
    uint16_t TransferTotalSteps = 0;
    uint8_t ShowNoParameterMessages = 1; // cleared by the all-parameter transfers while they run
    uint8_t StatusPolling = 0;
    uint8_t MonitorPolling = 0;
    uint8_t TrendPolling = 0;
    uint16_t TrendCustomSampleRate = 10;
    uint8_t ApplicationRunning = 0;
    uint8_t FirstStart = 1;
    uint8_t StartupPromptsDone = 0;
    int32_t WelcomeChoice = 0;    // set by the welcome screen
    uint8_t AutoUpdateChoice = 0; // set by the automatic-updates choice
    int32_t QuickSetupChoice = 0; // set by the quick setup selection: 0 cancel, 1 offline, 2 online
    uint16_t DefaultClassMode = 0; // default-class dialog: 1 "Select Default Class", 0 "Initialize Drive"
    int32_t InitVariant = -1;      // its Initialize choice
    uint8_t InitCancelled = 0;     // 1 after it was shown or cancelled, 0 after Initialize
    uint8_t SearchAccepted = 0;    // the search dialog was left by starting a search
    uint8_t UpdateCheckInteractive = 0; // 1 = the running update check shows its messages
    int32_t ScreenColorDepth = 0;
    int32_t OverviewMode = 0;
    QString OverviewKeyword;
    // Highlight numbers of the group editors (-1 = none).
    int32_t GroupAnHighlight = -1;
    int32_t GroupBnHighlight = -1;
    int32_t GroupCnHighlight = -1;
    int32_t GroupSnHighlight = -1;
};

// Signal scaling values shared by the monitor panel and the trend recorder.
struct ChannelScaling {
    std::array<int16_t, 6> ChannelFrequencyDivisor{};
    std::array<float, 6> ChannelMaxFrequency{};
    std::array<float, 6> ChannelMaxVoltage{};
    std::array<float, 6> ChannelRatedCurrent{};
    float SignalMaxFrequency = 0;
    float SignalMaxVoltage = 0;
    float SignalRatedCurrent = 0;
};

// Serial-control values that a flash file supplies.
struct SerialControl {
    uint16_t KeypadCommandRegister = 1;
    uint16_t KeypadReferenceRegister = 2;
    int16_t SerialReferenceRegister = 1;
    int16_t SerialCommandRegister = 0;
    uint16_t SerialReferenceMax = 400;
    uint16_t SerialReferenceMin = 0;
    uint16_t SerialReferenceStep = 100;
    uint8_t AutoInitMode = 0;
    uint8_t SerialRegistersGiven = 0;
    uint8_t SerialReferenceLimitsGiven = 0;
    QString ReferenceUnit = QStringLiteral("Hz"); // string[5]
    QString CaseTitle1 = QStringLiteral("CASE Parameters P1");
    QString CaseTitle2 = QStringLiteral("CASE Parameters P2");
};

// Program options (stored under SOFTWARE/RORA/2006/5146DA/SETUP as L1..L50, NSC).
struct ProgramOptions {
    uint8_t StandardSoftware = 0;       // L1
    uint8_t ConfirmDriveChange = 1;     // L2
    uint8_t AutoScanAfterOnline = 0;    // L3
    uint8_t ShowWelcome = 1;            // L4
    uint8_t StartupQuestions = 0;       // L5
    uint8_t VisualSetupFirst = 0;       // L6
    uint8_t OverviewAfterRead = 0;      // L7
    uint8_t ProjectInfoAfterLoad = 0;   // L8
    uint8_t TransparentSoftware = 0;    // L9
    uint8_t ShowListMenu = 0;           // L10
    uint8_t EventLogVisible = 0;        // L11
    uint8_t ShowScanInfo = 0;           // L12
    uint8_t OverviewAfterLoad = 0;      // L13
    uint8_t SerialHeartbeat = 0;        // L14
    uint8_t AdvancedParameters = 0;     // L15
    uint8_t ConfirmRun = 0;             // L16
    uint8_t ConfirmStop = 0;            // L17
    uint8_t ConfirmReset = 0;           // L18
    uint8_t ConfirmReference = 0;       // L19
    uint8_t ConfirmProgramChange = 1;   // L20
    uint8_t ConfirmKeypadClose = 1;     // L21
    uint8_t IgnoreCommErrors = 1;       // L22
    uint8_t ConfirmDirection = 0;       // L23
    uint8_t Motor50Hz = 0;              // L24
    uint8_t OfferBackupAfterStart = 1;  // L26
    uint8_t CheckLimitsOnRead = 0;      // L27
    uint8_t KeypadWarning = 0;          // L28
    uint8_t UpdateCheckEnabled = 0;     // L50
    int32_t MaxScanNodes = 16;          // NSC
};

// The global instances.
extern DataModelState Model;
extern ProjectIdentity Project;
extern DriveRatingFigures DriveRating;
extern ProjectInformation Info;
extern FolderState Folders;
extern CommSettings Comm;
extern LinkState Link;
extern ChannelScaling Channels;
extern SerialControl SerialCtl;
extern ProgramOptions Options;

// Gives every global its start value (tables emptied, records freed), derives ProgramFolder,
// DataFolder and TempFolder. Does not build the tables: InitializeDataModel does.
//  - ProgramFolder: the whole folder of the running program, never cut (a cut path would name
//    another folder), without a trailing slash.
//  - DataFolder: the per-user data folder (created) for the files the program writes (flash
//    file skeletons, the fault history): the program folder is read-only once installed.
//  - TempFolder: the private per-user temporary folder of GetTempFolder (helpers.h).
void SetGlobalDefaults();

// The folder of the running program as the system reports it.
QString RunningProgramFolder();

// folder with '/' separators and without trailing slashes (the root folder stays "/").
QString ProgramFolderFromPath(const QString& folder);

} // namespace voradi
