/*
 * Chooses where file dialogs open and which name they propose. The order is the current project's
 * folder, else the last folder remembered from a dialog, else the documents folder, else home, and
 * each candidate must exist as a folder. Names pass through BareFileName, so only the last path
 * part is kept.
 */
#include "model/dialog_folders.h"

#include "model/state.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace voradi {
namespace {

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString DialogStartFolder() {
    if (!Info.CurrentFileName.isEmpty()) {
        const QString folder = QFileInfo(Info.CurrentFileName).absolutePath();
        if (IsFolder(folder)) return folder;
    }
    if (IsFolder(Folders.LastDialogFolder)) return Folders.LastDialogFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (IsFolder(documents)) return documents;
    return QDir::homePath();
}

QString DialogStartPath(const QString& name) {
    const QString bare = BareFileName(name);
    const QString folder = DialogStartFolder();
    return bare.isEmpty() ? folder : QDir(folder).filePath(bare);
}

void RememberDialogFolder(const QString& chosenPath) {
    if (chosenPath.isEmpty()) return;
    Folders.LastDialogFolder = QFileInfo(chosenPath).absolutePath();
}

QString BareFileName(const QString& text) {
    // Both separators count. With none, lastIndexOf gives -1 and mid(0) keeps the whole text;
    // C:\p\a.prj gives a.prj, and dir/ gives empty.
    const qsizetype slash = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    const QString bare = text.mid(slash + 1);
    if (bare == u"." || bare == u".." || bare.trimmed().isEmpty()) return {};
    return bare;
}

} // namespace voradi
