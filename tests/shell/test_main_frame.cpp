/*
 * Checks the main window's start-up choices, the welcome and start-up question flows, the
 * busy-link guards, the network node choice and the close sequence, all against the shared global
 * state. The MainFrame fixture resets the globals and replaces each shell hook it needs with a
 * lambda that appends a step name to log. Each test can then compare the ordered list of hooks
 * that fired. The fixture's goOnline and scanOk steer what the serial setup and drive scan hooks
 * report. A ScriptedUi in each block scripts the message boxes a flow must show, in order, and the
 * answers to them. The CommandLine test runs ReadCommandLine without the fixture, so it makes and
 * clears its own settings and globals.
 */
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/main_frame.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace voradi;

namespace {

// Fixture whose hooks record each step by name, so a test asserts on the exact order of dialogs
// and scans that a flow triggers.
class MainFrame : public ::testing::Test {
protected:
    // Globals are reset before the hooks are installed so that no test starts from options or link
    // flags left by an earlier one.
    void SetUp() override {
        SetGlobalDefaults();
        // Assigning an empty ShellHooks first drops every hook from a previous test; any hook not
        // set below stays empty.
        Hooks() = ShellHooks{};
        // Command hooks log their handler name, e.g. "NewClick" or "QuickClick", next to the
        // dialog steps.
        Hooks().runCommand = [this](const char* h) { log << QLatin1String(h); };
        Hooks().showSerialSetup = [this] {
            log << QStringLiteral("serial setup");
            // Stands in for the serial setup dialog going online or not, so the question flow can
            // take its online branch when goOnline is true.
            Link.IsOnline = goOnline ? 1 : 0;
        };
        Hooks().showDriveSelection = [this] { log << QStringLiteral("drive selection"); };
        Hooks().showVisualSetup = [this] { log << QStringLiteral("visual setup"); };
        // The scan result comes from scanOk, so a test can make the drive scan fail.
        Hooks().scanDrive = [this] {
            log << QStringLiteral("scan drive");
            return scanOk;
        };
        Hooks().adoptScannedDrive = [this] { log << QStringLiteral("adopt"); };
        Hooks().saveRecoveryBackup = [this] { log << QStringLiteral("backup"); };
        Hooks().scanNetwork = [this] { log << QStringLiteral("scan network"); };
    }
    // Hooks are cleared before the globals so that no lambda capturing this fixture outlives it.
    void TearDown() override {
        Hooks() = ShellHooks{};
        SetGlobalDefaults();
    }
    test::TempSettings settings;
    QStringList log;
    // Read by the serial setup hook to decide the link state it leaves behind.
    bool goOnline = false;
    bool scanOk = true;
};

} // namespace

