// The rows of the overview report, built from the overview's own listing (overview_listing.h):
// the report lists exactly the parameters and value texts the overview window shows, plus the
// drive type and firmware lines above them.
#pragma once

#include "overview/overview_listing.h"
#include "overview/report_document.h"

namespace voradi {

// Report rows of a listing: header rows (drive type and firmware; for the comparison those of
// the program and of the drive), "[GROUP: ...]" before each group and one row per parameter
// (four blanks, code, name padded to 55 | value | drive value). An empty parameter table gives
// the single row "No Parameters available!".
std::vector<ReportRow> ReportRowsOf(const OverviewListing& listing);

// The listing of kind (LastOverviewKind) as the report lists it, from the project's parameter
// table: 0 and 4 program memory, 1 drive memory, 2 comparison of drive and program memory (with
// group S), 5 modified parameters, 9 the search for Link.OverviewKeyword; any other kind lists
// nothing. The listing's warnings are shown (each after the system beep); an empty parameter
// table shows "Parameter List not present!".
OverviewListing ReportListing(int kind);

// Fills doc's rows for kind as above (title and headings are set by the caller).
void BuildOverviewReportRows(ReportDocument& doc, int kind);

// The whole report as printed: rows, title and headings by kind, "Project: " line and the
// project information lines, date and time.
ReportDocument PrintedOverviewReport(int kind);

} // namespace voradi
