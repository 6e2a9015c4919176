// Every window fits the screen it opens on: when a window is shown, its frame is kept inside the
// screen's available area (without task bars and docks). A window larger than that area is made
// smaller (down to its minimum size, below which its layout scrolls or is kept smaller by the
// window itself) and one that would stick out is moved in, title bar first.
#pragma once

class QScreen;
class QWidget;

namespace voradi {

// The screen a window opens on: its owner's when it belongs to a shown window, else its own (or
// the primary screen).
QScreen* OwnerScreen(const QWidget* window);

// Fits one window now (also for windows that change their size while they are being shown).
void FitWindowToScreen(QWidget* window);

// Fits every window of the application each time it is shown.
void InstallWindowFitting();

} // namespace voradi
