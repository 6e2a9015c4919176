// Progress of a parameter transfer and the user's abort request ("Data Transfer" window).
//
// The transfer calls the operations below; they keep the state (Link.TransferAborted,
// TransferWindowHidden, TransferTotalSteps) and forward what is seen to the registered view, the
// progress window of the GUI (tests register a fake or none). The window's own handlers (Abort
// button, closing, losing the focus) are here too, so every abort path works without widgets.
#pragma once

#include <QString>

namespace voradi {

class TransferProgressView {
public:
    virtual ~TransferProgressView() = default;
    virtual void ShowInFront() = 0; // visible, raised and activated
    virtual void HideWindow() = 0;
    virtual void SetTitle(const QString& text) = 0;
    virtual void SetProgress(int percent, const QString& valueText, const QString& name) = 0;
};

// Registers the window (not owned; nullptr unregisters).
void SetTransferProgressView(TransferProgressView* view);
TransferProgressView* RegisteredTransferProgressView();

// TransferWindowHidden := 0, the window visible and in front.
void ShowTransferWindow();
// TransferWindowHidden := 1, the window hidden (losing the focus then asks nothing).
void HideTransferWindow();
// The title line, e.g. "Receiving Parameters from the DO5146".
void SetInfo(const QString& text);
// TransferTotalSteps := total (the minimum is not used).
void SetStatusMinMax(int minimum, int total);
// Step position of TransferTotalSteps: the bar shows the rounded percentage, the window the
// entry's value text and name. Does nothing while no total is set.
void SetBar(int position, const QString& valueText, const QString& name);

// Handlers of the window.
void TransferAbortClick();        // the Abort button: TransferAborted := 1
void TransferWindowClosed();      // the window was closed: abort, beep, "Data Transfer Aborted"
void TransferWindowDeactivated(); // another window took the focus: "Abort Data Transfer?"
bool TransferQuestionOpen();      // true while one of the handlers' boxes is shown

} // namespace voradi
