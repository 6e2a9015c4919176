// The scan of a drive network against the simulated drive serving several stations on one line
// (absent stations stay silent), and the texts of the node trees.
#include "link/link_messages.h"
#include "link/link_port.h"
#include "link/network_scan.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace voradi;
using namespace voradi::test;

namespace {

class NetworkScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{2, 5});
        Link.IsOnline = 1;
        Link.NetworkScanCancel = 0;
        EventLog::Instance().Clear();
    }
    void TearDown() override { link.reset(); }

    std::set<int> ProbedStations() const {
        std::set<int> s;
        for (const SimRequest& r : link->Drive().Requests())
            s.insert(r.station);
        return s;
    }

    std::unique_ptr<SimLink> link;
};

} // namespace

TEST_F(NetworkScanTest, FindsThePresentStationsWithTheirTypesUpToTheLimit) {
    link->Drive().SetRegister(5, RegInverterCapacity, 200); // a type the program does not know
    Options.MaxScanNodes = 6;
    QList<int> shown;
    NetworkScanView view;
    view.showStation = [&](int s) { shown << s; };
    EXPECT_TRUE(RunNetworkScan(view));
    EXPECT_EQ(PresentStations(), (QList<int>{2, 5}));
    EXPECT_EQ(Link.NetworkNodes[1].TypeText, DriveTypeText(4).left(20));
    EXPECT_EQ(Link.NetworkNodes[4].TypeText, DriveTypeText(200).left(20)); // still listed
    EXPECT_EQ(Link.NetworkScanned, 1);
    EXPECT_EQ(Link.NetworkNodesFound, 1);
    EXPECT_EQ(ProbedStations(), (std::set<int>{1, 2, 3, 4, 5, 6})); // 7 and above never probed
    // Each absent station costs its probe's seven tries and no more: two drive-type reads, then
    // five reads from the status register, of two registers (the line to it being out of step
    // after the drive-type reads, each is a marker). The drives that answer are never put back in
    // step, for the tries to absent stations are no concern of theirs. Only reads reach the line.
    std::map<int, QStringList> wire;
    for (const SimRequest& r : link->Drive().Requests())
        wire[r.station]
            << QStringLiteral("%1:%2x%3").arg(r.function).arg(r.reg, 4, 16, QLatin1Char('0')).arg(r.value);
    const QStringList absent = {"3:0101x1", "3:0101x1", "3:0020x2", "3:0020x2",
                                "3:0020x2", "3:0020x2", "3:0020x2"};
    for (int s : {1, 3, 4, 6})
        EXPECT_EQ(wire[s], absent) << "station " << s;
    for (int s : {2, 5})
        for (const QString& request : wire[s])
            EXPECT_TRUE(request.endsWith(QLatin1String("x1")))
                << "station " << s << " " << qPrintable(request);
    EXPECT_EQ(link->Drive().ReceivedFunctions(), std::set<uint8_t>{0x03});
    EXPECT_EQ(shown.first(), 1);
    EXPECT_EQ(LogTexts(), (QStringList{QStringLiteral("Network scan activated"),
                                       QStringLiteral("Network scan succesful")}));
    EXPECT_EQ(StationNodeText(2, 37), (QStringLiteral("002 DO5146: ") + DriveTypeText(4)).left(37));
    EXPECT_EQ(MainTreeItems(5).first(), QStringLiteral("005: Parameters"));
    EXPECT_EQ(MainTreeItems(5).last(), QStringLiteral("005: Firmware Rev.#0.00"));
}

TEST_F(NetworkScanTest, ACancelKeepsTheStationsFoundSoFar) {
    Options.MaxScanNodes = 8;
    NetworkScanView view;
    view.showStation = [](int s) {
        if (s == 4) Link.NetworkScanCancel = 1; // the user presses Cancel while 4 is probed
    };
    EXPECT_FALSE(RunNetworkScan(view));
    EXPECT_EQ(PresentStations(), QList<int>{2});
    EXPECT_FALSE(LogTexts().contains(QStringLiteral("Network scan succesful")));
    EXPECT_EQ(ProbedStations().count(6), 0u);
}

// Started inside another request's wait (a handler that bypassed the line rule), the scan's
// probes would be refused: it probes nothing, keeps the last result and says why.
TEST_F(NetworkScanTest, AScanInsideAnotherRequestKeepsTheLastResultAndSaysSo) {
    Options.MaxScanNodes = 6;
    Link.NetworkScanned = 1;
    Link.NetworkNodes[1].Present = 1; // the last scan found station 2
    // The drive holds the read's reply until the scan has run, so the scan starts inside the
    // read's wait however late the machine lets it; the wait outlasts any busy machine.
    LinkClock::Instance().SetWatchdogInterval(50);
    link->Drive().HoldReplies(2, RegStatus);
    QStringList shown;
    NetworkScanView view;
    view.information = [&](const QString& text) { shown << text; };
    bool result = true;
    QTimer::singleShot(5, [&] {
        result = RunNetworkScan(view);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (link->Drive().HeldReplies() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        link->Drive().ReleaseHeldReplies();
    });
    uint16_t status = 0;
    EXPECT_TRUE(ReadRegisterQuiet(2, RegStatus, status)); // the other window's request goes through
    EXPECT_FALSE(result);
    EXPECT_EQ(PresentStations(), QList<int>{2});
    EXPECT_EQ(Link.NetworkScanned, 1);
    EXPECT_EQ(shown, QStringList{QLatin1String(msg::ScanLineBusy)});
    EXPECT_EQ(LogTexts(), QStringList{QLatin1String(msg::ScanLineBusyLog)});
    EXPECT_EQ(link->Drive().RequestCount(), 1);
}

TEST(NetworkTexts, ThePickerTakesStationAndFirmwareNodesOnly) {
    struct Case {
        const char* text;
        int station;
    } cases[] = {
        {"007 DO5146: 220V: 5 HP", 7},
        {"012: Firmware Rev.#0.00", 12},
        {"012: FIRMWARE REV.#0.00", 12},
        {"DRIVE MASTER NETWORK", -1},
        {"", -1},
        {"003: Monitors", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickedStationOfText(QLatin1String(c.text)), c.station) << c.text;
}
