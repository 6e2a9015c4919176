// The overview report's rows, texts and the export flow: kinds, project line, extension rule,
// proposed names, the replace question, the log line after writing and failures.
#include "model/event_log.h"
#include "model/state.h"
#include "overview/overview_listing.h"
#include "overview/report_export.h"
#include "overview/report_rows.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Kinds 0 and 4 expect identical texts, and kind 2 alone expects a third heading. Any kind outside
// the table, including -1, falls back to the title "Overview" with "Parameter Setting" in both
// value headings, and it has no print or export log texts.
TEST(ReportKinds, TitlesHeadingsAndLogLinesByKind) {
    const struct {
        int kind;
        const char *title, *heading, *heading2, *print, *exported;
    } cases[] = {
        {0, "Parameter Settings Overview", "Parameter Setting", "",
         "Overview parameter settings print preview", "Parameter overview exported to "},
        {4, "Parameter Settings Overview", "Parameter Setting", "",
         "Overview parameter settings print preview", "Parameter overview exported to "},
        {1, "Drive Settings Overview", "Parameter Setting", "", "Overview drive settings print preview",
         "Drive parameter overview exported to "},
        {2, "Parameter Settings Comparison", "Program Setting", "Drive Setting",
         "Overview parameter settings comparison print preview",
         "Parameter comparison overview exported to "},
        {5, "Modified Parameters", "Program Setting", "",
         "Overview modified parameter settings print preview",
         "Overview modified parameter settings export to "},
        {9, "Parameter Search Overview", "Parameter Setting", "", "Overview parameter search print preview",
         "Overview parameter search export to "},
    };
    // A new ReportDocument per case means texts applied for one kind cannot carry over into the
    // checks for the next.
    for (const auto& c : cases) {
        ReportDocument doc;
        ApplyKindTexts(doc, c.kind);
        EXPECT_EQ(doc.title, QLatin1String(c.title)) << c.kind;
        // The first heading does not depend on kind, so every case checks it against the same
        // text.
        EXPECT_EQ(doc.headings[0], QStringLiteral("Parameter Description"));
        EXPECT_EQ(doc.headings[1], QLatin1String(c.heading)) << c.kind;
        EXPECT_EQ(doc.headings[2], QLatin1String(c.heading2)) << c.kind;
        // ASSERT rather than EXPECT, because the next two lines dereference the optional and must
        // not run when it is empty.
        ASSERT_TRUE(TextsForKind(c.kind).has_value());
        EXPECT_STREQ(TextsForKind(c.kind)->printLog, c.print);
        EXPECT_STREQ(TextsForKind(c.kind)->exportLog, c.exported);
    }
    // These kinds get no log texts, and the flow test further down shows that exporting one of
    // them writes no log line.
    for (int other : {3, 6, 7, 8, 10, -1}) {
        ReportDocument doc;
        ApplyKindTexts(doc, other);
        EXPECT_EQ(doc.title, QStringLiteral("Overview"));
        EXPECT_EQ(doc.headings[1], QStringLiteral("Parameter Setting"));
        EXPECT_EQ(doc.headings[2], QStringLiteral("Parameter Setting"));
        EXPECT_FALSE(TextsForKind(other).has_value());
    }
}

// The prefix "Project: " is 9 characters, so a cut at 69 keeps 60 characters of the name. A
// 70-character name loses its last ten, giving 9 + 60 = 69. An empty name gives "Project:" with no
// trailing blank.
TEST(ReportTexts, ProjectLineIsCutTo69Characters) {
    EXPECT_EQ(ReportProjectLine(QString()), QStringLiteral("Project:"));
    EXPECT_EQ(ReportProjectLine(QStringLiteral("Pump")), QStringLiteral("Project: Pump"));
    const QString longName = QString(60, QLatin1Char('N')) + QStringLiteral("0123456789");
    const QString line = ReportProjectLine(longName);
    EXPECT_EQ(line.size(), 69);
    EXPECT_EQ(line, QStringLiteral("Project: ") + longName.left(60));
}

