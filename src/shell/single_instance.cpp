#include "shell/single_instance.h"

#include "model/user_interface.h"
#include "shell/main_frame.h"
#include "shell/shell_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace voradi {
namespace {

constexpr qsizetype kWordLength = sizeof(kActivateWord) - 1;
constexpr qsizetype kAckLength = sizeof(kHandOverAck) - 1;

// The request of a message without its NUL: the activation word or an absolute UTF-8 path.
// Empty when the message is neither.
enum class Request { None, Activate, Open };
Request ParseRequest(const QByteArray& body, QString* path) {
    if (body == QByteArray(kActivateWord, kWordLength)) return Request::Activate;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(body);
    if (utf8.hasError() || text.isEmpty() || !QDir::isAbsolutePath(text)) return Request::None;
    *path = QDir::cleanPath(text);
    return Request::Open;
}

// True when the lock file belongs to this user (always on systems without owners).
bool OwnedByThisUser(const QString& path) {
#ifdef Q_OS_UNIX
    return QFileInfo(path).ownerId() == static_cast<uint>(::getuid());
#else
    Q_UNUSED(path);
    return true;
#endif
}

// True when process pid runs, belongs to this user and runs a program of this program's file
// name (another installation of it counts too).
bool IsCopyOfThisProgram(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_UNIX
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false; // gone, or another user's
#endif
#ifdef Q_OS_LINUX
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    if (QFileInfo(proc).ownerId() != static_cast<uint>(::getuid())) return false;
    QString name = QFileInfo(QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget()).fileName();
    name.remove(QStringLiteral(" (deleted)")); // the program file was replaced while it runs
    return name == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#else
    return true;
#endif
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder) {
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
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

SingleInstanceGuard::Role SingleInstanceGuard::TryBecomePrimary() {
    error_.clear();
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        error_ = QLatin1String(msg::kGuardNoFolder) + QDir::toNativeSeparators(folder_);
        return Role::Unguarded;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        lock_ = std::make_unique<QLockFile>(LockPath());
        // Never stale by age: a lock goes stale when its process is gone (QLockFile checks that
        // the process that wrote it still runs and is this program).
        lock_->setStaleLockTime(0);
        if (lock_->tryLock(0)) {
            // The lock is ours, so a socket left by a copy that crashed is stale.
            QLocalServer::removeServer(SocketPath());
            return Role::Primary;
        }
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        if (error != QLockFile::LockFailedError) break;
        const Takeover takeover = TakeOverBrokenLock();
        if (takeover == Takeover::Held) return Role::Secondary;
        if (takeover == Takeover::CannotRemove) break;
    }
    error_ = QLatin1String(msg::kGuardNoLock) + QDir::toNativeSeparators(LockPath());
    return Role::Unguarded;
}

// The lock file exists and QLockFile did not find it stale. It counts as held when it belongs to
// this user and names a live process of this user that runs this program; otherwise (empty, cut
// short, unreadable, someone else's, naming another program) it is removed.
SingleInstanceGuard::Takeover SingleInstanceGuard::TakeOverBrokenLock() {
    const QLockFile probe(LockPath());
    qint64 pid = 0;
    QString host;
    QString app;
    auto held = [&] {
        return probe.getLockInfo(&pid, &host, &app) && OwnedByThisUser(LockPath()) &&
               IsCopyOfThisProgram(pid);
    };
    // A copy that is starting writes its lock file right after creating it: look a few times.
    for (int i = 0; i < 5; ++i) {
        if (held()) return Takeover::Held;
        QThread::msleep(40);
    }
    // Two starts that both found the broken lock must not both remove it: the other one is
    // removing it right now, so try again.
    QLockFile remover(LockPath() + QStringLiteral(".rmlock"));
    if (!remover.tryLock(0)) return Takeover::Removed;
    if (held()) return Takeover::Held;
    QLockFile broken(LockPath());
    return broken.removeStaleLockFile() ? Takeover::Removed : Takeover::CannotRemove;
}

bool SingleInstanceGuard::Listen() {
    if (server_.listen(SocketPath())) return true;
    qWarning("single instance: cannot listen on %s: %s", qPrintable(SocketPath()),
             qPrintable(server_.errorString()));
    return false;
}

bool SingleInstanceGuard::HandOver(const QString& file, QString* why, int timeoutMs) {
    QByteArray message = file.isEmpty() ? QByteArray(kActivateWord, kWordLength) : file.toUtf8();
    message.append('\0');
    if (message.size() > kMaxRequestBytes) {
        *why = QLatin1String(msg::kHandOverPathTooLong);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    auto left = [&] { return static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed())); };
    QLocalSocket socket;
    // The running copy may still be starting: its socket appears a moment after its lock.
    for (;;) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(left())) break;
        if (left() == 0) {
            *why = QLatin1String(msg::kHandOverNoConnection) + socket.errorString() + QStringLiteral(").");
            return false;
        }
        socket.abort();
        QThread::msleep(100);
    }
    socket.write(message);
    QByteArray reply;
    while (reply.size() <= kAckLength && left() > 0) {
        if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(left());
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) break;
        reply += socket.read(kAckLength + 1 - reply.size());
    }
    reply += socket.read(kAckLength + 1 - reply.size()); // what arrived with the disconnection
    socket.abort();
    if (reply == QByteArray(kHandOverAck, kAckLength) + '\n') return true;
    *why = QLatin1String(msg::kHandOverNoAnswer);
    return false;
}

