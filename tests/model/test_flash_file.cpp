/*
 * Tests for reading flash files. Calling LoadFlashFile with position 0 only validates the file.
 * Calling it with a firmware position activates the file: the built-in entries named in it are
 * redefined for that position only. ScanFlashFiles and InitializeFlashFiles add one firmware list
 * entry per accepted file from the program and data folders. The fixture builds a small built-in
 * table, a firmware list and the two folders before each test. Each test announces the messages it
 * expects through ScriptedUi, and TearDown fails the test if any announced message was not shown.
 */
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/entry_builders.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace voradi;
using voradi::test::ScriptedUi;
using voradi::test::TempSettings;

namespace {

// A numeric entry E3-01 (0..100, scale 10), a list entry D1-02 (0..5, items 00-02), a numeric
// P1-05 and a built-in style An-01; one signal U1-03.
const char kMotorLine[] = "E3-01,Motor 2 Current,A,1281,5,5,5,5,0,100,10,V,V,x,v,0,R,1;";
// The list line has type 1 in field 16, where the numeric line has 0. Its mode values 1,1,2,2 and
// limits 0..5 must agree with the items given in its list block.
const char kListLine[] = "D1-02,Mode Select,,1282,1,1,2,2,0,5,1,V,V,V,V,1,,1;";

// A file that touches every section. The name is padded with blanks, and "0211" with the trimmed
// name becomes the firmware text "2.11 Special". The serial lines give the unit (E), max (H), min
// (L), step (P), reference register (R) and command register (S). Case titles come back in upper
// case. Lower-case v marks count as allowed, as x does not. U1-05 has monitor type 1, which is
// passed over, so the file stays valid although no such signal is built in.
QByteArray ValidFile() {
    return "[FLASH FILE INFORMATION]\n"
           "free text, ignored\n"
           "[FLASH NO.]\n"
           "0211\n"
           "[FLASH NAME]\n"
           "  Special  \n"
           "[SERIAL ADDRESS]\n"
           "EHz\n"
           "H6000\n"
           "L0\n"
           "P10\n"
           "R2\n"
           "S1\n"
           "AUTO INIT MODE\n"
           "[CASE TITLE]\n"
           "case one\n"
           "case two\n"
           "case three\n"
           "[FLASH PARAMETERS]\n" +
           QByteArray(kMotorLine) + "\n" + QByteArray(kListLine) +
           "\n"
           "[LIST START]\n"
           "00-Off,V,V,V,V;\n"
           "01:On,V,V,V,V;\n"
           "02-Auto,v,v,v,v;\n"
           "[LIST END]\n"
           "MOTOR 2 SELECT\n"
           "[FLASH MONITOR]\n"
           "u1-03,Output Current,A,39,0,0,0,0,0,MAXINPV,10,V,V,V,V,0,,1;\n"
           "U1-05,Left Out,,40,0,0,0,0,0,10,10,V,V,V,V,1,,1;\n"
           "[DEFAULT PARAMETERS]\n"
           "E3-01,10,20,30,40\n";
}

// The head every refused-line case starts with; its lines follow at line 6.
const QByteArray kHead = "[FLASH NO.]\n0211\n[FLASH NAME]\nSpecial\n[FLASH PARAMETERS]\n";

// Builds a built-in definition whose register is 0x300 plus its number and whose four mode values
// all sit at the minimum. The name "Built-in An" and the like lets a test see that an entry was
// left untouched.
EntryDefinition Entry(char group, char sub, uint16_t number, float scale, float min, float max) {
    EntryDefinition d;
    d.GroupLetter = group;
    d.SubLetter = sub;
    d.Number = number;
    d.Register = static_cast<uint16_t>(0x300 + number);
    d.Name = QStringLiteral("Built-in %1%2").arg(group).arg(sub);
    d.MinValue = min;
    d.MaxValue = max;
    d.Scale = scale;
    d.ModeValues = {min, min, min, min};
    return d;
}

class FlashFile : public ::testing::Test {
protected:
    // The table positions follow the order of the AddParameter calls: 1 An-01, 2 E3-01, 3 D1-02 (a
    // list with two old items), 4 P1-05. ResetBuilderOrderCheck must run before the first of them.
    // BuildFirmwareList leaves the single standard firmware entry that scans append to.
    void SetUp() override {
        SetGlobalDefaults();
        ResetBuilderOrderCheck();
        AddParameter(0, Entry('A', 'n', 1, 100, 0, 400));
        AddParameter(0, Entry('E', '3', 1, 1, 0, 100));
        EntryDefinition list = Entry('D', '1', 2, 1, 0, 5);
        list.Kind = List;
        AddParameter(0, list);
        AddOptionItem(*Model.ParameterTable[2], QStringLiteral("00-Old"), {1, 1, 1, 1});
        AddOptionItem(*Model.ParameterTable[2], QStringLiteral("01-Older"), {1, 1, 1, 1});
        AddParameter(0, Entry('P', '1', 5, 1, 0, 9));
        EntryDefinition signal = Entry('U', '1', 3, 10, 0, 200);
        Model.EntryCounter = 0;
        AddSignal(0, signal);
        BuildFirmwareList();
        const QDir root(temp_.Dir());
        root.mkdir(QStringLiteral("program"));
        root.mkdir(QStringLiteral("data"));
        Folders.ProgramFolder = root.filePath(QStringLiteral("program"));
        Folders.DataFolder = root.filePath(QStringLiteral("data"));
    }
    // The globals are put back to their start values so that one test's activated file does not
    // leak into the next.
    void TearDown() override {
        ui_.VerifyAllShown();
        SetGlobalDefaults();
    }

