// The settings consistency check of the visual setup: 78 rules that look at combinations of
// parameter values and, for each rule that holds, ask whether to go to the related settings.
// The rules name parameters by codes with a digit as second letter (A1-01, H3-05, ...), which the
// built-in table does not carry; no command starts the check and its gate starts closed.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace voradi {

// One parameter condition: code (group letter, second letter as a digit, number), the value, and
// whether the value must be equal or unequal.
struct CheckCondition {
    char group = 0;
    char second = 0;
    int number = 0;
    int value = 0;
    bool equal = true;
};

// A rule: a first condition, optionally a second that must hold too, a forced flag, and a
// precondition: a list of alternatives, each a list of conditions that must all hold (empty: none),
// with the control modes in which the rule runs.
struct CheckRule {
    int id = 0;
    CheckCondition first;
    bool hasSecond = false;
    CheckCondition second;
    bool forced = false;
    std::vector<std::vector<CheckCondition>> precondition; // OR of ANDs; empty = always
    unsigned modes = 0xF;                                  // bit m: runs in control mode m
    int loopTo = 0;                   // > 0: the first condition's number runs 1..loopTo, stop at a firing
    bool loopInPrecondition = false;  // rule 1: the loop runs over the precondition's number instead
    bool unlessPreviousFired = false; // rule 11: only when the rule before did not fire
    QString message;
    char editorGroup = 0; // 'A': Yes opens the An editor on `page` at the first condition's number
    int page = 0;
};

// The 78 rules in their order.
const std::vector<CheckRule>& SettingsRules();

// True when the first entry with a group letter of group (either case), the second letter and
// the number holds value (both times Scale, rounded). mode 0: program memory, 1: drive values.
bool ParameterValueEquals(char group, char second, int number, int value, int mode);

// What the check needs outside the model: the An editor (marked number, page) and the refresh of
// the visual setup's hints and the main window's status panels.
struct SettingsCheckHooks {
    std::function<void(int highlight, int page)> openAnEditor;
    std::function<void()> refreshTerminalHints;
    std::function<void()> refreshStatus;
};
SettingsCheckHooks& CheckHooks();

// Gate and abort mark of the check.
extern uint8_t SettingsCheckEnabled;
extern uint8_t SettingsCheckAborted;

// One rule with the given first-condition number (for loops); true when its message was shown.
bool EvaluateSettingsRule(const CheckRule& rule, int mode, int loopNumber = 0);

// The whole check, rules in order; Abort ends it.
void CheckSettingsConsistency(int mode);

} // namespace voradi
