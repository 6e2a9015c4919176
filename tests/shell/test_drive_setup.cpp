// The drive setup selection: scanning the drive, the lists, Accept and Cancel, switching the
// project's drive type and firmware, the flash file skeleton and the fallback when a flash file
// cannot be activated.
#include "drive_test_fixture.h"

#include "link/register_map.h"
#include "model/builtin_lists.h"
#include "model/flash_file.h"
#include "model/text_file.h"

#include <QFile>
#include <QFileInfo>

using namespace voradi;
using namespace voradi::test;

namespace {

// Fixture for the drive setup tests. It builds on DriveFixture and keeps the data folder free of
// 0321.NVF, the skeleton file that CreateFlashFile(321) writes.
class DriveSetupTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        // Removing the file first means CreateFlashFile(321) finds no file and asks no overwrite
        // question before its ASSERT.
        QFile::remove(Folders.DataFolder + QStringLiteral("/0321.NVF"));
    }
    void TearDown() override {
        // Leaves no skeleton behind for the next test.
        QFile::remove(Folders.DataFolder + QStringLiteral("/0321.NVF"));
        DriveFixture::TearDown();
    }
    // Does a linear search of Model.DriveTypeList and returns the first position whose
    // DriveTypeCode equals code, or -1 when none does, so the tests need not hard-code list
    // positions.
    static int DriveTypePosition(int32_t code) {
        for (int p = 0; p < Model.DriveTypeCount; ++p)
            if (Model.DriveTypeList[static_cast<size_t>(p)]->DriveTypeCode == code) return p;
        return -1;
    }
};

} // namespace

// CheckDriveMatchesProject is checked in four cases: a drive that matches, a silent drive, a
// different capacity answered Yes twice, and a different capacity answered Abort.
TEST_F(DriveSetupTest, TheIdentityCheckBeforeAWriteComparesDriveTypesAndBands) {
    {
        ScriptedUi ui;
        EXPECT_TRUE(CheckDriveMatchesProject(1));
        // A matching drive asks nothing and leaves KvaMismatchAccepted at 0.
        EXPECT_EQ(Link.KvaMismatchAccepted, 0);
    }
    {
        // A drive that does not answer: the editors' transmit ends with the reason.
        ScriptedUi ui;
        ui.Expect(QStringLiteral("The drive at station 1 did not answer*"));
        Drive().DropReplies(5);
        // Clearing the log makes LogTexts() hold only the line that the failed identity read
        // writes.
        EventLog::Instance().Clear();
        EXPECT_FALSE(CheckDriveMatchesProject(1));
        EXPECT_EQ(LogTexts(),
                  QStringList{QStringLiteral("Drive at station 1 did not answer: identity not read")});
    }
    Drive().SetRegister(1, RegInverterCapacity, 5); // same 220 V band
    {
        ScriptedUi ui;
        ui.Expect(
            QStringLiteral("Drive KVA Type does not match Drive KVA Type Selected in Program!\rTransmit KVA "
                           "independent parameters only? "),
            Answer::Yes);
        // The second question confirms the KVA-independent transmit. Only after both Yes answers
        // does the check pass with KvaMismatchAccepted and KvaSameBand both 1.
        ui.Expect(QStringLiteral("Please take into account*"), Answer::Yes);
        EXPECT_TRUE(CheckDriveMatchesProject(1));
        EXPECT_EQ(Link.KvaMismatchAccepted, 1);
        EXPECT_EQ(Link.KvaSameBand, 1);
    }
    // Capacity 36 with Abort on the first question makes the check fail. It also resets
    // KvaMismatchAccepted from the 1 set by the previous case back to 0.
    Drive().SetRegister(1, RegInverterCapacity, 36);
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Drive KVA Type does not match*"), Answer::Abort);
    EXPECT_FALSE(CheckDriveMatchesProject(1));
    EXPECT_EQ(Link.KvaMismatchAccepted, 0);
}

