/*
 * Checks how program options are read from and written to the setup store. Each option comes from
 * the kProgramOptions table, where each spec pairs a stored name with a pointer to an Options
 * member. The tests cover the defaults of a fresh store, a round trip of every entry, how stored
 * text and typed scan-node text are clamped, and the program setup dialog's accept step. Each test
 * works in its own TempSettings store and ends with SetGlobalDefaults, because Options, Link and
 * Folders are globals shared by all tests.
 */
#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace voradi;

namespace {
// Finds an option's spec by its stored name and reads the Options member through the pointer to
// member; only names present in the table are passed in.
uint8_t Value(const char* name) {
    return Options.*FindProgramOption(name)->member;
}
} // namespace

TEST(ProgramOptions, FreshStoreGivesTheFallbacks) {
    test::TempSettings settings;
    SetGlobalDefaults();
    ReadProgramOptions(SettingsStore(QLatin1String(kKeySetup)));
    // These options read as 1 from an empty store and every other table entry as 0.
    const char* on[] = {"L4", "L7", "L8", "L9", "L12", "L13", "L14", "L21", "L26", "L28", "L50"};
    for (const ProgramOptionSpec& spec : kProgramOptions) {
        const bool expected = std::find_if(std::begin(on), std::end(on), [&](const char* n) {
                                  return qstrcmp(n, spec.value) == 0;
                              }) != std::end(on);
        EXPECT_EQ(Value(spec.value), expected ? 1 : 0) << spec.value;
    }
    // The scan-node count falls back to 16.
    EXPECT_EQ(Options.MaxScanNodes, 16);

    // The main window reads L1, L9, L10, L11 last, with its own fallbacks.
    SettingsStore store{QLatin1String(kKeySetup)};
    // This call reads the main window's own options with their own fallbacks and is expected to
    // write the program version back to the store.
    ReadMainWindowSettings(store);
    EXPECT_EQ(Options.TransparentSoftware, 0);
    EXPECT_EQ(Options.ShowListMenu, 1);
    EXPECT_EQ(Link.FirstStart, 1);
    EXPECT_EQ(Folders.ManualFileName, QStringLiteral("5146VER.PDF"));
    EXPECT_EQ(Folders.WiringFileName, QStringLiteral("5146DAW.PDF"));
    EXPECT_EQ(store.ReadString(QStringLiteral("PROGRAM/VERSION")), QStringLiteral("1.22.00"));
    SetGlobalDefaults();
}

TEST(ProgramOptions, RoundTripOfEveryOption) {
    test::TempSettings settings;
    SettingsStore store{QLatin1String(kKeySetup)};
    // Pattern 0 sets the even-numbered entries and pattern 1 the odd ones, so each option is
    // stored as both 1 and 0, and two options sharing one key would show up as a mismatch.
    for (int pattern = 0; pattern < 2; ++pattern) {
        SetGlobalDefaults();
        int i = 0;
        for (const ProgramOptionSpec& spec : kProgramOptions)
            Options.*spec.member = (i++ % 2 == pattern) ? 1 : 0;
        // Copied before the reset so that the values read back can be compared with the ones
        // written.
        const ProgramOptions written = Options;
        WriteProgramOptions(store);
        SetGlobalDefaults();
        ReadProgramOptions(store);
        for (const ProgramOptionSpec& spec : kProgramOptions)
            EXPECT_EQ(Options.*spec.member, written.*spec.member) << spec.value;
    }
    // Options are stored as the one-character texts "1" or "0".
    EXPECT_EQ(store.ReadString(QStringLiteral("PRG/L24")).size(), 1); // "1" / "0"
    SetGlobalDefaults();
}

