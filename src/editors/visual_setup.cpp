/*
 * Builds the texts and tables of the visual setup from the shared parameter model. Hint and
 * "Programmed for" texts look up the last entry present in the control mode in force and show its
 * value for that mode, either as a scaled number or as a list option. Fixed tables describe each
 * terminal button and each function button, and a lookup maps a button's object name to its
 * terminal row. The network node list comes from the scan results in Link, and a station is read
 * back from the two-digit number in its entry. Every lookup reads Project.ControlModeIndex through
 * ModeSlot at call time, so the texts follow the current mode.
 */
#include "editors/visual_setup.h"

#include "link/value_conversion.h"
#include "model/parameter_entry.h"
#include "model/state.h"

#include <array>
#include <cmath>

namespace voradi {

namespace {

// Column of the per-mode arrays (InMode, ModeValues, OptionModes) for the control mode in force.
// An index outside VF..FLPG falls back to VF, so those arrays are never indexed with an
// out-of-range mode.
int ModeSlot() {
    const int m = Project.ControlModeIndex;
    return m >= VF && m <= FLPG ? m : VF;
}

// The last entry with these letters and number that is present in the control mode in force.
const ParameterEntry* PresentEntry(char letter, char second, int number) {
    const ParameterEntry* found = nullptr;
    // The loop never stops early, which is what lets a later matching entry replace an earlier
    // one. Null slots in the table are skipped.
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->GroupLetter == letter && e->SubLetter == second && e->Number == number &&
            e->InMode[ModeSlot()] != 0)
            found = e;
    }
    return found;
}

// The last option of the entry whose code is the value and that the control mode offers.
QString MatchingOption(const ParameterEntry& e) {
    // The stored value is rounded to the nearest whole number before it is compared, so a value of
    // 2.6 is matched against option code 3.
    const long value = std::lround(e.ModeValues[ModeSlot()]);
    QString text;
    // Options start at index 1. The bound on OptionText.size() keeps OptionCount from reading past
    // the texts actually held.
    for (int i = 1; i <= e.OptionCount && i < static_cast<int>(e.OptionText.size()); ++i) {
        bool ok = false;
        // An option's code is its first two characters read as hexadecimal, so a text beginning
        // "0A" has code 10. A text whose start does not parse fails the ok check and never
        // matches.
        const long code = e.OptionText[i].left(2).toLong(&ok, 16);
        if (ok && code == value && e.OptionModes[i][ModeSlot()] != 0) text = e.OptionText[i];
    }
    return text;
}

// Formats the parameter code with a two-digit, zero-padded number: ('S','n',5) gives "Sn-05" and
// ('S','n',15) gives "Sn-15".
QString Code(char letter, char second, int number) {
    return QString(QChar::fromLatin1(letter)) + QChar::fromLatin1(second) + u'-' +
           QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
}

// Hint for a terminal's Sn parameter; for example, SnHint(15) describes Sn-15 in the current mode.
QString SnHint(int number) {
    return ParameterHintText('S', 'n', number);
}

// clang-format off
constexpr const char* kMultiInput = "Multi-function input\rSink - use 24VG and for Source use external +24V";
constexpr const char* kAnalogOut =
    "Analog output that can be programmed for several drive signals\rRange 0-10VDC, Maximum 2mA";
constexpr const char* kRelayNo =
    "Multi-function terminal - Normally Open\rContact rated capacity: 250VAC/2A or 30VDC/2A";

