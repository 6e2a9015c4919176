// The built-in monitor signals that the monitor panel, the trend recorder and the keypad offer.
#include "model/builtin_lists.h"
#include "model/entry_builders.h"
#include "model/state.h"

#include <array>
#include <string_view>

namespace voradi {

namespace {

// Where a signal's maximum comes from: a fixed number or a rating figure of the drive type in
// force at the moment of the build.
enum class MaxSource { Fixed, RatedVoltage, RatedCurrent };

struct SignalSpec {
    char SubLetter; // '1' analog monitor, '0' terminal bit
    uint16_t Number;
    uint16_t Register;
    std::string_view Name;
    std::string_view Unit;
    float Value; // the same in every control mode
    float Min;
    float Max;
    MaxSource MaxFrom;
    float Scale;         // negative: no drive signal ("NOT USED")
    uint8_t DisplayType; // 20..35: bit (DisplayType - 20) of the register
};

constexpr MaxSource F = MaxSource::Fixed;

constexpr std::array<SignalSpec, 19> kSignals{{
    {'1', 0, 0x0000, "NOT USED", "", 1, 0, 3, F, -1, 0},
    {'1', 1, 0x0023, "Frequency reference", "Hz", 0, 0, 180, F, 100, 4},
    {'1', 2, 0x0024, "Output Frequency", "Hz", 0, 0, 180, F, 100, 4},
    {'1', 3, 0x0028, "Output Voltage", "V", 0, 0, 0, MaxSource::RatedVoltage, 1, 6},
    {'1', 4, 0x0027, "Output Current", "A", 0, 0, 0, MaxSource::RatedCurrent, 10, 3},
    {'1', 5, 0x0031, "DC Bus Voltage", "VDC", 1, 0, 800, F, 1, 0},
    {'1', 6, 0x0029, "Analog Input VIN/AIN", "%", 0, 0, 100, F, 10, 8},
    {'1', 7, 0x002A, "Analog Input AUX", "%", 0, 0, 100, F, 10, 8},
    {'0', 11, 0x002B, "Input terminal DI1", "", 1, 0, 255, F, 1, 20},
    {'0', 11, 0x002B, "Input terminal DI2", "", 1, 0, 255, F, 1, 21},
    {'0', 11, 0x002B, "Input terminal DI3", "", 1, 0, 255, F, 1, 22},
    {'0', 11, 0x002B, "Input terminal DI4", "", 1, 0, 255, F, 1, 23},
    {'0', 11, 0x002B, "Input terminal DI5", "", 1, 0, 255, F, 1, 24},
    {'0', 11, 0x002B, "Input terminal DI6", "", 1, 0, 255, F, 1, 25},
    {'0', 11, 0x002B, "Input terminal DI7", "", 1, 0, 255, F, 1, 26},
    {'0', 11, 0x002B, "Input terminal DI8", "", 1, 0, 255, F, 1, 27},
    {'0', 12, 0x002D, "Output terminal R2A", "", 1, 0, 255, F, 1, 20},
    {'0', 12, 0x002D, "Output terminal DO1", "", 1, 0, 255, F, 1, 21},
    {'0', 12, 0x002D, "Output terminal R1A", "", 1, 0, 255, F, 1, 22},
}};

QString FromView(std::string_view text) {
    return QString(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
}

float MaximumOf(const SignalSpec& spec) {
    switch (spec.MaxFrom) {
    case MaxSource::RatedVoltage:
        return DriveRating.RatedVoltage;
    case MaxSource::RatedCurrent:
        return DriveRating.RatedCurrent;
    case MaxSource::Fixed:
        break;
    }
    return spec.Max;
}

} // namespace

void BuildSignalList(int mode) {
    Model.EntryCounter = 0;
    for (const SignalSpec& spec : kSignals) {
        EntryDefinition d;
        d.GroupLetter = 'U';
        d.SubLetter = spec.SubLetter;
        d.Number = spec.Number;
        d.Register = spec.Register;
        d.Name = FromView(spec.Name);
        d.Unit = FromView(spec.Unit);
        d.ModeValues = {spec.Value, spec.Value, spec.Value, spec.Value};
        d.MinValue = spec.Min;
        d.MaxValue = MaximumOf(spec);
        d.Scale = spec.Scale;
        d.InMode = {1, 1, 1, 1};
        d.Kind = spec.DisplayType;
        d.FlashFlag = 1;
        d.FirmwareSet = FirmwareSetBits{}.set();
        AddSignal(mode, d);
    }
}

} // namespace voradi
