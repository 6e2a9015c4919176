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
// The frame the window had when its place was saved ("left top right bottom"): the inner rectangle
// then comes back exactly where it was, whatever frame the window manager draws.
constexpr char kFrameSuffix[] = "_FRAME";
// The frame is not known before a window is shown: room for a usual one (title bar and border).
constexpr QMargins kUsualFrame = kUsualWindowFrame;

QMargins ParseMargins(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return kUsualFrame;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 200) return kUsualFrame;
    }
    return QMargins(v[0], v[1], v[2], v[3]);
}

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
    // Saved: the frame's place, the window's own (inner) size and the frame it had.
    const QRect saved = ParsePlace(store.ReadString(name));
    const QMargins savedMargins = ParseMargins(store.ReadString(name + QLatin1String(kFrameSuffix)));
    const QMargins frame = saved.isEmpty() ? WindowFrameMargins(window) : savedMargins;
    const QRect savedFrame = saved.isEmpty() ? QRect() : QRect(saved.topLeft(), saved.size().grownBy(frame));
    const QScreen* own = OwnerScreen(window);
    const QRect area = savedFrame.isEmpty() ? (own ? own->availableGeometry() : QRect()) : AreaFor(savedFrame, own);
    QRect place = WindowPlaceOnScreen(savedFrame, design.grownBy(frame), area);
    // The first time, a window of a shown window opens over it, leaving its bars in sight.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (savedFrame.isEmpty() && owner && owner->isVisible() && !area.isEmpty())
        place = PlaceOverOwner(place, owner, area);
    // Placed by its inner rectangle: that is what the platform honours before the frame exists (a
    // frame larger than the one assumed is moved inside the screen once it is known).
    window->setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()),
                              place.size().shrunkBy(frame).expandedTo(window->minimumSize())));
    if (store.ReadBool(name + QLatin1String(kMaximizedSuffix), false))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowGeometry(const QWidget* window, const QString& name) {
    if (!window) return;
    SettingsStore store{QLatin1String(kKeyWindowPlaces)};
    const bool maximized = window->isMaximized();
    const QRect inner = maximized ? window->normalGeometry() : window->geometry();
    const QMargins m = WindowFrameMargins(window);
    const QRect r(inner.topLeft() - QPoint(m.left(), m.top()), inner.size());
    if (r.isEmpty()) return;
    store.WriteString(name, QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    store.WriteString(name + QLatin1String(kFrameSuffix),
                      QStringLiteral("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()));
    store.WriteBool(name + QLatin1String(kMaximizedSuffix), maximized);
}

} // namespace voradi
