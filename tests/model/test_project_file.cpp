/*
 * Tests writing and reading project files. It covers the exact line format the writer produces,
 * round trips at every value scale under a comma-decimal locale, and agreement of register words
 * between save and reread. It also covers mixed line ends, letter case and separators, the
 * messages for bad lines, out-of-range values, unknown entries and missing identity sections, the
 * project information block, and failed writes that must leave the old file whole. Most tests run
 * on a nine-entry table the ProjectFile fixture builds by hand; the last suite uses the full
 * built-in model in every control mode. Each save first asks about the project information, so
 * each save queues an answer in the ScriptedUi, and TearDown checks that every queued box was
 * shown. ReadProjectFile puts values into each entry's TransferValue, and a second argument of 0
 * makes a check read that applies no values.
 */
#include "model/data_model.h"
#include "model/entry_builders.h"
#include "model/entry_rules.h"
#include "model/project_file.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <sys/resource.h>

using namespace voradi;
using voradi::test::ScriptedUi;
using voradi::test::TempSettings;

namespace {

// The first question every save asks; answering No skips the information dialog.
constexpr char kAsk[] = "Would you like to change or view the project information before saving this file?";

// Builds a numeric entry at register 0x100 + number, with all four mode values at the minimum so a
// fresh entry lies within its limits.
EntryDefinition Numeric(char group, uint16_t number, float scale, float min, float max, const char* unit,
                        const char* name) {
    EntryDefinition d;
    d.GroupLetter = group;
    d.Number = number;
    d.Register = static_cast<uint16_t>(0x100 + number);
    d.Name = QString::fromLatin1(name);
    d.Unit = QString::fromLatin1(unit);
    d.MinValue = min;
    d.MaxValue = max;
    d.Scale = scale;
    d.ModeValues = {min, min, min, min};
    return d;
}

// Returns a marker text when the file cannot be opened, so a comparison with expected bytes fails
// instead of matching an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate makes a shorter text replace an older, longer file completely.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A small table with one entry for every value scale, a list entry and two entries the writer
// leaves out (advanced; not present in V/f).
class ProjectFile : public ::testing::Test {
protected:
    // Order matters here. Globals are reset and the builder's ascending-order check restarted
    // before entries are added, numbered 1 to 9 as the trailing comments show.
    void SetUp() override {
        SetGlobalDefaults();
        ResetBuilderOrderCheck();
        AddParameter(0, Numeric('A', 1, 100, 0, 400, "Hz", "Frequency Command 1"));  // 1
        AddParameter(0, Numeric('B', 2, 1, -50, 50, "", "Whole Value"));             // 2
        AddParameter(0, Numeric('B', 3, 10, -100, 100, "sec.", "Tenths Value"));     // 3
        AddParameter(0, Numeric('C', 4, 1000, 0, 60, "A", "Thousandths Value"));     // 4
        AddParameter(0, Numeric('C', 5, 10000, 0, 6, "", "Ten-Thousandths Value"));  // 5
        AddParameter(0, Numeric('B', 6, 3, 0, 10, "longunit", "Odd Scale"));         // 6
        EntryDefinition list = Numeric('S', 2, 1, 0, 15, "", "V/F Curve Selection"); // 7
        list.Kind = List;
        list.Register = 0x0102;
        AddParameter(0, list);
        // Items can only be added once the list entry exists. The fourth item is enabled only in
        // modes 1 and 3.
        ParameterEntry& e = Entry(7);
        AddOptionItem(e, QStringLiteral("00-50Hz Standard"), {1, 1, 1, 1});
        AddOptionItem(e, QStringLiteral("01-60Hz Standard"), {1, 1, 1, 1});
        AddOptionItem(e, QStringLiteral("02-60Hz VT Quadratic Curve"), {1, 1, 1, 1});
        AddOptionItem(e, QStringLiteral("03-Vector Only"), {0, 1, 0, 1});
        EntryDefinition advanced = Numeric('S', 10, 1, 0, 9, "", "Advanced Value"); // 8
        // AccessLevel 1 keeps this entry out of the file unless advanced parameters are on.
        advanced.AccessLevel = 1;
        AddParameter(0, advanced);
        EntryDefinition vectorOnly = Numeric('C', 9, 1, 0, 9, "", "Vector Only Value"); // 9
        // Absent from mode 0, so a save in mode 0 skips it.
        vectorOnly.InMode = {0, 1, 1, 1};
        AddParameter(0, vectorOnly);
        Project.DriveTypeCode = 4;
        Project.FlashNumber = 0;
        path_ = temp_.Path(QStringLiteral("PROJECT.NL5"));
    }
    void TearDown() override {
        // Fails the test if any queued box was never shown.
        ui_.VerifyAllShown();
        SetGlobalDefaults();
    }

