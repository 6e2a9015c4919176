// A drive that answers late: a read reply does not say which register it answers, so a late
// reply must never be stored under the register of a later request. Every stored value equals
// its own register, or the entry is reported as not read. Neither a port opened again nor a write
// still unanswered lets a read take a value from before them, and a drive that answered every try
// late but fully gets no marker.
#include "link/comm_port.h"
#include "link/line_sync.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "link/transfer.h"
#include "model/entry_rules.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace voradi;
using namespace voradi::test;

namespace {

struct LateCase {
    int responseDelayMs; // watchdog interval: a reply wait ends after ten of them
    double lateness;     // reply lateness in reply timeouts
    bool ignoreOption;   // "Ignore parameter communication errors"
};

std::ostream& operator<<(std::ostream& os, const LateCase& c) {
    return os << c.responseDelayMs << "ms x" << c.lateness << (c.ignoreOption ? " ignore" : "");
}

// Numeric entries whose limits hold several distinct register words; each gets its own word.
struct Probe {
    int position;
    uint16_t reg;
    uint16_t word;
    float value;
};

class LateDriveTest : public ::testing::TestWithParam<LateCase> {
protected:
    void SetUp() override {
        EnsureApplication();
        FreshProject();
        Options.IgnoreCommErrors = GetParam().ignoreOption ? 1 : 0;
        Options.CheckLimitsOnRead = 0;
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        EventLog::Instance().Clear();
        LinkClock::Instance().SetWatchdogInterval(GetParam().responseDelayMs);
        // Two parameters for read all and a third for the single read; every other entry is
        // left out of the transfer.
        uint16_t word = 0x0111;
        for (int i = 1; i <= Model.ParameterCount; ++i) {
            ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i - 1)];
            const bool fits = e.Kind == Numeric && e.Scale > 0 && e.MinValue >= 0 &&
                              e.MaxValue * e.Scale >= word + 0x0300 && IsActiveInMode(e, VF) &&
                              probes.size() < 3;
            if (!fits) {
                e.Hidden = 1;
                continue;
            }
            probes.push_back({i, e.Register, word, static_cast<float>(word / e.Scale)});
            Drive().SetRegister(1, e.Register, word);
            word = static_cast<uint16_t>(word + 0x0111);
            if (probes.size() == 3) e.Hidden = 1; // the single read's register
        }
        ASSERT_EQ(probes.size(), 3u);
    }
    void TearDown() override { link.reset(); }
    SimDrive& Drive() { return link->Drive(); }

    // Every entry the last read all took holds its own register's value.
    void ExpectReadValuesAreTheirOwn(int expectedReceived) {
        int received = 0;
        for (size_t k = 0; k < 2; ++k) {
            const Probe& p = probes[k];
            if (!EntryReceived(p.position)) continue;
            ++received;
            EXPECT_FLOAT_EQ(Model.ParameterTable[static_cast<size_t>(p.position - 1)]->TransferValue, p.value)
                << "entry " << p.position;
        }
        if (expectedReceived >= 0) {
            EXPECT_EQ(received, expectedReceived);
        }
    }

    std::unique_ptr<SimLink> link;
    std::vector<Probe> probes;
};

TEST_P(LateDriveTest, NoValueIsStoredUnderAnotherRegister) {
    const LateCase c = GetParam();
    const int lateMs = static_cast<int>(std::lround(c.lateness * 10 * c.responseDelayMs));
    ScriptedUi ui;
    ui.AllowAnyCommError(CommErrorChoice::Abort);
    Drive().SetReplyLateness(lateMs);
    // The identity read: punctual where the option lets read all go on, late otherwise.
    if (c.ignoreOption) Drive().SetRegisterLateness(RegInverterCapacity, 0);
    uint16_t capacity = 0;
    const bool identity = ReadRegisterQuiet(1, RegInverterCapacity, capacity);
    if (c.ignoreOption) {
        EXPECT_TRUE(identity);
    }
    if (identity) {
        EXPECT_EQ(capacity, 4);
    }

    // Read all: a skipped entry is logged as not read; after Abort nothing more is read.
    const bool all = ReceiveAllParameters(VF);
    ExpectReadValuesAreTheirOwn(-1);
    for (size_t k = 0; k < 2; ++k) {
        const Probe& p = probes[k];
        const bool reported = SkippedReads().contains(
            CodeText(*Model.ParameterTable[static_cast<size_t>(p.position - 1)]) + QLatin1Char(' ') +
            Model.ParameterTable[static_cast<size_t>(p.position - 1)]->Name);
        if (all) {
            EXPECT_TRUE(EntryReceived(p.position) || reported) << "entry " << p.position;
        }
    }
    if (!all) {
        EXPECT_FALSE(ui.CommErrors().isEmpty()); // the user was told
    }

    // A single read: its own value, or the dialog.
    const int dialogsBefore = static_cast<int>(ui.CommErrors().size());
    uint16_t value = 0;
    if (ReadRegister(1, probes[2].reg, value)) {
        EXPECT_EQ(value, probes[2].word);
    } else {
        EXPECT_EQ(ui.CommErrors().size(), dialogsBefore + 1);
    }

    // The drive is punctual again: whatever late replies were still under way never reach the
    // next requests.
    Drive().SetReplyLateness(0);
    ASSERT_TRUE(ReceiveAllParameters(VF));
    ExpectReadValuesAreTheirOwn(2);
    ASSERT_TRUE(ReadRegister(1, probes[2].reg, value));
    EXPECT_EQ(value, probes[2].word);
}

