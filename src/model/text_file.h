// Reader and writer for every text file format of the program (project, backup, flash, monitor
// setup, trend, event log, fault history).
//
// Lines are Windows-1252 text (model/windows1252.h). The writer ends every line with CR LF;
// the reader takes CR LF, LF and a lone CR each as the end of a line (and a last line without an
// end). Only regular files are read: a pipe or device is refused at opening.
//
// Both keep a sticky result code, IoResult(): 0 while every step succeeded, else the code of
// the first failure, which later steps keep (they do nothing once it is set). Callers check it
// after opening, after each line and after closing with CheckFileError (model/helpers.h), which
// shows "FILE ERROR!" and tells them to end the operation.
//
// The writer saves through the program's one file writer (model/file_commit.h): it replaces the
// target only when Close() succeeds with no failure on the way, so a failed or abandoned save
// leaves the old file as it was, byte for byte.
#pragma once

#include "model/file_commit.h"
#include "model/helpers.h"

#include <QFile>
#include <QString>

namespace voradi {

// Result codes of IoResult().
enum IoError : int {
    IoOk = 0,
    IoFileNotFound = 2,
    IoAccessDenied = 5,
    IoReadFailed = 100,
    IoWriteFailed = 101,
    IoNotOpen = 103,
    IoAbandoned = 104, // the writer was told to give the file up
};

// The sticky result code both classes share.
class TextFileResult {
public:
    int IoResult() const { return error_; }
    QString ErrorString() const { return errorText_; }

protected:
    void Fail(int code, const QString& text); // keeps the first failure
    void ClearResult();
    // Opens file on path for reading; on failure sets the result and says false.
    bool OpenForReading(QFile& file, const QString& path);

private:
    int error_ = IoOk;
    QString errorText_;
};

class TextFileReader : public TextFileResult {
public:
    TextFileReader() = default;
    explicit TextFileReader(const QString& path) { Open(path); }
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens path for reading; false (and IoResult() set) when it cannot be opened.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }

    // True when no line is left (or the file is not open).
    bool AtEnd() const;

    // The next line without its line end. At the end of the file an empty text, as a text file
    // read past its last line gives; a read failure sets IoResult().
    QString ReadLine();

    void Close();

private:
    static constexpr qint64 kReadChunk = 64 * 1024;
    bool FillBuffer(); // reads the next chunk into pending_; false at the end or on failure

    QFile file_;
    QByteArray pending_; // read from the file; what lies from start_ on is not yet returned
    qsizetype start_ = 0;
};

class TextFileWriter : public TextFileResult {
public:
    TextFileWriter() = default;
    explicit TextFileWriter(const QString& path) { Open(path); }
    ~TextFileWriter(); // an unclosed file is abandoned: the target stays as it was
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Starts a new copy of path (created or replaced when Close succeeds); false (and
    // IoResult() set) when that is not possible, e.g. the folder is not writable.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.IsOpen(); }

    void Write(const QString& text);          // text as it stands
    void WriteLine(const QString& line = {}); // line and CR LF

    // Puts the new copy in place of the target when no step failed. True on success; otherwise
    // the copy is discarded, the target is untouched and IoResult() tells why.
    bool Close();

    // Gives the new copy up (the target stays as it was); IoResult() becomes IoAbandoned.
    void Abandon();

private:
    FileCommit file_;
};

inline bool CheckFileError(const TextFileReader& file) { return CheckFileError(file.IoResult()); }
inline bool CheckFileError(const TextFileWriter& file) { return CheckFileError(file.IoResult()); }

} // namespace voradi
