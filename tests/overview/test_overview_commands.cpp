// The overview window's text and commands, run against a recording view: the screen lines, the
// comparison header, the launchers' messages, the click highlight and editing from the overview
// (line parser, page map, refresh).
#include "model/event_log.h"
#include "model/state.h"
#include "overview/overview_commands.h"
#include "overview/overview_edit.h"
#include "overview/overview_messages.h"
#include "overview/recording_view.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>

// The PrintTo overload sits in Qt's namespace so gtest finds it by argument-dependent lookup and
// prints a failing QString comparison as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace voradi;
using voradi::test::EntryByCode;
using voradi::test::ScriptedUi;

namespace {

// Each test starts from a fresh project, an empty event log and a default overview state, with the
// recording view registered as the overview window. TearDown unregisters the view before the
// member is destroyed and restores the global defaults, so no state reaches the next test.
class OverviewCommands : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        test::FreshProject();
        EventLog::Instance().Clear();
        OverviewStatus() = OverviewState{};
        SetOverviewView(&view);
    }
    void TearDown() override {
        SetOverviewView(nullptr);
        OverviewStatus() = OverviewState{};
        SetGlobalDefaults();
    }
    // Every transfer value equal to its program value: the drive equals the project.
    static void DriveEqualsProgram() {
        for (int i = 0; i < Model.ParameterCount; ++i) {
            ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
            // Each entry takes the value of the project's current control mode, so a comparison
            // finds no differences until a test changes one entry.
            e.TransferValue = e.ModeValues[static_cast<size_t>(Project.ControlModeIndex)];
        }
    }
    test::RecordingView view;
};

// Advanced parameters are allowed and Cn-09 is raised to access level 1. The program memory
// overview must then open modally in mode 0, log exactly one activation line, and style the Cn-09
// row as advanced.
TEST_F(OverviewCommands, ProgramMemoryOpensModallyWithCaptionLogAndStyles) {
    Options.AdvancedParameters = 1;
    EntryByCode(QStringLiteral("Cn-09"))->AccessLevel = 1;
    MemorySettings1Click();
    EXPECT_EQ(Link.OverviewMode, 0);
    EXPECT_EQ(view.modal, 1);
    EXPECT_EQ(view.caption, QLatin1String("Active Parameters: Program Memory"));
    EXPECT_EQ(test::LogTexts(), QStringList{"Overview activated: Active Parameters Program Memory"});
    EXPECT_EQ(view.hint, QLatin1String("Double Click on parameter to view/change"));
    EXPECT_EQ(view.firmware, QLatin1String("Standard software 3.07 and up"));
    EXPECT_FALSE(view.secondVisible);
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okProgramMemory);
    // The line count kept in the overview state must match the lines actually written to the view.
    EXPECT_EQ(OverviewStatus().OverviewLineCount, view.LineCount());
    ASSERT_GT(view.LineCount(), 4);
    EXPECT_EQ(view.lines[0].style, lsHtmlParams);
    EXPECT_EQ(view.lines[0].outline, OutlineMark::Heading);
    EXPECT_EQ(view.lines[1].outline, OutlineMark::Member);
    const int cn09 = view.LineOf(QStringLiteral("Cn-09 "));
    ASSERT_GE(cn09, 0);
    EXPECT_EQ(view.lines[static_cast<size_t>(cn09)].style, lsAdvancedPRM);
    // The row after Cn-09 keeps the whitespace style, so the advanced style covers only the
    // parameter's own line.
    EXPECT_EQ(view.lines[static_cast<size_t>(cn09) + 1].style, lsWhitespace);
}

// A flash number of 305 shows as "3.05". With the fresh project's value, the header shows the
// standard software text instead, as the first test expects.
TEST_F(OverviewCommands, FirmwareTextInTheHeader) {
    Project.FlashNumber = 305;
    MemorySettings1Click();
    EXPECT_EQ(view.firmware, QLatin1String("3.05"));
}

// While the link is busy, none of the three launchers opens a window or writes to the log. The
// last request, the keyword search, still leaves mode 9 and its keyword in Link.
TEST_F(OverviewCommands, BusyOpensNothing) {
    Link.CommBusy = 1;
    MemorySettings1Click();
    ShowModifiedParameters();
    ShowParametersForKeyword(QStringLiteral("motor"));
    EXPECT_EQ(view.modal, 0);
    EXPECT_EQ(Link.OverviewMode, 9);
    EXPECT_EQ(Link.OverviewKeyword, QLatin1String("motor"));
    EXPECT_TRUE(test::LogTexts().isEmpty());
}

