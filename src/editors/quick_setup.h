// The quick setup wizard without its window: the parameter rows it carries, the binding of those
// rows to the parameter table, the translation of its two control-source choices into Sn-04 and
// Sn-08, its three final actions and the main window's "Quick setup" command.
#pragma once

#include <QString>

#include <functional>
#include <span>

namespace voradi {

// --- the rows -----------------------------------------------------------------------------------

struct WizardRow {
    char letter; // group letter: 'A', 'B', 'C', 'S'
    int number;
    int page;       // 0-based wizard page
    bool list;      // list box instead of an edit box
    bool keyFilter; // the edit box filters keys and is clamped when it is left
    const char* field;
    const char* title;
    const char* unit;
};

// The wizard's rows in the order in which they are loaded and stored.
std::span<const WizardRow> WizardRows();
// The row of a parameter, nullptr when the wizard does not carry it.
const WizardRow* WizardRowOf(char letter, int number);

// What the binder needs of the wizard window.
class WizardFormTarget {
public:
    virtual ~WizardFormTarget() = default;
    virtual void BindField(const WizardRow& row, int tableRow) = 0;
    virtual void SetTitle(const WizardRow& row, const QString& title) = 0;
    virtual void SetUnit(const WizardRow& row, const QString& unit) = 0;
};

// Binds every entry of the parameter table that the wizard carries: field, title (code text and
// name, at most 60 characters) and unit. Numbers that the wizard does not carry but that lie in
// their group's range are passed over; a number outside it ends the program (Ui().Fatal) with the
// binder's "TAG NUMBER GROUP ..." text.
void BindWizardForm(WizardFormTarget& target);

// --- control selection ----------------------------------------------------------------------------

enum class RunStopSource { Keypad = 0, Terminals = 1, Communication = 2 };
enum class ReferenceSource { Keypad = 0, Analog = 1, Communication = 2 };

struct ControlSelection {
    RunStopSource runStop = RunStopSource::Keypad;
    ReferenceSource reference = ReferenceSource::Keypad;
};

struct ControlCodes {
    int sn04 = 0;
    int sn08 = 0;
};

// Sn-04: 2 for run/stop from the keypad, plus 1 for the reference from the keypad (stop by ramp).
// Sn-08: 2 unless run/stop comes from the link, plus 1 unless the reference comes from the link.
ControlCodes ControlSelectionCodes(const ControlSelection& selection);

// The choice that Sn-04 and Sn-08 of program memory stand for, so that finishing the wizard keeps
// the project's control sources unless the user changes them.
ControlSelection ControlSelectionFromProject();

// Program value of the first table entry of group letter and number, active or not; marks the
// project modified when the value changes. False when the table has no such entry.
bool SetParameterValueByCode(char letter, int number, float value);

// Writes Sn-04 and Sn-08 for the selection.
void StoreControlSelection(const ControlSelection& selection);

// --- final actions ----------------------------------------------------------------------------

// What the final actions need of the window.
struct QuickSetupView {
    ControlSelection selection;
    std::function<bool()> storeFields; // Set_Fields(1); false when a value was refused
    std::function<void()> close;
};

// "Transfer  to active parameter list", "Transfer and write parameters to the drive",
// "Transfer and save parameters".
void QuickSetupTransfer(const QuickSetupView& view);
void QuickSetupTransmit(const QuickSetupView& view);
void QuickSetupSave(const QuickSetupView& view);

// --- the main window's command ------------------------------------------------------------------

// "Quick setup" (Ctrl+Q): log line, busy test, the node choice (online, network mode) or the quick
// setup selection (offline); then showWizard. True when the wizard was shown.
bool QuickSetupCommand(const std::function<void()>& showWizard);

} // namespace voradi
