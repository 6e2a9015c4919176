#include "model/text_file.h"
#include "model/windows1252.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace voradi;

namespace {

using test::ReadBytes;
using test::WriteBytes;

QStringList ReadAll(const QString& path, int* error = nullptr) {
    TextFileReader reader(path);
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    if (error)
        *error = reader.IoResult();
    return lines;
}

const QByteArray kOld = "[OLD FILE]\r\nkeep me\r\n";

} // namespace

TEST(TextFile, RoundTripWritesCrLfAndWindows1252) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.NL5");
    const QStringList lines = {"[PROJECT NAME]", QString::fromUtf8("Pumpe \xE2\x82\xAC 3 \xC3\xA4 \xE2\x80\x94 x"), "",
                               "  An-01 60.00;  "};
    TextFileWriter writer(path);
    for (const QString& l : lines)
        writer.WriteLine(l);
    EXPECT_EQ(writer.IoResult(), IoOk);
    EXPECT_TRUE(writer.Close());

    EXPECT_EQ(ReadBytes(path), QByteArray("[PROJECT NAME]\r\nPumpe \x80 3 \xE4 \x97 x\r\n\r\n  An-01 60.00;  \r\n"));
    int error = -1;
    EXPECT_EQ(ReadAll(path, &error), lines);
    EXPECT_EQ(error, IoOk);
}

TEST(TextFile, CrLfLfAndALoneCrEachEndALine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.txt");
    WriteBytes(path, QByteArray("one\ntwo\r\n\nthree\r\nlast"));
    EXPECT_EQ(ReadAll(path), QStringList({"one", "two", "", "three", "last"}));

    WriteBytes(path, QByteArray("a\rb\r\rc\r\nd\n\re\r"));
    EXPECT_EQ(ReadAll(path), QStringList({"a", "b", "", "c", "d", "", "e"}));

    // A CR LF split across two reads of the file is still one line end.
    QByteArray big(64 * 1024 - 1, 'x');
    big += "\r\nnext\r\n";
    WriteBytes(path, big);
    const QStringList lines = ReadAll(path);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 64 * 1024 - 1);
    EXPECT_EQ(lines[1], "next");

    WriteBytes(path, QByteArray());
    TextFileReader empty(path);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.ReadLine(), ""); // past the end: an empty line, no failure
    EXPECT_EQ(empty.IoResult(), IoOk);
}

TEST(TextFile, Windows1252BothWays) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all); // every byte survives
    EXPECT_EQ(DecodeWindows1252("\x80\x85\x96\x97\x9F\xA0\xE4\xFF"),
              QString::fromUtf8("\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x93\xE2\x80\x94\xC5\xB8\xC2\xA0\xC3\xA4\xC3\xBF"));
    // Outside the set: one '?' per character, also for a character made of a surrogate pair.
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("\xD0\x96-\xF0\x9F\x98\x80-\xE2\x84\xA2")), QByteArray("?-?-\x99"));
}

TEST(TextFile, MissingFileIsReportedByCheckFileError) {
    test::ScriptedUi ui;
    QTemporaryDir dir;
    TextFileReader reader(dir.filePath("none.NL5"));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.IoResult(), IoFileNotFound);
    EXPECT_TRUE(reader.AtEnd());
    ui.Expect("FILE ERROR!");
    EXPECT_TRUE(CheckFileError(reader));
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.IoResult(), IoFileNotFound); // sticky: the first failure stays
}

TEST(TextFile, AbandonedOrUnclosedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.NL5");
    WriteBytes(path, kOld);
    {
        TextFileWriter writer(path);
        writer.WriteLine("new content");
        writer.Abandon();
        EXPECT_EQ(writer.IoResult(), IoAbandoned);
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(ReadBytes(path), kOld);
    {
        TextFileWriter writer(path);
        writer.WriteLine("never closed");
    }
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"p.NL5"})); // no copies left behind
}

TEST(TextFile, FailedWriteKeepsTheOldFileByteForByte) {
    // A file-size limit makes the writes fail as a full disk would (works for every user).
    QTemporaryDir dir;
    const QString path = dir.filePath("big.NL5");
    WriteBytes(path, kOld);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    TextFileWriter writer(path);
    const QString line(200, QLatin1Char('x'));
    for (int i = 0; i < 200; ++i)
        writer.WriteLine(line);
    const bool closed = writer.Close();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    EXPECT_NE(writer.IoResult(), IoOk);
    EXPECT_EQ(ReadBytes(path), kOld);
}

TEST(TextFile, SaveThatFailsOnlyAtItsLastFlushKeepsTheOldFile) {
    // The new copy (8 KB) fits the write buffer, so nothing reaches the disk before Close; a
    // file-size limit of 4 KB then fails that last write as a nearly full disk would.
    QTemporaryDir dir;
    const QString path = dir.filePath("late.NL5");
    WriteBytes(path, kOld);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    TextFileWriter writer(path);
    const QString line(80, QLatin1Char('y'));
    for (int i = 0; i < 100; ++i)
        writer.WriteLine(line);
    const int beforeClose = writer.IoResult();
    const bool closed = writer.Close();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(beforeClose, IoOk); // nothing failed before Close
    EXPECT_FALSE(closed);
    EXPECT_EQ(writer.IoResult(), IoWriteFailed);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"late.NL5"})); // no copy left
}

TEST(TextFile, PipesAndDevicesAreNotRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("0211.NVF");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TextFileReader reader(fifo); // would block for ever if it were opened
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.IoResult(), IoAccessDenied);
    TextFileReader device(QStringLiteral("/dev/zero")); // would never end
    EXPECT_FALSE(device.IsOpen());
}

TEST(TextFile, UnwritableTargetsFailAtOpen) {
    QTemporaryDir dir;
    TextFileWriter missingFolder(dir.filePath("no/such/folder/x.NL5"));
    EXPECT_FALSE(missingFolder.IsOpen());
    EXPECT_NE(missingFolder.IoResult(), IoOk);
    missingFolder.WriteLine("ignored");
    EXPECT_FALSE(missingFolder.Close());

    TextFileWriter folder(dir.path());
    EXPECT_EQ(folder.IoResult(), IoAccessDenied);
}

TEST(TextFile, ReadOnlyFolderKeepsTheOldFile) {
    // Folder modes do not stop root: there a write limit of 0 stands in for the read-only folder,
    // so the save fails for real for every user.
    QTemporaryDir dir;
    const QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + "/p.NL5";
    WriteBytes(path, kOld);
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool closed = true;
    {
        test::FileSizeLimit limit(geteuid() == 0 ? 0 : RLIM_INFINITY);
        TextFileWriter writer(path);
        writer.WriteLine("new");
        closed = writer.Close();
    }
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList({"p.NL5"}));
}
