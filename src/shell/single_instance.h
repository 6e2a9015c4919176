// One running copy of the program per user.
//
// The first copy holds a lock file and listens on a local socket, both in the user's private
// runtime folder. A second copy that cannot take the lock sends the single word "activate" to the
// first and ends; the first raises its main window. The listener reads at most a few bytes from a
// connection and acts only on that exact word; anything else is dropped.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace voradi {

inline constexpr char kActivateWord[] = "activate";

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live (default: the per-user runtime folder).
    explicit SingleInstanceGuard(const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this is the only running copy (the lock is now held and the listener runs).
    bool TryBecomePrimary();

    // Tells the running copy to raise its window; true when the word was delivered.
    bool ActivateRunningCopy(int timeoutMs = 3000);

    QString LockPath() const;
    QString SocketPath() const;

signals:
    void ActivateRequested();

private:
    void OnNewConnection();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace voradi
