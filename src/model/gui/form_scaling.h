// ScaleFormToScreen: what every window calls from its constructor with its design resolution
// (96 pixels per inch).
//
// It deliberately changes nothing. Qt 6 always scales windows for their screen: widget
// geometry is in device-independent pixels, the platform's device pixel ratio maps them to the
// screen, fonts follow the screen's logical resolution, and the windows of this program are
// laid out with layouts that size their controls from their contents. Applying the
// design-to-screen rule of model/screen_scaling.h on top of that would scale every window twice.
// The call stays in the windows so that the one place to change is here should a platform ever
// need it.
#pragma once

class QWidget;

namespace voradi {

void ScaleFormToScreen(QWidget* window, int designPpi);

} // namespace voradi
