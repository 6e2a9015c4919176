/*
 * Writes and reads the monitor setup file, a text file of bracketed section headers, each followed
 * by its lines. WriteMonitorFile emits the sections in a fixed order, with the drive type and
 * flash number taken from the project. ReadMonitorFile feeds each line to a Parser, which
 * remembers the section of the last header seen and fills the caller's MonitorFileReading. Each
 * line yields a LineCode that either lets reading go on or picks the message boxes and ends the
 * read. MonitorFileSaveName forces the ".NO5" extension onto a chosen save name.
 */
#include "monitor/monitor_file.h"

#include "model/builtin_lists.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"
#include "monitor/monitor_messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace voradi {

namespace {

QString DataLine(QChar letter, const std::array<int, 4>& values) {
    QString line;
    for (int i = 0; i < 4; ++i)
        line += QStringLiteral("%1%2=%3;").arg(letter).arg(i + 1).arg(values[i], 2, 10, QLatin1Char(' '));
    return line;
}

enum class LineCode { Next, LineError, FlashError, DriveTypeError, SignalsTooEarly, SignalOutOfRange };
enum class Section { None, FileInfo, DriveType, FlashNo, ControlMode, Info, Signals, Meter };

// Holds the reading state across lines: r is the caller's result, filled in place, and section is
// the section of the last recognised header, so a data line is read only in its own section.
struct Parser {
    MonitorFileReading& r;
    int signalCount;
    Section section = Section::None;

    // Two characters of a data line as a number (a leading blank allowed).
    static bool Number(const QString& two, double& value) {
        // Only one leading blank is dropped: " 7" gives 7, while "7 " and "  " are refused; a sign
        // such as "-3" passes toInt.
        QString s = two;
        if (s.startsWith(QLatin1Char(' '))) s = s.mid(1);
        if (s.isEmpty() || s.contains(QLatin1Char(' '))) return false;
        bool ok = false;
        const int v = s.toInt(&ok);
        value = v;
        return ok;
    }

    // A data line of 24 characters: letter, digit, "=", two characters, ";" four times.
    static bool DataValues(const QString& line, QChar letter, std::array<double, 4>& values) {
        // Item i starts at i*6: letter at p, digit 1..4 at p+1, the number at p+3 and p+4, ";" at
        // p+5. The caller makes sure the line has at least 24 characters.
        for (int i = 0; i < 4; ++i) {
            const int p = i * 6;
            if (line[p] != letter || line[p + 1] != QChar(u'1' + i) || line[p + 5] != QLatin1Char(';')) return false;
            if (!Number(line.mid(p + 3, 2), values[i])) return false;
        }
        return true;
    }

