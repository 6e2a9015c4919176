// The main window's drive commands against the simulated drive: read all (matching drive, drive
// of another listed type, unknown type), write all with its decisions, compare, view and the
// recovery backup.
#include "drive_test_fixture.h"

#include "link/register_map.h"
#include "link/transfer.h"
#include "link/value_conversion.h"
#include "model/entry_rules.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "model/text_file.h"

#include <QFile>
#include <QTemporaryDir>

using namespace voradi;
using namespace voradi::test;

namespace {

// Adds two helpers to the drive fixture: a value function that changes a parameter, and a shortcut
// to the Bn-01 entry.
class DriveCommandTest : public DriveFixture {
protected:
    // For non-list entries, returns a value that differs from the current ModeValues[VF]. That is
    // the maximum, or the minimum when the value already sits at the maximum; with min 0 and max
    // 100, a value of 40 gives 100 and 100 gives 0. List entries keep their current value. Passed
    // to LoadDriveImage, it makes the drive hold values that program memory lacks.
    static float OtherValue(const ParameterEntry& e) {
        if (e.Kind == List) return e.ModeValues[VF];
        return e.ModeValues[VF] == e.MaxValue ? e.MinValue : e.MaxValue;
    }
    // Dereferenced without a check, so the Bn-01 entry must exist in the loaded model.
    ParameterEntry& B1() { return *EntryByCode(QStringLiteral("Bn-01")); }
};

} // namespace

TEST_F(DriveCommandTest, ReadAllFromAMatchingDriveAppliesTheValuesAndLogs) {
    ScriptedUi ui;
    // Set beforehand so the test can tell that reading from a matching drive leaves the modified
    // flag alone.
    Info.ParametersModified = 1;
    const float driveValue = OtherValue(B1());
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    Readsettingsfromdrive1Click();
    EXPECT_FLOAT_EQ(B1().ModeValues[VF], driveValue);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Read settings from drive, address: 1")});
    EXPECT_EQ(Info.ParametersModified, 1); // no adoption
    EXPECT_EQ(Link.CommBusy, 0);
}

TEST_F(DriveCommandTest, ReadAllFromADriveOfAnotherListedTypeSwitchesTheProject) {
    ScriptedUi ui;
    Info.ParametersModified = 1;
    // Code 40 differs from the project's drive type, so the read must adopt the drive's listed
    // type. The project code, firmware index and type-list index must follow, and the modified
    // flag must be cleared.
    Drive().SetRegister(1, RegInverterCapacity, 40);
    Drive().SetRegister(1, ParameterRegister('B', 1), 123);
    LoadDriveImage(Drive(), 1, VF); // program values for the rest
    // Written after the image so the image can't replace it. RegisterWord scales 12.3 into a
    // register word, and the near-compare allows for rounding through that scale.
    Drive().SetRegister(1, B1().Register, RegisterWord(12.3f, B1().Scale));
    Readsettingsfromdrive1Click();
    EXPECT_EQ(Project.DriveTypeCode, 40);
    EXPECT_EQ(Project.FirmwareIndex, 0);
    EXPECT_EQ(Info.ParametersModified, 0);
    EXPECT_EQ(Model.DriveTypeList[static_cast<size_t>(Project.DriveTypeIndex)]->DriveTypeCode, 40);
    EXPECT_NEAR(B1().ModeValues[VF], 12.3f, 1e-4);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Read settings from drive, address: 1")});
}