// The expected string is built from the user's own date separator, so the test passes under any
// locale setting. 9 March 2026 gives "03", then "09", then "2026", each part padded to its fixed
// width.
TEST(ReportTexts, DateIsMonthDayYear) {
    const QString date = ReportDate(QDate(2026, 3, 9));
    const QString sep = UserDateSeparator();
    EXPECT_EQ(date, QStringLiteral("03") + sep + QStringLiteral("09") + sep + QStringLiteral("2026"));
}

// Per these cases, an exact ".TXT" or a lowercase ".txt" becomes ".TXT" silently, and a missing
// extension is appended. Mixed case or a foreign extension is replaced but flagged as a mismatch.
// Dots in folder names are ignored. Only the file name's last suffix counts, and a leading-dot
// name such as ".hidden" is treated as having no extension.
TEST(ExportNames, ExtensionTable) {
    const ExportFormatInfo& text = FormatInfo(ExportFormat::Text);
    const struct {
        const char* chosen;
        const char* path;
        bool mismatch;
    } cases[] = {
        {"/u/report.txt", "/u/report.TXT", false},
        {"/u/report.TXT", "/u/report.TXT", false},
        {"/u/report.Txt", "/u/report.TXT", true},
        {"/u/report.NL5", "/u/report.TXT", true},
        {"/u/report", "/u/report.TXT", false},
        {"/u/my.folder/report", "/u/my.folder/report.TXT", false},
        {"/u/my.folder/a.b.txt", "/u/my.folder/a.b.TXT", false},
        {"/u/.hidden", "/u/.hidden.TXT", false},
    };
    // The mismatch flag is what raises kExportExtensionMismatch in the flow test
    // ProjectFileNameIsProposedAndItsExtensionReplaced.
    for (const auto& c : cases) {
        const ExportTarget target = ForceExportExtension(QLatin1String(c.chosen), text);
        EXPECT_EQ(target.path, QLatin1String(c.path)) << c.chosen;
        EXPECT_EQ(target.mismatch, c.mismatch) << c.chosen;
    }
    // Both HTML formats write .HTM; the picture formats their own upper-case extensions.
    EXPECT_EQ(ForceExportExtension(QStringLiteral("/u/a.htm"), FormatInfo(ExportFormat::Xhtml)).path,
              QStringLiteral("/u/a.HTM"));
    EXPECT_EQ(ForceExportExtension(QStringLiteral("/u/a.jpg"), FormatInfo(ExportFormat::Jpeg)).path,
              QStringLiteral("/u/a.JPG"));
    // Only the format's own extension passes silently, so the longer ".jpeg" spelling still counts
    // as a mismatch for Jpeg.
    EXPECT_TRUE(ForceExportExtension(QStringLiteral("/u/a.jpeg"), FormatInfo(ExportFormat::Jpeg)).mismatch);
}

// An open project file is proposed exactly as it is, extension included. Otherwise the project
// name is placed inside the given folder with separators neutralised: "C:\x" becomes "C__x", with
// the colon and the backslash each turned into an underscore.
TEST(ExportNames, ProposedNameIsABareFileNameInTheUsersFolder) {
    const ExportFormatInfo& text = FormatInfo(ExportFormat::Text);
    EXPECT_EQ(
        ProposedExportName(text, QStringLiteral("/p/Pump.NL5"), QStringLiteral("Pump"), QStringLiteral("/d")),
        QStringLiteral("/p/Pump.NL5"));
    EXPECT_EQ(ProposedExportName(text, {}, QStringLiteral("Pump station"), QStringLiteral("/d")),
              QStringLiteral("/d/Pump station"));
    // A project name read from a file never names another folder.
    EXPECT_EQ(ProposedExportName(text, {}, QStringLiteral("../../etc/passwd"), QStringLiteral("/d")),
              QStringLiteral("/d/_.._etc_passwd"));
    EXPECT_EQ(ProposedExportName(text, {}, QStringLiteral("C:\\x"), QStringLiteral("/d")),
              QStringLiteral("/d/C__x"));
    // With neither a file nor a project name, the base "NVPROJECT" is used. The suffix differs by
    // format: ".txt" for Text and ".BMP" for Bmp.
    EXPECT_EQ(ProposedExportName(text, {}, {}, QStringLiteral("/d")), QStringLiteral("/d/NVPROJECT.txt"));
    EXPECT_EQ(ProposedExportName(FormatInfo(ExportFormat::Bmp), {}, {}, QStringLiteral("/d")),
              QStringLiteral("/d/NVPROJECT.BMP"));
}

