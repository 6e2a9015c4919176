/*
 * Checks the project file commands: open, save, save as, new, restore defaults, opening a backup,
 * recent files and comparing with a file. SetUp builds the data model in temporary program and
 * data folders, writes one flash file numbered 0211 and requires the scan to find it. It then
 * installs hooks that count drive selections and record commands and the main caption. ProjectText
 * writes a file in the layout the program writes. UnsavedProject sets up a project whose memory
 * differs from its file, so tests can check that a refused or cancelled command leaves memory,
 * file and modified mark as they were. The fixture's ui_ scripts every dialog in the order a
 * command must show it.
 */
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/flash_file.h"
#include "model/project_file.h"
#include "model/settings_store.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "shell/project_commands.h"
#include "shell/project_messages.h"
#include "shell/shell_hooks.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace voradi;
using voradi::test::ScriptedUi;
using voradi::test::TempSettings;

namespace {

// The question each save asks before writing; answering No saves without opening the project
// information.
constexpr char kAskInfo[] =
    "Would you like to change or view the project information before saving this file?";
// A drive type other than 4, the one the model starts with.
constexpr int kOtherDriveType = 36;

// Linear search of the parameter table; it throws when nothing matches, so a wrong code fails the
// test instead of touching another entry.
ParameterEntry& Find(char group, int number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[i];
        if (e.GroupLetter == group && e.Number == number) return e;
    }
    throw std::runtime_error("no such entry");
}

// A reference into the current control mode's value of A-01, so tests can read and change the
// model directly.
float& An01() {
    return Find('A', 1).ModeValues[Project.ControlModeIndex];
}

// ASSERT_TRUE returns only from this helper on failure, so the calling test goes on and fails at
// its own checks.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    // The "<missing>" marker makes a missing file differ from an empty one in comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A project file as the program writes it, with only the lines given.
QByteArray ProjectText(int driveType, int flash, const QByteArray& parameters, const QByteArray& info = {}) {
    // Sections follow the order drive type, flash number, parameters, then any info lines, each
    // line ending in CR LF.
    return "[DRIVE TYPE]\r\n" + DriveTypeToModel(driveType).toLatin1() + "\r\n[FLASH NO.]\r\n" +
           QByteArray::number(flash) + "\r\n[PARAMETERS 5146DA]\r\n" + parameters + info;
}

const QByteArray kInfo = "[PROJECT NAME]\r\nPump Station\r\n[USER NAME]\r\nAnna\r\n[INFO]\r\nLine one\r\n";

class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        InitializeDataModel();
        Folders.ProgramFolder = QDir(settings_.Dir()).filePath(QStringLiteral("program"));
        Folders.DataFolder = QDir(settings_.Dir()).filePath(QStringLiteral("data"));
        QDir().mkpath(Folders.ProgramFolder);
        QDir().mkpath(Folders.DataFolder);
        // Flash number 211 with the file name "0211.NVF" in the program folder, so that exactly
        // one flash file is found.
        Write(FlashPath(), "[FLASH NO.]\r\n211\r\n[FLASH NAME]\r\nSpecial\r\n[SERIAL ADDRESS]\r\nEkW\r\n");
        ASSERT_EQ(ScanFlashFiles(), 1);
        Hooks() = ShellHooks{};
        Hooks().showDriveSelection = [this] { ++driveSelections_; };
        Hooks().runCommand = [this](const char* handler) { commands_ << QLatin1String(handler); };
        // The caption hook is global, so TearDown clears it before the fixture goes away.
        MainCaptionHook = [this](const QString& caption) { caption_ = caption; };
        EventLog::Instance().Clear();
    }
    void TearDown() override {
        Hooks() = ShellHooks{};
        MainCaptionHook = nullptr;
    }

    QString Path(const char* name) const { return settings_.Path(QLatin1String(name)); }
    QString FlashPath() const { return QDir(Folders.ProgramFolder).filePath(QStringLiteral("0211.NVF")); }
    // Keeps only the text after the first " > " of each event log line, e.g. a line "... > Open
    // File: x" gives "Open File: x".
    QStringList Log() const {
        QStringList texts;
        for (const QString& line : EventLog::Instance().Lines())
            texts << line.section(QStringLiteral(" > "), 1);
        return texts;
    }

    // The user's project "A": saved with An-01 = 5, then changed to 7 and not saved again.
    QString UnsavedProject() {
        // The file holds An-01 = 5 while memory holds 7 and is marked modified.
        const QString a = Path("A.NL5");
        Write(a, ProjectText(4, 0, "An-01=5.00;\r\n", "[PROJECT NAME]\r\nProject A\r\n"));
        Info.CurrentFileName = a;
        Info.ProjectName = QStringLiteral("Project A");
        An01() = 7;
        Info.ParametersModified = 1;
        return a;
    }

    TempSettings settings_;
    ScriptedUi ui_;
    int driveSelections_ = 0;
    QStringList commands_;
    QString caption_;
};

