/*
 * Runs the export of the overview listing to a file. It looks up the format's table row, proposes
 * a name, asks for the target through the save dialog, forces the format's extension and confirms
 * any replacement before building, stamping and writing the report. The progress window is reached
 * only through the shared ExportProgress hooks, and any of them may be empty. Every return after
 * the dialog closes the window. The caller's buildRows fills the rows first; the kind texts are
 * applied after it, so the kind's title and headings replace whatever buildRows set.
 */
#include "overview/report_export.h"

#include "model/event_log.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <QDir>
#include <QFileInfo>

namespace voradi {

const ExportFormatInfo& FormatInfo(ExportFormat format) {
    for (const ExportFormatInfo& info : kExportFormats)
        if (info.format == format) return info;
    // An unknown format falls back to the first table entry, the text format.
    return kExportFormats[0];
}

namespace {

// A text that may be used as the name of a file in a folder, never as a path.
QString BareFileName(const QString& text) {
    QString name;
    for (QChar c : text) {
        // Control characters, both path separators and the other reserved characters each become
        // "_", so the result can never reach into another folder.
        const bool bad = c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? QLatin1Char('_') : c;
    }
    name = name.trimmed();
    // Leading dots are dropped after trimming, so " ..cfg " becomes "cfg" and the name can be
    // neither hidden nor a relative folder step.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

QString InFolder(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace

QString ProposedExportName(const ExportFormatInfo& info, const QString& currentFileName,
                           const QString& projectName, const QString& folder) {
    if (!currentFileName.isEmpty()) {
        const QFileInfo file(currentFileName);
        const QString name = BareFileName(file.fileName());
        // A path of "." means the current file name carried no folder, so the data folder is used.
        // A name that is empty after cleaning falls through to the project name.
        if (!name.isEmpty())
            return file.path() == QLatin1String(".") ? InFolder(folder, name)
                                                     : QDir(file.path()).filePath(name);
    }
    const QString name = BareFileName(projectName);
    if (!name.isEmpty()) return InFolder(folder, name);
    return InFolder(folder, QLatin1String(info.defaultName));
}

ExportTarget ForceExportExtension(const QString& chosen, const ExportFormatInfo& info) {
    const QString upper = QLatin1String(info.extension);
    const QString lower = upper.toLower();
    // The last separator of either kind marks where the file name begins; it is -1 when there is
    // none.
    const qsizetype slash =
        std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    ExportTarget target;
    // For "C:/a.b/report" the dot (4) lies before the slash (6), so ".TXT" is appended. For
    // "x/.hidden" the dot sits right after the slash, giving "x/.hidden.TXT".
    if (dot > slash + 1) { // a dot inside the file name (a leading dot starts a hidden name)
        const QString extension = chosen.mid(dot);
        // Only the exact upper-case or lower-case form passes, so ".Txt" still warns, even though
        // it is replaced like any other extension.
        target.mismatch = extension != upper && extension != lower;
        target.path = chosen.left(dot) + upper;
    } else {
        target.path = chosen + upper;
    }
    return target;
}

ExportProgressHooks& ExportProgress() {
    // A function-local static gives the program one set of hooks: the window fills them and this
    // file reads them.
    static ExportProgressHooks hooks;
    return hooks;
}

bool ExportOverview(ExportFormat format, int kind, const std::function<void(ReportDocument&)>& buildRows) {
    const ExportFormatInfo& info = FormatInfo(format);
    ExportProgressHooks& progress = ExportProgress();
    auto closeProgress = [&progress] {
        if (progress.close) progress.close();
    };

    const QString proposed =
        ProposedExportName(info, Info.CurrentFileName, Info.ProjectName, Folders.DataFolder);
    const QString chosen =
        Ui().ChooseSaveFile(QLatin1String(info.title), QLatin1String(info.filter), proposed);
    // An empty name is what the dialog returns on Cancel.
    if (chosen.isEmpty()) {
        closeProgress();
        return false;
    }
    const ExportTarget target = ForceExportExtension(chosen, info);
    // The warning only informs; the export goes on with the corrected path.
    if (target.mismatch) ShowMessage(BoxKind::Warning, QLatin1String(msg::kExportExtensionMismatch));
    // Existence is checked on the corrected path, because that is the file that gets written.
    if (QFileInfo::exists(target.path)) {
        const QString question = target.path + QLatin1String(msg::kExportAlreadyExists) + QLatin1Char('\r') +
                                 QLatin1String(msg::kExportReplaceIt);
        if (ShowMessage(BoxKind::Warning, question, Buttons::YesNo) != Answer::Yes) {
            closeProgress();
            return false;
        }
    }

    // The progress window stays on top of every window: it appears once the questions are
    // answered, so it never covers one of them.
    if (progress.show) progress.show(QLatin1String(info.progress));
    ReportDocument doc;
    if (buildRows) buildRows(doc);
    ApplyKindTexts(doc, kind);
    // With no time given, StampReport uses the current date and time, so the footer shows when the
    // file was written.
    StampReport(doc);
    QString error;
    const bool written = WriteReport(format, doc, target.path, &error);
    // The overview is raised whether or not the write succeeded, before any error box appears.
    if (progress.raiseOverview) progress.raiseOverview();
    if (written) {
        // A kind without texts writes no log line, even on success.
        if (const auto texts = TextsForKind(kind)) LogEvent(QLatin1String(texts->exportLog) + target.path);
    } else {
        LogEvent(QLatin1String(msg::kLogExportFailed) + target.path + QStringLiteral(" (") + error +
                 QLatin1Char(')'));
        ShowMessage(BoxKind::Error, QLatin1String(msg::kExportError));
    }
    closeProgress();
    return written;
}

} // namespace voradi
