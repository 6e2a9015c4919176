/*
 * Tests the drive type catalogue kDriveTypes and the functions built on it. These map codes to
 * texts and four-character models and back, build the drive type and firmware lists, and fill
 * DriveRating with SetRatingDefaults from the code and the 50 Hz setting. The rating tests show
 * per-code figures, voltage-class figures and motor-frequency figures, and how far an unknown code
 * changes them. Every test starts and ends from global defaults, with the caption hook removed at
 * the end.
 */
#include "model/builtin_lists.h"
#include "model/drive_types.h"
#include "model/shell_hooks.h"
#include "model/state.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace voradi;

namespace {

// Sets the drive code and motor frequency, then recomputes DriveRating from them.
void RateFor(int32_t code, uint8_t motor50Hz) {
    Project.DriveTypeCode = code;
    Options.Motor50Hz = motor50Hz;
    SetRatingDefaults();
}

class DriveTypes : public ::testing::Test {
protected:
    void SetUp() override { SetGlobalDefaults(); }
    void TearDown() override {
        MainCaptionHook = nullptr;
        SetGlobalDefaults();
    }
};

} // namespace

// Codes and models are unique, and each code has a voltage class. Texts fit 35 characters, models
// have 4, the motor current default is below the rated current, and model-to-code mapping inverts
// code-to-model.
TEST_F(DriveTypes, CatalogueIsConsistent) {
    std::set<int32_t> codes;
    std::set<std::string_view> models;
    for (const DriveTypeSpec& spec : kDriveTypes) {
        EXPECT_TRUE(codes.insert(spec.Code).second) << spec.Code;
        EXPECT_TRUE(models.insert(spec.Model).second) << spec.Model;
        ASSERT_TRUE(VoltageClassOf(spec.Code).has_value()) << spec.Code;
        EXPECT_LE(spec.Text.size(), 35u);
        EXPECT_EQ(spec.Model.size(), 4u);
        EXPECT_LT(spec.MotorCurrentDefault, spec.RatedCurrent) << spec.Code;
        EXPECT_EQ(ModelToDriveType(DriveTypeToModel(spec.Code)), spec.Code);
    }
}