// Mode 1 stores the scanned firmware, drive type and control mode and their list positions, but
// the project's DriveTypeCode stays at the fixture's 4.
TEST_F(DriveSetupTest, TheScanFindsTheDrivesPositionsWithoutChangingTheProject) {
    ScriptedUi ui;
    // The capacity register value 40 comes back as ScannedDriveType 40.
    Drive().SetRegister(1, RegInverterCapacity, 40);
    ASSERT_TRUE(scandriveprocedure(1));
    EXPECT_EQ(Project.ScannedFirmware, 0);
    EXPECT_EQ(Project.ScannedDriveType, 40);
    EXPECT_EQ(Project.ScannedControlMode, 0);
    EXPECT_EQ(Project.SelectionDriveTypeIndex, DriveTypePosition(40));
    EXPECT_EQ(Project.SelectionFirmwareIndex, 0);
    EXPECT_EQ(Project.DriveTypeCode, 4);
    // The buttons are enabled again once the scan ends.
    EXPECT_TRUE(DriveSetup().ButtonsEnabled);

    // Mode 0 shows the result in the lists.
    ASSERT_TRUE(scandriveprocedure(0));
    EXPECT_EQ(DriveSetup().DriveTypePosition, DriveTypePosition(40));
}

// An unknown capacity shows a message and fails. A station that is gone fails silently and sets
// both scanned values to -1.
TEST_F(DriveSetupTest, AnUnknownOrSilentDriveEndsTheScan) {
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("DRIVE MODEL NOT SUPPORTED by PROGRAM!"));
        Drive().SetRegister(1, RegInverterCapacity, 99);
        EXPECT_FALSE(scandriveprocedure(1));
        // The unsupported model stops the scan before ScannedDriveType is written, so it keeps 0.
        EXPECT_EQ(Project.ScannedDriveType, 0);
    }
    ScriptedUi ui;
    Drive().RemoveStation(1);
    EXPECT_FALSE(scandriveprocedure(1));
    EXPECT_EQ(Project.ScannedFirmware, -1);
    EXPECT_EQ(Project.ScannedDriveType, -1);
    EXPECT_TRUE(DriveSetup().ButtonsEnabled);
    // Unlike the unsupported model, a drive that does not answer shows no message at all.
    EXPECT_TRUE(ui.Shown().empty());
}

// Show marks the setup as cancelled, so closing the form without Accept counts as a cancel. Accept
// clears that mark.
TEST_F(DriveSetupTest, AcceptWithoutAChangeAsksNothingAndRebuildsNothing) {
    ScriptedUi ui;
    // ParametersModified starts at 1 because a confirmed change resets it to 0. It staying at 1
    // shows that nothing was rebuilt.
    Info.ParametersModified = 1;
    DriveSetupFormShow();
    EXPECT_EQ(Project.DriveSetupCancelled, 1);
    EXPECT_TRUE(DriveSetupAccept());
    EXPECT_EQ(Project.DriveSetupCancelled, 0);
    EXPECT_EQ(Info.ParametersModified, 1);
    EXPECT_TRUE(LogTexts().isEmpty());
}

// A changed selection asks for confirmation. No keeps the project and logs nothing. Yes logs the
// new drive type and software text, applies code 40 and its position, and resets
// ParametersModified.
TEST_F(DriveSetupTest, AChangeIsLoggedOnlyAfterTheUserConfirmsIt) {
    Info.ParametersModified = 1;
    DriveSetupFormShow();
    DriveSetupSelectDriveType(DriveTypePosition(40));
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("DRIVE SETUP HAS BEEN CHANGED*"), Answer::No);
        EXPECT_FALSE(DriveSetupAccept());
        EXPECT_TRUE(LogTexts().isEmpty());
        EXPECT_EQ(Project.DriveTypeCode, 4);
    }
    ScriptedUi ui;
    ui.Expect(QStringLiteral("DRIVE SETUP HAS BEEN CHANGED*"), Answer::Yes);
    EXPECT_TRUE(DriveSetupAccept());
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Drive setup changed to: ") + DriveTypeText(40) +
                                      QStringLiteral(", Software: ") + Model.FirmwareList[0]->Text});
    EXPECT_EQ(Project.DriveTypeCode, 40);
    EXPECT_EQ(Project.DriveTypeIndex, DriveTypePosition(40));
    EXPECT_EQ(Info.ParametersModified, 0);
}

