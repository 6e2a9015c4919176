#include "model/file_commit.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace voradi {
namespace {

// The reason of a failed write or flush. A write that stops short (a full disk, a file-size limit,
// a quota) leaves QFile with no reason of its own ("Unknown error"), but the system's call that
// failed set errno ("No space left on device", "File too large", "Disk quota exceeded"): that is
// taken whenever the step set one. The caller clears errno before the step.
QString FailedStepReason(const QFileDevice& file) {
#ifdef Q_OS_UNIX
    if (errno != 0) return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return file.errorString();
}

void ClearSystemError() {
#ifdef Q_OS_UNIX
    errno = 0;
#endif
}

} // namespace

SaveResult SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    FileCommit file;
    if (!file.Open(path)) return file.Result();
    file.Write(bytes);
    return file.Commit();
}

FileCommit::FileCommit() { result_.reason = QStringLiteral("file not open"); }

FileCommit::FileCommit(const QString& path) : FileCommit() { Open(path); }

FileCommit::~FileCommit() { Discard(); }

void FileCommit::Fail(QFileDevice::FileError error, const QString& reason) {
    if (!result_.ok) return; // the first failure stays
    result_.ok = false;
    result_.error = error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    result_.reason = reason.isEmpty() ? QStringLiteral("write failed") : reason;
}

void FileCommit::Discard() {
    if (!file_) return;
    if (file_->isOpen()) {
        file_->cancelWriting();
        file_->commit(); // with writing cancelled this only removes the copy and closes
    }
    file_.reset();
}

bool FileCommit::Open(const QString& path) {
    Discard();
    result_ = SaveResult{true, QFileDevice::NoError, {}};
    const QFileInfo target(path);
    if (target.isDir()) {
        Fail(QFileDevice::PermissionsError, QStringLiteral("%1 is a folder").arg(path));
        return false;
    }
    // A device or pipe would be replaced by a plain file (or, written directly, never end).
    if (target.exists() && !target.isFile()) {
        Fail(QFileDevice::PermissionsError, QStringLiteral("%1 is not a regular file").arg(path));
        return false;
    }
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        Fail(file_->error(), file_->errorString());
        file_.reset();
        return false;
    }
    return true;
}

bool FileCommit::IsOpen() const { return file_ && file_->isOpen(); }

QIODevice* FileCommit::device() { return IsOpen() ? file_.get() : nullptr; }

bool FileCommit::Write(const QByteArray& bytes) {
    if (!IsOpen()) {
        Fail(QFileDevice::WriteError, QStringLiteral("file not open"));
        return false;
    }
    if (!result_.ok) return false;
    ClearSystemError();
    if (file_->write(bytes) != bytes.size() || file_->error() != QFileDevice::NoError)
        Fail(file_->error(), FailedStepReason(*file_));
    return result_.ok;
}

SaveResult FileCommit::Commit() {
    if (!IsOpen()) {
        Fail(QFileDevice::WriteError, QStringLiteral("file not open"));
        return result_;
    }
    // A producer writing through device() may have failed without telling us.
    if (result_.ok && file_->error() != QFileDevice::NoError) Fail(file_->error(), file_->errorString());
    // QSaveFile::commit() flushes what is still buffered but does not report a failure of that
    // last flush, and ignores a failed sync: both are done and checked here first.
    ClearSystemError();
    if (result_.ok && (!file_->flush() || file_->error() != QFileDevice::NoError))
        Fail(file_->error(), FailedStepReason(*file_));
#ifdef Q_OS_UNIX
    if (result_.ok && file_->handle() >= 0 && ::fsync(file_->handle()) != 0 && errno != EINVAL &&
        errno != EROFS)
        Fail(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (!result_.ok) {
        Discard();
        return result_;
    }
    if (!file_->commit()) {
        Fail(file_->error(), file_->errorString());
        file_.reset(); // a failed commit has removed the copy
        return result_;
    }
    file_.reset();
    return result_;
}

void FileCommit::Cancel() {
    if (IsOpen()) Fail(QFileDevice::AbortError, QStringLiteral("save cancelled"));
    Discard();
}

} // namespace voradi
