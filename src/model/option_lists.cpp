// The built-in option lists of the list-type parameters, found by register. Lists whose texts
// follow from the bits of the code are generated from their rule; the others are literal.
#include "model/builtin_lists.h"

#include "model/entry_builders.h"
#include "model/model_messages.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <array>
#include <span>

namespace voradi {

namespace {

using Texts = std::span<const char* const>;

// --- literal lists -------------------------------------------------------------------------

constexpr const char* kVfCurve[] = {
    "00-50Hz VT Quadratic Curve", "01-50Hz VT Cubic Curve", "02-60Hz VT Quadratic Curve",
    "03-60Hz VT Cubic Curve",     "04-Custom V/f Pattern",
};

// The texts carry the device's own codes, which need not match the item positions: the second item
// here reads 05, not 01.
constexpr const char* kOperatorStatus[] = {
    "00-An,Bn,Cn,Sn Read/Write Enabled",
    "05-An Read/Write, Bn,Cn,Sn Read-only",
};

constexpr const char* kEnergySaving[] = {"00-Ineffective", "05-Effective"};

// As above, the codes shown (00, 02, 03, 06) are not the item positions 0 to 3.
constexpr const char* kRetry[] = {
    "00:FLT-C Inactive, Mom.Powerloss=STOP",
    "02:FLT-C Active, Mom.Powerloss=STOP",
    "03:FLT-C Inactive, Mom.Powerloss=CONT",
    "06:FLT-C Active, Mom.Powerloss=CONT",
};

// Item n is code n: bit 0 adds input phase loss, bit 1 output phase loss, and bit 2 switches the
// fan from power-on to temperature.
constexpr const char* kPhaseLoss[] = {
    "00-Phase Loss: -----, ------ / Fan on at power on ",
    "01-Phase Loss: INPUT, ------ / Fan on at power on ",
    "02-Phase Loss: -----, OUTPUT / Fan on at power on ",
    "03-Phase Loss: INPUT, OUTPUT / Fan on at power on ",
    "04-Phase Loss: -----, ------ / Fan on Temp.>50C",
    "05-Phase Loss: INPUT, ------ / Fan on TEMP.>50C",
    "06-Phase Loss: -----, OUTPUT / Fan on TEMP.>50C",
    "07-Phase Loss: INPUT, OUTPUT / Fan on Temp.>50C",
};

// Item n is code n: bit 0 makes the protection ineffective, bit 1 selects the inverter motor, and
// bit 2 the 5-minute time.
constexpr const char* kOverload[] = {
    "00-Motor OL: Effective, Standard Motor, 8 Minutes",
    "01-Motor OL: Ineffective, Standard Motor, 8 Minutes",
    "02-Motor OL: Effective, Inverter Motor, 8 Minutes",
    "03-Motor OL: Ineffective, Inverter Motor, 8 Minutes",
    "04-Motor OL: Effective, Standard, 5 Minutes",
    "05-Motor OL: Ineffective, Standard, 5 Minutes",
    "06-Motor OL: Effective, Inverter Motor, 5 Minutes",
    "07-Motor OL: Ineffective Inverter Motor, 5 Minutes",
};

// Multi-function inputs: codes 00 to 1F here, 20 to 5F by the external-fault rule, then 60 to 66.
constexpr const char* kInputFunctions[] = {
    "00-3 Wire operation mode",
    "01-Local/Remote Control",
    "02-Option/Inverter Reference",
    "03-Multi-speed command 1",
    "04-Multi-speed command 2",
    "05-Not used",
    "06-Jog command",
    "07-Acc/Decel Time Switch",
    "08-Baseblock command NO",
    "09-Baseblock command NC",
    "0A-Inhibit Acc/Decel command",
    "0B-Inverter over heat alarm",
    "0C-Not used",
    "0D-Not used",
    "0E-Not used",
    "0F-Not used",
    "10-Up command",
    "11-Down command",
    "12-Forward JOG command",
    "13-Reverse Jog Command",
    "14-Not used",
    "15-Not used",
    "16-Not used",
    "17-Not used",
    "18-Not used",
    "19-Not used",
    "1A-Not used",
    "1B-Not used",
    "1C-Not used",
    "1D-Not used",
    "1E-Not used",
    "1F-Not used",
    "60-DC Injection Braking",
    "61-Speed Search from Max. Frequency",
    "62-Speed Search from Set Frequency",
    "63-Not Used",
    "64-Not Used",
    "65-Integral value reset",
    "66-PID control cancel",
};
// The 32 items 00 to 1F come first; InputFunctionTexts puts the 64 generated codes 20 to 5F after
// them and the 7 remaining literal items (60 to 66) last, 103 texts in all.
constexpr int kInputFunctionsLow = 32; // items before the external-fault codes

constexpr const char* kAuxInput[] = {
    "00-Auxilary frequency command",
    "01-Frequency command gain",
    "02-Frequency command Bias bn-06 + FBIAS1",
    "03-Frequency command Bias bn-06 + FBIAS2",
    "04-Over torque detection level",
    "05-Output voltage control",
    "06-Accel/Decel scaling",
    "07-DC injection braking current",
    "08-Stall prevention level",
    "09-PID control reference input",
    "0A-Frequency command lower limit",
    "0B-Jump frequency setting 4",
    "0C-Motor over heat protection",
    "0D-Not used",
    "0E-Not used",
    "0F-Not used",
};

constexpr const char* kOutputFunctions[] = {
    "00-During running",
    "01-Zero speed",
    "02-Speed agree",
    "03-Setting frequency agree",
    "04-Output frequency detection 1",
    "05-Output frequency detection 2",
    "06-Inverter ready",
    "07-Under voltage detected",
    "08-During baseblock",
    "09-Freq. Reference Mode",
    "0A-Control Command",
    "0B-Over torque detection",
    "0C-Frequency reference missing",
    "0D-Not used",
    "0E-Fault",
    "0F-Not used",
};

constexpr const char* kBaudParity[] = {
    "00-Parity: None, 2400 Baud",  "01-Parity: Even, 2400 Baud",  "02-Parity: Odd , 2400 Baud",
    "03-Parity: ----, 4800 Baud",  "04-Parity: None, 4800 Baud",  "05-Parity: Even, 4800 Baud",
    "06-Parity: Odd , 4800 Baud",  "07-Parity: ----, 9600 Baud",  "08-Parity: None, 9600 Baud",
    "09-Parity: Even, 9600 Baud",  "0A-Parity: Odd , 9600 Baud",  "0B-Parity: ----, 9600 Baud",
    "0C-Parity: None, 19200 Baud", "0D-Parity: Even, 19200 Baud", "0E-Parity: Odd , 19200 Baud",
    "0F-Parity: ----, 19200 Baud",
};

constexpr const char* kLanguage[] = {"00-English", "01-Chinese"};

constexpr const char* kAnalogOutput[] = {
    "00-Frequency command", "01-Output frequency", "02-Output current",
    "03-Output voltage",    "04-DC bus voltage",   "05-Output Power",
};

constexpr const char* kPumpMode[] = {
    "00-Ineffective",
    "01-Fixed inverter, stop pump by FRLS sequence",
    "02-Fixed inverter, stop pump controlled by inverter only",
    "03-Fixed inverter, stop pump by FRFS sequence",
    "04-Cycle inverter driving mode, FRFS Sequence",
    "05-Cycle inverter driving mode, stop pump controlled by inv. only",
};

// One list shared by the seven registers 0x011F to 0x0125.
constexpr const char* kRelay[] = {"00-Invalid", "01-Valid"};

constexpr const char* kParameterCopy[] = {"00-Not loaded", "01-Upload", "02-Download", "03-Inspect EEPROM"};

constexpr const char* kMonitorAfterPowerOn[] = {
    "00-Frequency reference",
    "01-Output frequency",
    "02-Output current",
    "03-PID detected value",
};

// Horsepowers of the inverter capacity list, run by run (decimal capacity codes).
constexpr const char* kHp220[] = {"5",  "7.5", "10", "15",  "20",  "30", "40",
                                  "50", "60",  "75", "100", "125", "150"};
// Second run of the capacity list: 21 horsepowers numbered from code 36, so codes 36 to 56.
constexpr const char* kHp440[] = {"5",   "7.5", "10",  "15",  "20",  "25",  "30",  "40",  "50",  "60", "75",
                                  "100", "125", "150", "175", "215", "250", "300", "350", "400", "500"};
// Third run: 12 horsepowers numbered from code 68, so codes 68 to 79.
constexpr const char* kHp440Second[] = {"5",  "7.5", "10", "15", "20", "25",
                                        "30", "40",  "50", "60", "75", "100"};

// --- the register table --------------------------------------------------------------------

enum class Rule : uint8_t {
    // Texts taken as they stand from the spec's Literal span; every other rule builds its texts in
    // code.
    Literal,
    Capacity,          // Sn-01
    FrequencyAndStop,  // Sn-04
    TerminalFunctions, // Sn-05
    SCurve,            // Sn-06
    OverTorque,        // Sn-07
    CommStatus,        // Sn-08
    StallPrevention,   // Sn-10
    ExternalFault,     // Sn-12
    // Literal items plus generated external-fault codes, built by InputFunctionTexts.
    InputFunctions,    // Sn-15 to Sn-18
};

// One built-in list and the inclusive register range that shares it.
struct OptionListSpec {
    uint16_t FirstRegister;
    uint16_t LastRegister;
    Rule ListRule;
    // Read only by the per-code rules in TextsOf's default branch. Capacity and InputFunctions
    // ignore it; their entries hold their real lengths, 50 and 103.
    int Count; // items of a rule-built list
    // Read only for Rule::Literal; InputFunctionTexts reads kInputFunctions directly, not through
    // this span.
    Texts Literal;
};

// Searched in order by FindList. The ranges do not overlap, and registers in the gaps (0x0117,
// 0x011C, 0x011D and the rest) have no built-in list. The 24 entries fill the array exactly.
constexpr std::array<OptionListSpec, 24> kOptionLists{{
    {0x0101, 0x0101, Rule::Capacity, 50, {}},
    {0x0102, 0x0102, Rule::Literal, 0, kVfCurve},
    {0x0103, 0x0103, Rule::Literal, 0, kOperatorStatus},
    {0x0104, 0x0104, Rule::FrequencyAndStop, 16, {}},
    {0x0105, 0x0105, Rule::TerminalFunctions, 16, {}},
    {0x0106, 0x0106, Rule::SCurve, 16, {}},
    {0x0107, 0x0107, Rule::OverTorque, 8, {}},
    {0x0108, 0x0108, Rule::CommStatus, 16, {}},
    {0x0109, 0x0109, Rule::Literal, 0, kEnergySaving},
    {0x010A, 0x010A, Rule::StallPrevention, 16, {}},
    {0x010B, 0x010B, Rule::Literal, 0, kRetry},
    {0x010C, 0x010C, Rule::ExternalFault, 16, {}},
    {0x010D, 0x010D, Rule::Literal, 0, kPhaseLoss},
    {0x010E, 0x010E, Rule::Literal, 0, kOverload},
    {0x010F, 0x0112, Rule::InputFunctions, 103, kInputFunctions},
    {0x0113, 0x0113, Rule::Literal, 0, kAuxInput},
    {0x0114, 0x0116, Rule::Literal, 0, kOutputFunctions},
    {0x0118, 0x0118, Rule::Literal, 0, kBaudParity},
    {0x0119, 0x0119, Rule::Literal, 0, kLanguage},
    {0x011A, 0x011B, Rule::Literal, 0, kAnalogOutput},
    {0x011E, 0x011E, Rule::Literal, 0, kPumpMode},
    {0x011F, 0x0125, Rule::Literal, 0, kRelay},
    {0x0126, 0x0126, Rule::Literal, 0, kParameterCopy},
    {0x0509, 0x0509, Rule::Literal, 0, kMonitorAfterPowerOn},
}};

// --- rule-built texts ----------------------------------------------------------------------

QString Hex(int code) {
    // At least two upper-case hexadecimal digits: 10 gives "0A", 0x5F gives "5F".
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}
QString L(const char* text) {
    return QString::fromLatin1(text);
}
bool Bit(int code, int bit) {
    return (code >> bit) & 1;
}

// The NC/NO part of an external fault and what follows it (bits 0 to 3 of the code).
QString ExternalFaultTail(int code) {
    // Indexed by bits 2 and 3 of the code.
    static constexpr const char* kActions[] = {"Ramp to Stop Bn-02", "Coast to Stop", "Ramp to Stop Bn-04",
                                               "Opr. Continue"};
    // Example: code 0x25 has low nibble 5, so bit 0 gives "NC", bit 1 gives "Always Detected", and
    // 5 >> 2 = 1 gives "Coast to Stop".
    return L(Bit(code, 0) ? "NC" : "NO") + L(", ") + L(Bit(code, 1) ? "During Run Det." : "Always Detected") +
           L(", ") + L(kActions[(code & 0x0F) >> 2]);
}

QString RuleText(Rule rule, int code) {
    switch (rule) {
    case Rule::FrequencyAndStop: {
        // Indexed by code >> 2; with this rule's 16 codes that index runs 0 to 3.
        static constexpr const char* kStop[] = {"Ramp", "Coast", "DC-Inj", "Coast+Timer"};
        // Example: code 0x06 gives "06-Freq=VIN/AIN, Run/Stop=KEYPAD, Stop=Coast" (bit 0 clear,
        // bit 1 set, 6 >> 2 = 1).
        return Hex(code) + L("-Freq=") + L(Bit(code, 0) ? "AN-01" : "VIN/AIN") + L(", Run/Stop=") +
               L(Bit(code, 1) ? "KEYPAD" : "Terminals") + L(", Stop=") + L(kStop[code >> 2]);
    }
    case Rule::TerminalFunctions:
        return Hex(code) + L("-Stop=") + L(Bit(code, 0) ? "InActive" : "Active") + L(", Rev.Dir.=") +
               L(Bit(code, 1) ? "Disabled" : "Enabled") + L(", Inputs=") +
               L(Bit(code, 2) ? "1xScan" : "2xScan") + L(", ") + L(Bit(code, 3) ? "L/R Func." : "Jog Func.");
    case Rule::SCurve: {
        // Indexed by bits 0 and 1; bit 2 picks the reference direction and bit 3 the action on a
        // lost reference.
        static constexpr const char* kCurve[] = {"0.2s", "0.0s", "0.5s", "1.0s"};
        return Hex(code) + L("-SCurve=") + L(kCurve[code & 3]) + L(", Ref=") +
               L(Bit(code, 2) ? "10-0V/20-4mA/100-0%" : "0-10V/4-20mA/0-100%") + L(", ") +
               L(Bit(code, 3) ? "Opr Cont 80% Ref Loss" : "Opr Stop Ref Loss");
    }
    // Eight codes; bits 0 to 2 each pick one of two words.
    case Rule::OverTorque:
        return Hex(code) + L("-") + L(Bit(code, 0) ? "Enabled" : "Disabled") + L(", ") +
               L(Bit(code, 1) ? "During Run" : "Speed Agreed") + L(", ") +
               L(Bit(code, 2) ? "Operation Stop" : "Operation Cont.");
    case Rule::CommStatus: {
        // Code 08 is returned as this fixed text instead of the one the rule would build.
        if (code == 0x08) return L("08-Ref=RS485, Run/Stop=RS485, Comm.FLT=Decel BN-04 Stop");
        static constexpr const char* kFault[] = {"Decel Stop", "Coast Stop", "Decel Bn-04 Stop", "Continue"};
        return Hex(code) + L("-Ref=") + L(Bit(code, 0) ? "Drive" : "RS485") + L(", Run/Stop=") +
               L(Bit(code, 1) ? "Drive" : "RS485") + L(", Comm.FLT=") + L(kFault[code >> 2]);
    }
    case Rule::StallPrevention:
        // A set bit shows dashes in place of that stall-prevention word.
        return Hex(code) + L(":Stall Prevention: ") + L(Bit(code, 0) ? "-----" : "ACCEL") + L(", ") +
               L(Bit(code, 1) ? "-----" : "DECEL") + L(", ") + L(Bit(code, 2) ? "---" : "RUN") +
               L(", Decel Time=") + L(Bit(code, 3) ? "Bn-04" : "Bn-02");
    case Rule::ExternalFault:
        return Hex(code) + L("-Ext.Fault, ") + ExternalFaultTail(code);
    // These rules have whole-list builders; RuleText gives an empty text for them.
    case Rule::Literal:
    case Rule::Capacity:
    case Rule::InputFunctions:
        break;
    }
    return {};
}

// Codes 00 to 03 are reserved; the runs add codes 04 to 16, 36 to 56 and 68 to 79, 50 items in
// all. Codes 17 to 35 and 57 to 67 have no item, so after item 17 the item position no longer
// equals the code.
QStringList CapacityTexts() {
    QStringList texts;
    for (int code = 0; code < 4; ++code)
        texts << QStringLiteral("%1-Reserved").arg(code, 2, 10, QLatin1Char('0'));
    // Numbers each horsepower with the next decimal code, starting at firstCode.
    const auto run = [&texts](int firstCode, const char* voltage, Texts horsepowers) {
        int code = firstCode;
        for (const char* hp : horsepowers)
            texts
                << QStringLiteral("%1-%2 %3 HP").arg(code++, 2, 10, QLatin1Char('0')).arg(L(voltage), L(hp));
    };
    run(4, "220V", kHp220);
    run(36, "440V", kHp440);
    run(68, "440V", kHp440Second);
    return texts;
}

QStringList InputFunctionTexts() {
    QStringList texts;
    const Texts literal(kInputFunctions);
    for (int i = 0; i < kInputFunctionsLow; ++i)
        texts << L(literal[static_cast<size_t>(i)]);
    for (int code = 0x20; code <= 0x5F; ++code)
        texts << Hex(code) + L("-Ext.Fault ") + QString::number(5 + (code - 0x20) / 16) + L(", ") +
                     ExternalFaultTail(code);
    for (size_t i = kInputFunctionsLow; i < literal.size(); ++i)
        texts << L(literal[i]);
    return texts;
}

// Builds a new list on every call; nothing is cached between calls.
QStringList TextsOf(const OptionListSpec& spec) {
    switch (spec.ListRule) {
    case Rule::Literal: {
        QStringList texts;
        for (const char* text : spec.Literal)
            texts << L(text);
        return texts;
    }
    case Rule::Capacity:
        return CapacityTexts();
    case Rule::InputFunctions:
        return InputFunctionTexts();
    // The per-code rules: codes 0 to Count - 1, one text each through RuleText.
    default: {
        QStringList texts;
        for (int code = 0; code < spec.Count; ++code)
            texts << RuleText(spec.ListRule, code);
        return texts;
    }
    }
}

// Linear search; the first range that holds reg wins, null when none does.
const OptionListSpec* FindList(uint16_t reg) {
    for (const OptionListSpec& spec : kOptionLists)
        if (reg >= spec.FirstRegister && reg <= spec.LastRegister) return &spec;
    return nullptr;
}

} // namespace

// Empty list for a register that has no built-in list.
QStringList BuiltInOptionTexts(uint16_t reg) {
    const OptionListSpec* spec = FindList(reg);
    return spec ? TextsOf(*spec) : QStringList{};
}

// Each built-in text is added with modes {1, 1, 1, 1}. A register with no built-in list is
// accepted only for Numeric and ParameterReference entries; any other kind calls EndProgram with
// kNoOptionList and the register in decimal.
void BuildOptionList(ParameterEntry& entry) {
    entry.OptionCount = 0;
    if (const OptionListSpec* spec = FindList(entry.Register)) {
        for (const QString& text : TextsOf(*spec))
            AddOptionItem(entry, text, {1, 1, 1, 1});
        return;
    }
    if (entry.Kind != Numeric && entry.Kind != ParameterReference)
        EndProgram(QLatin1String(msg::kNoOptionList) + QString::number(entry.Register));
}

// Walks only the first ParameterCount slots, capped at kMaxParameters, and skips empty ones.
void BuildAllOptionLists() {
    for (int i = 0; i < Model.ParameterCount && i < kMaxParameters; ++i)
        if (ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get())
            BuildOptionList(*entry);
}

// Same walk as BuildAllOptionLists. List entries first have the texts and modes of their items 1
// to OptionCount cleared (item 0 is left as it is); other entries are built again without
// clearing.
void RebuildAllOptionLists() {
    for (int i = 0; i < Model.ParameterCount && i < kMaxParameters; ++i) {
        ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry) continue;
        if (entry->Kind == List) {
            // The cap keeps the 1-based index inside the option arrays when OptionCount is larger
            // than kMaxOptionItems.
            const int count = std::min(entry->OptionCount, kMaxOptionItems);
            for (int k = 1; k <= count; ++k) {
                entry->OptionText[static_cast<size_t>(k)].clear();
                entry->OptionModes[static_cast<size_t>(k)] = {};
            }
        }
        BuildOptionList(*entry);
    }
}

} // namespace voradi