INSTANTIATE_TEST_SUITE_P(Table, LateDriveTest,
                         ::testing::Values(LateCase{5, 1.2, false}, LateCase{5, 1.2, true},
                                           LateCase{5, 2.5, false}, LateCase{5, 2.5, true},
                                           LateCase{5, 6, false}, LateCase{5, 6, true},
                                           LateCase{25, 1.2, false}, LateCase{25, 1.2, true},
                                           LateCase{25, 2.5, false}, LateCase{25, 2.5, true},
                                           LateCase{25, 6, false}, LateCase{25, 6, true}));

// One register stalls: the drive holds its replies back and sends them just before it answers
// the station's next request, while the link already reads the registers after it. The stalled
// register is reported as not read, its replies land nowhere, and every register read holds its
// own value. A register that was not read is reported; on a busy machine that may be a punctual
// one too, which the test leaves to the scheduler.
TEST(LateRegister, AStallingRegisterIsSkippedAndItsReplyLandsNowhere) {
    EnsureApplication();
    FreshProject();
    Options.IgnoreCommErrors = 1;
    Options.CheckLimitsOnRead = 0;
    SimLink link({1});
    LinkClock::Instance().SetWatchdogInterval(5);
    ScriptedUi ui;
    // Distinct words in every parameter register.
    std::vector<std::pair<int, float>> expected;
    uint16_t word = 0x0101;
    for (int i = 1; i <= Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i - 1)];
        if (!(e.Kind == Numeric && e.Scale > 0 && e.MinValue >= 0 && e.MaxValue * e.Scale >= word + 16 &&
              IsActiveInMode(e, VF) && expected.size() < 8)) {
            e.Hidden = 1;
            continue;
        }
        link.Drive().SetRegister(1, e.Register, word);
        expected.push_back({i, static_cast<float>(word / e.Scale)});
        word = static_cast<uint16_t>(word + 1);
    }
    ASSERT_GE(expected.size(), 4u);
    const int stalled = expected[1].first;
    link.Drive().HoldReplies(1, Model.ParameterTable[static_cast<size_t>(stalled - 1)]->Register);
    ASSERT_TRUE(ReceiveAllParameters(VF));
    EXPECT_FALSE(EntryReceived(stalled));
    // A register read after it was answered after the held replies had gone out.
    if (std::any_of(expected.begin() + 2, expected.end(), [](const auto& p) { return EntryReceived(p.first); })) {
        EXPECT_EQ(link.Drive().HeldReplies(), 0);
    }
    const QStringList skipped = SkippedReads();
    for (const auto& [position, value] : expected) {
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(position - 1)];
        const bool received = EntryReceived(position);
        EXPECT_EQ(skipped.count(CodeText(e) + QLatin1Char(' ') + e.Name), received ? 0 : 1) << position;
        if (received) {
            EXPECT_FLOAT_EQ(e.TransferValue, value) << position;
        }
    }
}

