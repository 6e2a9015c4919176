/*
 * Rescales a window's geometry from its design resolution to the screen's. ScaleFormGeometry
 * scales the client size first, then ScaleChildren walks the controls in list order, calls
 * ScaleControlGeometry for each and recurses into windowed controls with their client size from
 * before and after. Aligned controls only get their width or height scaled. Unaligned controls go
 * through ScaleAxis once per axis, with each far-edge gap measured against the parent's old size.
 */
#include "model/screen_scaling.h"

#include <cstdint>

namespace voradi {
namespace {

struct Scaler {
    int screen;
    int design;
    int S(int v) const { return ScaleToScreen(v, screen, design); }
};

// One axis of an unaligned control: position pos and size len inside a parent whose size went
// from oldP to p, anchored at the near edge (left/top) and/or the far edge (right/bottom).
void ScaleAxis(int& pos, int& len, int oldP, int p, bool nearAnchor, bool farAnchor, bool keepSize,
               const Scaler& s) {
    const int oldPos = pos;
    const int oldLen = len;
    // Measured against the old parent size. Example: oldP 100, pos 10, len 30 gives a gap of 60.
    const int farGap = oldP - oldLen - oldPos; // distance to the far edge
    if (nearAnchor) {
        pos = s.S(oldPos);
        if (!keepSize)
            len = farAnchor ? p - pos - s.S(farGap) : s.S(oldLen);
    } else if (farAnchor) {
        if (!keepSize)
            len = s.S(oldLen);
        // The length is settled first because the position is counted back from the new far edge.
        // Example at 2x with oldP 100, pos 60, len 20 and p 200: len becomes 40, the gap 20
        // becomes 40, so pos = 200 - 40 - 40 = 120.
        pos = p - len - s.S(farGap);
    } else {
        pos = s.S(oldPos);
        if (!keepSize)
            len = s.S(oldLen);
    }
}

void ScaleChildren(std::vector<ControlGeometry>& controls, const ParentSize& parent, const Scaler& s) {
    for (ControlGeometry& c : controls) {
        // The client size is captured before scaling so the children see both the old and the new
        // parent size.
        const ParentSize old{c.Width - c.FrameWidth, c.Height - c.FrameHeight, 0, 0};
        ScaleControlGeometry(c, parent, s.screen, s.design);
        if (c.Windowed)
            ScaleChildren(c.Controls,
                          {old.OldWidth, old.OldHeight, c.Width - c.FrameWidth, c.Height - c.FrameHeight}, s);
    }
}

} // namespace

int ScaleToScreen(int value, int screenPpi, int designPpi) {
    if (designPpi <= 0)
        return value;
    // The 64-bit product keeps large values from overflowing. Example: 10 at 144/96 gives (1440 +
    // 48) / 96 = 1488 / 96 = 15.
    const int64_t scaled = (int64_t(value) * screenPpi + designPpi / 2) / designPpi;
    return static_cast<int>(scaled);
}

void ScaleControlGeometry(ControlGeometry& c, const ParentSize& parent, int screenPpi, int designPpi) {
    const Scaler s{screenPpi, designPpi};
    switch (c.Align) {
    case ControlAlign::Left:
    case ControlAlign::Right: {
        const bool stretch = (c.Align == ControlAlign::Left && c.Anchors.Right) ||
                             (c.Align == ControlAlign::Right && c.Anchors.Left);
        // A stretching control keeps its scaled distance to the far side. Example: parent width
        // 100 to 200, width 80, so the gap of 20 scales to 40 and the width becomes 160.
        c.Width = stretch ? parent.Width - s.S(parent.OldWidth - c.Width) : s.S(c.Width);
        break;
    }
    case ControlAlign::Top:
    case ControlAlign::Bottom: {
        const bool stretch = (c.Align == ControlAlign::Top && c.Anchors.Bottom) ||
                             (c.Align == ControlAlign::Bottom && c.Anchors.Top);
        c.Height = stretch ? parent.Height - s.S(parent.OldHeight - c.Height) : s.S(c.Height);
        break;
    }
    case ControlAlign::None:
        ScaleAxis(c.Left, c.Width, parent.OldWidth, parent.Width, c.Anchors.Left, c.Anchors.Right, false, s);
        ScaleAxis(c.Top, c.Height, parent.OldHeight, parent.Height, c.Anchors.Top, c.Anchors.Bottom,
                  c.SingleLineEdit, s);
        break;
    case ControlAlign::Client:
    case ControlAlign::Custom:
        break;
    }
}

void ScaleFormGeometry(FormGeometry& form, int screenPpi, int designPpi) {
    if (designPpi <= 0 || screenPpi == designPpi)
        return;
    const Scaler s{screenPpi, designPpi};
    ParentSize client{form.ClientWidth, form.ClientHeight, 0, 0};
    form.ClientWidth = s.S(form.ClientWidth);
    form.ClientHeight = s.S(form.ClientHeight);
    client.Width = form.ClientWidth;
    client.Height = form.ClientHeight;
    ScaleChildren(form.Controls, client, s);
}

} // namespace voradi
