// Trend files: the writer's lines, the reader's checks and messages, and the round trip.
#include "trend_test_util.h"

#include "trend/trend_file.h"
#include "trend/trend_messages.h"
#include "trend/trend_recorder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>

using namespace voradi;
using namespace voradi::test;

namespace {

// TrendFileTest builds on TrendTest, which supplies the settings, the Trend and Info state, the
// view and the file helpers used below; every test writes its files under the settings' directory.
class TrendFileTest : public TrendTest {
protected:
    // Most tests use the default name, so each test rewrites the same file rather than leaving
    // several behind.
    QString Path(const QString& name = QStringLiteral("T.NVO")) const { return settings.Path(name); }

    // A complete file of the built-in project's model with the given data lines.
    static QStringList
    FileWith(const QStringList& data,
             const QString& signalLine = QStringLiteral("S1= 2;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;")) {
        // The signals line is at index 7 and the data section header at index 8, so the first data
        // line is at index 9. AFaultyLineIsSkippedWithOkOrEndsTheLoadWithCancel depends on these
        // positions when it replaces or inserts lines.
        QStringList lines = {QStringLiteral("[FILE INFO]"),
                             QString(),
                             QStringLiteral("[DRIVE TYPE]"),
                             QStringLiteral("2005"),
                             QStringLiteral("[FLASH NO.]"),
                             QStringLiteral("0"),
                             QStringLiteral("[TREND RECORDER SIGNALS 5146DA]"),
                             signalLine,
                             QStringLiteral("[TREND RECORDER DATA]")};
        // An empty data list gives a file that ends at the data section header.
        return lines + data;
    }
    // Only channel 1 carries a value. The time is parsed with the hh:mm:ss:zzz pattern, the same
    // shape the writer puts after TM=, as in "TM=09:05:03:007;".
    static QString Sample(double v1, const QString& time = QStringLiteral("12:00:00:000")) {
        return FormatTrendSample({v1, 0, 0, 0, 0, 0},
                                 QTime::fromString(time, QStringLiteral("hh:mm:ss:zzz")));
    }

    // Every test passes 0 as the reader's second argument. count receives the number of accepted
    // data lines, and data, when not null, receives the parsed items, values and times.
    bool Validate(const QString& path, int32_t& count, TrendFileData* data = nullptr) {
        return ValidateTrendFile(path, 0, count, data);
    }
};

} // namespace

// The header is compared line by line at fixed indexes, so any change to the header's order or
// wording must update these indexes.
TEST_F(TrendFileTest, HeaderAndSampleLinesHaveTheirFixedLayout) {
    Trend.Setup[0].SignalItem = 3;
    Trend.Setup[2].ScaleActive = true;
    Trend.Setup[1].UnitText = QStringLiteral("rpm/s");
    Trend.Setup[0].MinText = QStringLiteral("0"); // as typed; the number in force is written
    Trend.CustomScaleMin[0] = 0;
    const QStringList h = TrendFileHeader(QDate(2026, 12, 12));
    // A file that holds only the header therefore has 42 lines, which
    // TheFiftyThousandAndFirstSampleStopsWithoutWriting relies on.
    ASSERT_EQ(h.size(), 42);
    EXPECT_EQ(h[2], QStringLiteral("FILE TYPE  : RORA 5146DA FILE 1.22.00"));
    EXPECT_EQ(h[5], QStringLiteral("Signal 1 : Output Voltage"));
    EXPECT_EQ(h[14], QStringLiteral("2005"));
    EXPECT_EQ(h[18], QStringLiteral("0"));
    EXPECT_EQ(h[23], QStringLiteral("S1= 3;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;"));
    // The minimums come from CustomScaleMin printed with two decimals, not from MinText. The
    // number 0 is written as "0.00", whatever text was typed.
    EXPECT_EQ(h[27], QStringLiteral("M1=0.00;M2=0.00;M3=0.00;M4=0.00;M5=0.00;M6=0.00;"));
    EXPECT_EQ(h[31], QStringLiteral("A1=100.00;A2=100.00;A3=100.00;A4=100.00;A5=100.00;A6=100.00;"));
    EXPECT_EQ(h[35], QStringLiteral("U1=;U2=rpm/s;U3=;U4=;U5=;U6=;"));
    // The C items hold the ScaleActive flags, and names count from 1: Setup[2] is C3, the only one
    // set here.
    EXPECT_EQ(h[39], QStringLiteral("C1=0;C2=0;C3=1;C4=0;C5=0;C6=0;"));
    EXPECT_EQ(h[41], QStringLiteral("[TREND RECORDER DATA]"));

    // Each value is right-aligned in 8 characters with two decimals. 12345.678 rounds to
    // "12345.68", which fills all 8 characters.
    const QString line = FormatTrendSample({60, -1.5, 0, 12345.678, 0, 1}, QTime(9, 5, 3, 7));
    EXPECT_EQ(line, QStringLiteral("S1=   60.00;S2=   -1.50;S3=    0.00;S4=12345.68;S5=    0.00;S6=    1.00;"
                                   "TM=09:05:03:007;"));
    // Six fields of "Sn=" plus 8 characters plus ";" take 6 × 12 = 72 characters. "TM=" plus 12
    // time characters plus ";" add 16, for 88 in all.
    EXPECT_EQ(line.size(), 88);
}

