#include "model/gui/window_fitting.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace voradi {
namespace {

// Set on a window shown before its window manager framed it: until this time (ms since the epoch)
// its frame is checked against the area whenever it moves, since the window manager frames, and may
// move, a window a moment after it is mapped.
constexpr char kFrameWatchUntil[] = "voradiFrameWatchUntil";
constexpr qint64 kFrameWatchMs = 4000;
// The size the window last asked for (at its showing or by its own resize), as against a size the
// window system reports: it handles a window's requests in turn and reports each size it gives, so
// a report may be of an earlier request (or of the window's first, unplaced size) while a later one
// is on its way.
constexpr char kAskedSize[] = "voradiAskedSize";

// A dialog's title bar has a close button (and a maximise button where the dialog asks for
// one), never a minimise button: without a customised title bar the window manager would add
// both to every dialog.
void SetDialogTitleButtons(QWidget* dialog) {
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (flags & Qt::CustomizeWindowHint) return; // the dialog chose its own
    const Qt::WindowFlags wanted = (flags & ~Qt::WindowMinimizeButtonHint) | Qt::CustomizeWindowHint |
                                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(wanted);
}

bool Framed(const QWidget* window) {
    return window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
}

bool Placeable(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false; // placed by their owners
    default:
        return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }
}

const QScreen* AreaScreen(const QWidget* window) {
    return window->isVisible() && window->screen() ? window->screen() : OwnerScreen(window);
}

// Once the window manager has framed a shown window: its frame, title bar first, is moved inside
// the area when it lies outside (the frame assumed at the first fitting was smaller than the real
// one, or the window manager put the window elsewhere while it framed it).
void KeepFrameInside(QWidget* window, bool lastLook = false) {
    const qint64 until = window->property(kFrameWatchUntil).toLongLong();
    if (until == 0) return;
    if (QDateTime::currentMSecsSinceEpoch() > until) {
        window->setProperty(kFrameWatchUntil, QVariant());
        return;
    }
    if (!window->isVisible() || !Framed(window) || !Placeable(window)) return;
    const QScreen* screen = AreaScreen(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Only once the window system reports the size the window asked for: a report on the way to
    // it (a stale one, even the window's first size before it was placed) comes with a frame
    // measured around another size, and a move asks for a size too, so acting on it would keep
    // the stale size (a window stuck at its minimum size or taller than its content, its tool
    // bar's buttons hidden). The report of the asked size comes with its own Resize; at the last
    // look the window system's size is the window's (the window manager may have had its say).
    const QSize asked = window->property(kAskedSize).toSize();
    if (asked.isValid() && asked != window->size()) {
        if (!lastLook) return;
        window->setProperty(kAskedSize, window->size());
    }
    const QMargins margins = window->windowHandle()->frameMargins();
    const QSize size = window->size()
                           .boundedTo(area.size().shrunkBy(margins))
                           .expandedTo(window->minimumSize());
    const QRect frame(window->geometry().topLeft() - QPoint(margins.left(), margins.top()), size.grownBy(margins));
    QPoint at = frame.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft() || size != window->size())
        window->setGeometry(QRect(at + QPoint(margins.left(), margins.top()), size));
}

// Counts the layout requests delivered while it is installed.
class LayoutRequestCounter : public QObject {
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++delivered;
        return false;
    }
};

class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            if (widget->isWindow() && qobject_cast<QDialog*>(widget) && !widget->isVisible())
                SetDialogTitleButtons(widget);
            break;
        case QEvent::Show:
            if (widget->isWindow()) {
                FitWindowToScreen(widget);
                widget->setProperty(kAskedSize, widget->size());
                if (!Framed(widget) && !(widget->windowFlags() & Qt::FramelessWindowHint)) {
                    // The window manager frames the window after it is mapped and may move it then;
                    // some never report a move, so late looks follow as well.
                    widget->setProperty(kFrameWatchUntil, QDateTime::currentMSecsSinceEpoch() + kFrameWatchMs);
                    QPointer<QWidget> guard(widget);
                    for (int ms : {150, 600, 1500, int(kFrameWatchMs) - 100})
                        QTimer::singleShot(ms, widget, [guard, ms] {
                            if (guard) KeepFrameInside(guard, ms == int(kFrameWatchMs) - 100);
                        });
                }
            }
            break;
        case QEvent::Resize:
            // A resize the program makes is sent at once; one the window system reports comes
            // as a spontaneous event.
            if (widget->isWindow() && !event->spontaneous())
                widget->setProperty(kAskedSize, static_cast<QResizeEvent*>(event)->size());
            if (widget->isWindow()) KeepFrameInside(widget);
            break;
        case QEvent::Move:
        case QEvent::WindowActivate:
            if (widget->isWindow()) KeepFrameInside(widget);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QScreen* OwnerScreen(const QWidget* window) {
    const QWidget* owner = window && window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible() && owner->screen()) return owner->screen();
    if (window && window->screen()) return window->screen();
    return QGuiApplication::primaryScreen();
}

