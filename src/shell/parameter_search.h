// The parameter search: the "Search for parameter(s)" dialog's rules and the main window's
// search command. The dialog offers the last search text again (kept in SETUP/FHIS/SF across
// runs); starting a search builds the overview of the parameters whose names contain the text
// (several terms joined with "+"), which the overview window builds and shows.
#pragma once

#include <QString>

#include <array>

namespace voradi {

// The fixed suggestions of the search box.
inline constexpr std::array<const char*, 26> kSearchSuggestions = {
    "%",         "Acceleration", "Baseblock", "Bias",   "Control", "Deceleration", "Detection",
    "Display",   "Fault",        "Frequency", "Gain",   "Hz",      "Input",        "Language",
    "Limit",     "Mode",         "Motor",     "Offset", "Output",  "PID",          "Preset",
    "Reference", "Run",          "Torque",    "Trip",   "V/f"};

// The dialog left by starting a search (button or Enter): SearchAccepted := 1 and the text
// becomes LastSearchText. Closed otherwise: SearchAccepted := 0, LastSearchText unchanged.
void AcceptSearch(const QString& text);
void CloseSearch();

// The search result overview for LastSearchText: logs the search, sets OverviewKeyword and
// OverviewMode 9; while a drive operation runs nothing more; then the overview
// (Hooks().showParametersForKeyword).
void SearchForIt();

// "Search for parameters" (F5 and the status row's search button): the dialog, then the search
// when one was started.
void SearchCommand();

} // namespace voradi
