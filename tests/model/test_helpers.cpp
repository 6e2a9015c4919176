/*
 * Unit tests for the model's small helpers: hex text, padded and fixed-decimal fields,
 * typed-number parsing, group titles, blank trimming, length cuts, the file-error warning, the
 * private temporary folder, and the arithmetic that rescales form and control geometry between
 * screen resolutions. Each test calls a helper directly with literal inputs and compares the
 * result with the expected text or numbers. Tests that switch the Qt default locale or the C
 * locale put both back before they end, because EXPECT_ failures do not return early and later
 * tests must run under the original locale. The ScriptedUi records every message box shown, so the
 * file-error test can check its kind and buttons without a user.
 */
#include "model/helpers.h"
#include "model/screen_scaling.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <cmath>
#include <optional>

using namespace voradi;

// Hex output is upper case and zero-padded to a fixed width: two digits for a byte and four for a
// word, so 0x0A gives "0A" and 0x00FF gives "00FF".
TEST(Helpers, HexTexts) {
    EXPECT_EQ(ByteToHex(0x00), "00");
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xA0), "A0");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    EXPECT_EQ(WordToHex(0x0000), "0000");
    EXPECT_EQ(WordToHex(0x00FF), "00FF");
    EXPECT_EQ(WordToHex(0x1234), "1234");
    EXPECT_EQ(WordToHex(0xBEEF), "BEEF");
}

// PadRight and PadUnitField are held to the same table. Both fill with spaces up to n characters
// but never shorten the text, so a 35-character text padded to 30 stays 35 long. A zero or
// negative n returns the text unchanged.
TEST(Helpers, PaddingNeverCuts) {
    const struct {
        QString text;
        int n;
        QString expected;
    } cases[] = {
        {"", 3, "   "},
        {"Hz", 5, "Hz   "},
        {"exact", 5, "exact"},
        {QString(35, QLatin1Char('x')), 30, QString(35, QLatin1Char('x'))},
        {"abc", 0, "abc"},
        {"abc", -4, "abc"},
    };
    for (const auto& c : cases) {
        // The streamed text and width label the failing case in the gtest output.
        EXPECT_EQ(PadRight(c.text, c.n), c.expected) << qPrintable(c.text) << " " << c.n;
        EXPECT_EQ(PadUnitField(c.text, c.n), c.expected);
    }
}

// The field is the value with the given number of decimals, then ';', then spaces up to the width.
// For example, 60.0 with 2 decimals is "60.00;" (6 characters) plus 9 blanks to make 15. Values
// round to the nearest step (-0.26 to "-0.3", 123456.789 to "123456.79"), and a negative decimal
// count acts like zero, so 7.6 gives "8;".
TEST(Helpers, FormatValueField) {
    const struct {
        int decimals;
        int width;
        double value;
        QString expected;
    } cases[] = {
        {2, 15, 60.0, "60.00;         "},
        {0, 0, 3.0, "3;"},
        {1, 0, -0.26, "-0.3;"},
        {3, 4, 1.5, "1.500;"}, // longer than the width: not cut
        {4, 0, 0.0001, "0.0001;"},
        {2, 0, 123456.789, "123456.79;"},
        {-1, 0, 7.6, "8;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValueField(c.decimals, c.width, c.value), c.expected)
            << c.decimals << " " << c.width << " " << c.value;
}

// Switches both the Qt default locale and the C locale to German, which uses a decimal comma. The
// field must still use a dot and no group separator: 1234.5 gives "1234.50;", not "1.234,50;".
TEST(Helpers, FormatValueFieldIgnoresTheUserLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The returned name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // Two common German locale names are tried. If neither is installed, setlocale returns null
    // and only the Qt side is exercised, as the note below reports.
    const bool cGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    // Confirms the Qt default really changed, so the two checks that follow are meaningful.
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), "1,5"); // the default locale is in force
    EXPECT_EQ(FormatValueField(2, 0, 1234.5), "1234.50;");
    EXPECT_EQ(FormatValueField(1, 8, -0.5), "-0.5;   ");
    // Restores the C locale and then the Qt default. EXPECT_ failures do not return, so this runs
    // even when a check above failed.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(saved);
    if (!cGerman)
        std::printf("note: de_DE C locale not installed; checked the Qt default locale only\n");
}