    // Positions are 1-based, matching the numbers in SetUp.
    static ParameterEntry& Entry(int position) { return *Model.ParameterTable[position - 1]; }
    // The value in the current control mode, returned by reference so tests can assign to it.
    static float& Value(int position) { return Entry(position).ModeValues[Project.ControlModeIndex]; }

    // Saves with the information question answered No.
    bool Save() {
        ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
        return WriteProjectFile(path_);
    }

    // A file with the identity lines and the given parameter lines.
    void WriteProject(const QByteArray& parameters, const QByteArray& eol = "\r\n") {
        // The identity lines come first because the reader refuses a parameter section before
        // them. The text is first reduced to LF so that turning LF into CR LF afterwards cannot
        // produce CR CR LF.
        QByteArray text = "[DRIVE TYPE]\n2005\n[FLASH NO.]\n0\n[PARAMETERS 5146DA]\n" + parameters;
        text.replace("\r\n", "\n");
        if (eol != "\n") text.replace("\n", eol);
        WriteBytes(path_, text);
    }

    TempSettings temp_;
    ScriptedUi ui_;
    QString path_;
};

// Checks the written bytes: CR LF ends every line including the last, followed by the file-info
// header, the mode name, the identity sections, and one line per written entry.
TEST_F(ProjectFile, WritesTheFormatLineByLine) {
    Value(1) = 0;
    Value(7) = 2;
    ASSERT_TRUE(Save());
    const QList<QByteArray> lines = ReadBytes(path_).split('\n');
    ASSERT_GE(lines.size(), 17);
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines.last(), QByteArray()); // the last line is ended too
    const QList<QByteArray> head = {"[FILE INFO]\r", "\r", "FILE TYPE  : RORA 5146DA FILE 1.22.00\r"};
    EXPECT_EQ(lines.mid(0, 3), head);
    EXPECT_TRUE(lines[3].startsWith("DATE       : "));
    EXPECT_EQ(lines[4], "MODE       : Basic Parameter Set\r");
    const QList<QByteArray> identity = {"\r", "[DRIVE TYPE]\r",        "\r", "2005\r",
                                        "\r", "[FLASH NO.]\r",         "\r", "0\r",
                                        "\r", "[PARAMETERS 5146DA]\r", "\r"};
    EXPECT_EQ(lines.mid(5, 11), identity);
    // "An-01=" plus the 15-wide value field makes 21 characters, then comes the unit padded to 7
    // ("Hz" plus 5 blanks), then the name. Scale 100 writes 2 decimals.
    EXPECT_EQ(lines[16], "An-01=0.00;" + QByteArray(10, ' ') + "Hz     Frequency Command 1\r");
    // A unit longer than 7 characters is written whole, so the name follows it directly. Scale 3
    // still writes 2 decimals.
    EXPECT_EQ(lines[21], "Bn-06=0.00;" + QByteArray(10, ' ') + "longunitOdd Scale\r");
    // A list line pads the name to 30 characters (19 + 11 here) and appends " - " with the chosen
    // item's text.
    EXPECT_EQ(lines[22], "Sn-02=2;" + QByteArray(13, ' ') + QByteArray(7, ' ') + "V/F Curve Selection" +
                             QByteArray(11, ' ') + " - 02-60Hz VT Quadratic Curve\r");
    EXPECT_EQ(lines.size(), 24); // no advanced entry, no vector-only entry, no information
}

