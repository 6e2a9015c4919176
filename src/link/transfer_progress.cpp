#include "link/transfer_progress.h"

#include "link/comm_messages.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <algorithm>
#include <cmath>

namespace voradi {
namespace {

TransferProgressView* view = nullptr;
// Set while a box of the window's handlers is shown: the box takes the focus from the window,
// and that must not ask again.
bool questionOpen = false;

struct QuestionGuard {
    QuestionGuard() { questionOpen = true; }
    ~QuestionGuard() { questionOpen = false; }
};

} // namespace

void SetTransferProgressView(TransferProgressView* v) {
    view = v;
}
TransferProgressView* RegisteredTransferProgressView() {
    return view;
}

void ShowTransferWindow() {
    Link.TransferWindowHidden = 0;
    if (view) view->ShowInFront();
}

void HideTransferWindow() {
    Link.TransferWindowHidden = 1;
    if (view) view->HideWindow();
}

void SetInfo(const QString& text) {
    if (view) view->SetTitle(text);
}

void SetStatusMinMax(int /*minimum*/, int total) {
    Link.TransferTotalSteps = static_cast<uint16_t>(std::clamp(total, 0, 0xFFFF));
}

void SetBar(int position, const QString& valueText, const QString& name) {
    if (Link.TransferTotalSteps == 0) return;
    // Rounded to the nearest whole percent, halves to even.
    const double percent = std::nearbyint(100.0 * position / Link.TransferTotalSteps);
    if (view) view->SetProgress(static_cast<int>(std::clamp(percent, 0.0, 100.0)), valueText, name);
}

void TransferAbortClick() {
    Link.TransferAborted = 1;
}

void TransferWindowClosed() {
    Link.TransferAborted = 1;
    QuestionGuard guard;
    Ui().Beep();
    ShowMessage(BoxKind::Confirmation, QString::fromLatin1(msg::kDataTransferAborted), Buttons::Ok);
}

void TransferWindowDeactivated() {
    // Hidden at the end of a transfer, already asking, or already aborted: nothing to ask.
    if (Link.TransferWindowHidden == 1 || questionOpen || Link.TransferAborted == 1) return;
    QuestionGuard guard;
    if (view) view->ShowInFront();
    const Answer answer =
        ShowMessage(BoxKind::Confirmation, QString::fromLatin1(msg::kAbortDataTransfer), Buttons::YesNo);
    if (answer == Answer::Yes) {
        Link.TransferAborted = 1;
        // Hidden, but not by the transfer: TransferWindowHidden stays 0.
        if (view) view->HideWindow();
    }
}

bool TransferQuestionOpen() {
    return questionOpen;
}

} // namespace voradi