TEST_F(DriveCommandTest, ReadAllFromAnUnknownDriveTypeChangesNothing) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("DRIVE MODEL NOT SUPPORTED by PROGRAM!"));
    Drive().SetRegister(1, RegInverterCapacity, 99);
    const float before = B1().ModeValues[VF];
    // Clearing the request log first makes the count below cover this command only.
    Drive().ClearRequests();
    Readsettingsfromdrive1Click();
    EXPECT_EQ(Project.DriveTypeCode, 4);
    EXPECT_FLOAT_EQ(B1().ModeValues[VF], before);
    EXPECT_EQ(Requests(3), 1); // the capacity register only
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(DriveCommandTest, CommandsNeedTheOnlineStateAndAFreeLink) {
    ScriptedUi ui;
    // With the link busy, the three commands run with no message expected for any of them.
    Link.CommBusy = 1;
    Readsettingsfromdrive1Click();
    Writesettingstodrive1Click();
    Programsettingstodrive1Click();
    Link.CommBusy = 0;
    Link.IsOnline = 0;
    ui.Expect(
        QStringLiteral("You are currently OFFLINE, please go ONLINE to read all parameters from the drive."));
    Readsettingsfromdrive1Click();
    ui.Expect(
        QStringLiteral("You are currently OFFLINE, please go ONLINE to write the parameters to the drive."));
    Writesettingstodrive1Click();
    ui.Expect(QStringLiteral("You are currently OFFLINE, please go ONLINE to compare drive parameters."));
    Programsettingstodrive1Click();
    ui.Expect(QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"), Answer::No);
    DriveSettings1Click();
    // After the go-online question is answered No, OverviewMode is expected to read 1.
    EXPECT_EQ(Link.OverviewMode, 1);

    // Network mode picks a node first; an unscanned network without a scan ends the command.
    Link.IsOnline = 1;
    Comm.ConnectionType = 2;
    ui.Expect(QStringLiteral("Network has not been scanned!*"), Answer::No);
    Readsettingsfromdrive1Click();
    EXPECT_EQ(Drive().RequestCount(), 0);

    // A picked node becomes the station of the command.
    Link.NetworkScanned = 1;
    // The hook returns node 1 while the station address is 7, and the log line naming address 1
    // shows that the picked node wins.
    Hooks().selectNetworkNode = [] { return 1; };
    Comm.StationAddress = 7;
    LoadDriveImage(Drive(), 1, VF);
    Readsettingsfromdrive1Click();
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Read settings from drive, address: 1")});
}

TEST_F(DriveCommandTest, ReadAllOpensTheProgramOverviewWhenTheOptionAsks) {
    ScriptedUi ui;
    LoadDriveImage(Drive(), 1, VF);
    // The overview hook fires only with OverviewAfterRead set: zero calls on the first read, then
    // one after the option is turned on.
    int shown = 0;
    DriveHooks().showProgramOverview = [&] { ++shown; };
    Readsettingsfromdrive1Click();
    EXPECT_EQ(shown, 0);
    Options.OverviewAfterRead = 1;
    Readsettingsfromdrive1Click();
    EXPECT_EQ(shown, 1);
}

TEST_F(DriveCommandTest, WriteAllToAMatchingDriveWritesEverythingAndLogs) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
    // Changing the value in program memory first lets the register check prove that the write
    // carried it.
    B1().ModeValues[VF] = OtherValue(B1());
    Writesettingstodrive1Click();
    EXPECT_EQ(Drive().Register(1, B1().Register), ParameterValueToRegister(B1(), VF));
    EXPECT_EQ(Drive().EnterCount(1), 2);
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Write settings to drive, address: 1")));
}

TEST_F(DriveCommandTest, AbortingTheOverwriteQuestionSendsNoWrite) {
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Abort);
    // Cleared first so any request the aborted command sent would show in the count.
    Drive().ClearRequests();
    Writesettingstodrive1Click();
    EXPECT_EQ(Requests(6), 0);
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(DriveCommandTest, WriteAllChecksProgramModeAndTheStandardSoftwareFirmware) {
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("This operation can only be executed when the drive is in PROGRAM MODE!*"));
        // With the drive-mode bit set in the status register, the write is refused with the
        // program-mode message. The block's own ScriptedUi ends with its scope.
        Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusDriveModeBit);
        Writesettingstodrive1Click();
    }
    // From here the drive reports ready only, so the write passes the mode check and asks to
    // overwrite. It then refuses on firmware, with no write sent.
    Drive().SetRegister(1, RegStatus, StatusReadyBit);
    Options.StandardSoftware = 1;
    Options.TransparentSoftware = 1; // the drive's firmware 0 is below 200: refused
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
    ui.Expect(QStringLiteral("Firmware Version does not match Firmware Version selected in this Program! Not "
                             "possible to write settings to the drive"));
    Drive().ClearRequests();
    Writesettingstodrive1Click();
    EXPECT_EQ(Requests(6), 0);
}