// One row per terminal control. Rows with a fixed programmedFor text use parameter 0, and the
// others name the Sn number that TerminalProgrammedFor reads; R1A and R1C share 22, and R2A and
// R2C share 20. With more than 29 rows this does not compile, and with fewer the extra rows are
// zero-filled, so their null button names are skipped by TerminalOfButton.
constexpr std::array<TerminalInfo, 29> kTerminals = {{
    {"DI1Click", {"DI1", nullptr}, "Digital Input Terminal 1", "N/A", 0,
     "Digital Input #1: Forward Operation - Stop Signal\rSink - use 24VG and for Source use external +24V", nullptr},
    {"DI2Click", {"DI2", nullptr}, "Digital Input Terminal 2", "N/A", 0,
     "Digital Input #2: Reverse Operation - Stop Signal\rSink - use 24VG and for Source use external +24V", nullptr},
    {"DI3Click", {"DI3", nullptr}, "Digital Input Terminal 3", "N/A", 0,
     "Digital Input #3: External Fault Input\rSink - use 24VG and for Source use external +24V", nullptr},
    {"DI4Click", {"DI4", nullptr}, "Digital Input Terminal 4", "N/A", 0,
     "Digital Input #4: Fault Reset Input\rSink - use 24VG and for Source use external +24V", nullptr},
    {"DI5Click", {"DI5", nullptr}, "Digital Input Terminal 5", nullptr, 15, kMultiInput, "Terminal 5"},
    {"DI6Click", {"DI6", nullptr}, "Digital Input Terminal 6", nullptr, 16, kMultiInput, "Terminal 6"},
    {"DI7Click", {"DI7", nullptr}, "Digital Input Terminal 7", nullptr, 17, kMultiInput, "Terminal 7"},
    {"DI8Click", {"DI8", nullptr}, "Digital Input Terminal 8", nullptr, 18, kMultiInput, "Terminal 8"},
    {"PS24Click", {"PS24", nullptr}, "Terminal +24VDC", "N/A", 0, "Source common point for digital inputs 1 - 8.", nullptr},
    {"VG24Click", {"VG24", "BitBtn12"}, "Terminal 24VG", "N/A", 0, "Sink Common for digital inputs 1 to 8", nullptr},
    {"SCClick", {"GND1", nullptr}, "Terminal SC", "N/A", 0, "Sequence Input Common (24V).", nullptr},
    {"EClick", {"E", nullptr}, "Terminal E", "N/A", 0, "Connection to shield signal lead (frame ground)", nullptr},
    {"P12Click", {"P12", nullptr}, "Terminal +15VDC (20mA)", "N/A", 0,
     "Power supply for external potentiometer.\rMaximum output current 20mA", nullptr},
    {"VINClick", {"VIN", nullptr}, "Analog Input Terminal VIN", "Master Speed Voltage Reference", 0,
     "Input Voltage Range 0-10VDC", "(VIN)"},
    {"AINClick", {"AIN", nullptr}, "Analog Input Terminal AIN", "Master Speed Current Reference", 0,
     "Input Current Range 4-20mA", "(AIN)"},
    {"AUXClick", {"AUX", nullptr}, "Analog Input Terminal AUX", nullptr, 29, "Input Voltage Range 0-10VDC", "(AUX)"},
    {"GND2Click", {"GND2", "BitBtn14"}, "Terminal GND", "N/A", 0, "Used as Analog Signal Common.", nullptr},
    {"MTClick", {"MT", nullptr}, "Terminal MT", "N/A", 0,
     "Motor Temperature PTC Thermistor\rActive: 1330 Ohms, Return: 550 Ohms", nullptr},
    {"AO1Click", {"AO1", nullptr}, "Multi-function Analog Ouput AO1", nullptr, 26, kAnalogOut, "AO1"},
    {"AO2Click", {"AO2", nullptr}, "Multi-function Analog Ouput AO2", nullptr, 27, kAnalogOut, "AO2"},
    {"DO1Click", {"DO1", nullptr}, "Multi-function Photo-coupler Ouput 1: DO1", nullptr, 21,
     "Terminal DOG common for DO1\rOpen-collector rating: 48VDC/50mA", "DO1"},
    {"DCOMClick", {"DOG", nullptr}, "Terminal DCOM", "N/A", 0, "Used as Common for Terminal DO1", nullptr},
    {"R1AClick", {"R1A", nullptr}, "Terminal R1A Relay Output 1 (NO)", nullptr, 22, kRelayNo, "R1A"},
    {"R1CClick", {"R1C", nullptr}, "Terminal R1C Relay Output 1 (Common)", nullptr, 22,
     "Multi-function terminal - Common Contact\rContact rated capacity: 250VAC/2A or 30VDC/2A", "R1A"},
    {"R2AClick", {"R2A", nullptr}, "Terminal R2A Relay Output 2", nullptr, 20, kRelayNo, "R2A"},
    {"R2CClick", {"R2C", nullptr}, "Terminal R2A Relay Output 2", nullptr, 20, kRelayNo, "R2A"},
    {"R3AClick", {"R3A", nullptr}, "Terminal R3A Fault Relay (NO)", "N/A", 0, "Fault contact output A (closed at fault)", nullptr},
    {"R3BClick", {"R3B", nullptr}, "Terminal R3B Fault Relay (NC)", "N/A", 0, "Fault contact output B (open at fault)", nullptr},
    {"R3CClick", {"R3C", nullptr}, "Terminal R3C Fault Relay (COM)", "N/A", 0, "Fault contact output common", nullptr},
}};

