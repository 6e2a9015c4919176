// One running copy of the program per user.
//
// The first copy holds a lock file and listens on a local socket, both in the user's private
// runtime folder. A later start that finds the lock held by a live copy hands its request to that
// copy and ends: the full path of the file named on its command line, or the single word
// "activate" when it has none. The running copy answers "ok" once it has taken the request, then
// opens the file as the command-line open does and comes to the front. A message is at most
// kMaxRequestBytes long and ends with a NUL byte; anything longer, malformed or slower than two
// seconds is dropped without an answer.
//
// Only a lock held by a live copy of this program counts as running: a lock left by a copy that
// ended (its process is gone or is another program), an empty or unreadable lock file and one not
// owned by this user are taken over. When no lock can be made at all (the folder cannot be made
// or written), the program runs without the guard and says so.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

namespace voradi {

inline constexpr char kActivateWord[] = "activate";
inline constexpr char kHandOverAck[] = "ok";
// The longest request: a path of 4096 bytes and its NUL.
inline constexpr qsizetype kMaxRequestBytes = 4097;
// How long a running copy waits for a request, and a second start for the whole hand-over.
inline constexpr int kRequestTimeoutMs = 2000;
inline constexpr int kHandOverTimeoutMs = 3000;

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live (default: the per-user runtime folder).
    explicit SingleInstanceGuard(const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    enum class Role {
        Primary,   // the only running copy: the lock is held
        Secondary, // a live copy holds the lock
        Unguarded, // no lock could be made (ErrorText says why): run without the guard
    };
    Role TryBecomePrimary();
    QString ErrorText() const { return error_; }

    // Primary: starts taking requests of later starts (false when the socket cannot be made;
    // the program then runs on and later starts report that it did not answer).
    bool Listen();

    // Secondary: hands the request to the running copy (file: a full path, or empty to only bring
    // it to the front) and waits for its answer. False with the reason in *why when the running
    // copy could not be reached or did not answer in time.
    bool HandOver(const QString& file, QString* why, int timeoutMs = kHandOverTimeoutMs);

    QString LockPath() const;
    QString SocketPath() const;

signals:
    void ActivateRequested();
    void OpenRequested(const QString& path);

private:
    enum class Takeover { Held, Removed, CannotRemove };
    void OnNewConnection();
    Takeover TakeOverBrokenLock();

    QString folder_;
    QString error_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

// The full path of the file named by the command-line parameters (joined as at start-up), or
// empty when there is no parameter.
QString HandOverPath(const QStringList& parameters);

// A later start: hands the command line to the running copy. Returns the exit code: 0 once the
// running copy acknowledged, 1 after saying why (an error box) when it did not.
int RunSecondStart(SingleInstanceGuard& guard, const QStringList& parameters);

// Shows why the program runs without the guard.
void ReportUnguardedStart(const SingleInstanceGuard& guard);

} // namespace voradi
