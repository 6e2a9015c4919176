// The monitor panel's value rules: the scaler, meter ranges and sections, custom scaling, node
// texts, PID percentages, meter settings in the registry, the demonstration values and the
// ".NO5" setup files.
#include "model/data_model.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "monitor/monitor_file.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_panel.h"
#include "monitor/monitor_report.h"
#include "monitor/monitor_settings.h"
#include "monitor/monitor_values.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <set>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

namespace {

// SetUp runs the same resets before every test: application, global defaults, data model, monitor
// globals and monitor settings. Each case therefore starts from that state and not from whatever
// the previous test left in the shared globals.
class MonitorValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        ResetMonitorGlobals();
        ResetMonitorSettings();
    }
    // Row of a built-in signal by name.
    static int Row(const char* name) {
        // Rows are 1-based, so row r lives at SignalTable[r - 1]. An unknown name records a test
        // failure and returns 0, so a misspelt signal name is reported by name.
        for (int r = 1; r <= Model.SignalCount; ++r)
            if (Model.SignalTable[r - 1]->Name == QLatin1String(name)) return r;
        ADD_FAILURE() << "no signal " << name;
        return 0;
    }
};

// Lines are joined with CR LF and end with one more CR LF, then written as Latin-1. Returning the
// path lets a call be passed straight to the reader, as in the meter case below.
QString WriteText(const QString& path, const QStringList& lines) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return path;
}

} // namespace

// --- scaler ----------------------------------------------------------------------------------------

TEST_F(MonitorValuesTest, ScalerTable) {
    // The scaler reads these globals. The frequency and voltage maxima set here reappear as the
    // expected meter maxima 60 and 460 in the table.
    Mon.MonitorFrequencyDivisor = 100;
    Channels.SignalMaxFrequency = 60;
    Channels.SignalMaxVoltage = 460;
    struct Case {
        const char* signal;
        uint16_t raw;
        float minValue; // replaces the signal's minimum (negative readings)
        const char* text;
        int decimals;
        // A meterMax of -1 marks a case whose meter maximum is not checked.
        double meterMax;
    };
    // Worked cases: current 123 shows "12.3" with one decimal. Frequency 6000 with divisor 100
    // shows "60.00". Analog input 1023 shows "100.00". The same raw 65535 reads as 65535 or as -1
    // depending only on the signal's minimum.
    const Case cases[] = {
        {"Output Current", 123, 0, "12.3", 1, -1},
        {"Output Frequency", 6000, 0, "60.00", 2, 60},
        {"Frequency reference", 65436, -180, "1.00", 2, 60}, // the magnitude of -100
        {"Analog Input VIN/AIN", 1023, 0, "100.00", 2, 100},
        {"Output Voltage", 230, 0, "230", 0, 460},
        {"DC Bus Voltage", 65535, 0, "65535", 0, 800},     // unsigned with a minimum of 0
        {"DC Bus Voltage", 65535, -800, "-1", 0, 800},     // two's complement with a negative minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        const int row = Row(c.signal);
        // The table entry is shared by every case in the loop, so its minimum is saved here and
        // restored after the checks.
        const float keepMin = Model.SignalTable[row - 1]->MinValue;
        Model.SignalTable[row - 1]->MinValue = c.minValue;
        ScaleMonitorValue(row, c.raw);
        EXPECT_EQ(Mon.MonitorValueText, QLatin1String(c.text));
        EXPECT_EQ(Mon.MonitorDecimals, c.decimals);
        if (c.meterMax >= 0) {
            EXPECT_DOUBLE_EQ(Mon.MeterMax, c.meterMax);
        }
        // Besides the text, the scaled number is stored in the signal's value slot for the current
        // control mode. It must match Mon.MonitorValue.
        EXPECT_FLOAT_EQ(Model.SignalTable[row - 1]->ModeValues[Project.ControlModeIndex], Mon.MonitorValue);
        Model.SignalTable[row - 1]->MinValue = keepMin;
    }
    // The other divisors of frequency signals.
    const int freq = Row("Output Frequency");
    // Other frequency divisors take raw values in other units. Raw 15000 with divisor 30000 shows
    // "30.00", and raw 600 with divisor 7 shows "60.00", the same text that 6000 gives with
    // divisor 100.
    Mon.MonitorFrequencyDivisor = 30000;
    ScaleMonitorValue(freq, 15000);
    EXPECT_EQ(Mon.MonitorValueText, QStringLiteral("30.00"));
    Mon.MonitorFrequencyDivisor = 7;
    ScaleMonitorValue(freq, 600);
    EXPECT_EQ(Mon.MonitorValueText, QStringLiteral("60.00"));
}