TEST_F(DriveTypes, TextsAndModels) {
    struct Case {
        int32_t code;
        const char* text;
        const char* model;
    };
    // First and last of each voltage class, the texts without a blank before the slash, and
    // codes the program does not know.
    const Case cases[] = {
        {4, "220V: 5 HP / 3.7 kW", "2005"},
        {16, "220V: 125 HP / 90 kW", "2125"},
        {36, "440V: 5 HP / 3.7 kW", "4005"},
        {56, "440V: 500 HP / 375 kW", "4500"},
        {68, "575V: 5 HP / 3.7 kW", "5005"},
        {79, "575V: 100 HP / 75 kW", "5100"},
        {6, "220V: 10 HP/ 7.5 kW", "2010"},
        {51, "440V: 215 HP/ 160 kW", "4215"},
        {17, "UNKNOWN", "????"},
        {0, "UNKNOWN", "????"},
        {35, "UNKNOWN", "????"},
        {1000, "UNKNOWN", "????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriveTypeText(c.code), QString::fromLatin1(c.text)) << c.code;
        EXPECT_EQ(DriveTypeToModel(c.code), QString::fromLatin1(c.model)) << c.code;
    }
}

TEST_F(DriveTypes, ModelToDriveTypeMatchesExactly) {
    EXPECT_EQ(ModelToDriveType(QStringLiteral("2005")), 4);
    EXPECT_EQ(ModelToDriveType(QStringLiteral("5100")), 79);
    EXPECT_EQ(ModelToDriveType(QStringLiteral("2005 ")), 1000);
    EXPECT_EQ(ModelToDriveType(QStringLiteral(" 2005")), 1000);
    EXPECT_EQ(ModelToDriveType(QStringLiteral("????")), 1000);
    EXPECT_EQ(ModelToDriveType(QString()), 1000);
}

// The list follows catalogue order with a 1-based Index. The slot after the 46th stays empty.
TEST_F(DriveTypes, BuildDriveTypeListInCatalogueOrder) {
    BuildDriveTypeList();
    ASSERT_EQ(Model.DriveTypeCount, 46);
    for (int i = 0; i < 46; ++i) {
        ASSERT_TRUE(Model.DriveTypeList[i]);
        EXPECT_EQ(Model.DriveTypeList[i]->Index, i + 1);
        EXPECT_EQ(Model.DriveTypeList[i]->DriveTypeCode, kDriveTypes[i].Code);
    }
    const DriveTypeEntry& at36 = *Model.DriveTypeList[35];
    EXPECT_EQ(at36.DriveTypeCode, 69);
    EXPECT_EQ(at36.Text, QStringLiteral("575V: 7.5 HP / 5 kW"));
    EXPECT_FALSE(Model.DriveTypeList[46]);
}

// The built-in firmware list holds one standard entry with flash number 0. Added firmware texts
// are cut to 50 characters and drive type texts to 35.
TEST_F(DriveTypes, FirmwareList) {
    BuildFirmwareList();
    ASSERT_EQ(Model.FirmwareCount, 1);
    EXPECT_EQ(Model.BuiltInFirmwareCount, 0);
    EXPECT_EQ(Model.FirmwareList[0]->Index, 1);
    EXPECT_EQ(Model.FirmwareList[0]->FlashNumber, 0);
    EXPECT_EQ(Model.FirmwareList[0]->Text, QStringLiteral("Standard software 4.0X and up"));

    // The first argument is the 1-based position, so 2 lands in FirmwareList[1] and raises the
    // count to 2.
    AddFirmwareEntry(2, 2150, QString(60, QLatin1Char('x')));
    ASSERT_EQ(Model.FirmwareCount, 2);
    EXPECT_EQ(Model.FirmwareList[1]->FlashNumber, 2150);
    EXPECT_EQ(Model.FirmwareList[1]->Text.size(), 50);

    AddDriveTypeEntry(1, 4, QString(40, QLatin1Char('y')));
    EXPECT_EQ(Model.DriveTypeList[0]->Text.size(), 35);
}

// Positions 0 and 251 for firmware, and 101 for drive types, are ignored, so both counts stay 0.
TEST_F(DriveTypes, AddEntryOutsideTheListIsNotStored) {
    AddFirmwareEntry(251, 3000, QStringLiteral("30.00 X"));
    AddFirmwareEntry(0, 3000, QStringLiteral("30.00 X"));
    EXPECT_EQ(Model.FirmwareCount, 0);
    AddDriveTypeEntry(101, 4, QStringLiteral("x"));
    EXPECT_EQ(Model.DriveTypeCount, 0);
}

// Code 79 is in the 575 V class. The middle and minimum voltages are the 60 Hz figures 14.8 and
// 7.9 times 2.875. The class figures are 475..600 V input, 375 V minimum and 637 V output maximum,
// and the DC bus limits and current step stay 0.
TEST_F(DriveTypes, RatingOf575VClassAt60Hz) {
    RateFor(79, 0);
    const DriveRatingFigures& r = DriveRating;
    EXPECT_EQ(r.RatedCurrent, 99.0f);
    EXPECT_EQ(r.MotorCurrentDefault, 95.0f);
    EXPECT_EQ(r.RatedVoltage, 575.0f);
    EXPECT_EQ(r.MiddleVoltageDefault, 14.8f * 2.875f);
    EXPECT_EQ(r.MinVoltageDefault, 7.9f * 2.875f);
    EXPECT_EQ(r.CarrierUpperDefault, 4.0f);
    EXPECT_EQ(r.CarrierLowerDefault, 4.0f);
    EXPECT_EQ(r.ClassVoltageLow, 475.0f);
    EXPECT_EQ(r.ClassVoltageHigh, 600.0f);
    EXPECT_EQ(r.InputVoltageMin, 375.0f);
    EXPECT_EQ(r.OutputVoltageMax, 637.0f);
    EXPECT_EQ(r.MaxFrequencyDefault, 60.0f);
    EXPECT_EQ(r.MiddleFrequencyDefault, 3.0f);
    EXPECT_EQ(r.MinFrequencyDefault, 1.5f);
    EXPECT_EQ(r.VfCurveDefault, 2.0f);
    EXPECT_EQ(r.MotorCodeDefault, 79.0f);
    EXPECT_EQ(r.BaseblockDefault, 1.0f);
    EXPECT_EQ(r.SpeedSearchVfDefault, 80.0f);
    EXPECT_EQ(r.RideThroughDefault, 2.0f);
    EXPECT_EQ(r.CarrierGainDefault, 0.0f);
    EXPECT_EQ(r.DcBusMinimum, 0.0f);
    EXPECT_EQ(r.DcBusMaximum, 0.0f);
    EXPECT_EQ(r.RatedCurrentStep, 0.0f);
}

// At 60 Hz the rated voltages are 230, 460 and 575. At 50 Hz they are 220, 440 and 575. The
// voltage defaults are 14.8/7.9 at 60 Hz or 16.0/8.1 at 50 Hz, times 1, 2.0 or 2.875 by class. The
// motor code default is the code itself.
TEST_F(DriveTypes, RatingByClassAndMotorFrequency) {
    struct Case {
        int32_t code;
        uint8_t motor50Hz;
        float ratedVoltage, middleVoltage, minVoltage, maxFrequency, outputVoltageMax, ratedCurrent;
    };
    const Case cases[] = {
        {4, 0, 230.0f, 14.8f, 7.9f, 60.0f, 255.0f, 16.0f},
        {16, 1, 220.0f, 16.0f, 8.1f, 50.0f, 255.0f, 327.0f},
        {36, 0, 460.0f, 14.8f * 2.0f, 7.9f * 2.0f, 60.0f, 510.0f, 8.0f},
        {56, 1, 440.0f, 16.0f * 2.0f, 8.1f * 2.0f, 50.0f, 510.0f, 732.0f},
        {68, 1, 575.0f, 16.0f * 2.875f, 8.1f * 2.875f, 50.0f, 637.0f, 6.1f},
    };
    for (const Case& c : cases) {
        RateFor(c.code, c.motor50Hz);
        EXPECT_EQ(DriveRating.RatedVoltage, c.ratedVoltage) << c.code;
        EXPECT_EQ(DriveRating.MiddleVoltageDefault, c.middleVoltage) << c.code;
        EXPECT_EQ(DriveRating.MinVoltageDefault, c.minVoltage) << c.code;
        EXPECT_EQ(DriveRating.MaxFrequencyDefault, c.maxFrequency) << c.code;
        EXPECT_EQ(DriveRating.OutputVoltageMax, c.outputVoltageMax) << c.code;
        EXPECT_EQ(DriveRating.RatedCurrent, c.ratedCurrent) << c.code;
        EXPECT_EQ(DriveRating.MotorCodeDefault, static_cast<float>(c.code));
    }
    // The last case uses 50 Hz, which gives middle and minimum frequencies of 2.5 and 1.3.
    EXPECT_EQ(DriveRating.MiddleFrequencyDefault, 2.5f);
    EXPECT_EQ(DriveRating.MinFrequencyDefault, 1.3f);
}

// An unknown code keeps the figures set by code 79. Only the motor-frequency figures change, taken
// without a class factor, and the code itself becomes the motor code default.
TEST_F(DriveTypes, UnknownCodeKeepsThePreviousDriveFigures) {
    RateFor(79, 0);
    const DriveRatingFigures before = DriveRating;
    RateFor(1000, 1);
    const DriveRatingFigures& r = DriveRating;
    // Code-dependent and class figures, and the rated voltage, stay those of code 79.
    EXPECT_EQ(r.RatedCurrent, before.RatedCurrent);
    EXPECT_EQ(r.MotorCurrentDefault, before.MotorCurrentDefault);
    EXPECT_EQ(r.CarrierUpperDefault, before.CarrierUpperDefault);
    EXPECT_EQ(r.CarrierLowerDefault, before.CarrierLowerDefault);
    EXPECT_EQ(r.BaseblockDefault, before.BaseblockDefault);
    EXPECT_EQ(r.SpeedSearchVfDefault, before.SpeedSearchVfDefault);
    EXPECT_EQ(r.ClassVoltageLow, before.ClassVoltageLow);
    EXPECT_EQ(r.ClassVoltageHigh, before.ClassVoltageHigh);
    EXPECT_EQ(r.InputVoltageMin, before.InputVoltageMin);
    EXPECT_EQ(r.OutputVoltageMax, before.OutputVoltageMax);
    EXPECT_EQ(r.RatedVoltage, 575.0f);
    // The motor-frequency figures follow the setting, without a class factor.
    EXPECT_EQ(r.MaxFrequencyDefault, 50.0f);
    EXPECT_EQ(r.MiddleFrequencyDefault, 2.5f);
    EXPECT_EQ(r.MinFrequencyDefault, 1.3f);
    EXPECT_EQ(r.MiddleVoltageDefault, 16.0f);
    EXPECT_EQ(r.MinVoltageDefault, 8.1f);
    EXPECT_EQ(r.MotorCodeDefault, 1000.0f);
}

// SetRatingDefaults sends the caption to MainCaptionHook only while a hook is installed.
TEST_F(DriveTypes, CaptionGoesToTheInstalledHook) {
    RateFor(4, 0); // no hook installed: nothing happens
    QStringList captions;
    MainCaptionHook = [&](const QString& caption) { captions << caption; };
    RateFor(4, 0);
    EXPECT_EQ(captions, QStringList{QStringLiteral("DO5146 Link Software")});
}
