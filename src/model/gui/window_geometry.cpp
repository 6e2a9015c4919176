#include "model/gui/window_geometry.h"

#include "model/gui/window_fitting.h"
#include "model/settings_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace voradi {
namespace {

constexpr char kMaximizedSuffix[] = "_MAX";
// The frame is not known before a window is shown: room for a usual one (title bar and border).
constexpr QMargins kUsualFrame(6, 32, 6, 6);

// "x y width height" in C-locale digits; an empty rectangle when the text is not that.
QRect ParsePlace(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok) return {};
    }
    if (v[2] <= 0 || v[3] <= 0) return {};
    return QRect(v[0], v[1], v[2], v[3]);
}

// The free area of the screen that holds most of r, else of fallback.
QRect AreaFor(const QRect& r, const QScreen* fallback) {
    const QScreen* best = nullptr;
    qint64 most = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->availableGeometry().intersected(r);
        const qint64 size = qint64(common.width()) * common.height();
        if (size > most) {
            most = size;
            best = s;
        }
    }
    if (!best) best = fallback;
    return best ? best->availableGeometry() : QRect();
}

} // namespace

QRect WindowPlaceOnScreen(const QRect& saved, QSize design, const QRect& area) {
    if (area.isEmpty()) return saved.isEmpty() ? QRect(QPoint(0, 0), design) : saved;
    QRect r = saved;
    if (r.isEmpty()) {
        // The first time: the design size, grown to a share of the screen, centred.
        const QSize share(int(area.width() * kFirstOpenScreenShare), int(area.height() * kFirstOpenScreenShare));
        r.setSize(design.expandedTo(share));
        r.moveCenter(area.center());
    }
    r.setSize(r.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

void RestoreWindowGeometry(QWidget* window, const QString& name, QSize design) {
    if (!window) return;
    const SettingsStore store{QLatin1String(kKeyWindowPlaces)};
    // Saved: the frame's place and the window's own (inner) size.
    const QRect saved = ParsePlace(store.ReadString(name));
    const QRect savedFrame = saved.isEmpty() ? QRect() : QRect(saved.topLeft(), saved.size().grownBy(kUsualFrame));
    const QScreen* own = OwnerScreen(window);
    const QRect area = savedFrame.isEmpty() ? (own ? own->availableGeometry() : QRect()) : AreaFor(savedFrame, own);
    const QRect place = WindowPlaceOnScreen(savedFrame, design.grownBy(kUsualFrame), area);
    window->resize(place.size().shrunkBy(kUsualFrame).expandedTo(window->minimumSize()));
    window->move(place.topLeft()); // the frame's place
    if (store.ReadBool(name + QLatin1String(kMaximizedSuffix), false))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowGeometry(const QWidget* window, const QString& name) {
    if (!window) return;
    SettingsStore store{QLatin1String(kKeyWindowPlaces)};
    const bool maximized = window->isMaximized();
    QRect r(window->pos(), window->size());
    if (maximized) {
        const QRect normal = window->normalGeometry();
        r = QRect(normal.topLeft() - QPoint(kUsualFrame.left(), kUsualFrame.top()), normal.size());
    }
    if (r.isEmpty()) return;
    store.WriteString(name, QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    store.WriteBool(name + QLatin1String(kMaximizedSuffix), maximized);
}

} // namespace voradi