void SingleInstanceGuard::OnNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        auto drop = [socket] {
            socket->setProperty("done", true);
            socket->abort();
            socket->deleteLater();
        };
        // Reads what has arrived, never more than one byte past the longest request.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, drop] {
            if (socket->property("done").toBool()) return;
            QByteArray buffer = socket->property("request").toByteArray();
            buffer.append(socket->read(kMaxRequestBytes + 1 - buffer.size()));
            socket->setProperty("request", buffer);
            const qsizetype end = buffer.indexOf('\0');
            if (end < 0) {
                if (buffer.size() > kMaxRequestBytes) drop(); // too long: not ours
                return;
            }
            QString path;
            const Request request =
                end == buffer.size() - 1 ? ParseRequest(buffer.left(end), &path) : Request::None;
            if (request == Request::None) return drop();
            socket->setProperty("done", true);
            socket->write(QByteArray(kHandOverAck, kAckLength) + '\n');
            socket->flush();
            socket->disconnectFromServer(); // after the answer is written
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Acted on from the event loop, not inside this socket's handler.
            QTimer::singleShot(0, this, [this, request, path] {
                if (request == Request::Activate)
                    emit ActivateRequested();
                else
                    emit OpenRequested(path);
            });
        });
        connect(socket, &QLocalSocket::disconnected, this, [socket, drop] {
            if (!socket->property("done").toBool()) drop();
        });
        // A peer that keeps the connection open without a whole request is dropped.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket, drop] {
            if (!socket->property("done").toBool()) drop();
        });
    }
}

QString HandOverPath(const QStringList& parameters) {
    if (parameters.isEmpty()) return {};
    return QFileInfo(JoinCommandLine(parameters)).absoluteFilePath();
}

int RunSecondStart(SingleInstanceGuard& guard, const QStringList& parameters) {
    const QString path = HandOverPath(parameters);
    QString why;
    if (guard.HandOver(path, &why)) return 0;
    QString text = QLatin1String(msg::kHandOverFailed) + why;
    if (!path.isEmpty()) text += QLatin1String(msg::kHandOverFileNotOpened) + QDir::toNativeSeparators(path);
    std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    ShowMessage(BoxKind::Error, text);
    return 1;
}

void ReportUnguardedStart(const SingleInstanceGuard& guard) {
    const QString text =
        QLatin1String(msg::kGuardUnavailable) + guard.ErrorText() + QLatin1String(msg::kGuardUnavailableEnd);
    std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    ShowMessage(BoxKind::Warning, text);
}

} // namespace voradi
