#include "model/text_file.h"

#include "model/windows1252.h"

#include <QFileInfo>

namespace voradi {
namespace {

int OpenErrorCode(QFileDevice::FileError error, const QString& path, bool forWriting) {
    if (!forWriting && !QFileInfo::exists(path))
        return IoFileNotFound;
    if (error == QFileDevice::PermissionsError)
        return IoAccessDenied;
    return forWriting ? IoWriteFailed : IoReadFailed;
}

} // namespace

// --- shared result ------------------------------------------------------------------------------

void TextFileResult::Fail(int code, const QString& text) {
    if (error_ != IoOk)
        return;
    error_ = code;
    errorText_ = text;
}

void TextFileResult::ClearResult() {
    error_ = IoOk;
    errorText_.clear();
}

bool TextFileResult::OpenForReading(QFile& file, const QString& path) {
    ClearResult();
    const QFileInfo info(path);
    if (info.isDir()) {
        Fail(IoAccessDenied, QStringLiteral("%1 is a folder").arg(path));
        return false;
    }
    // A pipe, socket or device would block the program or never end: only regular files are read.
    if (info.exists() && !info.isFile()) {
        Fail(IoAccessDenied, QStringLiteral("%1 is not a regular file").arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(OpenErrorCode(file.error(), path, false), file.errorString());
        return false;
    }
    return true;
}

// --- reader -------------------------------------------------------------------------------------

bool TextFileReader::Open(const QString& path) {
    Close();
    file_.setFileName(path);
    return OpenForReading(file_, path);
}

bool TextFileReader::AtEnd() const {
    return !file_.isOpen() || IoResult() != IoOk || (start_ >= pending_.size() && file_.atEnd());
}

bool TextFileReader::FillBuffer() {
    if (file_.atEnd())
        return false;
    const QByteArray chunk = file_.read(kReadChunk);
    if (file_.error() != QFileDevice::NoError) {
        Fail(IoReadFailed, file_.errorString());
        return false;
    }
    if (chunk.isEmpty())
        return false;
    pending_.remove(0, start_); // what was returned already goes
    start_ = 0;
    pending_ += chunk;
    return true;
}

QString TextFileReader::ReadLine() {
    if (IoResult() != IoOk)
        return {};
    if (!file_.isOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return {};
    }
    // CR LF, LF and a lone CR each end a line. A CR at the end of the data read so far may be
    // the first half of a CR LF: then the next chunk decides.
    qsizetype end = -1;   // position of the line end in pending_
    qsizetype from = 0;   // where to look for it, counted from start_
    while (true) {
        end = -1;
        for (qsizetype i = start_ + from; i < pending_.size(); ++i) {
            if (pending_[i] == '\n' || pending_[i] == '\r') {
                end = i;
                break;
            }
        }
        if (end >= 0 && (pending_[end] == '\n' || end + 1 < pending_.size()))
            break;
        from = (end >= 0 ? end : pending_.size()) - start_; // look at that CR again once more is read
        if (!FillBuffer()) {
            if (IoResult() != IoOk)
                return {};
            break; // end of the file: the rest is the last line
        }
    }
    if (end < 0) {
        const QByteArray line = pending_.mid(start_);
        pending_.clear();
        start_ = 0;
        return DecodeWindows1252(line);
    }
    const QByteArray line = pending_.mid(start_, end - start_);
    qsizetype next = end + 1;
    if (pending_[end] == '\r' && next < pending_.size() && pending_[next] == '\n')
        ++next;
    start_ = next;
    return DecodeWindows1252(line);
}

void TextFileReader::Close() {
    pending_.clear();
    start_ = 0;
    if (file_.isOpen())
        file_.close();
}

// --- writer -------------------------------------------------------------------------------------

TextFileWriter::~TextFileWriter() = default; // an uncommitted copy is discarded by FileCommit

bool TextFileWriter::Open(const QString& path) {
    ClearResult();
    if (file_.Open(path)) return true;
    Fail(OpenErrorCode(file_.Result().error, path, true), file_.Result().reason);
    return false;
}

void TextFileWriter::Write(const QString& text) {
    if (IoResult() != IoOk)
        return;
    if (!file_.IsOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return;
    }
    if (!file_.Write(EncodeWindows1252(text)))
        Fail(IoWriteFailed, file_.Result().reason);
}

void TextFileWriter::WriteLine(const QString& line) { Write(line + QStringLiteral("\r\n")); }

bool TextFileWriter::Close() {
    if (!file_.IsOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return false;
    }
    if (IoResult() != IoOk) {
        file_.Cancel();
        return false;
    }
    const SaveResult saved = file_.Commit();
    if (!saved) {
        Fail(IoWriteFailed, saved.reason);
        return false;
    }
    return true;
}

void TextFileWriter::Abandon() {
    file_.Cancel();
    Fail(IoAbandoned, QStringLiteral("save abandoned"));
}

} // namespace voradi
