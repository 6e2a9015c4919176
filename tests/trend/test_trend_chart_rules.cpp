// The trend recorder window's headless rules: time base, labels, cursor readout, custom range
// edits, settings, node lists, demonstration wave and picture names.
#include "trend_test_util.h"

#include "model/settings_store.h"
#include "trend/trend_chart_rules.h"
#include "trend/trend_window_messages.h"

#include <QSettings>

using namespace voradi;
using namespace voradi::test;

namespace {

using TrendChartRulesTest = TrendTest;

// Raw INI access in these tests goes through the same group prefix that ReadTrendSettings and
// WriteTrendSettings use, so "OSC/Grid" becomes the group, a slash, and "OSC/Grid".
QString Key(const QString& name) {
    return QLatin1String(kKeyTrendSettings) + QLatin1Char('/') + name;
}

} // namespace

// The item picks a full span from a list of 20, and the knob is a percentage of it: item 2 is
// 0.00034722 days, or 30 s, so knob 10 gives 3 s and the label "3.0 s".
TEST_F(TrendChartRulesTest, TimeBaseSpansAndLabels) {
    struct Case {
        int item, knob;
        double days;
        const char* label;
    };
    const Case cases[] = {
        {2, 10, 0.00034722 / 10, "3.0 s"},   {19, 100, 0.9999936, "24.0 hr"}, {1, 50, 0.00023148 / 2, "10.0 s"},
        {3, 25, 0.00069444 / 4, "0.3 min"},  {14, 100, 0.0833328, "2.0 hr"},  {0, 1, 0.0000011574, "0.1 s"},
        {-1, 50, 0.000034722, ""},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TimeBaseSpanDays(c.item, c.knob), c.days, 1e-12) << c.item;
        EXPECT_EQ(TimeBaseLabel(c.item, c.knob), QLatin1String(c.label)) << c.item;
    }
    EXPECT_EQ(TimeBaseItems().size(), 20);
    EXPECT_EQ(TimeBaseItems()[13], QStringLiteral("1 hr"));
    EXPECT_EQ(TimeBaseItems()[19], QStringLiteral("24 hrs"));
}

TEST_F(TrendChartRulesTest, ReadoutDecimalsByScale) {
    // The decimals do not follow the size of the scale: 1000 and 95 give 2, 50 gives 5, 90 gives
    // 9, and 0 gives 0.
    const std::pair<float, int> cases[] = {{100, 2}, {10, 1}, {1, 0}, {1000, 2}, {50, 5}, {90, 9}, {95, 2}, {0, 0}};
    for (const auto& [scale, decimals] : cases)
        EXPECT_EQ(ReadoutDecimals(scale), decimals) << scale;
}

TEST_F(TrendChartRulesTest, ReadoutShowsThePlottedValue) {
    const MonitorSignal& freq = *TrendListEntry(kItemOutputFrequency); // Scale 100, "Hz"
    const PlotRange range{0, 60};
    // Percent mode: 33.33 % of 0..60 reads back as 20.00.
    EXPECT_EQ(ReadoutText(1, &freq, true, ChartValue(1, 0, 60, 20, false), range, false),
              QStringLiteral("1: 20.00 ") + freq.Unit);
    // Custom range -50..50 ticked: the plotted 41 % reads 20.50, without a second factor of max / 100.
    Trend.Setup[1].ScaleActive = true;
    Trend.CustomScaleMin[1] = -50;
    Trend.CustomScaleMax[1] = 50;
    EXPECT_EQ(ChartValue(2, 0, 60, 20.3, false), 41.0);
    // With the custom range ticked, the readout is the percentage times the custom maximum over
    // 100: 41 × 50 / 100 = 20.5.
    EXPECT_NEAR(ReadoutValue(2, 41.0, range, false), 20.5, 1e-9);
    // Custom range 10..110: the minimum is neither subtracted nor added.
    Trend.CustomScaleMin[1] = 10;
    Trend.CustomScaleMax[1] = 110;
    EXPECT_NEAR(ReadoutValue(2, ChartValue(2, 0, 60, 60, false), range, false), 60.0, 1e-9);
    // Real values, hidden channels, equal limits.
    EXPECT_DOUBLE_EQ(ReadoutValue(1, 17.5, range, true), 17.5);
    // An unshown channel and a missing signal both read as a dash, with no unit.
    EXPECT_EQ(ReadoutText(3, &freq, false, 10, range, false), QStringLiteral("3: -"));
    EXPECT_EQ(ReadoutText(4, nullptr, true, 10, range, false), QStringLiteral("4: -"));
    // A range whose limits are equal gives 0.0.
    EXPECT_DOUBLE_EQ(ReadoutValue(1, 50, PlotRange{5, 5}, false), 0.0);
}

