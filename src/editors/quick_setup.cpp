/*
 * Runs the quick setup wizard. A fixed table of rows ties parameter codes to wizard controls, and
 * BindWizardForm binds each group parameter of the model to its row, ending the program when a
 * number lies outside its group's range. The final actions store the field values and the control
 * source selection into the parameter table for the current control mode, coding the run/stop and
 * reference sources into Sn-04 and Sn-08 and decoding them back. QuickSetupCommand decides from
 * the online state and the user's answers whether the wizard opens.
 */
#include "editors/quick_setup.h"

#include "editors/editor_messages.h"
#include "editors/group_binding.h"
#include "editors/quick_setup_messages.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"

#include <array>

namespace voradi {

namespace {

// clang-format off
constexpr std::array<WizardRow, 26> kRows = {{
    {'S', 2, 0, true, false, "Sn_02", "Sn_02Label", "Sn_02Ext"},
    {'C', 1, 0, false, true, "Cn_01", "Cn_01Label", "Cn_01Ext"},
    {'C', 2, 0, false, true, "Cn_02", "Cn_02Label", "Cn_02Ext"},
    {'C', 3, 0, false, true, "Cn_03", "Cn_03Label", "Cn_03Ext"},
    {'C', 4, 0, false, true, "Cn_04", "Cn_04Label", "Cn_04Ext"},
    {'C', 5, 0, false, true, "Cn_05", "Cn_05Label", "Cn_05Ext"},
    {'C', 6, 0, false, true, "Cn_06", "Cn_06Label", "Cn_06Ext"},
    {'C', 7, 0, false, true, "Cn_07", "Cn_07Label", "Cn_07Ext"},
    {'C', 8, 0, false, true, "Cn_08", "Cn_08Label", "Cn_08Ext"},
    {'C', 14, 2, false, true, "Cn_14", "Cn_14Label", "Cn_14Ext"},
    {'C', 15, 2, false, true, "Cn_15", "Cn_15Label", "Cn_15Ext"},
    {'B', 1, 2, false, false, "Bn_01", "Bn_01Label", "Bn_01Ext"},
    {'B', 2, 2, false, false, "Bn_02", "Bn_02Label", "Bn_02Ext"},
    {'S', 15, 3, true, false, "Sn_15", "Sn_15Label", "Sn_25Ext"},
    {'S', 16, 3, true, false, "Sn_16", "Sn_16Label", "Sn_26Ext"},
    {'S', 17, 3, true, false, "Sn_17", "Sn_17Label", "Sn_27Ext"},
    {'S', 18, 3, true, false, "Sn_18", "Sn_18Label", "Sn_28Ext"},
    {'A', 1, 4, false, true, "An_01", "An_01Label", "An_01Ext"},
    {'A', 2, 4, false, true, "An_02", "An_02Label", "An_02Ext"},
    {'A', 3, 4, false, true, "An_03", "An_03Label", "An_03Ext"},
    {'A', 4, 4, false, true, "An_04", "An_04Label", "An_04Ext"},
    {'A', 5, 4, false, true, "An_05", "An_05Label", "An_05Ext"},
    {'A', 6, 4, false, true, "An_06", "An_06Label", "An_06Ext"},
    {'A', 7, 4, false, true, "An_07", "An_07Label", "An_07Ext"},
    {'A', 8, 4, false, true, "An_08", "An_08Label", "An_08Ext"},
    {'A', 9, 4, false, true, "An_09", "An_09Label", "An_09Ext"},
}};
// clang-format on

// The numbers of each group that exist on the drive; the wizard passes over those it does not
// carry. The transmit check of group An covers 1..17.
int GroupLimit(char letter, bool transmit) {
    // Limits are A 9, or 17 with transmit; B 40; C 63; S 67; any other letter gives 0, which
    // BindWizardForm takes to mean a parameter outside the wizard's groups.
    switch (letter) {
    case 'A':
        return transmit ? 17 : 9;
    case 'B':
        return 40;
    case 'C':
        return 63;
    case 'S':
        return 67;
    default:
        return 0;
    }
}

bool InGroupRange(char letter, int number, bool transmit) {
    // Numbers count from 1, so 0 and negative numbers are always out of range.
    return number >= 1 && number <= GroupLimit(letter, transmit);
}

[[noreturn]] void NotFound(char letter, const char* what) {
    // Builds the tag, the group letter, 'n', the item and "NOT FOUND!"; for 'C' and "FIELD" the
    // text after the tag reads "Cn FIELD NOT FOUND!".
    EndProgram(QLatin1String(msg::kTagGroup) + QChar::fromLatin1(letter) + u'n' + u' ' + QLatin1String(what) +
               QStringLiteral(" NOT FOUND!"));
}

bool Confirmed(BoxKind kind, const char* text, Buttons buttons) {
    return ShowMessage(kind, QLatin1String(text), buttons) == Answer::Yes;
}

void AskToClose(const QuickSetupView& view, const char* text) {
    // Closes only when the user answers Yes and the view supplies a close callback.
    if (Confirmed(BoxKind::Confirmation, text, Buttons::YesNo) && view.close) view.close();
}

// The first two steps of every final action; false when the user or a refused value stops it.
bool TakeValues(const QuickSetupView& view, const char* question) {
    // The question is asked only when ConfirmProgramChange is set; Cancel stops the action before
    // any field is stored.
    if (Options.ConfirmProgramChange != 0 && !Confirmed(BoxKind::Warning, question, Buttons::YesCancel))
        return false;
    // The fields first: a value outside its limits stops the action before anything is stored.
    if (view.storeFields && !view.storeFields()) return false;
    // The source selection is written after the fields, so a refused field leaves Sn-04 and Sn-08
    // untouched.
    StoreControlSelection(view.selection);
    return true;
}

void RunMainCommand(const char* handler) {
    if (Hooks().runCommand) Hooks().runCommand(handler);
}

int ModeSlot() {
    const int m = Project.ControlModeIndex;
    // Index into ModeValues; a ControlModeIndex outside VF..FLPG falls back to VF.
    return m >= VF && m <= FLPG ? m : VF;
}

// Returns the first match in table order, skips null entries, and returns null when none matches.
const ParameterEntry* FirstEntry(char letter, int number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->GroupLetter == letter && e->Number == number) return e;
    }
    return nullptr;
}

} // namespace

