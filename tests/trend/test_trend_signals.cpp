// The trend signal list and the conversion of raw readings.
#include "trend_test_util.h"

#include "trend/trend_messages.h"

using namespace voradi;
using namespace voradi::test;

namespace {

using TrendSignalsTest = TrendTest;

// Turns a list item into its monitor entry; the test edits Scale, MinValue and Kind through this
// reference.
MonitorSignal& Entry(int item) {
    return *TrendListEntry(item);
}
// Maps a list item to its position in TrendSignalList; ScaleTrendValue and the other calls below
// take that position.
int Position(int item) {
    return Model.TrendSignalList[item];
}

} // namespace

TEST_F(TrendSignalsTest, ListsEveryBuiltInSignalWithTheNoSignalRowFirst) {
    // The built project gives 19 rows, the no-signal row included.
    EXPECT_EQ(Model.TrendSignalCount, 19);
    const QStringList names = TrendSignalNames();
    EXPECT_EQ(names.first(), QStringLiteral("NOT USED"));
    EXPECT_EQ(names[kItemOutputFrequency], QStringLiteral("Output Frequency"));
    EXPECT_EQ(names[kItemDI1], QStringLiteral("Input terminal DI1"));
    // Building the list in SetUp leaves trend polling off.
    EXPECT_EQ(Link.TrendPolling, 0);
}

TEST_F(TrendSignalsTest, LeavesOutSignalsOfOtherModesFirmwaresAndTypes) {
    // Leaving the signal out of the current control mode is enough to drop it from the list.
    Model.SignalTable[kItemOutputVoltage]->InMode[Project.ControlModeIndex] = 0; // other control mode only
    Model.SignalTable[kItemDcBus]->Kind = 5; // a type the recorder does not convert
    ASSERT_TRUE(BuildTrendSignalList('U', QStringLiteral("01")));
    // Two signals were excluded, so 19 becomes 17.
    EXPECT_EQ(Model.TrendSignalCount, 17);
    EXPECT_FALSE(TrendSignalNames().contains(QStringLiteral("Output Voltage")));
    EXPECT_FALSE(TrendSignalNames().contains(QStringLiteral("DC Bus Voltage")));

    ScriptedUi ui;
    // Clearing the current firmware bit on every signal leaves no signal, so the build fails and
    // reports it.
    for (int i = 0; i < Model.SignalCount; ++i)
        Model.SignalTable[i]->FirmwareSet.reset(static_cast<size_t>(Project.FirmwareIndex));
    ui.Expect(QLatin1String(msg::kNoTrendSignals));
    EXPECT_FALSE(BuildTrendSignalList('U', QStringLiteral("01")));
    EXPECT_EQ(Model.TrendSignalCount, 0);
    // With the list empty, channel 1 has no entry.
    EXPECT_EQ(ChannelEntry(1), nullptr);
}

TEST_F(TrendSignalsTest, ScalesRawReadingsByDisplayType) {
    struct Case {
        const char* what;
        int item;
        float minValue;
        float scale;
        uint16_t raw;
        double expected;
    };
    // Traces: 0xFFFF is 65535 and 65535/100 gives 655.35; with a negative minimum 0xFFFF reads as
    // signed -1 and its magnitude is 0.01; 0xFFF6 reads as -10, giving -1.0 with a negative
    // minimum and 65526/10 = 6552.6 with minimum 0; 123/10 gives 12.3.
    const Case cases[] = {
        {"frequency", kItemOutputFrequency, 0, 100, 6000, 60.0},
        {"frequency, full word", kItemOutputFrequency, 0, 100, 0xFFFF, 655.35},
        {"frequency with a negative minimum: magnitude", kItemOutputFrequency, -180, 100, 0xFFFF, 0.01},
        {"type 0, negative minimum", kItemDcBus, -100, 10, 0xFFF6, -1.0},
        {"type 0, minimum 0", kItemDcBus, 0, 10, 0xFFF6, 6552.6},
        {"current", kItemOutputCurrent, 0, 10, 123, 12.3},
    };
    for (const Case& c : cases) {
        Entry(c.item).MinValue = c.minValue;
        Entry(c.item).Scale = c.scale;
        EXPECT_NEAR(ScaleTrendValue(Position(c.item), c.raw), c.expected, 1e-3) << c.what;
        // Scaling also stores the result in the entry's value for the current control mode.
        EXPECT_FLOAT_EQ(Entry(c.item).ModeValues[Project.ControlModeIndex], static_cast<float>(c.expected))
            << c.what;
    }
    // Type 7: counts of 8192 per rated current.
    Entry(kItemDcBus).Kind = 7;
    Entry(kItemDcBus).MinValue = 0;
    DriveRating.RatedCurrent = 16;
    // 8192 counts stand for the rated current, so 8192 with a rated current of 16 gives 16.0.
    EXPECT_DOUBLE_EQ(ScaleTrendValue(Position(kItemDcBus), 8192), 16.0);
}

