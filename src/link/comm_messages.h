// Texts of the communications setup, the online state, the drive services and the transfer
// progress window, exactly as the user sees them.
#pragma once

namespace voradi::msg {

// Communications setup.
inline constexpr char kAddressRange[] = "Address ranges from 1 - MAX. INVERTER NETWORK";
// Names the same limit as kAddressRange but is spelled with underscores; the two are separate
// texts, and each caller picks one by name.
inline constexpr char kAddressRangeExit[] = "Address ranges from 1 - MAX_INVERTER_NETWORK";
// Its bounds match ResponseDelayValid (5..2000); if one is changed without the other, the message
// disagrees with the check.
inline constexpr char kResponseDelayRange[] = "Response delay range 5 - 2000 ms";
// Its bounds match TransmissionDelayValid (0..100).
inline constexpr char kTransmissionDelayRange[] = "Transmission delay range 0 - 100 ms";
inline constexpr char kBaseAddressRange[] = "Master Data Area Base Address ranges from 0 - 32767";
inline constexpr char kPortNotOpenedIgnore[] = "Communication port not opened!, Ignore?";
inline constexpr char kOfflineInvalidPort[] = "Communication OFFLINE, Invalid communication port selected";
inline constexpr char kOnlineSingleDrive[] = "Communication ONLINE, Single Drive RS485";
inline constexpr char kOnlineRs422[] = "Communication ONLINE, RS422";
inline constexpr char kOnlineRs485[] = "Communication ONLINE, RS485";
inline constexpr char kOnlineSerialSetup[] = "Serial setup ONLINE";
inline constexpr char kPortIsNotOpen[] = "COMMUNICATION PORT IS NOT OPEN!";
// Ends in a space so that the station number can be appended directly.
inline constexpr char kDriveFoundAt[] = "Drive found at address: ";
inline constexpr char kContinueSearching[] = "Continue searching?";
inline constexpr char kUnableToOpenPort[] = "Unable to open the selected Communication port!";

// Online state.
inline constexpr char kCommOnline[] = "Communication ONLINE";
inline constexpr char kCommOffline[] = "Communication OFFLINE";
inline constexpr char kOnlineCaption[] = "ONLINE";
inline constexpr char kOfflineCaption[] = "OFFLINE";
// Each hint names the action the button performs, which is the opposite of the state it shows.
inline constexpr char kOnlineHint[] = "Press here to go Offline!";
inline constexpr char kOfflineHint[] = "Press here to go Online!";

// Drive services.
inline constexpr char kStopDriveFirst[] = "STOP DRIVE FIRST!";
// Two lines joined by "\r". InitializeDriveParameters shows it as a plain box when a status read
// reports that the drive is still out of program mode.
inline constexpr char kInitNeedsProgramMode[] =
    "Drive Initialization can only be done when the drive is in PROGRAM Mode!\r"
    "Press the PRGM/DRIVE key on the DO5146 keypad to go to PROGRAM MODE, then try again.";
inline constexpr char kDefaultsRestored[] = "Drive parameters restored to default values";
// The drive's identity could not be read: %1 the station.
inline constexpr char kDriveNotAnswering[] =
    "The drive at station %1 did not answer: its identity could not be read.\r"
    "Check the station number, the cable and the drive's communication settings, then try again.";
// Event-log form of kDriveNotAnswering; ReportDriveNotAnswering fills %1 in both with the station
// through QString::arg.
inline constexpr char kDriveNotAnsweringLog[] = "Drive at station %1 did not answer: identity not read";

// Transfer progress window.
inline constexpr char kDataTransferAborted[] = "Data Transfer Aborted";
inline constexpr char kAbortDataTransfer[] = "Abort Data Transfer?";

} // namespace voradi::msg
