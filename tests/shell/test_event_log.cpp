/*
 * Covers the event log: how a line is formatted, how LogEvent appends lines and Clear starts over,
 * the file name and extension rules for saving, and the proposed name. It also covers saving as
 * CRLF Windows-1252, opening, overwrite confirmation and failure reporting. The tests share the
 * EventLog::Instance() singleton and the Info and Folders globals. SetGlobalDefaults and the
 * EventLogSave fixture reset them, and ScriptedUi scripts every message and answer.
 */
#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/state.h"
#include "shell/event_log_file.h"
#include "shell/shell_messages.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace voradi;

TEST(EventLogLine, FormatsMonthDayYearAndTwentyFourHourTime) {
    // The line is month/day/year and then 24-hour time, joined by the given separators and
    // followed by " > " and the text.
    const QDateTime t(QDate(2026, 3, 9), QTime(14, 5, 0));
    EXPECT_EQ(FormatLogLine(t, QStringLiteral("Go"), QStringLiteral("/"), QStringLiteral(":")),
              QStringLiteral("03/09/2026 14:05:00 > Go"));
}

TEST(EventLogLine, UsesTheUsersSeparators) {
    const QDateTime t(QDate(2026, 12, 31), QTime(7, 8, 9));
    EXPECT_EQ(FormatLogLine(t, QStringLiteral("x"), QStringLiteral("."), QStringLiteral(".")),
              QStringLiteral("12.31.2026 07.08.09 > x"));
    EXPECT_EQ(FormatLogLine(t, QStringLiteral("x"), QStringLiteral("-"), QStringLiteral(":")),
              QStringLiteral("12-31-2026 07:08:09 > x"));
}

// ClearEventLog leaves only the welcome line, and LogEvent adds exactly one line after it.
TEST(EventLogLine, LogEventAppendsOneLineAndClearStartsWithTheWelcome) {
    ClearEventLog();
    LogEvent(QStringLiteral("Program setup activated"));
    const QStringList& lines = EventLog::Instance().Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" > Welcome to the DO5146 Link Software")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" > Program setup activated")));
    // The separator " > " begins at 19: a 10-character date, one space and an 8-character time.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral(" > ")), 19);
}

// Only the file name part can hold an extension, so dots in folder names are kept. Any extension
// other than an exact ".INF" is replaced and warned about, lower-case ".inf" included. A missing
// extension is added without a warning.
TEST(EventLogFile, ExtensionRulesLookAtTheFileNameOnly) {
    struct Case {
        const char* chosen;
        const char* written;
        bool warns;
    } cases[] = {
        {"/a/log.txt", "/a/log.INF", true},
        {"/a/log", "/a/log.INF", false},
        {"/a/log.inf", "/a/log.INF", true},
        {"/a/log.INF", "/a/log.INF", false},
        {"/a/my.dir/log", "/a/my.dir/log.INF", false},
        {"/a/my.dir/log.NL5", "/a/my.dir/log.INF", true},
        {"/a/x.y.txt", "/a/x.y.INF", true},
    };
    for (const Case& c : cases) {
        bool warns = false;
        EXPECT_EQ(EventLogFileName(QLatin1String(c.chosen), &warns), QLatin1String(c.written)) << c.chosen;
        EXPECT_EQ(warns, c.warns) << c.chosen;
    }
    // The dot in "v1.2" belongs to a folder, so nothing is removed.
    EXPECT_EQ(RemoveExtension(QStringLiteral("/home/u/v1.2/project")),
              QStringLiteral("/home/u/v1.2/project"));
}

// The proposed name is a bare name in the dialog start folder. Folder parts of ProjectName, Unix
// or Windows style, are stripped, and ".." falls back to NVPROJECT.INF. Later the last dialog
// folder, and then the current file itself, take over.
TEST(EventLogFile, ProposedNameIsABareNameInTheFolderTheDialogsStartIn) {
    SetGlobalDefaults();
    QTemporaryDir project;
    QTemporaryDir last;
    const QString start = DialogStartFolder(); // no file yet: the documents (or home) folder
    EXPECT_TRUE(QFileInfo(start).isDir());
    EXPECT_EQ(ProposedEventLogName(), QDir(start).filePath(QStringLiteral("NVPROJECT.INF")));
    // A project name read from a file never points the dialog into another folder.
    Info.ProjectName = QStringLiteral("../../etc/Pump 3");
    EXPECT_EQ(ProposedEventLogName(), QDir(start).filePath(QStringLiteral("Pump 3")));
    Info.ProjectName = QStringLiteral("C:\\Plants\\Pump 4");
    EXPECT_EQ(ProposedEventLogName(), QDir(start).filePath(QStringLiteral("Pump 4")));
    Info.ProjectName = QStringLiteral("..");
    EXPECT_EQ(ProposedEventLogName(), QDir(start).filePath(QStringLiteral("NVPROJECT.INF")));

    // The folder last used in a file dialog, then the current file's folder.
    Info.ProjectName = QStringLiteral("Pump 4");
    QString chosen = last.filePath(QStringLiteral("log.INF"));
    test::ScriptedUi ui;
    // Saving into last makes it the folder that later dialogs start in.
    EXPECT_TRUE(SaveEventLogAs(chosen));
    EXPECT_EQ(ProposedEventLogName(), last.filePath(QStringLiteral("Pump 4")));
    Info.CurrentFileName = project.filePath(QStringLiteral("pump.NL5"));
    EXPECT_EQ(ProposedEventLogName(), project.filePath(QStringLiteral("pump.NL5")));
    // EventLogFileName turns the proposed pump.NL5 into pump.INF.
    EXPECT_EQ(EventLogFileName(ProposedEventLogName()), project.filePath(QStringLiteral("pump.INF")));
    // Resets the globals that were changed here so other tests start from the defaults.
    SetGlobalDefaults();
}

