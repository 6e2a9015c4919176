#include "shell/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace voradi {
namespace {

constexpr qsizetype kWordLength = sizeof(kActivateWord) - 1;

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder) {
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(4);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::OnNewConnection);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    server_.close();
    if (lock_) lock_->unlock();
}

QString SingleInstanceGuard::LockPath() const {
    return folder_ + QStringLiteral("/voradi.lock");
}

QString SingleInstanceGuard::SocketPath() const {
    return folder_ + QStringLiteral("/voradi.socket");
}

bool SingleInstanceGuard::TryBecomePrimary() {
    lock_ = std::make_unique<QLockFile>(LockPath());
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // The lock is ours, so a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(SocketPath());
    if (!server_.listen(SocketPath()))
        qWarning("single instance: cannot listen on %s: %s", qPrintable(SocketPath()),
                 qPrintable(server_.errorString()));
    return true;
}

bool SingleInstanceGuard::ActivateRunningCopy(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivateWord, kWordLength);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return sent;
}

void SingleInstanceGuard::OnNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setReadBufferSize(kWordLength + 1);
        // Reads what has arrived, never more than one byte past the word.
        auto collect = [socket] {
            QByteArray buffer = socket->property("word").toByteArray();
            if (buffer.size() <= kWordLength) buffer.append(socket->read(kWordLength + 1 - buffer.size()));
            socket->setProperty("word", buffer);
            return buffer;
        };
        auto finish = [this, socket, collect] {
            if (socket->property("done").toBool()) return;
            socket->setProperty("done", true);
            if (collect() == QByteArray(kActivateWord, kWordLength)) emit ActivateRequested();
            socket->abort();
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, collect, finish] {
            if (!socket->property("done").toBool() && collect().size() > kWordLength)
                finish(); // more than the word: not ours, dropped
        });
        connect(socket, &QLocalSocket::disconnected, this, finish);
        // A peer that keeps the connection open is dropped after a while.
        QTimer::singleShot(2000, socket, finish);
    }
}

} // namespace voradi