TEST_F(TrendChartRulesTest, TerminalSignalsReadClosedOrOpen) {
    const MonitorSignal& di1 = *TrendListEntry(kItemDI1);
    // A Kind of 20 or more marks a terminal signal, whose value reads as Closed when non-zero and
    // Open at 0, with the signal's unit kept.
    ASSERT_GE(di1.Kind, 20);
    EXPECT_EQ(ReadoutText(5, &di1, true, 100, PlotRange{0, 1}, false), QStringLiteral("5: Closed ") + di1.Unit);
    EXPECT_EQ(ReadoutText(5, &di1, true, 0, PlotRange{0, 1}, false), QStringLiteral("5: Open ") + di1.Unit);
    EXPECT_EQ(ValueLabelText(2, di1, 1), QStringLiteral("2: Closed ") + di1.Unit);
    EXPECT_EQ(ValueLabelText(2, di1, 0), QStringLiteral("2: Open ") + di1.Unit);
}

TEST_F(TrendChartRulesTest, ValueAndRangeLabels) {
    const MonitorSignal& freq = *TrendListEntry(kItemOutputFrequency);
    EXPECT_EQ(ValueLabelText(1, freq, 20.0), QStringLiteral("1: 20.00 ") + freq.Unit);
    EXPECT_EQ(RangeLabelText(1, freq, 60.0, false), QStringLiteral("100% = 60.00 ") + freq.Unit);
    Trend.Setup[0].ScaleActive = true;
    Trend.Setup[0].UnitText = QStringLiteral("rpm");
    Trend.CustomScaleMax[0] = 1800;
    // An active custom scale swaps the signal's unit for UnitText while the value stays as given.
    EXPECT_EQ(ValueLabelText(1, freq, 20.0), QStringLiteral("1: 20.00 rpm"));
    // The 100% label shows the custom maximum, 1800, unless real values are on; then it shows the
    // signal's own maximum with the custom unit.
    EXPECT_EQ(RangeLabelText(1, freq, 60.0, false), QStringLiteral("100% = 1800.00 rpm"));
    EXPECT_EQ(RangeLabelText(1, freq, 60.0, true), QStringLiteral("100% = 60.00 rpm")); // real values: the max
}

TEST_F(TrendChartRulesTest, CustomRangeEdits) {
    ScriptedUi ui;
    QString text;
    // Above 2000: stored and shown as 2000.00.
    ASSERT_TRUE(CustomRangeEntered(1, true, QStringLiteral("2500"), text));
    EXPECT_EQ(text, QStringLiteral("2000.00"));
    EXPECT_DOUBLE_EQ(Trend.CustomScaleMax[0], 2000);
    ASSERT_TRUE(CustomRangeEntered(1, false, QStringLiteral("-3000"), text));
    EXPECT_EQ(text, QStringLiteral("-2000.00"));
    // Minimum above the maximum: the warning, the old minimum stays.
    ASSERT_TRUE(CustomRangeEntered(2, false, QStringLiteral("5"), text));
    ui.Expect(QLatin1String(msg::kOscRangeWarning));
    // Channel 2's maximum is still the default 100, so a minimum of 150 is refused and the earlier
    // 5 stays.
    EXPECT_FALSE(CustomRangeEntered(2, false, QStringLiteral("150"), text));
    EXPECT_DOUBLE_EQ(Trend.CustomScaleMin[1], 5);
    ui.Expect(QLatin1String(msg::kOscRangeWarning));
    EXPECT_FALSE(CustomRangeEntered(2, true, QStringLiteral("4"), text));
    EXPECT_DOUBLE_EQ(Trend.CustomScaleMax[1], 100);
    ui.VerifyAllShown();
    // A text that is not wholly a number changes nothing: the range in force is shown again.
    for (const char* typed : {"12,5", "1e3", "abc", "", "7x"}) {
        ASSERT_TRUE(CustomRangeEntered(2, false, QLatin1String(typed), text)) << typed;
        EXPECT_DOUBLE_EQ(Trend.CustomScaleMin[1], 5) << typed;
        EXPECT_EQ(text, QStringLiteral("5.00")) << typed;
    }
    // Surrounding spaces are trimmed before the text is parsed.
    ASSERT_TRUE(CustomRangeEntered(2, false, QStringLiteral(" 7 "), text));
    EXPECT_DOUBLE_EQ(Trend.CustomScaleMin[1], 7);
}