// A typed number is the whole text (blanks around it aside), in the C locale whatever the
// user's locale.
TEST(Helpers, TypedNumbers) {
    // Each case pairs an input with the parsed value, or with an empty optional when the text must
    // be refused. Exponents, commas, hex prefixes, inf/nan, inner blanks, doubled or trailing
    // signs and non-ASCII digits are refused. Leading zeros, a leading '+', and a point at either
    // end of the digits are accepted.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},     {"1.5", 1.5},    {"-0", 0},      {"-2.25", -2.25}, {"+3", 3},      {".5", 0.5},
        {"5.", 5},      {" 12", 12},     {"12 ", 12},    {"\t7\t", 7},     {"0012", 12},
        {"12,5", {}},   {"1e3", {}},     {"1E3", {}},    {"abc", {}},      {"", {}},       {"   ", {}},
        {"-", {}},      {".", {}},       {"1.2.3", {}},  {"1 2", {}},      {"12a", {}},    {"a12", {}},
        {"--1", {}},    {"1-", {}},      {"0x10", {}},   {"inf", {}},      {"nan", {}},    {"1,000", {}},
        {"\u0661", {}}, // an Arabic-Indic digit
    };
    const QLocale saved;
    // German is the Qt default during the loop, so a parser that followed the user locale would
    // accept "12,5" and refuse "1.5".
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case& c : cases) {
        const std::optional<double> v = ParseTypedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(v, c.value) << c.text;
        // A parsed zero must carry no sign bit, so "-0" yields plain 0 and not -0.0. EXPECT_EQ
        // alone cannot tell them apart, because -0.0 == 0.0.
        if (v) {
            EXPECT_FALSE(std::signbit(*v) && *v == 0) << c.text;
        }
    }
    // Puts back the default locale captured before the loop.
    QLocale::setDefault(saved);
}

// Only the exact two-character codes An, Bn, Cn and Sn get a named title. Any other case, letter
// or a trailing blank falls back to "GROUP: -".
TEST(Helpers, GroupTitle) {
    EXPECT_EQ(GroupTitle("An"), "GROUP: An Frequency Command Parameters");
    EXPECT_EQ(GroupTitle("Bn"), "GROUP: Bn Basic Parameters");
    EXPECT_EQ(GroupTitle("Cn"), "GROUP: Cn Control Parameters");
    EXPECT_EQ(GroupTitle("Sn"), "GROUP: Sn System Parameters");
    for (const char* other : {"an", "AN", "Un", "", "An "})
        EXPECT_EQ(GroupTitle(other), "GROUP: -") << other;
}

// Each trim touches only its own end, and RemoveSpaces also drops inner blanks, so "  a b  "
// becomes "  a b", "a b  " and "ab". An all-blank text becomes empty under all three.
TEST(Helpers, BlankTrimming) {
    const struct {
        QString text, right, left, none;
    } cases[] = {
        {"  a b  ", "  a b", "a b  ", "ab"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"}, // only code 32 counts
        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        // The three functions change their argument in place, so each gets its own copy of the
        // input.
        QString r = c.text, l = c.text, n = c.text;
        TrimRightSpaces(r);
        TrimLeftSpaces(l);
        RemoveSpaces(n);
        EXPECT_EQ(r, c.right) << qPrintable(c.text);
        EXPECT_EQ(l, c.left) << qPrintable(c.text);
        EXPECT_EQ(n, c.none) << qPrintable(c.text);
    }
}

// StoreCut keeps at most n UTF-16 code units but does not cut through a surrogate pair. With "ab"
// plus one character that takes two units (four units in all), a limit of 3 would split the pair,
// so only "ab" is kept; a limit of 4 keeps everything.
TEST(Helpers, StoreCut) {
    EXPECT_EQ(StoreCut("Hz", 5), "Hz");
    EXPECT_EQ(StoreCut("123456", 5), "12345");
    EXPECT_EQ(StoreCut("abc", 0), "");
    const QString clef = QString::fromUtf8("ab\xF0\x9D\x84\x9E"); // "ab" + one character in a pair
    EXPECT_EQ(StoreCut(clef, 3), "ab");
    EXPECT_EQ(StoreCut(clef, 4), clef);
}

// CheckFileError returns true and shows one warning with only an OK button for a nonzero code.
// Code 0 returns false and shows no box.
TEST(Helpers, CheckFileErrorShowsTheWarningOnlyOnFailure) {
    test::ScriptedUi ui;
    EXPECT_FALSE(CheckFileError(0));
    EXPECT_TRUE(ui.Shown().empty());
    // The answer is queued before the call so the ScriptedUi has a reply ready when the box
    // appears.
    ui.Expect("FILE ERROR!", Answer::Ok);
    EXPECT_TRUE(CheckFileError(101));
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].kind, BoxKind::Warning);
    EXPECT_EQ(ui.Shown()[0].buttons, Buttons::Ok);
}

