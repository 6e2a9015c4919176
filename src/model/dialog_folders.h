// Where the program's file dialogs start, and the names they propose.
//
// A dialog starts in the folder of the current project file, else in the folder last used in a
// file dialog during this run, else in the user's documents folder; never in the working folder
// the program was started from. A proposed name is a bare file name: a project name taken from a
// file never points the dialog into another folder.
#pragma once

#include <QString>

namespace voradi {

// The folder a file dialog starts in (see above); the home folder when there is no documents
// folder.
QString DialogStartFolder();

// BareFileName(name) in DialogStartFolder(); the folder alone when that name is empty.
QString DialogStartPath(const QString& name);

// Remembers the folder of a file the user chose in a file dialog (ignored when empty).
void RememberDialogFolder(const QString& chosenPath);

// What follows the last "/" or "\" of text; empty for "." and "..".
QString BareFileName(const QString& text);

} // namespace voradi