TEST_F(MonitorValuesTest, ScalerDecimalsAndTypesWithoutValue) {
    // The pairs pin the boundaries. A scale up to 1 gives 0 decimals, up to 10 gives 1, up to 100
    // gives 2, up to 1000 gives 3, and anything larger gives 4. Each power of ten still belongs to
    // the lower count.
    const std::pair<double, int> decimals[] = {{1, 0}, {0.5, 0}, {2, 1}, {10, 1}, {11, 2}, {100, 2},
                                               {101, 3}, {1000, 3}, {1001, 4}, {10000, 4}, {50000, 4}};
    for (auto [scale, d] : decimals) EXPECT_EQ(DecimalsFromScale(scale), d) << scale;

    const int row = Row("Output Current");
    // A signal of kind 9 yields no text at all.
    Model.SignalTable[row - 1]->Kind = 9;
    ScaleMonitorValue(row, 10);
    EXPECT_TRUE(Mon.MonitorValueText.isEmpty());
    Model.SignalTable[row - 1]->Kind = 7; // current in 8192ths of the rated current
    // Worked number: raw 4096 is half of 8192, and half of the rated 16 is "8.0".
    DriveRating.RatedCurrent = 16;
    ScaleMonitorValue(row, 4096);
    EXPECT_EQ(Mon.MonitorValueText, QStringLiteral("8.0"));

    ScriptedUi ui;
    // A kind-3 signal with scale 0 is treated as a bad table entry. A fatal message ending in the
    // row number is shown, and FatalError is thrown.
    Model.SignalTable[row - 1]->Kind = 3;
    Model.SignalTable[row - 1]->Scale = 0;
    EXPECT_THROW(ScaleMonitorValue(row, 1), FatalError);
    EXPECT_EQ(ui.LastFatal(), QLatin1String(msg::MonTableEntryError) + QString::number(row));
}

// --- signal list -----------------------------------------------------------------------------------

TEST_F(MonitorValuesTest, SignalListHoldsTheAnalogMonitorsAndFollowsFirmwareAndMode) {
    QStringList names;
    // A freshly initialised model reports the list as outdated, so the first build always happens.
    ASSERT_TRUE(MonitorSignalListOutdated());
    ASSERT_TRUE(BuildMonitorSignalList(names));
    EXPECT_EQ(names.first(), QStringLiteral("NOT USED"));
    EXPECT_EQ(names.size(), 8); // NOT USED and U1-01..U1-07; the terminal bits are never listed
    // Marking the list built clears the flag. A later change of control mode index or flash number
    // sets it again, so the list is rebuilt whenever either changes.
    MonitorSignalListBuilt();
    EXPECT_FALSE(MonitorSignalListOutdated());
    Project.ControlModeIndex = 2;
    EXPECT_TRUE(MonitorSignalListOutdated());
    MonitorSignalListBuilt();
    Project.FlashNumber = 1234;
    EXPECT_TRUE(MonitorSignalListOutdated());

    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::MonNoSignals));
    // With every signal switched off for the current mode, the build fails, shows the no-signals
    // message and beeps once.
    for (int r = 1; r <= Model.SignalCount; ++r) Model.SignalTable[r - 1]->InMode[Project.ControlModeIndex] = 0;
    EXPECT_FALSE(BuildMonitorSignalList(names));
    EXPECT_EQ(ui.Beeps(), 1);
}

