// Two offscreen screens side by side for window-size tests and screenshots: a small one of
// 1024 x 768 pixels and a large one of 1600 x 1000, both at 96 dpi. Call before the application
// object is created; later windows are put on a screen with QWidget::setScreen. The small screen
// lies at the origin (where new windows open), the large one when VORADI_PRIMARY_SCREEN names it.
#pragma once

#include <QString>

class QScreen;

namespace voradi::test {

inline constexpr char kSmallScreen[] = "Small1024x768";
inline constexpr char kLargeScreen[] = "Large1600x1000";

// Points the offscreen platform at a configuration with the two screens (the file stays for the
// life of the process).
void UseOffscreenScreens();

// The screen of that name (kSmallScreen, kLargeScreen), or null.
QScreen* ScreenNamed(const QString& name);

// The folder for screenshots when VORADI_SCREENSHOTS names one, else empty.
QString ScreenshotFolder();

} // namespace voradi::test
