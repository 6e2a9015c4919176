/*
 * Maps a line of overview text to the parameter it names, and a group's parameter number to its
 * editor page. ParseOverviewLine reads the group letter, sub letter and number from fixed columns
 * and looks them up in Model.ParameterTable. EditorPageFor looks the letter and number up in
 * kPages.
 */
#include "overview/overview_edit.h"

#include "model/state.h"

#include <algorithm>
#include <array>

namespace voradi {
namespace {

struct PageRange {
    char letter;
    int first;
    int last;
    int page;
};

// clang-format off
constexpr std::array<PageRange, 40> kPages = {{
    {'B', 1, 4, 0}, {'B', 5, 6, 1}, {'B', 7, 7, 2}, {'B', 8, 9, 3}, {'B', 10, 10, 4}, {'B', 11, 12, 5},
    {'B', 13, 22, 6}, {'B', 23, 26, 7},
    {'C', 1, 8, 0}, {'C', 9, 9, 1}, {'C', 10, 13, 2}, {'C', 14, 15, 3}, {'C', 16, 19, 4}, {'C', 20, 20, 5},
    {'C', 21, 22, 6}, {'C', 23, 25, 7}, {'C', 26, 27, 8}, {'C', 28, 28, 9}, {'C', 30, 30, 9}, {'C', 31, 31, 10},
    {'C', 32, 33, 11}, {'C', 36, 36, 12}, {'C', 37, 37, 13}, {'C', 38, 42, 14}, {'C', 43, 44, 15},
    {'C', 45, 52, 16}, {'C', 58, 60, 17}, {'C', 62, 62, 18}, {'C', 63, 63, 19},
    {'S', 1, 1, 0}, {'S', 2, 2, 1}, {'S', 3, 3, 2}, {'S', 4, 9, 3}, {'S', 10, 14, 4}, {'S', 15, 22, 5},
    {'S', 23, 24, 6}, {'S', 25, 25, 7}, {'S', 26, 27, 8}, {'S', 30, 37, 9}, {'S', 38, 38, 10},
}};
// clang-format on

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<OverviewLineTarget> ParseOverviewLine(const QString& line) {
    // The line needs a group letter at column 0, 'N' or 'n' at column 1 and at least two digits
    // from column 3; column 2 is not checked. "CN012 ..." gives number 12.
    if (line.size() < 5 || !IsDigit(line[3]) || !IsDigit(line[4])) return std::nullopt;
    const QChar group = line[0];
    const QChar sub = line[1];
    if (group != u'A' && group != u'B' && group != u'C' && group != u'S') return std::nullopt;
    if (sub != u'N' && sub != u'n') return std::nullopt;
    int end = 3;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    // More than five digits is rejected, which also keeps toInt within int range.
    if (end - 3 > 5) return std::nullopt; // no such number
    const int number = line.mid(3, end - 3).toInt();
    // A linear scan over the filled table entries; the first match wins and is returned with its
    // index.
    const int count = std::min(Model.ParameterCount, kMaxParameters);
    for (int i = 0; i < count; ++i) {
        const ParameterEntry* entry = Model.ParameterTable[static_cast<size_t>(i)].get();
        if (!entry) continue;
        if (entry->GroupLetter == group.toLatin1() && entry->SubLetter == sub.toLatin1() &&
            entry->Number == number)
            return OverviewLineTarget{entry->GroupLetter, number, i};
    }
    return std::nullopt;
}

int EditorPageFor(char letter, int number) {
    // Ranges are inclusive and searched in order. Numbers in gaps, such as C 29 or C 34, and any
    // group without ranges, such as A, give -1. C 30 shares page 9 with C 28.
    for (const PageRange& range : kPages)
        if (range.letter == letter && number >= range.first && number <= range.last) return range.page;
    return -1;
}

} // namespace voradi
