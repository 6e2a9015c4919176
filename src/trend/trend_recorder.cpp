/*
 * Starts, stops and saves trend recordings written into TrendTempFile. RecorderOnCommand offers to
 * save an unsaved earlier recording before StartNewRecording writes a fresh header. SaveTrendFile
 * chooses the target name, and CopyRecording copies the temporary file through FileCommit.
 * Trend.TrendTempExists and TrendUnsavedData decide whether there is anything to save, and every
 * change of TrendRecording is followed by View().RecordingChanged().
 */
#include "trend/trend_recorder.h"

#include "model/file_commit.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "trend/trend_file.h"
#include "trend/trend_line.h"
#include "trend/trend_messages.h"
#include "trend/trend_playback.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace voradi {
namespace {

void Inform(const char* text, Buttons buttons = Buttons::Ok) {
    ShowMessage(BoxKind::Information, QLatin1String(text), buttons);
}

bool AnySignalSelected() {
    for (const TrendChannelSetup& setup : Trend.Setup)
        if (setup.SignalItem > 0 && TrendListEntry(setup.SignalItem) != nullptr) return true;
    return false;
}

void StartNewRecording() {
    // TrendRecording is 1 only when the header could be written.
    Trend.TrendRecording = WriteTrendFileHeader(TrendTempFile()) ? 1 : 0;
    View().RecordingChanged();
}

// The whole recording copied to target; target is replaced only by a complete copy, and a copy
// that failed anywhere (also at its last flush) leaves it as it was.
bool CopyRecording(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    FileCommit out;
    if (!out.Open(target)) return false;
    while (!in.atEnd()) {
        // Reads in 64 KiB chunks.
        const QByteArray chunk = in.read(1 << 16);
        if (in.error() != QFileDevice::NoError) {
            // A read error cancels the commit explicitly before returning.
            out.Cancel();
            return false;
        }
        if (!out.Write(chunk)) return false; // the copy is discarded with out
    }
    // Only a successful commit makes the copy count as saved.
    return out.Commit().ok;
}

} // namespace

QString TrendFileNameFor(const QString& chosen, bool* extensionWrong) {
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // The last dot separates the extension. "run.txt" gives "run.NVO" with extensionWrong set;
    // "run" gives "run.NVO" without it; ".nvo" in lower case also counts as wrong.
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasExtension = dot >= 0;
    if (extensionWrong) *extensionWrong = hasExtension && name.mid(dot) != u".NVO";
    const QString base = hasExtension ? name.left(dot) : name;
    // The folder part keeps the chosen text before the file name unchanged, separators included.
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + base + QStringLiteral(".NVO");
}

bool SaveTrendFile() {
    // Proposed name: the current file name, else the project name, else the default name.
    QString proposed = Info.CurrentFileName;
    if (proposed.isEmpty()) proposed = Info.ProjectName;
    if (proposed.isEmpty()) proposed = QLatin1String(msg::kTrendDefaultName);
    const QString chosen =
        Ui().ChooseSaveFile(QLatin1String(msg::kTrendSaveTitle), QLatin1String(msg::kTrendFilter), proposed);
    if (chosen.isEmpty()) return false; // cancelled: the recording stays as it was
    bool extensionWrong = false;
    const QString target = TrendFileNameFor(chosen, &extensionWrong);
    // A wrong extension only warns; the save goes on under the ".NVO" name.
    if (extensionWrong) ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendExtensionWrong));
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        const QString question = QDir::toNativeSeparators(target) + QLatin1String(msg::kTrendAlreadyExists) +
                                 QLatin1Char('\r') + QLatin1String(msg::kTrendReplaceIt);
        if (ShowMessage(BoxKind::Warning, question, Buttons::YesNo) != Answer::Yes) {
            // Declining the replacement keeps the recording marked as existing and unsaved.
            Trend.TrendTempExists = 1;
            Trend.TrendUnsavedData = 1;
            return false;
        }
        // An existing target must be a writable regular file; otherwise two warnings are shown and
        // nothing is copied.
        if (!targetInfo.isFile() || !targetInfo.isWritable()) {
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendFileErrorShort));
            ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendSaveError));
            return false;
        }
    }
    if (!CopyRecording(TrendTempFile(), target)) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendSaveError));
        return false;
    }
    Trend.TrendUnsavedData = 0;
    return true;
}

void RecorderOnCommand() {
    if (Trend.AutoPlayback != 0) HomeCommand();
    if (Trend.TrendPlaybackOnly()) return Inform(msg::kPlaybackOnly);
    if (!AnySignalSelected()) return Inform(msg::kNoSignalsSelected);
    Trend.TrendTempExists = QFileInfo(TrendTempFile()).isFile() ? 1 : 0;
    // With no temporary file, or nothing unsaved in it, recording starts again without asking.
    if (Trend.TrendTempExists == 0 || Trend.TrendUnsavedData == 0) return StartNewRecording();
    switch (
        ShowMessage(BoxKind::Information, QLatin1String(msg::kSavePreviousRecording), Buttons::YesNoCancel)) {
    case Answer::Yes:
        // The recording file is closed before SaveTrendFile copies it.
        CloseRecordingFile();
        if (!SaveTrendFile()) {
            // Not saved: the previous recording stays, unsaved; no new recording over it.
            Trend.TrendRecording = 0;
            View().RecordingChanged();
            return;
        }
        return StartNewRecording();
    case Answer::No:
        CloseRecordingFile();
        return StartNewRecording();
    // Cancel, or any other answer, leaves recording off and the old file untouched.
    default:
        Trend.TrendRecording = 0;
        View().RecordingChanged();
        return;
    }
}

void RecorderOffCommand() {
    HomeCommand();
    Trend.TrendRecording = 0;
    CloseRecordingFile();
    View().RecordingChanged();
}

void SaveRecordingCommand() {
    if (Trend.AutoPlayback != 0) HomeCommand();
    if (Trend.TrendTempExists == 0 || Trend.TrendUnsavedData == 0)
        return Inform(msg::kNoRecordingToSave, Buttons::Yes);
    if (ShowMessage(BoxKind::Information, QLatin1String(msg::kSaveRecording), Buttons::YesNo) != Answer::Yes)
        return;
    // The file is closed before the copy only when it is still open.
    if (Trend.TrendFileOpen != 0) CloseRecordingFile();
    SaveTrendFile();
}

bool ExitRecorderCommand() {
    if (Trend.PrintPreviewOpen != 0) {
        Inform(msg::kClosePreviewFirst);
        return false;
    }
    HomeCommand();
    TrendLineCleared(true);
    // The stop request is set before the save dialog can appear.
    Trend.TrendStopRequest = 1;
    if (Trend.TrendRecording != 0) {
        if (ShowMessage(BoxKind::Information, QLatin1String(msg::kSaveRecorderData), Buttons::YesNo) ==
            Answer::Yes) {
            CloseRecordingFile();
            // Only unsaved data is offered to SaveTrendFile; otherwise the user is told nothing
            // was recorded.
            if (Trend.TrendUnsavedData != 0)
                SaveTrendFile();
            else
                Inform(msg::kNoDataRecorded);
        } else {
            CloseRecordingFile();
        }
    }
    Trend.TrendRecording = 0;
    View().RecordingChanged();
    return true;
}

} // namespace voradi