TEST_F(ProjectFile, RoundTripOfEveryScaleUnderAGermanLocale) {
    // A user locale with a decimal comma must change nothing in the file.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C locale is switched as well, so both C-level and Qt formatting would produce a comma if
    // the writer used either locale.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    Options.AdvancedParameters = 1;
    Project.FlashNumber = 211;
    Value(1) = 123.45f;
    Value(2) = -17;
    Value(3) = -12.5f;
    Value(4) = 59.125f;
    Value(5) = 5.4321f;
    Value(6) = 3.33f;
    Value(7) = 1;
    Value(8) = 4;
    const bool saved = Save();
    // Both locales are restored before the first ASSERT, which returns early, so a failed save
    // cannot leave them German for later tests.
    std::setlocale(LC_ALL, cBefore.c_str());
    QLocale::setDefault(before);
    ASSERT_TRUE(saved);

    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(bytes.contains("MODE       : Advanced Parameter Set\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n211\r\n"));
    for (const char* line : {"An-01=123.45;", "Bn-02=-17;", "Bn-03=-12.5;", "Cn-04=59.125;", "Cn-05=5.4321;",
                             "Bn-06=3.33;", "Sn-02=1;", "Sn-10=4;"})
        EXPECT_TRUE(bytes.contains(QByteArray("\r\n") + line)) << line;
    const QByteArray parameters = bytes.mid(bytes.indexOf("[PARAMETERS 5146DA]"));
    // Nothing in the parameter section may contain a comma.
    EXPECT_FALSE(parameters.contains(',')) << parameters.constData();

    // -1 marks values the read leaves alone; entry 9 shows it below.
    for (int i = 1; i <= Model.ParameterCount; ++i)
        Entry(i).TransferValue = -1;
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_EQ(Project.FileFlashNumber, 211);
    EXPECT_EQ(Project.FileDriveTypeCode, 4);
    // The written file has no control-mode section, and for such a file FileControlMode reads 99.
    EXPECT_EQ(Project.FileControlMode, 99);
    for (int i = 1; i <= 8; ++i)
        EXPECT_FLOAT_EQ(Entry(i).TransferValue, Value(i)) << i;
    EXPECT_EQ(Entry(9).TransferValue, -1); // not written, not read
}

TEST_F(ProjectFile, SaveAndOpenGiveBackTheSameRegisterWords) {
    // Exact half-way values: the drive gets the even neighbour, and so does the file.
    Value(1) = 0.125f;   // 12.5 -> 12
    Value(2) = -2.5f;    // -2.5 -> -2
    Value(3) = 0.75f;    // 7.5 -> 8
    Value(4) = 0.0625f;  // 62.5 -> 62
    Value(5) = 0.03125f; // 312.5 -> 312
    ASSERT_TRUE(Save());
    const QByteArray bytes = ReadBytes(path_);
    // The text makes the same even choice: 0.125 at 2 decimals is written "0.12", and 0.75 at 1
    // decimal "0.8".
    for (const char* line : {"An-01=0.12;", "Bn-02=-2;", "Bn-03=0.8;", "Cn-04=0.062;", "Cn-05=0.0312;"})
        EXPECT_TRUE(bytes.contains(QByteArray("\r\n") + line)) << line;

    // Every scale, values spread over each entry's range, many of them near a half step.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so every run draws the same values.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 300; ++round) {
        for (int i = 1; i <= 5; ++i) {
            const ParameterEntry& e = Entry(i);
            // The entry's range expressed in register counts.
            const int64_t low = ScaledCount(e.MinValue, e.Scale);
            const int64_t high = ScaledCount(e.MaxValue, e.Scale);
            // A count in [low, high).
            const int64_t count = low + static_cast<int64_t>(next() % static_cast<uint32_t>(high - low));
            // One time in four the value sits exactly on the count. Otherwise it sits between
            // 0.49001 and 0.5 of a step above it, where any rounding difference between writer and
            // reader would change the word.
            const float offset = (next() % 4 == 0) ? 0.0f : 0.5f - static_cast<float>(next() % 1000) / 1e5f;
            Value(i) = (static_cast<float>(count) + offset) / e.Scale;
        }
        ASSERT_TRUE(Save());
        for (int i = 1; i <= 5; ++i)
            Entry(i).TransferValue = -9999;
        ASSERT_TRUE(ReadProjectFile(path_, 1));
        for (int i = 1; i <= 5; ++i)
            ASSERT_EQ(RegisterWord(Entry(i).TransferValue, Entry(i).Scale), RegisterWord(Value(i), Entry(i).Scale))
                << "entry " << i << " value " << Value(i);
    }
}

TEST_F(ProjectFile, EveryLineEndIsTakenInOneFile) {
    // CR LF, LF and a lone CR mixed: every line counts.
    WriteBytes(path_, "[DRIVE TYPE]\r2005\n[FLASH NO.]\r\n0\r[PARAMETERS 5146DA]\r"
                      "An-01=5.00;          Hz     Frequency Command 1\r"
                      "Bn-02=6.0;\r\n"
                      "Bn-03=-2.5;\n"
                      "[PROJECT NAME]\rPump\r[INFO]\rone\rtwo\r");
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_FLOAT_EQ(Entry(1).TransferValue, 5.0f);
    EXPECT_FLOAT_EQ(Entry(2).TransferValue, 6.0f);
    EXPECT_FLOAT_EQ(Entry(3).TransferValue, -2.5f);
    EXPECT_EQ(Info.ProjectName, QStringLiteral("Pump"));
    // Both info lines count even though the last one ends with a lone CR at the end of the file.
    EXPECT_EQ(Info.InfoLineCount, 2);
    EXPECT_EQ(Info.ProjectInfoLines[1], QStringLiteral("two"));
}