// A parameter count of zero makes the launcher show kParameterListMissing, write a single
// placeholder line and set OverviewNothingToShow, without opening the window.
TEST_F(OverviewCommands, EmptyTableWarnsAndShowsNothing) {
    Model.ParameterCount = 0;
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kParameterListMissing));
    MemorySettings1Click();
    EXPECT_EQ(view.modal, 0);
    ASSERT_EQ(view.LineCount(), 1);
    EXPECT_EQ(view.LineText(0), QLatin1String("No Parameters available!"));
    EXPECT_EQ(OverviewStatus().OverviewNothingToShow, 1);
}

// A search without a match shows a plain box, and a modified list without changes shows an
// information box. Neither opens the window, yet each still logs its activation line.
TEST_F(OverviewCommands, SearchWithoutResultAndModifiedWithoutChange) {
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kNoSearchMatch));
    ShowParametersForKeyword(QStringLiteral("no such words"));
    EXPECT_EQ(view.modal, 0);
    EXPECT_EQ(ui.Shown().back().kind, BoxKind::Plain);

    ui.Expect(QLatin1String(msg::kNoModifiedParameters));
    ShowModifiedParameters();
    EXPECT_EQ(view.modal, 0);
    EXPECT_EQ(view.resets, 1); // the window is reset in place, never replaced
    EXPECT_EQ(ui.Shown().back().kind, BoxKind::Information);
    EXPECT_EQ(test::LogTexts(), (QStringList{"Overview activated: Search results",
                                             "Overview activated: Modified Parameters Program Memory"}));
}

// "+" separates the search terms, so every member line must contain "frequency" in any letter
// case.
TEST_F(OverviewCommands, SearchShowsMatchingLines) {
    ShowParametersForKeyword(QStringLiteral("frequency+reference"));
    EXPECT_EQ(view.modal, 1);
    EXPECT_EQ(view.caption, QLatin1String("Search results"));
    for (const ScreenLine& line : view.lines)
        if (line.outline == OutlineMark::Member) {
            EXPECT_TRUE(line.text.toUpper().contains(QLatin1String("FREQUENCY")));
        }
}

// The drive equals the program except An-01, whose drive value is off by 0.00001. Drive type 36
// gives a different drive type text in the second header block. The comparison opens modeless, not
// modal.
TEST_F(OverviewCommands, ComparisonHeaderLinesAndPairs) {
    DriveEqualsProgram();
    ParameterEntry* an01 = EntryByCode(QStringLiteral("An-01"));
    an01->ModeValues[0] = 50.0f;
    an01->TransferValue = 50.00001f;
    Project.FlashNumber = 0;
    CompareDriveToProgram(view, 0, Project.DriveTypeCode, 0, 0, 36);
    EXPECT_EQ(view.modeless, 1);
    EXPECT_EQ(view.modal, 0);
    EXPECT_EQ(view.caption, QLatin1String("Differences between Drive Parameters and Program Parameters"));
    EXPECT_TRUE(view.secondVisible);
    EXPECT_EQ(view.secondType, QLatin1String("440V: 5 HP / 3.7 kW"));
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okComparison);
    // The 15 lines are 12 header lines, one group heading, and the [PRG] and [DRV] lines of An-01.
    ASSERT_EQ(view.LineCount(), 15);
    const QStringList header = {"Program",
                                "",
                                "Drive Type: 220V: 5 HP / 3.7 kW",
                                "Firmware Version: Standard software 3.07 and up",
                                "",
                                "Drive Setup",
                                "",
                                "Drive Type: 440V: 5 HP / 3.7 kW",
                                "Firmware Version: Standard software 3.07 and up",
                                "",
                                "[PRG] = Program Parameter, [DRV] = Drive setting",
                                "|"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(view.LineText(i), header[i]) << i;
        EXPECT_EQ(view.lines[static_cast<size_t>(i)].style, (i == 0 || i == 5) ? lsTitleLine : lsWhitespace)
            << i;
    }
    EXPECT_EQ(view.LineText(12), QLatin1String("GROUP: An Frequency Command Parameters"));
    // The name is padded to 55 columns so the value column lines up on both lines of the pair.
    const QString name = an01->Name.leftJustified(55, QLatin1Char(' '));
    EXPECT_EQ(view.LineText(13),
              "An-01  [PRG] " + name + FormatOverviewValue(an01->Scale, 50.0f) + " " + an01->Unit);
    EXPECT_EQ(view.LineText(14),
              "An-01  [DRV] " + name + FormatOverviewValue(an01->Scale, 50.00001f) + " " + an01->Unit);
    EXPECT_EQ(view.lines[13].style, lsWhitespace);
    // Only the [DRV] line is styled as a string and marked as an outline member; the [PRG] line
    // above it keeps the whitespace style.
    EXPECT_EQ(view.lines[14].style, lsString);
    EXPECT_EQ(view.lines[14].outline, OutlineMark::Member);
}

