// Firmware and drive-type lists, the conversions between a drive type code, its text and its
// model number, and the rating figures of the drive type in force.
#include "model/drive_types.h"

#include "model/builtin_lists.h"
#include "model/shell_hooks.h"
#include "model/state.h"

namespace voradi {

namespace {

// Stored texts are cut to these lengths with left().
constexpr int kFirmwareTextLength = 50;
constexpr int kDriveTypeTextLength = 35;

QString FromView(std::string_view text) {
    return QString(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
}

// Per voltage class: range limits, rated voltages for 50 and 60 Hz motors and the factor that
// scales the V/f voltage defaults.
struct ClassFigures {
    float VoltageLow;
    float VoltageHigh;
    float InputVoltageMin;
    float OutputVoltageMax;
    float RatedVoltage50Hz;
    float RatedVoltage60Hz;
    float VoltageFactor; // of the V/f voltage defaults, which are given for the 220 V class
};

// V575 leaves the switch and takes the final return, which also serves any other value.
constexpr ClassFigures FiguresOf(VoltageClass voltageClass) {
    switch (voltageClass) {
    case VoltageClass::V220:
        return {200.0f, 240.0f, 150.0f, 255.0f, 220.0f, 230.0f, 1.0f};
    case VoltageClass::V440:
        return {380.0f, 480.0f, 300.0f, 510.0f, 440.0f, 460.0f, 2.0f};
    case VoltageClass::V575:
        break;
    }
    return {475.0f, 600.0f, 375.0f, 637.0f, 575.0f, 575.0f, 2.875f};
}

} // namespace

// Index is 1-based: position 1 fills FirmwareList[0]; an index of 0 or past the list's size is
// dropped without touching FirmwareCount.
void AddFirmwareEntry(uint16_t index, uint16_t flashNumber, const QString& text) {
    // Positions beyond the list's room would write outside it: such an entry is not stored.
    if (index < 1 || index > Model.FirmwareList.size()) return;
    ++Model.FirmwareCount;
    auto entry = std::make_unique<FirmwareEntry>();
    entry->Index = static_cast<uint8_t>(index);
    entry->FlashNumber = flashNumber;
    entry->Text = text.left(kFirmwareTextLength);
    Model.FirmwareList[index - 1] = std::move(entry);
}

void AddDriveTypeEntry(uint16_t index, int32_t code, const QString& text) {
    if (index < 1 || index > Model.DriveTypeList.size()) return;
    ++Model.DriveTypeCount;
    auto entry = std::make_unique<DriveTypeEntry>();
    entry->Index = static_cast<uint8_t>(index);
    entry->DriveTypeCode = code;
    entry->Text = text.left(kDriveTypeTextLength);
    Model.DriveTypeList[index - 1] = std::move(entry);
}

void BuildFirmwareList() {
    AddFirmwareEntry(1, 0, QStringLiteral("Standard software 4.0X and up"));
    // With BuiltInFirmwareCount 0, FirmwareNeedsFlashFile is true for any FirmwareIndex above 0,
    // this built-in entry included.
    Model.BuiltInFirmwareCount = 0;
}

void BuildDriveTypeList() {
    // Positions follow catalogue order, so DriveTypeList[i] holds kDriveTypes[i]; entries beyond
    // the list's size are dropped by AddDriveTypeEntry.
    uint16_t position = 0;
    for (const DriveTypeSpec& spec : kDriveTypes) {
        ++position;
        AddDriveTypeEntry(position, spec.Code, DriveTypeText(spec.Code));
    }
}

QString DriveTypeText(int32_t code) {
    const DriveTypeSpec* spec = FindDriveType(code);
    return spec ? FromView(spec->Text) : QStringLiteral("UNKNOWN");
}

QString DriveTypeToModel(int32_t code) {
    const DriveTypeSpec* spec = FindDriveType(code);
    return spec ? FromView(spec->Model) : QStringLiteral("????");
}

int32_t ModelToDriveType(const QString& model) {
    for (const DriveTypeSpec& spec : kDriveTypes)
        if (model == QLatin1StringView(spec.Model.data(), static_cast<qsizetype>(spec.Model.size())))
            return spec.Code;
    // No catalogue code is 1000 (they run 4..79), so this result marks an unknown model;
    // DriveTypeText gives UNKNOWN for it.
    return 1000;
}

void SetRatingDefaults() {
    SetMainCaption(QStringLiteral("DO5146 Link Software"));

    const int32_t code = Project.DriveTypeCode;
    const std::optional<VoltageClass> voltageClass = VoltageClassOf(code);
    const bool motor50Hz = Options.Motor50Hz != 0;
    DriveRatingFigures& r = DriveRating;

    // A code outside the three classes keeps the class limits and RatedVoltage from the previous
    // call, and its voltage defaults stay unscaled.
    if (voltageClass) {
        const ClassFigures c = FiguresOf(*voltageClass);
        r.ClassVoltageLow = c.VoltageLow;
        r.ClassVoltageHigh = c.VoltageHigh;
        r.OutputVoltageMax = c.OutputVoltageMax;
        r.InputVoltageMin = c.InputVoltageMin;
    }

    r.MiddleVoltageDefault = motor50Hz ? 16.0f : 14.8f;
    r.MinVoltageDefault = motor50Hz ? 8.1f : 7.9f;
    r.MaxFrequencyDefault = motor50Hz ? 50.0f : 60.0f;
    r.VfCurveDefault = 2.0f;
    r.MiddleFrequencyDefault = motor50Hz ? 2.5f : 3.0f;
    r.MinFrequencyDefault = motor50Hz ? 1.3f : 1.5f;
    // Example: code 36 (440 V) with a 60 Hz motor gives RatedVoltage 460, MiddleVoltageDefault
    // 14.8 x 2 = 29.6 and MinVoltageDefault 7.9 x 2 = 15.8.
    if (voltageClass) {
        const ClassFigures c = FiguresOf(*voltageClass);
        r.RatedVoltage = motor50Hz ? c.RatedVoltage50Hz : c.RatedVoltage60Hz;
        // Products in single precision (8.1 x 2.875 is stored as the float nearest 23.2875).
        r.MiddleVoltageDefault = r.MiddleVoltageDefault * c.VoltageFactor;
        r.MinVoltageDefault = r.MinVoltageDefault * c.VoltageFactor;
    }

    r.MotorCodeDefault = static_cast<float>(code);

    // An unknown code leaves the current, carrier and timing figures as the last known type set
    // them; code 36 gives RatedCurrent 8, MotorCurrentDefault 6.8 and both carrier limits 10.
    if (const DriveTypeSpec* spec = FindDriveType(code)) {
        r.RatedCurrent = spec->RatedCurrent;
        r.MotorCurrentDefault = spec->MotorCurrentDefault;
        r.CarrierUpperDefault = spec->CarrierDefault;
        r.CarrierLowerDefault = spec->CarrierDefault;
        r.CarrierGainDefault = 0.0f;
        r.RideThroughDefault = 2.0f;
        r.BaseblockDefault = spec->BaseblockDefault;
        r.SpeedSearchVfDefault = spec->SpeedSearchVfDefault;
    }
}

} // namespace voradi
