/*
 * Builds the event log's file name from what the save dialog returned, and writes or reads the log
 * one line per text line, showing a message box when a step fails. Save and open both remember the
 * chosen folder first. Save then forces the ".INF" extension and asks before replacing an existing
 * file. Open replaces the log only after the whole file was read without error.
 */
#include "shell/event_log_file.h"

#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"
#include "shell/shell_messages.h"

#include <QFileInfo>

namespace voradi {
namespace {

// Index of the dot that starts the file name's extension, or -1. For example, "/a.b/log" has
// nameStart 5 and its last dot at 2, so -1; "/a.b/log.txt" gives 8. A path without '/' gets
// nameStart 0.
int ExtensionDot(const QString& path) {
    const int nameStart = static_cast<int>(path.lastIndexOf(QLatin1Char('/'))) + 1;
    const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
    return dot >= nameStart ? dot : -1;
}

} // namespace

QString ProposedEventLogName() {
    QString name = BareFileName(Info.CurrentFileName);
    if (name.isEmpty()) name = BareFileName(Info.ProjectName);
    if (name.isEmpty()) name = QStringLiteral("NVPROJECT.INF");
    return DialogStartPath(name);
}

QString RemoveExtension(const QString& path) {
    const int dot = ExtensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString FileExtension(const QString& path) {
    const int dot = ExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString EventLogFileName(const QString& chosen, bool* mismatch) {
    const QString ext = FileExtension(chosen);
    // A name without an extension is no mismatch; the comparison is case-sensitive, so ".inf"
    // counts as one.
    if (mismatch) *mismatch = !ext.isEmpty() && ext != QLatin1String(kEventLogExtension);
    return RemoveExtension(chosen) + QLatin1String(kEventLogExtension);
}

bool WriteEventLogLines(const QString& path, const QStringList& lines) {
    TextFileWriter file;
    if (!file.Open(path)) return false;
    for (const QString& line : lines)
        file.WriteLine(line);
    return file.Close();
}

bool ReadEventLogLines(const QString& path, QStringList* lines) {
    TextFileReader file;
    if (!file.Open(path)) return false;
    QStringList out;
    while (!file.AtEnd()) {
        out << file.ReadLine();
        // A read error ends the read at once and leaves *lines as it was.
        if (file.IoResult() != IoOk) return false;
    }
    file.Close();
    if (file.IoResult() != IoOk) return false;
    *lines = out;
    return true;
}

bool SaveEventLogAs(QString& chosen) {
    RememberDialogFolder(chosen);
    bool mismatch = false;
    const QString name = EventLogFileName(chosen, &mismatch);
    // The warning only informs; the save goes on under the corrected name.
    if (mismatch) ShowMessage(BoxKind::Warning, QLatin1String(msg::kExtensionMismatch));
    chosen = name;
    if (QFileInfo::exists(name)) {
        const QString q =
            name + QLatin1String(msg::kAlreadyExists) + QLatin1Char('\r') + QLatin1String(msg::kReplaceIt);
        if (ShowMessage(BoxKind::Warning, q, Buttons::YesNo) != Answer::Yes) return false;
    }
    if (!WriteEventLogLines(name, EventLog::Instance().Lines())) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kSaveLogError));
        return false;
    }
    return true;
}

bool OpenEventLogFile(const QString& path) {
    RememberDialogFolder(path);
    QStringList lines;
    if (!ReadEventLogLines(path, &lines)) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kOpenLogError));
        return false;
    }
    EventLog::Instance().Replace(lines);
    return true;
}

} // namespace voradi