// --- meters ----------------------------------------------------------------------------------------

TEST_F(MonitorValuesTest, GaugeSectionsAndLedBar) {
    // For a 0..800 range the three sections end at 200, 600 and 800, a quarter, three quarters and
    // the top, running from green to red. The sliding span of 1600 is twice the range.
    const MeterRanges r = ComputeMeterRanges(0, 800, 0, 0, false, 100, 200);
    ASSERT_EQ(r.sections.size(), 3u);
    EXPECT_DOUBLE_EQ(r.sections[0].end, 200);
    EXPECT_DOUBLE_EQ(r.sections[1].end, 600);
    EXPECT_DOUBLE_EQ(r.sections[2].end, 800);
    EXPECT_EQ(r.sections[0].colour, SectionColour::Green);
    EXPECT_EQ(r.sections[2].colour, SectionColour::Red);
    EXPECT_DOUBLE_EQ(r.ledBar, 25);
    EXPECT_DOUBLE_EQ(r.slidingSpan, 1600);

    // A range above zero: the sections start at its minimum.
    const auto raised = GaugeSections(100, 500);
    // The ends 200 and 400 are a quarter and three quarters of the 400 span, counted from the
    // minimum 100.
    EXPECT_DOUBLE_EQ(raised[0].end, 200);
    EXPECT_DOUBLE_EQ(raised[1].end, 400);
    EXPECT_DOUBLE_EQ(raised[2].end, 500);

    const auto symmetric = GaugeSections(-100, 100);
    // A range centred on zero gets five sections: red at both ends, green in the middle, ending at
    // -75, -25, 25, 75 and 100.
    ASSERT_EQ(symmetric.size(), 5u);
    const double ends[] = {-75, -25, 25, 75, 100};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(symmetric[i].end, ends[i]);
    EXPECT_EQ(symmetric[0].colour, SectionColour::Red);
    EXPECT_EQ(symmetric[2].colour, SectionColour::Green);

    // A zero-width range gives an LED bar of 0.
    EXPECT_DOUBLE_EQ(ComputeMeterRanges(0, 0, 0, 0, false, 100, 5).ledBar, 0);
}

