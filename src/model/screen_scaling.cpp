#include "model/screen_scaling.h"

#include <cstdint>

namespace voradi {
namespace {

struct Scaler {
    int screen;
    int design;
    int S(int v) const { return ScaleToScreen(v, screen, design); }
};

// One axis of an unaligned control: position pos and size len inside a parent of size p,
// anchored at the near edge (left/top) and/or the far edge (right/bottom).
void ScaleAxis(int& pos, int& len, int p, bool nearAnchor, bool farAnchor, bool keepSize, const Scaler& s) {
    const int oldPos = pos;
    const int oldLen = len;
    if (nearAnchor) {
        pos = s.S(oldPos);
        if (!keepSize)
            len = farAnchor ? p - pos - s.S(p - oldLen - oldPos) : s.S(oldLen);
    } else if (farAnchor) {
        if (!keepSize)
            len = s.S(oldLen);
        pos = p - len - s.S(p - oldLen - oldPos);
    } else {
        pos = s.S(oldPos);
        if (!keepSize)
            len = s.S(oldLen);
    }
}

void ScaleChildren(std::vector<ControlGeometry>& controls, int parentWidth, int parentHeight, const Scaler& s) {
    for (ControlGeometry& c : controls) {
        ScaleControlGeometry(c, parentWidth, parentHeight, s.screen, s.design);
        if (c.Windowed)
            ScaleChildren(c.Controls, c.Width - c.FrameWidth, c.Height - c.FrameHeight, s);
    }
}

} // namespace

int ScaleToScreen(int value, int screenPpi, int designPpi) {
    if (designPpi <= 0)
        return value;
    const int64_t scaled = (int64_t(value) * screenPpi + designPpi / 2) / designPpi;
    return static_cast<int>(scaled);
}

void ScaleControlGeometry(ControlGeometry& c, int parentWidth, int parentHeight, int screenPpi, int designPpi) {
    const Scaler s{screenPpi, designPpi};
    switch (c.Align) {
    case ControlAlign::Left:
    case ControlAlign::Right: {
        const bool stretch = (c.Align == ControlAlign::Left && c.Anchors.Right) ||
                             (c.Align == ControlAlign::Right && c.Anchors.Left);
        c.Width = stretch ? parentWidth - s.S(parentWidth - c.Width) : s.S(c.Width);
        break;
    }
    case ControlAlign::Top:
    case ControlAlign::Bottom: {
        const bool stretch = (c.Align == ControlAlign::Top && c.Anchors.Bottom) ||
                             (c.Align == ControlAlign::Bottom && c.Anchors.Top);
        c.Height = stretch ? parentHeight - s.S(parentHeight - c.Height) : s.S(c.Height);
        break;
    }
    case ControlAlign::None:
        ScaleAxis(c.Left, c.Width, parentWidth, c.Anchors.Left, c.Anchors.Right, false, s);
        ScaleAxis(c.Top, c.Height, parentHeight, c.Anchors.Top, c.Anchors.Bottom, c.SingleLineEdit, s);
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
    form.ClientWidth = s.S(form.ClientWidth);
    form.ClientHeight = s.S(form.ClientHeight);
    ScaleChildren(form.Controls, form.ClientWidth, form.ClientHeight, s);
}

} // namespace voradi