// Another drive type of the same voltage band leaves out the same-class KVA dependent entries
// (kind 5), of another band the KVA dependent ones (kind 4); Abort is logged.
TEST_F(DriveCommandTest, WriteAllToAnotherDriveTypeTransmitsKvaIndependentParametersOnly) {
    ParameterEntry& b2 = *EntryByCode(QStringLiteral("Bn-02"));
    ParameterEntry& b3 = *EntryByCode(QStringLiteral("Bn-03"));
    // Marking one entry of each kind and moving both values off their current ones lets the
    // register checks tell written entries from skipped ones.
    b2.KvaDependent = 1;
    b3.SameClassKvaDependent = 1;
    b2.ModeValues[VF] = OtherValue(b2);
    b3.ModeValues[VF] = OtherValue(b3);
    Project.DriveTypeCode = 40;
    const QString kva =
        QStringLiteral("Drive KVA Type does not match Drive KVA Type Selected in this program!*");
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
        ui.Expect(kva, Answer::Abort);
        Writesettingstodrive1Click();
        EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Write settings to drive aborted!, address: 1")});
    }
    // Code 36 counts as the same band and code 4 as another, as the sameBand test below expresses.
    for (int code : {36, 4}) {
        SCOPED_TRACE(code);
        Drive().SetRegister(1, RegInverterCapacity, static_cast<uint16_t>(code));
        // Both registers get the same marker before each pass, so a value left by the previous
        // pass can't make the check succeed.
        Drive().SetRegister(1, b2.Register, 0xBEEF);
        Drive().SetRegister(1, b3.Register, 0xBEEF);
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
        ui.Expect(kva, Answer::Yes);
        ui.Expect(QStringLiteral("Please take into account*"), Answer::Yes);
        Writesettingstodrive1Click();
        const bool sameBand = code == 36;
        EXPECT_EQ(Drive().Register(1, b2.Register) != 0xBEEF,
                  sameBand); // KVA dependent: only kind 5 writes it
        EXPECT_EQ(Drive().Register(1, b3.Register) != 0xBEEF, !sameBand); // same-class: only kind 4 writes it
    }
}

TEST_F(DriveCommandTest, WriteAllLogsWritesTheDriveDidNotConfirm) {
    // Errors are ignored so the write runs to its end. The exception on Bn-01's register then
    // appears as one unconfirmed value, both in the message and in the log line.
    Options.IgnoreCommErrors = 1;
    Drive().SetWriteException(1, B1().Register, 3);
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
    ui.Expect(QStringLiteral("The DO5146 did not confirm 1 parameter value(s):*"));
    Writesettingstodrive1Click();
    EXPECT_TRUE(LogTexts().contains(
        QStringLiteral("Write settings to drive, address: 1 (1 parameter(s) not confirmed by the drive)")));
}

TEST_F(DriveCommandTest, CompareReadsIntoTransferValuesAndLeavesProgramMemory) {
    ScriptedUi ui;
    const float program = B1().ModeValues[VF];
    const float driveValue = OtherValue(B1());
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    int compared = 0;
    // Records the arguments the compare hands to the hook. Each must match the default project and
    // the scanned drive, and the hook must run exactly once.
    DriveHooks().compareDriveToProgram = [&](int mode, int code, int scannedMode, int firmware,
                                             int driveType) {
        ++compared;
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(code, 4);
        EXPECT_EQ(scannedMode, 0);
        EXPECT_EQ(firmware, 0);
        EXPECT_EQ(driveType, 4);
    };
    Programsettingstodrive1Click();
    EXPECT_EQ(compared, 1);
    // Comparing reads into TransferValue: program memory keeps its value while the drive's value
    // lands beside it.
    EXPECT_EQ(Link.OverviewMode, 2);
    EXPECT_FLOAT_EQ(B1().ModeValues[VF], program);
    EXPECT_FLOAT_EQ(B1().TransferValue, driveValue);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Compare settings to drive, address: 1")});

    // Another drive type asks first.
    Drive().SetRegister(1, RegInverterCapacity, 5);
    ui.Expect(QStringLiteral("Drive Type does not match Drive Type Selected in Program!, Proceed? "),
              Answer::Abort);
    Programsettingstodrive1Click();
    // Aborting the type question stops before the compare hook, so the count stays at 1.
    EXPECT_EQ(compared, 1);
}