TEST_F(TrendSignalsTest, AZeroScaleEndsTheProgram) {
    ScriptedUi ui;
    Entry(kItemDcBus).Scale = 0;
    EXPECT_THROW(ScaleTrendValue(Position(kItemDcBus), 1), FatalError);
    // The fatal message ends with the position of the bad entry.
    EXPECT_EQ(ui.LastFatal(), QLatin1String(msg::kTrendTableEntryError) + QString::number(Position(kItemDcBus)));
}

TEST_F(TrendSignalsTest, TerminalSignalsGiveTheirBit) {
    const MonitorSignal& di3 = Entry(kItemDI1 + 2); // bit 2
    // 4 is binary 100, so bit 2 is set and gives 1; 3 is binary 011 and gives 0.
    EXPECT_EQ(TerminalBit(di3, 4.0), 1.0);
    EXPECT_EQ(TerminalBit(di3, 3.0), 0.0);
}

TEST_F(TrendSignalsTest, ChannelsWithoutAValidSignalHaveNone) {
    // Positions for channels 1 to 6; with 19 rows valid positions run 1 to 19, so 2 through 20
    // pick the positions to test, and channel 7 has no entry at all.
    Trend.ChannelSignalPos = {1, kItemOutputFrequency + 1, 0, 99, -5, 20};
    EXPECT_FALSE(ChannelHasSignal(1)); // the no-signal row
    EXPECT_TRUE(ChannelHasSignal(2));
    EXPECT_FALSE(ChannelHasSignal(3));
    EXPECT_FALSE(ChannelHasSignal(4)); // outside the list
    EXPECT_FALSE(ChannelHasSignal(5));
    EXPECT_FALSE(ChannelHasSignal(6)); // one past the last item
    EXPECT_FALSE(ChannelHasSignal(7));
}

TEST_F(TrendSignalsTest, ChartValuesInPercentOfTheRange) {
    EXPECT_NEAR(ChartValue(1, 0, 60, 20, false), 33.3333, 1e-3); // not made an integer
    EXPECT_DOUBLE_EQ(ChartValue(1, 0, 60, 20, true), 20.0);
    Trend.Setup[0].ScaleActive = true;
    Trend.CustomScaleMin[0] = -50;
    Trend.CustomScaleMax[0] = 50;
    EXPECT_DOUBLE_EQ(ChartValue(1, 0, 60, 20.3, false), 41.0); // symmetric range: an integer
    Trend.CustomScaleMin[0] = 10;
    Trend.CustomScaleMax[0] = 110;
    // The range width is 100 and 60/100 of it gives 60; subtracting the minimum would give 50.
    EXPECT_DOUBLE_EQ(ChartValue(1, 0, 60, 60, false), 60.0); // the minimum is not subtracted
    Trend.CustomScaleMin[0] = 5;
    Trend.CustomScaleMax[0] = 5;
    // A range of zero width gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(ChartValue(1, 0, 60, 60, false), 0.0);
}
