// The settings file's format: INI exactly as Qt's INI format (QSettings' IniFormat) reads and
// writes it, so a file written by either side reads the same on the other: "[section]" lines
// ("[General]" for keys without a group), keys with "\" for "/" and %-escapes, UTF-8 values with
// C escapes, quoted where they hold "," ";" "=" or a blank at either end, ";" comments.
//
// Every value comes back as Qt's reader gives it and is written as Qt's writer writes it:
// - a text: as it is; one beginning with "@" is written with a second "@" in front, one holding
//   NUL as "@String(...)";
// - a byte array: "@ByteArray(...)", each byte one character (escaped from 0x7f up);
// - a list: its items separated by ", " (an unquoted comma makes a list; an empty list is
//   "@Invalid()", which reads as no value); a list item typed with "@" makes a list of values;
// - "@Rect(...)", "@Size(...)", "@Point(...)", "@Variant(...)" and "@DateTime(...)": Qt's
//   geometry and QDataStream encodings.
// The program itself stores texts and byte arrays only (SettingsStore); the rest is read and
// written back unchanged when the file holds it.
//
// The file is written through model/file_commit.h (SettingsStore): Qt's own INI writer does not
// notice a failure of its last write and would replace the file with a cut copy on a full disk.
#pragma once

#include <QByteArray>
#include <QVariantMap>

namespace voradi {

// The file's bytes for a map of "group/.../name" keys, and back. Decode skips lines it cannot
// read (no "=", no key).
QByteArray EncodeSettingsFile(const QVariantMap& map);
QVariantMap DecodeSettingsFile(const QByteArray& bytes);

} // namespace voradi