std::span<const WizardRow> WizardRows() {
    return kRows;
}

const WizardRow* WizardRowOf(char letter, int number) {
    // Linear search over the 26 rows; null when the code has no wizard row.
    for (const WizardRow& r : kRows)
        if (r.letter == letter && r.number == number) return &r;
    return nullptr;
}

void BindWizardForm(WizardFormTarget& target) {
    // r counts from 1 while the table index is r - 1; the 1-based number is what BindField and
    // MakeParameterCodeText receive.
    for (int r = 1; r <= Model.ParameterCount; ++r) {
        const ParameterEntry* e = Model.ParameterTable[r - 1].get();
        if (!e || e->SubLetter != 'n' || GroupLimit(e->GroupLetter, false) == 0) continue;
        const char letter = e->GroupLetter;
        const WizardRow* row = WizardRowOf(letter, e->Number);
        // Field, transmit check, title, unit: the wizard has no transmit buttons, so that binder
        // only checks the number.
        if (!row && !InGroupRange(letter, e->Number, false)) NotFound(letter, "FIELD");
        // Uses the transmit limit, so An_12, which has no row, passes and is skipped, while An_18
        // ends the program.
        if (!InGroupRange(letter, e->Number, true))
            NotFound(letter, letter == 'A' ? "TR-BUTTON" : "TR-Button");
        if (!row) continue;
        target.BindField(*row, r);
        // The title is the code text followed by the name, cut to at most 60 characters.
        target.SetTitle(*row, (MakeParameterCodeText(r) + e->Name).left(60));
        target.SetUnit(*row, e->Unit);
    }
}

ControlCodes ControlSelectionCodes(const ControlSelection& s) {
    ControlCodes c;
    // Bit 1 marks keypad run/stop and bit 0 a keypad reference; for example terminals with a
    // keypad reference give sn04 1.
    c.sn04 = (s.runStop == RunStopSource::Keypad ? 2 : 0) + (s.reference == ReferenceSource::Keypad ? 1 : 0);
    // Bits are set unless the source is communication; the same example gives sn08 3.
    c.sn08 = (s.runStop != RunStopSource::Communication ? 2 : 0) +
             (s.reference != ReferenceSource::Communication ? 1 : 0);
    return c;
}

