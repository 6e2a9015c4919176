// Program settings, kept in an INI file under fixed key paths ("SOFTWARE/RORA/2006/5146DA/..."),
// one group per area of settings. One SettingsStore per area, named by its key path (see the
// constants below).
//
// The file is read once, at the first use, and held in memory for the run (one copy of the
// program runs at a time); every store reads and changes that one copy. A change is written back
// through model/file_commit.h at the end of the event-loop turn that made it, so a burst of
// changes (a window saving all its settings) writes the file once; outside a running event loop
// it is written at once. Changes still waiting are written when the event loop ends (every
// orderly end of the program goes through it), when the application object goes and when the
// process exits. A failed write keeps the old file; the changes stay in memory and go with the
// next write. A file over kMaxSettingsFileSize (far larger than any the program writes) is not
// read: it is renamed aside (kept) with an event log line and the defaults are used, as for an
// unreadable file. The format is Qt's INI format (model/settings_file.h).
//
// Booleans are written as the strings "1"/"0" and read as true exactly when the stored text
// begins with "1". Numbers are written as decimal text; a missing value or one that is not a
// whole number gives the caller's fallback. Texts come back as stored, or the fallback.
#pragma once

#include <QString>
#include <QtGlobal>

namespace voradi {

inline constexpr char kKeyCommSettings[] = "SOFTWARE/RORA/2006/5146DA/COM/SETTINGS";
inline constexpr char kKeySetup[] = "SOFTWARE/RORA/2006/5146DA/SETUP";
inline constexpr char kKeyMainMenu[] = "SOFTWARE/RORA/2006/5146DA/MENU3A";
inline constexpr char kKeyVisualMenu[] = "SOFTWARE/RORA/2006/5146DA/VISUAL/MENU3A";
inline constexpr char kKeyOverviewMenu[] = "SOFTWARE/RORA/2006/5146DA/OVERVIEW/MENU3A";
inline constexpr char kKeyMonitorSettings[] = "SOFTWARE/RORA/2006/5146DA/MON/SETTINGS";
inline constexpr char kKeyMonitorMenu[] = "SOFTWARE/RORA/2006/5146DA/MON/MENU3A";
inline constexpr char kKeyScalingSettings[] = "SOFTWARE/RORA/2006/5146DA/SCL/SETTINGS";
inline constexpr char kKeyStatusSettings[] = "SOFTWARE/RORA/2006/5146DA/STAT/SETTINGS";
inline constexpr char kKeyKeypadSettings[] = "SOFTWARE/RORA/2006/5146DA/OPR/SETTINGS";
inline constexpr char kKeyTrendSettings[] = "SOFTWARE/RORA/2006/5146DA/OSC/SETTINGS";
inline constexpr char kKeyTrendMenu[] = "SOFTWARE/RORA/2006/5146DA/OSC/MENU3A";

inline constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

class SettingsStore {
public:
    explicit SettingsStore(const QString& keyPath);

    bool ReadBool(const QString& name, bool fallback) const;
    void WriteBool(const QString& name, bool value);
    int ReadInt(const QString& name, int fallback) const;
    void WriteInt(const QString& name, int value);
    QString ReadString(const QString& name, const QString& fallback = {}) const;
    void WriteString(const QString& name, const QString& value);
    QByteArray ReadBytes(const QString& name) const; // e.g. tool bar layouts
    void WriteBytes(const QString& name, const QByteArray& value);
    bool Contains(const QString& name) const;

    // The INI file all stores use. Default: the per-user configuration folder
    // (~/.config/VO Radi/voradi.ini). Tests point it at a temporary folder.
    // Changing it writes changes still waiting to the old file; the new one is read at its first
    // use.
    static void SetFileName(const QString& path);
    static QString FileName();

    // Writes changes still waiting now (nothing when there are none).
    static void Flush();

private:
    QString Key(const QString& name) const;
    QString keyPath_;
};

} // namespace voradi