TEST_F(ProjectFile, UnnamedEntryOutsideItsLimitsIsReportedAndSetToItsMinimum) {
    // The file names An-01 only; Bn-03 keeps a value (from the project before) that its limits
    // no longer allow, Cn-04 one they allow.
    WriteProject("An-01=5.00;\r\n");
    // Bn-03's value lies below its minimum of -100; Cn-04's 30 lies within 0 to 60.
    Entry(3).TransferValue = -150;
    Entry(4).TransferValue = 30;
    // Entries the file does not name are still checked against their limits.
    ui_.Expect(QStringLiteral("Parameter BN-03 out of range!, value will be set to minimum value!"), Answer::Ok);
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_EQ(ui_.Shown().back().kind, BoxKind::Warning);
    // The warning offers OK and Cancel. OK sets the minimum and goes on; Cancel ends the read with
    // false, as the second read shows.
    EXPECT_EQ(ui_.Shown().back().buttons, Buttons::OkCancel);
    EXPECT_FLOAT_EQ(Entry(3).TransferValue, -100.0f);
    EXPECT_FLOAT_EQ(Entry(4).TransferValue, 30.0f);

    Entry(3).TransferValue = -150;
    ui_.Expect(QStringLiteral("Parameter BN-03 out of range!, value will be set to minimum value!"),
               Answer::Cancel);
    EXPECT_FALSE(ReadProjectFile(path_, 1));

    Entry(3).TransferValue = -150;
    EXPECT_TRUE(ReadProjectFile(path_, 0)); // a check read takes no value and asks nothing
    EXPECT_FLOAT_EQ(Entry(3).TransferValue, -150.0f);
}

TEST_F(ProjectFile, SaveThatFailsAtItsLastWriteKeepsTheOldFileAndSaysSo) {
    // The project (about 2 KB, all in the write buffer) fails only when the writer flushes it,
    // as on a nearly full disk; the old file is longer than the limit and must stay whole.
    QByteArray old;
    // The old file is over 3000 bytes, beyond the 1024-byte limit, so any truncation or partial
    // overwrite would change its bytes.
    while (old.size() < 3000)
        old += "An-01=1.00;          Hz     old project line\r\n";
    WriteBytes(path_, old);
    // Twenty 70-character info lines push the new project past the limit.
    for (int i = 1; i <= 20; ++i)
        Info.ProjectInfoLines[i - 1] = QString(70, QLatin1Char('i'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal makes the write fail with an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the saved limits can be set back.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
    ui_.Expect(QStringLiteral("FILE ERROR!"));
    const bool saved_ok = WriteProjectFile(path_);
    // The limit and the handler are restored as soon as the write returns, before the checks read
    // the file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadBytes(path_), old);
}

// Lines that could be taken for section headers, even after leading blanks, are written with a
// leading no-break space (byte 0xA0, since the file is Latin-1, as the 0xFC bytes show), and
// reading removes it. A line that already starts with a no-break space also reads back unchanged.
TEST_F(ProjectFile, ProjectInformationReadsBackAsWritten) {
    Info.ProjectName = QStringLiteral("[PROJECT NAME]");
    Info.UserName = QStringLiteral("J\u00fcrgen M\u00fcller");
    const QStringList lines = {QStringLiteral("Pump station 3"),
                               QStringLiteral("[INFO]"),
                               QStringLiteral("   [Drive Type]"),
                               QString(QChar(0x00A0)) + QStringLiteral("starts with a no-break space"),
                               QString(),
                               QStringLiteral("  indented"),
                               QString(80, u'x'),
                               QStringLiteral("[FLASH NO.]")};
    for (int i = 0; i < lines.size(); ++i)
        Info.ProjectInfoLines[i] = lines[i];
    Info.InfoLineCount = static_cast<int32_t>(lines.size());
    ui_.Expect(QString::fromLatin1(kAsk), Answer::Yes);
    // Accepts the information dialog that the Yes answer opens.
    ui_.ExpectProjectInformation(true);
    ASSERT_TRUE(WriteProjectFile(path_));

    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(
        bytes.contains("\r\n[PROJECT NAME]\r\n\xA0[PROJECT NAME]\r\n[USER NAME]\r\nJ\xFCrgen M\xFCller\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\r\n[INFO]\r\nPump station 3\r\n\xA0[INFO]\r\n\xA0   [Drive Type]\r\n"));

    // Info is reset and given a stale name, so the read must overwrite it.
    Info = ProjectInformation{};
    Info.ProjectName = QStringLiteral("stale");
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Info.ProjectName, QStringLiteral("[PROJECT NAME]"));
    EXPECT_EQ(Info.UserName, QStringLiteral("J\u00fcrgen M\u00fcller"));
    // The reader fills all 20 lines: the 8 given and 12 empty ones.
    ASSERT_EQ(Info.InfoLineCount, 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Info.ProjectInfoLines[i], i < lines.size() ? lines[i] : QString()) << i;

    // A user name made only of blanks is kept as it is, not trimmed away.
    Info.UserName = QStringLiteral("   ");
    ui_.Expect(QString::fromLatin1(kAsk), Answer::Yes);
    ui_.ExpectProjectInformation(true);
    ASSERT_TRUE(WriteProjectFile(path_));
    Info.UserName.clear();
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Info.UserName, QStringLiteral("   "));
}

