/*
 * Runs the main window's non-widget logic on the shared state objects (Link, Comm, Options,
 * Folders, Info) and reaches every other window only through Hooks(), where an unset hook does
 * nothing or yields a default value. At start-up, ReadCommandLine and LoadMainWindowState come
 * first, then ChooseStartPath picks one of the welcome or question paths, each run once per run
 * through StartupPromptsDone. The online, serial setup, scan and drive selection commands call one
 * another, and most of them return at once while CommBusy is 1. ConfirmCloseMainWindow decides
 * whether the window may close; CloseMainWindow then saves and closes the port.
 */
#include "shell/main_frame.h"

#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/program_options.h"
#include "shell/program_end.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

#include <QFileInfo>

namespace voradi {
namespace {

// Any nonzero ConnectionType counts as network mode; only 0 is the single serial drive.
bool NetworkMode() {
    return Comm.ConnectionType != 0;
}

// Calls a hook only when it is set; an unset hook yields a value-initialised result: false for
// bool, 0 for int, nothing for void. Callers can therefore treat a missing window like a refusal
// or a failed scan.
template <typename F, typename... Args> auto Call(const F& hook, Args&&... args) {
    using R = decltype(hook(std::forward<Args>(args)...));
    if (!hook) return R();
    return hook(std::forward<Args>(args)...);
}

void UpdateStatusBar() {
    Call(Hooks().updateStatusBar);
}

void ShowNetworkBarByMode() {
    Call(Hooks().setNetworkBarVisible, NetworkMode());
}

// Only an explicit Yes counts; No and a box closed any other way both give false.
bool AskYesNo(BoxKind kind, const char* text) {
    return ShowMessage(kind, QLatin1String(text), Buttons::YesNo) == Answer::Yes;
}

void RunCommand(const char* handler) {
    Call(Hooks().runCommand, handler);
}

} // namespace

bool IsCommBusy() {
    return Link.CommBusy == 1;
}

// A path split at its blank is put back together: {"C:/My", "Files/a.prj"} gives "C:/My
// Files/a.prj".
QString JoinCommandLine(const QStringList& parameters) {
    return parameters.join(QLatin1Char(' '));
}

// With no parameters, the earlier CommandLineFile stays and is only tested again. It counts as
// existing only when the name is not empty and names a real file; a folder gives 0.
void ReadCommandLine(const QStringList& parameters) {
    Folders.CommandLineFileExists = 0;
    if (!parameters.isEmpty()) Folders.CommandLineFile = JoinCommandLine(parameters);
    const QFileInfo file(Folders.CommandLineFile);
    Folders.CommandLineFileExists =
        !Folders.CommandLineFile.isEmpty() && file.exists() && file.isFile() ? 1 : 0;
}

// The open hook gets the path even when the file does not exist; CommandLineFileExists is set but
// not tested here.
void OpenHandedOverFile(const QString& path) {
    ReadCommandLine({path});
    if (Hooks().openProjectFile) Hooks().openProjectFile(Folders.CommandLineFile);
    UpdateStatusBar();
}

// The stored settings are read before the parameters are reset and the model rebuilt, so the
// rebuild sees the firmware they choose; the status bar comes last to show the result.
void LoadMainWindowState() {
    SettingsStore store{QLatin1String(kKeySetup)};
    ReadMainWindowSettings(store);
    Info.ParametersModified = 0;
    RebuildDataModel(true);
    UpdateStatusBar();
}

// The test is order-dependent. A command-line file wins only when it is not the first start; with
// FirstStart 1 even an existing file gives Welcome. Trace: ShowWelcome 0, FirstStart 0,
// StartupPromptsDone 0 gives Questions and sets the mark, so a second call gives UpdateCheckOnly.
StartPath ChooseStartPath() {
    const QFileInfo file(Folders.CommandLineFile);
    Folders.CommandLineFileExists =
        !Folders.CommandLineFile.isEmpty() && file.exists() && file.isFile() ? 1 : 0;
    if (Folders.CommandLineFileExists == 1 && Link.FirstStart == 0) return StartPath::OpenCommandLineFile;
    if (Options.ShowWelcome == 1 || Link.FirstStart == 1) {
        Link.StartupPromptsDone = 1;
        return StartPath::Welcome;
    }
    if (Link.StartupPromptsDone == 0) {
        Link.StartupPromptsDone = 1;
        return StartPath::Questions;
    }
    return StartPath::UpdateCheckOnly;
}

bool RunWelcomePath() {
    // Each first-start mark is written only when its dialog was shown: without the choice window
    // the update setting in force stays; the first start is over once the welcome screen was shown.
    const bool firstStart = Link.FirstStart == 1;
    if (firstStart) {
        SettingsStore store{QLatin1String(kKeySetup)};
        if (Hooks().chooseAutoUpdates) {
            // The choice also goes straight into Options, so the return value below already
            // follows what the user just chose.
            Link.AutoUpdateChoice = Hooks().chooseAutoUpdates() ? 1 : 0;
            Options.UpdateCheckEnabled = Link.AutoUpdateChoice;
            store.WriteBool(QStringLiteral("PRG/L50"), Options.UpdateCheckEnabled != 0);
        }
    }
    Link.WelcomeChoice = 0;
    if (Hooks().showWelcome) {
        Link.WelcomeChoice = Hooks().showWelcome();
        if (firstStart)
            SettingsStore(QLatin1String(kKeySetup)).WriteBool(QLatin1String(kFirstStartValue), false);
    }
    // Index is WelcomeChoice - 1: choice 4 runs "QuickClick"; 0 (dialog missing or nothing chosen)
    // or a value above 6 runs nothing.
    static constexpr const char* kChoices[] = {"OLNClick",
                                               "NewClick",
                                               "LoadDrivefile1Click",
                                               "QuickClick",
                                               "Visualprogramming1Click",
                                               "LoadBackupfile1Click"};
    if (Link.WelcomeChoice >= 1 && Link.WelcomeChoice <= 6) RunCommand(kChoices[Link.WelcomeChoice - 1]);
    return Options.UpdateCheckEnabled == 1;
}

// The two setup questions come only after the line question. An unscanned network returns before
// them, since no station could be addressed yet.
void RunStartupQuestions() {
    if (Options.StartupQuestions == 1 && AskYesNo(BoxKind::Confirmation, msg::kDriveConnected)) {
        SerialSetupCommand();
        // When auto-scan is on, SerialSetupCommand has already scanned, so the drive is offered
        // for identification only when it is off.
        if (Options.AutoScanAfterOnline == 0) OfferDriveIdentification();
    }
    UpdateStatusBar();
    if (NetworkMode() && Link.NetworkScanned == 0) return;
    // VisualSetupFirst wins over the questions; the visual setup question is asked only after No
    // to quick setup.
    if (Options.VisualSetupFirst == 1) {
        Call(Hooks().showVisualSetup);
    } else if (Options.StartupQuestions == 1) {
        if (AskYesNo(BoxKind::Confirmation, msg::kOpenQuickSetup))
            RunCommand("QuickClick");
        else if (AskYesNo(BoxKind::Confirmation, msg::kOpenVisualSetup))
            Call(Hooks().showVisualSetup);
    }
}

// In serial mode, a No to the question, or a scan that failed or has no hook, ends in the manual
// drive selection window. Only a successful scan adopts the drive and may offer a backup. In
// network mode, only a scan is offered, and only when none has been made.
void OfferDriveIdentification() {
    if (!NetworkMode()) {
        if (!AskYesNo(BoxKind::Confirmation, msg::kDriveConnected)) {
            Call(Hooks().showDriveSelection);
            return;
        }
        if (!Call(Hooks().scanDrive)) {
            Call(Hooks().showDriveSelection);
            return;
        }
        Call(Hooks().adoptScannedDrive);
        if (Options.OfferBackupAfterStart == 1 && AskYesNo(BoxKind::Confirmation, msg::kOfferBackup))
            Call(Hooks().saveRecoveryBackup);
        return;
    }
    if (Link.NetworkScanned == 0 && AskYesNo(BoxKind::Information, msg::kNetworkNotScanned)) {
        ScanNetworkCommand();
    }
}

bool ChooseNetworkNode() {
    if (Link.NetworkScanned == 0 && AskYesNo(BoxKind::Information, msg::kNetworkNotScanned)) {
        ScanNetworkCommand();
    }
    // NetworkScanned is tested again because the scan just offered may have run or may have been
    // declined.
    if (Link.NetworkScanned == 0) return false;
    if (!Hooks().selectNetworkNode) return false;
    const int node = Hooks().selectNetworkNode();
    // A negative node means nothing was chosen; otherwise it becomes the station for the next
    // drive command.
    if (node < 0) return false;
    Comm.StationAddress = static_cast<uint16_t>(node);
    return true;
}

void ScanNetworkCommand() {
    // The scan is a drive operation of its own: never while another runs, and the busy mark is
    // as it was before (the probes set and clear it on their way).
    if (IsCommBusy()) return;
    const uint8_t busy = Link.CommBusy;
    Call(Hooks().scanNetwork);
    Link.CommBusy = busy;
}

// IsOnline is read again after the branch, so the identification offer follows only when the line
// is online at that point and auto-scan is off.
void OnlineOfflineCommand() {
    if (IsCommBusy()) return;
    if (Link.IsOnline == 1) {
        Call(Hooks().closeCommPort);
        Call(Hooks().setNetworkBarVisible, false);
    } else {
        SerialSetupCommand();
        ShowNetworkBarByMode();
    }
    if (Link.IsOnline == 1 && Options.AutoScanAfterOnline == 0) OfferDriveIdentification();
    UpdateStatusBar();
}

void SerialSetupCommand() {
    if (IsCommBusy()) return;
    Call(Hooks().showSerialSetup);
    ShowNetworkBarByMode();
    // With auto-scan on, a network gets a full network scan, while a single serial drive is
    // scanned and accepted directly.
    if (Link.IsOnline == 1 && Options.AutoScanAfterOnline == 1) {
        if (NetworkMode()) {
            ScanNetworkCommand();
        } else {
            Call(Hooks().scanAndAcceptDrive);
        }
    }
    UpdateStatusBar();
}

// Offline, a Yes goes online through serial setup and then asks the user to start the selection
// again instead of opening it. A No opens the selection offline. Online in network mode, a station
// must be chosen first.
void DriveSelectionCommand() {
    if (Link.IsOnline != 1) {
        if (AskYesNo(BoxKind::Confirmation, msg::kGoOnline)) {
            SerialSetupCommand();
            if (Link.IsOnline == 1)
                ShowMessage(BoxKind::Information, QLatin1String(msg::kSelectDriveSetupAgain));
            return;
        }
        Call(Hooks().showDriveSelection);
        UpdateStatusBar();
        return;
    }
    if (NetworkMode() && !ChooseNetworkNode()) return;
    // Busy is tested after the node choice because ChooseNetworkNode may have run a scan.
    if (IsCommBusy()) return;
    Call(Hooks().showDriveSelection);
    UpdateStatusBar();
}

// The order matters: the busy refusal comes first, then the end question, then the serial control
// is given back, then the save. A false at any step keeps the window, and nothing later runs.
bool ConfirmCloseMainWindow() {
    if (IsCommBusy()) {
        Ui().Beep();
        return false;
    }
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kEndProgram), Buttons::OkCancel) != Answer::Ok)
        return false;
    // The drives first get back what the keypad changed (a running drive is asked about).
    if (!ReleaseSerialControlForEnd(true)) return false;
    if (AskYesNo(BoxKind::Confirmation, msg::kSaveOnEnd)) {
        if (!Call(Hooks().saveProjectAs)) return false;
    }
    return true;
}

// The search text is written here because ReadMainWindowSettings reads it for the search dialog.
// The port is closed only when it is marked open.
void CloseMainWindow() {
    Call(Hooks().saveCommSettings);
    SettingsStore store{QLatin1String(kKeySetup)};
    store.WriteString(QLatin1String(kSearchTextValue), Folders.LastSearchText);
    if (Link.PortOpen == 1) Call(Hooks().closeCommPort);
}

} // namespace voradi
