// The drive link's windows that live for the whole run: the communications setup (Serialsetup),
// the drive recognition window (WinV) and the "Data Transfer" progress window (StatusWin).
// The start-up creates them once; each registers itself with the logic that shows it (the
// link's closed-port hook, the drive services, the transfer progress).
#pragma once

class QWidget;

namespace voradi {

class TSerialsetup;
class TWinV;
class TransferProgressWindow;

extern TSerialsetup* Serialsetup;
extern TWinV* WinV;
extern TransferProgressWindow* StatusWin;

// Creates each of the three windows that does not exist yet (parent: the main window, or none).
// The windows are deleted with their parent, or by DestroyLinkWindows.
void CreateSerialSetupWindow(QWidget* parent = nullptr);
void CreateDriveRecognitionWindow(QWidget* parent = nullptr);
void CreateTransferProgressWindow(QWidget* parent = nullptr);
void DestroyLinkWindows();

} // namespace voradi
