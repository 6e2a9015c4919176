// Small operations on the drive that several windows need: PROGRAM and DRIVE mode, the status,
// whether the drive runs, its type (capacity code) and the identity shown in the "Automatic drive
// recognition" window. Each uses one register primitive; all address Comm.StationAddress unless
// a station is passed.
#pragma once

#include <QString>

#include <cstdint>

namespace voradi {

// The raw status word (register 0x0020, quiet read).
bool ReadDriveStatus(uint16_t& status);

// True only when Sn-02 reads and selects the custom V/f pattern (4 or more).
bool IsCustomVFPattern();

// Mode 0 writes 0x0100 (DRIVE mode), mode 1 writes 0x0200 (PROGRAM mode) to the command
// register with the quiet write; any other mode writes nothing and returns true.
bool SetDriveMode(int mode);

// Reads the status; on success Link.ProgramModeActive := 1 when the drive is in PROGRAM mode
// (status bit 4 clear), else 0. A failed read leaves it unchanged.
bool ReadProgramMode();

// True when the drive is stopped. A running drive gives a beep, the warning "STOP DRIVE FIRST!"
// and false; a failed read (after the error dialog) gives false.
bool CheckDriveStopped();

// running := bit 0 of the status (0 when the read fails); returns whether the read succeeded.
bool ReadDriveRunning(uint8_t& running);

// The drive's firmware is not queried: sets Link.CommBusy := 1 and returns 0 (standard
// software). The caller clears CommBusy.
int32_t ReadFirmwareVersion();

// The capacity code in Sn-01 of the station (fast: 2 tries, else 5): the code when the
// drive-type list knows it, 0 when it does not, -1 when the read failed. Sets CommBusy while it
// runs, waits five delay ticks afterwards and closes the drive recognition window.
int32_t ReadDriveType(uint8_t station, uint8_t fast);

// firmware (always 0) and the drive type of StationAddress; both -1 when the read failed. Fills
// the drive recognition window and shows it modally when Options.ShowScanInfo is set.
void ReadDriveIdentity(int32_t& firmware, int32_t& driveType);

// After ReadDriveIdentity failed: true when the drive did not answer on an open port (a closed
// or lost port has been reported already).
bool DriveIdentityUnanswered();
// Tells the user in a box and the event log that the drive at StationAddress did not answer, so
// its identity could not be read.
void ReportDriveNotAnswering();

// Restores the drive's factory settings (wiring variant 7..12 or other). Started by nothing in
// this version.
void InitializeDriveParameters(int variant);

// The "Automatic drive recognition" window as the services see it (the GUI registers its
// window; tests register a fake or none).
class DriveRecognitionView {
public:
    virtual ~DriveRecognitionView() = default;
    virtual void SetFirmwareText(const QString& text) = 0;  // FVLABEL
    virtual void SetDriveTypeText(const QString& text) = 0; // DTLABEL
    virtual void ShowModal() = 0;
    virtual void CloseIfOpen() = 0;
};

void SetDriveRecognitionView(DriveRecognitionView* view); // not owned; nullptr unregisters
DriveRecognitionView* RegisteredDriveRecognitionView();

} // namespace voradi