TEST_F(ProjectCommands, OpenAdoptsTheFilesDriveTypeAndTakesItsValues) {
    const QString b = Path("B.NL5");
    Write(b, ProjectText(kOtherDriveType, 0, "An-01=12.34;\r\n", kInfo));
    Options.OverviewAfterRead = 1;
    int overviews = 0;
    Options.OverviewAfterLoad = 1;
    Hooks().showProgramOverview = [&] { ++overviews; };
    // The dialogs come in this order: the file dialog, the CN-01 range warning, then the project
    // information, since the file was not opened at start-up.
    ui_.ExpectOpenFile(b);
    ui_.Expect(QStringLiteral("Parameter CN-01 out of range!, value will be set to minimum value!"));
    ui_.ExpectProjectInformation();

    OpenProjectCommand();

    EXPECT_EQ(ui_.LastFileDialog().title, QStringLiteral("Open DO5146 File"));
    EXPECT_TRUE(ui_.LastFileDialog().filter.contains(QStringLiteral("*.NL5")));
    EXPECT_TRUE(ui_.LastFileDialog().filter.contains(QStringLiteral("*.nl5")));
    // The file's drive type is adopted, and the list and selection indices point at the same
    // entry.
    EXPECT_EQ(Project.DriveTypeCode, kOtherDriveType);
    EXPECT_EQ(Model.DriveTypeList[Project.DriveTypeIndex]->DriveTypeCode, kOtherDriveType);
    EXPECT_EQ(Project.SelectionDriveTypeIndex, Project.DriveTypeIndex);
    EXPECT_FLOAT_EQ(An01(), 12.34f);
    EXPECT_EQ(Info.CurrentFileName, b);
    EXPECT_EQ(Info.ParametersModified, 0);
    EXPECT_EQ(Info.ProjectName, QStringLiteral("Pump Station"));
    EXPECT_EQ(Info.UserInfoViewOnly, 1);
    EXPECT_EQ(Options.StandardSoftware, 1); // flash number 0: the standard software, in memory only
    EXPECT_EQ(Options.TransparentSoftware, 0);
    EXPECT_EQ(caption_, QStringLiteral("DO5146 Link Software: B.NL5"));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Open File: ") + b});
    // A file opened through the dialog goes to the top of the recent files, both in memory and
    // under "FHIS/H1".
    EXPECT_EQ(Folders.RecentFiles[0], b);
    EXPECT_EQ(SettingsStore(QLatin1String(kKeySetup)).ReadString(QStringLiteral("FHIS/H1")), b);
    // Both overview options are set, yet the overview is shown only once.
    EXPECT_EQ(overviews, 1);
}