// Each flow test starts from a fresh project, an empty temporary folder and an empty event log.
// The progress hooks are recorded as plain strings, so a test can check that "show" came before
// "close", or that "close" came alone.
class ReportFlow : public ::testing::Test {
protected:
    void SetUp() override {
        test::FreshProject();
        ASSERT_TRUE(dir_.isValid());
        ClearEventLog();
        // These lambdas capture this, which is why TearDown resets ExportProgress() before the
        // fixture is destroyed.
        ExportProgress().show = [this](const QString& text) { progress_ << QStringLiteral("show ") + text; };
        ExportProgress().close = [this] { progress_ << QStringLiteral("close"); };
    }
    void TearDown() override {
        ExportProgress() = {};
        // Restores the globals the tests change (Info, Options, Model entries), so later tests
        // start from defaults.
        SetGlobalDefaults();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // The callback captures only kind and fills the rows with the same builder the printed report
    // uses. The tests treat a true result as meaning a file was written and a false one as cancel,
    // refusal or failure.
    static bool Export(ExportFormat format, int kind) {
        return ExportOverview(format, kind,
                              [kind](ReportDocument& doc) { BuildOverviewReportRows(doc, kind); });
    }

    // Removed together with every exported file when the fixture is destroyed.
    QTemporaryDir dir_;
    QStringList progress_;
    // Dialog answers and expected messages must be queued on it before Export runs.
    ScriptedUi ui_;
};

// The answer "out.txt" is written as "out.TXT". With no current file name, the proposal is the
// project name inside DataFolder. Lines end in CRLF, parameter rows are indented four blanks, and
// the log line carries the final forced path, so it can only come after the name was fixed.
TEST_F(ReportFlow, TextExportWritesTheListingAndLogsAfterwards) {
    Info.ProjectName = QStringLiteral("Pump");
    ui_.ExpectSaveFile(Path(QStringLiteral("out.txt")));
    ASSERT_TRUE(Export(ExportFormat::Text, okProgramMemory));
    const QString path = Path(QStringLiteral("out.TXT"));
    EXPECT_EQ(ui_.LastFileDialog().title, QStringLiteral("Export overview to a Text File"));
    EXPECT_EQ(ui_.LastFileDialog().proposed, QDir(Folders.DataFolder).filePath(QStringLiteral("Pump")));
    const QString text = ReadAll(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Parameter Settings Overview\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nProject:\r\n")))
        << "exports keep the designed project line";
    EXPECT_TRUE(text.contains(QStringLiteral("Drive Type: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Firmware Version: Standard software 3.07 and up")));
    EXPECT_TRUE(text.contains(QStringLiteral("[GROUP: An")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n    An-01 ")));
    EXPECT_EQ(test::LogTexts().last(), QStringLiteral("Parameter overview exported to ") + path);
    EXPECT_EQ(progress_, QStringList({QStringLiteral("show Export to Text File in progress..."),
                                      QStringLiteral("close")}));
}

// A save answer without an extension gets ".TXT" appended. The drive-memory kind has its own title
// and log wording, while the refresh kind reuses the program-memory texts.
TEST_F(ReportFlow, DriveMemoryAndRefreshKindsAreTitledAndLoggedByKind) {
    ui_.ExpectSaveFile(Path(QStringLiteral("drive")));
    ASSERT_TRUE(Export(ExportFormat::Text, okDriveMemory));
    EXPECT_TRUE(
        ReadAll(Path(QStringLiteral("drive.TXT"))).startsWith(QStringLiteral("Drive Settings Overview")));
    EXPECT_EQ(test::LogTexts().last(),
              QStringLiteral("Drive parameter overview exported to ") + Path(QStringLiteral("drive.TXT")));

    ui_.ExpectSaveFile(Path(QStringLiteral("after-edit.txt")));
    ASSERT_TRUE(Export(ExportFormat::Text, okProgramMemoryRefresh));
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("after-edit.TXT")))
                    .startsWith(QStringLiteral("Parameter Settings Overview")));
    EXPECT_EQ(test::LogTexts().last(),
              QStringLiteral("Parameter overview exported to ") + Path(QStringLiteral("after-edit.TXT")));
}

// The project file's path is proposed unchanged. Accepting it with ".NL5" triggers the mismatch
// message, the report lands in "Pump.HTM", and no file is written under the ".NL5" name. The
// filter offers both cases of the extension.
TEST_F(ReportFlow, ProjectFileNameIsProposedAndItsExtensionReplaced) {
    Info.CurrentFileName = Path(QStringLiteral("Pump.NL5"));
    ui_.ExpectSaveFile(Info.CurrentFileName);
    ui_.Expect(QLatin1String(msg::kExportExtensionMismatch));
    ASSERT_TRUE(Export(ExportFormat::Xhtml, okProgramMemory));
    EXPECT_EQ(ui_.LastFileDialog().proposed, Info.CurrentFileName);
    EXPECT_EQ(ui_.LastFileDialog().filter, QStringLiteral("XHTML Files (*.HTM *.htm)"));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Pump.HTM"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Pump.NL5"))));
}

