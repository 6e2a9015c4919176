// The one file writer: whole bytes and streams, late failures (a nearly full disk), targets that
// cannot be replaced, and saves given up on the way.
#include "model/file_commit.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace voradi;
using voradi::test::FileSizeLimit;

namespace {

const QByteArray kOld = "[OLD FILE]\r\nkeep me\r\n";

using test::ReadBytes;
using test::WriteBytes;

// The system's text for an errno value ("File too large", in the user's language).
QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::System); }

QByteArray Content(qsizetype size) {
    QByteArray bytes(size, 'x');
    for (qsizetype i = 0; i < size; i += 97)
        bytes[i] = '\n';
    return bytes;
}

} // namespace

TEST(FileCommit, WritesNewFilesAndReplacesOldOnesWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("new.bin");
    const QByteArray bytes("a\r\nb\0c", 6);
    const SaveResult created = SaveFileAtomically(path, bytes);
    EXPECT_TRUE(created.ok) << created.reason.toStdString();
    EXPECT_EQ(ReadBytes(path), bytes);

    const QByteArray big = Content(200 * 1024);
    EXPECT_TRUE(SaveFileAtomically(path, big));
    EXPECT_EQ(ReadBytes(path), big);
    EXPECT_TRUE(SaveFileAtomically(path, QByteArray())); // an empty file is a file too
    EXPECT_EQ(ReadBytes(path), QByteArray());

    // A stream, partly through the device as a producer would write.
    FileCommit file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("one "));
    ASSERT_NE(file.device(), nullptr);
    EXPECT_EQ(file.device()->write("two"), 3);
    EXPECT_TRUE(file.Commit().ok);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadBytes(path), QByteArray("one two"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"new.bin"})); // no copies left behind
}

TEST(FileCommit, ALateFailureKeepsTheOldFileAndGivesTheReason) {
    // A file-size limit makes writes fail as a full disk would. A file smaller than the write
    // buffer fails only at the last flush; a larger one on the way.
    for (const qsizetype size : {qsizetype(6000), qsizetype(300 * 1024)}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath("late.bin");
        WriteBytes(path, kOld);
        SaveResult bytesResult, streamResult;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.Active());
            bytesResult = SaveFileAtomically(path, Content(size));
            FileCommit stream(path);
            for (qsizetype done = 0; done < size; done += 1000)
                stream.Write(Content(1000));
            streamResult = stream.Commit();
        }
        // The system's reason, never QFile's "Unknown error" of a write that stopped short.
        for (const SaveResult& r : {bytesResult, streamResult}) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error, QFileDevice::NoError);
            EXPECT_TRUE(r.reason == SystemText(EFBIG) || r.reason == SystemText(ENOSPC)) << r.reason.toStdString();
        }
        EXPECT_EQ(ReadBytes(path), kOld);
        EXPECT_EQ(FilesIn(dir.path()), QStringList({"late.bin"}));
    }
}

TEST(FileCommit, AFailedWriteIsKeptUntilCommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sticky.bin");
    WriteBytes(path, kOld);
    FileCommit file(path);
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(file.Write(Content(64 * 1024))); // too big for the buffer: written now, fails
    }
    EXPECT_FALSE(file.Result().ok);
    const QString reason = file.Result().reason;
    EXPECT_FALSE(file.Write("more")); // the limit is gone, the failure is not
    const SaveResult r = file.Commit();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, reason); // the first failure's reason
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"sticky.bin"}));
}

TEST(FileCommit, CancelledOrAbandonedSavesKeepTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.bin");
    WriteBytes(path, kOld);
    {
        FileCommit file(path);
        file.Write("new content");
        file.Cancel();
        EXPECT_FALSE(file.Result().ok);
        EXPECT_FALSE(file.Commit().ok);
    }
    {
        FileCommit file(path);
        file.Write("never committed");
    }
    {
        FileCommit file(path);
        file.Write("given up for another file");
        EXPECT_TRUE(file.Open(dir.filePath("other.bin")));
        EXPECT_TRUE(file.Commit().ok);
    }
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ReadBytes(dir.filePath("other.bin")), QByteArray());
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"keep.bin", "other.bin"}));
}

TEST(FileCommit, TargetsThatCannotBeReplacedAreRefused) {
    QTemporaryDir dir;
    // No folder, a folder, a pipe: refused at opening, nothing changes.
    const SaveResult missing = SaveFileAtomically(dir.filePath("no/such/folder/x.bin"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.reason.isEmpty());
    const SaveResult folder = SaveFileAtomically(dir.path(), "x");
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(SaveFileAtomically(fifo, "x").ok);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)); // still the pipe, not a file put in its place
    FileCommit notOpen;
    EXPECT_FALSE(notOpen.Write("x"));
    EXPECT_EQ(notOpen.device(), nullptr);
    EXPECT_FALSE(notOpen.Commit().ok);
}

TEST(FileCommit, ReadOnlyTargetsKeepTheOldFile) {
    // A read-only file, and a file in a read-only folder. File modes do not stop root: there a
    // write limit of 0 stands in for them, so the save fails for real for every user.
    QTemporaryDir dir;
    const QString roFile = dir.filePath("ro.bin");
    WriteBytes(roFile, kOld);
    QFile::setPermissions(roFile, QFileDevice::ReadOwner);
    const QString roDir = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(roDir));
    const QString inRoDir = roDir + "/p.bin";
    WriteBytes(inRoDir, kOld);
    QFile::setPermissions(roDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    SaveResult file, inFolder;
    {
        FileSizeLimit limit(geteuid() == 0 ? 0 : RLIM_INFINITY);
        file = SaveFileAtomically(roFile, "new");
        inFolder = SaveFileAtomically(inRoDir, "new");
    }
    QFile::setPermissions(roDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(file.ok);
    EXPECT_FALSE(file.reason.isEmpty());
    EXPECT_FALSE(inFolder.ok);
    EXPECT_EQ(ReadBytes(roFile), kOld);
    EXPECT_EQ(ReadBytes(inRoDir), kOld);
    EXPECT_EQ(FilesIn(roDir), QStringList({"p.bin"}));
}