    // The text is taken by value and rewritten with CRLF line ends, as such files are found on
    // disk. CarriageReturnsAloneEndTheLines writes its own file instead, because this helper would
    // add the line feeds back.
    static void Write(const QString& folder, const QString& name, QByteArray text) {
        text.replace("\n", "\r\n");
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Positions are 1-based, matching the table order built in SetUp.
    static ParameterEntry& At(int position) { return *Model.ParameterTable[position - 1]; }
    static QStringList FirmwareTexts() {
        QStringList texts;
        for (int i = 0; i < Model.FirmwareCount; ++i)
            texts << Model.FirmwareList[i]->Text;
        return texts;
    }

    TempSettings temp_;
    ScriptedUi ui_;
};

// The number is zero-padded to four digits, and the extension is always upper case.
TEST_F(FlashFile, FileNameHasFourDigits) {
    EXPECT_EQ(FlashFileName(0), QStringLiteral("0000.NVF"));
    EXPECT_EQ(FlashFileName(211), QStringLiteral("0211.NVF"));
    EXPECT_EQ(FlashFileName(9999), QStringLiteral("9999.NVF"));
}

// The file defines E3-01 anew, gives D1-02 three items and sets other serial values, yet with
// position 0 the register, the name, the two old items and every serial start value stay as they
// were.
TEST_F(FlashFile, ValidationChangesNeitherTablesNorSerialControl) {
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"), ValidFile());
    const ParameterEntry before = At(2);
    EXPECT_TRUE(LoadFlashFile(QStringLiteral("0211.NVF"), 0));
    EXPECT_EQ(At(2).Register, before.Register);
    EXPECT_EQ(At(2).Name, before.Name);
    EXPECT_EQ(At(3).OptionCount, 2);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz"));
    EXPECT_EQ(SerialCtl.SerialReferenceMax, 400);
    EXPECT_EQ(SerialCtl.SerialReferenceRegister, 1);
    EXPECT_EQ(SerialCtl.AutoInitMode, 0);
    EXPECT_EQ(SerialCtl.CaseTitle1, QStringLiteral("CASE Parameters P1"));
}

// ScanFlashFiles returns the count it added, here one. The project is pointed at firmware position
// 1 and flash number 211 before the file is activated for that position.
TEST_F(FlashFile, ActivationRedefinesEntriesForItsOwnFirmwarePosition) {
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"), ValidFile());
    ASSERT_EQ(ScanFlashFiles(), 1);
    ASSERT_EQ(FirmwareTexts(),
              (QStringList{QStringLiteral("Standard software 4.0X and up"), QStringLiteral("2.11 Special")}));
    Project.FirmwareIndex = 1;
    Project.FlashNumber = 211;
    At(2).TransferValue = 42;
    ASSERT_TRUE(LoadFlashFile(FlashFileName(211), 1));

    const ParameterEntry& motor = At(2);
    EXPECT_EQ(motor.Register, 1281);
    EXPECT_EQ(motor.Name, QStringLiteral("Motor 2 Current"));
    EXPECT_EQ(motor.Unit, QStringLiteral("A"));
    EXPECT_EQ(motor.Scale, 10);
    EXPECT_EQ(motor.MinValue, 0);
    EXPECT_EQ(motor.MaxValue, 100);
    EXPECT_EQ(motor.ModeValues, (std::array<float, 4>{10, 20, 30, 40})); // the default line comes last
    EXPECT_EQ(motor.InMode, (std::array<uint8_t, 4>{1, 1, 0, 1}));
    EXPECT_EQ(motor.RunWritable, 1);
    EXPECT_EQ(motor.TransferValue, 42); // kept
    EXPECT_EQ(motor.EntryNumber, 2);
    EXPECT_TRUE(motor.FirmwareSet.test(1));   // active for firmware position 1 ...
    EXPECT_EQ(motor.FirmwareSet.count(), 1u); // ... and for no other firmware

    // OptionText and OptionModes count from 1: "01:On" is item 2, slot 4 stays empty, and the
    // all-lowercase "v,v,v,v" of item 3 still gives four allowed modes.
    const ParameterEntry& list = At(3);
    ASSERT_EQ(list.OptionCount, 3);
    EXPECT_EQ(list.OptionText[2], QStringLiteral("01:On"));
    EXPECT_EQ(list.OptionModes[3], (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(list.OptionText[4], QString());
    EXPECT_EQ(list.ModeValues, (std::array<float, 4>{1, 1, 2, 2}));
    EXPECT_TRUE(list.FirmwareSet.test(1));

    const MonitorSignal& signal = *Model.SignalTable[0];
    EXPECT_EQ(signal.Register, 39);
    EXPECT_EQ(signal.MaxValue, 1000000); // MAXINPV placeholder
    EXPECT_TRUE(signal.FirmwareSet.test(1));
    EXPECT_EQ(At(1).Name, QStringLiteral("Built-in An")); // untouched

    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz"));
    EXPECT_EQ(SerialCtl.SerialReferenceMax, 6000);
    EXPECT_EQ(SerialCtl.SerialReferenceMin, 0);
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 10);
    EXPECT_EQ(SerialCtl.SerialReferenceRegister, 2);
    EXPECT_EQ(SerialCtl.SerialCommandRegister, 1);
    EXPECT_EQ(SerialCtl.AutoInitMode, 1);
    EXPECT_EQ(SerialCtl.SerialRegistersGiven, 1);
    EXPECT_EQ(SerialCtl.SerialReferenceLimitsGiven, 1);
    EXPECT_EQ(SerialCtl.CaseTitle1, QStringLiteral("CASE ONE"));
    EXPECT_EQ(SerialCtl.CaseTitle2, QStringLiteral("CASE TWO"));

    // A faulty file changes no entry and puts the start values back in force.
    Write(
        Folders.ProgramFolder, QStringLiteral("0212.NVF"),
        kHead +
            "E3-01,Other,A,7,5,5,5,5,0,100,10,V,V,V,V,0,R,1;\nE3-01,Bad,A,7,5,5,5,5,9,1,10,V,V,V,V,0,R,1;\n");
    ui_.Expect(QStringLiteral("0212.NVF Range check Error in line : 7, flash file not loaded!"));
    EXPECT_FALSE(LoadFlashFile(QStringLiteral("0212.NVF"), 1));
    EXPECT_EQ(At(2).Name, QStringLiteral("Motor 2 Current"));
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz"));
    EXPECT_EQ(SerialCtl.SerialReferenceMax, 400);
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 100);
    EXPECT_EQ(SerialCtl.AutoInitMode, 0);
    EXPECT_EQ(SerialCtl.CaseTitle1, QStringLiteral("CASE Parameters P1"));
}

// The number is written "300" without a leading zero, and the only name line is a header in lower
// case. Activation without a serial section leaves the unit at RPM, not at the Hz start value.
TEST_F(FlashFile, MinimalFileActivatesWithoutChanges) {
    Write(Folders.ProgramFolder, QStringLiteral("0300.NVF"),
          "[FLASH FILE INFORMATION]\n[FLASH NO.]\n300\n[FLASH NAME]\n[flash no.]\n");
    const ParameterEntry before = At(2);
    EXPECT_TRUE(LoadFlashFile(QStringLiteral("0300.NVF"), 1));
    EXPECT_EQ(At(2).Name, before.Name);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("RPM"));
    EXPECT_EQ(ScanFlashFiles(), 1);
    EXPECT_EQ(FirmwareTexts().last(), QStringLiteral("3.00 [flash no.]")); // a lower-case header is the name
}

// On their own, H5 with L10 would be refused as max below min (see SerialMaxBelowMin). The blank
// after P100 lets the file load with step 100 and max 5, but without the limits marked as given.
// "R" without a number and "r12a" still set register 12, but they leave the registers marked as
// not given.
TEST_F(FlashFile, SerialStepWithTrailingBlankSkipsTheRangeChecks) {
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"),
          "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[SERIAL ADDRESS]\nH5\nL10\nP100 \nR\nr12a\n");
    EXPECT_TRUE(LoadFlashFile(QStringLiteral("0211.NVF"), 1));
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 100);
    EXPECT_EQ(SerialCtl.SerialReferenceMax, 5);
    EXPECT_EQ(SerialCtl.SerialReferenceLimitsGiven, 0);
    EXPECT_EQ(SerialCtl.SerialReferenceRegister, 12);
    EXPECT_EQ(SerialCtl.SerialRegistersGiven, 0);
}

