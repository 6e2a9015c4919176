// The drive services against the simulated drive: modes, status, the running check, the drive
// type and the identity shown in the drive recognition window.
#include "link/comm_messages.h"
#include "link/drive_services.h"
#include "link/register_map.h"
#include "link_test_util.h"
#include "model/builtin_lists.h"
#include "model/ticks.h"

using namespace voradi;
using namespace voradi::test;

namespace {

constexpr uint8_t kAbsent = 9;

struct FakeRecognition final : DriveRecognitionView {
    void SetFirmwareText(const QString& text) override { firmware = text; }
    void SetDriveTypeText(const QString& text) override { driveType = text; }
    void ShowModal() override { ++shown; }
    void CloseIfOpen() override { ++closed; }
    QString firmware = QStringLiteral("-");
    QString driveType = QStringLiteral("-");
    int shown = 0;
    int closed = 0;
};

class DriveServicesTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        BuildFirmwareList();
        BuildDriveTypeList();
        SetDriveRecognitionView(&view);
    }
    void TearDown() override {
        SetDriveRecognitionView(nullptr);
        LinkTest::TearDown();
    }
    // Requests to station since the last ClearRequests, where all of them went to it; waits
    // until the drive has read at least atLeast (the last try to an absent station may still be
    // on its way when the program gives up).
    int RequestsTo(uint8_t station, int atLeast = 0) const {
        link->Drive().WaitForRequests(atLeast);
        int n = 0;
        for (const SimRequest& r : link->Drive().Requests())
            n += r.station == station ? 1 : 0;
        return n;
    }
    FakeRecognition view;
};

} // namespace