ControlSelection ControlSelectionFromProject() {
    ControlSelection s;
    const ParameterEntry* sn04 = FirstEntry('S', 4);
    const ParameterEntry* sn08 = FirstEntry('S', 8);
    if (!sn04 || !sn08) return s;
    // Both values are read for the current control mode; if either parameter is missing, the
    // defaults of ControlSelection are returned.
    const int a = static_cast<int>(sn04->ModeValues[ModeSlot()]);
    const int b = static_cast<int>(sn08->ModeValues[ModeSlot()]);
    // Sn-08 picks communication first, then Sn-04 picks keypad over the alternative; sn04 2 with
    // sn08 3 gives keypad run/stop and an analog reference.
    s.runStop = (b & 2) == 0   ? RunStopSource::Communication
                : (a & 2) != 0 ? RunStopSource::Keypad
                               : RunStopSource::Terminals;
    s.reference = (b & 1) == 0   ? ReferenceSource::Communication
                  : (a & 1) != 0 ? ReferenceSource::Keypad
                                 : ReferenceSource::Analog;
    return s;
}

bool SetParameterValueByCode(char letter, int number, float value) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e || e->GroupLetter != letter || e->Number != number) continue;
        // Only the first matching entry changes, and only the slot for the current mode.
        float& slot = e->ModeValues[ModeSlot()];
        // ParametersModified is raised only for a real change, so storing an equal value leaves it
        // as it was.
        if (slot != value) {
            slot = value;
            Info.ParametersModified = 1;
        }
        return true;
    }
    return false;
}

void StoreControlSelection(const ControlSelection& selection) {
    const ControlCodes c = ControlSelectionCodes(selection);
    SetParameterValueByCode('S', 4, static_cast<float>(c.sn04));
    SetParameterValueByCode('S', 8, static_cast<float>(c.sn08));
}

// Stores the values into the project only, then offers to close.
void QuickSetupTransfer(const QuickSetupView& view) {
    if (!TakeValues(view, msg::kQsTransferAsk)) return;
    AskToClose(view, msg::kQsTransferred);
}

void QuickSetupTransmit(const QuickSetupView& view) {
    if (!TakeValues(view, msg::kQsTransferAsk)) return;
    // The values are stored first, so the write sends what the wizard holds.
    RunMainCommand("Writesettingstodrive1Click");
    AskToClose(view, msg::kQsExitAsk);
}

void QuickSetupSave(const QuickSetupView& view) {
    if (!TakeValues(view, msg::kQsSaveAsk)) return;
    RunMainCommand("SaveDriveFile1Click");
    AskToClose(view, msg::kQsExitAsk); // also after a cancelled save dialog
}

// Returns false whenever the wizard is not opened: busy link, no node chosen, a cancelled choice,
// or going online that did not succeed.
bool QuickSetupCommand(const std::function<void()>& showWizard) {
    LogEvent(QLatin1String(msg::kQuickSetupActivated));
    if (IsCommBusy()) return false;
    if (Link.IsOnline == 1) {
        // Online on a network, a node must be chosen before the wizard opens.
        if (Comm.ConnectionType != 0 && !ChooseNetworkNode()) return false;
    } else {
        // Without the hook the choice is 0, so the command stops at once.
        const int choice = Hooks().chooseQuickSetup ? Hooks().chooseQuickSetup() : 0;
        Link.QuickSetupChoice = choice;
        auto selectModel = [] {
            if (Hooks().showDriveSelection) Hooks().showDriveSelection();
            if (Hooks().updateStatusBar) Hooks().updateStatusBar();
            // A cancelled drive selection stops the command.
            return Project.DriveSetupCancelled != 1;
        };
        if (choice == 0) return false;
        if (choice == 1) {
            if (ShowMessage(BoxKind::Information, QLatin1String(msg::kQsSelectModel), Buttons::OkAbort) !=
                Answer::Ok)
                return false;
            if (!selectModel()) return false;
        } else if (choice == 2) {
            if (Confirmed(BoxKind::Confirmation, msg::kQsGoOnline, Buttons::YesNo)) {
                OnlineOfflineCommand();
                // Going online must actually succeed for the wizard to open.
                if (Link.IsOnline != 1) return false;
            } else {
                if (!Confirmed(BoxKind::Confirmation, msg::kQsCreateOffline, Buttons::YesNo)) return false;
                if (!selectModel()) return false;
            }
        }
    }
    // Opens the wizard and then refreshes the status bar; both steps are skipped when their
    // callbacks are missing.
    if (showWizard) showWizard();
    if (Hooks().updateStatusBar) Hooks().updateStatusBar();
    return true;
}

} // namespace voradi