// Replies still owed when the port is closed and opened again (as Accept, Test and Automatic of
// the communications setup do): no read after the reopen takes one of them, neither for another
// register nor for the register they answer, which changed while the port was closed.
TEST(LateReplies, AReopenedPortNeverYieldsAValueFromBeforeIt) {
    const struct {
        int watchdogMs;
        int lateMs;
    } cases[] = {{5, 300}, {10, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watchdogMs);
        EnsureApplication();
        SetGlobalDefaults();
        SimLink link({1});
        SerialSettings pty;
        pty.PortName = link.Drive().SlavePath();
        ProgramPort(pty);
        LinkClock::Instance().SetWatchdogInterval(c.watchdogMs);
        link.Drive().SetRegister(1, 0x0100, 10256);
        link.Drive().SetRegister(1, 0x0101, 10257);
        ScriptedUi ui;
        ui.AllowAnyCommError(CommErrorChoice::Retry);
        link.Drive().SetReplyLateness(c.lateMs);
        uint16_t value = 0;
        for (int i = 0; i < 2; ++i)
            if (ReadRegisterQuiet(1, 0x0100, value)) EXPECT_EQ(value, 10256);
        CloseCommPort();
        link.Drive().SetRegister(1, 0x0100, 10300);
        DelayTicks(20);
        OpenCommPort();
        ASSERT_EQ(Link.PortOpen, 1);
        link.Drive().SetReplyLateness(0);
        ASSERT_TRUE(ReadRegister(1, 0x0100, value));
        EXPECT_EQ(value, 10300);
        ASSERT_TRUE(ReadRegister(1, 0x0101, value));
        EXPECT_EQ(value, 10257);
        ProgramPort(SettingsFromComm());
    }
}

// A read, a write to the same register and the read again. The first read's reply comes after
// its tries, the write's replies are lost although the drive takes the value: the second read
// never returns the value from before the write.
TEST(LateReplies, AReadNeverReturnsAValueFromBeforeAWriteToItsRegister) {
    const struct {
        int watchdogMs;
        int lateMs; // the first read's reply: after the read and the write have given up
    } cases[] = {{5, 600}, {10, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watchdogMs);
        EnsureApplication();
        SetGlobalDefaults();
        SimLink link({1});
        LinkClock::Instance().SetWatchdogInterval(c.watchdogMs);
        link.Drive().SetRegister(1, 0x0100, 10256);
        ScriptedUi ui;
        ui.AllowAnyCommError(CommErrorChoice::Retry);
        const Fault drop{FaultKind::Drop, 0};
        link.Drive().InjectFaults({{FaultKind::Late, c.lateMs}, drop, drop, drop, drop, drop, drop});
        uint16_t value = 0;
        if (ReadRegisterFast(1, 0x0100, value)) EXPECT_EQ(value, 10256);
        EXPECT_FALSE(WriteRegisterQuiet(1, 0x0100, 777));
        EXPECT_EQ(link.Drive().Register(1, 0x0100), 777);
        ASSERT_TRUE(ReadRegister(1, 0x0100, value));
        EXPECT_EQ(value, 777);
    }
}

// Every try of a read answered, but late: the replies of the tries come together, during the
// last try's wait or after the read gave up. Once they are all in, the link knows that nothing is
// owed any more, and the next read of another register goes out alone.
TEST(LateReplies, ADriveThatAnsweredEveryTryGetsNoMarker) {
    const struct {
        int watchdogMs;
        int lateMs; // the first try's reply; the later tries' replies wait for it
    } cases[] = {{10, 150}, {5, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lateMs);
        EnsureApplication();
        SetGlobalDefaults();
        SimLink link({1});
        LinkClock::Instance().SetWatchdogInterval(c.watchdogMs);
        link.Drive().SetRegister(1, 0x0400, 1111);
        link.Drive().SetRegister(1, 0x0401, 2222);
        ScriptedUi ui;
        link.Drive().InjectFaults({{FaultKind::Late, c.lateMs}});
        uint16_t value = 0;
        const bool read = ReadRegisterQuiet(1, 0x0400, value);
        if (read) EXPECT_EQ(value, 1111);
        const int tries = Link.CommRetryCount + (read ? 1 : 0);
        // Until the drive has read every try and the program every reply.
        const int64_t deadline = MonotonicNs() + 10'000'000'000LL;
        const auto settled = [&link, tries] {
            return link.Drive().RequestCount() == tries && link.Drive().RepliesWritten() == tries &&
                   link.Drive().BytesUnread() == 0;
        };
        WaitUntil([&] { return settled() || MonotonicNs() > deadline; });
        ASSERT_TRUE(settled());
        link.Drive().ClearRequests();
        ASSERT_TRUE(ReadRegister(1, 0x0401, value));
        EXPECT_EQ(value, 2222);
        ASSERT_EQ(link.Drive().RequestCount(), 1);
        EXPECT_EQ(link.Drive().Requests()[0].reg, 0x0401);
        EXPECT_EQ(LineOf(1).lateReplies, tries - (read ? 1 : 0)); // each reply accounted for once
    }
}

} // namespace
