// Recording into the temporary trend file and saving it under a chosen name.
#include "trend_test_util.h"

#include "support/file_size_limit.h"

#include "trend/trend_file.h"
#include "trend/trend_messages.h"
#include "trend/trend_recorder.h"

#include <QDir>
#include <QFileInfo>

using namespace voradi;
using namespace voradi::test;

namespace {

class TrendRecorderTest : public TrendTest {
protected:
    void SetUp() override {
        TrendTest::SetUp();
        // Only channel 0 gets a signal, and that is enough for Recorder On to start;
        // RecorderOnIsRefusedWithoutSignalsOrOffline clears it again to get the refusal.
        Trend.Setup[0].SignalItem = kItemOutputFrequency;
    }
    // Recorder On and n samples.
    void Record(int n, double value = 1) {
        RecorderOnCommand();
        // An ASSERT in a helper only returns from Record, so the calling test keeps running after
        // this check fails.
        ASSERT_EQ(Trend.TrendRecording, 1);
        for (int i = 0; i < n; ++i)
            AppendTrendSample({value, 0, 0, 0, 0, 0});
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as an empty array, so two unreadable files compare as
        // equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TrendRecorderTest, RecorderOnWritesTheHeaderIntoThePrivateTemporaryFolder) {
    ScriptedUi ui;
    Record(3);
    // The temporary file lies in the fixture's folder because TrendTest::SetUp points
    // Folders.TempFolder there.
    EXPECT_EQ(TrendTempFile(), settings.Dir() + QStringLiteral("/5146DIVOZ.TMP"));
    EXPECT_EQ(Trend.TrendFileOpen, 1);
    EXPECT_EQ(Trend.TrendTempExists, 1);
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
    RecorderOffCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendFileOpen, 0);
    // The header takes 42 lines and each sample adds one, so three samples give 45 lines.
    EXPECT_EQ(ReadLines(TrendTempFile()).size(), 42 + 3);
}

TEST_F(TrendRecorderTest, RecorderOnIsRefusedWithoutSignalsOrOffline) {
    ScriptedUi ui;
    Trend.Setup[0].SignalItem = 0;
    ui.Expect(QLatin1String(msg::kNoSignalsSelected));
    RecorderOnCommand();
    // Signal 0 is still cleared here, yet the playback-only message is the one expected, so that
    // check comes before the signal check.
    Link.TrendPlaybackOnly = 1;
    ui.Expect(QLatin1String(msg::kPlaybackOnly));
    RecorderOnCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_FALSE(QFileInfo::exists(TrendTempFile()));
}

TEST_F(TrendRecorderTest, AFailedHeaderWriteLeavesRecordingOff) {
    ScriptedUi ui;
    // A directory under the temporary file's name makes the header write fail.
    QDir(settings.Dir()).mkdir(QStringLiteral("5146DIVOZ.TMP")); // a folder where the file belongs
    ui.Expect(QLatin1String(msg::kTrendFileError));
    RecorderOnCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendFileOpen, 0);
}

TEST_F(TrendRecorderTest, RecorderOnTwiceAsksAboutTheUnsavedRecording) {
    ScriptedUi ui;
    Record(2, 7);
    RecorderOffCommand();

    // Cancel: nothing changes.
    ui.Expect(QLatin1String(msg::kSavePreviousRecording), Answer::Cancel);
    RecorderOnCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    // The earlier recording is untouched: 42 header lines plus its 2 samples.
    EXPECT_EQ(ReadLines(TrendTempFile()).size(), 44);

    // No: a new, empty recording in the same file.
    ui.Expect(QLatin1String(msg::kSavePreviousRecording), Answer::No);
    RecorderOnCommand();
    // Answering No throws away the old samples, so the new recording starts with nothing unsaved.
    EXPECT_EQ(Trend.TrendRecording, 1);
    EXPECT_EQ(Trend.TrendUnsavedData, 0);
    RecorderOffCommand();
    // Only the 42 header lines remain, because no sample came in after the restart.
    EXPECT_EQ(ReadLines(TrendTempFile()).size(), 42);
}

