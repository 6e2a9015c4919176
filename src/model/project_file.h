// Project files (".NL5") and drive recovery backups (".NB5"): one line-oriented text format.
//
// The file holds the drive type, the firmware's flash number, one line per active parameter
// with its program value and the project information (when the user accepts the information
// dialog, or whenever the project has some):
//
//   [FILE INFO]            FILE TYPE, DATE and MODE lines (ignored by the reader)
//   [DRIVE TYPE]           the four-digit model number, e.g. 2005
//   [FLASH NO.]            the flash number, e.g. 0 or 211
//   [PARAMETERS 5146DA]    An-01=0.00;          Hz     Frequency Command 1
//   [PROJECT NAME] / [USER NAME] / [INFO]   optional; [INFO] holds all 20 lines
//
// Each value is written from the register word it stands for (value x scale, halves to even),
// with the decimals of its scale: saving and opening a file never changes what the drive gets.
// Lines end in CR LF (LF or CR alone is accepted on reading), text is Windows-1252 and numbers
// use "." whatever the user's locale.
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
// information dialog; the information is written when the dialog is accepted and, on No or
// Cancel, whenever the project has any (a name, a user name or a non-empty line). The new file
// replaces the old one only when everything was written: a failed or aborted save leaves the
// old file as it was. True when the file was saved.
bool WriteProjectFile(const QString& fileName);

// Reads fileName. mode 0 only checks the file and fills its identity (FileFlashNumber,
// FileDriveTypeCode, FileControlMode) and the project information; any other mode also puts
// each parameter line's value into TransferValue of the entries it names, and then reports every
// active entry that no line named whose TransferValue lies outside its limits (warning, minimum),
// as for a value from the file. True when the file was read to its end without abort and named
// both a flash number and a known drive type.
bool ReadProjectFile(const QString& fileName, int mode);

} // namespace voradi