// Differences in group S are not shown on screen. A change to Sn-03 alone therefore gives the
// no-differences message, with no window and no log entry.
TEST_F(OverviewCommands, ComparisonWithOnlySystemGroupDifferences) {
    DriveEqualsProgram();
    ParameterEntry* sn03 = EntryByCode(QStringLiteral("Sn-03"));
    sn03->TransferValue = sn03->ModeValues[0] + 1.0f;
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kNoDifferences));
    CompareDriveToProgram(view, 0, Project.DriveTypeCode, 0, 0, Project.DriveTypeCode);
    EXPECT_EQ(view.modeless, 0);
    EXPECT_TRUE(test::LogTexts().isEmpty());
}

// An editor page comes from a group letter and a number, and -1 means no page. For example, B1 to
// B4 give page 0, B10 gives 4, B26 gives 7 and B27 gives none. Gaps inside a group, such as C29,
// C34 and C53, also give -1, as does any letter without pages.
TEST(OverviewEdit, PageMap) {
    const struct {
        char letter;
        int number;
        int page;
    } cases[] = {{'A', 3, -1}, {'B', 1, 0},   {'B', 4, 0},   {'B', 10, 4},  {'B', 26, 7},  {'B', 27, -1},
                 {'C', 9, 1},  {'C', 29, -1}, {'C', 30, 9},  {'C', 34, -1}, {'C', 53, -1}, {'C', 63, 19},
                 {'S', 1, 0},  {'S', 28, -1}, {'S', 38, 10}, {'S', 39, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(EditorPageFor(c.letter, c.number), c.page) << c.letter << c.number;
}

// A line yields a target only if it starts with an upper-case group letter, then "n", "-", and two
// or more digits that name an entry in the table. A "[PRG]" tag after the code does not stop the
// parse.
TEST_F(OverviewCommands, LineParser) {
    const struct {
        const char* line;
        const char* code; // "" = no parameter
    } cases[] = {
        {"Cn-09 Motor rated current", "Cn-09"},
        {"Sn-38 x", "Sn-38"},
        {"An-03", "An-03"},
        {"sn-38 x", ""},                      // group letters are upper case
        {"SN-38 x", ""},                      // the sub letter is "n"
        {"GROUP: Cn Control Parameters", ""}, // a heading
        {"Drive Type: 220V", ""},
        {"Cn-9 ", ""}, // one digit
        {"An-0", ""},  // shorter than five
        {"Xn-01", ""},
        {"Bn-99 not in the table", ""},
        {"An-100 three digits", ""}, // never read as An-10
        {"Cn-09  [PRG] Motor rated current", "Cn-09"},
    };
    for (const auto& c : cases) {
        const auto target = ParseOverviewLine(QLatin1String(c.line));
        // An empty expected code means the parse must fail for this line.
        if (*c.code == 0) {
            EXPECT_FALSE(target.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(target.has_value()) << c.line;
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(target->entryIndex)];
        // Comparing the found entry's trimmed code with the expected one proves the parser reached
        // that exact entry, not just some entry.
        EXPECT_EQ(OverviewCodeText(e).trimmed(), QLatin1String(c.code)) << c.line;
    }
    // A three-digit number names its own entry.
    ParameterEntry* an10 = EntryByCode(QStringLiteral("An-05"));
    an10->Number = 100;
    const auto wide = ParseOverviewLine(QStringLiteral("An-100 x"));
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->number, 100);
}

TEST_F(OverviewCommands, DoubleClickOpensTheEditorOnThePageAndRefreshes) {
    Link.OverviewMode = 0;
    VIEWPARAMETERTABLE(view, okProgramMemory, 0, Project.DriveTypeCode);
    const int line = view.LineOf(QStringLiteral("Cn-09 "));
    ASSERT_GE(line, 0);
    ParameterEntry* cn09 = EntryByCode(QStringLiteral("Cn-09"));
    struct Call {
        char letter;
        int highlight;
        int page;
    };
    std::vector<Call> calls;
    // The opener records each call and, as an editor would, changes Cn-09 and sets
    // EditorValueChanged.
    const auto opener = [&](char letter, int highlight, int page) {
        calls.push_back({letter, highlight, page});
        // The flag must already be clear when the editor opens, so an earlier change cannot
        // trigger a refresh.
        EXPECT_EQ(Info.EditorValueChanged, 0);
        cn09->ModeValues[0] += 1.0f;
        Info.EditorValueChanged = 1;
    };
    ViewTable2DblClick(view, line, opener);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].letter, 'C');
    // Line "Cn-09" opens group C with highlight 9 on page 1, the same page the page map gives for
    // C9.
    EXPECT_EQ(calls[0].highlight, 9);
    EXPECT_EQ(calls[0].page, 1);
    // Rebuilt (kind 4) with the new value, caret and highlight on the same line.
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okProgramMemoryRefresh);
    EXPECT_TRUE(view.LineText(line).endsWith(FormatOverviewValue(cn09->Scale, cn09->ModeValues[0]) + " " +
                                             cn09->Unit));
    // The caret and the highlight land on the same line index after the rebuild, so the rebuilt
    // listing keeps its line order.
    EXPECT_EQ(view.caret, line);
    EXPECT_EQ(view.highlighted, line);
}