// Seeds the log with two lines, one holding é and €, and uses a folder named logs.v2 so the
// extension rules meet a dotted folder.
class EventLogSave : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::Instance().Replace({QStringLiteral("01/02/2026 10:00:00 > first"),
                                      QStringLiteral("01/02/2026 10:00:01 > caf\u00e9 \u20ac")});
        folder = dir.Path(QStringLiteral("logs.v2"));
        QDir().mkpath(folder);
    }
    test::TempSettings dir;
    QString folder;
};

TEST_F(EventLogSave, WritesCrlfWindows1252UnderTheInfNameInADottedFolder) {
    test::ScriptedUi ui;
    // The .txt choice brings up the extension warning, answered here with Ok.
    ui.Expect(QLatin1String(msg::kExtensionMismatch), Answer::Ok);
    QString chosen = folder + QStringLiteral("/run.txt");
    ASSERT_TRUE(SaveEventLogAs(chosen));
    // chosen is passed by reference and comes back as the name actually written.
    EXPECT_EQ(chosen, folder + QStringLiteral("/run.INF"));
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("01/02/2026 10:00:00 > first\r\n01/02/2026 10:00:01 > caf\xe9 \x80\r\n"));

    // The log is emptied first, so the two lines afterwards can only have come from the file.
    EventLog::Instance().Replace({});
    ASSERT_TRUE(OpenEventLogFile(chosen));
    ASSERT_EQ(EventLog::Instance().Lines().size(), 2);
    EXPECT_EQ(EventLog::Instance().Lines()[1], QStringLiteral("01/02/2026 10:00:01 > caf\u00e9 \u20ac"));
}

TEST_F(EventLogSave, ExistingFileIsReplacedOnlyAfterYes) {
    const QString target = folder + QStringLiteral("/run.INF");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    const QString question = target + QStringLiteral(" already exists!\rDo you want to replace it?");
    test::ScriptedUi ui;
    ui.Expect(question, Answer::No);
    // "run" without an extension maps to the same run.INF, so the overwrite question is asked.
    QString chosen = folder + QStringLiteral("/run");
    EXPECT_FALSE(SaveEventLogAs(chosen));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old\r\n"));
    f.close();
    ui.Expect(question, Answer::Yes);
    chosen = folder + QStringLiteral("/run.INF");
    EXPECT_TRUE(SaveEventLogAs(chosen));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("01/02/2026 10:00:00 > first\r\n"));
}

TEST_F(EventLogSave, FailuresReportAndLeaveTheLogAsItWas) {
    test::ScriptedUi ui;
    ui.Expect(QLatin1String(msg::kSaveLogError), Answer::Ok);
    QString chosen = folder + QStringLiteral("/missing/sub/run.INF");
    // Saving into subfolders that do not exist fails with kSaveLogError.
    EXPECT_FALSE(SaveEventLogAs(chosen));
    ui.Expect(QLatin1String(msg::kOpenLogError), Answer::Ok);
    EXPECT_FALSE(OpenEventLogFile(folder + QStringLiteral("/nothing.INF")));
    // Neither failure changes the two seeded lines.
    EXPECT_EQ(EventLog::Instance().Lines().size(), 2);
}

TEST_F(EventLogSave, ALogThatCannotBeWrittenWholeIsReportedAndTheOldFileStays) {
    // An event log of about 3 KB stays in the write buffer until the file is closed; a file-size
    // limit of 1 KB makes that last write fail, as a full disk would.
    const QString target = folder + QStringLiteral("/run.INF");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("01/02/2026 10:00:%1 > line with some text in it").arg(i, 2, 10, QLatin1Char('0'));
    EventLog::Instance().Replace(lines);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the file-size limit makes the write fail with an error
    // instead of ending the process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    test::ScriptedUi ui;
    ui.Expect(target + QStringLiteral(" already exists!\rDo you want to replace it?"), Answer::Yes);
    ui.Expect(QLatin1String(msg::kSaveLogError), Answer::Ok);
    QString chosen = target;
    const bool written = SaveEventLogAs(chosen);
    // The limit and the handler are restored before any check, so a failed assertion cannot leave
    // the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed save left the old content in place.
    EXPECT_EQ(f.readAll(), QByteArray("old\r\n"));
}
