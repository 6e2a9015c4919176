#include "model/gui/window_fitting.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace voradi {
namespace {

// Frame of a window whose platform frame is not known yet (before it is first mapped).
constexpr QMargins kAssumedFrame(6, 32, 6, 6);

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

class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && qobject_cast<QDialog*>(widget) && !widget->isVisible())
                SetDialogTitleButtons(widget);
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) FitWindowToScreen(widget);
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

void FitWindowToScreen(QWidget* window) {
    if (!window || !window->isWindow()) return;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return; // placed by their owners
    default:
        break;
    }
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    // A window that belongs to another opens on its owner's screen.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = OwnerScreen(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && !(window->windowFlags() & Qt::FramelessWindowHint)) frame = kAssumedFrame;

    const QRect before = window->geometry();
    QSize size = before.size().boundedTo(
        QSize(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom()));
    size = size.expandedTo(window->minimumSize());
    const bool resized = size != before.size();
    if (resized) window->resize(size);
    // A window placed by the program (or centred by its dialog) is kept inside the area, its
    // title bar and left edge first; one that was made smaller is centred. Others are left to the
    // window manager, which places a window that fits.
    QPoint at = before.topLeft();
    if (!window->testAttribute(Qt::WA_Moved) && owner && !window->isModal() &&
        !qobject_cast<const QDialog*>(window)) {
        // A tool or help window of another window opens over the middle of its owner, as a
        // dialog does (the window manager would put it anywhere, partly off the screen too).
        const QRect o = owner->frameGeometry();
        at = QPoint(o.center().x() - size.width() / 2, o.center().y() - size.height() / 2);
        window->setAttribute(Qt::WA_Moved); // placed: the next show keeps it where the user left it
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
    if (at != before.topLeft()) window->move(at - QPoint(frame.left(), frame.top())); // places the frame
}

void InstallWindowFitting() {
    static WindowFitter* fitter = nullptr;
    if (fitter || !qApp) return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace voradi