TEST_F(DriveSetupTest, CancelPutsTheSavedPositionsBack) {
    ScriptedUi ui;
    DriveSetupFormShow();
    DriveSetupSelectDriveType(DriveTypePosition(40));
    // Position 1000 is beyond the list, so the earlier selection of 40 stays.
    DriveSetupSelectDriveType(1000); // no such position: ignored
    EXPECT_EQ(DriveSetup().DriveTypePosition, DriveTypePosition(40));
    // Cancel puts back position 0, the one Show saved for drive type 4, and leaves the project
    // untouched.
    DriveSetupCancel();
    EXPECT_EQ(Project.DriveSetupCancelled, 1);
    EXPECT_EQ(DriveSetup().DriveTypePosition, 0);
    EXPECT_EQ(Project.DriveTypeCode, 4);
}

// The standard software with the transparent variant asks for list position 1, which exists only
// when a flash file was found: without one the list stays at position 0.
TEST_F(DriveSetupTest, APositionThatDoesNotExistIsNeverSelected) {
    ScriptedUi ui;
    Options.StandardSoftware = 1;
    Options.TransparentSoftware = 1;
    // The precondition is that only the standard firmware entry exists.
    ASSERT_EQ(Model.FirmwareCount, 1);
    DriveSetupFormShow();
    EXPECT_EQ(DriveSetup().FirmwarePosition, 0);
    // With its single entry, the firmware list is shown disabled.
    EXPECT_FALSE(DriveSetup().FirmwareListEnabled);
    EXPECT_TRUE(DriveSetupAccept());
    EXPECT_EQ(Project.FirmwareIndex, 0);

    // A second entry makes position 1 exist, and Show then selects it.
    AddFirmwareEntry(2, 211, QStringLiteral("2.11 Special"));
    DriveSetupFormShow();
    EXPECT_EQ(DriveSetup().FirmwarePosition, 1);
}

// Applying compares with the project's identity as it is now, whatever positions were
// remembered before.
TEST_F(DriveSetupTest, ApplyingComparesWithTheCurrentIdentity) {
    ScriptedUi ui;
    Info.ParametersModified = 1;
    // The project already has the selection: nothing is rebuilt although the lists showed
    // another drive type before.
    DriveSetup().DriveTypePosition = DriveTypePosition(40);
    // Selection indices of 0 match the project's current identity, so Transfer_ScanData_to_Table
    // rebuilds nothing and only moves the list back to position 0.
    Project.SelectionDriveTypeIndex = 0;
    Project.SelectionFirmwareIndex = 0;
    Transfer_ScanData_to_Table();
    EXPECT_EQ(Info.ParametersModified, 1);
    EXPECT_EQ(DriveSetup().DriveTypePosition, 0);

    // The project changed elsewhere while the lists still show the selection: applied.
    Project.DriveTypeCode = 40;
    Project.DriveTypeIndex = DriveTypePosition(40);
    Transfer_ScanData_to_Table();
    EXPECT_EQ(Project.DriveTypeCode, 4);
    EXPECT_EQ(Info.ParametersModified, 0);
}

