// Sending from a group editor: the whole group (Transmit Group) or one row (its transmit button).
//
// A transmit stores the values the window shows, sends them, and puts program memory back as it
// was, so that sending alone never changes program memory. The editors keep their own copy of
// program memory for this (ProgramMemoryBackup): the entries' TransferValue holds the values last
// read from the drive or a file, which the overview and reports show, and a transmit leaves it
// alone.
#pragma once

#include <functional>
#include <vector>

namespace voradi {

// Program memory (the value slot of the control mode in force) of every parameter entry.
class ProgramMemoryBackup {
public:
    void Take();
    void Restore() const;

private:
    int slot_ = 0;
    std::vector<float> values_;
};

// What a transmit needs of the editor window.
struct EditorTransmitView {
    // Stores the shown values in program memory; false when a value was refused (outside its
    // limits, already reported) and nothing was stored.
    std::function<bool()> StoreFields;
    // Enables or disables Transmit, ESCCANCEL and F3OK.
    std::function<void(bool)> EnableButtons;
    // Enables or disables the transmit button that was clicked (single transmit).
    std::function<void(bool)> EnableClickedButton;
    // The Cn editor's V/f pattern lock; empty for the other editors.
    std::function<void()> ApplyVfPatternLock;
};

// Transmit Group of the editor of `letter`.
void TransmitGroup(char letter, const EditorTransmitView& view);

// The transmit button of the row bound to 1-based table row `row`.
void TransmitSingle(int row, const EditorTransmitView& view);

// The Cn editor's V/f pattern rules.
// Rows (1-based) of the V/f curve selection Sn-02 and of Cn-02..Cn-08, found by group and
// number; 0 when the table has no such entry.
int FindParameterRow(char letter, int number);
// True when the program-memory value of Sn-02 selects a fixed curve (below 4): the seven V/f
// fields are then locked.
bool VfPatternLocked();

} // namespace voradi
