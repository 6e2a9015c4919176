// The program's built-in parameter list: the 125 parameters of groups An, Bn, Cn and Sn that are
// known without any flash file.
#include "model/builtin_lists.h"
#include "model/parameter_registers.h"

#include "model/entry_builders.h"
#include "model/entry_rules.h"
#include "model/state.h"

#include <array>

namespace voradi {

namespace {

// A DriveRating figure that a default or limit follows.
enum class F : uint8_t {
    // FigureValue maps each enumerator to one DriveRating field; None marks a Value that uses its
    // own Number instead.
    None,
    RatedVoltage,
    RatedCurrent,
    InputVoltageMin,
    OutputVoltageMax,
    MaxFrequencyDefault,
    MiddleFrequencyDefault,
    MiddleVoltageDefault,
    MinFrequencyDefault,
    MinVoltageDefault,
    MotorCurrentDefault,
    CarrierUpperDefault,
    CarrierLowerDefault,
    CarrierGainDefault,
    RideThroughDefault,
    BaseblockDefault,
    SpeedSearchVfDefault,
    MotorCodeDefault,
    VfCurveDefault,
};

// A fixed number, or factor x a rating figure (a single-precision product taken at the build).
struct Value {
    float Number = 0;
    F Figure = F::None;
    // Defaults to 1, so R(figure) alone gives the figure itself; Number is ignored whenever Figure
    // is not None.
    float Factor = 1;
};

// A fixed number: with Figure None, Resolve returns Number and never reads Factor.
constexpr Value V(float number) {
    return {number, F::None, 1};
}
// Example: R(F::RatedCurrent, 2.0f) with a RatedCurrent of 12.5 resolves to 25.0, which is the
// maximum of C-09.
constexpr Value R(F figure, float factor = 1) {
    return {0, figure, factor};
}

// Notes of a row.
constexpr uint8_t kList = 1;                // edit type List, items from the option lists
// Notes are bit flags combined with |; S-01 uses kList | kNoFirmware, which is 3.
constexpr uint8_t kNoFirmware = 2;          // empty firmware set: never active
// Only C-20 carries this note; FirmwareSetOf ignores it when kNoFirmware is also set.
constexpr uint8_t kNotStandardFirmware = 4; // firmware set without 0, 1 and 2

// One row per built-in parameter. Group is one of 'A', 'B', 'C', 'S' and Number is the parameter's
// number in the drive's numbering, not its place in the table, so gaps such as C-29 or C-34 simply
// have no row.
struct ParameterRow {
    char Group;
    uint8_t Number;
    // Name and Unit go through QString::fromLatin1, so each byte becomes one character; an empty
    // Unit stays an empty string.
    const char* Name;
    const char* Unit;
    Value Min;
    Value Max;
    Value Default; // the same in all four control modes
    // Copied into the entry unchanged and never resolved like Min, Max and Default; every kList
    // row uses 1.
    float Scale;
    uint8_t Notes;
};

// Bn-10, Sn-19 and Sn-38 take the limits that cover exactly the codes of their option lists.
constexpr std::array<ParameterRow, 125> kParameters{{
    {'A', 1, "Frequency Command 1", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 2, "Frequency Command 2", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 3, "Frequency Command 3", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 4, "Frequency Command 4", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 5, "Frequency Command 5", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 6, "Frequency Command 6", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 7, "Frequency Command 7", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 8, "Frequency Command 8", "Hz", V(0), V(180), V(0), 100, 0},
    {'A', 9, "Jog Frequency Command", "Hz", V(0), V(180), V(6), 100, 0},
    {'B', 1, "Acceleration Time 1", "sec.", V(0), V(6000), V(10), 10, 0},
    {'B', 2, "Deceleration Time 1", "sec.", V(0), V(6000), V(10), 10, 0},
    {'B', 3, "Acceleration Time 2", "sec.", V(0), V(6000), V(10), 10, 0},
    {'B', 4, "Deceleration Time 2", "sec.", V(0), V(6000), V(10), 10, 0},
    {'B', 5, "Analog Input Frequency Command Gain (VIN/AIN)", "%", V(0), V(1000), V(100), 10, 0},
    {'B', 6, "Analog Input Frequency Command Bias (VIN/AIN)", "%", V(-100), V(100), V(0), 10, 0},
    {'B', 7, "Auto Torque Boost Gain", "", V(0), V(2), V(1), 10, 0},
    {'B', 8, "Multi-Function Analog Output AO1 Bias", "%", V(-25), V(25), V(0), 10, 0},
    {'B', 9, "Multi-Function Analog Output AO2 Bias", "%", V(-25), V(25), V(0), 10, 0},
    {'B', 10, "Monitor No. After power ON", "", V(0), V(3), V(1), 1, kList},
    {'B', 11, "Multi-Function Analog Output AO1 Gain", "", V(0), V(2.55f), V(1), 100, 0},
    {'B', 12, "Multi-Function Analog Output AO2 Gain", "", V(0), V(2.55f), V(1), 100, 0},
    {'B', 13, "PID Detection Gain", "%", V(0), V(10), V(1), 100, 0},
    {'B', 14, "PID Proportional Gain", "", V(0), V(10), V(1), 10, 0},
    {'B', 15, "PID Integral Time", "sec.", V(0), V(100), V(10), 10, 0},
    {'B', 16, "PID Differential Time", "sec.", V(0), V(10), V(0), 100, 0},
    {'B', 17, "PID Bias", "%", V(0), V(109), V(0), 1, 0},
    {'B', 18, "PID Sleep Frequency", "Hz", V(0), V(180), V(0), 100, 0},
    {'B', 19, "PID Sleep/Wake-up Delay Time", "sec.", V(0), V(255.5f), V(0), 10, 0},
    {'B', 20, "PID Wake Up Frequency", "Hz", V(0), V(180), V(0), 100, 0},
    {'B', 21, "PID Detected Value Display Bias", "", V(-9.999f), V(9.999f), V(0), 1000, 0},
    {'B', 22, "PID Detected Value Display Gain", "", V(-9.999f), V(9.999f), V(0), 1000, 0},
    {'B', 23, "Frequency Command Upper-Bound Delay Time", "sec.", V(1), V(600), V(300), 10, 0},
    {'B', 24, "Frequency Command Lower-Bound Delay Time", "sec.", V(1), V(600), V(300), 10, 0},
    {'B', 25, "MC ON/OFF Delay Time", "sec.", V(0.1f), V(2), V(1), 100, 0},
    {'B', 26, "Pump ON/OFF Detection Level", "%", V(0), V(20), V(0), 10, 0},
    {'C', 1, "Input Voltage", "V.", R(F::InputVoltageMin), R(F::OutputVoltageMax), R(F::RatedVoltage), 10, 0},
    {'C', 2, "Maximum Output Frequency (V/F)", "Hz", V(50), V(180), R(F::MaxFrequencyDefault), 10, 0},
    {'C', 3, "Maximum Output Voltage (V/F)", "V", V(0.1f), R(F::OutputVoltageMax), R(F::RatedVoltage), 10, 0},
    {'C', 4, "Maximum Voltage Frequency (V/F)", "Hz", V(0.1f), V(180), R(F::MaxFrequencyDefault), 10, 0},
    {'C', 5, "Middle Output Frequency (V/F)", "Hz", V(0.1f), V(180), R(F::MiddleFrequencyDefault), 10, 0},
    {'C', 6, "Voltage at Middle Output Frequency (V/F)", "V", V(0.1f), R(F::OutputVoltageMax),
     R(F::MiddleVoltageDefault), 10, 0},
    {'C', 7, "Minimum Output Frequency (V/F)", "Hz", V(0.1f), V(180), R(F::MinFrequencyDefault), 10, 0},
    {'C', 8, "Voltage at Minimum Output Frequency (V/F)", "V", V(0.1f), R(F::OutputVoltageMax),
     R(F::MinVoltageDefault), 10, 0},
    {'C', 9, "Motor Rated Current", "A", R(F::RatedCurrent, 0.1f), R(F::RatedCurrent, 2.0f),
     R(F::MotorCurrentDefault), 10, 0},
    {'C', 10, "DC Injection Braking Starting Frequency", "Hz", V(0.1f), V(10), V(1.5f), 10, 0},
    {'C', 11, "DC Injection Braking Current", "%", V(0), V(100), V(50), 1, 0},
    {'C', 12, "DC Injection Braking Time at Stop", "sec.", V(0), V(25.5f), V(0), 10, 0},
    {'C', 13, "DC Injection Braking Time at Start", "sec.", V(0), V(25.5f), V(0), 10, 0},
    {'C', 14, "Frequency Cmd Upper Bound", "%", V(0), V(109), V(100), 1, 0},
    {'C', 15, "Frequency Cmd Lower Bound", "%", V(0), V(109), V(0), 1, 0},
    {'C', 16, "Frequency Jump Point 1", "Hz", V(0), V(400), V(0), 10, 0},
    {'C', 17, "Frequency Jump Point 2", "Hz", V(0), V(400), V(0), 10, 0},
    {'C', 18, "Frequency Jump Point 3", "Hz", V(0), V(400), V(0), 10, 0},
    {'C', 19, "Jump Frequency Width", "Hz", V(0), V(25.5f), V(1), 10, 0},
    {'C', 20, "LCD Digital Operator Display Units", "", V(0), V(39999), V(0), 1, kNotStandardFirmware},
    {'C', 21, "Frequency Agree Detection Level", "Hz", V(0), V(180), V(0), 10, 0},
    {'C', 22, "Frequency Agree Detection Width", "Hz", V(0.1f), V(25.5f), V(2), 10, 0},
    {'C', 23, "Carrier Frequency Upper Limit", "KHz", V(0.4f), V(10), R(F::CarrierUpperDefault), 10, 0},
    {'C', 24, "Carrier Frequency Lower Limit", "KHz", V(0.4f), V(10), R(F::CarrierLowerDefault), 10, 0},
    {'C', 25, "Carrier Frequency Proportional Gain", "", V(0), V(99), R(F::CarrierGainDefault), 1, 0},
    {'C', 26, "Over Torque Detection Level", "%", V(30), V(200), V(160), 1, 0},
    {'C', 27, "Over Torque Detection Time", "sec.", V(0), V(25.5f), V(0.1f), 10, 0},
    {'C', 28, "Stall Prevention During Acceleration", "%", V(30), V(200), V(150), 1, 0},
    {'C', 30, "Stall Prevention During Running", "%", V(30), V(200), V(160), 1, 0},
    {'C', 31, "Communication Fault Detection Time", "sec.", V(0.1f), V(25.5f), V(1), 10, 0},
    {'C', 32, "Frequency Detection 1", "Hz", V(0), V(180), V(0), 10, 0},
    {'C', 33, "Frequency Detection 2", "Hz", V(0), V(180), V(0), 10, 0},
    {'C', 36, "Number of Auto Restart Attempts", "", V(0), V(10), V(0), 1, 0},
    {'C', 37, "Power Loss Ride-thru Time", "sec.", V(0), V(2), R(F::RideThroughDefault), 10, 0},
    {'C', 38, "Speed Search Detection Level", "%", V(0), V(200), V(150), 1, 0},
    {'C', 39, "Speed Search Time", "sec.", V(0.1f), V(25.5f), V(2), 10, 0},
    {'C', 40, "Min. Baseblock Time", "sec.", V(0.5f), V(2), R(F::BaseblockDefault), 10, 0},
    {'C', 41, "V/F Curve in Speed Search", "%", V(10), V(100), R(F::SpeedSearchVfDefault), 1, 0},
    {'C', 42, "Voltage Recovery Time", "sec.", V(0.1f), V(5), V(0.3f), 10, 0},
    {'C', 43, "PID Integral Upper Bound", "%", V(0), V(109), V(100), 1, 0},
    {'C', 44, "PID Primary Delay Time Constant", "sec.", V(0), V(2.5f), V(0), 10, 0},
    {'C', 45, "Energy-Saving Volt Upper Limit (60Hz)", "%", V(0), V(120), V(120), 1, 0},
    {'C', 46, "Energy-Saving Volt Upper Limit (6Hz)", "%", V(0), V(25), V(16), 1, 0},
    {'C', 47, "Energy-Saving Volt lower Limit (60Hz)", "%", V(0), V(100), V(50), 1, 0},
    {'C', 48, "Energy-Saving Volt lower Limit (6Hz)", "%", V(0), V(25), V(12), 1, 0},
    {'C', 49, "Tuning Operation Voltage Limit", "%", V(0), V(20), V(0), 1, 0},
    {'C', 50, "Tuning Operation Control Cycle Time", "sec.", V(0.1f), V(10), V(1), 10, 0},
    {'C', 51, "Tuning Operation Voltage Step at 100% Vout", "%", V(0.1f), V(10), V(0.5f), 10, 0},
    {'C', 52, "Tuning Operation Voltage Step at 5% Vout", "%", V(0.1f), V(10), V(0.2f), 10, 0},
    {'C', 58, "Energy-Savings Coefficient K2 (60Hz)", "", V(0), V(655.35f), V(115.74f), 100, 0},
    {'C', 59, "Energy-Savings Coefficient Reduction Ratio (6Hz)", "%", V(50), V(100), V(100), 1, 0},
    {'C', 60, "Motor Code", "", V(0), V(255), R(F::MotorCodeDefault), 1, kNoFirmware},
    {'C', 62, "Auto Restart Time Interval", "sec.", V(0), V(20), V(0), 10, 0},
    {'C', 63, "Motor Overheat Protection Time", "sec.", V(1), V(300), V(60), 10, 0},
    {'S', 1, "Inverter Capacity", "", V(0), V(79), V(1), 1, kList | kNoFirmware},
    {'S', 2, "V/F Curve Selection", "", V(0), V(4), R(F::VfCurveDefault), 1, kList},
    {'S', 3, "Operator Status", "", V(0), V(5), V(0), 1, kList},
    {'S', 4, "Run/Stop, Stopping Method Selection", "", V(0), V(15), V(3), 1, kList},
    {'S', 5, "I/O Terminal Function Selection", "", V(0), V(15), V(0), 1, kList},
    {'S', 6, "S-Curve and Frequency Reference Selection", "", V(0), V(15), V(0), 1, kList},
    {'S', 7, "Over Torque Detection Selection", "", V(0), V(7), V(0), 1, kList},
    {'S', 8, "Communication Status Selection", "", V(0), V(15), V(3), 1, kList},
    {'S', 9, "Energy Savings Function Selection", "", V(0), V(5), V(0), 1, kList},
    {'S', 10, "Stall Prevention Selection", "", V(0), V(15), V(0), 1, kList},
    {'S', 11, "Retry and Mom.Power Loss Selection", "", V(0), V(6), V(0), 1, kList},
    {'S', 12, "External Fault Selection", "", V(0), V(15), V(4), 1, kList},
    {'S', 13, "Phase Loss and Fan On/Off", "", V(0), V(7), V(0), 1, kList},
    {'S', 14, "Overload Selection", "", V(0), V(7), V(0), 1, kList},
    {'S', 15, "Multi-Function Input Terminal 5 Selection", "", V(0), V(102), V(3), 1, kList},
    {'S', 16, "Multi-Function Input Terminal 6 Selection", "", V(0), V(102), V(4), 1, kList},
    {'S', 17, "Multi-Function Input Terminal 7 Selection", "", V(0), V(102), V(6), 1, kList},
    {'S', 18, "Multi-Function Input Terminal 8 Selection", "", V(0), V(102), V(8), 1, kList},
    {'S', 19, "Multi-Function Analog Input (Aux) Selection", "", V(0), V(15), V(0), 1, kList},
    {'S', 20, "Multi-Function Output Terminal R2A-R2C Selection", "", V(0), V(15), V(0), 1, kList},
    {'S', 21, "Multi-Function Output Terminal DO1 Selection", "", V(0), V(15), V(1), 1, kList},
    {'S', 22, "Multi-Function Output Terminal R1A Selection", "", V(0), V(15), V(2), 1, kList},
    {'S', 23, "Inverter Station Address", "", V(1), V(31), V(1), 1, kNoFirmware},
    {'S', 24, "RS-485 Comm. Baud Rate / Parity Setting", "", V(0), V(15), V(0), 1, kList | kNoFirmware},
    {'S', 25, "LCD Language Selection", "", V(0), V(1), V(1), 1, kList},
    {'S', 26, "Multi-Function Analog Output AO1 Selection", "", V(0), V(5), V(0), 1, kList},
    {'S', 27, "Multi-Function Analog Output AO2 Selection", "", V(0), V(5), V(1), 1, kList},
    {'S', 30, "Pump Operation Mode Selection", "", V(0), V(5), V(0), 1, kList},
    {'S', 31, "NV-PID Card Relay 2 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 32, "NV-PID Card Relay 3 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 33, "NV-PID Card Relay 4 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 34, "NV-PID Card Relay 5 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 35, "NV-PID Card Relay 6 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 36, "NV-PID Card Relay 7 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 37, "NV-PID Card Relay 8 Control", "", V(0), V(1), V(0), 1, kList},
    {'S', 38, "Parameter Copy", "", V(0), V(3), V(0), 1, kList | kNoFirmware},
}};

// Reads the global DriveRating at the moment of the call. BuildParameterList copies the results
// into the entries, so a later change of DriveRating does not reach entries already built.
float FigureValue(F figure) {
    // A const reference, so the figures are the ones in force now rather than a copy taken
    // earlier.
    const DriveRatingFigures& r = DriveRating;
    switch (figure) {
    case F::None:
        return 0;
    case F::RatedVoltage:
        return r.RatedVoltage;
    case F::RatedCurrent:
        return r.RatedCurrent;
    case F::InputVoltageMin:
        return r.InputVoltageMin;
    case F::OutputVoltageMax:
        return r.OutputVoltageMax;
    case F::MaxFrequencyDefault:
        return r.MaxFrequencyDefault;
    case F::MiddleFrequencyDefault:
        return r.MiddleFrequencyDefault;
    case F::MiddleVoltageDefault:
        return r.MiddleVoltageDefault;
    case F::MinFrequencyDefault:
        return r.MinFrequencyDefault;
    case F::MinVoltageDefault:
        return r.MinVoltageDefault;
    case F::MotorCurrentDefault:
        return r.MotorCurrentDefault;
    case F::CarrierUpperDefault:
        return r.CarrierUpperDefault;
    case F::CarrierLowerDefault:
        return r.CarrierLowerDefault;
    case F::CarrierGainDefault:
        return r.CarrierGainDefault;
    case F::RideThroughDefault:
        return r.RideThroughDefault;
    case F::BaseblockDefault:
        return r.BaseblockDefault;
    case F::SpeedSearchVfDefault:
        return r.SpeedSearchVfDefault;
    case F::MotorCodeDefault:
        return r.MotorCodeDefault;
    case F::VfCurveDefault:
        return r.VfCurveDefault;
    }
    // Reached only for a value of F that no case names, such as one cast from an integer; it gives
    // the same 0 as None.
    return 0;
}

// Fixed values come back as written; a figure value is Factor times the figure. Example: C-09's
// minimum R(F::RatedCurrent, 0.1f) with a RatedCurrent of 12.5 gives about 1.25.
float Resolve(const Value& v) {
    if (v.Figure == F::None) return v.Number;
    // The multiplication is done in float, not double, so the result is the value a float field
    // holds.
    const float product = v.Factor * FigureValue(v.Figure); // single precision, as stored
    return product;
}

// Both ends are inclusive: InRange(n, 45, 52) holds for the eight numbers 45 to 52.
bool InRange(int n, int first, int last) {
    return n >= first && n <= last;
}

// Entries that may be written while the drive runs.
bool RunWritableByGroup(char group, int n) {
    // Groups A and B are writable in full, C only for the listed numbers and S only for S-01; any
    // other letter gives false.
    switch (group) {
    case 'A':
    case 'B':
        return true;
    case 'C':
        // Example: C-21 and C-50 give true, C-23 and C-44 give false. C-53 to C-57 and C-61 have
        // no rows, so the ranges 45-52 and 58-60 cover exactly the rows present there.
        return n == 21 || n == 22 || InRange(n, 45, 52) || InRange(n, 58, 60) || n == 62 || n == 63;
    case 'S':
        return n == 1;
    }
    return false;
}

// Entries whose single write needs the drive's PROGRAM mode.
bool ProgramModeOnlyByGroup(char group, int n) {
    // Every S entry and C-01 to C-44 qualify, and A and B entries never do. Example: C-44 gives
    // true and C-45 gives false. The two rules are independent, so C-21, C-22 and S-01 are both
    // run-writable and program-mode-only.
    return group == 'S' || (group == 'C' && n <= 44);
}

// Builds a 256-bit set from a row's notes. It is empty for kNoFirmware, otherwise all bits, minus
// FirmwareIndex 0, 1 and 2 for kNotStandardFirmware. Example: C-20 allows 3 to 255, while an
// ordinary row allows 0 to 255.
FirmwareSetBits FirmwareSetOf(uint8_t notes) {
    FirmwareSetBits set;
    // A default-constructed bitset has no bit set, which is the empty set returned here; checking
    // this first makes kNoFirmware win over the other note.
    if (notes & kNoFirmware) return set;
    set.set();
    // reset returns the bitset itself, so the three calls chain on the same set.
    if (notes & kNotStandardFirmware) set.reset(0).reset(1).reset(2);
    return set;
}

} // namespace

// Builds one EntryDefinition per row of kParameters, in table order (all An, then Bn, Cn and Sn),
// and passes each to AddParameter. Limits and defaults that follow a rating figure take
// DriveRating as it stands during this call.
void BuildParameterList(int mode) {
    // Set to zero before the loop, so this build's count does not continue from whatever value the
    // counter held before.
    Model.EntryCounter = 0;
    for (const ParameterRow& row : kParameters) {
        EntryDefinition d;
        d.GroupLetter = row.Group;
        // Every built-in parameter gets 'n' as its sub-letter.
        d.SubLetter = 'n';
        d.Number = row.Number;
        // The register comes from the group rule: A-01 gives 0x0400, C-09 gives 0x0208, and S-01
        // gives 0x0101 because S numbers are not reduced by one.
        d.Register = ParameterRegister(row.Group, row.Number);
        d.Name = QString::fromLatin1(row.Name);
        d.Unit = QString::fromLatin1(row.Unit);
        // Resolved once and copied into all four control modes. A figure-based default such as
        // S-02's VfCurveDefault therefore takes one rating value for VF, PG, FL and FLPG alike.
        const float value = Resolve(row.Default);
        d.ModeValues = {value, value, value, value};
        // Example: C-01 gets InputVoltageMin as its minimum and OutputVoltageMax as its maximum,
        // both with factor 1.
        d.MinValue = Resolve(row.Min);
        d.MaxValue = Resolve(row.Max);
        d.Scale = row.Scale;
        // Every built-in entry is marked present in all four control modes.
        d.InMode = {1, 1, 1, 1};
        // Only List or Numeric is possible here; no built-in row produces a ParameterReference
        // entry.
        d.Kind = (row.Notes & kList) ? List : Numeric;
        d.FlashFlag = 1;
        // Stored as 0 or 1 from the group rule; for example, B-10 gets 1 and S-02 gets 0.
        d.RunWritable = RunWritableByGroup(row.Group, row.Number) ? 1 : 0;
        // S-01, S-23, S-24, S-38 and C-60 end with an empty set, C-20 with all bits but 0 to 2,
        // and every other row with all 256 bits.
        d.FirmwareSet = FirmwareSetOf(row.Notes);
        // None of the built-in entries is KVA dependent, hidden or above access level 0.
        d.KvaDependent = 0;
        d.SameClassKvaDependent = 0;
        d.Hidden = 0;
        d.AccessLevel = 0;
        // Example: S-25 gives 1 and C-45 gives 0.
        d.ProgramModeOnly = ProgramModeOnlyByGroup(row.Group, row.Number) ? 1 : 0;
        // Each row is handed on with the same mode the caller passed in.
        AddParameter(mode, d);
    }
}

} // namespace voradi