TEST_F(TrendRecorderTest, AnUnsavedRecordingIsNeverOverwrittenByACancelledSave) {
    ScriptedUi ui;
    Record(2, 7);
    RecorderOffCommand();
    const QByteArray before = Bytes(TrendTempFile());

    ui.Expect(QLatin1String(msg::kSavePreviousRecording), Answer::Yes);
    ui.ExpectSaveFile(QString()); // cancelled
    RecorderOnCommand();
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
    // The unsaved file is compared byte for byte with its earlier copy, so a cancelled dialog must
    // not rewrite it.
    EXPECT_EQ(Bytes(TrendTempFile()), before);

    // Answered again, and saved this time: then a new recording starts.
    const QString target = settings.Path(QStringLiteral("first.NVO"));
    ui.Expect(QLatin1String(msg::kSavePreviousRecording), Answer::Yes);
    ui.ExpectSaveFile(target);
    RecorderOnCommand();
    // The saved copy must hold the old recording, so the save happens before the new recording
    // resets the temporary file.
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(Trend.TrendRecording, 1);
    EXPECT_EQ(Trend.TrendUnsavedData, 0);
}

TEST_F(TrendRecorderTest, SaveCopiesTheRecordingAndKeepsTheTemporaryFile) {
    ScriptedUi ui;
    Record(5);
    RecorderOffCommand();
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    ui.ExpectSaveFile(settings.Path(QStringLiteral("run.nvo")));
    // The lower-case ".nvo" is reported as a wrong extension, and the file is still saved as
    // "run.NVO".
    ui.Expect(QLatin1String(msg::kTrendExtensionWrong));
    SaveRecordingCommand();
    // With no project name set in this test the default name is proposed; ReplacingAnExistingFile
    // sets one and gets it proposed instead.
    EXPECT_EQ(ui.LastFileDialog().proposed, QLatin1String(msg::kTrendDefaultName));
    const QString saved = settings.Path(QStringLiteral("run.NVO"));
    EXPECT_EQ(Bytes(saved), Bytes(TrendTempFile()));
    EXPECT_EQ(Trend.TrendUnsavedData, 0);

    // After a save nothing is left unsaved, so a second save is refused.
    ui.Expect(QLatin1String(msg::kNoRecordingToSave));
    SaveRecordingCommand();
}

TEST_F(TrendRecorderTest, ReplacingAnExistingFile) {
    ScriptedUi ui;
    Info.ProjectName = QStringLiteral("Pump 3");
    const QString target = settings.Path(QStringLiteral("old.NVO"));
    WriteFile(target, {QStringLiteral("old content")});
    const QByteArray old = Bytes(target);
    Record(2);
    RecorderOffCommand();

    // No: the old file stays and the recording stays unsaved.
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    ui.ExpectSaveFile(target);
    // The replace prompt is the path, the already-exists text, a carriage return and the replace
    // question.
    ui.Expect(target + QLatin1String(msg::kTrendAlreadyExists) + QStringLiteral("\r") +
                  QLatin1String(msg::kTrendReplaceIt),
              Answer::No);
    SaveRecordingCommand();
    EXPECT_EQ(ui.LastFileDialog().proposed, QStringLiteral("Pump 3"));
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Trend.TrendUnsavedData, 1);

    // Yes on a writable target: replaced.
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    ui.ExpectSaveFile(target);
    ui.Expect(target + QStringLiteral("*"), Answer::Yes);
    SaveRecordingCommand();
    EXPECT_EQ(Bytes(target), Bytes(TrendTempFile()));
    EXPECT_EQ(Trend.TrendUnsavedData, 0);

    // A read-only target: the save fails, the old file and the recording stay. File modes do not
    // stop root: there a write limit of 0 stands in, and the copy fails instead of the check.
    WriteFile(target, {QStringLiteral("old content")});
    // The save just above cleared the flag, so it is set again to keep a recording that can still
    // be saved.
    Trend.TrendUnsavedData = 1; // recorded on since
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    const bool modesIgnored = QFileInfo(target).isWritable();
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    ui.ExpectSaveFile(target);
    ui.Expect(target + QStringLiteral("*"), Answer::Yes);
    // The short file error is expected only when file modes are honoured; under root only the
    // general save error appears.
    if (!modesIgnored) ui.Expect(QLatin1String(msg::kTrendFileErrorShort));
    ui.Expect(QLatin1String(msg::kTrendSaveError));
    {
        // When modes are honoured RLIM_INFINITY sets no limit, so the read-only mode alone must
        // make the save fail; the braces confine the limit to this one save.
        FileSizeLimit readOnly(modesIgnored ? 0 : RLIM_INFINITY);
        SaveRecordingCommand();
    }
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
}

