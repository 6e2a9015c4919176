// What each group editor window carries: its pages and, per parameter number, the components of
// the row (value field, title label, unit label, transmit button) by their object names. The
// tables themselves are generated together with the window layouts (group_rows_data.h).
#pragma once

#include <span>

namespace voradi {

struct GroupPage {
    const char* title;
};

struct GroupRow {
    int number;
    int page;            // index in ParameterTabs
    bool list;           // list box (List entries) instead of an edit box
    bool checkOnLeave;   // numeric field clamped and filtered while typing
    bool blockBackspace; // list boxes that discard the backspace key
    const char* field;
    const char* title;
    const char* unit;
    const char* transmit;
};

struct GroupForm {
    char letter;           // 'A', 'B', 'C', 'S'
    const char* className; // "TGroupAn", ...
    const char* caption;   // "DO5146 An Parameters", ...
    const char* groupCode; // "An", ...
    std::span<const GroupPage> pages;
    std::span<const GroupRow> rows;

    const GroupRow* Row(int number) const {
        for (const GroupRow& r : rows)
            if (r.number == number) return &r;
        return nullptr;
    }
};

// The form of a group letter, nullptr for any other letter.
const GroupForm* GroupFormOf(char letter);

} // namespace voradi
