// Texts that the trend recorder shows and logs, exactly as users and support documents know them
// (spelling included).
#pragma once

namespace voradi::msg {

// --- Acquisition ----------------------------------------------------------------------------
inline constexpr char kScanNetworkFirst[] = "Please scan network first!";
// Shown when an acquisition is asked for while only playback is available; the trend files can
// still be opened and played back.
inline constexpr char kPlaybackOnly[] = "Option not active, playback mode only!";
inline constexpr char kTriggerChannelOff[] = "Trigger channel selected is not activated!";
inline constexpr char kNoSignalsSelected[] = "No signal(s) selected!";
inline constexpr char kTrendCommFailed[] =
    "Communication failed, Trendrecorder stopped!, Press Start to Retry.";
// Log prefix with no trailing space, so an appended rate follows the colon directly, as in
// "Rate:10"; the custom-rate prefix below ends in a space instead.
inline constexpr char kLogStartRecording[] = "Start Trend Recorder: Recording ON, Rate:";
inline constexpr char kLogStartCustomRate[] = "Start Trend Recorder: Recording ON, Custom Rate: ";
// Spelled as users and support documents know it; log searches rely on the exact text.
inline constexpr char kLogStartNotRecording[] = "Start Trens Recorder: Recording OFF";
inline constexpr char kLogStopTrend[] = "Stop Trend Recorder";

// --- Signal list and scaling ----------------------------------------------------------------
inline constexpr char kNoTrendSignals[] = "No Trend Recorder signals Available!";
// The table position is appended directly after "NO. ", e.g. "Parameter table entry error!, NO.
// 12".
inline constexpr char kTrendTableEntryError[] = "Parameter table entry error!, NO. "; // + position

// --- Trend files ----------------------------------------------------------------------------
inline constexpr char kTrendFileError[] = "TREND RECORDER DATA FILE ERROR!";
// Shown by AppendTrendSample when the recording reaches its 50000 lines; no sample is written
// then.
inline constexpr char kTrendFull[] = "Trend Recorder is full!";
inline constexpr char kTrendFlashLineError[] = "FLASH NO. line Error, file transfer aborted!";
inline constexpr char kTrendDriveTypeLineError[] = "DRIVE TYPE line Error, file transfer aborted!";
inline constexpr char kTrendFlashBeforeData[] =
    "Flash number Information must be set before parameter section!, file transfer aborted!";
inline constexpr char kTrendDriveTypeBeforeData[] =
    "Drive Type Information must be set before parameter section!, file transfer aborted!";
// The leading space is part of the stored text.
inline constexpr char kTrendSignalsBeforeData[] = " Signal Information must be before osc.data!";
// The line-error texts from here to the minimum, maximum, unit and active ones end in "line : ",
// so a line number is appended and kTrendLineErrorEnd closes the message, e.g. "Error Trend
// Recorder data , line : 57!".
inline constexpr char kTrendDataLineError[] = "Error Trend Recorder data , line : ";
inline constexpr char kTrendSignalLineError[] = "Error Trend Recorder signal data , line : ";
inline constexpr char kTrendMinLineError[] = "Error Trend Recorder Minimum Scaling Value line : ";
inline constexpr char kTrendMaxLineError[] = "Error Trend Recorder Maximum Scaling Value line : ";
inline constexpr char kTrendUnitLineError[] = "Error Trend Recorder Unit Value line : ";
inline constexpr char kTrendActiveLineError[] = "Error Trend Recorder Active Scaling line : ";
inline constexpr char kTrendLineErrorEnd[] = "!";
inline constexpr char kTrendDriveTypeMissing[] = "Drive Type Information Missing!";
inline constexpr char kTrendFirmwareMissing[] = "Firmware Version missing!";
inline constexpr char kTrendSignalsMissing[] = "Signal information missing!";
// Asked after a validated file carrying custom ranges, units or ticks in its MIN VALUES, MAX
// VALUES, UNITS or SCALE ACTIVE sections.
inline constexpr char kActivateSpecialScaling[] =
    "This trend file contains special scaling, would you like to activate the special scaling?";

// --- Recording and saving -------------------------------------------------------------------
inline constexpr char kSavePreviousRecording[] = "Save previous recording?";
// Saved recordings must carry the .NVO extension that kTrendFilter lists.
inline constexpr char kTrendExtensionWrong[] =
    "The Extension specified does not match the trend recorder's file extension, the program will "
    "automatically update the specified extension to the correct extension.";
inline constexpr char kTrendAlreadyExists[] = " already exists!"; // name + this + CR + ...
// Follows the file name, kTrendAlreadyExists and a CR in the replace question.
inline constexpr char kTrendReplaceIt[] = "Do you want to replace it?";
inline constexpr char kTrendFileErrorShort[] = "File error!";
inline constexpr char kTrendSaveError[] = "Error saving Trend Recorder file!";
inline constexpr char kNoRecordingToSave[] = "No recording to save!";
inline constexpr char kSaveRecording[] = "Save recording?";
inline constexpr char kSaveRecorderData[] = "Save recorder data?";
inline constexpr char kNoDataRecorded[] = "No data recorded!";
// Each "\r" is a line break in the message box; the pair leaves one blank line between the two
// sentences.
inline constexpr char kClosePreviewFirst[] =
    "Close print preview window first!\r\rIf the preview window is not visible try moving the trend "
    "recorder window.";
// Opening a trend file while the recorder writes: the file's drive model could change the signal
// lists under the running recording.
inline constexpr char kRecorderOnNoOpen[] =
    "The recorder is on. Switch the recorder off before opening a trend file.";
inline constexpr char kTrendSaveTitle[] = "Save File";
inline constexpr char kTrendOpenTitle[] = "Open DO5146 Trend Recorder Files";
// Qt file-dialog filter syntax: both spellings are listed, so .NVO and .nvo files match on
// case-sensitive file systems.
inline constexpr char kTrendFilter[] = "DO5146 Trend Recorder Files (*.NVO *.nvo)";
// Already ends in .NVO, so the default name passes the extension check without a change.
inline constexpr char kTrendDefaultName[] = "NVPROJECT.NVO";

// --- Playback -------------------------------------------------------------------------------
inline constexpr char kDataFileMissing[] = "Data File does not exist";
inline constexpr char kFileContainsNoData[] = "File contains no data!";
inline constexpr char kDataFileNoInformation[] = "DATA FILE CONTAINS NO INFORMATION!";
inline constexpr char kTrendFlashNotSupported[] = "FLASH NUMBER NOT SUPPORTED by PROGRAM!";
inline constexpr char kTrendInverterNotSupported[] = "INVERTER NUMBER NOT SUPPORTED by PROGRAM!";
inline constexpr char kTrendFlashNotActivated[] = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";
inline constexpr char kNoPlaybackSignals[] = "NO PLAYBACK SIGNALS SELECTED!";
inline constexpr char kLogLoadTempPlayback[] = "Trend Recorder: Load temporary playback file";
// The file path is appended after the trailing space.
inline constexpr char kLogLoadPlayback[] = "Trend Recorder: Load playback file, "; // + path
// The text ends in ": ", so whatever is appended follows a single space.
inline constexpr char kTrendCaption[] = "Trend Recorder RORA DO5146 Link Software : ";
// A .TMP name, so the *.NVO filter of the open and save dialogs never lists this file.
inline constexpr char kTrendTempFileName[] = "5146DIVOZ.TMP";

} // namespace voradi::msg
