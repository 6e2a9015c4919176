// The overview window's text: the lines of a listing with their styles and outline marks, and
// the comparison's header and line pairs.
#pragma once

#include "overview/overview_listing.h"

#include <QString>

#include <vector>

namespace voradi {

// Text styles of the overview's lines (by index, as the view's style list numbers them).
enum OverviewLineStyle : int {
    lsWhitespace = 0,   // black: parameter lines, program lines of the comparison
    lsString = 1,       // maroon: drive lines of the comparison
    lsHtmlParams = 11,  // blue: group headings
    lsBreakPoint = 13,  // white on red: the highlighted line
    lsTitleLine = 15,   // blue: "Program" and "Drive Setup"
    lsAdvancedPRM = 16, // grey: advanced parameters
};

// A group heading starts an outline block (shown expanded); its parameter lines are members.
enum class OutlineMark { None, Heading, Member };

struct ScreenLine {
    QString text;
    int style = lsWhitespace;
    OutlineMark outline = OutlineMark::None;
};

inline constexpr int kComparisonHeaderLines = 12;
inline constexpr int kComparisonFirmwareLength = 48;

// The lines of a program memory, drive memory, modified or search listing: each heading line
// (style 11, outline heading), each parameter line (member; style 16 for advanced entries). An
// empty parameter table gives the single line "No Parameters available!".
std::vector<ScreenLine> ListingScreenLines(const OverviewListing& listing);

// The comparison: the 12 header lines, then per group its heading and per parameter the program
// line (code, " [PRG] ", name padded to 55, program value; style 0) and the drive line (" [DRV] ",
// drive value; style 1), both outline members.
std::vector<ScreenLine> ComparisonScreenLines(const OverviewListing& listing);

} // namespace voradi
