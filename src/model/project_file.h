// Project files (".NL5") and drive recovery backups (".NB5"): one line-oriented text format.
//
// The file holds the drive type, the firmware's flash number, one line per active parameter
// with its program value and, when the user agrees, the project information:
//
//   [FILE INFO]            FILE TYPE, DATE and MODE lines (ignored by the reader)
//   [DRIVE TYPE]           the four-digit model number, e.g. 2005
//   [FLASH NO.]            the flash number, e.g. 0 or 211
//   [PARAMETERS 5146DA]    An-01=0.00;          Hz     Frequency Command 1
//   [PROJECT NAME] / [USER NAME] / [INFO]   optional
//
// Lines end in CR LF (LF alone is accepted on reading), text is Windows-1252 and numbers use
// "." whatever the user's locale.
//
// A project-information line whose first non-blank character is "[" would read back as a
// section header; such a line, a line that already begins with a no-break space (U+00A0, byte
// A0) and a project or user name of blanks only are written with one no-break space in front,
// which the reader removes again. Other programs reading the file see the line with that space,
// never a header.
#pragma once

#include <QString>

namespace voradi {

// Writes the active entries of ParameterTable to fileName, after offering the project
// information dialog. The new file replaces the old one only when everything was written: a
// failed or aborted save leaves the old file as it was. True when the file was saved.
bool WriteProjectFile(const QString& fileName);

// Reads fileName. mode 0 only checks the file and fills its identity (FileFlashNumber,
// FileDriveTypeCode, FileControlMode) and the project information; any other mode also puts
// each parameter line's value into TransferValue of the entries it names. True when the file was
// read to its end without abort and named both a flash number and a known drive type.
bool ReadProjectFile(const QString& fileName, int mode);

} // namespace voradi