// A path holding a blank arrives as two arguments; ReadCommandLine must join them with one blank
// to find the file, e.g. ".../my" and "project.NL5" give ".../my project.NL5".
TEST(CommandLine, ParametersAreJoinedBySingleBlanks) {
    test::TempSettings settings;
    SetGlobalDefaults();
    // An empty argument list leaves no file name and marks no file as existing.
    ReadCommandLine({});
    EXPECT_TRUE(Folders.CommandLineFile.isEmpty());
    EXPECT_EQ(Folders.CommandLineFileExists, 0);

    // The file is created empty: its existence alone must set CommandLineFileExists.
    const QString path = settings.Path(QStringLiteral("my project.NL5"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Split at the last blank, which lies inside the file name rather than the temporary folder's
    // path.
    const qsizetype blank = path.lastIndexOf(QLatin1Char(' '));
    ReadCommandLine({path.left(blank), path.mid(blank + 1)});
    EXPECT_EQ(Folders.CommandLineFile, path);
    EXPECT_EQ(Folders.CommandLineFileExists, 1);

    // A name with no file behind it is kept out, and so is a folder in the next call.
    ReadCommandLine({settings.Path(QStringLiteral("none.NL5"))});
    EXPECT_EQ(Folders.CommandLineFileExists, 0);
    ReadCommandLine({settings.Dir()}); // a folder is no file
    EXPECT_EQ(Folders.CommandLineFileExists, 0);
    // No fixture restores the globals here, so the test does it itself.
    SetGlobalDefaults();
}

// The table fixes the precedence: an existing command-line file wins unless this is the first
// start; a first start or the welcome option gives Welcome; otherwise Questions, or
// UpdateCheckOnly once the prompts are done.
TEST_F(MainFrame, StartPathTable) {
    const QString existing = settings.Path(QStringLiteral("p.NL5"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        bool file;
        uint8_t firstStart, showWelcome, promptsDone;
        StartPath path;
    } cases[] = {
        {true, 0, 1, 0, StartPath::OpenCommandLineFile}, // file wins over the welcome option
        {true, 1, 0, 0, StartPath::Welcome},             // first start: the file is not opened
        {false, 1, 0, 0, StartPath::Welcome},
        {false, 0, 1, 0, StartPath::Welcome},
        {false, 0, 0, 0, StartPath::Questions},
        {false, 0, 0, 1, StartPath::UpdateCheckOnly},
    };
    for (const Case& c : cases) {
        // When c.file is false the name points at a file that is never created, so the existence
        // check fails.
        Folders.CommandLineFile = c.file ? existing : settings.Path(QStringLiteral("gone.NL5"));
        Link.FirstStart = c.firstStart;
        Options.ShowWelcome = c.showWelcome;
        Link.StartupPromptsDone = c.promptsDone;
        EXPECT_EQ(ChooseStartPath(), c.path) << int(c.file) << int(c.firstStart) << int(c.showWelcome);
        // Choosing Welcome or Questions marks the prompts as done, the state the last row shows
        // leading to UpdateCheckOnly.
        if (c.path == StartPath::Welcome || c.path == StartPath::Questions) {
            EXPECT_EQ(Link.StartupPromptsDone, 1);
        }
    }
}

// On a first start the welcome choice 2, with automatic updates declined, runs "NewClick" and
// stores both choices.
TEST_F(MainFrame, WelcomePathOnFirstStartStoresTheChoicesAndRunsTheCommand) {
    Link.FirstStart = 1;
    Hooks().chooseAutoUpdates = [] { return false; };
    Hooks().showWelcome = [] { return 2; };
    EXPECT_FALSE(RunWelcomePath());
    SettingsStore store{QLatin1String(kKeySetup)};
    // Reading with a default of true means a key that was never written would fail the check.
    EXPECT_FALSE(store.ReadBool(QLatin1String(kFirstStartValue), true));
    EXPECT_FALSE(store.ReadBool(QStringLiteral("PRG/L50"), true));
    EXPECT_EQ(log, QStringList{QStringLiteral("NewClick")});

    // Second pass: not a first start, with update checks on.
    log.clear();
    Link.FirstStart = 0;
    Options.UpdateCheckEnabled = 1;
    Hooks().showWelcome = [] { return 7; }; // not a choice: nothing
    // An answer that is no welcome choice runs no command, and the function is expected to return
    // true.
    EXPECT_TRUE(RunWelcomePath());
    EXPECT_TRUE(log.isEmpty());
}

// With one drive found, the answers lead through serial setup, scan, adopting the drive, the
// offered backup and the visual setup; declining the quick setup runs no command.
TEST_F(MainFrame, StartupQuestionsSingleDrive) {
    Options.StartupQuestions = 1;
    goOnline = true;
    Options.OfferBackupAfterStart = 1;
    test::ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kDriveConnected), Answer::Yes);
    ui.Expect(QLatin1String(msg::kDriveConnected), Answer::Yes); // asked again by the identification
    ui.Expect(QLatin1String(msg::kOfferBackup), Answer::Yes);
    ui.Expect(QLatin1String(msg::kOpenQuickSetup), Answer::No);
    ui.Expect(QLatin1String(msg::kOpenVisualSetup), Answer::Yes);
    RunStartupQuestions();
    EXPECT_EQ(log, (QStringList{"serial setup", "scan drive", "adopt", "backup", "visual setup"}));
}

// Each block sets only the options it changes; the rest carry over from the block before it.
TEST_F(MainFrame, StartupQuestionsOptions) {
    {
        // No drive: the drive setup selection, then the quick setup.
        Options.StartupQuestions = 1;
        // The second drive question answered No skips the scan, so the drive selection follows and
        // Yes to the quick setup runs "QuickClick".
        scanOk = false;
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kDriveConnected), Answer::Yes);
        ui.Expect(QLatin1String(msg::kDriveConnected), Answer::No);
        ui.Expect(QLatin1String(msg::kOpenQuickSetup), Answer::Yes);
        RunStartupQuestions();
        EXPECT_EQ(log, (QStringList{"serial setup", "drive selection", "QuickClick"}));
    }
    {
        log.clear();
        // With the questions off, VisualSetupFirst alone opens the visual setup and asks nothing.
        Options.StartupQuestions = 0;
        Options.VisualSetupFirst = 1;
        test::ScriptedUi ui;
        RunStartupQuestions();
        EXPECT_EQ(log, QStringList{QStringLiteral("visual setup")});
    }
    {
        log.clear();
        Options.VisualSetupFirst = 0;
        // With both options off, the flow neither asks a question nor calls a hook.
        test::ScriptedUi ui; // nothing at all
        RunStartupQuestions();
        EXPECT_TRUE(log.isEmpty());
    }
    {
        // Network mode without a scan stops after the questions.
        log.clear();
        Options.VisualSetupFirst = 1;
        // ConnectionType 1 stops the flow even though VisualSetupFirst is still 1.
        Comm.ConnectionType = 1;
        test::ScriptedUi ui;
        RunStartupQuestions();
        EXPECT_TRUE(log.isEmpty());
    }
}