    LineCode Classify(const QString& raw) {
        // Trimming and upper-casing let headers and data letters match in any case and with
        // surrounding blanks.
        const QString line = raw.trimmed().toUpper();
        static const std::pair<const char*, Section> kHeaders[] = {
            {"[CONTROL MODE]", Section::ControlMode},     {"[DRIVE TYPE]", Section::DriveType},
            {"[MONITOR NETWORK NODES]", Section::None},   {"[METER TYPE SETUP]", Section::Meter},
            {"[MONITOR SIGNALS 5146DA]", Section::Signals}, {"[FLASH NO.]", Section::FlashNo},
            {"[FILE INFO]", Section::FileInfo},           {"[INFO]", Section::Info},
        };
        // A matching header only switches the section. The network nodes header maps to None, so
        // its N line is skipped, and the file info, info and control mode lines fall to the
        // default case.
        for (const auto& [header, s] : kHeaders) {
            if (line != QLatin1String(header)) continue;
            section = s;
            // The signals header is accepted only after both the flash and drive type values were
            // read, so their checks can come before any signal is used.
            if (s == Section::Signals && !(r.flashNoSeen && r.driveTypeSeen)) {
                section = Section::None;
                return LineCode::SignalsTooEarly;
            }
            return LineCode::Next;
        }
        switch (section) {
        case Section::DriveType: {
            // Every non-blank line in this section is converted, and a later one overwrites an
            // earlier one. A code above 1000 from ModelToDriveType ends the read.
            if (line.isEmpty()) return LineCode::Next;
            const int32_t code = ModelToDriveType(line);
            if (code > 1000) return LineCode::DriveTypeError;
            r.fileDriveTypeCode = code;
            r.driveTypeSeen = true;
            return LineCode::Next;
        }
        case Section::FlashNo: {
            // Blanks inside the number are removed first, so "12 345" is read as 12345. Seven or
            // more remaining characters end the read.
            QString digits = line;
            digits.remove(QLatin1Char(' '));
            if (digits.isEmpty()) return LineCode::Next;
            if (digits.size() >= 7) return LineCode::FlashError;
            r.fileFlashNumber = digits.toInt();
            r.flashNoSeen = true;
            return LineCode::Next;
        }
        case Section::Signals:
        case Section::Meter: {
            // Lines of 23 characters or fewer, blank lines among them, are passed over silently.
            // Only longer lines must match the data layout.
            if (line.size() <= 23) return LineCode::Next;
            const bool signalLine = section == Section::Signals;
            std::array<double, 4> values{};
            if (!DataValues(line, signalLine ? QLatin1Char('S') : QLatin1Char('M'), values)) return LineCode::LineError;
            if (signalLine) {
                // Values are rounded and must lie in 0..signalCount-1: with signalCount 40, a 40
                // is refused. With signalCount 0, every signal line is refused.
                for (double v : values)
                    if (std::lround(v) < 0 || std::lround(v) >= signalCount) return LineCode::SignalOutOfRange;
                r.sLineValues = values;
                r.signalsSeen = true;
            } else {
                r.mLineValues = values;
                r.meterLineSeen = true;
            }
            return LineCode::Next;
        }
        default: return LineCode::Next;
        }
    }
};

} // namespace