// Each row pairs a function button's handler and object name with its caption, in which & precedes
// the shortcut letter, plus its hint and the overview keyword it opens.
constexpr std::array<KeywordButton, 8> kKeywordButtons = {{
    {"MotorDataClick", "BitBtn2", "M&otor Data", "View/Edit motor data", "Motor"},
    {"BitBtn1Click", "BitBtn1", "&V/f Pattern", "View/Edit V/f pattern", "V/F"},
    {"BitBtn6Click", "BitBtn6", "Di&gital Inputs", "View/Configure", "Multi-Function Input"},
    {"BitBtn4Click", "BitBtn4", "D&igital Outputs", "View/Configure", "Multi-Function Output"},
    {"BitBtn5Click", "BitBtn5", "&Analog Inputs", "View/Configure", "Analog Input"},
    {"BitBtn3Click", "BitBtn3", "A&nalog Outputs", "View/Configure", "Analog Output"},
    {"BitBtn7Click", "BitBtn7", "Preset Speeds", "View/Configure", "An-"},
    {"BitBtn8Click", "BitBtn8", "Sequence", "View/Configure", "Run/Stop"},
}};
// clang-format on

} // namespace

// Looks up the entry once and formats it by its Kind. An empty string results when the entry is
// absent from the mode, when a list value matches no offered option, and for any kind other than
// Numeric or List.
QString ParameterHintText(char letter, char second, int number) {
    const ParameterEntry* e = PresentEntry(letter, second, number);
    if (!e) return {};
    // For a numeric entry, the value for the current mode goes through FormatScaledValue with the
    // entry's Scale, followed by a space and the unit.
    if (e->Kind == Numeric)
        return e->Name + QStringLiteral(": ") + FormatScaledValue(e->Scale, e->ModeValues[ModeSlot()]) +
               u' ' + e->Unit;
    if (e->Kind == List) {
        const QString option = MatchingOption(*e);
        return option.isEmpty() ? QString() : e->Name + QStringLiteral(": ") + option;
    }
    return {};
}

// Uses the same lookup as ParameterHintText, but prefixes the code and ends with "\r" so settings
// can be joined line by line. A missing entry or option gives "Sn-xx N/A " instead of an empty
// string.
QString TerminalSettingText(char letter, char second, int number) {
    const QString code = Code(letter, second, number);
    const ParameterEntry* e = PresentEntry(letter, second, number);
    if (!e) return code + QStringLiteral(" N/A ");
    if (e->Kind == Numeric)
        return code + QStringLiteral("= ") + FormatScaledValue(e->Scale, e->ModeValues[ModeSlot()]) + u' ' +
               e->Unit + u'\r';
    if (e->Kind == List) {
        const QString option = MatchingOption(*e);
        return option.isEmpty() ? code + QStringLiteral(" N/A ")
                                : code + QStringLiteral("= ") + option + u'\r';
    }
    // An entry of any other kind gives an empty text, without the code.
    return {};
}

