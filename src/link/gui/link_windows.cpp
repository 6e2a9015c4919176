/*
 * Creates the three lasting link windows at most once each and keeps the global pointers in step
 * with their lifetimes. Track stores the pointer and clears it when that same window is destroyed,
 * whoever deletes it, so the globals never point at a deleted window.
 */
#include "link/gui/link_windows.h"

#include "link/gui/drive_recognition_window.h"
#include "link/gui/serial_setup.h"
#include "link/gui/transfer_progress_window.h"

#include <QPointer>

namespace voradi {

TSerialsetup* Serialsetup = nullptr;
TWinV* WinV = nullptr;
TransferProgressWindow* StatusWin = nullptr;

namespace {

// Clears the global when its window goes (with its parent, for example).
template <typename W> void Track(W*& global, W* window) {
    global = window;
    // The comparison keeps a global that already points at another window from being cleared.
    QObject::connect(window, &QObject::destroyed, [&global, window] {
        if (global == window) global = nullptr;
    });
}

} // namespace

void CreateSerialSetupWindow(QWidget* parent) {
    if (!Serialsetup) Track(Serialsetup, new TSerialsetup(parent));
}

void CreateDriveRecognitionWindow(QWidget* parent) {
    if (!WinV) Track(WinV, new TWinV(parent));
}

void CreateTransferProgressWindow(QWidget* parent) {
    if (!StatusWin) Track(StatusWin, new TransferProgressWindow(parent));
}

void DestroyLinkWindows() {
    // Each delete emits destroyed, which sets its global to nullptr; deleting a null pointer does
    // nothing.
    delete StatusWin;
    delete WinV;
    delete Serialsetup;
}

} // namespace voradi
