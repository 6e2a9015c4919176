// The drive setup selection: which drive rating (drive type) and firmware the project is set up
// for. Choosing another pair rebuilds the data model with factory values and, for a firmware
// that a flash file describes, activates that file. The scan of the connected drive
// (scandriveprocedure) serves the window and, without the window, the check before a write and
// the main window after going online.
//
// The window's logic lives here so that it runs headless: the two lists are the positions
// below, the buttons their enabled marks; the window (shell/gui/drive_setup_window.h) shows them
// and calls the handlers. A position is always one that exists in its list.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace voradi {

struct DriveSetupLists {
    int DriveTypePosition = 0; // "DriveType" list: 0-based position in DriveTypeList
    int FirmwarePosition = 0;  // "FLASHNO" list: 0-based position in FirmwareList
    bool FirmwareListEnabled = true;
    bool ButtonsEnabled = true;  // Accept, Cancel, Scan Drive
    bool ControlsEnabled = true; // the lists and Help (off while Scan Drive runs)
    // Called after every change of the above and after the firmware list grew; the window
    // refreshes itself.
    std::function<void()> Changed;
};

DriveSetupLists& DriveSetup();

// Reads the drive's identity into ScannedFirmware / ScannedDriveType (ScannedControlMode := 0).
// mode 0 shows the result in the lists, mode 1 stores it in SelectionFirmwareIndex and
// SelectionDriveTypeIndex. False when the drive cannot be read (silently), when its drive type is
// not supported, or when its firmware is not and no flash file skeleton was made for it. The
// project's identity is not changed by a scan.
bool scandriveprocedure(int mode);

// Whether the caller may write to the drive (the drive's identity against the project's).
// compare 1 also compares the control mode.
bool CheckDriveMatchesProject(int compare);

// The scanned identity becomes the selection and is applied (rebuild only when it differs from
// the project's identity).
void Transfer_ScanData_to_Table();

// Applies the two list positions: when the pair differs from the project's current drive type
// and firmware, rebuilds the data model for it and activates the firmware's flash file. A flash
// file that cannot be activated falls back to the standard software.
void Update_Control_Table_and_Default_settings();

// Writes the flash file skeleton for a firmware number into the per-user data folder; an
// existing file is replaced only when the user agrees. True when the file was written.
bool CreateFlashFile(int32_t number);

// Text of the firmware list entry made for a skeleton: "000", "00" or "0" for numbers up to 9,
// below 100 and below 1000, then the number / 100 with two decimals and " Firmware".
QString SkeletonFirmwareText(int32_t number);

// After a flash file could not be activated: the project goes to the standard software (list
// position 0) with its tables rebuilt; the event log says so.
void FallBackToStandardSoftware(const QString& flashFileName);

// The window's handlers.
void DriveSetupFormCreate();                  // checks the lists, selects position 0
void DriveSetupFormShow();                    // positions of the project, remembered as the saved ones
bool DriveSetupAccept();                      // true when the window closes
void DriveSetupCancel();                      // saved positions back; DriveSetupCancelled := 1
void DriveSetupScanDrive();                   // "Scan Drive"
void DriveSetupSelectDriveType(int position); // user choices in the lists (ignored when invalid)
void DriveSetupSelectFirmware(int position);

} // namespace voradi
