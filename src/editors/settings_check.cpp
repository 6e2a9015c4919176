/*
 * Turns the rule table below into parsed rules once, then walks them in order. For each rule it
 * tests the control-mode mask and the precondition against the parameter table, and when the
 * rule's conditions hold, or the rule is forced, it asks the user Yes/No/Abort. ParseConditions
 * reads the condition texts, BuildRules assembles each precondition into an OR of AND lists, and
 * Holds and ParameterValueEquals evaluate them against either transfer values or the per-mode
 * program values. The two file-scope flags are shared state: the enabled flag gates every message
 * box, and the aborted flag, cleared at the start of a full check, stops the walk after the rule
 * on which Abort was pressed.
 */
#include "editors/settings_check.h"

#include "model/state.h"
#include "model/user_interface.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace voradi {

// While this stays 0, EvaluateSettingsRule returns false before looking at any condition, so no
// rule shows its message and every loop runs to its end.
uint8_t SettingsCheckEnabled = 0;
// Set to 1 only by an Abort answer in EvaluateSettingsRule and reset to 0 at the start of
// CheckSettingsConsistency; callers of EvaluateSettingsRule alone must clear it themselves.
uint8_t SettingsCheckAborted = 0;

namespace {

// The rules as data. A condition reads "G D-NN==V" or "G D-NN!=V" (group letter, second letter,
// number, value); "n" as the number is the loop number; "NN..MM" stands for every number of the
// range, all of which must hold. In a precondition " & " joins conditions that must all hold and
// " | " joins alternatives.
struct RuleText {
    int id;
    // Condition that must hold for the message to appear; "" leaves a default condition with
    // number 0, which never holds, so such rules only fire when forced.
    const char* first;
    const char* second; // "" = none
    // When true the first and second conditions are ignored and the message appears whenever the
    // mode mask and precondition pass (rules 15, 67, 68).
    bool forced;
    const char* precondition; // "" = none
    // Bit m set means the rule runs while the project's control mode index, clamped to 0..3,
    // equals m.
    unsigned modes;
    // Upper end of the 1-based loop number; 0 means the rule is evaluated once with no loop
    // number.
    int loopTo;
    bool loopInPrecondition;
    bool unlessPreviousFired;
    // Only 'A' (either case) does anything: a Yes answer then opens the An editor; 0 means Yes has
    // no effect beyond the hint refresh.
    char editorGroup;
    // Lines are separated by '\r' for the message box.
    const char* message;
};

// Control-mode masks for the modes field: kAll covers indices 0..3, kVfPg 0 and 1, kNotFlpg 0..2,
// kFlFlpg 2 and 3, kFlpg only 3.
constexpr unsigned kAll = 0xF, kVfPg = 0x3, kNotFlpg = 0x7, kFlFlpg = 0xC, kFlpg = 0x8;

// clang-format off
constexpr RuleText kRules[] = {
    {1, "A1-01!=1", "", false, "A2-n!=0", kAll, 32, true, false, 'A', "User parameters are set, but access level is NOT set to User Program!\rSwitch to access level setup table?"},
    {2, "A1-01==1", "", false, "A2-01..32==0", kAll, 0, false, false, 'A', "User parameters are NOT set, but access level is set to User Program!\rSwitch to access level setup table?"},
    {3, "B1-03==0", "", false, "", kAll, 0, false, false, 0, "Ramp to stop programmed!\rProgram acceleration/deceleration times?"},
    {4, "B1-03==3", "", false, "", kAll, 0, false, false, 0, "Coast with timer (C1-02) programmed!\rProgram C1-02 deceleration time?"},
    {5, "B1-03==2", "", false, "", kAll, 0, false, false, 0, "DC Injection braking programmed!\rProgram DC Injection braking parameters?"},
    {6, "B1-03==2", "", false, "", kAll, 0, false, false, 0, "DC Injection braking programmed!\rProgram minimum output frequency parameter (E1-09)?"},
    {7, "B5-01!=0", "", false, "B5-01!=0 & H3-05!=11 & H3-09!=11", kAll, 0, false, false, 0, "PID Loop enabled, but no analog input terminal is programmed for FF/FB signal!\rSwitch to analog input setup table?"},
    {8, "B5-01==0", "", false, "H3-05==11 | H3-09==11", kAll, 0, false, false, 0, "PID Loop disabled, but one of the analog input terminals is programmed for FF/FB signal!\rSwitch to analog input setup table?"},
    {9, "B5-01!=0", "", false, "", kAll, 0, false, false, 0, "PID Loop enabled!\rSetup PID loop parameters?"},
    {10, "B8-02!=0", "", false, "H1-01..06!=99", kVfPg, 0, false, false, 0, "Energy saving frequency set, but none of the input terminals is programmed Energy saving!\rSwitch to digital input setup table?"},
    {11, "B8-02!=0", "", false, "H1-01..06!=99", kVfPg, 0, false, true, 0, "Energy saving frequency set!\rSetup the Energy saving voltage recovery time L2-04?"},
    {12, "H1-n==7", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Acc/dec selection 2!\rSwitch to Accel/Decel setup table parameter C1-03/C1-04?"},
    {13, "H1-n==26", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Acc/dec selection 2!\rSwitch to Accel/Decel setup table parameter C1-05/C1-06?"},
    {14, "C1-11!=0", "", false, "", kAll, 0, false, false, 0, "Accel/Decel switching frequency programmed (C1-11)!\rC1-01 / C1-02 active when Fout > C1-11\rC1-07 / C1-08 active when Fout < C1-11\rSetup these parameters C1 : 01/02/07/08?"},
    {15, "", "", true, "C2-01==0 | C2-02==0 | C2-03==0 | C2-04==0", kAll, 0, false, false, 0, "S-Curve programmed!\rTotal Time to accelerate = Acc. Time + (C2-01 + C2-02)/2\rTotal Time to decelerate = Dec. Time + (C2-03 + C2-04)/2\rSetup S-curve parameters?"},
    {16, "C3-04==1", "", false, "", kAll, 0, false, false, 0, "Slip compensation during regen. programmed!\rSetup slip compensation parameters?"},
    {17, "D5-01!=0", "", false, "D5-01!=0 & H3-05!=19 & H3-09!=19", kFlpg, 0, false, false, 0, "Torque control enabled, but no analog input terminal is programmed for torque refernce signal!\rSwitch to analog input setup table?"},
    {18, "D5-01==1", "", false, "", kFlpg, 0, false, false, 0, "Torque control enabled,!\rSetup Torque Limits?"},
    {19, "D5-01==0", "", false, "D5-01==0 & H3-05==19 | H3-09==19", kFlpg, 0, false, false, 0, "Torque control disabled, but one analog input terminal is programmed for torque refernce signal!\rSwitch to torque control setup table?"},
    {20, "D5-03==1", "B1-01!=1", false, "", kFlpg, 0, false, false, 0, "Torque control enabled, speed limit set for analog input, but speed reference is set to terminals!\rSwitch to torque control setup table?"},
    {21, "H1-n==8", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for baseblock NO!\rSet voltage recovery time L2-04, when baseblock is deactivated?"},
    {22, "H1-n==9", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for baseblock NC!\rSet voltage recovery time L2-04, when baseblock is deactivated?"},
    {23, "H1-n==1", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for local/remote switch selection!\rSetup reference and sequence selection (B1-01/B1-02)?"},
    {24, "H1-n==3", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Multi-step reference 1!\rSetup reference Table (D1-01 D1-08)?"},
    {25, "H1-n==4", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Multi-step reference 2!\rSetup reference Table (D1-01 D1-08)?"},
    {26, "H1-n==5", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Multi-step reference 3!\rSetup reference Table (D1-01 D1-08)?"},
    {27, "H1-n==10", "", false, "D4-01==0", kAll, 6, false, false, 0, "Digital input programmed for hold command!\rBoth reference and sequence are programmed for local operation!\rSetup reference frequency hold function (D4-01)?"},
    {28, "H1-n==12", "", false, "H3-05==31 & H3-09==31", kAll, 6, false, false, 0, "Digital input programmed for analog input enable/disable!\rBoth multi-function analog inputs are programmed for not used!\rSetup multi-function analog inputs?"},
    {29, "H1-n==16", "B1-01!=1", false, "", kAll, 6, false, false, 0, "Digital input programmed for UP command!\rFrequency reference selection has to be programmed for terminals!\rSetup frequency reference selection (B1-01)?"},
    {30, "H1-n==17", "B1-01!=1", false, "", kAll, 6, false, false, 0, "Digital input programmed for DOWN command!\rFrequency reference selection has to be programmed for terminals!\rSetup frequency reference selection (B1-01)?"},
    {31, "H1-n==31", "H3-09!=31", false, "", kAll, 6, false, false, 0, "Digital input programmed for terminal 13/14 selection!\rTerminal 14 should be programmed for NOT USED, otherwise OPE3 error will occur!\rSetup Terminal 14 (H3-09)?"},
    {32, "H1-n==96", "", false, "", kAll, 6, false, false, 0, "Digital input for DC Injection braking!\rProgram DC Injection braking parameters?"},
    {33, "H1-n==97", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for speed search 1!\rSpeed search starts after min. baseblock time (L2-03).\rSet minimum baseblock time?"},
    {34, "H1-n==98", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for speed search 2!\rSpeed search starts after min. baseblock time (L2-03).\rSet minimum baseblock time?"},
    {35, "H1-n==100", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for speed search 3!\rSpeed search starts after min. baseblock time (L2-03).\rSet minimum baseblock time?"},
    {36, "H1-n==101", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for KEB ridethrough NC!\rSetup the KEB Frequency constant (L2-06)?"},
    {37, "H1-n==101", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for KEB ridethrough NC!\rSetup the fast deceleration and acceleration time used by KEB (C1-09/C1-01)?"},
    {38, "H1-n==114", "", false, "", kAll, 6, false, false, 0, "Digital input programmed for Zero Servo command!\rSetup Zero servo parameters (B9-01/B9-02)?"},
    {39, "H2-n==1", "", false, "", kNotFlpg, 3, false, false, 0, "Digital output programmed for zero-speed command!\rSetup minimum output frequency (Zero-speed switching point E1-09)?"},
    {40, "H2-n==1", "", false, "", kFlpg, 3, false, false, 0, "Digital output programmed for zero-speed command!\rSetup Zero-speed level (B2-01)?"},
    {41, "H2-n==2", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for frequency agree 1!\rSetup related parameters (Ref - L4-02 <= Active U1-20 <= Ref + L4-02)?"},
    {42, "H2-n==3", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for desired frequency agree 1!\rSetup related parameters (L4-01 - L4-02 <= Active U1-20 <= L4-01 + L4-02)?"},
    {43, "H2-n==4", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for frequency detection 1!\rSetup related parameters (Active U1-20 <= L4-01 + L4-02)?"},
    {44, "H2-n==5", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for frequency detection 2!\rSetup related parameters (Active U1-20 >= L4-01)?"},
    {45, "H2-n==9", "B1-01==0", false, "", kAll, 3, false, false, 0, "Digital output programmed for option reference!\rFrequency reference selection is programmed for local mode! Output will never switch!\rSetup Frequency reference selection (B1-01)?"},
    {46, "H2-n==10", "B1-02==0", false, "", kAll, 3, false, false, 0, "Digital output programmed for remote operation!\rSequence reference selection is programmed for local mode! Output will never switch!\rSetup Frequency reference selection (B1-01)?"},
    {47, "H2-n==11", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Torque detection 1 NO!\rSetup torque detection levels (L6-01 to L6-03)?"},
    {48, "H2-n==12", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Loss of Frequency Reference!\rSet reference loss selection (L4-05)?"},
    {49, "H2-n==18", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Timer Output!\rSetup delay times (B4-01/B4-02)?"},
    {50, "H2-n==19", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Frequency Agree 2!\rSetup Speed Agree detection width (L4-04)?"},
    {51, "H2-n==20", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Desired Frequency Agree 2!\rSetup Speed Agree detection levels/width (L4-03/L4-04)?"},
    {52, "H2-n==21", "", false, "", kAll, 3, false, false, 0, "Digital output programmed Frequency Detection 3!\rSetup Speed Agree detection levels/width (L4-03/L4-04)?"},
    {53, "H2-n==22", "", false, "", kAll, 3, false, false, 0, "Digital output programmed Frequency Detection 4!\rSetup Speed Agree detection levels/width (L4-03/L4-04)?"},
    {54, "H2-n==23", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Torque detection 1 NC!\rSetup torque detection levels (L6-01 to L6-03)?"},
    {55, "H2-n==24", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Torque detection 2 NC!\rSetup torque detection levels (L6-01 to L6-03)?"},
    {56, "H2-n==25", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Torque detection 2 NO!\rSetup torque detection levels (L6-01 to L6-03)?"},
    {57, "H2-n==26", "B1-04==1", false, "", kAll, 3, false, false, 0, "Digital output programmed for Reverse Run, but reverse run is prohibited!\rChange digital output?"},
    {58, "H2-n==29", "L4-01==0", false, "", kAll, 3, false, false, 0, "Digital output programmed Automatic Restart Operation, but automatic restart programmed to 0!\rChange digital output? "},
    {59, "H2-n==32", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for OH Pre-alarm!\rSetup temperature level (L8-02)? "},
    {60, "H2-n==48", "", false, "", kFlFlpg, 3, false, false, 0, "Digital output programmed for Current / Torque Limit!\rSetup torque limits (L7-01 to L7-04)? "},
    {61, "H2-n==48", "", false, "", kVfPg, 3, false, false, 0, "Digital output programmed for Current / Torque Limit!\rSetup current limits (L3 group)? "},
    {62, "H2-n==49", "", false, "", kFlpg, 3, false, false, 0, "Digital output programmed for Speed Limit!\rSetup Speed limit (D5-04)? "},
    {63, "H2-n==51", "", false, "", kAll, 3, false, false, 0, "Digital output programmed for Zero Servo Completion!\rSetup Zero servo parameters (B9-01/B9-02)?"},
    {64, "B5-01==0", "", false, "B5-01==0 & H3-05==11 | B5-01==0 & H3-09==11", kAll, 0, false, false, 0, "PID Loop disabled, but analog input terminal is programmed for FF/FB signal!\rSetup PID function (B5-01)?"},
    {65, "D5-01==0", "", false, "H3-05==19 | H3-09==19", kFlpg, 0, false, false, 0, "Speed control enabled, analog input terminal is programmed for torque limit signal!\rSetup torque limits (L7-01 to L7-04)?"},
    {66, "D5-01==1", "", false, "H3-05==19 | H3-09==19", kFlpg, 0, false, false, 0, "Torque control enabled, analog input terminal is programmed for torque reference signal!\rSetup torque limits (L7-01 to L7-04)?"},
    {67, "", "", true, "H3-05==20 | H3-09==20", kFlpg, 0, false, false, 0, "Analog input terminal is programmed for torque compensation signal!\rSetup torque limits (L7-01 to L7-04)?"},
    {68, "", "", true, "H3-05==16 | H3-09==16", kFlFlpg, 0, false, false, 0, "Analog input terminal is programmed for forward torque limit!\rSetup torque limits (L7-01 to L7-04)?"},
    {69, "D5-01==1", "", false, "H3-05==17 | H3-09==17", kFlFlpg, 0, false, false, 0, "Analog input terminal is programmed for reverse torque limit!\rSetup torque limits (L7-01 to L7-04)?"},
    {70, "D5-01==1", "", false, "H3-05==21 | H3-09==21", kFlpg, 0, false, false, 0, "Torque control enabled, analog input terminal is programmed for speed limit!\rSetup speed limits (D5-04)?"},
    {71, "B5-01==0", "", false, "B5-01==0 & H4-01==24 | B5-01==0 & H4-09==24", kAll, 0, false, false, 0, "PID Loop disabled, but analog output terminal is programmed for PID feedback signal!\rSetup analog output function?"},
    {72, "L2-02!=0", "", false, "", kAll, 0, false, false, 0, "Momentary powerloss ride-through enabled!. The inverter waits to restart until the time programmed in L2-03 has elapsed.\rSetup minimum baseblock time (L2-03)?"},
    {73, "L6-01!=0", "", false, "", kAll, 0, false, false, 0, "Overtorque detection 1 enabled!\rSetup overtorque detection levels/times (L6-02/03)?"},
    {74, "L6-01!=0", "", false, "", kAll, 0, false, false, 0, "Overtorque detection 2 enabled!\rSetup overtorque detection levels/times (L6-05/06)?"},
    {75, "L8-03==0", "", false, "", kAll, 0, false, false, 0, "Stopping method after OH pre-alarm set to ramp to stop!\rSetup deceleration time for this alarm (C1-02)?"},
    {76, "L8-03==2", "", false, "", kAll, 0, false, false, 0, "Stopping method after OH pre-alarm set to fast stop!\rSetup deceleration time for this alarm (C1-09)?"},
    {77, "B5-01==0", "", false, "B5-01==0 & O1-01==24 & O1-02==4", kAll, 0, false, false, 0, "PID Loop disabled, but monitor selection after power-up programmed for PID feedback!\rSetup monitor function (O1-01)?"},
    {78, "O1-03!=2", "", false, "O1-04==1", kFlpg, 0, false, false, 0, "Display units O1-03 are set for RPM, engineering units O1-02 \rneed to be set to 2 in order to convert parameters/monitors to RPM!\rSetup Engineering units (O1-02)?"},
};
// clang-format on

// One condition text; "n" as the number gives number 0 here (filled by the loop). A range
// "NN..MM" expands into one condition per number.
std::vector<CheckCondition> ParseConditions(QString text) {
    // Trimming lets parts produced by splitting on " & " or " | " arrive with stray spaces and
    // still parse.
    text = text.trimmed();
    std::vector<CheckCondition> out;
    if (text.isEmpty()) return out;
    // A text with neither "==" nor "!=" is split on "!=" into one part, so it becomes an unequal
    // condition with value 0.
    const bool equal = text.contains(QLatin1String("=="));
    const QStringList sides = text.split(equal ? QStringLiteral("==") : QStringLiteral("!="));
    const QString code = sides.value(0);
    const int value = sides.value(1).toInt();
    CheckCondition c;
    // The code is read by position: character 0 is the group, character 1 the second letter,
    // character 2 the dash, and the number starts at index 3.
    c.group = code.at(0).toLatin1();
    c.second = code.at(1).toLatin1();
    c.value = value;
    c.equal = equal;
    const QString number = code.mid(3);
    // Example: "H1-01..06!=99" gives six conditions H,'1' numbers 1 to 6, value 99, equal false;
    // both bounds are inclusive.
    if (number.contains(QLatin1String(".."))) {
        const QStringList range = number.split(QStringLiteral(".."));
        for (int n = range[0].toInt(); n <= range[1].toInt(); ++n) {
            c.number = n;
            out.push_back(c);
        }
    } else {
        // A literal number 0 ends up the same as "n": Holds later replaces number 0 by the loop
        // number.
        c.number = number == QLatin1String("n") ? 0 : number.toInt();
        out.push_back(c);
    }
    return out;
}

std::vector<CheckRule> BuildRules() {
    std::vector<CheckRule> rules;
    for (const RuleText& t : kRules) {
        CheckRule r;
        r.id = t.id;
        // Only the first parsed condition is kept, so a range in a first or second condition would
        // keep just its lower number.
        if (const auto first = ParseConditions(QLatin1String(t.first)); !first.empty())
            r.first = first.front();
        if (const auto second = ParseConditions(QLatin1String(t.second)); !second.empty()) {
            r.hasSecond = true;
            r.second = second.front();
        }
        r.forced = t.forced;
        const QString pre = QLatin1String(t.precondition);
        if (!pre.isEmpty()) {
            // Splitting on " | " before " & " makes AND bind tighter: "D5-01==0 & H3-05==19 |
            // H3-09==19" becomes {D5-01==0 and H3-05==19} or {H3-09==19}.
            for (const QString& alternative : pre.split(QStringLiteral(" | "))) {
                std::vector<CheckCondition> all;
                for (const QString& part : alternative.split(QStringLiteral(" & "))) {
                    const auto parsed = ParseConditions(part);
                    // A range inside a part adds all its numbers to the same AND list, so
                    // "A2-01..32==0" needs all 32 values to be 0.
                    all.insert(all.end(), parsed.begin(), parsed.end());
                }
                r.precondition.push_back(all);
            }
        }
        r.modes = t.modes;
        r.loopTo = t.loopTo;
        r.loopInPrecondition = t.loopInPrecondition;
        r.unlessPreviousFired = t.unlessPreviousFired;
        r.message = QLatin1String(t.message);
        r.editorGroup = t.editorGroup;
        // No rule text carries a page, so the An editor is always opened on page 0.
        r.page = 0;
        rules.push_back(r);
    }
    return rules;
}

bool Holds(const CheckCondition& c, int mode, int loopNumber) {
    // Number 0 marks a looped condition; with loop number 0 as well, ParameterValueEquals returns
    // false, so an "==" condition fails and a "!=" condition holds.
    const int number = c.number == 0 ? loopNumber : c.number;
    // A parameter missing from the table also compares unequal, so any "!=" condition on it holds.
    const bool equal = ParameterValueEquals(c.group, c.second, number, c.value, mode);
    return c.equal ? equal : !equal;
}

bool PreconditionHolds(const CheckRule& rule, int mode, int loopNumber) {
    // Shift binds tighter than &, so this tests bit ControlModeIndex of the mask: kFlpg 0x8 passes
    // only at index 3. The mask is tested before the empty-precondition shortcut, so it applies to
    // every rule.
    if ((rule.modes >> std::clamp(Project.ControlModeIndex, 0, 3) & 1u) == 0) return false;
    if (rule.precondition.empty()) return true;
    for (const auto& alternative : rule.precondition) {
        bool all = true;
        // Short-circuit AND stops at the first failing condition of an alternative; the first
        // alternative that fully holds passes the precondition.
        for (const CheckCondition& c : alternative)
            all = all && Holds(c, mode, loopNumber);
        if (all) return true;
    }
    return false;
}

// Hooks are empty until the caller assigns them, and an empty std::function must not be invoked.
void Call(const std::function<void()>& f) {
    if (f) f();
}

} // namespace

const std::vector<CheckRule>& SettingsRules() {
    // Built once on the first call; the function-local static makes that initialization happen
    // once even with concurrent callers.
    static const std::vector<CheckRule> rules = BuildRules();
    return rules;
}

SettingsCheckHooks& CheckHooks() {
    // One shared hook set for the whole program; its three functions start empty.
    static SettingsCheckHooks hooks;
    return hooks;
}

bool ParameterValueEquals(char group, char second, int number, int value, int mode) {
    // Number 0 never matches, which is what makes unresolved loop conditions fail in Holds.
    if (number == 0) return false;
    const QChar upper = QChar::fromLatin1(group).toUpper();
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        // Group letters match in either case, but the second letter must match exactly; the first
        // matching non-null entry decides, and later duplicates are never looked at.
        if (!e || QChar::fromLatin1(e->GroupLetter).toUpper() != upper || e->SubLetter != second ||
            e->Number != number)
            continue;
        // The control mode index is clamped so it always selects one of the four per-mode values,
        // even when it is out of range.
        const int slot = std::clamp(Project.ControlModeIndex, 0, 3);
        // Only mode 1 reads the transfer value; every other mode reads the program value of the
        // current control mode.
        const double held = mode == 1 ? e->TransferValue : e->ModeValues[slot];
        const double scale = e->Scale;
        // Both sides are scaled and rounded before comparing: value 5 against a held 4.996 with
        // Scale 100 gives 500 and 500, so they are equal. With Scale 0 both sides round to 0 and
        // every value counts as equal.
        return std::nearbyint(value * scale) == std::nearbyint(held * scale);
    }
    return false;
}

bool EvaluateSettingsRule(const CheckRule& rule, int mode, int loopNumber) {
    if (SettingsCheckEnabled == 0) return false;
    bool holds = Holds(rule.first, mode, loopNumber);
    // The second condition narrows the first; for example, rule 20 needs D5-03==1 and B1-01!=1
    // together.
    if (rule.hasSecond) holds = holds && Holds(rule.second, mode, loopNumber);
    // A forced rule skips this exit, so its message shows even though its empty first condition
    // never holds.
    if (!rule.forced && !holds) {
        Call(CheckHooks().refreshTerminalHints);
        return false;
    }
    const Answer answer = ShowMessage(BoxKind::Information, rule.message, Buttons::YesNoAbort);
    if (answer == Answer::Abort) {
        SettingsCheckAborted = 1;
        // An aborted rule counts as fired, which stops a running loop, but the terminal hints are
        // not refreshed on this path.
        return true;
    }
    if (answer == Answer::Yes && (rule.editorGroup == 'A' || rule.editorGroup == 'a')) {
        // A looped first condition has number 0, so the loop number is marked instead; for rule 1
        // the first condition is A1-01, so number 1 is marked.
        const int highlight = rule.first.number == 0 ? loopNumber : rule.first.number;
        if (CheckHooks().openAnEditor) CheckHooks().openAnEditor(highlight, rule.page);
        Call(CheckHooks().refreshStatus);
    }
    // No and Yes without an editor group both end here, with only the hint refresh.
    Call(CheckHooks().refreshTerminalHints);
    return true;
}

void CheckSettingsConsistency(int mode) {
    SettingsCheckAborted = 0;
    bool previousFired = false;
    for (const CheckRule& rule : SettingsRules()) {
        bool fired = false;
        // Example: rule 12 ("H1-n==7", loopTo 6) tests H1-01 through H1-06 and stops at the first
        // number whose message is shown, since a shown message sets fired.
        if (rule.loopTo > 0) {
            for (int n = 1; n <= rule.loopTo && !fired; ++n) {
                // With loopInPrecondition the loop number feeds the precondition (rule 1 checks
                // A2-01 to A2-32 in turn) and the first condition gets 0; otherwise the
                // precondition gets 0 and the first condition gets the loop number.
                const int preNumber = rule.loopInPrecondition ? n : 0;
                if (!PreconditionHolds(rule, mode, preNumber)) continue;
                fired = EvaluateSettingsRule(rule, mode, rule.loopInPrecondition ? 0 : n);
            }
        } else if (PreconditionHolds(rule, mode, 0) && !(rule.unlessPreviousFired && previousFired)) {
            fired = EvaluateSettingsRule(rule, mode);
        }
        // A rule whose precondition, mode mask or conditions kept it silent resets this to false
        // for the next rule.
        previousFired = fired;
        // Abort ends the check after every rule.
        if (SettingsCheckAborted != 0) return;
    }
}

} // namespace voradi