QMargins WindowFrameMargins(const QWidget* window) {
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint)) return {};
    if (Framed(window)) return window->windowHandle()->frameMargins();
    // The window manager gives the application's windows alike frames: a shown one tells.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && Placeable(other) && Framed(other) &&
            !(other->windowFlags() & Qt::FramelessWindowHint) && other->windowType() != Qt::SplashScreen)
            return other->windowHandle()->frameMargins();
    return kUsualWindowFrame;
}

QRect PlaceOverOwner(const QRect& frame, const QWidget* owner, const QRect& area) {
    QRect r(QPoint(0, 0), frame.size().boundedTo(area.size()));
    if (!owner) {
        r.moveCenter(area.center());
        return r;
    }
    const QRect o = owner->frameGeometry();
    r.moveCenter(o.center());
    // Below this line the owner shows its work; above it are its title bar, menu and tool bars.
    int barsEnd = owner->geometry().top();
    if (auto* main = qobject_cast<const QMainWindow*>(owner); main && main->centralWidget())
        barsEnd = main->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    const int room = area.bottom() + 1 - barsEnd;
    if (r.top() < barsEnd && room >= std::min(r.height(), area.height() / 2)) {
        r.moveTop(barsEnd);
        r.setHeight(std::min(r.height(), room));
    }
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

void SettleLayouts(QWidget* window) {
    if (!window || !qApp) return;
    LayoutRequestCounter counter;
    qApp->installEventFilter(&counter);
    // Bounded: a layout that keeps asking again (it should not) does not hold the window back.
    for (int round = 0; round < 32; ++round) {
        counter.delivered = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout* layout = window->layout()) layout->activate();
        if (counter.delivered == 0) break;
    }
    qApp->removeEventFilter(&counter);
}

void FitWindowToScreen(QWidget* window) {
    if (!window || !window->isWindow() || !Placeable(window)) return;
    // A window that belongs to another opens on its owner's screen.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = OwnerScreen(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = WindowFrameMargins(window);
    // The layouts' pending requests first (a form with a size of its own grows to its layout's
    // minimum only when that is activated), so that the window is placed at the size it opens with.
    SettleLayouts(window);

    // Everything below is in inner (client) coordinates: before the window manager has framed the
    // window, the platform places the inner rectangle where it is asked to.
    const QRect before = window->geometry();
    QSize size = before.size().boundedTo(
        QSize(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom()));
    size = size.expandedTo(window->minimumSize());
    const bool resized = size != before.size();
    // A window placed by the program (or centred by its dialog) is kept inside the area, its
    // title bar and left edge first; one that was made smaller is centred. Others are left to the
    // window manager, which places a window that fits.
    QPoint at = before.topLeft();
    if (!window->testAttribute(Qt::WA_Moved) && owner) {
        // A window of another window opens over its owner (the window manager would put a tool
        // window anywhere, partly off the screen too; a dialog would centre itself with a guessed
        // frame), leaving the owner's title and tool bars in sight when it is as large as the owner.
        const QRect placed = PlaceOverOwner(QRect(QPoint(), size.grownBy(frame)), owner, area);
        size = placed.size().shrunkBy(frame).expandedTo(window->minimumSize());
        at = placed.topLeft() + QPoint(frame.left(), frame.top());
        window->setAttribute(Qt::WA_Moved);
        if (qobject_cast<const QDialog*>(window)) {
            // A dialog is placed over its owner each time it opens, as Qt's own centring does.
            QPointer<QWidget> guard(window);
            QTimer::singleShot(0, window, [guard] {
                if (guard) guard->setAttribute(Qt::WA_Moved, false);
            });
        }
        // Any other window keeps, at its next show, the place the user left it at.
    }
    if (window->testAttribute(Qt::WA_Moved)) {
        const int right = area.right() + 1 - frame.right() - size.width();
        const int bottom = area.bottom() + 1 - frame.bottom() - size.height();
        at.setX(std::max(area.left() + frame.left(), std::min(at.x(), right)));
        at.setY(std::max(area.top() + frame.top(), std::min(at.y(), bottom)));
    } else if (resized) {
        const QSize outer = size.grownBy(frame);
        at = QPoint(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                    area.top() + std::max(0, (area.height() - outer.height()) / 2) + frame.top());
    }
    if (at != before.topLeft() || size != before.size()) window->setGeometry(QRect(at, size));
}

void InstallWindowFitting() {
    static WindowFitter* fitter = nullptr;
    if (fitter || !qApp) return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace voradi
