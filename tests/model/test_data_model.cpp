/*
 * Tests building the full data model from the built-in lists. It checks the tables after start-up,
 * a rebuild for every catalogued drive type, and what a rebuild keeps or restores depending on its
 * flag. It also checks ClearOptionCounts, the backup and restore of the current mode's values
 * through TransferValue, and when the chosen firmware needs a flash file. Each test starts from
 * InitializeDataModel. TearDown removes the caption hook and restores the global defaults. The
 * helpers find records by register and take snapshots of option counts and mode values, in table
 * order.
 */
#include "model/builtin_lists.h"
#include "model/data_model.h"
#include "model/drive_types.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "support/scripted_ui.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace voradi;
using voradi::test::ScriptedUi;

namespace {

class DataModel : public ::testing::Test {
protected:
    void SetUp() override { InitializeDataModel(); }
    void TearDown() override {
        MainCaptionHook = nullptr;
        SetGlobalDefaults();
    }

    // Linear search that returns the first record with this register, or nullptr, so callers
    // assert before dereferencing.
    static ParameterEntry* ByRegister(uint16_t reg) {
        for (int i = 0; i < Model.ParameterCount; ++i)
            if (Model.ParameterTable[i]->Register == reg) return Model.ParameterTable[i].get();
        return nullptr;
    }
    static std::vector<int32_t> OptionCounts() {
        std::vector<int32_t> counts;
        for (int i = 0; i < Model.ParameterCount; ++i)
            counts.push_back(Model.ParameterTable[i]->OptionCount);
        return counts;
    }
    static std::vector<std::array<float, 4>> AllModeValues() {
        std::vector<std::array<float, 4>> values;
        for (int i = 0; i < Model.ParameterCount; ++i)
            values.push_back(Model.ParameterTable[i]->ModeValues);
        return values;
    }

    ScriptedUi ui_; // a consistency error of the built-in data fails the test
};

} // namespace

// After start-up there are 125 parameters, 19 signals and 46 drive types, with drive type code 4
// rated 16 A. Records are numbered 1..125, and exactly the List entries carry option items.
TEST_F(DataModel, StateAfterStartUp) {
    EXPECT_EQ(Model.ParameterCount, 125);
    EXPECT_EQ(Model.SignalCount, 19);
    EXPECT_EQ(Model.DriveTypeCount, 46);
    EXPECT_EQ(Model.FirmwareCount, 1);
    EXPECT_EQ(Model.BuiltInFirmwareCount, 0);
    EXPECT_EQ(Project.DriveTypeCode, 4);
    EXPECT_EQ(Project.FirmwareIndex, 0);
    EXPECT_FALSE(FirmwareNeedsFlashFile());
    EXPECT_EQ(DriveRating.RatedCurrent, 16.0f);
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[i];
        EXPECT_EQ(e.EntryNumber, i + 1);
        if (e.Kind == List)
            EXPECT_GT(e.OptionCount, 0) << e.Name.toStdString();
        else
            EXPECT_EQ(e.OptionCount, 0) << e.Name.toStdString();
    }
    ASSERT_TRUE(ByRegister(0x0102));
    EXPECT_EQ(ByRegister(0x0102)->OptionCount, 5);
    // The option texts are 1-based, so the last of 5 items sits at index 5.
    EXPECT_EQ(ByRegister(0x0102)->OptionText[5], QStringLiteral("04-Custom V/f Pattern"));
    ASSERT_TRUE(ByRegister(0x0101));
    EXPECT_EQ(ByRegister(0x0101)->OptionCount, 50);
}

// Rebuilds for every catalogued code at both motor frequencies. The fourth and fifth signals take
// their maxima from the rated voltage and the spec's rated current. On a throw, the last fatal
// text is printed.
TEST_F(DataModel, EveryDriveTypeRebuildsWithinItsLimits) {
    for (const DriveTypeSpec& spec : kDriveTypes) {
        for (uint8_t motor50Hz : {0, 1}) {
            Project.DriveTypeCode = spec.Code;
            Options.Motor50Hz = motor50Hz;
            ASSERT_NO_THROW(RebuildDataModel(true)) << "code " << spec.Code << " 50 Hz " << int(motor50Hz)
                                                    << ": " << ui_.LastFatal().toStdString();
            EXPECT_EQ(Model.ParameterCount, 125);
            EXPECT_EQ(Model.SignalTable[3]->MaxValue, DriveRating.RatedVoltage);
            EXPECT_EQ(Model.SignalTable[4]->MaxValue, spec.RatedCurrent);
        }
    }
}