TEST_F(ProjectCommands, EntriesAFileDoesNotNameAreCheckedAgainstTheNewLimits) {
    // The project (drive type 4) holds Cn-01 within its limits; a file of another class names
    // only An-01, and Cn-01's old value lies below its new minimum.
    ParameterEntry& cn01 = Find('C', 1);
    // The old minimum; the ASSERT_GT below checks that the new drive type raises it.
    const float oldValue = cn01.MinValue;
    cn01.ModeValues[Project.ControlModeIndex] = oldValue;
    const QString b = Path("B.NL5");
    Write(b, ProjectText(kOtherDriveType, 0, "An-01=12.34;\r\n"));
    ui_.ExpectOpenFile(b);
    ui_.Expect(QStringLiteral("Parameter CN-01 out of range!, value will be set to minimum value!"));
    OpenProjectCommand();
    ui_.VerifyAllShown();
    ASSERT_EQ(Project.DriveTypeCode, kOtherDriveType);
    ASSERT_GT(cn01.MinValue, oldValue);
    // Accepting the warning moves the value up to the new minimum.
    EXPECT_FLOAT_EQ(cn01.ModeValues[Project.ControlModeIndex], cn01.MinValue);

    // Save and open again: nothing moves any more.
    ui_.Expect(QLatin1String(kAskInfo), Answer::No);
    ASSERT_TRUE(SaveProjectCommand());
    // The saved file now names Cn-01 at its minimum, so reopening sets it back with no warning.
    cn01.ModeValues[Project.ControlModeIndex] = cn01.MaxValue;
    ui_.ExpectOpenFile(b);
    OpenProjectCommand();
    EXPECT_FLOAT_EQ(cn01.ModeValues[Project.ControlModeIndex], cn01.MinValue);

    // Cancel in the warning: the project stays as it was.
    InitializeDataModel();
    Find('C', 1).ModeValues[Project.ControlModeIndex] = oldValue;
    Write(b, ProjectText(kOtherDriveType, 0, "An-01=12.34;\r\n"));
    ui_.ExpectOpenFile(b);
    ui_.Expect(QStringLiteral("Parameter CN-01 out of range!, value will be set to minimum value!"), Answer::Cancel);
    OpenProjectCommand();
    // Cancel keeps drive type 4 and the values the fresh model holds, A-01 at 0.
    EXPECT_EQ(Project.DriveTypeCode, 4);
    EXPECT_FLOAT_EQ(Find('C', 1).ModeValues[Project.ControlModeIndex], oldValue);
    EXPECT_FLOAT_EQ(An01(), 0.0f);
}

TEST_F(ProjectCommands, SaveWithNoKeepsTheProjectInformationOfTheOpenedFile) {
    const QString b = Path("B.NL5");
    Write(b, ProjectText(4, 0, "An-01=12.34;\r\n", kInfo));
    ui_.ExpectOpenFile(b);
    OpenProjectCommand();
    ui_.Expect(QLatin1String(kAskInfo), Answer::No);
    // No at the information question writes the opened file's information unchanged.
    ASSERT_TRUE(SaveProjectCommand());
    // Cleared so that the values checked after reopening can only come from the file.
    Info = ProjectInformation{};
    ui_.ExpectOpenFile(b);
    OpenProjectCommand();
    EXPECT_EQ(Info.ProjectName, QStringLiteral("Pump Station"));
    EXPECT_EQ(Info.UserName, QStringLiteral("Anna"));
    EXPECT_EQ(Info.ProjectInfoLines[0], QStringLiteral("Line one"));
    // The count is expected to be 20, though the file holds a single info line.
    EXPECT_EQ(Info.InfoLineCount, 20);
}

TEST_F(ProjectCommands, OpenOfAFlashFirmwareActivatesItsFlashFile) {
    const QString b = Path("B.NL5");
    Write(b, ProjectText(4, 211, "An-01=12.34;\r\n"));
    ui_.ExpectOpenFile(b);

    OpenProjectCommand();

    EXPECT_EQ(Project.FlashNumber, 211);
    // Flash number 211 selects the firmware entry at index 1.
    EXPECT_EQ(Project.FirmwareIndex, 1);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("kW")); // the flash file is in force
    EXPECT_FLOAT_EQ(An01(), 12.34f);
    EXPECT_EQ(Info.CurrentFileName, b);

    // New keeps the flash firmware in force: the tables are rebuilt and its file activated again.
    Info.ParametersModified = 0;
    ui_.ExpectProjectInformation();
    NewProjectCommand();
    EXPECT_EQ(Project.FlashNumber, 211);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("kW"));
    // New resets the parameters and the current file while the flash firmware stays in force.
    EXPECT_FLOAT_EQ(An01(), 0.0f);
    EXPECT_EQ(Info.CurrentFileName, QString());
}