// The signals section comes after the drive type and flash sections, as the reader requires. The
// date uses the system locale's short format.
bool WriteMonitorFile(const QString& path, const MonitorFileContent& c) {
    TextFileWriter f(path);
    f.WriteLine(QStringLiteral("[FILE INFO]"));
    f.WriteLine();
    f.WriteLine(QLatin1String(msg::MonFileType));
    f.WriteLine(QStringLiteral("DATE       : ") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    f.WriteLine();
    for (int i = 0; i < 4; ++i) f.WriteLine(QStringLiteral("Signal %1 : ").arg(i + 1) + c.signalNames[i]);
    f.WriteLine();
    for (int i = 0; i < 4; ++i) f.WriteLine(QStringLiteral("Node %1 : ").arg(i + 1) + c.nodeTexts[i]);
    f.WriteLine();
    f.WriteLine(QStringLiteral("[DRIVE TYPE]"));
    f.WriteLine();
    // The drive type and flash number come from Project, not from the content passed in.
    f.WriteLine(DriveTypeToModel(Project.DriveTypeCode));
    f.WriteLine();
    f.WriteLine(QStringLiteral("[FLASH NO.]"));
    f.WriteLine();
    f.WriteLine(QString::number(Project.FlashNumber));
    f.WriteLine();
    f.WriteLine(QStringLiteral("[MONITOR SIGNALS 5146DA]"));
    f.WriteLine();
    f.WriteLine(DataLine(QLatin1Char('S'), c.signalIndex));
    f.WriteLine();
    f.WriteLine(QStringLiteral("[MONITOR NETWORK NODES]"));
    f.WriteLine();
    f.WriteLine(DataLine(QLatin1Char('N'), c.nodeIndex));
    f.WriteLine();
    f.WriteLine(QStringLiteral("[METER TYPE SETUP]"));
    f.WriteLine();
    f.WriteLine(DataLine(QLatin1Char('M'), c.meterTypes));
    f.Close();
    // Close flushes the file first, so a write error is caught by this check.
    return !CheckFileError(f);
}

bool ReadMonitorFile(const QString& path, int mode, int signalCount, MonitorFileReading& out) {
    (void)mode;
    // Resets every flag, so nothing from an earlier read carries over into this one.
    out = MonitorFileReading{};
    Parser parser{out, signalCount};
    const QFileInfo info(path);
    // The size is checked before the file is opened.
    if (info.isFile() && info.size() > kMonitorFileMaxBytes) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::MonFileTooLarge));
        return false;
    }
    TextFileReader f(path);
    if (CheckFileError(f)) return false;
    int lineNumber = 0;
    auto error = [](const char* text) { ShowMessage(BoxKind::Error, QLatin1String(text)); };
    while (!f.AtEnd()) {
        // Checked before each line, after the events processed for the previous one.
        if (out.readAborted) {
            f.Close();
            CheckFileError(f);
            return false;
        }
        const QString line = f.ReadLine();
        // Lets the event loop run between lines while the read goes on.
        QCoreApplication::processEvents();
        if (CheckFileError(f)) return false;
        ++lineNumber;
        switch (parser.Classify(line)) {
        case LineCode::Next: break;
        case LineCode::LineError:
            // The read ends with either answer; Cancel only sets readAborted for the caller.
            if (ShowMessage(BoxKind::Confirmation,
                            QLatin1String(msg::MonFileLineError) + QString::number(lineNumber) + QStringLiteral(" !"),
                            Buttons::OkCancel) == Answer::Cancel)
                out.readAborted = true;
            f.Close();
            return false;
        case LineCode::SignalOutOfRange:
            ShowMessage(BoxKind::Error,
                        QLatin1String(msg::MonFileSignalOutOfRange) + QString::number(lineNumber) + QStringLiteral(" !"));
            out.readAborted = true;
            f.Close();
            return false;
        case LineCode::FlashError:
            error(msg::MonFileFlashLineError);
            out.readAborted = true;
            f.Close();
            return false;
        case LineCode::DriveTypeError:
            error(msg::MonFileDriveTypeLineError);
            out.readAborted = true;
            f.Close();
            return false;
        // signalsSeen can only be set inside a signals section, which needs both earlier values.
        // It is therefore still false here, and the last two messages are shown each time.
        case LineCode::SignalsTooEarly:
            if (!out.flashNoSeen) error(msg::MonFileFlashBeforeSignals);
            if (!out.driveTypeSeen) error(msg::MonFileDriveTypeBeforeSignals);
            error(msg::MonFileTimebaseBeforeData);
            if (!out.signalsSeen) error(msg::MonFileSignalsBeforeData);
            out.readAborted = true;
            f.Close();
            return false;
        }
    }
    f.Close();
    if (CheckFileError(f)) return false;
    // The meter line is optional; the other three must all have been read.
    if (out.flashNoSeen && out.driveTypeSeen && out.signalsSeen) return true;
    // Only the first missing item is reported, in the order drive type, flash number, signals.
    if (!out.driveTypeSeen)
        error(msg::MonFileDriveTypeMissing);
    else if (!out.flashNoSeen)
        error(msg::MonFileFlashMissing);
    else
        error(msg::MonFileSignalsMissing);
    return false;
}

QString MonitorFileSaveName(const QString& chosen, bool& warn) {
    warn = false;
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // The dot is searched only in the file name, so dots in folder names do not count.
    // "C:/a.b/setup.txt" gives "C:/a.b/setup.NO5" with warn set; "setup" gives "setup.NO5" without
    // warn.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString base = chosen;
    if (dot >= 0) {
        const QString extension = name.mid(dot);
        // The comparison is exact, so ".no5" and a bare trailing "." also set warn.
        warn = extension != QLatin1String(".NO5");
        base = chosen.left(chosen.size() - (name.size() - dot));
    }
    return base + QStringLiteral(".NO5");
}

} // namespace voradi