// GetTempFolder needs a Qt application object, which EnsureApplication creates. The folder must
// exist, have no trailing slash, not be /tmp itself, be writable by its owner, and give no
// permission at all to group or others.
TEST(Helpers, TempFolderIsPrivateAndNotTheSharedTmp) {
    test::EnsureApplication();
    const QString dir = GetTempFolder();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_FALSE(dir.endsWith(QLatin1Char('/')));
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    EXPECT_NE(QDir::cleanPath(dir), QStringLiteral("/tmp"));
    const auto perms = QFile::permissions(dir);
    EXPECT_TRUE(perms & QFileDevice::WriteOwner);
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_EQ(GetTempFolder(), dir); // the same folder every time
}

// --- scaling arithmetic ------------------------------------------------------------------------

namespace {
// Builds a control with the given position and size. Anchors and alignment default to whatever
// ControlAnchors{} and ControlAlign::None mean. The brace lists in the tests below give anchors in
// the order left, top, right, bottom.
ControlGeometry Control(int left, int top, int width, int height, ControlAnchors anchors = {},
                        ControlAlign align = ControlAlign::None) {
    ControlGeometry c;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Anchors = anchors;
    c.Align = align;
    return c;
}
} // namespace

// The results match (value * new + old / 2) / old with integer truncation. For example, 2 at
// 120/96 is (240 + 48) / 96 = 3, and 50 at 72/96 is 3648 / 96 = 38. An old resolution of 0 returns
// the value unchanged instead of dividing.
TEST(ScreenScaling, ScaleValueRoundsHalvesUp) {
    EXPECT_EQ(ScaleToScreen(100, 120, 96), 125);
    EXPECT_EQ(ScaleToScreen(100, 96, 96), 100);
    EXPECT_EQ(ScaleToScreen(2, 120, 96), 3);     // 2.5 -> 3
    EXPECT_EQ(ScaleToScreen(1, 144, 96), 2);     // 1.5 -> 2
    EXPECT_EQ(ScaleToScreen(-10, 120, 96), -12); // (-1200 + 48) / 96 truncated towards zero
    EXPECT_EQ(ScaleToScreen(50, 72, 96), 38);    // 37.5 -> 38
    EXPECT_EQ(ScaleToScreen(7, 120, 0), 7);
}

// With equal resolutions the factor is 1, so the client size and the control come back exactly as
// given.
TEST(ScreenScaling, SameResolutionChangesNothing) {
    FormGeometry form{400, 300, {Control(10, 10, 100, 21)}};
    ScaleFormGeometry(form, 96, 96);
    EXPECT_EQ(form.ClientWidth, 400);
    EXPECT_EQ(form.Controls[0].Width, 100);
    EXPECT_EQ(form.Controls[0].Left, 10);
}

