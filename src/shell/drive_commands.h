// The main window's commands that move a whole parameter set between the drive and the program:
// read all, write all, compare with program memory, view the drive's parameters, and the
// recovery backup of a drive. Each identifies the drive first (drive setup selection) and either
// requires it to match the project or switches the project to the drive's type and firmware.
//
// The windows that show results (program-memory overview, drive overview, comparison) and the
// backup's save dialog are reached through DriveCommandHooks; while a hook is empty the command
// still reads and keeps its results (TransferValue, EntryReceived) for them.
#pragma once

#include <QString>

#include <functional>

namespace voradi {

struct DriveCommandHooks {
    std::function<void()> showProgramOverview; // program memory, modal (after a read)
    std::function<void()> showDriveOverview;   // the values just received (drive memory), modal
    // Shows the comparison of the received values with program memory.
    std::function<void(int controlMode, int driveTypeCode, int scannedControlMode, int scannedFirmware,
                       int scannedDriveType)>
        compareDriveToProgram;
    // The save dialog of the backup: the chosen file name, empty when cancelled.
    std::function<QString(const QString& proposedName)> chooseBackupFile;
};

DriveCommandHooks& DriveHooks();

// Switches the project to the scanned drive's firmware and drive type (rebuild, flash file).
// False after its message when the drive's firmware or type is not in the lists or its flash
// file cannot be activated (the project then has the standard software).
bool AdoptDriveIdentity();

// "Read all parameters from drive".
void Readsettingsfromdrive1Click();
// The same; without chooseNode it reads the station already in StationAddress (the network bar).
void ReadAllParametersFromDrive(bool chooseNode);
// "Write all parameters to drive" and what it runs after the common checks.
void Writesettingstodrive1Click();
void WriteAllParametersToDrive();
// "Compare drive settings to memory" and what it runs after the common checks.
void Programsettingstodrive1Click();
void CompareDriveWithMemory();
// "Overview parameters in the drive".
void DriveSettings1Click();
// The recovery backup of a drive (".NB5"). The drive's identity is applied before the read, so
// no rebuild can replace the values read.
void SaveRecoveryBackup();

// The backup name as written: ".NB5" appended unless the name ends in exactly ".NB5".
QString BackupFileName(const QString& chosen);

} // namespace voradi
