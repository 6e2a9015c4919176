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

// --- reader -------------------------------------------------------------------------------------

void TextFileReader::Fail(int code, const QString& text) {
    if (error_ != IoOk)
        return;
    error_ = code;
    errorText_ = text;
}

bool TextFileReader::Open(const QString& path) {
    if (file_.isOpen())
        file_.close();
    error_ = IoOk;
    errorText_.clear();
    file_.setFileName(path);
    if (QFileInfo(path).isDir()) {
        Fail(IoAccessDenied, QStringLiteral("%1 is a folder").arg(path));
        return false;
    }
    if (!file_.open(QIODevice::ReadOnly)) {
        Fail(OpenErrorCode(file_, path, false), file_.errorString());
        return false;
    }
    return true;
}

bool TextFileReader::AtEnd() const { return !file_.isOpen() || error_ != IoOk || file_.atEnd(); }

QString TextFileReader::ReadLine() {
    if (error_ != IoOk)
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

void TextFileWriter::Fail(int code, const QString& text) {
    if (error_ != IoOk)
        return;
    error_ = code;
    errorText_ = text;
}

bool TextFileWriter::Open(const QString& path) {
    if (file_.isOpen())
        file_.cancelWriting();
    error_ = IoOk;
    errorText_.clear();
    file_.setFileName(path);
    if (QFileInfo(path).isDir()) {
        Fail(IoAccessDenied, QStringLiteral("%1 is a folder").arg(path));
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly)) {
        Fail(OpenErrorCode(file_, path, true), file_.errorString());
        return false;
    }
    return true;
}

void TextFileWriter::Write(const QString& text) {
    if (error_ != IoOk)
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
    if (error_ != IoOk) {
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
