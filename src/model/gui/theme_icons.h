// Icons for tool buttons from the freedesktop icon theme, with the style's own pictures where the
// theme has none.
//
// Where no desktop names an icon theme (the offscreen platform, a bare X server with a plain
// window manager) Qt looks in no theme at all; the first call then chooses an installed theme
// with pictures of its own ("breeze", "Adwaita", ...) from the usual icon folders. A desktop's own
// theme is kept.
#pragma once

#include <QIcon>
#include <QStyle>

#include <optional>

namespace voradi {

// The theme's icon of that name (a freedesktop name such as "media-playback-start", or its
// "-symbolic" form where the theme has only that), else the style's standard picture when one is
// given, else a null icon (the button then shows its text).
QIcon ThemeIcon(const QString& name, std::optional<QStyle::StandardPixmap> fallback = std::nullopt);

// Chooses an installed icon theme when none with pictures of its own is set (done once; ThemeIcon
// calls it).
void UseInstalledIconTheme();

} // namespace voradi