// Traced entry by entry, the scan keeps the following. 0214 is in both folders, and the program
// copy wins. 0213 exists only in the data folder. Of 0212.nvf and 0212.NVF, the upper-case file is
// listed. 0218.nvf is taken although it is lower case only. 211.NVF (short name), 0200 (too low),
// 0215 (holds number 216) and the .TXT file are skipped. 0216 has no name and is reported. The
// list comes out in number order.
TEST_F(FlashFile, ScanListsEachFlashNumberOnceInNameOrder) {
    auto file = [&](int number, const char* name) {
        return "[FLASH NO.]\n" + QByteArray::number(number) + "\n[FLASH NAME]\n" + QByteArray(name) + "\n";
    };
    Write(Folders.ProgramFolder, QStringLiteral("0214.NVF"), file(214, "Program copy"));
    Write(Folders.DataFolder, QStringLiteral("0214.NVF"), file(214, "Data copy"));
    Write(Folders.DataFolder, QStringLiteral("0213.NVF"), file(213, "User skeleton"));
    Write(Folders.ProgramFolder, QStringLiteral("0212.nvf"), file(212, "Lower case"));
    Write(Folders.ProgramFolder, QStringLiteral("0212.NVF"), file(212, "Upper case"));
    Write(Folders.ProgramFolder, QStringLiteral("0218.nvf"), file(218, "Only lower case"));
    Write(Folders.ProgramFolder, QStringLiteral("211.NVF"), file(211, "Short name"));
    Write(Folders.ProgramFolder, QStringLiteral("0200.NVF"), file(200, "Too low"));
    Write(Folders.ProgramFolder, QStringLiteral("0215.NVF"), file(216, "Wrong number"));
    Write(Folders.ProgramFolder, QStringLiteral("0216.NVF"), "[FLASH NO.]\n216\n");
    Write(Folders.ProgramFolder, QStringLiteral("0217.TXT"), file(217, "Not a flash file"));
    ui_.Expect(QStringLiteral("0216.NVF FLASH NAME INFORMATION MISSING! flash file not loaded!"));
    InitializeFlashFiles();
    EXPECT_EQ(FirmwareTexts(),
              (QStringList{QStringLiteral("Standard software 4.0X and up"), QStringLiteral("2.12 Upper case"),
                           QStringLiteral("2.13 User skeleton"), QStringLiteral("2.14 Program copy"), QStringLiteral("2.18 Only lower case")}));
    EXPECT_EQ(Model.FirmwareList[1]->Index, 2);
    EXPECT_EQ(Model.FirmwareList[1]->FlashNumber, 212);
    // Lookup ignores the case of the request but returns the name in upper case. A name that
    // reaches outside the folders with "../" finds nothing.
    EXPECT_EQ(FindFlashFile(QStringLiteral("0214.NVF")),
              QDir(Folders.ProgramFolder).filePath(QStringLiteral("0214.NVF")));
    EXPECT_EQ(FindFlashFile(QStringLiteral("0213.nvf")),
              QDir(Folders.DataFolder).filePath(QStringLiteral("0213.NVF")));
    EXPECT_EQ(FindFlashFile(QStringLiteral("../data/0213.NVF")), QString());

    // A second scan adds nothing and validates only what is not listed.
    ui_.Expect(QStringLiteral("0216.NVF FLASH NAME INFORMATION MISSING! flash file not loaded!"));
    EXPECT_EQ(ScanFlashFiles(), 0);
    EXPECT_EQ(Model.FirmwareCount, 5);

    // Position 4 is "2.18 Only lower case". FlashFileName asks for "0218.NVF", and that still
    // finds the lower-case file.
    Project.FirmwareIndex = 4;
    EXPECT_TRUE(LoadFlashFile(FlashFileName(218), 1));
}

