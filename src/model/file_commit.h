// The one way the program writes a file. Every file it saves (projects, backups, flash
// skeletons, monitor setups, fault histories, the event log, trend recordings, exports and
// pictures) goes through FileCommit or SaveFileAtomically; nothing else opens a file to replace it.
//
// The new content is written to a copy beside the target. Commit() flushes what is buffered,
// checks that every write reached the file and that the system has it (fsync), and only then puts
// the copy in place of the target in one step. On any failure on the way, also one that shows
// only at the last flush (a small file is written only then, and a nearly full disk fails just
// there), the copy is discarded and the old file stays as it was, byte for byte. A failure comes
// back with the system's reason ("No space left on device", "File too large", ...).
//
// Only regular files are replaced: a folder, device or pipe at the target is refused at Open.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>

class QIODevice;
class QSaveFile;

namespace voradi {

// How a save ended.
struct SaveResult {
    bool ok = false;
    QFileDevice::FileError error = QFileDevice::NoError; // the kind of failure when !ok
    QString reason;                                      // the system's reason when !ok
    explicit operator bool() const { return ok; }
};

// Writes bytes to path as the whole new content of the file (created, or replaced only when
// every byte was written).
SaveResult SaveFileAtomically(const QString& path, const QByteArray& bytes);

// The same for writers that produce their content as they go.
//
//     FileCommit file(path);
//     file.Write(...);            // or: a producer writes into file.device()
//     SaveResult r = file.Commit();
//
// A FileCommit destroyed or cancelled before Commit() leaves the target as it was.
class FileCommit {
public:
    FileCommit();
    explicit FileCommit(const QString& path);
    ~FileCommit();
    FileCommit(const FileCommit&) = delete;
    FileCommit& operator=(const FileCommit&) = delete;

    // Starts a new copy of path (giving up one that was open). False, with Result() telling why,
    // when the target cannot be replaced: a folder or device stands there, the folder is not
    // writable, an existing file is read-only.
    bool Open(const QString& path);
    bool IsOpen() const;

    // The copy as a device, for producers that write into one themselves. Their write failures
    // are seen by Commit(). Null when not open.
    QIODevice* device();

    // Appends bytes to the copy. False once any step failed (the failure is kept; later writes
    // do nothing).
    bool Write(const QByteArray& bytes);

    // Flushes, checks and puts the copy in place of the target. On any failure the copy is
    // discarded and the target stays untouched. The file is closed afterwards either way.
    SaveResult Commit();

    // Gives the copy up: the target stays as it was. Result() keeps an earlier failure, else says
    // that the save was cancelled.
    void Cancel();

    // ok while no step failed (also before anything was written); else the first failure.
    const SaveResult& Result() const { return result_; }

private:
    void Fail(QFileDevice::FileError error, const QString& reason);
    void Discard();

    std::unique_ptr<QSaveFile> file_;
    SaveResult result_;
};

} // namespace voradi
