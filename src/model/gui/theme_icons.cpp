/*
 * Makes Qt's icon lookup find an installed freedesktop theme, then resolves icon names through it.
 * UseInstalledIconTheme works once per process. It appends existing XDG icon folders that Qt's
 * search paths lack, then keeps the current theme if its index.theme is found. Otherwise it
 * switches to the first installed theme from kKnownThemes. ThemeIcon calls it before every lookup.
 */
#include "model/gui/theme_icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace voradi {
namespace {

// Themes with pictures of their own, in the order they are tried.
const char* const kKnownThemes[] = {"breeze", "Adwaita", "oxygen", "Tango", "gnome"};

// The folders icon themes are installed in, after the XDG base directory rules.
QStringList IconFolders() {
    QStringList folders;
    const QString home = QDir::homePath();
    folders << home + QStringLiteral("/.icons");
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) dataHome = home + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/icons");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // Both defaults follow the XDG base directory rules when the variable is unset or empty.
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/icons");
    return folders;
}

bool ThemeInstalled(const QString& name) {
    if (name.isEmpty() || name == QLatin1String("hicolor")) return false; // hicolor: applications' icons only
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme"))) return true;
    return false;
}

} // namespace

void UseInstalledIconTheme() {
    static bool done = false;
    if (done) return;
    // The flag is set before the work, so it runs once even when no installed theme is found.
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : IconFolders())
        if (!paths.contains(folder) && QFileInfo(folder).isDir()) paths << folder;
    if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
    // A desktop's theme stays when its index.theme exists in any search path.
    if (ThemeInstalled(QIcon::themeName())) return;
    for (const char* name : kKnownThemes)
        if (ThemeInstalled(QLatin1String(name))) {
            QIcon::setThemeName(QLatin1String(name));
            return;
        }
}

QIcon ThemeIcon(const QString& name, std::optional<QStyle::StandardPixmap> fallback) {
    UseInstalledIconTheme();
    // The lookup order is the plain name, then its symbolic form, then the style picture. For
    // example, a theme holding only "media-playback-start-symbolic" still answers
    // "media-playback-start".
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull()) icon = QIcon::fromTheme(name + QStringLiteral("-symbolic")); // themes with only those
    if (icon.isNull() && fallback) icon = QApplication::style()->standardIcon(*fallback);
    return icon;
}

} // namespace voradi
