// Every window fits the screen it opens on: when a window is shown, its frame is kept inside the
// screen's available area (without task bars and docks). A window larger than that area is made
// smaller (down to its minimum size, below which its layout scrolls or is kept smaller by the
// window itself) and one that would stick out is moved in, title bar first.
//
// A window manager frames a window only after it is mapped, so the first fitting works with the
// frame of the application's other framed windows (or a usual frame when there is none yet) and
// places the window by its inner rectangle, which is what the platform honours before the frame
// exists. Once the real frame is known the window is checked again and moved in when its title
// bar or border lies outside the area.
#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace voradi {

// The frame assumed for a window whose frame is not known and when no other window has one:
// a title bar and a thin border.
inline constexpr QMargins kUsualWindowFrame(6, 32, 6, 6);

// The screen a window opens on: its owner's when it belongs to a shown window, else its own (or
// the primary screen).
QScreen* OwnerScreen(const QWidget* window);

// The frame the window has, or will have: its own once the window manager has framed it, else
// that of another framed window of the application, else kUsualWindowFrame (none for a frameless
// window).
QMargins WindowFrameMargins(const QWidget* window);

// The frame rectangle for a window that opens over its owner (frame: the window's frame rectangle,
// of which only the size counts): centred on the owner's frame; a window that would cover the
// owner's title bar and tool bars (one about as large as its owner) starts below them, made shorter
// where the area ends. Kept inside area.
QRect PlaceOverOwner(const QRect& frame, const QWidget* owner, const QRect& area);

// Handles the window's pending layout requests and those they raise in turn, so that its size hint
// and minimum size are those it opens with: a change deep inside a window (a text, a part shown or
// hidden) reaches the window's own layout only one level per round of posted layout requests.
void SettleLayouts(QWidget* window);

// Fits one window now (also for windows that change their size while they are being shown).
void FitWindowToScreen(QWidget* window);

// Fits every window of the application each time it is shown.
void InstallWindowFitting();

} // namespace voradi
