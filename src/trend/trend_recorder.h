// Recording and saving: "Recorder On", "Recorder Off", "Save", the save routine and the
// recorder's Exit.
//
// The recording goes into TrendTempFile. Saving copies it whole under the chosen name (the new
// file replaces an old one only once it is complete) and keeps TrendTempFile, so "Last recording"
// still plays it back. A save that is cancelled or fails leaves the recording as it was, still
// marked unsaved; "Recorder On" never starts over an unsaved recording that could not be saved.
#pragma once

#include <QString>

namespace voradi {

// "Recorder On".
void RecorderOnCommand();
// "Recorder Off".
void RecorderOffCommand();
// "Save" of the tool bar.
void SaveRecordingCommand();
// Saves the recording under a name the user chooses. True when it was saved.
bool SaveTrendFile();
// The name saved for the name chosen: its extension replaced by ".NVO". extensionWrong: the
// chosen name had an extension other than exactly ".NVO".
QString TrendFileNameFor(const QString& chosen, bool* extensionWrong = nullptr);
// "Exit": false while the print preview is open (the window stays); otherwise stops acquisition,
// offers to save a running recording and switches recording off: the window closes.
bool ExitRecorderCommand();

} // namespace voradi