// Scales a 400 x 300 form from 96 to 120 (factor 1.25). The test checks how anchors and alignment
// decide which sides are scaled on their own and which are derived from the new client size.
TEST(ScreenScaling, AnchorsAndAlignmentAt120) {
    // Window 400 x 300 -> 500 x 375; P is the new client size.
    FormGeometry form{400, 300, {}};
    form.Controls.push_back(Control(10, 20, 100, 50));                                  // left+top
    form.Controls.push_back(Control(10, 20, 100, 50, {true, true, true, true}));        // all four
    form.Controls.push_back(Control(290, 230, 100, 50, {false, false, true, true}));    // right+bottom
    form.Controls.push_back(Control(10, 20, 100, 50, {false, false, false, false}));    // none
    form.Controls.push_back(Control(0, 0, 80, 300, {}, ControlAlign::Left));            // aligned left
    form.Controls.push_back(Control(0, 0, 80, 300, {true, true, true, false}, ControlAlign::Left));
    form.Controls.push_back(Control(0, 0, 400, 40, {true, true, true, true}, ControlAlign::Bottom));
    form.Controls.push_back(Control(0, 0, 400, 300, {}, ControlAlign::Client));
    // A single-line edit is flagged so its height stays as given while its position and width
    // scale.
    ControlGeometry edit = Control(10, 40, 100, 21);
    edit.SingleLineEdit = true;
    form.Controls.push_back(edit);
    ScaleFormGeometry(form, 120, 96);

    EXPECT_EQ(form.ClientWidth, 500);
    EXPECT_EQ(form.ClientHeight, 375);
    const auto& c = form.Controls;
    // Left and top anchors scale every value on its own, rounding halves up: 10 to 13, 20 to 25,
    // 100 to 125, and 50 to 63 (62.5).
    EXPECT_EQ(std::tuple(c[0].Left, c[0].Top, c[0].Width, c[0].Height), std::tuple(13, 25, 125, 63));
    // Both anchors: the gaps to the far edges (290, 230) are scaled and kept: 500 - 13 - 363.
    EXPECT_EQ(std::tuple(c[1].Left, c[1].Top, c[1].Width, c[1].Height), std::tuple(13, 25, 124, 62));
    // Far anchors only: size scaled, then placed S(gap) from the far edge: 500 - 125 - 13.
    EXPECT_EQ(std::tuple(c[2].Left, c[2].Top, c[2].Width, c[2].Height), std::tuple(362, 287, 125, 63));
    // No anchors at all give the same result as left and top.
    EXPECT_EQ(std::tuple(c[3].Left, c[3].Top, c[3].Width, c[3].Height), std::tuple(13, 25, 125, 63));
    EXPECT_EQ(std::tuple(c[4].Width, c[4].Height), std::tuple(100, 300)); // S(width), height kept
    EXPECT_EQ(c[5].Width, 100);  // aligned left with a right anchor: 500 - S(400 - 80)
    EXPECT_EQ(c[6].Height, 50);  // aligned bottom with a top anchor: 375 - S(300 - 40)
    EXPECT_EQ(std::tuple(c[7].Width, c[7].Height), std::tuple(400, 300)); // other alignments unchanged
    EXPECT_EQ(std::tuple(c[8].Top, c[8].Width, c[8].Height), std::tuple(50, 125, 21)); // edit keeps height
}

// A windowed panel with a 4-pixel frame has a client width of its width minus the frame. Its child
// is therefore placed against that inner size, not against the form.
TEST(ScreenScaling, ContainedControlsUseTheScaledParent) {
    ControlGeometry panel = Control(0, 0, 200, 100);
    panel.Windowed = true;
    panel.FrameWidth = 4;
    panel.FrameHeight = 4;
    panel.Controls.push_back(Control(8, 8, 100, 20, {false, true, true, false})); // right anchor only
    FormGeometry form{400, 300, {panel}};
    ScaleFormGeometry(form, 120, 96);
    const ControlGeometry& p = form.Controls[0];
    // The panel itself scales like a plain control: 200 x 100 becomes 250 x 125.
    EXPECT_EQ(std::tuple(p.Width, p.Height), std::tuple(250, 125));
    const ControlGeometry& inner = p.Controls[0];
    // Client 196 -> 246; the gap to the right edge was 196 - 100 - 8 = 88: 246 - 125 - S(88).
    EXPECT_EQ(inner.Width, 125);
    // S(88) is exactly 110, so Left = 246 - 125 - 110 = 11.
    EXPECT_EQ(inner.Left, 11);
}