TEST_F(DriveSetupTest, AFlashFileThatCannotBeActivatedFallsBackToTheStandardSoftware) {
    // Flash number 211 corresponds to the file name 0211.NVF, zero-padded to four digits; 321
    // gives 0321.NVF the same way.
    AddFirmwareEntry(2, 211, QStringLiteral("2.11 Special")); // no file 0211.NVF anywhere
    DriveSetupFormShow();
    DriveSetupSelectFirmware(1);
    ScriptedUi ui;
    // Yes is answered to every message, so the whole confirm-then-fall-back sequence runs without
    // a script.
    ui.AllowAnyMessage(Answer::Yes);
    EXPECT_TRUE(DriveSetupAccept());
    EXPECT_TRUE(ui.ShownTexts().contains(QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!")));
    EXPECT_EQ(Project.FirmwareIndex, 0);
    EXPECT_EQ(Project.FlashNumber, 0);
    EXPECT_EQ(DriveSetup().FirmwarePosition, 0);
    const QStringList log = LogTexts();
    // When the count differs, the streamed text prints all the log lines to show what was written.
    ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Drive setup changed to: ")));
    // The second line names the file that failed and the setup that was restored: drive type 4
    // with the first firmware entry.
    EXPECT_EQ(log[1], QStringLiteral("Flash file 0211.NVF not activated, drive setup changed to: ") +
                          DriveTypeText(4) + QStringLiteral(", Software: ") + Model.FirmwareList[0]->Text);
}

TEST_F(DriveSetupTest, TheFlashFileSkeletonIsAValidFlashFileInTheDataFolder) {
    const QString path = Folders.DataFolder + QStringLiteral("/0321.NVF");
    {
        ScriptedUi ui;
        // An empty data folder would turn the path into /0321.NVF at the file-system root.
        ASSERT_FALSE(Folders.DataFolder.isEmpty());
        ASSERT_TRUE(CreateFlashFile(321)) << Folders.DataFolder.toStdString();
    }
    TextFileReader reader(path);
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    // The skeleton has 13 lines. Only the section headings and their values are checked; the lines
    // in between are not.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("[FLASH FILE INFORMATION]"));
    EXPECT_EQ(lines[2], QStringLiteral("FILE TYPE  : DO5146 FILE 1.22.00"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("DATE       : ")));
    EXPECT_EQ(lines[5], QStringLiteral("[FLASH NO.]"));
    EXPECT_EQ(lines[7], QStringLiteral("0321"));
    EXPECT_EQ(lines[9], QStringLiteral("[FLASH NAME]"));
    EXPECT_EQ(lines[11], QStringLiteral("Special software file"));
    {
        ScriptedUi ui;
        // The file just written must load back through LoadFlashFile.
        EXPECT_TRUE(LoadFlashFile(QStringLiteral("0321.NVF"), 0));
    }
    // SkeletonFirmwareText is checked on a three-digit and a one-digit flash number.
    EXPECT_EQ(SkeletonFirmwareText(321), QStringLiteral("03.21 Firmware"));
    EXPECT_EQ(SkeletonFirmwareText(5), QStringLiteral("0000.05 Firmware"));

    // An existing file is replaced only when the user agrees.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Four bytes are written, so a size of 4 afterwards proves that answering No left the file
    // unchanged.
    file.write("mine");
    file.close();
    ScriptedUi ui;
    ui.Expect(QStringLiteral("0321.NVF already exists!, Overwrite?"), Answer::No);
    EXPECT_FALSE(CreateFlashFile(321));
    EXPECT_EQ(QFileInfo(path).size(), 4);
}

// A drive whose firmware is not in the list: with the skeleton made, the list grows and the
// scanned firmware is selected, but the project keeps its firmware until it is applied.
TEST_F(DriveSetupTest, ADriveFirmwareMissingFromTheListOffersTheSkeleton) {
    Model.FirmwareList[0]->FlashNumber = 7; // the drive's 0 is then unknown
    Project.FlashNumber = 7;
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Firmware Version not supported by program!, Create flash file?"),
                  Answer::No);
        // Refusing the skeleton ends the scan unsuccessfully.
        EXPECT_FALSE(scandriveprocedure(1));
    }
    ScriptedUi ui;
    ui.Expect(QStringLiteral("Firmware Version not supported by program!, Create flash file?"), Answer::Yes);
    ui.Expect(QStringLiteral("Flash file created!*"));
    // Accepting writes 0000.NVF for the drive's flash number 0, adds it as list entry 1 and
    // selects it.
    ASSERT_TRUE(scandriveprocedure(1));
    ASSERT_EQ(Model.FirmwareCount, 2);
    EXPECT_EQ(Model.FirmwareList[1]->FlashNumber, 0);
    EXPECT_EQ(Model.FirmwareList[1]->Text, QStringLiteral("0000.00 Firmware"));
    EXPECT_EQ(Project.SelectionFirmwareIndex, 1);
    EXPECT_EQ(Project.FlashNumber, 7);
    EXPECT_EQ(Project.FirmwareIndex, 0);
    EXPECT_TRUE(QFileInfo::exists(Folders.DataFolder + QStringLiteral("/0000.NVF")));
    // TearDown removes only 0321.NVF, so this test deletes its own file.
    QFile::remove(Folders.DataFolder + QStringLiteral("/0000.NVF"));
}
