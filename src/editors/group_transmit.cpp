/*
 * Sends a group editor's values to the drive, either a whole group or one row, and keeps program
 * memory unchanged across the send. Each transmit marks the link busy, snapshots program memory
 * with ProgramMemoryBackup, asks the editor view to store its shown values, sends through the
 * EditorLink handlers, and then restores the snapshot. The view callbacks are optional; Call skips
 * any that are empty. The Cn group also hides Cn-02..Cn-08 from the send by emptying their
 * firmware sets, and VfPatternLocked decides from Sn-02 whether those fields are locked.
 */
#include "editors/group_transmit.h"

#include "editors/editor_messages.h"
#include "editors/editor_services.h"
#include "editors/field_logic.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <array>
#include <cmath>

namespace voradi {

namespace {

// Any control mode index outside VF..FLPG falls back to the VF slot, so ModeValues is never
// indexed out of range.
int ModeSlot() {
    const int m = Project.ControlModeIndex;
    return m >= VF && m <= FLPG ? m : VF;
}

// False when no handler is installed, so a missing link blocks every send.
bool CheckDrive() {
    auto& s = EditorLink();
    return s.CheckDriveMatchesProject && s.CheckDriveMatchesProject(1);
}

bool SendGroup(char letter) {
    auto& s = EditorLink();
    if (!s.TransmitParameterGroups) return false;
    // The group is always sent with sub-letter 'n'; the two Link flags become booleans, and any
    // nonzero value means true.
    return s.TransmitParameterGroups(letter, 'n', Project.ControlModeIndex, Link.KvaMismatchAccepted != 0,
                                     Link.KvaSameBand != 0);
}

void HideTransfer() {
    if (auto& h = EditorLink().HideTransferWindow) h();
}

void ClearAbort() {
    if (auto& h = EditorLink().ClearTransferAborted) h();
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

void Call(const std::function<void(bool)>& f, bool on) {
    if (f) f(on);
}

// The Cn editor's custom-pattern rule: Cn-02..Cn-08 take part only when the drive itself reports
// the custom V/f pattern. They are left out of this one transmit by emptying their firmware sets
// for its duration; the sets are put back afterwards, so the entries stay active for the rest of
// the run.
void SendCnGroup() {
    if (!CheckDrive()) return;
    auto& s = EditorLink();
    const bool custom = s.IsCustomVFPattern && s.IsCustomVFPattern();
    std::array<ParameterEntry*, 7> pattern{};
    std::array<FirmwareSetBits, 7> saved{};
    // Index n - 2 maps Cn-02..Cn-08 onto array slots 0..6; a number with no table row leaves its
    // slot null.
    for (int n = 2; n <= 8; ++n) {
        const int row = FindParameterRow('C', n);
        if (row == 0) continue;
        pattern[n - 2] = Model.ParameterTable[row - 1].get();
        // Every found entry is saved, even when it is not emptied, so the restore loop below can
        // treat all slots alike.
        saved[n - 2] = pattern[n - 2]->FirmwareSet;
        if (!custom) pattern[n - 2]->FirmwareSet.reset();
    }
    // The return value is ignored; the firmware sets are put back whether or not the send ran.
    SendGroup('C');
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i]) pattern[i]->FirmwareSet = saved[i];
}

} // namespace

void ProgramMemoryBackup::Take() {
    // The slot is fixed here, so Restore writes back into the same slot that was read.
    slot_ = ModeSlot();
    values_.assign(static_cast<size_t>(Model.ParameterCount), 0.0f);
    // A null table entry keeps 0.0 in its position, and Restore skips that position.
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (const ParameterEntry* e = Model.ParameterTable[i].get()) values_[i] = e->ModeValues[slot_];
}

void ProgramMemoryBackup::Restore() const {
    // Bounded by both sizes in case the table's count changed between Take and Restore.
    const int n = std::min(static_cast<int>(values_.size()), Model.ParameterCount);
    for (int i = 0; i < n; ++i)
        if (ParameterEntry* e = Model.ParameterTable[i].get()) e->ModeValues[slot_] = values_[i];
}

void TransmitGroup(char letter, const EditorTransmitView& view) {
    // Marked busy before the values are stored, and cleared on every exit path below.
    Link.CommBusy = 1;
    ProgramMemoryBackup backup;
    backup.Take();
    if (!view.StoreFields()) {
        // A refused value may already have stored other fields, so program memory is rolled back
        // before returning.
        backup.Restore();
        Link.CommBusy = 0;
        return;
    }
    ClearAbort();
    Call(view.EnableButtons, false);
    if (letter == 'C') {
        // The lock is applied before the Cn send, and SendCnGroup runs its own drive check.
        Call(view.ApplyVfPatternLock);
        SendCnGroup();
    } else if (CheckDrive()) {
        SendGroup(letter);
    }
    HideTransfer();
    Call(view.EnableButtons, true);
    // Restoring only after the send lets the send see the stored values, while program memory ends
    // as it was before.
    backup.Restore();
    Link.CommBusy = 0;
}

void TransmitSingle(int row, const EditorTransmitView& view) {
    // Row 0, an out-of-range row or an empty slot does nothing; an unbound transmit button has row
    // 0.
    if (row < 1 || row > Model.ParameterCount || !Model.ParameterTable[row - 1]) return;
    const ParameterEntry& entry = *Model.ParameterTable[row - 1];
    if (entry.Hidden != 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kMonitorParameter));
        Call(view.ApplyVfPatternLock);
        return;
    }
    if (!RowUsable(entry)) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNoAdvancedPermission));
        Call(view.ApplyVfPatternLock);
        return;
    }
    if (Link.IsOnline == 0) {
        // Any answer other than Yes returns at once, before anything is stored.
        if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kEditorGoOnline), Buttons::YesNo) != Answer::Yes)
            return;
        Call(EditorLink().ShowCommSetup);
        Call(EditorLink().ShowNetworkingBar, Comm.ConnectionType != 0);
    }
    Link.CommBusy = 1;
    ProgramMemoryBackup backup;
    backup.Take();
    if (!view.StoreFields()) {
        backup.Restore();
        Link.CommBusy = 0;
        Call(view.ApplyVfPatternLock);
        return;
    }
    ClearAbort();
    Call(view.EnableButtons, false);
    Call(view.EnableClickedButton, false);
    // The row goes to the handler as a 1-based table row, together with the current control mode
    // index.
    if (CheckDrive())
        if (auto& send = EditorLink().TransmitSingleParameter) send(row, Project.ControlModeIndex);
    HideTransfer();
    Call(view.EnableButtons, true);
    backup.Restore();
    Link.CommBusy = 0;
    Call(view.EnableClickedButton, true);
    Call(view.ApplyVfPatternLock);
}

int FindParameterRow(char letter, int number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        // Only sub-letter 'n' entries match; with duplicates, the first one in table order wins.
        if (e && e->GroupLetter == letter && e->SubLetter == 'n' && e->Number == number) return i + 1;
    }
    return 0;
}

bool VfPatternLocked() {
    const int row = FindParameterRow('S', 2);
    if (row == 0) return false;
    const float v = Model.ParameterTable[row - 1]->ModeValues[ModeSlot()];
    // Rounded before comparing: for example, 3.4 rounds to 3 and locks the fields, while 3.6
    // rounds to 4 and does not; without an Sn-02 row the fields stay unlocked.
    return std::nearbyint(static_cast<double>(v)) < 4;
}

} // namespace voradi