TEST_F(DriveServicesTest, SwitchesBetweenProgramAndDriveMode) {
    ScriptedUi ui;
    Comm.StationAddress = 2;
    ASSERT_TRUE(SetDriveMode(0));
    EXPECT_EQ(Drive().Register(2, RegCommand), CommandDriveMode);
    ASSERT_TRUE(ReadProgramMode());
    EXPECT_EQ(Link.ProgramModeActive, 0);

    ASSERT_TRUE(SetDriveMode(1));
    EXPECT_EQ(Drive().Register(2, RegCommand), CommandProgramMode);
    ASSERT_TRUE(ReadProgramMode());
    EXPECT_EQ(Link.ProgramModeActive, 1);

    // Any other mode writes nothing.
    const int before = Drive().RequestCount();
    EXPECT_TRUE(SetDriveMode(2));
    EXPECT_EQ(Drive().RequestCount(), before);

    uint16_t status = 0;
    ASSERT_TRUE(ReadDriveStatus(status));
    EXPECT_EQ(status, StatusReadyBit);
    EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(DriveServicesTest, AStationThatDoesNotAnswerFailsSilentlyAfterFiveTries) {
    ScriptedUi ui;
    Comm.StationAddress = kAbsent;
    Link.ProgramModeActive = 1;
    EXPECT_FALSE(SetDriveMode(1));
    EXPECT_EQ(RequestsTo(kAbsent, 5), 5);
    EXPECT_FALSE(ReadProgramMode());
    EXPECT_EQ(Link.ProgramModeActive, 1); // unchanged
    EXPECT_FALSE(IsCustomVFPattern());
    EXPECT_TRUE(ui.Shown().empty());
    EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(DriveServicesTest, RefusesOnARunningDriveWithStopDriveFirst) {
    ScriptedUi ui;
    Comm.StationAddress = 1;
    uint8_t running = 9;
    EXPECT_TRUE(CheckDriveStopped());
    ASSERT_TRUE(ReadDriveRunning(running));
    EXPECT_EQ(running, 0);

    Drive().SetRegister(1, RegStatus, StatusRunningBit | StatusReverseBit | StatusDriveModeBit); // 0x0013
    ui.Expect(QString::fromLatin1(msg::kStopDriveFirst));
    EXPECT_FALSE(CheckDriveStopped());
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.Shown().at(0).kind, BoxKind::Warning);
    ASSERT_TRUE(ReadDriveRunning(running));
    EXPECT_EQ(running, 1);
}

TEST_F(DriveServicesTest, RunningChecksShowTheErrorDialogAndAbortGivesFalse) {
    ScriptedUi ui;
    Comm.StationAddress = kAbsent;
    ui.ExpectCommError(CommErrorChoice::Abort, QStringLiteral("No message received!"));
    EXPECT_FALSE(CheckDriveStopped());
    ui.ExpectCommError(CommErrorChoice::Abort);
    uint8_t running = 7;
    EXPECT_FALSE(ReadDriveRunning(running));
    EXPECT_EQ(running, 0);
}

TEST_F(DriveServicesTest, CustomVfPatternFromSn02) {
    ScriptedUi ui;
    Comm.StationAddress = 3;
    for (const auto& [value, custom] : {std::pair{0, false}, {3, false}, {4, true}, {5, true}}) {
        Drive().SetRegister(3, RegVfCurve, static_cast<uint16_t>(value));
        EXPECT_EQ(IsCustomVFPattern(), custom) << value;
    }
}

TEST_F(DriveServicesTest, DriveTypeIsTheKnownCodeZeroForAnUnknownOneAndMinusOneWithoutReply) {
    ScriptedUi ui;
    Drive().SetRegister(2, RegInverterCapacity, 17); // not a drive type of the list
    struct Case {
        uint8_t station;
        uint8_t fast;
        int32_t expected;
        int requests;
    };
    for (const Case& c :
         {Case{1, 0, 4, 1}, Case{2, 0, 0, 1}, Case{kAbsent, 0, -1, 5}, Case{kAbsent, 1, -1, 2}}) {
        Drive().ClearRequests();
        view.closed = 0;
        Link.CommBusy = 1;
        // A drive that answers gets a reply wait no busy machine reaches, so its one try is
        // answered; an absent one the usual wait, as every try is waited out.
        LinkClock::Instance().SetWatchdogInterval(c.station == kAbsent ? 10 : 50);
        EXPECT_EQ(ReadDriveType(c.station, c.fast), c.expected) << int(c.station) << " fast " << int(c.fast);
        EXPECT_EQ(RequestsTo(c.station, c.requests), c.requests);
        EXPECT_EQ(Link.CommBusy, 0);
        EXPECT_EQ(view.closed, 1); // the recognition window is closed after every read
    }
    EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(DriveServicesTest, IdentityFillsTheRecognitionWindowAndShowsItWhenAsked) {
    ScriptedUi ui;
    Comm.StationAddress = 1;
    Drive().SetRegister(1, RegInverterCapacity, 4);
    Options.ShowScanInfo = 1;
    int32_t firmware = 9, driveType = 9;
    ReadDriveIdentity(firmware, driveType);
    EXPECT_EQ(firmware, 0);
    EXPECT_EQ(driveType, 4);
    EXPECT_EQ(view.firmware, Model.FirmwareList[0]->Text);
    EXPECT_EQ(view.driveType, DriveTypeText(4));
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(Link.CommBusy, 0);

    // An unknown code: 0 and the text the capacity table gives for it.
    Drive().SetRegister(1, RegInverterCapacity, 17);
    Options.ShowScanInfo = 0;
    ReadDriveIdentity(firmware, driveType);
    EXPECT_EQ(driveType, 0);
    EXPECT_EQ(view.driveType, DriveTypeText(0));
    EXPECT_EQ(view.shown, 1); // not shown again

    // A drive that does not answer: both -1, no window.
    Options.ShowScanInfo = 1;
    Comm.StationAddress = kAbsent;
    view.driveType = QStringLiteral("-");
    ReadDriveIdentity(firmware, driveType);
    EXPECT_EQ(firmware, -1);
    EXPECT_EQ(driveType, -1);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.driveType, QStringLiteral("-"));
    EXPECT_EQ(Link.CommBusy, 0);
}

TEST_F(DriveServicesTest, FirmwareQueryOnlySetsBusy) {
    Link.CommBusy = 0;
    EXPECT_EQ(ReadFirmwareVersion(), 0);
    EXPECT_EQ(Link.CommBusy, 1);
    EXPECT_EQ(Drive().RequestCount(), 0);
}

TEST_F(DriveServicesTest, InitializationWritesTheRestoreCodeInProgramMode) {
    ScriptedUi ui;
    Comm.StationAddress = 1;
    InitializeDriveParameters(8);
    EXPECT_EQ(Drive().Register(1, RegInitialize), 1110);
    EXPECT_EQ(LogTexts().last(),
              QStringLiteral("Drive parameters restored to default values (3-Wire 230/460V)"));

    // A drive that stays in DRIVE mode refuses.
    Drive().SetRegister(1, RegInitialize, 0);
    Drive().SetRegister(1, RegStatus, StatusReadyBit | StatusDriveModeBit);
    Drive().SetWriteException(1, RegCommand, 1);
    ui.Expect(QString::fromLatin1(msg::kInitNeedsProgramMode));
    InitializeDriveParameters(99);
    EXPECT_EQ(Drive().Register(1, RegInitialize), 0);
}