TEST_F(ProjectCommands, RefusedFileLeavesTheProjectAsItWas) {
    struct Case {
        const char* what;
        QByteArray file;
        QStringList boxes;
    };
    // Box text the test expects before the flash activation message.
    const QString flashMissing = QStringLiteral("*");
    const std::vector<Case> cases = {
        {"unknown firmware",
         ProjectText(kOtherDriveType, 300, "An-01=1.00;\r\n", kInfo),
         {QLatin1String(msg::kFileFirmwareNotSupported)}},
        {"flash file gone",
         ProjectText(kOtherDriveType, 211, "An-01=1.00;\r\n", kInfo),
         {flashMissing, QLatin1String(msg::kFileFlashNotActivated)}},
        {"value read cancelled",
         ProjectText(kOtherDriveType, 0, "An-01=1.00;\r\nCn-29=1.0;\r\n", kInfo),
         {QStringLiteral("Parameter CN-29 does not match!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the model and folders so that no change from an earlier case carries
        // over.
        InitializeDataModel();
        Folders.ProgramFolder = QDir(settings_.Dir()).filePath(QStringLiteral("program"));
        Folders.DataFolder = QDir(settings_.Dir()).filePath(QStringLiteral("data"));
        // The firmware entry is listed but its file is removed, so activating flash 211 fails.
        AddFirmwareEntry(2, 211, QStringLiteral("2.11 Special")); // listed, but its file is gone
        QFile::remove(FlashPath());
        const QString a = UnsavedProject();
        const QString b = Path("B.NL5");
        Write(b, c.file);
        ui_.ExpectOpenFile(b);
        for (const QString& box : c.boxes)
            ui_.Expect(box, Answer::Cancel);
        // Set to A's caption so the test can see that the caption is restored after the refused
        // open.
        SetMainCaption(QStringLiteral("DO5146 Link Software: A.NL5"));

        OpenProjectCommand();
        ui_.VerifyAllShown();
        EXPECT_EQ(caption_, QStringLiteral("DO5146 Link Software: A.NL5")); // the caption names A again

        EXPECT_EQ(Project.DriveTypeCode, 4);
        EXPECT_EQ(Project.FlashNumber, 0);
        EXPECT_EQ(Options.StandardSoftware, 0);
        EXPECT_FLOAT_EQ(An01(), 7.0f);
        EXPECT_EQ(Info.CurrentFileName, a);
        EXPECT_EQ(Info.ParametersModified, 1);
        EXPECT_EQ(Info.ProjectName, QStringLiteral("Project A"));
        EXPECT_TRUE(Log().isEmpty());
        // A refused file enters neither the recent files nor the event log.
        EXPECT_EQ(Folders.RecentFiles[0], QString());

        // A later Save writes the user's own project to its own file; B stays as it was.
        ui_.Expect(QLatin1String(kAskInfo), Answer::No);
        EXPECT_TRUE(SaveProjectCommand());
        EXPECT_TRUE(Read(a).contains("An-01=7.00;"));
        EXPECT_EQ(Read(b), c.file);
        EXPECT_EQ(Info.ParametersModified, 0);
        // Cleared so that the next case's check for an empty log starts clean.
        EventLog::Instance().Clear();
    }
}

TEST_F(ProjectCommands, SaveAsWritesOnlyWhatWasReallySaved) {
    const QString a = UnsavedProject();
    // Cancelled: nothing changes, the proposed name does not enter the recent files.
    ui_.ExpectSaveFile(QString());
    EXPECT_FALSE(SaveProjectAsCommand());
    // The dialog proposes the current file's own name.
    EXPECT_EQ(ui_.LastFileDialog().proposed, a);
    EXPECT_TRUE(ui_.LastFileDialog().filter.contains(QStringLiteral("*.nl5")));
    EXPECT_EQ(Folders.RecentFiles[0], QString());

    // Not writable (no such folder): the writer says so, nothing else changes.
    ui_.ExpectSaveFile(Path("missing/C.NL5"));
    ui_.Expect(QLatin1String(kAskInfo), Answer::No);
    ui_.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(SaveProjectAsCommand());
    EXPECT_EQ(Info.CurrentFileName, a);
    EXPECT_EQ(Info.ParametersModified, 1);
    EXPECT_EQ(Folders.RecentFiles[0], QString());
    EXPECT_TRUE(Log().isEmpty());

    // Existing file, No to replacing it.
    ui_.ExpectSaveFile(a);
    // The message joins the name and the question with a carriage return.
    ui_.Expect(a + QStringLiteral(" already exists!\rDo you want to replace it?"), Answer::No);
    EXPECT_FALSE(SaveProjectAsCommand());
    EXPECT_TRUE(Read(a).contains("An-01=5.00;"));

    // A wrong extension is replaced after a warning; the save takes effect.
    const QString c = Path("C.NL5");
    // "C.txt" is written as "C.NL5" after the extension warning.
    ui_.ExpectSaveFile(Path("C.txt"));
    ui_.Expect(QLatin1String(msg::kProjectExtensionMismatch));
    ui_.Expect(QLatin1String(kAskInfo), Answer::No);
    EXPECT_TRUE(SaveProjectAsCommand());
    EXPECT_TRUE(Read(c).contains("An-01=7.00;"));
    EXPECT_EQ(Info.CurrentFileName, c);
    EXPECT_EQ(Info.ParametersModified, 0);
    EXPECT_EQ(Folders.RecentFiles[0], c);
    // Only a finished save sets the current file, clears the mark, enters the recent files and
    // logs.
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Save File: ") + c});
}

TEST_F(ProjectCommands, SaveOfAMissingFileRunsSaveAsAndAFailedSaveChangesNothing) {
    const QString a = UnsavedProject();
    QFile::remove(a);
    // With the file gone, Save falls back to Save As, and the cancelled dialog returns false with
    // the mark still set.
    ui_.ExpectSaveFile(QString()); // the file is gone: Save asks for a name
    EXPECT_FALSE(SaveProjectCommand());
    EXPECT_EQ(Info.ParametersModified, 1);

    // A list value no option carries stops the writer; the file and the marks stay.
    Write(a, "old");
    ParameterEntry& list = Find('S', 2);
    list.ModeValues[Project.ControlModeIndex] = 99;
    ui_.Expect(QLatin1String(kAskInfo), Answer::No);
    // The writer stops before touching the file, which still holds "old".
    ui_.Expect(QStringLiteral("PARAMETER SETTING NOT FOUND LIST NO *"));
    EXPECT_FALSE(SaveProjectCommand());
    EXPECT_EQ(Read(a), QByteArray("old"));
    EXPECT_EQ(Info.ParametersModified, 1);
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ProjectCommands, ProjectFileNames) {
    struct Case {
        const char* chosen;
        const char* written;
        bool warned;
    };
    // The extension is always written as upper-case NL5: a missing one is added without a warning,
    // any other, lower-case "nl5" included, is replaced with one; only the last suffix counts, so
    // dots in folder names and "a.b" survive.
    const Case cases[] = {
        {"/p/x/NAME", "/p/x/NAME.NL5", false},     {"/p/x/NAME.NL5", "/p/x/NAME.NL5", false},
        {"/p/x/NAME.nl5", "/p/x/NAME.NL5", true},  {"/p/x/NAME.txt", "/p/x/NAME.NL5", true},
        {"/p/x.y/NAME", "/p/x.y/NAME.NL5", false}, {"/p/x/a.b.NB5", "/p/x/a.b.NL5", true},
    };
    for (const Case& c : cases) {
        bool warned = false;
        EXPECT_EQ(ProjectFileNameFor(QLatin1String(c.chosen), &warned), QLatin1String(c.written)) << c.chosen;
        EXPECT_EQ(warned, c.warned) << c.chosen;
    }
    Info.CurrentFileName.clear();
    Info.ProjectName.clear();
    const QDir start(DialogStartFolder());
    // With no file and no project name the proposal is NVPROJECT.NL5 in the start folder; a
    // project name is proposed as given, without an extension.
    EXPECT_EQ(ProposedSaveName(), start.filePath(QStringLiteral("NVPROJECT.NL5")));
    Info.ProjectName = QStringLiteral("Pump");
    EXPECT_EQ(ProposedSaveName(), start.filePath(QStringLiteral("Pump")));
    Info.ProjectName = QStringLiteral("/etc/cron.d/Pump"); // a name from a file: its bare file name
    // Only the bare file name of a project name is used, so its folder part never leads the dialog
    // elsewhere.
    EXPECT_EQ(ProposedSaveName(), start.filePath(QStringLiteral("Pump")));
}

TEST_F(ProjectCommands, FileDialogsStartInTheCurrentFilesFolderElseTheLastOneUsed) {
    const QDir x(Path("x"));
    const QDir y(Path("y"));
    ASSERT_TRUE(QDir().mkpath(x.path()));
    ASSERT_TRUE(QDir().mkpath(y.path()));
    const QString b = x.filePath(QStringLiteral("B.NL5"));
    Write(b, ProjectText(4, 0, "An-01=1.00;\r\n"));
    ui_.ExpectOpenFile(b);
    OpenProjectCommand();
    ASSERT_EQ(Info.CurrentFileName, b);

    // No current file (as after New): the folder last used, with the project name's bare name.
    Info.CurrentFileName.clear();
    Info.ProjectName = QStringLiteral("../../elsewhere/Pump");
    ui_.ExpectSaveFile(QString());
    SaveProjectAsCommand();
    EXPECT_EQ(ui_.LastFileDialog().proposed, x.filePath(QStringLiteral("Pump")));

    // A current file elsewhere: its folder, for the open dialogs too.
    const QString c = y.filePath(QStringLiteral("C.NL5"));
    Write(c, ProjectText(4, 0, "An-01=1.00;\r\n"));
    Info.CurrentFileName = c;
    ui_.ExpectOpenFile(QString());
    OpenProjectCommand();
    // With a current file in y, the open dialog proposes B.NL5 in y.
    EXPECT_EQ(ui_.LastFileDialog().proposed, y.filePath(QStringLiteral("B.NL5")));
    ui_.ExpectSaveFile(QString());
    SaveProjectAsCommand();
    EXPECT_EQ(ui_.LastFileDialog().proposed, c);
}

TEST_F(ProjectCommands, RecentFilesShowEachExistingFileOnce) {
    const QString a = Path("A.NL5");
    const QString c = Path("C.NL5");
    Write(a, "x");
    Write(c, "x");
    // The list holds an existing file, a missing one, a repeat of the first, and a name with "*"
    // before an existing file.
    Folders.RecentFiles = {a, Path("gone.NL5"), a, QStringLiteral("*") + c};
    std::array<QString, 4> shown;
    Hooks().showRecentFiles = [&](const std::array<QString, 4>& captions) { shown = captions; };

    RefreshRecentFiles();
    // Only the first existing name is shown, once; the missing, repeated and starred names get
    // empty captions.
    EXPECT_EQ(shown, (std::array<QString, 4>{a, QString(), QString(), QString()}));
    EXPECT_EQ(Folders.RecentFiles[2], QString()); // the lower repeat is removed in memory

    // The new file goes first and the rest shift down one slot, both in memory and in the store.
    AddRecentFile(c);
    EXPECT_EQ(shown, (std::array<QString, 4>{c, a, QString(), QString()}));
    SettingsStore store{QLatin1String(kKeySetup)};
    EXPECT_EQ(store.ReadString(QStringLiteral("FHIS/H1")), c);
    EXPECT_EQ(store.ReadString(QStringLiteral("FHIS/H2")), a);
    // The missing file is stored in slot H3 though no caption shows it.
    EXPECT_EQ(store.ReadString(QStringLiteral("FHIS/H3")), Path("gone.NL5"));

    ui_.Expect(QStringLiteral("File does not exist!"));
    // ReopenRecentFile(3) is expected to show the missing-file message.
    ReopenRecentFile(3);
    ui_.Expect(QStringLiteral("The file you are trying to load does not exist!"));
    // Opening by name has its own message for a missing file and returns false.
    EXPECT_FALSE(OpenProjectFile(Path("gone.NL5")));
}

TEST_F(ProjectCommands, NewAsksToSaveUnsavedChangesFirst) {
    struct Case {
        const char* what;
        Answer answer;
        QString saveAs; // "" = cancelled; "missing" = a folder that does not exist
        bool goesOn;
    };
    // Only No or a finished save lets New go on; Abort, a cancelled dialog or a failed write keep
    // project A in place.
    const std::vector<Case> cases = {
        {"No", Answer::No, {}, true},
        {"Abort", Answer::Abort, {}, false},
        {"Yes, saved", Answer::Yes, QStringLiteral("SAVED.NL5"), true},
        {"Yes, cancelled", Answer::Yes, {}, false},
        {"Yes, failed", Answer::Yes, QStringLiteral("missing/X.NL5"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString a = UnsavedProject();
        driveSelections_ = 0;
        ui_.Expect(QLatin1String(msg::kSaveActiveSettings), c.answer);
        if (c.answer == Answer::Yes) {
            // The name is made into a path in the temporary folder; an empty name stands for a
            // cancelled dialog.
            ui_.ExpectSaveFile(c.saveAs.isEmpty() ? QString() : Path(qPrintable(c.saveAs)));
            if (!c.saveAs.isEmpty()) ui_.Expect(QLatin1String(kAskInfo), Answer::No);
            if (c.saveAs.startsWith(QLatin1String("missing"))) ui_.Expect(QStringLiteral("FILE ERROR!"));
        }
        // The project information dialog comes only when New goes on.
        if (c.goesOn) ui_.ExpectProjectInformation();

        NewProjectCommand();
        ui_.VerifyAllShown();

        if (c.goesOn) {
            EXPECT_FLOAT_EQ(An01(), 0.0f);
            EXPECT_EQ(Info.ProjectName, QString());
            EXPECT_EQ(Info.CurrentFileName, QString());
            EXPECT_EQ(Info.ParametersModified, 0);
            // A New that goes on ends with exactly one drive selection.
            EXPECT_EQ(driveSelections_, 1);
        } else {
            EXPECT_FLOAT_EQ(An01(), 7.0f);
            EXPECT_EQ(Info.ProjectName, QStringLiteral("Project A"));
            EXPECT_EQ(Info.CurrentFileName, a);
            EXPECT_EQ(Info.ParametersModified, 1);
            EXPECT_EQ(driveSelections_, 0);
        }
    }
    // Saved before the new project: the file holds the changed value.
    EXPECT_TRUE(Read(Path("SAVED.NL5")).contains("An-01=7.00;"));
}

TEST_F(ProjectCommands, NewAndRestoreDefaultsWaitForTheLink) {
    UnsavedProject();
    Info.ParametersModified = 0;
    // While the link is busy both commands return at once: nothing is scripted and A-01 stays at
    // 7.
    Link.CommBusy = 1;
    NewProjectCommand();
    RestoreDefaultsCommand();
    Link.CommBusy = 0;
    EXPECT_FLOAT_EQ(An01(), 7.0f);

    // New without unsaved changes asks nothing before the project information; Cancel there
    // skips the drive selection.
    ui_.ExpectProjectInformation(false);
    NewProjectCommand();
    EXPECT_EQ(Info.UserInfoCancelled, 1);
    EXPECT_EQ(driveSelections_, 0);
    EXPECT_FLOAT_EQ(An01(), 0.0f);

    An01() = 7;
    // No to the restore question keeps the values.
    ui_.Expect(QLatin1String(msg::kRestoreDefaultsQuestion), Answer::No);
    RestoreDefaultsCommand();
    EXPECT_FLOAT_EQ(An01(), 7.0f);
    // Online, a second question offers the download; Yes runs the write-to-drive command after the
    // values are reset and logged.
    Link.IsOnline = 1;
    ui_.Expect(QLatin1String(msg::kRestoreDefaultsQuestion), Answer::Yes);
    ui_.Expect(QLatin1String(msg::kDownloadDefaults), Answer::Yes);
    RestoreDefaultsCommand();
    Link.IsOnline = 0;
    EXPECT_FLOAT_EQ(An01(), 0.0f);
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Parameters restored to factory default values")});
    EXPECT_EQ(commands_, QStringList{QStringLiteral("Writesettingstodrive1Click")});
}

TEST_F(ProjectCommands, OpenProjectFileAtStartUpAndTheTransparentSoftwareRule) {
    const QString b = Path("B.NL5");
    Write(b, ProjectText(kOtherDriveType, 0, "An-01=3.00;\r\n", kInfo));
    Options.OverviewAfterRead = 1;
    Folders.CommandLineFileExists = 1; // the start-up opening shows no information dialog
    ui_.Expect(QStringLiteral("Parameter CN-01 out of range!, value will be set to minimum value!"));
    EXPECT_TRUE(OpenProjectFile(b));
    // The flag is cleared once used, so later opens show the information dialog again.
    EXPECT_EQ(Folders.CommandLineFileExists, 0);
    EXPECT_EQ(Info.CurrentFileName, b);
    EXPECT_EQ(Folders.RecentFiles[0], QString()); // opening by name leaves the recent files

    // Flash number 1 selects the transparent software, which no firmware entry carries.
    const QString t = Path("T.NL5");
    Write(t, ProjectText(4, 1, "An-01=4.00;\r\n"));
    ui_.Expect(QLatin1String(msg::kFileFirmwareNotSupported));
    // The refused file leaves B's project, values and drive type in place.
    EXPECT_FALSE(OpenProjectFile(t));
    EXPECT_EQ(Info.CurrentFileName, b);
    EXPECT_EQ(Project.DriveTypeCode, kOtherDriveType);
    EXPECT_FLOAT_EQ(An01(), 3.0f);
    EXPECT_EQ(Options.TransparentSoftware, 0);
}

TEST_F(ProjectCommands, OpenBackupKeepsTheCurrentFileOutAndOffersTheDownload) {
    const QString a = UnsavedProject();
    const QString k = Path("BACKUP.NB5");
    Write(k, ProjectText(4, 0, "An-01=9.00;\r\n"));
    ui_.ExpectOpenFile(k);
    ui_.Expect(QLatin1String(msg::kDownloadBackup), Answer::Yes);
    // The serial setup hook brings the link online, so the accepted download can run its write
    // command.
    Hooks().showSerialSetup = [] { Link.IsOnline = 1; };

    OpenBackupCommand();
    Link.IsOnline = 0;

    EXPECT_EQ(ui_.LastFileDialog().title, QStringLiteral("Open DO5146 Backup File"));
    EXPECT_TRUE(ui_.LastFileDialog().filter.contains(QStringLiteral("*.nb5")));
    EXPECT_FLOAT_EQ(An01(), 9.0f);
    // Backup values are loaded without a current file and stay marked as modified, and the caption
    // names the backup.
    EXPECT_EQ(Info.CurrentFileName, QString());
    EXPECT_EQ(Info.ParametersModified, 1);
    EXPECT_EQ(caption_, QStringLiteral("DO5146 Communication Software: BACKUP.NB5"));
    EXPECT_EQ(Folders.RecentFiles[0], QString());
    EXPECT_EQ(commands_, QStringList{QStringLiteral("Writesettingstodrive1Click")});
    (void)a;
}

TEST_F(ProjectCommands, CompareWithFileOfflineLoadsTheFileAndSaysSo) {
    UnsavedProject();
    const QString b = Path("B.NL5");
    Write(b, ProjectText(4, 0, "An-01=2.00;\r\n"));
    int compared = 0;
    Hooks().compareDriveWithMemory = [&] { ++compared; };
    ui_.ExpectOpenFile(b);
    // Offline, the file's values are loaded into memory, with no current file and no modified
    // mark, and a message says so; the compare hook does not run.
    ui_.Expect(QLatin1String(msg::kOfflineCompareWithFile));

    CompareWithFileCommand();

    EXPECT_FLOAT_EQ(An01(), 2.0f);
    EXPECT_EQ(Info.CurrentFileName, QString());
    EXPECT_EQ(Info.ParametersModified, 0);
    // Unlike a backup, the compared file enters the recent files.
    EXPECT_EQ(Folders.RecentFiles[0], b);
    EXPECT_EQ(compared, 0);

    Link.IsOnline = 1;
    ui_.ExpectOpenFile(b);
    // Online, the same command runs the drive comparison once.
    CompareWithFileCommand();
    Link.IsOnline = 0;
    EXPECT_EQ(compared, 1);
}

} // namespace
