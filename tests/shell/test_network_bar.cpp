// The network bar's "Go!": which item does what, and the station it picks.
#include "drive_test_fixture.h"
#include "shell/network_bar.h"

using namespace voradi;
using namespace voradi::test;

// ParseGoItem takes the text after a station number and colon, in any letter case; firmware lines,
// lines without a colon right after the number and headings give None.
TEST(NetworkBar, ItemKinds) {
    struct Case {
        const char* text;
        GoItem item;
    } cases[] = {
        {"003: Parameters", GoItem::Parameters},        {"003: monitors", GoItem::Monitors},
        {"031: Trend Recorder", GoItem::TrendRecorder}, {"001: Operator Keypad", GoItem::OperatorKeypad},
        {"002: Diagnostics", GoItem::Diagnostics},      {"002: Firmware Rev.#0.00", GoItem::None},
        {"002 DO5146: 220V: 5 HP", GoItem::None},       {"DRIVE MASTER NETWORK", GoItem::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseGoItem(QLatin1String(c.text)), c.item) << c.text;
}

// Runs on DriveFixture's simulated drive, so reads reach a station only when an image is loaded
// for it.
class GoNetwork : public DriveFixture {};

TEST_F(GoNetwork, WindowItemsPickTheStationAndOpenTheirWindow) {
    QStringList run;
    auto runCommand = [&](const char* h) { run << QLatin1String(h); };
    Comm.StationAddress = 1;
    // A window item sets the station from its number, here 1 becomes 3, and runs that window's
    // command.
    GoNetworkCommand(QStringLiteral("003: Monitors"), runCommand);
    EXPECT_EQ(Comm.StationAddress, 3);
    EXPECT_EQ(run, QStringList{QStringLiteral("MonitorPanelClick")});
    // Items parsed as None leave the station at 3 and run nothing, so the command list keeps one
    // entry.
    GoNetworkCommand(QStringLiteral("004: Firmware Rev.#0.00"), runCommand);
    GoNetworkCommand(QStringLiteral("004 DO5146: 220V: 5 HP"), runCommand);
    EXPECT_EQ(Comm.StationAddress, 3);
    EXPECT_EQ(run.size(), 1);
}

TEST_F(GoNetwork, ParametersReadThePickedStationAndKeepProgramMemoryWhenTheReadFails) {
    Comm.ConnectionType = 2;
    Link.NetworkScanned = 1;
    ParameterEntry& b1 = *EntryByCode(QStringLiteral("Bn-01"));
    // 42 marks the program memory value, so the test can see whether a read replaced it.
    b1.ModeValues[VF] = 42;
    // Offline: said, nothing read.
    Link.IsOnline = 0;
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral(
            "You are currently OFFLINE, please go ONLINE to read all parameters from the drive."));
        GoNetworkCommand(QStringLiteral("001: Parameters"), nullptr);
    }
    // Offline, only the message is shown and no request reaches the drive.
    EXPECT_EQ(Drive().Requests().size(), 0u);
    // Station 9 is silent: the read fails and program memory stays.
    Link.IsOnline = 1;
    {
        ScriptedUi ui;
        ui.AllowAnyMessage(Answer::Ok);
        // No image is loaded for station 9, so the read fails; the station still changes to 9.
        GoNetworkCommand(QStringLiteral("009: Parameters"), nullptr);
    }
    EXPECT_EQ(Comm.StationAddress, 9);
    EXPECT_EQ(b1.ModeValues[VF], 42);
    // Station 1 answers: read without asking for a node.
    LoadDriveImage(Drive(), 1, VF, [](const ParameterEntry& e) {
        return e.GroupLetter == 'B' && e.Number == 1 ? 12.0f : e.ModeValues[VF];
    });
    {
        ScriptedUi ui;
        ui.AllowAnyMessage(Answer::Ok);
        GoNetworkCommand(QStringLiteral("001: Parameters"), nullptr);
    }
    EXPECT_EQ(b1.ModeValues[VF], 12);
    // A finished read logs the station it read from.
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Read settings from drive, address: 1")));
}