TEST_F(TrendChartRulesTest, SettingsDefaultsOnAFreshSystem) {
    const TrendDisplaySettings s = ReadTrendSettings();
    EXPECT_FALSE(s.Legend);
    EXPECT_FALSE(s.AmPm);
    EXPECT_EQ(s.Grid, 0);
    EXPECT_EQ(s.Colors, (std::array<uint32_t, 6>{16711680, 8388736, 16776960, 255, 0, 65280}));
    EXPECT_EQ(s.YScale, 0);
    // Time base 1 at knob 50 is the 10 s span from the time-base cases.
    EXPECT_EQ(s.TimeBase, 1);
    EXPECT_EQ(s.TimeBaseKnob, 50);
    EXPECT_TRUE(s.AutoY && s.MaxY && s.MinY);
    EXPECT_FALSE(s.RealVal);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.LineWidthItem[i], 1);
        EXPECT_EQ(s.MinText[i], QStringLiteral("0.00"));
        EXPECT_EQ(s.MaxText[i], QStringLiteral("100.00"));
        EXPECT_FALSE(s.ScaleActive[i]);
        EXPECT_TRUE(s.Unit[i].isEmpty());
    }
    // Windows colours are 0x00BBGGRR: blue, purple, aqua, red, black, lime.
    EXPECT_EQ(FromWindowsColor(16711680), QColor(0, 0, 255));
    EXPECT_EQ(FromWindowsColor(8388736), QColor(128, 0, 128));
    EXPECT_EQ(FromWindowsColor(16776960), QColor(0, 255, 255));
    EXPECT_EQ(FromWindowsColor(255), QColor(255, 0, 0));
    EXPECT_EQ(FromWindowsColor(65280), QColor(0, 255, 0));
    EXPECT_EQ(ToWindowsColor(QColor(255, 0, 0)), 255u);
}

TEST_F(TrendChartRulesTest, SettingsOutOfRangeGiveDefaultsAndSomeAreWrittenBack) {
    {
        QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
        // Keys with a number in them, such as SIGNAL3 and COLORSIG3, are one-based and land at
        // index 2 of the arrays.
        ini.setValue(Key(QStringLiteral("OSC/Grid")), QStringLiteral("6"));
        ini.setValue(Key(QStringLiteral("OSC/YSCALE")), QStringLiteral("2"));
        ini.setValue(Key(QStringLiteral("OSC/TIMEBASE")), QStringLiteral("7"));
        ini.setValue(Key(QStringLiteral("OSC/TIMEBASE_KNB")), QStringLiteral("0"));
        ini.setValue(Key(QStringLiteral("SIGNAL3/CHANNELLW3")), QStringLiteral("4"));
        ini.setValue(Key(QStringLiteral("COLORS/COLORSIG2")), QStringLiteral("255"));
        ini.setValue(Key(QStringLiteral("COLORS/COLORSIG3")), QStringLiteral("red"));
    }
    const TrendDisplaySettings s = ReadTrendSettings();
    EXPECT_EQ(s.Grid, 0);
    EXPECT_EQ(s.YScale, 0);
    EXPECT_EQ(s.TimeBase, 1); // a bad knob also resets the time base
    EXPECT_EQ(s.TimeBaseKnob, 50);
    // A line width out of range reads as 0, not as the fresh-system default of 1.
    EXPECT_EQ(s.LineWidthItem[2], 0);
    EXPECT_EQ(s.Colors[1], 255u);
    // A colour that is not a number falls back to that channel's default, aqua; a valid 255 is
    // kept.
    EXPECT_EQ(s.Colors[2], 16776960u);
    QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(Key(QStringLiteral("OSC/YSCALE"))).toString(), QStringLiteral("0"));
    EXPECT_EQ(ini.value(Key(QStringLiteral("OSC/TIMEBASE_KNB"))).toString(), QStringLiteral("50"));
    EXPECT_EQ(ini.value(Key(QStringLiteral("OSC/Grid"))).toString(), QStringLiteral("6")); // not written back
}

TEST_F(TrendChartRulesTest, SettingsRoundTripAndColoursApart) {
    TrendDisplaySettings s;
    s.Legend = s.AmPm = s.RealVal = true;
    s.AutoY = false;
    s.Grid = 5;
    s.YScale = 1;
    s.TimeBase = 19;
    s.TimeBaseKnob = 100;
    s.LineWidthItem[5] = 3;
    s.MinText[0] = QStringLiteral("-50.00");
    s.MaxText[0] = QStringLiteral("50.00");
    s.ScaleActive[0] = true;
    s.Unit[0] = QStringLiteral("rpm");
    s.Colors[0] = 0;
    // WriteTrendSettings leaves the colours untouched, and WriteTrendColor takes a one-based
    // channel, so 4 goes to Colors[3].
    WriteTrendSettings(s);
    WriteTrendColor(4, 123456);
    const TrendDisplaySettings r = ReadTrendSettings();
    EXPECT_TRUE(r.Legend && r.AmPm && r.RealVal);
    EXPECT_FALSE(r.AutoY);
    EXPECT_EQ(r.Grid, 5);
    EXPECT_EQ(r.YScale, 1);
    EXPECT_EQ(r.TimeBase, 19);
    EXPECT_EQ(r.TimeBaseKnob, 100);
    EXPECT_EQ(r.LineWidthItem[5], 3);
    EXPECT_EQ(r.MinText[0], QStringLiteral("-50.00"));
    EXPECT_TRUE(r.ScaleActive[0]);
    EXPECT_EQ(r.Unit[0], QStringLiteral("rpm"));
    EXPECT_EQ(r.Colors[0], 16711680u); // the close handler's write leaves the colours alone
    EXPECT_EQ(r.Colors[3], 123456u);
    QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
    // Flags are stored as "1", and each scale limit is stored as its text, so "50.00" is kept as
    // written.
    EXPECT_EQ(ini.value(Key(QStringLiteral("OSC/LEGEND"))).toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value(Key(QStringLiteral("SCALE/OSCALE1MAX"))).toString(), QStringLiteral("50.00"));
}