TEST(ProgramOptions, ScanNodesAreClampedOnReading) {
    test::TempSettings settings;
    SettingsStore store{QLatin1String(kKeySetup)};
    struct Case {
        const char* stored;
        int nodes;
    } cases[] = {{"40", 31}, {"32", 31}, {"31", 31}, {"0", 1}, {"-5", 1}, {"7", 7}, {"abc", 16}, {"", 16}};
    for (const Case& c : cases) {
        store.WriteString(QLatin1String(kScanNodesValue), QLatin1String(c.stored));
        EXPECT_EQ(ReadMaxScanNodes(store), c.nodes) << c.stored;
    }
}

// When the field is left, empty, zero or negative whole numbers become "1" and those above 31
// become "31"; text that is not a whole number, such as "1.5" or "-", is returned unchanged.
TEST(ProgramOptions, ScanNodeFieldOnLeaving) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", "1"},    {"0", "1"},   {"-3", "1"},    {"32", "31"},
                 {"99", "31"}, {"12", "12"}, {"1.5", "1.5"}, {"-", "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeScanNodeText(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

// A stored option reads as true only when its text begins with "1": "1abc" is true, while "0" and
// "yes" are false.
TEST(ProgramOptions, BooleanReadsTrueOnlyWhenTextStartsWithOne) {
    test::TempSettings settings;
    SettingsStore store{QLatin1String(kKeySetup)};
    store.WriteString(QStringLiteral("PRG/L4"), QStringLiteral("0"));
    store.WriteString(QStringLiteral("PRG/L2"), QStringLiteral("1abc"));
    store.WriteString(QStringLiteral("PRG/L7"), QStringLiteral("yes"));
    ReadProgramOptions(store);
    EXPECT_EQ(Options.ShowWelcome, 0);
    EXPECT_EQ(Options.ConfirmDriveChange, 1);
    EXPECT_EQ(Options.OverviewAfterRead, 0);
    SetGlobalDefaults();
}

TEST(ProgramSetupAccept, WritesBoxesKeepsScanRangeAndOffersDriveSelection) {
    test::TempSettings settings;
    SetGlobalDefaults();
    SettingsStore store{QLatin1String(kKeySetup)};
    Options.StandardSoftware = 1;
    // The values shown come from the globals, so box 0 (L1) shows StandardSoftware, and showing
    // them writes nothing.
    ProgramSetupValues values = ProgramSetupValuesToShow(store);
    EXPECT_TRUE(values.boxes[0]);                           // L1 shows the global
    EXPECT_FALSE(store.Contains(QStringLiteral("PRG/L1"))); // showing writes nothing
    values.boxes[0] = false;                                // untick "Standard software"
    // Box indices count from zero, so index 10 is option L11.
    values.boxes[10] = true;                                // L11
    values.scanNodeText = QStringLiteral("5");

    QStringList commands;
    Hooks().runCommand = [&](const char* h) { commands << QLatin1String(h); };
    test::ScriptedUi ui;
    // Unticking the standard software asks a question; Yes runs the drive selection command.
    ui.Expect(QLatin1String(msg::kStandardSoftwareChanged), Answer::Yes);
    ClearEventLog();
    AcceptProgramSetup(store, values, true);
    // Reset so that the lambda capturing the local list does not outlive it.
    Hooks().runCommand = nullptr;

    EXPECT_EQ(commands, QStringList{QStringLiteral("FlashIDSelection1Click")});
    EXPECT_EQ(Options.StandardSoftware, 0);
    EXPECT_EQ(Options.EventLogVisible, 1);
    EXPECT_EQ(store.ReadInt(QLatin1String(kScanNodesValue), 0), 5);
    // The typed scan-node count is stored at once, but the global keeps 16 until the values are
    // shown again, which reads the stored 5.
    EXPECT_EQ(Options.MaxScanNodes, 16); // until the window is shown again
    EXPECT_TRUE(EventLog::Instance().Lines().last().endsWith(QStringLiteral(" > Program setup activated")));
    ProgramSetupValuesToShow(store);
    EXPECT_EQ(Options.MaxScanNodes, 5);
    SetGlobalDefaults();
}