TEST_F(DriveCommandTest, ViewDriveSettingsReadsWithoutApplying) {
    ScriptedUi ui;
    const float program = B1().ModeValues[VF];
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    int shown = 0;
    DriveHooks().showDriveOverview = [&] { ++shown; };
    DriveSettings1Click();
    EXPECT_EQ(shown, 1);
    // Viewing shows the overview once and leaves program memory untouched.
    EXPECT_FLOAT_EQ(B1().ModeValues[VF], program);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("View drive settings, address: 1")});
}

TEST_F(DriveCommandTest, TheRecoveryBackupIsWrittenWithTheDrivesValues) {
    QTemporaryDir dir;
    const float driveValue = OtherValue(B1());
    LoadDriveImage(Drive(), 1, VF, OtherValue);
    QString proposed;
    // The hook records the proposed name and returns a path without an extension, and the backup
    // file then appears as plant.NB5.
    DriveHooks().chooseBackupFile = [&](const QString& name) {
        proposed = name;
        return dir.filePath(QStringLiteral("plant"));
    };
    // The user's project file was open: after the backup program memory holds the drive's values,
    // so the project no longer names that file and a later Save asks for a name.
    const QString project = dir.filePath(QStringLiteral("MINE.NL5"));
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("my project\r\n");
    }
    Info.CurrentFileName = project;
    QString caption;
    // The hook captures caption by reference, so it is cleared right after the call, well before
    // caption goes out of scope.
    MainCaptionHook = [&](const QString& text) { caption = text; };
    ScriptedUi ui;
    ui.Expect(
        QStringLiteral("Would you like to change or view the project information before saving this file?"),
        Answer::No);
    SaveRecoveryBackup();
    MainCaptionHook = nullptr;
    EXPECT_EQ(Info.CurrentFileName, QString());
    EXPECT_EQ(caption, QStringLiteral("DO5146 Link Software"));
    EXPECT_EQ(proposed, QStringLiteral("BACKUP"));
    const QString path = dir.filePath(QStringLiteral("plant.NB5"));
    ASSERT_TRUE(QFile::exists(path));
    TextFileReader reader(path);
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    // Exactly one line may start with Bn-01= followed by the drive's value formatted with the
    // entry's scale. On failure the whole file is printed.
    const QString prefix = QStringLiteral("Bn-01=") + FormatScaledValue(B1().Scale, driveValue);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }), 1)
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FLOAT_EQ(B1().ModeValues[VF], driveValue);

    // An existing file is overwritten only after OK.
    ui.Expect(QStringLiteral("File Already Exists!, Overwrite"), Answer::Cancel);
    // Returning the existing path brings up the overwrite question, and answering Cancel is
    // expected to stop the save.
    DriveHooks().chooseBackupFile = [&](const QString&) { return path; };
    SaveRecoveryBackup();
}

