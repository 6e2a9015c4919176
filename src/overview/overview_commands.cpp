/*
 * Runs the overview's commands against the window installed in gView. A launcher first stores its
 * OverviewMode in Link. Then, unless communication is busy or no window is installed, it sets the
 * caption through Panel2_Comments, builds a listing and shows the window modally, unless
 * OverviewNothingToShow was set on the way. The click, double-click and refresh handlers later
 * read OverviewMode to decide what they may do. OverviewStatus() holds the line count, the last
 * kind and the preview flag shared with the window.
 */
#include "overview/overview_commands.h"

#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "overview/overview_edit.h"
#include "overview/overview_messages.h"
#include "shell/main_frame.h"

namespace voradi {
namespace {

OverviewView* gView = nullptr;

// Common start of a listing: nothing-to-show cleared, second drive hidden, kind remembered, text
// cleared.
void StartListing(OverviewView& view, OverviewKind kind) {
    // Clears OverviewNothingToShow first, so only the listing now being built can set it again.
    OverviewState& state = OverviewStatus();
    state.OverviewNothingToShow = 0;
    view.SetSecondDrive(false, {}, {});
    state.LastOverviewKind = kind;
    view.SetLines({});
    state.OverviewLineCount = 0;
    view.SetHint(QLatin1String(msg::kOverviewHint));
}

// Shows the listing's header, warnings and lines; false (after the warning and the single line)
// when the parameter table is empty.
bool ShowListing(OverviewView& view, const OverviewListing& listing) {
    OverviewState& state = OverviewStatus();
    // With an empty parameter table the listing's lines are still shown, but without header or
    // warnings. NothingToShow then keeps the launcher from opening the window.
    if (listing.tableEmpty) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kParameterListMissing), Buttons::Ok);
        const auto lines = ListingScreenLines(listing);
        view.SetLines(lines);
        state.OverviewLineCount = static_cast<int32_t>(lines.size());
        state.OverviewNothingToShow = 1;
        return false;
    }
    view.SetHeader(listing.driveTypeText, listing.firmwareText);
    ShowListingWarnings(listing);
    const auto lines = ListingScreenLines(listing);
    view.SetLines(lines);
    state.OverviewLineCount = static_cast<int32_t>(lines.size());
    return true;
}

// Used only by the launchers; CompareDriveToProgram shows its window itself, non-modally.
void ShowUnlessNothing(OverviewView& view) {
    if (OverviewStatus().OverviewNothingToShow == 0) view.ShowModal();
}

} // namespace

void SetOverviewView(OverviewView* view) {
    gView = view;
}
OverviewView* CurrentOverviewView() {
    return gView;
}

void Panel2_Comments(OverviewView& view, int code) {
    const char* caption = nullptr;
    const char* log = nullptr;
    // Caption and log text are chosen together; an unknown code returns before touching either.
    switch (code) {
    case 1:
        caption = msg::kCaptionProgramMemory, log = msg::kLogProgramMemory;
        break;
    case 2:
        caption = msg::kCaptionDriveMemory, log = msg::kLogDriveMemory;
        break;
    case 3:
        caption = msg::kCaptionComparison, log = msg::kLogComparison;
        break;
    case 4:
        caption = msg::kCaptionModified, log = msg::kLogModified;
        break;
    case 9:
        caption = msg::kCaptionSearch, log = msg::kLogSearch;
        break;
    default:
        return;
    }
    view.SetCaption(QLatin1String(caption));
    LogEvent(QLatin1String(log));
}

void VIEWPARAMETERTABLE(OverviewView& view, OverviewKind kind, int slot, int32_t driveType) {
    StartListing(view, kind);
    const OverviewListing listing = BuildParameterListing(kind, slot, driveType, Link.OverviewKeyword);
    if (!ShowListing(view, listing)) return;
    // Only a search reports zero rows; an empty program or drive memory listing is still shown.
    if (kind == okSearch && listing.ParameterRowCount() == 0) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kNoSearchMatch), Buttons::Ok);
        OverviewStatus().OverviewNothingToShow = 1;
    }
}

void VIEWPARAMETERTABLE_DEFAULT(OverviewView& view, OverviewKind kind, int slot, int32_t driveType) {
    StartListing(view, kind);
    const OverviewListing listing = BuildModifiedListing(kind, slot, driveType);
    if (!ShowListing(view, listing)) return;
    // Zero rows means every program value equals its default, which is reported as a message
    // instead of an empty window.
    if (listing.ParameterRowCount() == 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNoModifiedParameters), Buttons::Ok);
        OverviewStatus().OverviewNothingToShow = 1;
    }
}

