/*
 * Keeps one open editor window per group letter in a four-slot table and binds parameter-table
 * rows to it. BindGroupForm walks the 1-based rows and calls the four binders for every entry of
 * the group. Each binder goes through Target and does nothing when the second letter is not 'n' or
 * no window is registered. When the window lacks the component, the binder ends the program with a
 * message. Placeholder limits are resolved only after the whole loop.
 */
#include "editors/group_binding.h"

#include "editors/editor_messages.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <array>
#include <cmath>

namespace voradi {

// Cleared at the start of each MakeParameterCodeText call, so it is empty after a row that has no
// code.
QString ParameterCodeText;

namespace {

std::array<GroupFormTarget*, 4> windows{};

int WindowSlot(char letter) {
    switch (letter) {
    case 'A':
        return 0;
    case 'B':
        return 1;
    case 'C':
        return 2;
    case 'S':
        return 3;
    default:
        return -1;
    }
}

// The open window for the letters, nullptr when the letters name no editor or none is open.
GroupFormTarget* Target(char letter, char second) {
    // Only the second letter 'n' reaches a window; for any other letter the binders return
    // quietly.
    if (second != 'n') return nullptr;
    return GroupWindow(letter);
}

// Traced for group B and "FIELD": "TAG NUMBER GROUP " + 'B' + 'n' + ' ' + "FIELD" + " NOT FOUND!"
// gives "TAG NUMBER GROUP Bn FIELD NOT FOUND!".
[[noreturn]] void NotFound(char letter, const char* what) {
    EndProgram(QLatin1String(msg::kTagGroup) + QChar::fromLatin1(letter) + u'n' + u' ' + QLatin1String(what) +
               QStringLiteral(" NOT FOUND!"));
}

// Rows are 1-based: row 0 or a row past ParameterCount gives nullptr, and so does an empty table
// slot.
const ParameterEntry* EntryAt(int row) {
    if (row < 1 || row > Model.ParameterCount) return nullptr;
    return Model.ParameterTable[row - 1].get();
}

} // namespace

void RegisterGroupWindow(char letter, GroupFormTarget* window) {
    if (int s = WindowSlot(letter); s >= 0) windows[s] = window;
}

void UnregisterGroupWindow(char letter, GroupFormTarget* window) {
    // The slot is cleared only while it still holds this same window, so unregistering an old
    // window cannot drop a newer one.
    if (int s = WindowSlot(letter); s >= 0 && windows[s] == window) windows[s] = nullptr;
}

GroupFormTarget* GroupWindow(char letter) {
    const int s = WindowSlot(letter);
    return s >= 0 ? windows[s] : nullptr;
}

void BindGroupField(char letter, char second, int number, int row, int) {
    if (GroupFormTarget* w = Target(letter, second); w && !w->BindField(number, row))
        NotFound(letter, "FIELD");
}

void BindGroupTRButton(char letter, char second, int number, int row, int) {
    if (GroupFormTarget* w = Target(letter, second); w && !w->BindTransmitButton(number, row))
        NotFound(letter, letter == 'A' ? "TR-BUTTON" : "TR-Button");
}

void SetGroupFieldTitle(char letter, char second, int number, int row, int) {
    GroupFormTarget* w = Target(letter, second);
    if (!w) return;
    const ParameterEntry* e = EntryAt(row);
    // Code text plus name, cut to 56 characters; a missing entry leaves only the (then empty) code
    // text.
    const QString title = (MakeParameterCodeText(row) + (e ? e->Name : QString())).left(56);
    if (!w->SetTitle(number, title)) NotFound(letter, "TITLE");
}

void SetGroupFieldUnit(char letter, char second, int number, int row, int) {
    GroupFormTarget* w = Target(letter, second);
    if (!w) return;
    const ParameterEntry* e = EntryAt(row);
    if (!w->SetUnit(number, e ? e->Unit : QString())) NotFound(letter, "UNIT");
}

QString MakeParameterCodeText(int row) {
    const ParameterEntry* e = EntryAt(row);
    ParameterCodeText.clear();
    if (!e) return ParameterCodeText;
    if (e->InMode[0] == 0 && e->InMode[1] == 0 && e->InMode[2] == 0 && e->InMode[3] == 0)
        return ParameterCodeText;
    const QString letters = QString(QChar::fromLatin1(e->GroupLetter)) + QChar::fromLatin1(e->SubLetter);
    // Numbers of 100 or more are shown bare, e.g. 123 gives "123 "; smaller ones are padded to two
    // digits, e.g. group B, sub 'n', number 1 gives "Bn-01 ".
    if (e->Number >= 100)
        ParameterCodeText = QString::number(e->Number) + u' ';
    else
        ParameterCodeText = letters + u'-' + QStringLiteral("%1").arg(e->Number, 2, 10, QChar(u'0')) + u' ';
    return ParameterCodeText;
}

void BindGroupForm(char letter, char second) {
    for (int r = 1; r <= Model.ParameterCount; ++r) {
        const ParameterEntry* e = Model.ParameterTable[r - 1].get();
        // Null slots and entries of other groups are skipped, but r still counts them, so the row
        // numbers stay table positions.
        if (!e || e->GroupLetter != letter || e->SubLetter != second) continue;
        BindGroupField(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        BindGroupTRButton(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        SetGroupFieldTitle(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        SetGroupFieldUnit(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
    }
    ResolvePlaceholderLimits();
}

} // namespace voradi