// This round trip is the only test that exercises the sample limit end to end: it writes
// kMaxTrendSamples lines and reads them all back.
TEST_F(TrendFileTest, RoundTripOfFiftyThousandSamples) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    Trend.Setup[3].SignalItem = kItemOutputCurrent;
    Trend.Setup[1].UnitText = QStringLiteral("rpm/s");
    Trend.Setup[2].ScaleActive = true;
    Trend.CustomScaleMin[2] = -50;
    Trend.CustomScaleMax[2] = 50;
    ASSERT_TRUE(WriteTrendFileHeader(Path()));
    EXPECT_EQ(Trend.TrendFileOpen, 1);
    EXPECT_EQ(Trend.TrendUnsavedData, 0);
    for (int i = 0; i < kMaxTrendSamples; ++i)
        AppendTrendSample({i * 0.01, 0, 0, -i * 0.5, 0, 1}, QTime(10, 0).addMSecs(i * 50));
    EXPECT_EQ(Trend.TrendLinesWritten, kMaxTrendSamples);
    EXPECT_EQ(view.sampleCount, kMaxTrendSamples);
    // Appending samples marks the recording as unsaved. Writing the header alone left
    // TrendUnsavedData at 0.
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
    CloseRecordingFile();
    EXPECT_EQ(Trend.TrendFileOpen, 0);

    // The in-memory setup is cleared, so every setting checked afterwards must come from the file.
    ResetTrendState();
    // A file with a scale-active channel makes the reader ask this question. Answering Yes is what
    // leaves channel 3's special scaling active in the checks below.
    ui.Expect(QLatin1String(msg::kActivateSpecialScaling), Answer::Yes);
    int32_t count = 0;
    TrendFileData data;
    ASSERT_TRUE(Validate(Path(), count, &data));
    EXPECT_EQ(count, kMaxTrendSamples);
    ASSERT_EQ(data.values.size(), static_cast<size_t>(kMaxTrendSamples));
    EXPECT_EQ(data.signalItems[0], kItemOutputFrequency);
    EXPECT_EQ(data.signalItems[3], kItemOutputCurrent);
    EXPECT_EQ(data.driveTypeCode, 4);
    EXPECT_TRUE(data.millisecondTimes);
    EXPECT_DOUBLE_EQ(data.values[49999][0], 499.99);
    EXPECT_DOUBLE_EQ(data.values[49999][3], -24999.5); // wider than 8 characters
    // timeMs counts milliseconds since midnight. Sample 1 is at 10:00:00.050, which is 10 ×
    // 3600000 + 50 = 36000050.
    EXPECT_EQ(data.timeMs[1], 10 * 3600000 + 50);
    EXPECT_EQ(Trend.Setup[1].UnitText, QStringLiteral("rpm")); // read back as 3 characters
    EXPECT_TRUE(Trend.Setup[2].ScaleActive);
    EXPECT_EQ(Trend.CustomScaleMin[2], -50);
    // MaxText is rebuilt from the number with two decimals, so 50 becomes "50.00".
    EXPECT_EQ(Trend.Setup[2].MaxText, QStringLiteral("50.00"));
}

