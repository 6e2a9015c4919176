// The drive commands with the overview against the simulated drive: "Compare drive settings to
// memory" shows the differences the drive really has, "Overview parameters in the drive" lists
// the values read without changing program memory.
#include "overview/overview_commands.h"
#include "overview/overview_messages.h"
#include "overview/recording_view.h"
#include "shell/drive_test_fixture.h"

using namespace voradi;
using namespace voradi::test;

namespace {

// On top of the drive fixture, the view is registered and the drive hooks are routed to the
// overview commands, so drive commands started from the shell draw into this view. TearDown
// unregisters the view before the drive fixture tears down.
class OverviewDrive : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        OverviewStatus() = OverviewState{};
        SetOverviewView(&view);
        DriveHooks().compareDriveToProgram = [this](int mode, int type, int scannedMode, int firmware,
                                                    int driveType) {
            CompareDriveToProgram(view, mode, type, scannedMode, firmware, driveType);
        };
        DriveHooks().showDriveOverview = [] { ShowDriveOverview(); };
        DriveHooks().showProgramOverview = [] { MemorySettings1Click(); };
    }
    void TearDown() override {
        SetOverviewView(nullptr);
        OverviewStatus() = OverviewState{};
        DriveFixture::TearDown();
    }
    // The helper forwards to the view's LineOf, so a result of -1 means no line starts with the
    // prefix.
    int LineOf(const QString& prefix) const { return view.LineOf(prefix); }
    RecordingView view;
};

// The drive image differs from the program in Bn-05 and Sn-04, but only Bn-05 reaches the screen.
// That gives 12 header lines, one heading and one [PRG]/[DRV] pair. The comparison writes
// kLogComparison last and leaves program memory as it was.
TEST_F(OverviewDrive, CompareShowsWhatTheDriveHolds) {
    ParameterEntry* bn05 = EntryByCode(QStringLiteral("Bn-05"));
    ParameterEntry* sn04 = EntryByCode(QStringLiteral("Sn-04"));
    const float drive = bn05->ModeValues[0] + 1.0f;
    LoadDriveImage(Drive(), 1, 0, [&](const ParameterEntry& e) {
        if (&e == bn05) return drive;
        // Sn-04 is flipped between 0 and 1, so its drive value surely differs from the program
        // value.
        if (&e == sn04) return e.ModeValues[0] == 0.0f ? 1.0f : 0.0f; // group S: not compared on screen
        return e.ModeValues[0];
    });
    Programsettingstodrive1Click();
    ASSERT_EQ(view.modeless, 1);
    EXPECT_EQ(view.modal, 0);
    EXPECT_EQ(Link.OverviewMode, 2);
    ASSERT_EQ(view.LineCount(), 12 + 3);
    const QString name = bn05->Name.leftJustified(55, QLatin1Char(' '));
    EXPECT_EQ(view.LineText(12), QLatin1String("GROUP: Bn Basic Parameters"));
    EXPECT_EQ(view.LineText(13), "Bn-05  [PRG] " + name +
                                     FormatOverviewValue(bn05->Scale, bn05->ModeValues[0]) + " " +
                                     bn05->Unit);
    EXPECT_EQ(view.LineText(14),
              "Bn-05  [DRV] " + name + FormatOverviewValue(bn05->Scale, drive) + " " + bn05->Unit);
    EXPECT_EQ(LogTexts().last(), QLatin1String(msg::kLogComparison));
    // Program memory is not changed by a comparison.
    EXPECT_NE(bn05->ModeValues[0], drive);
}

// A drive image equal to program memory gives the no-differences box and opens no window.
TEST_F(OverviewDrive, CompareWithAnEqualDriveSaysSo) {
    LoadDriveImage(Drive(), 1, 0);
    ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kNoDifferences));
    Programsettingstodrive1Click();
    EXPECT_EQ(view.modeless, 0);
}

// The drive memory overview shows the value read for Bn-05, while the program memory keeps its own
// value.
TEST_F(OverviewDrive, DriveOverviewListsTheValuesRead) {
    ParameterEntry* bn05 = EntryByCode(QStringLiteral("Bn-05"));
    const float program = bn05->ModeValues[0];
    const float drive = program + 1.0f;
    LoadDriveImage(Drive(), 1, 0,
                   [&](const ParameterEntry& e) { return &e == bn05 ? drive : e.ModeValues[0]; });
    DriveSettings1Click();
    ASSERT_EQ(view.modal, 1);
    EXPECT_EQ(view.caption, QLatin1String(msg::kCaptionDriveMemory));
    EXPECT_EQ(OverviewStatus().LastOverviewKind, okDriveMemory);
    const int line = LineOf(QStringLiteral("Bn-05 "));
    ASSERT_GE(line, 0);
    EXPECT_TRUE(view.LineText(line).endsWith(FormatOverviewValue(bn05->Scale, drive) + " " + bn05->Unit));
    EXPECT_EQ(bn05->ModeValues[0], program);
}

// With OverviewAfterRead set, reading the drive copies its values into program memory. The program
// memory overview then opens in mode 0 and shows the read value.
TEST_F(OverviewDrive, ReadOpensTheProgramMemoryOverviewWhenAsked) {
    ParameterEntry* bn05 = EntryByCode(QStringLiteral("Bn-05"));
    const float drive = bn05->ModeValues[0] + 1.0f;
    LoadDriveImage(Drive(), 1, 0,
                   [&](const ParameterEntry& e) { return &e == bn05 ? drive : e.ModeValues[0]; });
    Options.OverviewAfterRead = 1;
    Readsettingsfromdrive1Click();
    ASSERT_EQ(view.modal, 1);
    EXPECT_EQ(view.caption, QLatin1String(msg::kCaptionProgramMemory));
    EXPECT_EQ(Link.OverviewMode, 0);
    const int line = LineOf(QStringLiteral("Bn-05 "));
    ASSERT_GE(line, 0);
    EXPECT_TRUE(view.LineText(line).endsWith(FormatOverviewValue(bn05->Scale, drive) + " " + bn05->Unit));
}

} // namespace
