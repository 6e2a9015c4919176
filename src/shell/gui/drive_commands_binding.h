// Puts the drive commands on the main window: read all, write all, compare with memory, view the
// drive's parameters and the recovery backup with its save dialog, and creates the drive setup
// selection window, which lives as long as the main window.
#pragma once

namespace voradi {

class TMainForm;

void InstallDriveCommands(TMainForm& mainForm);

} // namespace voradi