TEST_F(TrendFileTest, TheFiftyThousandAndFirstSampleStopsWithoutWriting) {
    ScriptedUi ui;
    ASSERT_TRUE(WriteTrendFileHeader(Path()));
    // The counter is set to the limit directly, which avoids writing 50000 lines just to reach it.
    Trend.TrendLinesWritten = kMaxTrendSamples;
    ui.Expect(QLatin1String(msg::kTrendFull));
    // The sample over the limit shows kTrendFull and requests a stop. Nothing is written, so after
    // closing, the file still has only its 42 header lines.
    AppendTrendSample({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Trend.TrendStopRequest, 1);
    EXPECT_EQ(Trend.TrendLinesWritten, kMaxTrendSamples);
    CloseRecordingFile();
    EXPECT_EQ(ReadLines(Path()).size(), 42);
}

TEST_F(TrendFileTest, AFullDiskStopsTheRecording) {
    // Writes to /dev/full always fail for lack of space, so the test runs only where that device
    // exists and is writable.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable()) GTEST_SKIP() << "no /dev/full";
    ScriptedUi ui;
    // The header cannot be written: nothing changes.
    Trend.TrendTempExists = 0;
    ui.Expect(QLatin1String(msg::kTrendFileError));
    // A header write that fails returns false and shows the file error. Neither the open flag nor
    // the temp flag is set.
    EXPECT_FALSE(WriteTrendFileHeader(QStringLiteral("/dev/full")));
    EXPECT_EQ(Trend.TrendFileOpen, 0);
    EXPECT_EQ(Trend.TrendTempExists, 0);

    // A sample that cannot be written: warning, recording off, acquisition stops.
    Trend.TrendRecording = 1;
    ui.Expect(QLatin1String(msg::kTrendFileError));
    // With no file open, the append fails as well. It shows the file error a second time, switches
    // recording off, requests a stop and counts no line.
    AppendTrendSample({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendStopRequest, 1);
    EXPECT_EQ(Trend.TrendLinesWritten, 0);
}

// Each case writes only the header lines it lists; the messages are every message the reader must
// show before it rejects the file.
TEST_F(TrendFileTest, ReaderErrorsShowTheirMessages) {
    struct Case {
        const char* what;
        QStringList lines;
        QStringList messages;
    };
    const QString data = QStringLiteral("[TREND RECORDER DATA]");
    const Case cases[] = {
        {"drive model unknown", {"[DRIVE TYPE]", "9999"}, {msg::kTrendDriveTypeLineError}},
        {"flash number too long",
         {"[DRIVE TYPE]", "2005", "[FLASH NO.]", "1234567"},
         {msg::kTrendFlashLineError}},
        {"flash number not a number",
         {"[DRIVE TYPE]", "2005", "[FLASH NO.]", "12a"},
         {msg::kTrendFlashLineError}},
        {"data before everything",
         {data},
         {msg::kTrendFlashBeforeData, msg::kTrendDriveTypeBeforeData, msg::kTrendSignalsBeforeData}},
        {"data before the signals",
         {"[DRIVE TYPE]", "2005", "[FLASH NO.]", "0", data},
         {msg::kTrendSignalsBeforeData}},
        {"no drive type", {"[FLASH NO.]", "0"}, {msg::kTrendDriveTypeMissing}},
        {"no flash number", {"[DRIVE TYPE]", "2005"}, {msg::kTrendFirmwareMissing}},
        {"no signals", {"[DRIVE TYPE]", "2005", "[FLASH NO.]", "0"}, {msg::kTrendSignalsMissing}},
    };
    // A fresh ScriptedUi for each case keeps one case's expected messages from carrying over into
    // the next.
    for (const Case& c : cases) {
        ScriptedUi ui;
        for (const QString& m : c.messages)
            ui.Expect(m);
        WriteFile(Path(), c.lines);
        int32_t count = 0;
        EXPECT_FALSE(Validate(Path(), count)) << c.what;
        ui.VerifyAllShown();
    }
}

// For each faulty line, the file is read twice: once answering Cancel, which must reject the file,
// and once answering Ok, which must skip the line and go on.
TEST_F(TrendFileTest, AFaultyLineIsSkippedWithOkOrEndsTheLoadWithCancel) {
    struct Case {
        const char* what;
        const char* section;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"signals", "[TREND RECORDER SIGNALS 5146DA]", "S1= x;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;",
         msg::kTrendSignalLineError},
        {"signal index outside the list", "[TREND RECORDER SIGNALS 5146DA]",
         "S1=-1;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;", msg::kTrendSignalLineError},
        {"minimums: five items", "[TREND RECORDER MIN VALUES]", "M1=0.00;M2=0.00;M3=0.00;M4=0.00;M5=0.00;",
         msg::kTrendMinLineError},
        {"maximums: not a number", "[TREND RECORDER MAX VALUES]",
         "A1=abcd;A2=1.00;A3=1.00;A4=1.00;A5=1.00;A6=1.00;", msg::kTrendMaxLineError},
        {"units: four items", "[TREND RECORDER UNITS]", "U1=;U2=;U3=;U4=;", msg::kTrendUnitLineError},
        {"scale active: not a number", "[TREND RECORDER SCALE ACTIVE]", "C1=x;C2=0;C3=0;C4=0;C5=0;C6=0;",
         msg::kTrendActiveLineError},
        {"data", "[TREND RECORDER DATA]",
         "S1=   xx.00;S2=    0.00;S3=    0.00;S4=    0.00;S5=    0.00;S6=    0.00;TM=12:00:00:000;",
         msg::kTrendDataLineError},
        {"data: invalid time", "[TREND RECORDER DATA]",
         "S1=    1.00;S2=    0.00;S3=    0.00;S4=    0.00;S5=    0.00;S6=    0.00;TM=25:00:00:000;",
         msg::kTrendDataLineError},
    };
    for (const Case& c : cases) {
        // The base file holds two good samples at indexes 9 and 10, after the header layout
        // FileWith builds.
        QStringList lines = FileWith({Sample(1), Sample(2)});
        const QString section = QLatin1String(c.section);
        const bool signalsLine = section == u"[TREND RECORDER SIGNALS 5146DA]";
        int at = 0; // index of the faulty line
        if (signalsLine) {
            at = 7;
            // The signals line is replaced rather than inserted, so the file keeps exactly one
            // signals line.
            lines[at] = QLatin1String(c.line); // the only signals line
        } else if (section == u"[TREND RECORDER DATA]") {
            at = 9;
            // The faulty data line goes before both good samples, so it stays at index 9 and the
            // two good samples follow it.
            lines.insert(at, QLatin1String(c.line));
        } else {
            // A section header inserted at index 8 pushes "[TREND RECORDER DATA]" to index 10, so
            // the faulty line at index 9 sits inside its own section, ahead of the data.
            lines.insert(8, section);
            at = 9;
            lines.insert(at, QLatin1String(c.line));
        }
        // The message ends with the 1-based line number and "!". The faulty line at index 9 gives
        // "…10!", and the signals line at index 7 gives "…8!".
        const QString message = QLatin1String(c.message) + QString::number(at + 1) + QStringLiteral("!");
        WriteFile(Path(), lines);
        {
            ScriptedUi ui;
            ui.Expect(message, Answer::Cancel);
            int32_t count = 0;
            EXPECT_FALSE(Validate(Path(), count)) << c.what;
        }
        ScriptedUi ui;
        ui.Expect(message, Answer::Ok);
        int32_t count = 0;
        if (signalsLine) {
            // Skipping the only signals line leaves the data without signals.
            ui.Expect(QLatin1String(msg::kTrendSignalsBeforeData));
            EXPECT_FALSE(Validate(Path(), count)) << c.what;
            continue;
        }
        EXPECT_TRUE(Validate(Path(), count)) << c.what;
        EXPECT_EQ(count, 2) << c.what; // the faulty line is not counted
    }
}

TEST_F(TrendFileTest, WideValuesAndTrailingBlanksAndShortTimesAreRead) {
    ScriptedUi ui;
    // The first line is 9 characters wide in its value ("-12345.50") and has trailing blanks. The
    // second has an 8-character time with dots and no milliseconds. The third does not have the
    // shape of a sample.
    WriteFile(Path(),
              FileWith({
                  FormatTrendSample({-12345.5, 0, 0, 0, 0, 0}, QTime(1, 2, 3, 4)) + QStringLiteral("   "),
                  QStringLiteral("S1=    5.00;S2=    0.00;S3=    0.00;S4=    0.00;S5=    0.00;S6=    0.00;"
                                 "TM=01.02.04;"),
                  QStringLiteral("short line, ignored"),
              }));
    int32_t count = 0;
    TrendFileData data;
    ASSERT_TRUE(Validate(Path(), count, &data));
    // The short third line is not counted, and this ScriptedUi expects no message for it.
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(data.values[0][0], -12345.5);
    // timeChars holds the length of each time text: 8 for "01.02.04", against 12 for the
    // hh:mm:ss:zzz form.
    EXPECT_EQ(data.timeChars[1], 8);
    // 1 h + 2 min + 4 s gives 3600000 + 120000 + 4000 = 3724000 ms.
    EXPECT_EQ(data.timeMs[1], 3600000 + 2 * 60000 + 4000); // any time separator
}

TEST_F(TrendFileTest, EveryCatalogueModelIsAcceptedAndInfoLinesLeaveTheProject) {
    ScriptedUi ui;
    Info.ProjectInfoLines[0] = QStringLiteral("my project");
    QStringList lines = FileWith({Sample(1)});
    lines[3] = QStringLiteral("5100"); // 575 V class
    // An [INFO] section after the data must not overwrite the project's info lines.
    lines << QStringLiteral("[INFO]") << QStringLiteral("from the file");
    WriteFile(Path(), lines);
    int32_t count = 0;
    TrendFileData data;
    ASSERT_TRUE(Validate(Path(), count, &data));
    EXPECT_EQ(data.driveTypeCode, 79);
    EXPECT_EQ(Info.ProjectInfoLines[0], QStringLiteral("my project"));
}

TEST_F(TrendFileTest, AMinimumAboveItsMaximumLeavesEveryRangeAsItWas) {
    ScriptedUi ui;
    QStringList lines = FileWith({Sample(1)});
    lines.insert(8, QStringLiteral("[TREND RECORDER MIN VALUES]"));
    // M2=200 is above A2=100. One inverted pair must reject every range in the file, not just
    // channel 2's.
    lines.insert(9, QStringLiteral("M1=0.00;M2=200.00;M3=0.00;M4=0.00;M5=0.00;M6=0.00;"));
    lines.insert(10, QStringLiteral("[TREND RECORDER MAX VALUES]"));
    lines.insert(11, QStringLiteral("A1=10.00;A2=100.00;A3=1.00;A4=1.00;A5=1.00;A6=1.00;"));
    WriteFile(Path(), lines);
    int32_t count = 0;
    ASSERT_TRUE(Validate(Path(), count));
    // Channel 1 keeps its previous maximum of 100, not the file's 10, which shows that the whole
    // set was rejected.
    EXPECT_EQ(Trend.CustomScaleMax[0], 100.0);
    EXPECT_EQ(Trend.Setup[0].MaxText, QStringLiteral("100.00"));

    // With every minimum at or below its maximum, the file's ranges are taken, and the texts are
    // rebuilt with two decimals.
    lines[9] = QStringLiteral("M1=-5.00;M2=0.00;M3=0.00;M4=0.00;M5=0.00;M6=0.00;");
    WriteFile(Path(), lines);
    ASSERT_TRUE(Validate(Path(), count));
    EXPECT_EQ(Trend.CustomScaleMin[0], -5.0);
    EXPECT_EQ(Trend.CustomScaleMax[0], 10.0);
    EXPECT_EQ(Trend.Setup[0].MinText, QStringLiteral("-5.00"));
}

TEST_F(TrendFileTest, AMissingFileShowsTheFileError) {
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kTrendFileError));
    int32_t count = 0;
    // "none.NVO" is never written, so the open itself fails.
    EXPECT_FALSE(Validate(Path(QStringLiteral("none.NVO")), count));
}