TEST_F(FlashFile, ScanTakesRegularFilesOnly) {
    // A pipe named like a flash file would block the start-up scan for ever if it were opened.
    const QString fifo = QDir(Folders.ProgramFolder).filePath(QStringLiteral("0211.NVF"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A folder named like a flash file is skipped just as the pipe is, so only 0212 is added.
    ASSERT_TRUE(QDir().mkpath(QDir(Folders.DataFolder).filePath(QStringLiteral("0213.NVF")))); // a folder
    Write(Folders.DataFolder, QStringLiteral("0212.NVF"), "[FLASH NO.]\n212\n[FLASH NAME]\nReal\n");
    EXPECT_EQ(ScanFlashFiles(), 1);
    EXPECT_EQ(FirmwareTexts().last(), QStringLiteral("2.12 Real"));
    ui_.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(LoadFlashFile(QStringLiteral("0211.NVF"), 1)); // not a flash file: not found
}

TEST_F(FlashFile, CarriageReturnsAloneEndTheLines) {
    QByteArray text = ValidFile();
    text.replace("\n", "\r");
    QFile f(QDir(Folders.ProgramFolder).filePath(QStringLiteral("0211.NVF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    EXPECT_TRUE(LoadFlashFile(QStringLiteral("0211.NVF"), 0));
}

// The list holds at most 250 entries. Filled to 249, it takes 301 and has no room left for 302.
TEST_F(FlashFile, ScanStopsAtTheListCapacity) {
    while (Model.FirmwareCount < 249)
        AddFirmwareEntry(static_cast<uint16_t>(Model.FirmwareCount + 1), 1, QStringLiteral("filler"));
    for (int n : {301, 302})
        Write(Folders.ProgramFolder, FlashFileName(static_cast<uint16_t>(n)),
              "[FLASH NO.]\n" + QByteArray::number(n) + "\n[FLASH NAME]\nN\n");
    EXPECT_EQ(ScanFlashFiles(), 1);
    EXPECT_EQ(Model.FirmwareCount, 250);
    EXPECT_EQ(Model.FirmwareList[249]->FlashNumber, 301);
}

// A missing file gives a Warning box, whereas the refused files in FlashFileCases give Error
// boxes.
TEST_F(FlashFile, MissingFileIsAFileError) {
    ui_.Expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(LoadFlashFile(QStringLiteral("0999.NVF"), 0));
    EXPECT_EQ(ui_.Shown().back().kind, BoxKind::Warning);
}

// One file (name 0211.NVF unless given) and the message it gives; an empty message = valid.
struct FlashCase {
    const char* name;
    QByteArray text;
    const char* message;
};
// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << c.name;
}

class FlashFileCases : public FlashFile, public ::testing::WithParamInterface<FlashCase> {};

// The expected text is the file name followed by the case's message. The load must succeed exactly
// when no message is expected, and every box shown must be of Error kind.
TEST_P(FlashFileCases, ValidatesWithItsMessage) {
    const FlashCase& c = GetParam();
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"), c.text);
    const QString message = QString::fromLatin1(c.message);
    if (!message.isEmpty()) ui_.Expect(QStringLiteral("0211.NVF") + message);
    EXPECT_EQ(LoadFlashFile(QStringLiteral("0211.NVF"), 0), message.isEmpty());
    for (const auto& box : ui_.Shown())
        EXPECT_EQ(box.kind, BoxKind::Error);
}

QByteArray Items(int count) {
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += QByteArray::number(i, 16).rightJustified(2, '0') + "-Item,V,V,V,V;\n";
    return items;
}

// Notes on the less obvious cases. EighteenFieldsWithoutSemicolon shows that the closing semicolon
// is optional, while a semicolon inside the line (SemicolonBeforeLastField) counts as too many
// fields. e4-01 is reported in upper case. Values beyond single precision are reported as an
// unknown type. In ItemOutsideLimits, 0a is 10, above the line's max of 5.
// DefaultNotAllowedInItsMode fails because the default 1 of modes 1 and 2 is item 01, which is
// marked x there. A P-group default of 300 passes although P1-05 allows only 0..9. Some messages
// end without "flash file not loaded!", and the expected strings match that exactly.
INSTANTIATE_TEST_SUITE_P(
    Lines, FlashFileCases,
    ::testing::Values(
        FlashCase{"Valid", ValidFile(), ""},
        FlashCase{"NumberTooLong", "[FLASH NO.]\n1 234 567\n",
                  " FLASH NO. line Error, flash file not loaded!"},
        FlashCase{"NumberAboveFourDigits", "[FLASH NO.]\n65747\n",
                  " FLASH NO. line Error, flash file not loaded!"},
        FlashCase{"NoName", "[FLASH NO.]\n211\n", " FLASH NAME INFORMATION MISSING! flash file not loaded!"},
        FlashCase{"NoNumber", "[FLASH NAME]\nX\n", " Firmware Version MISSING! flash file not loaded!"},
        FlashCase{"ParametersBeforeName", "[FLASH NO.]\n211\n[FLASH PARAMETERS]\n",
                  " FLASH NAME Information must be set before parameter section!, flash file not loaded!"},
        FlashCase{
            "ParametersBeforeNumber", "[FLASH NAME]\nX\n[FLASH PARAMETERS]\n",
            " Firmware Version Information must be set before parameter section!, flash file not loaded!"},
        FlashCase{"SeventeenFields", kHead + "E3-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R\n",
                  " To few variables in Parameter line 6 Error, flash file not loaded!"},
        FlashCase{"EmptyLastField", kHead + "E3-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R,;\n",
                  " To few variables in Parameter line 6 Error, flash file not loaded!"},
        FlashCase{"EighteenFieldsWithoutSemicolon", kHead + "E3-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R,1\n",
                  ""},
        FlashCase{"NineteenFields", kHead + "E3-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R,1,2;\n",
                  " To many variables in Parameter line 6 Error, flash file not loaded!"},
        FlashCase{"SemicolonBeforeLastField", kHead + "E3-01,N,A,1,5,5,5,5,0,100;10,V,V,V,V,0,R,1\n",
                  " To many variables in Parameter line 6 Error, flash file not loaded!"},
        FlashCase{"MinAboveMax", kHead + "E3-01,N,A,1,5,5,5,5,100,0,10,V,V,V,V,0,R,1;\n",
                  " Range check Error in line : 6, flash file not loaded!"},
        FlashCase{"ScaleNotAPowerOfTen", kHead + "E3-01,N,A,1,5,5,5,5,0,100,5,V,V,V,V,0,R,1;\n",
                  " Default value not in range in Line : 6, flash file not loaded!"},
        FlashCase{"ValueOutsideLimits", kHead + "E3-01,N,A,1,5,5,500,5,0,100,10,V,V,V,V,0,R,1;\n",
                  " Default value not in range in Line : 6, flash file not loaded!"},
        FlashCase{"KeywordValueOutsideLimits", kHead + "E3-01,N,A,1,5,5,MININPV,5,0,100,10,V,V,V,V,0,R,1;\n",
                  " Default value not in range in Line : 6, flash file not loaded!"},
        FlashCase{"KeywordLimits", kHead + "E3-01,N,A,1,MININPV,5,5,5,MININPV,MAXINPV,10,V,V,V,V,0,R,1;\n",
                  ""},
        FlashCase{"ListLineOnNumericEntry", kHead + "E3-01,N,A,1,0,0,0,0,0,100,1,V,V,V,V,1,R,1;\n",
                  " Parameter is not a Drop Down List in line : 6, flash file not loaded!"},
        FlashCase{"NumericLineOnListEntry", kHead + "d1-02,N,,1,0,0,0,0,0,5,1,V,V,V,V,0,,1;\n",
                  " Parameter is a Drop Down List in line : 6, flash file not loaded!"},
        FlashCase{"MalformedCode", kHead + "X3-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R,1;\n",
                  " Unknown Parameter line : 6, flash file not loaded!"},
        FlashCase{"UnknownKind", kHead + "E4-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,2,R,1;\n",
                  " Unknown Type specified in Line : 6, flash file not loaded!"},
        FlashCase{"NoSuchEntry", kHead + "e4-01,N,A,1,5,5,5,5,0,100,10,V,V,V,V,0,R,1;\n",
                  " UNKNOWN PARAMETER : LIST E4-01! flash file not loaded!"},
        FlashCase{"MonitorNumberTooHigh",
                  kHead + "[FLASH MONITOR]\nU1-45,N,A,1,0,0,0,0,0,9,1,V,V,V,V,0,,1;\n",
                  " Unknown Parameter line : 7, flash file not loaded!"},
        FlashCase{"MonitorTypeOneIgnored",
                  kHead + "[FLASH MONITOR]\nU1-03,N,A,1,0,0,0,0,0,9,1,V,V,V,V,1,,1;\n", ""},
        FlashCase{"MonitorTypeTwo", kHead + "[FLASH MONITOR]\nU1-03,N,A,1,0,0,0,0,0,9,1,V,V,V,V,2,,1;\n",
                  " Unknown Type specified in Line : 7, flash file not loaded!"},
        FlashCase{"NoSuchSignal", kHead + "[FLASH MONITOR]\nU1-04,N,A,1,0,0,0,0,0,9,1,V,V,V,V,12,,1;\n",
                  " UNKNOWN MONITOR PARAMETER : LIST U1-04! flash file not loaded!"},
        FlashCase{"LimitBeyondSinglePrecision", kHead + "E3-01,N,A,1,5,5,5,5,0,1e39,10,V,V,V,V,0,R,1;\n",
                  " Unknown Type specified in Line : 6, flash file not loaded!"},
        FlashCase{"ValueBeyondSinglePrecision", kHead + "E3-01,N,A,1,-1e39,5,5,5,-1e40,100,10,V,V,V,V,0,R,1;\n",
                  " Unknown Type specified in Line : 6, flash file not loaded!"},
        FlashCase{"ListWithLimitsBeyondInt",
                  kHead + "D1-02,N,,1,0,0,0,0,-1e30,1e30,1,V,V,V,V,1,,1;\n[LIST START]\n00-A,V,V,V,V;\n[LIST END]\n", ""},
        FlashCase{"ListHeaderMissing", kHead + kListLine + "\n[LIST BEGIN]\n",
                  " LIST HEADER DOES NOT MATCH : LIST D1-02 flash file not loaded!"},
        FlashCase{"EndAfterListLine", kHead + kListLine + "\n",
                  " Unexpected end of flash file! flash file not loaded"},
        FlashCase{"EndInsideList", kHead + kListLine + "\n[LIST START]\n00-A,V,V,V,V;\n",
                  " Unexpected end of flash file! flash file not loaded!"},
        FlashCase{"ShortItem", kHead + kListLine + "\n[LIST START]\n0-\n[LIST END]\n",
                  " LIST ITEM ERROR : LIST D1-02! Flash file not loaded!"},
        FlashCase{"ItemWithoutCode", kHead + kListLine + "\n[LIST START]\n0G-A,V,V,V,V;\n[LIST END]\n",
                  " LIST ITEM IDENTIFICATION ERROR : LIST D1-02! flash file not loaded!"},
        FlashCase{"ItemsNotAscending",
                  kHead + kListLine + "\n[LIST START]\n01-A,V,V,V,V;\n01-B,V,V,V,V;\n[LIST END]\n",
                  " LIST ERROR, NOT IN ASCENDING ORDER! : LIST D1-02! Flash file not loaded!"},
        FlashCase{"ItemOutsideLimits",
                  kHead + kListLine + "\n[LIST START]\n01-A,V,V,V,V;\n0a-B,V,V,V,V;\n[LIST END]\n",
                  " LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST D1-02! Flash file not loaded!"},
        FlashCase{"ItemWithoutSemicolon", kHead + kListLine + "\n[LIST START]\n01-A,V,V,V,V\n[LIST END]\n",
                  " LIST ITEM ERROR : LIST D1-02!"},
        FlashCase{"ItemWithSixFields", kHead + kListLine + "\n[LIST START]\n01-A,V,V,V,V,V;\n[LIST END]\n",
                  " LIST ITEM ERROR : LIST D1-02!"},
        FlashCase{"EmptyList", kHead + kListLine + "\n[LIST START]\n[LIST END]\n",
                  " LIST CONTAINS NO ITEMS : LIST D1-02 flash file not loaded!"},
        FlashCase{"DefaultNotAllowedInItsMode",
                  kHead + kListLine + "\n[LIST START]\n01-A,x,x,V,V;\n02-B,V,V,x,x;\n[LIST END]\n",
                  " DEFAULT VALUE NOT IN LIST : LIST D1-02!"},
        FlashCase{"NoSuchListEntry",
                  kHead + "D1-03,N,,1,1,1,1,1,0,5,1,V,V,V,V,1,,1;\n[LIST START]\n01-A,V,V,V,V;\n[LIST END]\n",
                  " UNKNOWN PARAMETER : LIST D1-03! flash file not loaded!"},
        FlashCase{
            "SixItems",
            kHead + "D1-02,N,,1,1,1,1,1,0,5,1,V,V,V,V,1,,1;\n[LIST START]\n" + Items(6) + "[LIST END]\n", ""},
        FlashCase{"SerialMaxBelowMin", "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[SERIAL ADDRESS]\nh5\nl10\n",
                  " Serial max < Serial min! flash file not loaded!"},
        FlashCase{"SerialStepZero", "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[SERIAL ADDRESS]\nP0\n",
                  " Serial ref. step = 0! flash file not loaded!"},
        FlashCase{"SerialStepWrong", "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[SERIAL ADDRESS]\np5\n",
                  " Serial ref. step wrong 1,10,100,1000,10000! flash file not loaded!"},
        FlashCase{"DefaultLineFields",
                  "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[DEFAULT PARAMETERS]\nE3-01,1,2,3,4,5\n",
                  " To many variables in Parameter line 6 Error, flash file not loaded!"},
        FlashCase{"DefaultLineOutsideLimits",
                  "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[DEFAULT PARAMETERS]\nE3-01,1,2,300,4\n",
                  " Default value not in range in Line : 6, flash file not loaded!"},
        FlashCase{"DefaultLineOfPGroupUnchecked",
                  "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[DEFAULT PARAMETERS]\nP1-05,1,2,300,4\n", ""},
        FlashCase{"DefaultLineMalformed",
                  "[FLASH NO.]\n211\n[FLASH NAME]\nX\n[DEFAULT PARAMETERS]\nQ1-05,1,2,3,40\n",
                  " Unknown Parameter line : 6, flash file not loaded!"}),
    [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

// The first file is activated for position 1 and keeps all 121 items, the last at slot 121. The
// second file is only validated, and one item more is refused.
TEST_F(FlashFile, ListBlockHoldsAtMost121Items) {
    const QByteArray line = "D1-02,N,,1,1,1,1,1,0,255,1,V,V,V,V,1,,1;\n";
    // The table entry's limits do not matter here; the line's own do.
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"),
          kHead + "MOTOR 2 SELECT\n" + line + "[LIST START]\n" + Items(121) + "[LIST END]\n");
    EXPECT_TRUE(LoadFlashFile(QStringLiteral("0211.NVF"), 1));
    EXPECT_EQ(At(3).OptionCount, 121);
    EXPECT_EQ(At(3).OptionText[121], QStringLiteral("78-Item"));
    Write(Folders.ProgramFolder, QStringLiteral("0211.NVF"),
          kHead + line + "[LIST START]\n" + Items(122) + "[LIST END]\n");
    ui_.Expect(QStringLiteral("0211.NVF MAX. NUMBER OF ITEMS EXCEEDED : LIST D1-02! flash file not loaded!"));
    EXPECT_FALSE(LoadFlashFile(QStringLiteral("0211.NVF"), 0));
}

} // namespace

namespace {

// This test has no fixture, so it builds the data model itself and resets the globals at its end.
// With the data folder empty, only the program folder is scanned. RebuildDataModel for firmware
// position 1 makes FirmwareNeedsFlashFile true, and activating the file then sets m/s and step 10.
// Rebuilding for position 0 brings back Hz and step 100.
TEST(FlashFileStartUp, ScanJoinsTheFirmwareListAndRebuildClearsSerialControl) {
    TempSettings temp;
    ScriptedUi ui;
    InitializeDataModel();
    Folders.ProgramFolder = temp.Dir();
    Folders.DataFolder = QString();
    QFile f(temp.Path(QStringLiteral("0250.NVF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FLASH NO.]\r\n0250\r\n[FLASH NAME]\r\nPump Special\r\n[SERIAL ADDRESS]\r\nEm/s\r\nP10\r\n");
    f.close();
    InitializeFlashFiles();
    ASSERT_EQ(Model.FirmwareCount, 2);
    EXPECT_EQ(Model.FirmwareList[1]->Text, QStringLiteral("2.50 Pump Special"));
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz")); // validation leaves them alone

    Project.FirmwareIndex = 1;
    Project.FlashNumber = 250;
    RebuildDataModel(true);
    ASSERT_TRUE(FirmwareNeedsFlashFile());
    ASSERT_TRUE(LoadFlashFile(FlashFileName(Project.FlashNumber), 1));
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("m/s"));
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 10);

    Project.FirmwareIndex = 0;
    Project.FlashNumber = 0;
    RebuildDataModel(true);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz"));
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 100);
    SetGlobalDefaults();
}

} // namespace