void CompareDriveToProgram(OverviewView& view, int slot, int32_t programDriveType, int32_t driveControlMode,
                           int32_t driveFirmware, int32_t driveDriveType) {
    (void)driveControlMode;
    // Not StartListing: the comparison keeps no hint and shows the second drive, which
    // StartListing would hide.
    OverviewState& state = OverviewStatus();
    state.OverviewNothingToShow = 0;
    state.LastOverviewKind = okComparison;
    view.SetHint(QString());
    view.SetLines({});
    const OverviewListing listing =
        BuildComparisonListing(slot, programDriveType, driveFirmware, driveDriveType, false);
    view.SetHeader(listing.driveTypeText, listing.firmwareText);
    view.SetSecondDrive(true, listing.driveDriveTypeText, listing.driveFirmwareText);
    ShowListingWarnings(listing);
    const auto lines = ComparisonScreenLines(listing);
    view.SetLines(lines);
    state.OverviewLineCount = static_cast<int32_t>(lines.size());
    // The caption and the window come only when differences exist; with none, the lines are still
    // set but the window stays closed.
    if (listing.ParameterRowCount() == 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNoDifferences), Buttons::Ok);
        state.OverviewNothingToShow = 1;
        return;
    }
    Panel2_Comments(view, 3);
    view.ShowModeless();
}

void MemorySettings1Click() {
    // The mode is stored even when the command then returns, so later clicks see the mode of the
    // last launcher.
    Link.OverviewMode = 0;
    if (IsCommBusy() || !gView) return;
    Panel2_Comments(*gView, 1);
    VIEWPARAMETERTABLE(*gView, okProgramMemory, Project.ControlModeIndex, Project.DriveTypeCode);
    ShowUnlessNothing(*gView);
}

void ShowModifiedParameters() {
    Link.OverviewMode = 5;
    if (IsCommBusy() || !gView) return;
    // The window is reset before the caption and text are set, so the reset cannot wipe the new
    // text.
    gView->ResetToDesign();
    Panel2_Comments(*gView, 4);
    VIEWPARAMETERTABLE_DEFAULT(*gView, okModified, Project.ControlModeIndex, Project.DriveTypeCode);
    ShowUnlessNothing(*gView);
}

void ShowParametersForKeyword(const QString& keyword) {
    Link.OverviewKeyword = keyword;
    Link.OverviewMode = 9;
    if (IsCommBusy() || !gView) return;
    Panel2_Comments(*gView, 9);
    VIEWPARAMETERTABLE(*gView, okSearch, Project.ControlModeIndex, Project.DriveTypeCode);
    ShowUnlessNothing(*gView);
}

void ShowDriveOverview() {
    // Unlike the other launchers, it neither stores a mode nor tests the busy flag.
    if (!gView) return;
    Panel2_Comments(*gView, 2);
    VIEWPARAMETERTABLE(*gView, okDriveMemory, Project.ControlModeIndex, Project.DriveTypeCode);
    ShowUnlessNothing(*gView);
}

void ViewTable2Click(OverviewView& view, int line) {
    // Highlighting happens only in modes 0 and 9, and lines starting with 'G' are left as they
    // are.
    if (Link.OverviewMode != 0 && Link.OverviewMode != 9) return;
    if (line < 0 || line >= view.LineCount()) return;
    if (view.LineText(line).startsWith(QLatin1Char('G'))) return;
    view.HighlightLine(line);
}

void ViewTable2DblClick(OverviewView& view, int line, const GroupEditorOpener& openEditor) {
    // Mode 2 ignores double clicks entirely, before the line is even checked.
    if (Link.OverviewMode == 2) return;
    if (line < 0 || line >= view.LineCount()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kSelectParameterFirst), Buttons::Ok);
        return;
    }
    const auto target = ParseOverviewLine(view.LineText(line));
    if (!target) return;
    // Cleared before the editor opens, so RefreshOverviewAfterEdit sees only a change made by this
    // edit. The refresh runs even when openEditor is empty.
    Info.EditorValueChanged = 0;
    if (openEditor) openEditor(target->letter, target->number, EditorPageFor(target->letter, target->number));
    RefreshOverviewAfterEdit(view, line);
}

void GOClick(OverviewView& view, int line, const GroupEditorOpener& openEditor) {
    if (OverviewStatus().OverviewPreviewOpen != 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kOverviewClosePreview), Buttons::Ok);
        return;
    }
    ViewTable2DblClick(view, line, openEditor);
}

void RefreshOverviewAfterEdit(OverviewView& view, int line) {
    OverviewKind kind;
    // Program memory is rebuilt with its refresh kind. Modes other than 0 and 9 return without
    // touching the highlight.
    if (Link.OverviewMode == 0)
        kind = okProgramMemoryRefresh;
    else if (Link.OverviewMode == 9)
        kind = okSearch;
    else
        return;
    if (Info.EditorValueChanged != 0) {
        // Rebuilding replaces the whole text and removes the highlight, so caret and highlight are
        // put back afterwards. If the listing changed length, the same line number may now hold a
        // different line.
        VIEWPARAMETERTABLE(view, kind, Project.ControlModeIndex, Project.DriveTypeCode);
        view.SetCaretLine(line);
    }
    view.HighlightLine(line);
}

bool OverviewMayClose() {
    // Closing is refused only while a report preview is open.
    if (OverviewStatus().OverviewPreviewOpen == 0) return true;
    ShowMessage(BoxKind::Information, QLatin1String(msg::kOverviewClosePreview), Buttons::Ok);
    return false;
}

} // namespace voradi
