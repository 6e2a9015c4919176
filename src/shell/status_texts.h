// Texts of the main window's status panels, from the shared state.
#pragma once

#include <QString>

#include <cstdint>

namespace voradi {

QString StatusLinkText();     // " OFFLINE, SINGLE", " ONLINE, NETWORK", ...
QString StatusDriveText();    // " " + the drive type's text
QString StatusFirmwareText(); // " FIRMWARE: 2.11", " FIRMWARE: ---"
QString StatusClassText();    // " 220V/440V/50Hz" or " 230V/460V/60Hz"

QString FirmwareNumberText(uint16_t flashNumber); // 211 -> "2.11", 0 -> "---"

} // namespace voradi
