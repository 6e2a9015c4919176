/*
 * Turns a built OverviewListing into the overview window's styled, outlined lines, reading nothing
 * but the listing. ListingScreenLines serves the single-value listings; ComparisonScreenLines
 * writes a fixed header, then a program and drive line per parameter.
 */
#include "overview/overview_screen.h"

#include "model/helpers.h"
#include "overview/overview_messages.h"

namespace voradi {

std::vector<ScreenLine> ListingScreenLines(const OverviewListing& listing) {
    std::vector<ScreenLine> lines;
    // A non-empty table whose filters leave no rows gives an empty vector, not this message.
    if (listing.tableEmpty) {
        lines.push_back({QLatin1String(msg::kNoParametersAvailable), lsWhitespace, OutlineMark::None});
        return lines;
    }
    lines.reserve(listing.rows.size());
    for (const OverviewRow& row : listing.rows) {
        if (row.type == OverviewRowType::GroupHeading)
            lines.push_back({row.heading, lsHtmlParams, OutlineMark::Heading});
        else
            lines.push_back(
                {row.LineText(), row.advanced ? lsAdvancedPRM : lsWhitespace, OutlineMark::Member});
    }
    return lines;
}

std::vector<ScreenLine> ComparisonScreenLines(const OverviewListing& listing) {
    // The standard-software text (29 characters) fits within the 48-character cut.
    const auto firmware = [](const QString& text) {
        return QLatin1String(msg::kComparisonFirmware) + text.left(kComparisonFirmwareLength);
    };
    // There are twelve entries, matching kComparisonHeaderLines; a change here needs that constant
    // changed with it.
    std::vector<ScreenLine> lines = {
        {QLatin1String(msg::kComparisonProgramTitle), lsTitleLine, OutlineMark::None},
        {QString(), lsWhitespace, OutlineMark::None},
        {QLatin1String(msg::kComparisonDriveType) + listing.driveTypeText, lsWhitespace, OutlineMark::None},
        {firmware(listing.firmwareText), lsWhitespace, OutlineMark::None},
        {QString(), lsWhitespace, OutlineMark::None},
        {QLatin1String(msg::kComparisonDriveTitle), lsTitleLine, OutlineMark::None},
        {QString(), lsWhitespace, OutlineMark::None},
        {QLatin1String(msg::kComparisonDriveType) + listing.driveDriveTypeText, lsWhitespace,
         OutlineMark::None},
        {firmware(listing.driveFirmwareText), lsWhitespace, OutlineMark::None},
        {QString(), lsWhitespace, OutlineMark::None},
        {QLatin1String(msg::kComparisonLegend), lsWhitespace, OutlineMark::None},
        {QStringLiteral("|"), lsWhitespace, OutlineMark::None},
    };
    for (const OverviewRow& row : listing.rows) {
        if (row.type == OverviewRowType::GroupHeading) {
            lines.push_back({row.heading, lsHtmlParams, OutlineMark::Heading});
            continue;
        }
        // The name is padded once and shared, so the program and drive values start in the same
        // column.
        const QString name = PadRight(row.name, kOverviewNameWidth);
        lines.push_back({row.code + QLatin1String(msg::kComparisonProgramMark) + name + row.valueText,
                         lsWhitespace, OutlineMark::Member});
        lines.push_back({row.code + QLatin1String(msg::kComparisonDriveMark) + name + row.driveValueText,
                         lsString, OutlineMark::Member});
    }
    return lines;
}

} // namespace voradi
