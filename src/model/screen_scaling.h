// Scaling of a window laid out for one screen resolution (pixels per inch) to another.
//
// This is the arithmetic only, on plain geometry records: the windows of this program are Qt
// widgets, and Qt 6 already scales every window for its screen (device-independent pixels, see
// model/gui/screen_scaling_widgets.h), so no window feeds its widgets through it. It is kept so
// that the rule stays documented and tested for any code that lays out fixed pixel geometry
// (report pages, printed charts).
//
// S(v) = (v * screen + design / 2) / design, quotient truncated towards zero: for non-negative
// values the nearest integer, halves up. P is the parent's client size at the moment a control
// is handled, i.e. after the parent itself has been scaled; old values of the control are used
// on the right-hand sides. A control's distance to its parent's far edge (right or bottom) is
// the one it had before the parent was scaled: a window system keeps anchored distances when a
// parent is resized, so that is the distance the control has when it is handled. (Measured
// against the new parent size instead, a control anchored on both sides would grow by the
// parent's growth before being scaled and end up far too wide or negative.)
#pragma once

#include <vector>

namespace voradi {

enum class ControlAlign { None, Left, Right, Top, Bottom, Client, Custom };

struct ControlAnchors {
    bool Left = true;
    bool Top = true;
    bool Right = false;
    bool Bottom = false;
};

struct ControlGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    ControlAlign Align = ControlAlign::None;
    ControlAnchors Anchors;
    bool SingleLineEdit = false; // keeps its height; only its top moves
    // A control that contains controls: their parent size P is this control's client size,
    // its outer size less the frame.
    bool Windowed = false;
    int FrameWidth = 0;
    int FrameHeight = 0;
    std::vector<ControlGeometry> Controls;
};

struct FormGeometry {
    int ClientWidth = 0;
    int ClientHeight = 0;
    std::vector<ControlGeometry> Controls; // in list order
};

// S(v) for one value. design <= 0 gives v unchanged.
int ScaleToScreen(int value, int screenPpi, int designPpi);

// Client size of a parent before and after it was scaled.
struct ParentSize {
    int OldWidth = 0;
    int OldHeight = 0;
    int Width = 0;
    int Height = 0;
};

// One control inside its parent; its own controls are not touched.
void ScaleControlGeometry(ControlGeometry& control, const ParentSize& parent, int screenPpi, int designPpi);

// The whole window: client size first, then every control in list order, recursively through
// the controls that contain controls. Equal resolutions (or a design value of 0 or less) change
// nothing.
void ScaleFormGeometry(FormGeometry& form, int screenPpi, int designPpi);

} // namespace voradi
