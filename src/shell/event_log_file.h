// Saving and opening the event log as an ".INF" file: one log line per text line, CRLF,
// Windows-1252 (model/text_file.h). A save goes through a temporary file, so a failed save leaves an old file whole.
#pragma once

#include <QString>
#include <QStringList>

namespace voradi {

inline constexpr char kEventLogExtension[] = ".INF";

// The name the save dialog proposes: the project file's name, else the project name's bare file
// name, else "NVPROJECT.INF", in the folder the file dialogs start in (model/dialog_folders.h).
QString ProposedEventLogName();

// path without the extension of its file name (the last "." of the file name and what follows);
// a dot in a folder name is never taken for an extension.
QString RemoveExtension(const QString& path);

// The extension of path's file name with its dot ("" when it has none).
QString FileExtension(const QString& path);

// chosen with its extension replaced by ".INF"; mismatch tells whether chosen had an extension
// other than exactly ".INF".
QString EventLogFileName(const QString& chosen, bool* mismatch = nullptr);

// The save command after the dialog: extension warning, replace question, write. Returns true
// when the file was written. chosen becomes the name written; its folder is where the next file
// dialog starts (unless a project file is current).
bool SaveEventLogAs(QString& chosen);

// The open command after the dialog: replaces the log with the file's lines. Returns true when
// the file was read. The file's folder is where the next file dialog starts (unless a project
// file is current).
bool OpenEventLogFile(const QString& path);

// Plain file access (no dialogs).
bool WriteEventLogLines(const QString& path, const QStringList& lines);
bool ReadEventLogLines(const QString& path, QStringList* lines);

} // namespace voradi
