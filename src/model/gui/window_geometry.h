// Size and place of the program's large windows, remembered per window in the settings.
//
// The first time, a window opens at a size that uses its screen (a share of the screen's free
// area, never smaller than its design size unless the screen is smaller) and centred on it. After
// that it opens where the user left it: the saved size and position, kept inside the free area of
// the screen it was on (or of its owner's screen when that screen is gone), so a window saved on
// a large or second screen never opens out of reach. Maximised windows open maximised again.
// A window of a shown window opens the first time over its owner (window_fitting.h,
// PlaceOverOwner). The value kept is the frame's corner and the inner size, with the frame's
// margins beside it, so that the window comes back exactly where it was.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace voradi {

// The settings key under which the windows' places are kept; one value per window name.
inline constexpr char kKeyWindowPlaces[] = "SOFTWARE/RORA/2006/5146DA/WINDOWS";

// The share of a screen's free area a window takes the first time it opens there.
inline constexpr double kFirstOpenScreenShare = 0.85;

// The frame a window opens with on the screen (pure arithmetic, for tests): saved is the saved
// normal frame (empty: none), design the window's design size, area the free area of the screen.
QRect WindowPlaceOnScreen(const QRect& saved, QSize design, const QRect& area);

// Sizes and places window (before it is shown) from the settings value name, or the first time
// from its design size. name: a short window name ("MAIN", "OVERVIEW", ...).
void RestoreWindowGeometry(QWidget* window, const QString& name, QSize design);

// Saves the window's normal size and position and whether it is maximised.
void SaveWindowGeometry(const QWidget* window, const QString& name);

} // namespace voradi
