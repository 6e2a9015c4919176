// What the running copy does with the requests of later starts (shell/single_instance.h): it
// comes to the front, and opens a handed-over file as the command-line open does once the program
// is free for it (no modal window open, no drive operation running).
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace voradi {

class SingleInstanceGuard;

class SecondStartReceiver : public QObject {
    Q_OBJECT
public:
    SecondStartReceiver(SingleInstanceGuard& guard, QWidget* mainWindow);

    void Activate();
    void Open(const QString& path);
    // Files handed over and not yet opened.
    QStringList Pending() const { return pending_; }

private:
    void OpenWhenFree();

    QWidget* window_;
    QStringList pending_;
    QTimer retry_;
};

} // namespace voradi