TEST_F(MonitorValuesTest, CustomScalingOverridesTheRange) {
    // With custom scaling on and a maximum of 50, a range with a negative minimum becomes
    // symmetric, -50..50. The sliding span follows as 100.
    MeterRanges r = ComputeMeterRanges(-180, 180, -180, -180, true, 50, 10);
    EXPECT_DOUBLE_EQ(r.angularMin, -50);
    EXPECT_DOUBLE_EQ(r.angularMax, 50);
    EXPECT_DOUBLE_EQ(r.linearMin, -50);
    EXPECT_DOUBLE_EQ(r.slidingSpan, 100);
    // A range starting at 0 keeps 0 as its minimum and takes 50 as its maximum.
    r = ComputeMeterRanges(0, 180, 0, 0, true, 50, 10);
    EXPECT_DOUBLE_EQ(r.angularMin, 0);
    EXPECT_DOUBLE_EQ(r.angularMax, 50);
    EXPECT_DOUBLE_EQ(r.ledBar, 20);

    // The typed text is clamped and reformatted to two decimals. Values above 2000 become 2000.00,
    // and 12.345 rounds to 12.35. Zero, empty text, letters, a decimal comma and exponent form all
    // fall back to 1.00. Surrounding spaces are accepted.
    const std::pair<const char*, const char*> typed[] = {
        {"5000", "2000.00"}, {"0", "1.00"}, {"", "1.00"}, {"abc", "1.00"}, {"12.345", "12.35"}, {"2000", "2000.00"},
        {"12,5", "1.00"}, {"1e3", "1.00"}, {" 12 ", "12.00"}};
    for (auto [in, out] : typed) EXPECT_EQ(ClampScalingText(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST_F(MonitorValuesTest, MeterAndScalingSettingsInTheRegistry) {
    // TempSettings gives the test its own settings location, so the registry keys below do not
    // touch real settings.
    TempSettings settings;
    SettingsStore mon{QLatin1String(kKeyMonitorSettings)};
    // Out-of-range values are written directly under the keys. The key number is the same index
    // used in the MeterSetup arrays.
    mon.WriteInt(QStringLiteral("MENU/MONITORMTR2"), 7);
    mon.WriteInt(QStringLiteral("MENU/MONITORTB3"), 30);
    mon.WriteInt(QStringLiteral("MENU/MONITORLEDC1"), 9);
    mon.WriteInt(QStringLiteral("MENU/MONITORSIGC4"), -3);
    // Loading repairs bad values and writes the repair back. Meter type 7 becomes 0, time span 30
    // becomes 26 (the last span, "24 hrs"), digital colour 9 becomes 4, and a negative trend
    // colour becomes 0. Keys never written take defaults such as 2 and 4.
    LoadMeterSettings();
    EXPECT_EQ(MeterSetup.MeterTypes[2], 0);
    EXPECT_EQ(mon.ReadInt(QStringLiteral("MENU/MONITORMTR2"), -1), 0);
    EXPECT_EQ(MeterSetup.MeterTimeSpans[3], 26);
    EXPECT_EQ(TimeSpanText(MeterSetup.MeterTimeSpans[3]), QStringLiteral("24 hrs"));
    EXPECT_EQ(mon.ReadInt(QStringLiteral("MENU/MONITORTB3"), -1), 26);
    EXPECT_EQ(MeterSetup.MeterDigitalColours[1], 4);
    EXPECT_EQ(MeterSetup.MeterTrendColours[4], 0); // a negative index counts as the first colour
    EXPECT_EQ(MeterSetup.MeterTimeSpans[1], 2);    // defaults
    EXPECT_EQ(MeterSetup.MeterTimeSpans[5], 4);

    MeterSetup.MeterTypes[3] = 4;
    // Saving one window writes only that window's meter type, under the key with the same number.
    SaveMeterSettings(3);
    EXPECT_EQ(mon.ReadInt(QStringLiteral("MENU/MONITORMTR3"), -1), 4);

    SettingsStore scl{QLatin1String(kKeyScalingSettings)};
    scl.WriteString(QStringLiteral("SCALE/MSCALE2"), QStringLiteral("55.5"));
    scl.WriteString(QStringLiteral("SCALE/MSCALE3"), QStringLiteral("junk"));
    // "55.5" parses, while unparsable text falls back to a maximum of 100.0. AcceptScaling then
    // stores the text under its key and sets the window's active flag.
    LoadScalingSettings();
    EXPECT_DOUBLE_EQ(Scaling.MonitorScaleMax[2], 55.5);
    EXPECT_DOUBLE_EQ(Scaling.MonitorScaleMax[3], 100.0);
    AcceptScaling(1, QStringLiteral("2000.00"), true);
    EXPECT_EQ(scl.ReadString(QStringLiteral("SCALE/MSCALE1")), QStringLiteral("2000.00"));
    EXPECT_EQ(Scaling.MonitorScaleActive[1], 1);
}

TEST_F(MonitorValuesTest, TimeSpansNodesAndPidTexts) {
    // There are 27 span texts, indexes 0..26. Index 26 lasts just under one day, and an index
    // beyond the list shows the last text.
    EXPECT_EQ(TimeSpanTexts().size(), 27);
    EXPECT_NEAR(TimeSpanDays(26), 0.999994, 1e-6);
    EXPECT_EQ(TimeSpanText(99), QStringLiteral("24 hrs"));

    // Node texts pad the station to three digits. Parsing reverses this, and "No Network" gives
    // -1.
    EXPECT_EQ(NodeItemText(7), QStringLiteral("Node 007"));
    EXPECT_EQ(NodeItemText(12), QStringLiteral("Node 012"));
    EXPECT_EQ(NodeItemStation(QStringLiteral("Node 031")), 31);
    EXPECT_EQ(NodeItemStation(QStringLiteral("No Network")), -1);

    // Worked numbers: 3000 is 30.00 Hz against a maximum of 600, i.e. 60.0 Hz, hence "50.0". A
    // zero maximum gives "0.0". Feedback 1023 is full scale, so 512 shows "50.0". Gain and
    // integral use one decimal and derivative two: 15 → 1.5, 1000 → 100.0, 1000 → 10.00.
    EXPECT_EQ(PidPercentText(3000, 600), QStringLiteral("50.0"));
    EXPECT_EQ(PidPercentText(3000, 0), QStringLiteral("0.0"));
    EXPECT_EQ(PidFeedbackText(1023), QStringLiteral("100.0"));
    EXPECT_EQ(PidFeedbackText(512), QStringLiteral("50.0"));
    EXPECT_EQ(PidGainText(15), QStringLiteral("1.5"));
    EXPECT_EQ(PidIntegralText(1000), QStringLiteral("100.0"));
    EXPECT_EQ(PidDerivativeText(1000), QStringLiteral("10.00"));
    EXPECT_EQ(kPidDerivativeMax, 1000);
}

TEST_F(MonitorValuesTest, DemonstrationWithAnInjectedRandomSource) {
    std::vector<double> fractions = {0.5, 0.999, 0.0, 0.25};
    size_t next = 0;
    // The demo takes its randomness from a callable returning fractions. This lambda cycles
    // through a fixed list, so every tick is repeatable.
    MonitorDemo demo([&] { return fractions[next++ % fractions.size()]; });
    std::set<int> windows;
    for (int tick = 0; tick < 4; ++tick) {
        const DemoTick t = demo.Tick(100, 800);
        windows.insert(t.window);
        EXPECT_GE(t.linearValue, 0);
        EXPECT_LT(t.linearValue, 100);
        EXPECT_LT(t.angularValue, 800);
        EXPECT_GE(t.setPoint, 0);
        EXPECT_LE(t.setPoint, 100);
    }
    // Four ticks moved four different windows, and the next is window 1 again, so the windows are
    // taken in turn.
    EXPECT_EQ(windows.size(), 4u); // after four ticks every window has moved
    EXPECT_EQ(demo.NextWindow(), 1);
    // Rewinding the source makes the next tick see 0.5, 0.999, 0.0 and 0.25 again.
    next = 0;
    const DemoTick t = demo.Tick(100, 800);
    EXPECT_DOUBLE_EQ(t.linearValue, 50);  // 0.5 of 100
    EXPECT_DOUBLE_EQ(t.angularValue, 799); // just below the maximum
    // A set point of 0 and an output of 25 are 0.0 and 0.25 of 100.
    EXPECT_EQ(t.setPoint, 0);
    EXPECT_EQ(t.output, 25);
}

TEST_F(MonitorValuesTest, ReportBlocks) {
    MonitorReportBlocks b;
    b.signal = {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"), QStringLiteral("Output Current")};
    b.node = {QStringLiteral("Node 003"), QStringLiteral("Node 003"), QStringLiteral("Node 004")};
    b.value = {QStringLiteral("59.99"), QStringLiteral("0"), QStringLiteral("12.3")};
    b.unit = {QStringLiteral("Hz"), QString(), QStringLiteral("A")};
    // Each block is the signal line, a blank line and the value with its unit. The fourth block
    // stays empty because only three windows were filled.
    MonitorReportContent single = BuildMonitorReport(b, false);
    EXPECT_EQ(single.title, QStringLiteral("Monitor Readout Report"));
    EXPECT_EQ(single.blockTitles[0], QStringLiteral("MONITOR SIGNAL 1"));
    EXPECT_EQ(single.blockLines[0],
              QStringList({QStringLiteral("SIGNAL: Output Frequency"), QString(), QStringLiteral("CURRENT VALUE: 59.99 Hz")}));
    EXPECT_TRUE(single.blockLines[3].isEmpty());
    EXPECT_FALSE(single.blockLines[2].join(QString()).contains(QStringLiteral("NETWORK NODE")));
    // In network mode each block gains a third line naming its node, and the network field is "-".
    MonitorReportContent network = BuildMonitorReport(b, true);
    EXPECT_EQ(network.blockLines[2][2], QStringLiteral("NETWORK NODE: Node 004"));
    EXPECT_EQ(network.network, QStringLiteral("-"));
}

TEST_F(MonitorValuesTest, ReportInformationOnlyWhenItsDialogWasAccepted) {
    MonitorReportBlocks b;
    // The information text is split at line breaks. It reaches the report only when the user
    // answers Yes and then accepts the information dialog; Cancel or No leave it empty.
    Info.ReportInfoText = QStringLiteral("Commissioning\nPump 3");
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::MonReportAddInfo), Answer::Yes);
    ui.ExpectReportInformation(true);
    EXPECT_EQ(AskAndBuildMonitorReport(b, false).information,
              QStringList({QStringLiteral("Commissioning"), QStringLiteral("Pump 3")}));
    ui.Expect(QLatin1String(msg::MonReportAddInfo), Answer::Yes);
    ui.ExpectReportInformation(false); // cancelled
    EXPECT_TRUE(AskAndBuildMonitorReport(b, false).information.isEmpty());
    ui.Expect(QLatin1String(msg::MonReportAddInfo), Answer::No);
    EXPECT_TRUE(AskAndBuildMonitorReport(b, false).information.isEmpty());
    ui.VerifyAllShown();
}

// --- setup files -----------------------------------------------------------------------------------

class MonitorFileTest : public MonitorValuesTest {
protected:
    // Files go under the temporary settings location. The fixture inherits every reset from
    // MonitorValuesTest.
    QString Path(const char* name) { return settings.Path(QLatin1String(name)); }
    TempSettings settings;
};

TEST_F(MonitorFileTest, RoundTripRestoresSignalsAndMeters) {
    ScriptedUi ui;
    MonitorFileContent c;
    c.signalNames = {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"), QStringLiteral("Output Current"),
                     QStringLiteral("NOT USED")};
    c.nodeTexts = {QStringLiteral("Node 003"), QStringLiteral("No Network"), QStringLiteral("No Network"),
                   QStringLiteral("No Network")};
    c.signalIndex = {2, 0, 4, 7};
    c.nodeIndex = {1, 0, 0, 0};
    c.meterTypes = {4, 0, 3, 1};
    const QString path = Path("setup.NO5");
    ASSERT_TRUE(WriteMonitorFile(path, c));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves '\r' at the end of each line, showing that the writer uses CR LF
    // line ends.
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines[0], QByteArray("[FILE INFO]\r"));
    // The S, N and M lines sit at fixed line positions. Each value is padded to width two, as in
    // "S1= 2;".
    EXPECT_EQ(lines[25], QByteArray("S1= 2;S2= 0;S3= 4;S4= 7;\r"));
    EXPECT_EQ(lines[29], QByteArray("N1= 1;N2= 0;N3= 0;N4= 0;\r"));
    EXPECT_EQ(lines[33], QByteArray("M1= 4;M2= 0;M3= 3;M4= 1;\r"));
    EXPECT_EQ(lines[5], QByteArray("Signal 1 : Output Frequency\r"));

    MonitorFileReading r;
    ASSERT_TRUE(ReadMonitorFile(path, 0, 8, r));
    EXPECT_TRUE(r.signalsSeen);
    EXPECT_TRUE(r.meterLineSeen);
    EXPECT_EQ(r.sLineValues, (std::array<double, 4>{2, 0, 4, 7}));
    EXPECT_EQ(r.mLineValues, (std::array<double, 4>{4, 0, 3, 1}));
    // The drive type code read back equals the project's, and a good file produces no message.
    EXPECT_EQ(r.fileDriveTypeCode, Project.DriveTypeCode);
    EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(MonitorFileTest, ReaderMessages) {
    // A correct file first, then one change per case.
    MonitorFileContent c;
    const QString good = Path("good.NO5");
    ASSERT_TRUE(WriteMonitorFile(good, c));
    QFile f(good);
    f.open(QIODevice::ReadOnly);
    // The writer ends with CR LF, so splitting leaves one empty last element, removed below to
    // keep the lines exact.
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    lines.removeLast(); // the last line end
    const int driveTypeLine = lines.indexOf(QStringLiteral("[DRIVE TYPE]"));
    // The value line sits two lines below the section header, which is why the cases edit
    // signalLine.
    const int signalLine = lines.indexOf(QStringLiteral("[MONITOR SIGNALS 5146DA]")) + 2;

    struct Case {
        const char* name;
        std::function<void(QStringList&)> change;
        QStringList messages;
        Answer answer = Answer::Ok;
    };
    // Erases count lines starting at index from.
    auto remove = [](QStringList& l, int from, int count) { l.erase(l.begin() + from, l.begin() + from + count); };
    // Pads the file with an information section to about `bytes` bytes (lines of 100 with CR LF).
    auto padTo = [](QStringList& l, qint64 bytes) {
        // Each filler line is 98 characters plus CR LF, 100 bytes. n starts at the current size
        // plus the final line end, and lines are added while one more still fits. The file thus
        // ends at most `bytes` long and less than 100 bytes short of it.
        l << QStringLiteral("[INFO]");
        const QString filler(98, QLatin1Char('x'));
        for (qint64 n = l.join(QStringLiteral("\r\n")).size() + 2; n + 100 <= bytes; n += 100) l << filler;
    };
    // Messages must appear in the listed order, and each receives the case's answer. A bad signal
    // line is reported by its 1-based line number, hence signalLine + 1. With either OK or Cancel
    // the read still fails.
    const Case cases[] = {
        {"no drive type (and no signals)",
         [&](QStringList& l) {
             remove(l, signalLine - 2, 3);
             remove(l, driveTypeLine, 3);
         },
         {QLatin1String(msg::MonFileDriveTypeMissing)}},
        {"no signal line", [&](QStringList& l) { remove(l, signalLine, 1); }, {QLatin1String(msg::MonFileSignalsMissing)}},
        {"flash number of 7 characters", [](QStringList& l) { l[l.indexOf(QStringLiteral("[FLASH NO.]")) + 2] = QStringLiteral("1234567"); },
         {QLatin1String(msg::MonFileFlashLineError)}},
        {"signals before everything", [](QStringList& l) { l.prepend(QStringLiteral("[MONITOR SIGNALS 5146DA]")); },
         {QLatin1String(msg::MonFileFlashBeforeSignals), QLatin1String(msg::MonFileDriveTypeBeforeSignals),
          QLatin1String(msg::MonFileTimebaseBeforeData), QLatin1String(msg::MonFileSignalsBeforeData)}},
        {"signals before the flash number",
         [&](QStringList& l) { l.insert(driveTypeLine + 4, QStringLiteral("[MONITOR SIGNALS 5146DA]")); },
         {QLatin1String(msg::MonFileFlashBeforeSignals), QLatin1String(msg::MonFileTimebaseBeforeData),
          QLatin1String(msg::MonFileSignalsBeforeData)}},
        {"signal line of 20 characters", [&](QStringList& l) { l[signalLine] = QStringLiteral("S1=0;S2=0;S3=0;S4=0;"); },
         {QLatin1String(msg::MonFileSignalsMissing)}},
        {"X in a signal line, OK", [&](QStringList& l) { l[signalLine] = QStringLiteral("S1= 0;S2= 0;X3= 0;S4= 0;"); },
         {QStringLiteral("Error in line : %1 !").arg(signalLine + 1)}},
        {"X in a signal line, Cancel", [&](QStringList& l) { l[signalLine] = QStringLiteral("S1= 0;S2= 0;X3= 0;S4= 0;"); },
         {QStringLiteral("Error in line : %1 !").arg(signalLine + 1)}, Answer::Cancel},
        {"signal beyond the list", [&](QStringList& l) { l[signalLine] = QStringLiteral("S1= 0;S2= 0;S3=42;S4= 0;"); },
         {QLatin1String(msg::MonFileSignalOutOfRange) + QStringLiteral("%1 !").arg(signalLine + 1)}},
        {"a good file padded beyond 1 MB is refused unread", [&](QStringList& l) { padTo(l, kMonitorFileMaxBytes + 200); },
         {QLatin1String(msg::MonFileTooLarge)}},
    };
    // Each case reuses one file name and gets its own ScriptedUi. The size check ensures no
    // message beyond the expected ones was shown.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList l = lines;
        k.change(l);
        const QString path = WriteText(Path("case.NO5"), l);
        ScriptedUi ui;
        for (const QString& m : k.messages) ui.Expect(m, k.answer);
        MonitorFileReading r;
        EXPECT_FALSE(ReadMonitorFile(path, 0, 8, r));
        ui.VerifyAllShown();
        EXPECT_EQ(ui.Shown().size(), static_cast<size_t>(k.messages.size()));
    }

    // A meter value of 7 is read; the panel leaves that window's kind as it is.
    QStringList l = lines;
    // A meter value of 7 is not a reader error. The read succeeds and keeps 7 as it stands.
    l[l.indexOf(QStringLiteral("[METER TYPE SETUP]")) + 2] = QStringLiteral("M1= 7;M2= 0;M3= 0;M4= 0;");
    ScriptedUi ui;
    MonitorFileReading r;
    EXPECT_TRUE(ReadMonitorFile(WriteText(Path("meter.NO5"), l), 1, 8, r));
    EXPECT_DOUBLE_EQ(r.mLineValues[0], 7);

    // Up to the limit a file is read as usual.
    l = lines;
    // Padded to within 200 bytes of the limit but not over it, the file is still read normally.
    padTo(l, kMonitorFileMaxBytes);
    const QString big = WriteText(Path("big.NO5"), l);
    ASSERT_LE(QFileInfo(big).size(), kMonitorFileMaxBytes);
    ASSERT_GT(QFileInfo(big).size(), kMonitorFileMaxBytes - 200);
    EXPECT_TRUE(ReadMonitorFile(big, 1, 8, r));

    // A file that does not exist shows "FILE ERROR!" and the read fails.
    ui.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(ReadMonitorFile(Path("missing.NO5"), 0, 8, r));
}

TEST_F(MonitorFileTest, SaveNamesAndAFailedWrite) {
    // The saved name always ends in upper-case .NO5. A different or lower-case extension is
    // replaced with a warning, and a missing one is appended silently. A dot in the folder name is
    // not taken for an extension.
    const struct {
        const char* chosen;
        const char* written;
        bool warn;
    } names[] = {{"/d/setup.txt", "/d/setup.NO5", true},
                 {"/d/setup", "/d/setup.NO5", false},
                 {"/d/setup.no5", "/d/setup.NO5", true},
                 {"/d/setup.NO5", "/d/setup.NO5", false},
                 {"/d.x/setup", "/d.x/setup.NO5", false}};
    for (const auto& n : names) {
        bool warn = false;
        EXPECT_EQ(MonitorFileSaveName(QLatin1String(n.chosen), warn), QLatin1String(n.written)) << n.chosen;
        EXPECT_EQ(warn, n.warn) << n.chosen;
    }

    // An unwritable folder: "FILE ERROR!" and no file.
    ScriptedUi ui;
    // A write into a folder that does not exist shows "FILE ERROR!" and returns false.
    ui.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(WriteMonitorFile(Path("no/such/folder/setup.NO5"), MonitorFileContent{}));
}