// The texts are built anew on each call, so the parameter-based hints reflect the model and mode
// at that moment. The fixed hints are Latin-1 constants.
QList<TerminalHint> TerminalHints() {
    auto fixed = [](const char* text) { return QLatin1String(text); };
    // Four Cn entries joined by "\r". An entry absent from the mode still adds its separator,
    // which leaves an empty line in the hint.
    const QString motor = ParameterHintText('C', 'n', 3) + u'\r' + ParameterHintText('C', 'n', 4) + u'\r' +
                          ParameterHintText('C', 'n', 9) + u'\r' + ParameterHintText('C', 'n', 60);
    return {
        {QStringLiteral("MOTOR1S"), motor},
        {QStringLiteral("DI1"), fixed("Forward Operation - Stop Signal")},
        {QStringLiteral("DI2"), fixed("Reverse Operation - Stop Signal")},
        {QStringLiteral("DI3"), fixed("External Fault Input")},
        {QStringLiteral("DI4"), fixed("Fault Reset")},
        {QStringLiteral("DI5"), SnHint(15)},
        {QStringLiteral("DI6"), SnHint(16)},
        {QStringLiteral("DI7"), SnHint(17)},
        {QStringLiteral("DI8"), SnHint(18)},
        {QStringLiteral("PS24"), fixed("Source common point for digital inputs 1 - 8")},
        {QStringLiteral("P12"), fixed("Power supply for potentiometer\r12VDC, Maximum 20mA")},
        {QStringLiteral("GND1"), fixed("Common for Analog Input Signals and +12V")},
        {QStringLiteral("GND2"), fixed("Common for Analog Input Signals and +12V")},
        {QStringLiteral("E"), fixed("Connection to Shield Signal Lead (Frame Ground)")},
        {QStringLiteral("DO1"), SnHint(21)},
        {QStringLiteral("DOG"), fixed("Common Terminal for Open Collector Output(s)")},
        {QStringLiteral("VIN"), fixed("Master Speed Voltage Reference (0-10V)")},
        {QStringLiteral("AIN"), fixed("Master Speed Current Reference (4-20mA)")},
        {QStringLiteral("AUX"), fixed("Auxilary Analog Input(0-10V)")},
        {QStringLiteral("AO1"), SnHint(26)},
        {QStringLiteral("AO2"), SnHint(27)},
        {QStringLiteral("R1A"), SnHint(22) + QStringLiteral(" Normally Open")},
        {QStringLiteral("R1C"), fixed("Common for R1A contact")},
        {QStringLiteral("R2A"), SnHint(20)},
        {QStringLiteral("R2C"), fixed("Common for R2A contact")},
        {QStringLiteral("R3A"), fixed("Fault contact output A (NO, Closed at fault)")},
        {QStringLiteral("R3B"), fixed("Fault contact output B (NC, Open at fault)")},
        {QStringLiteral("R3C"), fixed("Fault contact output common")},
        {QStringLiteral("MT"), fixed("Motor Termperature PTC Thermistor Input")},
    };
}

// The table has static storage, so this span and any pointers into it stay valid for the whole
// run.
std::span<const TerminalInfo> Terminals() {
    return kTerminals;
}

// Searches both button names of every row in order; the first row that lists the name wins, and
// null second names are skipped.
const TerminalInfo* TerminalOfButton(const QString& button) {
    for (const TerminalInfo& t : kTerminals)
        for (const char* b : t.buttons)
            if (b && button == QLatin1String(b)) return &t;
    return nullptr;
}

QString TerminalProgrammedFor(const TerminalInfo& terminal) {
    if (terminal.programmedFor) return QLatin1String(terminal.programmedFor);
    return TerminalSettingText('S', 'n', terminal.parameter);
}

std::span<const KeywordButton> KeywordButtons() {
    return kKeywordButtons;
}

QStringList VisualNodeEntries() {
    QStringList entries;
    // Station s maps to NetworkNodes index s-1. Only nodes marked Present get an entry, with two
    // zero-padded digits, so station 5 becomes "Node 05".
    for (int s = 1; s <= static_cast<int>(Link.NetworkNodes.size()); ++s)
        if (Link.NetworkNodes[static_cast<size_t>(s - 1)].Present != 0)
            entries << QStringLiteral("Node %1").arg(s, 2, 10, QChar(u'0'));
    // With no present node, the list holds the single kNoNetwork entry, so callers always receive
    // at least one entry.
    if (entries.isEmpty()) entries << QLatin1String(kNoNetwork);
    return entries;
}

int StationOfNodeEntry(const QString& entry) {
    bool ok = false;
    // Zero-based positions 5 and 6 hold the number in "Node 05". "No Network" yields "tw" there,
    // which fails to parse and gives 0.
    const int station = entry.mid(5, 2).toInt(&ok);
    // Numbers outside 1..31, the same range StationAddressValid accepts, also give 0.
    return ok && station >= 1 && station <= 31 ? station : 0;
}

// Returns the first matching index. Station 0 finds the "No Network" entry, because that entry
// parses to 0.
int NodeEntryOfStation(const QStringList& entries, int station) {
    for (int i = 0; i < entries.size(); ++i)
        if (StationOfNodeEntry(entries[i]) == station) return i;
    return -1;
}

} // namespace voradi
