// The settings file's format: INI as QSettings writes it ([section] lines, keys with "\" for "/"
// and %-escapes, values escaped and quoted where needed, byte arrays as "@ByteArray(...)"), so a
// file written by either side reads the same on the other. QSettings reads and writes it through
// this format instead of its own INI format because its own writer does not notice a failure of
// its last write: on a full disk it would replace the settings file with a cut copy and report
// success. This writer flushes and syncs the new copy itself and says false on any failure, and
// QSettings then leaves the old file as it was.
//
// Values are texts or byte arrays (what SettingsStore stores); an unquoted list ("a,b") reads as
// its text, and other stored types ("@Variant(...)") are skipped.
#pragma once

#include <QByteArray>
#include <QSettings>

namespace voradi {

// The format to open the settings file with.
QSettings::Format SettingsFileFormat();

// The file's bytes for a map of "group/.../name" keys, and back. Decode skips what it cannot read.
QByteArray EncodeSettingsFile(const QSettings::SettingsMap& map);
QSettings::SettingsMap DecodeSettingsFile(const QByteArray& bytes);

} // namespace voradi