TEST_F(TrendChartRulesTest, NodeListTexts) {
    Link.NetworkNodes = {};
    for (int n : {2, 5, 17})
        Link.NetworkNodes[n - 1].Present = 1;
    Comm.StationAddress = 5;
    int selected = 0;
    EXPECT_EQ(TrendNodeItems(selected),
              (QStringList{QStringLiteral("Node 002"), QStringLiteral("Node 005"), QStringLiteral("Node 017")}));
    // The selection is the list position of the station address: station 5 is the second present
    // node.
    EXPECT_EQ(selected, 1);
    Comm.StationAddress = 9; // not present: the index found before stays
    selected = 1;
    TrendNodeItems(selected);
    EXPECT_EQ(selected, 1);
    Link.NetworkNodes[30].Present = 1;
    Comm.StationAddress = 31;
    EXPECT_EQ(TrendNodeItems(selected).last(), QStringLiteral("Node 031"));
    // Station 31 is the fourth present node, so the selection becomes 3.
    EXPECT_EQ(selected, 3);
    // The node table is emptied again so later tests start without nodes.
    Link.NetworkNodes = {};
}

TEST_F(TrendChartRulesTest, DemonstrationWaveHasAPeriodOf122Steps) {
    double value = 0;
    uint8_t falling = 0;
    std::vector<double> seen;
    for (int i = 0; i < 124; ++i) {
        // Each step moves the value by one toward 0 or 60 and uses the falling flag to remember
        // the direction; each end is held for one step before turning, so the wave repeats every
        // 122 steps.
        DemoWaveStep(value, falling);
        seen.push_back(value);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[59], 60);
    EXPECT_EQ(seen[60], 60); // the top is held once
    EXPECT_EQ(seen[61], 59);
    EXPECT_EQ(seen[119], 1);
    EXPECT_EQ(seen[120], 0);
    EXPECT_EQ(seen[121], 0); // the bottom is held once
    EXPECT_EQ(seen[122], 1);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 60);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 0);
}

TEST_F(TrendChartRulesTest, PictureNames) {
    bool wrong = false;
    // A different extension is replaced by the format's upper-case one and wrong is set; a
    // matching extension keeps wrong false.
    EXPECT_EQ(PictureFileNameFor(QStringLiteral("/t/chart.png"), PictureFormat::Bitmap, &wrong),
              QStringLiteral("/t/chart.BMP"));
    EXPECT_TRUE(wrong);
    EXPECT_EQ(PictureFileNameFor(QStringLiteral("/t/chart.wmf"), PictureFormat::Metafile, &wrong),
              QStringLiteral("/t/chart.WMF"));
    EXPECT_FALSE(wrong);
    EXPECT_EQ(PictureFileNameFor(QStringLiteral("/t/chart"), PictureFormat::Jpeg, &wrong), QStringLiteral("/t/chart.JPG"));
    EXPECT_FALSE(wrong);
    // A dot in the directory is not an extension, so ".JPG" is appended.
    EXPECT_EQ(PictureFileNameFor(QStringLiteral("/t.d/chart"), PictureFormat::Jpeg, &wrong),
              QStringLiteral("/t.d/chart.JPG"));
    EXPECT_FALSE(wrong);
    Info.CurrentFileName.clear();
    Info.ProjectName.clear();
    // With neither a file nor a project name, a fixed name with the format's extension is
    // proposed.
    EXPECT_EQ(ProposedPictureName(PictureFormat::Jpeg), QStringLiteral("NVPROJECT.JPG"));
    Info.ProjectName = QStringLiteral("Pump 3");
    // A project name is proposed as it stands, without an extension.
    EXPECT_EQ(ProposedPictureName(PictureFormat::Jpeg), QStringLiteral("Pump 3"));
    Info.CurrentFileName = QStringLiteral("/p/pump.NL5");
    // The current file name comes before the project name and is returned unchanged, extension
    // included.
    EXPECT_EQ(ProposedPictureName(PictureFormat::Metafile), QStringLiteral("/p/pump.NL5"));
}