// While CommBusy is 1 both commands return before any message box or hook, which the empty
// ScriptedUi and log confirm.
TEST_F(MainFrame, BusyCommandsReturnAtOnce) {
    Link.CommBusy = 1;
    test::ScriptedUi ui;
    OnlineOfflineCommand();
    SerialSetupCommand();
    EXPECT_TRUE(log.isEmpty());
}

// ChooseNetworkNode offers a scan when the network is unscanned, then takes the node the selection
// hook returns.
TEST_F(MainFrame, NetworkNodeChoice) {
    Comm.ConnectionType = 1;
    {
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kNetworkNotScanned), Answer::No);
        // Declining the scan returns false without asking for a node.
        EXPECT_FALSE(ChooseNetworkNode());
    }
    // The scan hook leaves CommBusy at 1; the later check for 0 shows that ChooseNetworkNode
    // clears it after the scan.
    Hooks().scanNetwork = [] {
        Link.NetworkScanned = 1;
        Link.CommBusy = 1;
    };
    Hooks().selectNetworkNode = [] { return 7; };
    {
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kNetworkNotScanned), Answer::Yes);
        EXPECT_TRUE(ChooseNetworkNode());
        // The node the selection returns becomes the station address.
        EXPECT_EQ(Comm.StationAddress, 7);
        EXPECT_EQ(Link.CommBusy, 0);
    }
    // -1 from the selection means no node was picked; with the network now scanned no question
    // comes first.
    Hooks().selectNetworkNode = [] { return -1; };
    EXPECT_FALSE(ChooseNetworkNode());
}

// saves counts the Save As calls and saveResult is what each call returns, so the blocks can tell
// a cancelled save from a finished one.
TEST_F(MainFrame, CloseSequence) {
    int saves = 0;
    bool saveResult = false;
    Hooks().saveProjectAs = [&] {
        ++saves;
        return saveResult;
    };
    {
        Link.CommBusy = 1; // a drive operation runs: refused without a question
        test::ScriptedUi ui;
        EXPECT_FALSE(ConfirmCloseMainWindow());
        // The refusal is marked by exactly one beep.
        EXPECT_EQ(ui.Beeps(), 1);
        Link.CommBusy = 0;
    }
    {
        test::ScriptedUi ui;
        // Cancel at the end-program question refuses the close before any save question.
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Cancel);
        EXPECT_FALSE(ConfirmCloseMainWindow());
    }
    {
        test::ScriptedUi ui; // save chosen but cancelled: the window stays
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Ok);
        ui.Expect(QLatin1String(msg::kSaveOnEnd), Answer::Yes);
        EXPECT_FALSE(ConfirmCloseMainWindow());
        EXPECT_EQ(saves, 1);
    }
    {
        // A finished save lets the close go on and counts as the second save.
        saveResult = true;
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Ok);
        ui.Expect(QLatin1String(msg::kSaveOnEnd), Answer::Yes);
        EXPECT_TRUE(ConfirmCloseMainWindow());
        EXPECT_EQ(saves, 2);
    }
    {
        test::ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kEndProgram), Answer::Ok);
        // No to saving closes without calling Save As, so the count stays at 2.
        ui.Expect(QLatin1String(msg::kSaveOnEnd), Answer::No);
        EXPECT_TRUE(ConfirmCloseMainWindow());
        EXPECT_EQ(saves, 2);
    }
    // Closing saves the communication settings and the search text and closes the port.
    QStringList steps;
    Hooks().saveCommSettings = [&] { steps << QStringLiteral("save comm"); };
    Hooks().closeCommPort = [&] { steps << QStringLiteral("close port"); };
    Folders.LastSearchText = QStringLiteral("accel");
    // With the port open, the close is expected to call the close-port hook after the
    // communication settings are saved.
    Link.PortOpen = 1;
    CloseMainWindow();
    EXPECT_EQ(steps, (QStringList{"save comm", "close port"}));
    // The last search text ends up in the setup store under "FHIS/SF".
    EXPECT_EQ(SettingsStore(QLatin1String(kKeySetup)).ReadString(QStringLiteral("FHIS/SF")),
              QStringLiteral("accel"));
}