// A backup in which reads were skipped says so before saving; No saves nothing.
TEST_F(DriveCommandTest, ABackupWithSkippedReadsAsksBeforeSaving) {
    QTemporaryDir dir;
    // Ignoring comm errors lets the read continue past An-02, so the backup is built with one
    // skipped read.
    Options.IgnoreCommErrors = 1;
    LoadDriveImage(Drive(), 1, VF);
    int asked = 0;
    DriveHooks().chooseBackupFile = [&](const QString&) {
        ++asked;
        return dir.filePath(QStringLiteral("b"));
    };
    // Every try of An-02 is lost, whatever else the drive is asked first.
    Drive().InjectRegisterFaults(1, EntryByCode(QStringLiteral("An-02"))->Register,
                                 std::vector<Fault>(5, Fault{FaultKind::Drop}));
    ScriptedUi ui;
    ui.Expect(QStringLiteral("1 parameter(s) could not be read from the drive:\rAn-02*"), Answer::No);
    SaveRecoveryBackup();
    // Answering No ends the command before the file dialog, so the chooser hook is never called.
    EXPECT_EQ(asked, 0);
}

TEST_F(DriveCommandTest, BackupNamesGetTheExtensionUnlessTheyEndInExactlyNb5) {
    // The check is case-sensitive: only an exact .NB5 ending is kept, while .nb5 or any other
    // ending gets .NB5 appended.
    EXPECT_EQ(BackupFileName(QStringLiteral("/x/plant")), QStringLiteral("/x/plant.NB5"));
    EXPECT_EQ(BackupFileName(QStringLiteral("/x/plant.NB5")), QStringLiteral("/x/plant.NB5"));
    EXPECT_EQ(BackupFileName(QStringLiteral("/x/plant.nb5")), QStringLiteral("/x/plant.nb5.NB5"));
    EXPECT_EQ(BackupFileName(QStringLiteral("/x/plant.txt")), QStringLiteral("/x/plant.txt.NB5"));
}

TEST_F(DriveCommandTest, AdoptingAnUnsupportedFirmwareFails) {
    // A scanned type of 40 with both software options set meets an unsupported firmware. Adoption
    // returns false, and the project's drive type stays 4.
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Firmware Version NOT SUPPORTED by PROGRAM!"));
    Options.StandardSoftware = 1;
    Options.TransparentSoftware = 1;
    Project.ScannedDriveType = 40;
    EXPECT_FALSE(AdoptDriveIdentity());
    EXPECT_EQ(Project.DriveTypeCode, 4);
}

TEST_F(DriveCommandTest, EveryCommandSaysSoWhenTheDriveDoesNotAnswer) {
    const QString box = QStringLiteral("The drive at station 1 did not answer*");
    const QString logLine = QStringLiteral("Drive at station 1 did not answer: identity not read");
    // Each entry names a command, the function that runs it, and whether it asks to overwrite
    // before reading the identity.
    const struct {
        const char* name;
        void (*run)();
        bool askOverwrite;
    } commands[] = {
        {"read all", &Readsettingsfromdrive1Click, false},
        {"write all", &Writesettingstodrive1Click, true},
        {"compare", &Programsettingstodrive1Click, false},
        {"view drive settings", &DriveSettings1Click, false},
        {"recovery backup", &SaveRecoveryBackup, false},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // The log and request counts are cleared for each command, so each pass is judged on its
        // own.
        EventLog::Instance().Clear();
        Drive().ClearRequests();
        ScriptedUi ui;
        if (c.askOverwrite) {
            // The status read before the question answers; every identity read is lost.
            Drive().InjectFaults({{FaultKind::Drop, -1},
                                  {FaultKind::Drop},
                                  {FaultKind::Drop},
                                  {FaultKind::Drop},
                                  {FaultKind::Drop},
                                  {FaultKind::Drop}});
            ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
        } else {
            // Commands that don't ask first lose their next five replies.
            Drive().DropReplies(5);
        }
        ui.Expect(box);
        c.run();
        // Every expected message must have been shown and every queued fault consumed. No request
        // may be counted by Requests(6), exactly one log line may be written, and the link must be
        // left free.
        ui.VerifyAllShown();
        EXPECT_EQ(Drive().PendingFaults(), 0);
        EXPECT_EQ(Requests(6), 0);
        EXPECT_EQ(LogTexts(), QStringList{logLine});
        EXPECT_EQ(Link.CommBusy, 0);
    }
}
