/*
 * Brings the main window forward for each request from a later start and queues each handed-over
 * file. Files are opened one by one with OpenHandedOverFile while no modal or popup window is
 * active and IsCommBusy is false. While the program is busy, a 250 ms timer retries until the
 * queue is empty, and then it stops.
 */
#include "shell/gui/second_start.h"

#include "shell/main_frame.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QWidget>

namespace voradi {

SecondStartReceiver::SecondStartReceiver(SingleInstanceGuard& guard, QWidget* mainWindow)
    : QObject(mainWindow), window_(mainWindow) {
    // The timer is not single-shot, so it fires every 250 ms until the queue is emptied and it is
    // stopped.
    retry_.setInterval(250);
    connect(&retry_, &QTimer::timeout, this, &SecondStartReceiver::OpenWhenFree);
    connect(&guard, &SingleInstanceGuard::ActivateRequested, this, &SecondStartReceiver::Activate);
    connect(&guard, &SingleInstanceGuard::OpenRequested, this, &SecondStartReceiver::Open);
}

void SecondStartReceiver::Activate() {
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void SecondStartReceiver::Open(const QString& path) {
    Activate();
    pending_ << path;
    OpenWhenFree();
}

void SecondStartReceiver::OpenWhenFree() {
    // A modal window or a drive operation is in progress: the file waits until it has ended.
    while (!pending_.isEmpty()) {
        // Returning with the rest still queued keeps the files in order; each retry starts again
        // at the first one.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || IsCommBusy()) {
            retry_.start();
            return;
        }
        OpenHandedOverFile(pending_.takeFirst());
    }
    retry_.stop();
}

} // namespace voradi