// The replace question names the forced path, with "\r" between its two sentences. Answering No
// keeps the old bytes, adds no log line, still closes the progress, and returns false. The second
// half shows that Yes overwrites.
TEST_F(ReportFlow, NoToReplaceLeavesTheOldFileAndLogsNothing) {
    const QString path = Path(QStringLiteral("old.TXT"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    // Counting lines instead of reading the last one catches any line at all added by the refused
    // export.
    const int before = static_cast<int>(EventLog::Instance().Lines().size());
    ui_.ExpectSaveFile(Path(QStringLiteral("old.txt")));
    ui_.Expect(path + QStringLiteral(" already exists!\rDo you want to replace it?"), Answer::No);
    EXPECT_FALSE(Export(ExportFormat::Text, okProgramMemory));
    EXPECT_EQ(ReadAll(path), QStringLiteral("old contents"));
    EXPECT_EQ(EventLog::Instance().Lines().size(), before);
    EXPECT_EQ(progress_.last(), QStringLiteral("close"));

    ui_.ExpectSaveFile(Path(QStringLiteral("old.txt")));
    ui_.Expect(path + QStringLiteral(" already exists!\rDo you want to replace it?"), Answer::Yes);
    EXPECT_TRUE(Export(ExportFormat::Text, okProgramMemory));
    EXPECT_TRUE(ReadAll(path).startsWith(QStringLiteral("Parameter Settings Overview")));
}

// An empty string from the save dialog acts as a cancel. Progress is closed even though it was
// never shown, and the folder stays empty.
TEST_F(ReportFlow, CancelWritesNothing) {
    ui_.ExpectSaveFile(QString());
    EXPECT_FALSE(Export(ExportFormat::Pdf, okProgramMemory));
    EXPECT_EQ(progress_, QStringList({QStringLiteral("close")}));
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

// A plain file used as a folder makes writing impossible, which produces the kExportError message.
// The log line starts with the failure text and the forced path; startsWith allows for any detail
// that follows.
TEST_F(ReportFlow, AFailedExportSaysSoAndLogsTheFailureOnly) {
    const QString blocker = Path(QStringLiteral("not-a-folder"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ui_.ExpectSaveFile(blocker + QStringLiteral("/out.txt"));
    ui_.Expect(QLatin1String(msg::kExportError));
    EXPECT_FALSE(Export(ExportFormat::Text, okProgramMemory));
    const QString last = test::LogTexts().last();
    EXPECT_TRUE(
        last.startsWith(QStringLiteral("Overview export failed: ") + blocker + QStringLiteral("/out.TXT")))
        << last.toStdString();
    // Every line is scanned, not only the last, so a success line logged before the failure would
    // also fail the test.
    for (const QString& line : test::LogTexts())
        EXPECT_FALSE(line.contains(QStringLiteral("exported to")));
    EXPECT_EQ(progress_.last(), QStringLiteral("close"));
}

// Kind 3 still writes a file and returns true. The file holds only the fallback title, with no
// header or parameter rows, and the log stays the same size.
TEST_F(ReportFlow, OtherKindsKeepTheDesignedTitleWithoutRowsOrLogLine) {
    const int before = static_cast<int>(EventLog::Instance().Lines().size());
    ui_.ExpectSaveFile(Path(QStringLiteral("other.txt")));
    ASSERT_TRUE(Export(ExportFormat::Text, 3));
    const QString text = ReadAll(Path(QStringLiteral("other.TXT")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Overview\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("An-01")));
    EXPECT_FALSE(text.contains(QStringLiteral("Drive Type")));
    EXPECT_EQ(EventLog::Instance().Lines().size(), before);
}

// Builds report documents directly, with no dialogs, files or progress involved.
class ReportRowsTest : public ::testing::Test {
protected:
    void SetUp() override { test::FreshProject(); }
    void TearDown() override { SetGlobalDefaults(); }
    ScriptedUi ui_;
};

// The 75-character name is cut to 69. The three information lines are copied in order. Rows 0 and
// 1 are the drive type and firmware lines, row 4 is the first group, and row 5 is its first
// parameter.
TEST_F(ReportRowsTest, PrintedReportCarriesProjectLineAndEveryInformationLine) {
    Info.ProjectName = QString(75, QLatin1Char('P'));
    Info.ProjectInfoLines[0] = QStringLiteral("first");
    Info.ProjectInfoLines[1] = QStringLiteral("second");
    Info.ProjectInfoLines[2] = QStringLiteral("third");
    Info.InfoLineCount = 3;
    const ReportDocument doc = PrintedOverviewReport(okProgramMemory);
    EXPECT_EQ(doc.userInfo,
              QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_EQ(doc.projectLine.size(), 69);
    EXPECT_EQ(doc.title, QStringLiteral("Parameter Settings Overview"));
    ASSERT_GE(doc.rows.size(), 6u);
    EXPECT_TRUE(doc.rows[0].cells[0].startsWith(QStringLiteral("Drive Type: ")));
    EXPECT_EQ(doc.rows[1].cells[0], QStringLiteral("Firmware Version: Standard software 3.07 and up"));
    EXPECT_EQ(doc.rows[4].kind, ReportRowKind::Group);
    EXPECT_TRUE(doc.rows[4].cells[0].startsWith(QStringLiteral("[GROUP: ")));
    EXPECT_TRUE(doc.rows[4].cells[0].endsWith(QStringLiteral("]")));
    // Every parameter row is the screen line with four blanks in front and the value apart.
    const OverviewListing listing =
        BuildParameterListing(okProgramMemory, Project.ControlModeIndex, Project.DriveTypeCode);
    // A bool adds 0 or 1, so this counts the parameter rows for comparison with the screen
    // listing.
    size_t parameterRows = 0;
    for (const ReportRow& row : doc.rows)
        parameterRows += row.kind == ReportRowKind::Parameter;
    EXPECT_EQ(parameterRows, static_cast<size_t>(listing.ParameterRowCount()));
    const OverviewRow& first =
        *std::find_if(listing.rows.begin(), listing.rows.end(),
                      [](const OverviewRow& r) { return r.type == OverviewRowType::Parameter; });
    // Splitting the screen line into two cells loses no characters, so joining them gives back the
    // line with its four-blank indent.
    EXPECT_EQ(doc.rows[5].cells[0] + doc.rows[5].cells[1], QStringLiteral("    ") + first.LineText());
    // The first cell has a fixed width of 4 + code length + 55, so a 5-character code such as
    // "An-01" gives a 64-character first cell, and the value starts right after it.
    EXPECT_EQ(doc.rows[5].cells[0].size(), 4 + first.code.size() + 55);
}

TEST_F(ReportRowsTest, ComparisonReportListsGroupSAndBothDrives) {
    // Set before the search, so the loop below looks for a group S entry that ListedInOverview
    // accepts under this option.
    Options.AdvancedParameters = 1;
    ParameterEntry* system = nullptr;
    for (int i = 0; i < Model.ParameterCount && !system; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        if (e.GroupLetter == 'S' && ListedInOverview(e, Project.ControlModeIndex)) system = &e;
    }
    ASSERT_NE(system, nullptr);
    // Every drive value is made equal to its program value, so the single entry changed below is
    // the only difference between the program and the drive.
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.TransferValue = e.ModeValues[Project.ControlModeIndex];
    }
    system->TransferValue = system->ModeValues[Project.ControlModeIndex] + 1;
    // The scanned drive type equals the program's, and both header blocks expect the same firmware
    // line.
    Project.ScannedFirmware = 0;
    Project.ScannedDriveType = Project.DriveTypeCode;
    ui_.AllowAnyMessage(); // a drive value without an option of its own is listed with a warning
    ReportDocument doc;
    BuildOverviewReportRows(doc, okComparison);
    // Eight rows: program header (rows 0 to 1), drive header (3 to 4), one group (6) and one
    // parameter (7). Parameters whose values match are therefore not listed.
    ASSERT_EQ(doc.rows.size(), 8u);
    EXPECT_TRUE(doc.rows[0].cells[0].startsWith(QStringLiteral("Program Drive Type: ")));
    EXPECT_EQ(doc.rows[1].cells[0], QStringLiteral("Firmware Version: Standard software 3.07 and up"));
    EXPECT_TRUE(doc.rows[3].cells[0].startsWith(QStringLiteral("Drive Type: ")));
    EXPECT_EQ(doc.rows[4].cells[0], QStringLiteral("Firmware Version: Standard software 3.07 and up"));
    EXPECT_TRUE(doc.rows[6].cells[0].startsWith(QStringLiteral("[GROUP: ")));
    EXPECT_TRUE(doc.rows[7].cells[0].contains(OverviewCodeText(*system)));
    // The program and drive columns must differ, and the drive column must hold text.
    EXPECT_NE(doc.rows[7].cells[1], doc.rows[7].cells[2]);
    EXPECT_FALSE(doc.rows[7].cells[2].isEmpty());
}

TEST_F(ReportRowsTest, ListWarningsUseTheReportsWordingByKind) {
    // Bn-10 holds a code no option has; the drive holds every program value but that one.
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        e.TransferValue = e.ModeValues[Project.ControlModeIndex];
    }
    ParameterEntry* bn10 = test::EntryByCode(QStringLiteral("Bn-10"));
    ASSERT_NE(bn10, nullptr);
    // The test first asserts that this value differs from the entry's default.
    bn10->ModeValues[Project.ControlModeIndex] = 0x7E;
    ASSERT_NE(bn10->DefaultValue, 0x7E);
    const struct {
        int kind;
        const char* warning;
    } cases[] = {
        {okProgramMemory, "PARAMETER SETTING NOT FOUND IN LIST : B10"},
        {okSearch, "PARAMETER SETTING NOT FOUND IN LIST : B10"},
        {okModified, "PARAMETER SETTING NOT FOUND IN LIST : B NO. 10"},
        {okComparison, "PARAMETER SETTING NOT FOUND IN LIST : B NO. 10"},
    };
    // Set once before the loop, so the search case warns about the same entry as the
    // program-memory case.
    Link.OverviewKeyword = QStringLiteral("Bn-10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A ScriptedUi local to each case starts every kind with fresh expectations and a beep
        // count of zero. The expected count is exactly one beep per kind.
        ScriptedUi ui;
        ui.Expect(QLatin1String(c.warning));
        ReportDocument doc;
        BuildOverviewReportRows(doc, c.kind);
        ui.VerifyAllShown();
        EXPECT_EQ(ui.Beeps(), 1);
    }
}

// With zero parameters, the warning is shown and the document holds a single row: the notice text
// with an empty value cell.
TEST_F(ReportRowsTest, EmptyTableGivesItsWarningAndOneRow) {
    Model.ParameterCount = 0;
    ui_.Expect(QStringLiteral("Parameter List not present!"));
    ReportDocument doc;
    BuildOverviewReportRows(doc, okProgramMemory);
    ASSERT_EQ(doc.rows.size(), 1u);
    EXPECT_EQ(doc.rows[0].cells[0], QStringLiteral("No Parameters available!"));
    EXPECT_TRUE(doc.rows[0].cells[1].isEmpty());
}

} // namespace
