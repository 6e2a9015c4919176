#include "model/text_file.h"

#include "model/windows1252.h"

#include <QFileInfo>

namespace voradi {
namespace {

int OpenErrorCode(const QFileDevice& file, const QString& path, bool forWriting) {
    if (!forWriting && !QFileInfo::exists(path))
        return IoFileNotFound;
    if (file.error() == QFileDevice::PermissionsError)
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

bool TextFileResult::OpenDevice(QFileDevice& file, const QString& path, bool forWriting) {
    ClearResult();
    if (QFileInfo(path).isDir()) {
        Fail(IoAccessDenied, QStringLiteral("%1 is a folder").arg(path));
        return false;
    }
    if (!file.open(forWriting ? QIODevice::WriteOnly : QIODevice::ReadOnly)) {
        Fail(OpenErrorCode(file, path, forWriting), file.errorString());
        return false;
    }
    return true;
}

// --- reader -------------------------------------------------------------------------------------

bool TextFileReader::Open(const QString& path) {
    if (file_.isOpen())
        file_.close();
    file_.setFileName(path);
    return OpenDevice(file_, path, false);
}

bool TextFileReader::AtEnd() const { return !file_.isOpen() || IoResult() != IoOk || file_.atEnd(); }

QString TextFileReader::ReadLine() {
    if (IoResult() != IoOk)
        return {};
    if (!file_.isOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return {};
    }
    if (file_.atEnd())
        return {};
    QByteArray line = file_.readLine();
    if (file_.error() != QFileDevice::NoError) {
        Fail(IoReadFailed, file_.errorString());
        return {};
    }
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return DecodeWindows1252(line);
}

void TextFileReader::Close() {
    if (file_.isOpen())
        file_.close();
}

// --- writer -------------------------------------------------------------------------------------

TextFileWriter::~TextFileWriter() {
    if (file_.isOpen())
        file_.cancelWriting(); // QSaveFile discards the copy when destroyed uncommitted
}

bool TextFileWriter::Open(const QString& path) {
    if (file_.isOpen())
        file_.cancelWriting();
    file_.setFileName(path);
    return OpenDevice(file_, path, true);
}

void TextFileWriter::Write(const QString& text) {
    if (IoResult() != IoOk)
        return;
    if (!file_.isOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return;
    }
    const QByteArray bytes = EncodeWindows1252(text);
    if (file_.write(bytes) != bytes.size() || file_.error() != QFileDevice::NoError)
        Fail(IoWriteFailed, file_.errorString());
}

void TextFileWriter::WriteLine(const QString& line) { Write(line + QStringLiteral("\r\n")); }

bool TextFileWriter::Close() {
    if (!file_.isOpen()) {
        Fail(IoNotOpen, QStringLiteral("file not open"));
        return false;
    }
    if (IoResult() != IoOk) {
        file_.cancelWriting();
        file_.commit(); // discards the copy, closes
        return false;
    }
    if (!file_.commit()) {
        Fail(IoWriteFailed, file_.errorString());
        return false;
    }
    return true;
}

void TextFileWriter::Abandon() {
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit();
    }
    Fail(IoAbandoned, QStringLiteral("save abandoned"));
}

} // namespace voradi
