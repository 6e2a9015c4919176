// Every file the program writes, saved onto a disk that fills up during the save and onto a
// read-only target: the old file stays byte for byte, the failure is reported the way that writer
// reports it, and nothing counts as saved. (The settings file is tested in test_settings.cpp: its
// writes report nothing, and PDF printouts in tst_model_gui.cpp.)
#include "model/event_log.h"
#include "model/file_commit.h"
#include "model/flash_file.h"
#include "model/project_file.h"
#include "model/state.h"
#include "monitor/fault_history.h"
#include "monitor/monitor_file.h"
#include "monitor/status_messages.h"
#include "overview/report_export.h"
#include "overview/report_messages.h"
#include "shell/drive_setup.h"
#include "shell/drive_messages.h"
#include "shell/event_log_file.h"
#include "shell/project_commands.h"
#include "shell/project_messages.h"
#include "shell/shell_messages.h"
#include "support/file_bytes.h"
#include "support/drive_project.h"
#include "support/file_size_limit.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "trend/trend_file.h"
#include "trend/trend_messages.h"
#include "trend/trend_recorder.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <unistd.h>
#include <vector>

using namespace voradi;
using voradi::test::FileSizeLimit;
using voradi::test::ScriptedUi;

namespace {

const QByteArray kOld = "[OLD FILE]\r\nthe only copy of something\r\n";
const QString kAskInfo =
    QStringLiteral("Would you like to change or view the project information before saving this file?");

using test::ReadBytes;
using test::WriteBytes;

bool LogHas(const QString& text) {
    for (const QString& line : test::LogTexts())
        if (line.startsWith(text)) return true;
    return false;
}

enum class Fault { None, DiskFull, ReadOnly };

// One writer of the program, run the way the user runs it.
struct Writer {
    const char* name;
    QString file;                  // the file's name in the output folder
    std::function<void()> prepare; // something to save, not yet saved
    // Runs the save onto path with the boxes it shows scripted; true when it reported success.
    std::function<bool(const QString& path, ScriptedUi& ui, Fault fault)> save;
    std::function<bool(const QString& path)> markedSaved; // after a failed save: must be false
};

// The replace question most writers ask before they write over an existing file.
void ExpectReplace(ScriptedUi& ui, const QString& path, const char* exists, const char* replace) {
    if (QFileInfo::exists(path))
        ui.Expect(path + QLatin1String(exists) + QLatin1Char('\r') + QLatin1String(replace), Answer::Yes);
}

void RecordTrend(int samples) {
    Trend.TrendUnsavedData = 0; // the last recording was saved: Recorder On starts anew
    RecorderOnCommand();
    for (int i = 0; i < samples; ++i)
        AppendTrendSample({1.0 * i, 2, 3, 4, 5, 6});
    RecorderOffCommand();
}

void ExpectTrendSaveFailure(ScriptedUi& ui, const QString& path) {
    if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        ui.Expect(QLatin1String(msg::kTrendFileErrorShort));
    ui.Expect(QLatin1String(msg::kTrendSaveError));
}

std::vector<Writer> AllWriters() {
    std::vector<Writer> writers;
    writers.push_back(
        {"project (Save As)", QStringLiteral("P.NL5"),
         [] {
             Info.ParametersModified = 1;
             Info.CurrentFileName.clear();
         },
         [](const QString& path, ScriptedUi& ui, Fault fault) {
             ui.ExpectSaveFile(path);
             ExpectReplace(ui, path, msg::kFileAlreadyExists, msg::kReplaceFile);
             ui.Expect(kAskInfo, Answer::No);
             if (fault != Fault::None) ui.Expect(QStringLiteral("FILE ERROR!"));
             return SaveProjectAsCommand();
         },
         [](const QString& path) { return Info.ParametersModified == 0 || Info.CurrentFileName == path; }});
    writers.push_back({"drive backup", QStringLiteral("B.NB5"), {},
                       [](const QString& path, ScriptedUi& ui, Fault fault) {
                           ui.Expect(kAskInfo, Answer::No);
                           if (fault != Fault::None) ui.Expect(QStringLiteral("FILE ERROR!"));
                           return WriteProjectFile(path);
                       },
                       {}});
    writers.push_back({"flash skeleton", FlashFileName(211), {},
                       [](const QString& path, ScriptedUi& ui, Fault fault) {
                           if (QFileInfo::exists(path))
                               ui.Expect(QString::fromLatin1(msg::kFlashSkeletonExists).arg(FlashFileName(211)),
                                         Answer::Yes);
                           if (fault != Fault::None) ui.Expect(QStringLiteral("FILE ERROR!"));
                           return CreateFlashFile(211);
                       },
                       {}});
    writers.push_back({"event log", QStringLiteral("LOG.INF"),
                       [] {
                           for (int i = 0; i < 60; ++i)
                               LogEvent(QStringLiteral("event number %1 of the session").arg(i));
                       },
                       [](const QString& path, ScriptedUi& ui, Fault fault) {
                           ExpectReplace(ui, path, msg::kAlreadyExists, msg::kReplaceIt);
                           if (fault != Fault::None) ui.Expect(QLatin1String(msg::kSaveLogError));
                           QString chosen = path;
                           return SaveEventLogAs(chosen);
                       },
                       {}});
    for (const ExportFormatInfo& info : kExportFormats) {
        const ExportFormat format = info.format;
        writers.push_back(
            {info.handler, QStringLiteral("OUT") + QLatin1String(info.extension), {},
             [format](const QString& path, ScriptedUi& ui, Fault fault) {
                 ui.ExpectSaveFile(path);
                 ExpectReplace(ui, path, msg::kExportAlreadyExists, msg::kExportReplaceIt);
                 if (fault != Fault::None) ui.Expect(QLatin1String(msg::kExportError));
                 return ExportOverview(format, 0, [](ReportDocument& doc) {
                     for (int i = 0; i < 40; ++i)
                         doc.rows.push_back({ReportRowKind::Parameter,
                                             {QStringLiteral("An-%1 Frequency Command").arg(i),
                                              QStringLiteral("%1.00 Hz").arg(i), QString()}});
                 });
             },
             [](const QString& path) {
                 return LogHas(QStringLiteral("Parameter overview exported to ") + path);
             }});
    }
    writers.push_back({"trend window picture (the bytes the window hands over)", QStringLiteral("CHART.BMP"), {},
                       [](const QString& path, ScriptedUi&, Fault) {
                           return SaveFileAtomically(path, QByteArray(20000, 'p')).ok;
                       },
                       {}});
    writers.push_back({"trend save", QStringLiteral("T.NVO"), [] { RecordTrend(100); },
                       [](const QString& path, ScriptedUi& ui, Fault fault) {
                           ui.ExpectSaveFile(path);
                           ExpectReplace(ui, path, msg::kTrendAlreadyExists, msg::kTrendReplaceIt);
                           if (fault != Fault::None) ExpectTrendSaveFailure(ui, path);
                           return SaveTrendFile();
                       },
                       [](const QString&) { return Trend.TrendUnsavedData == 0; }});
    // Recorder On with an unsaved recording, "Save previous recording?" Yes: a failed save must
    // neither count as saved nor start a new recording over the only copy.
    writers.push_back(
        {"trend save before a new recording", QStringLiteral("PREV.NVO"), [] { RecordTrend(100); },
         [](const QString& path, ScriptedUi& ui, Fault fault) {
             const QByteArray recording = ReadBytes(TrendTempFile());
             ui.Expect(QLatin1String(msg::kSavePreviousRecording), Answer::Yes);
             ui.ExpectSaveFile(path);
             ExpectReplace(ui, path, msg::kTrendAlreadyExists, msg::kTrendReplaceIt);
             if (fault != Fault::None) ExpectTrendSaveFailure(ui, path);
             RecorderOnCommand();
             if (Trend.TrendRecording == 1) return true;
             EXPECT_EQ(ReadBytes(TrendTempFile()), recording);
             return false;
         },
         [](const QString&) { return Trend.TrendUnsavedData == 0 || Trend.TrendRecording == 1; }});
    writers.push_back({"monitor setup", QStringLiteral("M.NO5"), {},
                       [](const QString& path, ScriptedUi& ui, Fault fault) {
                           if (fault != Fault::None) ui.Expect(QStringLiteral("FILE ERROR!"));
                           MonitorFileContent c;
                           c.signalNames = {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"),
                                            QStringLiteral("NOT USED"), QStringLiteral("NOT USED")};
                           c.nodeTexts = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                          QStringLiteral("1")};
                           return WriteMonitorFile(path, c);
                       },
                       {}});
    writers.push_back({"fault history (.NFH)", QStringLiteral("H.NFH"), {},
                       [](const QString& path, ScriptedUi&, Fault) {
                           FaultHistory history; // not loaded: the running file stays out of this
                           for (int i = 0; i < 50; ++i)
                               history.Add(QStringLiteral("OC Over Current %1").arg(i));
                           return history.Save(path);
                       },
                       {}});
    writers.push_back({"running fault history (NVFLTHIS.TXT)", QStringLiteral("NVFLTHIS.TXT"), {},
                       [](const QString&, ScriptedUi&, Fault) {
                           FaultHistory history;
                           history.Load(); // reads the file that is there
                           for (int i = 0; i < 50; ++i)
                               history.Add(QStringLiteral("OV Over Voltage %1").arg(i));
                           history.SaveOnClose();
                           return !LogHas(QLatin1String(msg::FaultHistoryLogNotWritten));
                       },
                       {}});
    return writers;
}

class EveryFileSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::EnsureGuiApplication()); // the exports paint
        test::FreshProject();
        out_ = QDir(settings_.Dir()).filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(out_));
        const QString temp = QDir(settings_.Dir()).filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(temp));
        Folders.DataFolder = out_;
        Folders.TempFolder = temp;
        ResetTrendState();
        ASSERT_TRUE(BuildTrendSignalList('U', QStringLiteral("01")));
        Trend.Setup[0].SignalItem = 2;
    }
    void TearDown() override {
        QFile::setPermissions(out_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        CloseRecordingFile();
        ResetTrendState();
        EventLog::Instance().Clear();
        SetGlobalDefaults(); // the folders of this test are gone with it
    }

    // Saves onto the old file under the fault; checks the outcome.
    void SaveFails(const Writer& w, Fault fault, rlim_t limit) {
        const QString target = QDir(out_).filePath(w.file);
        EventLog::Instance().Clear();
        bool saved = true;
        {
            ScriptedUi ui;
            if (w.prepare) w.prepare();
            {
                FileSizeLimit full(limit);
                ASSERT_TRUE(full.Active());
                saved = w.save(target, ui, fault);
            }
            ui.VerifyAllShown();
        }
        EXPECT_FALSE(saved) << "the failure was not reported";
        EXPECT_EQ(ReadBytes(target), kOld);
        EXPECT_EQ(QDir(out_).entryList(QDir::Files), QStringList({w.file})) << "a copy was left behind";
        if (w.markedSaved) {
            EXPECT_FALSE(w.markedSaved(target)) << "counted as saved";
        }
    }

    test::TempSettings settings_;
    QString out_;
};

TEST_F(EveryFileSave, ADiskThatFillsUpOrAReadOnlyTargetKeepsTheOldFile) {
    for (const Writer& w : AllWriters()) {
        SCOPED_TRACE(w.name);
        const QString target = QDir(out_).filePath(w.file);
        // A normal save first: it works and tells how big the file is.
        {
            ScriptedUi ui;
            EventLog::Instance().Clear();
            if (w.prepare) w.prepare();
            ASSERT_TRUE(w.save(target, ui, Fault::None));
        }
        const qint64 size = QFileInfo(target).size();
        ASSERT_GT(size, 1);

        // The disk fills up half-way through the new file.
        WriteBytes(target, kOld);
        SaveFails(w, Fault::DiskFull, static_cast<rlim_t>(size / 2));

        // A read-only file in a read-only folder. File modes do not stop root: there a write
        // limit of 0 stands in for them, so the save fails for real for every user.
        QFile::setPermissions(target, QFileDevice::ReadOwner);
        QFile::setPermissions(out_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SaveFails(w, Fault::ReadOnly, geteuid() == 0 ? 0 : RLIM_INFINITY);
        QFile::setPermissions(out_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(target);
        if (HasFailure()) return; // one writer's failures are enough to read
    }
}

} // namespace
