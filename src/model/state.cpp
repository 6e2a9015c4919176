/*
 * Defines the one global instance of each shared state struct and resets them all to their member
 * initialisers, then derives the program, data and temporary folders.
 */
#include "model/state.h"

#include "model/helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace voradi {

DataModelState Model;
ProjectIdentity Project;
DriveRatingFigures DriveRating;
ProjectInformation Info;
FolderState Folders;
CommSettings Comm;
LinkState Link;
ChannelScaling Channels;
SerialControl SerialCtl;
ProgramOptions Options;

void SetGlobalDefaults() {
    Model = DataModelState{};
    Project = ProjectIdentity{};
    DriveRating = DriveRatingFigures{};
    Info = ProjectInformation{};
    Folders = FolderState{};
    Comm = CommSettings{};
    Link = LinkState{};
    Channels = ChannelScaling{};
    SerialCtl = SerialControl{};
    Options = ProgramOptions{};
    // Derived after the reset, because assigning a fresh FolderState empties it.
    Folders.ProgramFolder = ProgramFolderFromPath(RunningProgramFolder());
    Folders.DataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A data folder that cannot be created is cleared rather than kept; an empty standard location
    // stays empty.
    if (!Folders.DataFolder.isEmpty() && !QDir().mkpath(Folders.DataFolder))
        Folders.DataFolder.clear();
    Folders.TempFolder = GetTempFolder();
}

QString RunningProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (tools, tests): the executable of the process.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QDir::currentPath();
}

QString ProgramFolderFromPath(const QString& folder) {
    QString path = QDir::fromNativeSeparators(folder);
    // Strips every trailing slash but stops at length one, so "/" stays the root; for example
    // "/opt/app//" becomes "/opt/app".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace voradi