TEST_F(TrendRecorderTest, ASaveThatCannotWriteTheTargetFails) {
    ScriptedUi ui;
    Record(1);
    RecorderOffCommand();
    // A folder stands where the file would go.
    const QString folder = settings.Path(QStringLiteral("taken.NVO"));
    QDir().mkdir(folder);
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    ui.ExpectSaveFile(folder);
    ui.Expect(folder + QStringLiteral("*"), Answer::Yes);
    // A directory at the target path fails the copy, which gives the short file error and then the
    // general save error.
    ui.Expect(QLatin1String(msg::kTrendFileErrorShort));
    ui.Expect(QLatin1String(msg::kTrendSaveError));
    SaveRecordingCommand();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
    // A folder that does not exist.
    ui.Expect(QLatin1String(msg::kSaveRecording), Answer::Yes);
    // A path inside a folder that does not exist gives only the general save error, unlike the
    // directory case above.
    ui.ExpectSaveFile(QStringLiteral("/proc/none/x.NVO"));
    ui.Expect(QLatin1String(msg::kTrendSaveError));
    SaveRecordingCommand();
    EXPECT_EQ(Trend.TrendUnsavedData, 1);
}

TEST_F(TrendRecorderTest, ExitOffersToSaveARunningRecording) {
    ScriptedUi ui;
    // No sample yet: "No data recorded!".
    RecorderOnCommand();
    ui.Expect(QLatin1String(msg::kSaveRecorderData), Answer::Yes);
    ui.Expect(QLatin1String(msg::kNoDataRecorded));
    EXPECT_TRUE(ExitRecorderCommand());
    EXPECT_EQ(Trend.TrendRecording, 0);
    EXPECT_EQ(Trend.TrendFileOpen, 0);
    // Leaving the recorder stops the recording, closes the file and sets the stop request.
    EXPECT_EQ(Trend.TrendStopRequest, 1);

    // Samples, answered Yes and saved.
    Record(2);
    const QString target = settings.Path(QStringLiteral("exit.NVO"));
    ui.Expect(QLatin1String(msg::kSaveRecorderData), Answer::Yes);
    ui.ExpectSaveFile(target);
    EXPECT_TRUE(ExitRecorderCommand());
    EXPECT_TRUE(QFileInfo::exists(target));

    // While the print preview is open the window stays.
    Trend.PrintPreviewOpen = 1;
    ui.Expect(QLatin1String(msg::kClosePreviewFirst));
    // While the print preview is open the exit is refused and returns false.
    EXPECT_FALSE(ExitRecorderCommand());
}

TEST_F(TrendRecorderTest, SavedNamesEndInNvo) {
    bool wrong = false;
    // The dot belongs to the folder "/a.b", so ".NVO" is appended and the name is not reported as
    // wrong.
    EXPECT_EQ(TrendFileNameFor(QStringLiteral("/a.b/run"), &wrong), QStringLiteral("/a.b/run.NVO"));
    EXPECT_FALSE(wrong);
    EXPECT_EQ(TrendFileNameFor(QStringLiteral("/a/run.NVO"), &wrong), QStringLiteral("/a/run.NVO"));
    EXPECT_FALSE(wrong);
    // Only the last extension ".txt" is replaced, which keeps "run.x" and sets the wrong flag.
    EXPECT_EQ(TrendFileNameFor(QStringLiteral("/a/run.x.txt"), &wrong), QStringLiteral("/a/run.x.NVO"));
    EXPECT_TRUE(wrong);
}