TEST_F(TrendFileTest, AFullDiskIsReportedOnceAndTheFileEndsAtItsLastWholeLine) {
    // A file-size limit makes a write fail in the middle of a line, as a full disk does (for
    // every user, root too).
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = kItemOutputFrequency;
    ASSERT_TRUE(WriteTrendFileHeader(Path()));
    // The header's size in bytes is the base for the expected file size after truncation.
    const qint64 header = QFileInfo(Path()).size();
    // The test counts each written line as the 88-character sample text plus two bytes.
    const qint64 line = FormatTrendSample({}, QTime(12, 0)).size() + 2;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By POSIX, exceeding RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. Ignoring
    // the signal turns the event into a failed write instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Two whole lines fit within the limit, and the third is cut after about half its bytes.
    small.rlim_cur = static_cast<rlim_t>(header + 2 * line + line / 2); // room for 2.5 lines
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    Trend.TrendRecording = 1;
    ui.Expect(QLatin1String(msg::kTrendFileError));
    // The loop stops at the first stop request. Five appends is more than enough to reach the
    // failing third line.
    for (int i = 0; i < 5 && Trend.TrendStopRequest == 0; ++i)
        AppendTrendSample({i * 1.0, 0, 0, 0, 0, 0});
    // The stop request is read before closing, because closing or RecorderOffCommand could change
    // it.
    const int stopped = Trend.TrendStopRequest;
    // Nothing of the failed line is left to fail again: closing, "Recorder Off" and a save
    // question show no second message.
    CloseRecordingFile();
    RecorderOffCommand();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ui.VerifyAllShown();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendFileOpen, 0);
    // Only the two complete lines count as written.
    EXPECT_EQ(Trend.TrendLinesWritten, 2);
    // The file ends exactly after the second line: no part of the failed third line remains.
    EXPECT_EQ(QFileInfo(Path()).size(), header + 2 * line);
    int32_t count = 0;
    EXPECT_TRUE(Validate(Path(), count));
    EXPECT_EQ(count, 2);
}

TEST_F(TrendFileTest, TabsAndBlanksAroundALineDoNotCount) {
    ScriptedUi ui;
    WriteFile(Path(),
              {QStringLiteral("[DRIVE TYPE]\t"), QStringLiteral("\t2005 "), QStringLiteral(" [FLASH NO.]\t"),
               QStringLiteral("0\t"), QStringLiteral("\t[TREND RECORDER SIGNALS 5146DA]\t"),
               QStringLiteral("S1= 2;S2= 0;S3= 0;S4= 0;S5= 0;S6= 0;\t"),
               QStringLiteral("[TREND RECORDER DATA]\t \t"), Sample(12.5) + QStringLiteral("\t")});
    int32_t count = 0;
    TrendFileData data;
    ASSERT_TRUE(Validate(Path(), count, &data));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(data.signalItems[0], 2);
    EXPECT_DOUBLE_EQ(data.values[0][0], 12.5);
}