// The information already held is written whether the user answers No or opens the dialog and
// cancels it.
TEST_F(ProjectFile, InformationInForceIsWrittenOnNoOrCancel) {
    Info.ProjectName = QStringLiteral("Name");
    Info.UserName = QStringLiteral("User");
    Info.ProjectInfoLines[0] = QStringLiteral("line");
    for (bool cancelInDialog : {true, false}) {
        SCOPED_TRACE(cancelInDialog ? "Yes, then Cancel" : "No");
        if (cancelInDialog) {
            ui_.Expect(QString::fromLatin1(kAsk), Answer::Yes);
            ui_.ExpectProjectInformation(false);
            ASSERT_TRUE(WriteProjectFile(path_));
        } else {
            ASSERT_TRUE(Save());
        }
        QByteArray info = "\r\n\r\n[PROJECT NAME]\r\nName\r\n[USER NAME]\r\nUser\r\n\r\n[INFO]\r\nline\r\n";
        for (int i = 1; i < 20; ++i)
            info += "\r\n"; // all 20 lines, empty ones included
        EXPECT_TRUE(ReadBytes(path_).endsWith(info)) << ReadBytes(path_).right(120).constData();
        Info = ProjectInformation{};
        EXPECT_TRUE(ReadProjectFile(path_, 0));
        EXPECT_EQ(Info.ProjectName, QStringLiteral("Name"));
        EXPECT_EQ(Info.UserName, QStringLiteral("User"));
        EXPECT_EQ(Info.ProjectInfoLines[0], QStringLiteral("line"));
        EXPECT_EQ(Info.InfoLineCount, 20);
    }

    // A name alone is information too: the file holds it and 20 empty lines, which read back
    // as 20 lines (so that opening the file shows the information).
    Info = ProjectInformation{};
    Info.ProjectName = QStringLiteral("Only a name");
    ASSERT_TRUE(Save());
    Info = ProjectInformation{};
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Info.ProjectName, QStringLiteral("Only a name"));
    EXPECT_EQ(Info.InfoLineCount, 20);
}

// With no information and a No answer, neither section is written. Reading such a file clears any
// information held before.
TEST_F(ProjectFile, ProjectWithoutInformationWritesNoneOnNoAndReadingClearsIt) {
    Info = ProjectInformation{};
    ASSERT_TRUE(Save());
    EXPECT_FALSE(ReadBytes(path_).contains("[PROJECT NAME]"));
    EXPECT_FALSE(ReadBytes(path_).contains("[INFO]"));
    Info.ProjectName = QStringLiteral("stale");
    Info.InfoLineCount = 3;
    Info.ProjectInfoLines[0] = QStringLiteral("stale");
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Info.ProjectName, QString());
    EXPECT_EQ(Info.InfoLineCount, 0);
    EXPECT_EQ(Info.ProjectInfoLines[0], QString());

    // Accepting the dialog writes the (empty) information as it stands.
    ui_.Expect(QString::fromLatin1(kAsk), Answer::Yes);
    ui_.ExpectProjectInformation(true);
    ASSERT_TRUE(WriteProjectFile(path_));
    // After the dialog is accepted, the empty name and user are written as empty lines under their
    // headers.
    EXPECT_TRUE(ReadBytes(path_).contains("\r\n[PROJECT NAME]\r\n\r\n[USER NAME]\r\n\r\n\r\n[INFO]\r\n"));
}

