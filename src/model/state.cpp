#include "model/state.h"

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
    // TODO(foundation): ProgramFolder, DataFolder, TempFolder.
}

} // namespace voradi