// A rebuild with false moves the edited program value into TransferValue and resets every
// ModeValues array to its built-in figures. The caption hook is called once.
TEST_F(DataModel, RebuildKeepsProgramValuesInTransferValue) {
    QStringList captions;
    MainCaptionHook = [&](const QString& caption) { captions << caption; };
    const auto builtIn = AllModeValues();
    ParameterEntry* vfCurve = ByRegister(0x0102);
    ASSERT_TRUE(vfCurve);
    vfCurve->ModeValues[VF] = 4;

    RebuildDataModel(false);
    EXPECT_EQ(captions, QStringList{QStringLiteral("DO5146 Link Software")});
    EXPECT_EQ(vfCurve->TransferValue, 4.0f);
    EXPECT_EQ(AllModeValues(), builtIn);
    EXPECT_EQ(Model.ParameterCount, 125);
    EXPECT_EQ(Model.SignalCount, 19);
}

// Two rebuilds with true leave the option counts as they were at start-up, so the option lists are
// rebuilt, not appended to.
TEST_F(DataModel, RebuildingTwiceDoesNotDuplicateOptionItems) {
    const auto counts = OptionCounts();
    RebuildDataModel(true);
    RebuildDataModel(true);
    EXPECT_EQ(OptionCounts(), counts);
    EXPECT_EQ(ByRegister(0x0102)->OptionText[1], QStringLiteral("00-50Hz VT Quadratic Curve"));
}

TEST_F(DataModel, RebuildWithoutOptionListsKeepsAReplacedList) {
    // As an activated flash file does: replace one entry's list by its own.
    ParameterEntry* entry = ByRegister(0x0102);
    ASSERT_TRUE(entry);
    // Two items replace the built-in list of 5. Item 2's mode flags are set to a pattern the test
    // checks later.
    entry->OptionCount = 2;
    entry->OptionText[1] = QStringLiteral("00-Flash curve A");
    entry->OptionText[2] = QStringLiteral("01-Flash curve B");
    entry->OptionModes[2] = {1, 0, 1, 0};

    // With false the option lists are left alone, so the replaced items stay.
    RebuildDataModel(false);
    EXPECT_EQ(entry->OptionCount, 2);
    EXPECT_EQ(entry->OptionText[1], QStringLiteral("00-Flash curve A"));
    EXPECT_EQ(entry->OptionText[2], QStringLiteral("01-Flash curve B"));
    EXPECT_EQ(entry->OptionModes[2], (std::array<uint8_t, 4>{1, 0, 1, 0}));

    RebuildDataModel(true); // the built-in list again
    EXPECT_EQ(entry->OptionCount, 5);
    EXPECT_EQ(entry->OptionText[2], QStringLiteral("01-50Hz VT Cubic Curve"));
}

// A nonzero argument leaves every count unchanged. Zero sets the count of each entry to 0.
TEST_F(DataModel, ClearOptionCounts) {
    const auto counts = OptionCounts();
    ClearOptionCounts(1);
    EXPECT_EQ(OptionCounts(), counts);
    ClearOptionCounts(0);
    EXPECT_EQ(OptionCounts(), std::vector<int32_t>(Model.ParameterCount, 0));
}

// Repeated for the first and the last control mode. The 12345 in TransferValue shows that
// BackupModeValues overwrites it with ModeValues[mode].
TEST_F(DataModel, BackupAndRestoreRoundTrip) {
    for (int mode : {VF, FLPG}) {
        Project.ControlModeIndex = mode;
        for (int i = 0; i < Model.ParameterCount; ++i)
            Model.ParameterTable[i]->TransferValue = 12345.0f;
        const auto before = AllModeValues();
        BackupModeValues();
        // A transmit stores the shown values into program memory ...
        for (int i = 0; i < Model.ParameterCount; ++i) {
            EXPECT_EQ(Model.ParameterTable[i]->TransferValue, before[i][mode]);
            // Overwrites the program values, so RestoreModeValues must bring back the copies kept
            // in TransferValue.
            Model.ParameterTable[i]->ModeValues[mode] = -7.0f;
        }
        // ... and program memory is as it was afterwards.
        RestoreModeValues();
        EXPECT_EQ(AllModeValues(), before);
    }
}

// Adds a second firmware at list position 2 (index 1) with flash number 2150. Only selecting that
// one needs a flash file.
TEST_F(DataModel, FlashFirmwareNeedsActivationAfterARebuild) {
    AddFirmwareEntry(2, 2150, QStringLiteral("21.50 Test"));
    Project.FirmwareIndex = 1;
    EXPECT_TRUE(FirmwareNeedsFlashFile());
    Project.FirmwareIndex = 0;
    EXPECT_FALSE(FirmwareNeedsFlashFile());
}