// A list value with no matching item, or with an item disabled in the current mode, aborts the
// save with a message and a beep. The old file keeps its bytes.
TEST_F(ProjectFile, ListValueWithoutAllowedOptionAbortsAndKeepsTheOldFile) {
    WriteBytes(path_, "old project\r\n");
    const QByteArray old = ReadBytes(path_);

    Value(7) = 9; // no such option
    ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
    ui_.Expect(
        QStringLiteral("PARAMETER SETTING NOT FOUND LIST NO 7 OPERTATION ABORTED!\rV/F Curve Selection"));
    EXPECT_FALSE(WriteProjectFile(path_));
    EXPECT_EQ(ReadBytes(path_), old);
    // Each message box beeps once: 1 after the first attempt, 3 after the second.
    EXPECT_EQ(ui_.Beeps(), 1);

    Value(7) = 3; // an option that V/f does not allow
    ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
    // The disabled item is reported first, then the same abort as for a missing item. The number 7
    // is the table position of Sn-02.
    ui_.Expect(QStringLiteral("PARAMETER SETTING DISABLED : Sn NO. 7"));
    ui_.Expect(
        QStringLiteral("PARAMETER SETTING NOT FOUND LIST NO 7 OPERTATION ABORTED!\rV/F Curve Selection"));
    EXPECT_FALSE(WriteProjectFile(path_));
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(ui_.Beeps(), 3);

    Project.ControlModeIndex = PG; // allowed there
    Value(7) = 3;
    EXPECT_TRUE(Save());
    EXPECT_TRUE(ReadBytes(path_).contains(" - 03-Vector Only\r\n"));
}

// A path below a regular file cannot be created, so the save shows FILE ERROR as a warning.
// Reading a missing file shows the same message.
TEST_F(ProjectFile, UnwritableTargetReportsFileError) {
    WriteBytes(temp_.Path(QStringLiteral("afile")), "x");
    ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
    ui_.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(WriteProjectFile(temp_.Path(QStringLiteral("afile/PROJECT.NL5"))));
    EXPECT_EQ(ui_.Shown().back().kind, BoxKind::Warning);

    ui_.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(ReadProjectFile(temp_.Path(QStringLiteral("missing.NL5")), 1));
}

// The reader accepts either letter case, LF-only lines, leading blanks, and ':' or ',' in place of
// '='.
TEST_F(ProjectFile, AcceptsLfOnlyLinesAndLetterCase) {
    WriteProject("AN-01=5.00;\n"
                 "bn-03=-2.5;  sec.  any text\n"
                 "an-01=5;\n"     // shorter than 9 characters: ignored
                 "Xn-05=1.0;\n"   // not a parameter letter: ignored
                 "  cn-04:1.5;\n" // leading blanks and ":" as separator
                 "Cn-05,0.0001;\n",
                 "\n");
    Entry(1).TransferValue = 0;
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_FLOAT_EQ(Entry(1).TransferValue, 5.0f);
    // The unit and any text after the semicolon are ignored.
    EXPECT_FLOAT_EQ(Entry(3).TransferValue, -2.5f);
    EXPECT_FLOAT_EQ(Entry(4).TransferValue, 1.5f);
    EXPECT_FLOAT_EQ(Entry(5).TransferValue, 0.0001f);
}

// With mode 0 the read returns true without changing TransferValue, even with an unknown Cn-29
// line and no answer queued.
TEST_F(ProjectFile, CheckModeAppliesNoValue) {
    WriteProject("An-01=5.00;\r\nCn-29=1.0;\r\n");
    Entry(1).TransferValue = 7;
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Entry(1).TransferValue, 7);
}