// Sn-04 opens page 3. Without EditorValueChanged the overview is not rebuilt: the kind stays
// okProgramMemory and the caret stays at -1. Only the highlight moves to the clicked line.
TEST_F(OverviewCommands, EditWithoutChangeOnlyMovesTheHighlight) {
    Link.OverviewMode = 0;
    VIEWPARAMETERTABLE(view, okProgramMemory, 0, Project.DriveTypeCode);
    const int line = view.LineOf(QStringLiteral("Sn-04 "));
    ASSERT_GE(line, 0);
    int page = -2;
    ViewTable2DblClick(view, line, [&](char, int, int p) { page = p; });
    EXPECT_EQ(page, 3);
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okProgramMemory);
    EXPECT_EQ(view.caret, -1);
    EXPECT_EQ(view.highlighted, line);
}

TEST_F(OverviewCommands, DoubleClickCases) {
    int opened = 0;
    const auto opener = [&](char, int, int) { ++opened; };
    Link.OverviewMode = 0;
    VIEWPARAMETERTABLE(view, okProgramMemory, 0, Project.DriveTypeCode);
    ViewTable2DblClick(view, 0, opener); // a heading
    EXPECT_EQ(opened, 0);
    {
        ScriptedUi ui;
        ui.Expect(QLatin1String(msg::kSelectParameterFirst));
        ViewTable2DblClick(view, -1, opener);
    }
    // Drive memory: opened, stored, not refreshed.
    Link.OverviewMode = 1;
    ViewTable2DblClick(view, 1, [&](char, int, int) { Info.EditorValueChanged = 1; });
    // The editor is opened in drive memory mode, but the view keeps no highlight and the listing
    // is not rebuilt.
    EXPECT_EQ(view.highlighted, -1);
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okProgramMemory);
    // Comparison: nothing at all.
    Link.OverviewMode = 2;
    ViewTable2DblClick(view, 1, opener);
    EXPECT_EQ(opened, 0);
    // "Edit Parameter" while a preview is open.
    Link.OverviewMode = 0;
    // While a preview is open, both "Edit Parameter" and closing the overview are refused, and
    // each shows kOverviewClosePreview.
    OverviewStatus().OverviewPreviewOpen = 1;
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kOverviewClosePreview));
    GOClick(view, 1, opener);
    EXPECT_EQ(opened, 0);
    ui.Expect(QLatin1String(msg::kOverviewClosePreview));
    EXPECT_FALSE(OverviewMayClose());
}

// The keyword includes Cn-09's value text, so once the edit changes that value, the refresh search
// matches nothing. The view is left with no lines, the window stays open, and the no-match box is
// shown.
TEST_F(OverviewCommands, SearchRefreshThatFindsNothingLeavesAnEmptyText) {
    ParameterEntry* cn09 = EntryByCode(QStringLiteral("Cn-09"));
    const QString value = FormatOverviewValue(cn09->Scale, cn09->ModeValues[0]) + " " + cn09->Unit;
    ShowParametersForKeyword(QStringLiteral("Cn-09 +") + value);
    ASSERT_EQ(view.modal, 1);
    const int line = view.LineOf(QStringLiteral("Cn-09 "));
    ASSERT_GE(line, 0);
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kNoSearchMatch));
    ViewTable2DblClick(view, line, [&](char, int, int) {
        cn09->ModeValues[0] += 1.0f;
        Info.EditorValueChanged = 1;
    });
    EXPECT_EQ(view.LineCount(), 0);
    EXPECT_EQ(view.modal, 1); // the window stays as it is
}

// A click moves the highlight only in modes 0 and 9, and only onto a parameter line. Clicks on a
// heading, and clicks in modes 1 and 5, leave the highlight where it was.
TEST_F(OverviewCommands, ClickHighlight) {
    Link.OverviewMode = 0;
    VIEWPARAMETERTABLE(view, okProgramMemory, 0, Project.DriveTypeCode);
    ViewTable2Click(view, 2);
    EXPECT_EQ(view.highlighted, 2);
    ViewTable2Click(view, 0); // heading: the highlight stays
    EXPECT_EQ(view.highlighted, 2);
    Link.OverviewMode = 1;
    ViewTable2Click(view, 3);
    EXPECT_EQ(view.highlighted, 2);
    Link.OverviewMode = 5;
    ViewTable2Click(view, 3);
    EXPECT_EQ(view.highlighted, 2);
    Link.OverviewMode = 9;
    ViewTable2Click(view, 3);
    EXPECT_EQ(view.highlighted, 3);
}

} // namespace
