// Editing a listed parameter: which entry a line of the overview names, and the page of its
// group editor that holds it.
#pragma once

#include <QString>

#include <optional>

namespace voradi {

struct OverviewLineTarget {
    char letter = 0;     // 'A', 'B', 'C' or 'S'
    int number = 0;      // the parameter number
    int entryIndex = -1; // 0-based position in Model.ParameterTable
};

// The parameter a line names: its first two characters are the group code ("A".."S" and "N" or
// "n"), its fourth character starts the number (at least two digits; all digits up to the next
// non-digit are read, so "An-100 " names An-100, never An-10). The first entry of the parameter
// table with that group and number; nothing for a heading, a header or any other line.
std::optional<OverviewLineTarget> ParseOverviewLine(const QString& line);

// The page of the group editor (Bn, Cn, Sn) that holds a parameter number; -1 leaves the page as
// the editor opens it (the An editor, and numbers the editors do not show).
int EditorPageFor(char letter, int number);

} // namespace voradi
