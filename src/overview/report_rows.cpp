/*
 * Turns the overview listing of a kind into report rows and assembles the printed report.
 * ReportListing builds the listing from the project's control-mode slot and drive type, then shows
 * its warnings. ReportRowsOf converts the listing into header, group and parameter rows, and
 * BuildOverviewReportRows joins the two steps. PrintedOverviewReport adds the kind texts, the
 * project line, the user information and the stamp to those rows.
 */
#include "overview/report_rows.h"

#include "model/helpers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "overview/overview_messages.h"

namespace voradi {

namespace {

ReportRow Row(ReportRowKind kind, const QString& first, const QString& second = {},
              const QString& third = {}) {
    return ReportRow{kind, {first, second, third}};
}

// The report words a list warning its own way: the listings of program or drive memory and the
// search name the parameter by group letter and number ("S11"), the modified-parameter and the
// comparison reports by group letter, " NO. " and number ("S NO. 11"). Each follows a beep.
void ShowReportWarnings(const OverviewListing& listing, bool withNo) {
    for (const OverviewListing::Warning& w : listing.warningParts) {
        QString text = QLatin1String(w.prefix) + QChar::fromLatin1(w.groupLetter);
        if (withNo) text += QLatin1String(msg::kOverviewSettingNumber);
        text += QString::number(w.number);
        // Each warning gets its own beep and its own box, so several warnings mean several dialogs
        // in a row.
        Ui().Beep();
        ShowMessage(BoxKind::Warning, text, Buttons::Ok);
    }
}

} // namespace

std::vector<ReportRow> ReportRowsOf(const OverviewListing& listing) {
    std::vector<ReportRow> rows;
    // An empty table yields just one row with the no-parameters text and no header lines.
    if (listing.tableEmpty) {
        rows.push_back(Row(ReportRowKind::Parameter, QLatin1String(msg::kNoParametersAvailable)));
        return rows;
    }
    // Comparison lists the drive type and firmware of both program and drive, each pair followed
    // by a blank row, for six header rows. Every other kind has one pair and two blank rows, for
    // four.
    if (listing.kind == okComparison) {
        rows.push_back(
            Row(ReportRowKind::Header, QStringLiteral("Program Drive Type: ") + listing.driveTypeText));
        rows.push_back(
            Row(ReportRowKind::Header, QStringLiteral("Firmware Version: ") + listing.firmwareText));
        rows.push_back(Row(ReportRowKind::Header, {}));
        rows.push_back(
            Row(ReportRowKind::Header, QStringLiteral("Drive Type: ") + listing.driveDriveTypeText));
        rows.push_back(
            Row(ReportRowKind::Header, QStringLiteral("Firmware Version: ") + listing.driveFirmwareText));
        rows.push_back(Row(ReportRowKind::Header, {}));
    } else {
        rows.push_back(Row(ReportRowKind::Header, QStringLiteral("Drive Type: ") + listing.driveTypeText));
        rows.push_back(
            Row(ReportRowKind::Header, QStringLiteral("Firmware Version: ") + listing.firmwareText));
        rows.push_back(Row(ReportRowKind::Header, {}));
        rows.push_back(Row(ReportRowKind::Header, {}));
    }
    for (const OverviewRow& row : listing.rows) {
        if (row.type == OverviewRowType::GroupHeading) {
            rows.push_back(Row(ReportRowKind::Group, QLatin1Char('[') + row.heading + QLatin1Char(']')));
        } else {
            // The code and the name, padded to kOverviewNameWidth, follow a four-space indent; the
            // renderer drops the padding's trailing blanks. Only comparison fills the third cell.
            rows.push_back(Row(ReportRowKind::Parameter,
                               QStringLiteral("    ") + row.code + PadRight(row.name, kOverviewNameWidth),
                               row.valueText, listing.kind == okComparison ? row.driveValueText : QString()));
        }
    }
    return rows;
}

OverviewListing ReportListing(int kind) {
    const int slot = Project.ControlModeIndex;
    const int32_t driveType = Project.DriveTypeCode;
    OverviewListing listing;
    switch (kind) {
    case okProgramMemory:
    // The refresh kind builds the same program-memory listing.
    case okProgramMemoryRefresh:
        listing = BuildParameterListing(okProgramMemory, slot, driveType);
        break;
    case okDriveMemory:
        listing = BuildParameterListing(okDriveMemory, slot, driveType);
        break;
    case okComparison:
        listing =
            BuildComparisonListing(slot, driveType, Project.ScannedFirmware, Project.ScannedDriveType, true);
        break;
    case okModified:
        listing = BuildModifiedListing(okProgramMemory, slot, driveType);
        break;
    case okSearch:
        listing = BuildParameterListing(okSearch, slot, driveType, Link.OverviewKeyword);
        break;
    default:
        // For any other kind the listing is still built, but its rows are cleared and the function
        // returns before any warning is shown.
        listing = BuildParameterListing(static_cast<OverviewKind>(kind), slot, driveType);
        listing.rows.clear();
        return listing;
    }
    if (listing.tableEmpty)
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kParameterListMissing));
    else
        ShowReportWarnings(listing, kind == okModified || kind == okComparison);
    return listing;
}

void BuildOverviewReportRows(ReportDocument& doc, int kind) {
    const OverviewListing listing = ReportListing(kind);
    doc.rows = ReportRowsOf(listing);
    // ReportRowsOf adds header rows even for an emptied listing, so a kind without texts has them
    // removed here.
    if (TextsForKind(kind) == std::nullopt) { // no rows for an unknown kind
        doc.rows.clear();
    }
}

ReportDocument PrintedOverviewReport(int kind) {
    ReportDocument doc;
    BuildOverviewReportRows(doc, kind);
    ApplyKindTexts(doc, kind);
    // Only this printed report sets the project line and user information; ExportOverview itself
    // applies just the kind texts and the stamp.
    doc.projectLine = ReportProjectLine(Info.ProjectName);
    doc.userInfo.clear();
    // Both limits bound the loop, so an InfoLineCount above kInfoLines never reads past
    // ProjectInfoLines.
    for (int i = 0; i < Info.InfoLineCount && i < kInfoLines; ++i)
        doc.userInfo << Info.ProjectInfoLines[static_cast<size_t>(i)];
    StampReport(doc);
    return doc;
}

} // namespace voradi