// Files that end the read, with their messages in order.
struct RefusedFile {
    const char* name;
    QByteArray text;
    QStringList messages;
};
// Gives gtest a readable case name in failure output instead of a dump of the struct.
void PrintTo(const RefusedFile& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the ProjectFile fixture, so each refused file is read against the same small table.
class ProjectFileRefused : public ProjectFile, public ::testing::WithParamInterface<RefusedFile> {};

// The queued messages must appear in order, and every box shown must be an error box.
TEST_P(ProjectFileRefused, ShowsItsMessagesAndFails) {
    const RefusedFile& c = GetParam();
    WriteBytes(path_, c.text);
    for (const QString& m : c.messages)
        ui_.Expect(m);
    EXPECT_FALSE(ReadProjectFile(path_, 1));
    for (const auto& box : ui_.Shown())
        EXPECT_EQ(box.kind, BoxKind::Error) << qPrintable(box.text);
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectFileRefused,
    ::testing::Values(
        RefusedFile{
            "ParametersBeforeFlashNumber",
            "[DRIVE TYPE]\r\n2005\r\n[PARAMETERS 5146DA]\r\n[FLASH NO.]\r\n0\r\n",
            {QStringLiteral("Firmware Version Information must be set before parameter section!, file "
                            "transfer aborted!")}},
        RefusedFile{
            "ParametersFirst",
            "[PARAMETERS 5146DA]\r\n",
            {QStringLiteral("Firmware Version Information must be set before parameter section!, file "
                            "transfer aborted!"),
             QStringLiteral("Drive Type Information must be set before parameter section!, file transfer "
                            "aborted!")}},
        RefusedFile{
            "NoDriveType", "[FLASH NO.]\r\n0\r\n", {QStringLiteral("DRIVE TYPE INFORMATION MISSING!")}},
        RefusedFile{
            "NoFlashNumber", "[DRIVE TYPE]\r\n4005\r\n", {QStringLiteral(" Firmware Version MISSING!")}},
        RefusedFile{"UnknownModel",
                    "[DRIVE TYPE]\r\n\r\n2006\r\n",
                    {QStringLiteral("DRIVE TYPE line Error, file transfer aborted!")}},
        RefusedFile{"BadControlMode",
                    "[CONTROL MODE]\r\nSCALAR\r\n",
                    {QStringLiteral("CONTROL MODE line Error, file transfer aborted!")}},
        RefusedFile{"FlashNumberTooLong",
                    "[FLASH NO.]\r\n1 234 567\r\n",
                    {QStringLiteral("Firmware Version NO. line Error, file transfer aborted!")}},
        RefusedFile{"FlashNumberAboveAWord",
                    "[FLASH NO.]\r\n65747\r\n",
                    {QStringLiteral("Firmware Version NO. line Error, file transfer aborted!")}}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

// Text before the first header and the [FILE INFO] section are skipped, and section names match
// without regard to case. Blank lines inside a section are passed over, and blanks in the values
// are dropped, so " 2 11x " still gives 211.
TEST_F(ProjectFile, IdentitySectionsReadTheirValues) {
    WriteBytes(path_, "text before any header\r\n[FILE INFO]\r\n[CONTROL MODE]\r\n\r\n vector control \r\n"
                      "[FLASH NO.]\r\n 2 11x \r\n[drive type]\r\n 4500 \r\n");
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_EQ(Project.FileControlMode, 1);
    EXPECT_EQ(Project.FileFlashNumber, 211);
    EXPECT_EQ(Project.FileDriveTypeCode, 56);
}

TEST_F(ProjectFile, LineErrorsAskToGoOn) {
    WriteProject("An-01 = 5.00;\r\n"           // line 6: blank before the separator
                 "An-01=5.00 ;\r\n"            // line 7: blank inside the value
                 "An-010=5.00;\r\n"            // line 8: separator too late
                 "Bn-03=-0000000000001.5;\r\n" // line 9: ";" after position 20
                 "An-01=;     Hz\r\n"          // line 10: empty value
                 "An-01=7.00;\r\n");
    // Each bad line asks whether to go on. OK skips the line, so the final line still sets An-01
    // to 7.
    for (int line : {6, 7, 8, 9, 10})
        ui_.Expect(QStringLiteral("Error in line : %1!").arg(line), Answer::Ok);
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    EXPECT_FLOAT_EQ(Entry(1).TransferValue, 7.0f);
    // One beep per line error.
    EXPECT_EQ(ui_.Beeps(), 5);
    EXPECT_EQ(ui_.Shown()[0].kind, BoxKind::Confirmation);
    EXPECT_EQ(ui_.Shown()[0].buttons, Buttons::OkCancel);

    // Cancel at the first bad line ends the read with false before the last line is reached, so
    // An-01 stays 0.
    ui_.Expect(QStringLiteral("Error in line : 6!"), Answer::Cancel);
    Entry(1).TransferValue = 0;
    EXPECT_FALSE(ReadProjectFile(path_, 1));
    EXPECT_EQ(Entry(1).TransferValue, 0);
}

TEST_F(ProjectFile, OutOfRangeAndUnknownCodes) {
    WriteProject("An-01=500.00;\r\n" // above 400
                 "Sn-02=07;\r\n"     // within 0..15 but no option has code 7
                 "Sn-02=03;\r\n"     // an option that V/f does not allow
                 "Sn-02=1.5;\r\n"    // no option code at all
                 "Cn-29=1.0;\r\n"    // no such entry
                 "Bn-02=-7;\r\n");
    Entry(1).TransferValue = 5;
    ui_.Expect(QStringLiteral("Parameter AN-01 out of range!, value will be set to minimum value!"),
               Answer::Ok);
    for (int i = 0; i < 3; ++i)
        ui_.Expect(QStringLiteral("Parameter SN-02 out of range!, value will be set to minimum value!"),
                   Answer::Ok);
    ui_.Expect(QStringLiteral("Parameter CN-29 does not match!"), Answer::Ok);
    EXPECT_TRUE(ReadProjectFile(path_, 1));
    // An out-of-range value becomes the minimum, which is 0 for An-01.
    EXPECT_EQ(Entry(1).TransferValue, 0); // its minimum
    // Each of the three refused Sn-02 lines sets the minimum, 0.
    EXPECT_EQ(Entry(7).TransferValue, 0);
    EXPECT_EQ(Entry(2).TransferValue, -7);
    const auto& shown = ui_.Shown();
    EXPECT_EQ(shown[0].kind, BoxKind::Warning);
    EXPECT_EQ(shown[0].buttons, Buttons::OkCancel);
    // shown[4] is the unknown-entry message: an error box, also with OK and Cancel.
    EXPECT_EQ(shown[4].kind, BoxKind::Error);
    EXPECT_EQ(shown[4].buttons, Buttons::OkCancel);

    ui_.Expect(QStringLiteral("Parameter AN-01 out of range!, value will be set to minimum value!"),
               Answer::Cancel);
    EXPECT_FALSE(ReadProjectFile(path_, 1));
    WriteProject("Cn-29=1.0;\r\nAn-01=1.00;\r\n");
    ui_.Expect(QStringLiteral("Parameter CN-29 does not match!"), Answer::Cancel);
    Entry(1).TransferValue = 5;
    EXPECT_FALSE(ReadProjectFile(path_, 1));
    // Cancel at the unknown entry ends the read before the An-01 line that follows, so its value
    // stays 5.
    EXPECT_EQ(Entry(1).TransferValue, 5);
}

TEST_F(ProjectFile, InfoSectionKeepsTwentyLines) {
    QByteArray text = "[DRIVE TYPE]\r\n2005\r\n[FLASH NO.]\r\n0\r\n[PROJECT NAME]\r\n\r\n  first  \r\n"
                      "second\r\n[INFO]\r\n";
    for (int i = 1; i <= 21; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    WriteBytes(path_, text);
    EXPECT_TRUE(ReadProjectFile(path_, 0));
    EXPECT_EQ(Info.ProjectName, QStringLiteral("second"));
    EXPECT_EQ(Info.InfoLineCount, 20);
    EXPECT_EQ(Info.ProjectInfoLines[19], QStringLiteral("line 20"));
}

} // namespace

namespace {

// The built-in model: every active entry's program value comes back from the file, in every
// control mode, with and without the advanced entries.
class ProjectFileBuiltIn : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override { SetGlobalDefaults(); }
    TempSettings temp_;
    ScriptedUi ui_;
};

TEST_P(ProjectFileBuiltIn, RoundTripOfEveryActiveEntry) {
    // Each parameter pair is a control mode from 0 to 3 and whether advanced entries are included.
    const auto [mode, advanced] = GetParam();
    Project.ControlModeIndex = mode;
    Options.AdvancedParameters = advanced ? 1 : 0;
    Project.DriveTypeCode = 47;
    // The drive type is set and the model rebuilt before any value is changed.
    RebuildDataModel(true);
    // Move every numeric value one step above its minimum where the limits allow it.
    int active = 0;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[i];
        if (!IsActiveEntry(e)) continue;
        ++active;
        // One register step is 1 / Scale, for example 0.01 for scale 100.
        const float step = 1.0f / e.Scale;
        // List values keep their default, since one step up need not be an item code.
        if (e.Kind != List && e.MinValue + step <= e.MaxValue) e.ModeValues[mode] = e.MinValue + step;
    }
    // More than 50 active entries, so the round trip covers a large part of the table.
    ASSERT_GT(active, 50);
    const QString path = temp_.Path(QStringLiteral("BACKUP.NB5"));
    ui_.Expect(QString::fromLatin1(kAsk), Answer::No);
    ASSERT_TRUE(WriteProjectFile(path));
    BackupModeValues();
    std::vector<float> written;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        written.push_back(Model.ParameterTable[i]->ModeValues[mode]);
        // -12345 marks values the read did not set.
        Model.ParameterTable[i]->TransferValue = -12345;
    }
    // The read uses mode 2, and only active entries are compared.
    ASSERT_TRUE(ReadProjectFile(path, 2));
    EXPECT_EQ(Project.FileDriveTypeCode, 47);
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        if (IsActiveEntry(e)) {
            EXPECT_FLOAT_EQ(e.TransferValue, written[static_cast<size_t>(i)]) << qPrintable(CodeText(e));
        }
    }
}

// Eight cases: four modes, each with and without advanced entries.
INSTANTIATE_TEST_SUITE_P(Modes, ProjectFileBuiltIn,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Bool()));

} // namespace
