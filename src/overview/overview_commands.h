// The overview's commands: building a listing into the overview window, the main window's
// launchers (program memory, drive memory, modified parameters, keyword search, comparison),
// the click highlight and editing a listed parameter.
//
// The window is reached through OverviewView, which the overview window implements and
// installs with SetOverviewView; the commands run headless against any other implementation.
#pragma once

#include "overview/overview_listing.h"
#include "overview/overview_screen.h"

#include <QString>

#include <functional>
#include <vector>

namespace voradi {

class OverviewView {
public:
    virtual ~OverviewView() = default;
    virtual void SetCaption(const QString& caption) = 0;
    // Replaces the whole text (an empty list clears it); no line is highlighted afterwards.
    virtual void SetLines(const std::vector<ScreenLine>& lines) = 0;
    virtual void SetHint(const QString& hint) = 0;
    // The project's drive type and firmware in the header.
    virtual void SetHeader(const QString& driveType, const QString& firmware) = 0;
    // The second drive of the header (the comparison's drive), shown or hidden.
    virtual void SetSecondDrive(bool visible, const QString& driveType, const QString& firmware) = 0;
    virtual int LineCount() const = 0;
    virtual QString LineText(int line) const = 0;
    virtual void SetCaretLine(int line) = 0;
    // Highlights one line (style BreakPoint), giving the previous one its own style back; -1 only
    // removes the highlight.
    virtual void HighlightLine(int line) = 0;
    virtual void ShowModal() = 0;
    virtual void ShowModeless() = 0;
    // Back to the window's design state (layout, folding, text), without closing it.
    virtual void ResetToDesign() = 0;
};

// The installed window (nullptr when the overview is not part of this build).
void SetOverviewView(OverviewView* view);
OverviewView* CurrentOverviewView();

// Caption and event-log line by caption code (1, 2, 3, 4, 9); any other code changes nothing.
void Panel2_Comments(OverviewView& view, int code);

// Builds a program memory (kinds 0, 4), drive memory (1) or search (9) listing into the view;
// any other kind lists nothing. Sets OverviewNothingToShow when there is nothing to show.
void VIEWPARAMETERTABLE(OverviewView& view, OverviewKind kind, int slot, int32_t driveType);
// The modified parameters (program values that differ from their defaults).
void VIEWPARAMETERTABLE_DEFAULT(OverviewView& view, OverviewKind kind, int slot, int32_t driveType);
// The comparison of the drive's values (TransferValue) with program memory, without group S;
// shows the view non-modally, or the message that there is no difference. driveControlMode is
// not used.
void CompareDriveToProgram(OverviewView& view, int slot, int32_t programDriveType, int32_t driveControlMode,
                           int32_t driveFirmware, int32_t driveDriveType);

// The main window's launchers (each sets OverviewMode, tests the busy flag, sets the caption,
// builds and shows the window modally unless there is nothing to show).
void MemorySettings1Click();
void ShowModifiedParameters();
void ShowParametersForKeyword(const QString& keyword);
// The drive memory listing after the drive's values were read (OverviewMode already 1).
void ShowDriveOverview();

// A click on a line: in OverviewMode 0 and 9 every line but a group heading is highlighted.
void ViewTable2Click(OverviewView& view, int line);

// Opens the group editor of a letter by the editors' protocol with the highlight number and the
// page (-1: as designed); EditorValueChanged is cleared first.
using GroupEditorOpener = std::function<void(char letter, int highlight, int page)>;

// A double click on a line (line -1: no line). Nothing in the comparison; "Select parameter
// from list first!" without a line; nothing for a line that names no parameter; otherwise the
// editor of the parameter's group on its page, then RefreshOverviewAfterEdit.
void ViewTable2DblClick(OverviewView& view, int line, const GroupEditorOpener& openEditor);
// "Edit Parameter": refused while a report preview is open, else the double click.
void GOClick(OverviewView& view, int line, const GroupEditorOpener& openEditor);
// After an edit: program memory and search listings are rebuilt when a value changed (caret
// back on the same line number), and that line is highlighted; other views keep their text.
void RefreshOverviewAfterEdit(OverviewView& view, int line);

// "Exit": false (after its message) while a report preview is open.
bool OverviewMayClose();

} // namespace voradi
