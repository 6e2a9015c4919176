/*
 * Writes and reads trend recording files. Writing goes through one file-scope QFile:
 * WriteTrendFileHeader closes any recording, opens the file unbuffered and writes the header,
 * AppendTrendSample adds one sample line per call, and CloseRecordingFile ends the recording,
 * keeping Trend's TrendFileOpen, TrendLinesWritten and TrendUnsavedData in step. Reading goes
 * through ValidateTrendFile, which feeds each line to a TrendLineParser, sets the parser's seen
 * flags from the codes it returns, collects the samples, reports bad lines and finally takes over
 * the file's scaling. The parser gates the signals and data sections on those flags, so Parse on
 * its own, with no caller setting them, never accepts data lines.
 */
#include "trend/trend_file.h"

#include "model/builtin_lists.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"
#include "model/windows1252.h"
#include "trend/trend_messages.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace voradi {
namespace {

// The one recording file, written unbuffered: each line goes to the disk in one write, so a
// failed write is seen at once and nothing is left in a buffer to fail again later.
QFile workFile;

// Maps the file's error to an I/O result: a permissions error is IoAccessDenied, and any other
// error is IoWriteFailed.
int WriteResult(const QFile& file) {
    if (file.error() == QFileDevice::NoError) return IoOk;
    return file.error() == QFileDevice::PermissionsError ? IoAccessDenied : IoWriteFailed;
}

// Encodes to Windows-1252 and succeeds only when every byte was written. A short write counts as
// failure even when the file reports no error.
bool WriteBytes(const QString& text) {
    const QByteArray bytes = EncodeWindows1252(text);
    return workFile.write(bytes) == bytes.size();
}

// Six items "M1=0.00;M2=..;" with two decimals, the form ParseItems reads back.
QString NumberItems(QChar letter, const std::array<double, 6>& values) {
    QString line;
    for (int k = 0; k < 6; ++k)
        line += letter + QString::number(k + 1) + QLatin1Char('=') + QString::number(values[k], 'f', 2) +
                QLatin1Char(';');
    return line;
}

// A number as the files write it: C-locale decimal, blanks around it allowed, finite.
bool ParseNumber(QStringView text, double& value) {
    text = text.trimmed();
    if (text.isEmpty()) return false;
    // The form the files hold ("-12.34"): an integer of at most 15 digits divided by a power of
    // ten, which is exact and correctly rounded. Anything else goes the general way.
    {
        static constexpr double kPowers[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // Worked case: "-12.34" is negative with mantissa 1234 and 2 decimals, so 1234 / 100 =
        // 12.34, which then becomes -12.34. A 16th digit, a second point or any other character
        // ends the fast path, and a lone sign leaves plain false from the start.
        qsizetype i = 0;
        const bool negative = text[0] == u'-';
        if (negative || text[0] == u'+') ++i;
        int64_t mantissa = 0;
        int digits = 0, decimals = 0;
        bool point = false, plain = i < text.size();
        for (; i < text.size() && plain; ++i) {
            const char16_t ch = text[i].unicode();
            if (ch >= u'0' && ch <= u'9') {
                mantissa = mantissa * 10 + (ch - u'0');
                decimals += point ? 1 : 0;
                // The cap of 15 digits keeps the mantissa exact in a double and keeps decimals
                // within kPowers.
                plain = ++digits <= 15;
            } else if (ch == u'.' && !point) {
                point = true;
            } else {
                plain = false;
            }
        }
        // digits > 0 turns away ".", "-" and "-.", which go on to the general path and fail there.
        if (plain && digits > 0) {
            value = static_cast<double>(mantissa) / kPowers[decimals];
            if (negative) value = -value;
            return true;
        }
    }
    for (QChar ch : text)
        if (!(ch.isDigit() || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' || ch == u'E'))
            return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// A failed line write: the file is cut back to its last whole line and closed, so the recording
// stays readable and no later close reports the same failure again.
void DropRecordingFile(qint64 wholeLines) {
    // wholeLines is the file position before the failed line. A negative value leaves the size as
    // it is.
    if (wholeLines >= 0) workFile.resize(wholeLines);
    workFile.close();
    Trend.TrendFileOpen = 0;
}

// A section header: its upper-case text, the section it opens and the code Parse returns for it.
struct Header {
    const char* text;
    TrendSection section;
    int code;
};

// The signals and data headers are not in this table because Parse gates them on earlier sections.
constexpr Header kHeaders[] = {
    {"[CONTROL MODE]", TrendSection::ControlMode, LineControlMode},
    {"[DRIVE TYPE]", TrendSection::DriveType, LineSection},
    {"[TREND RECORDER MIN VALUES]", TrendSection::MinValues, LineSection},
    {"[TREND RECORDER MAX VALUES]", TrendSection::MaxValues, LineSection},
    {"[TREND RECORDER SCALE ACTIVE]", TrendSection::ScaleActive, LineSection},
    {"[TREND RECORDER UNITS]", TrendSection::Units, LineSection},
    {"[FLASH NO.]", TrendSection::FlashNumber, LineFlashHeader},
    {"[FILE INFO]", TrendSection::FileInfo, LineFileInfo},
    {"[INFO]", TrendSection::Info, LineInfoHeader},
};

bool Digit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}
// Has no check of its own: callers test both characters with Digit first.
int TwoDigits(QStringView t, int at) {
    return (t[at].unicode() - '0') * 10 + (t[at + 1].unicode() - '0');
}

// "hh:mm:ss" or "hh:mm:ss:zzz" (any separators): the time of day in ms, or -1.
int ParseTimeField(QStringView t) {
    // Only the digit positions are checked, so the separators at 2, 5 and 8 may be any character.
    // "12:34:56:789" gives ((12 × 60 + 34) × 60 + 56) × 1000 + 789 = 45296789.
    if (t.size() != 8 && t.size() != 12) return -1;
    for (int at : {0, 1, 3, 4, 6, 7})
        if (!Digit(t[at])) return -1;
    int ms = 0;
    if (t.size() == 12) {
        for (int at : {9, 10, 11})
            if (!Digit(t[at])) return -1;
        // Milliseconds are the first digit × 100 plus the two digits that follow.
        ms = (t[9].unicode() - '0') * 100 + TwoDigits(t, 10);
    }
    const int h = TwoDigits(t, 0), m = TwoDigits(t, 3), s = TwoDigits(t, 6);
    if (h > 23 || m > 59 || s > 59) return -1;
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

} // namespace

// --- Writing ----------------------------------------------------------------------------------

bool CheckTrendFileIO(int ioResult) {
    // Returns true for a failure, after the warning, so callers bail out with if
    // (CheckTrendFileIO(r)).
    if (ioResult == IoOk) return false;
    ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendFileError));
    return true;
}

// Section order matters: [DRIVE TYPE] and [FLASH NO.] come before the signals header, and the
// signals come before [TREND RECORDER DATA], which is the order Parse requires when reading.
QStringList TrendFileHeader(const QDate& date) {
    QStringList h;
    h << QStringLiteral("[FILE INFO]") << QString() << QStringLiteral("FILE TYPE  : RORA 5146DA FILE 1.22.00")
      << QStringLiteral("DATE       : ") + QLocale::system().toString(date, QLocale::ShortFormat)
      << QString();
    for (int k = 0; k < 6; ++k) {
        const MonitorSignal* e = TrendListEntry(Trend.Setup[k].SignalItem);
        h << QStringLiteral("Signal %1 : ").arg(k + 1) + (e ? e->Name : QString());
    }
    h << QString() << QStringLiteral("[DRIVE TYPE]") << QString() << DriveTypeToModel(Project.DriveTypeCode)
      << QString() << QStringLiteral("[FLASH NO.]") << QString() << QString::number(Project.FlashNumber)
      << QString() << QString() << QStringLiteral("[TREND RECORDER SIGNALS 5146DA]") << QString();
    QString signalLine;
    for (int k = 0; k < 6; ++k)
        signalLine += QStringLiteral("S%1=%2;").arg(k + 1).arg(Trend.Setup[k].SignalItem, 2);
    // The custom ranges are written as the numbers in force, which the reader always accepts.
    h << signalLine << QString() << QStringLiteral("[TREND RECORDER MIN VALUES]") << QString()
      << NumberItems(u'M', Trend.CustomScaleMin) << QString() << QStringLiteral("[TREND RECORDER MAX VALUES]")
      << QString() << NumberItems(u'A', Trend.CustomScaleMax) << QString()
      << QStringLiteral("[TREND RECORDER UNITS]") << QString();
    QString units, active;
    for (int k = 0; k < 6; ++k) {
        // The unit text is written in full, but on reading only its first 3 characters are kept.
        units += QStringLiteral("U%1=").arg(k + 1) + Trend.Setup[k].UnitText + QLatin1Char(';');
        active += QStringLiteral("C%1=%2;").arg(k + 1).arg(Trend.Setup[k].ScaleActive ? 1 : 0);
    }
    h << units << QString() << QStringLiteral("[TREND RECORDER SCALE ACTIVE]") << QString() << active
      << QString() << QStringLiteral("[TREND RECORDER DATA]");
    return h;
}

bool WriteTrendFileHeader(const QString& path) {
    // Any earlier recording is closed first, which also clears TrendFileOpen when that close
    // succeeds.
    CloseRecordingFile();
    Trend.TrendLinesWritten = 0;
    if (workFile.isOpen()) workFile.close(); // a close that failed above still lets the file go
    workFile.setFileName(path);
    int result = IoOk;
    // Unbuffered, so every write reaches the file at once and AppendTrendSample can take pos() as
    // the end of the last whole line.
    if (!workFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        result = workFile.error() == QFileDevice::PermissionsError ? IoAccessDenied : IoWriteFailed;
    } else {
        QString header;
        for (const QString& line : TrendFileHeader(QDate::currentDate()))
            header += line + QStringLiteral("\r\n");
        const bool ok = WriteBytes(header);
        // A short write while the file reports no error still gives IoWriteFailed.
        result = ok ? IoOk : (WriteResult(workFile) != IoOk ? WriteResult(workFile) : IoWriteFailed);
    }
    if (CheckTrendFileIO(result)) {
        if (workFile.isOpen()) workFile.close();
        return false;
    }
    // The flags are set only after the header is written. TrendRecordedSignals keeps the signal
    // items the file was started with.
    Trend.TrendTempExists = 1;
    for (int k = 0; k < 6; ++k)
        Trend.TrendRecordedSignals[k] = static_cast<uint16_t>(Trend.Setup[k].SignalItem);
    Trend.TrendUnsavedData = 0;
    Trend.TrendFileOpen = 1;
    return true;
}

// Each value is right-justified to 8 characters. With values of up to 8 characters, a line has 3 +
// 8 + 5 × 12 + 17 = 88 characters, above the 71 the reader skips as too short.
QString FormatTrendSample(const std::array<double, 6>& values, const QTime& time) {
    QString line;
    line.reserve(90);
    for (int k = 0; k < 6; ++k) {
        line += k == 0 ? QStringLiteral("S1=") : QStringLiteral(";S%1=").arg(k + 1);
        line += QString::number(values[k], 'f', 2).rightJustified(8, QLatin1Char(' '));
    }
    line += QStringLiteral(";TM=") + time.toString(QStringLiteral("hh:mm:ss:zzz")) + QLatin1Char(';');
    return line;
}

void AppendTrendSample(const std::array<double, 6>& values, const QTime& time) {
    // At the limit nothing is written: the warning is shown, the stop flag is set and
    // TrendLinesWritten stays at kMaxTrendSamples.
    if (Trend.TrendLinesWritten + 1 > kMaxTrendSamples) {
        Trend.TrendLinesWritten = kMaxTrendSamples;
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kTrendFull));
        Trend.TrendStopRequest = 1;
        return;
    }
    // The count is raised before writing so the view shows the new line at once; a failed write
    // takes it back below.
    ++Trend.TrendLinesWritten;
    View().ShowSampleCount(Trend.TrendLinesWritten);
    // Without an open file the result stays IoNotOpen and goes through the same check and stop as
    // a failed write.
    int result = IoNotOpen;
    if (workFile.isOpen()) {
        const qint64 whole = workFile.pos(); // unbuffered: everything before is on the disk
        const bool ok = WriteBytes(FormatTrendSample(values, time) + QStringLiteral("\r\n"));
        result = ok ? IoOk : (WriteResult(workFile) != IoOk ? WriteResult(workFile) : IoWriteFailed);
        // The partial line is cut away and the file closed, so later calls find the file closed.
        if (!ok) DropRecordingFile(whole);
    }
    Trend.TrendUnsavedData = 1;
    if (CheckTrendFileIO(result)) {
        --Trend.TrendLinesWritten; // the count tells the lines the file holds
        View().ShowSampleCount(Trend.TrendLinesWritten);
        // A failure ends both the loop and the recording, and RecordingChanged passes the new
        // state to the view.
        Trend.TrendStopRequest = 1;
        Trend.TrendRecording = 0;
        View().RecordingChanged();
    }
}

void CloseRecordingFile() {
    if (!workFile.isOpen()) {
        Trend.TrendFileOpen = 0;
        return;
    }
    // The file is closed even when the flush fails. TrendFileOpen is cleared only after a flush
    // that succeeded.
    const bool flushed = workFile.flush();
    const int result = flushed ? IoOk : IoWriteFailed;
    workFile.close();
    if (CheckTrendFileIO(result)) return;
    Trend.TrendFileOpen = 0;
}

// --- Parsing ----------------------------------------------------------------------------------

void TrendLineParser::Reset() {
    *this = TrendLineParser{};
}

// Returns one Line* code per line and keeps the current section between calls. A bracket line that
// matches no known header falls through and is handled as a line of the current section.
int TrendLineParser::Parse(const QString& raw) {
    // Blanks, tabs and other white space at either end do not count.
    const QStringView work = QStringView(raw).trimmed();
    if (work.startsWith(u'[')) {
        // Headers match after trimming and without regard to case.
        const QString upper = work.toString().toUpper();
        for (const Header& h : kHeaders) {
            if (upper == QLatin1String(h.text)) {
                section = h.section;
                return h.code;
            }
        }
        if (upper == u"[TREND RECORDER SIGNALS 5146DA]") {
            // The caller sets these flags from earlier codes. A header that comes too early gives
            // LineSectionTooEarly, and the section stays as it was.
            if (!(flashNoSeen && driveTypeSeen)) return LineSectionTooEarly;
            section = TrendSection::Signals;
            return LineSectionGate;
        }
        if (upper == u"[TREND RECORDER DATA]") {
            if (!(flashNoSeen && driveTypeSeen && signalsSeen)) return LineSectionTooEarly;
            section = TrendSection::Data;
            return LineSectionGate;
        }
    }
    switch (section) {
    case TrendSection::DriveType: {
        if (work.isEmpty()) return LineNothing;
        const int32_t code = ModelToDriveType(work.toString().toUpper());
        if (code == 1000) return LineDriveTypeError; // every model of the catalogue is known
        fileDriveTypeCode = code;
        return LineDriveType;
    }
    case TrendSection::FlashNumber: {
        QString text = work.toString();
        RemoveSpaces(text);
        if (text.isEmpty()) return LineNothing;
        // Inner blanks are dropped first. Seven or more characters, or any non-digit, is an error,
        // so the number has at most 6 digits.
        if (text.size() >= 7) return LineFlashError;
        for (QChar ch : text)
            if (!Digit(ch)) return LineFlashError;
        fileFlashNumber = text.toInt();
        return LineFlashNumber;
    }
    case TrendSection::Signals:
        if (work.isEmpty()) return LineNothing;
        // A line of 35 characters or fewer cannot hold six 6-character items, so it is skipped
        // without an error.
        if (work.size() <= 35) return LineIgnored;
        return ParseSignals(work.toString());
    case TrendSection::MinValues:
        if (work.isEmpty()) return LineNothing;
        // The third argument is the least number of characters that must follow each item letter:
        // 7 for "1=0.00;" in the number sections, 3 for "1=;" in units and 4 for "1=0;" in the
        // active flags.
        return ParseItems(work.toString(), u'M', 7, true, LineMinValues, LineMinError);
    case TrendSection::MaxValues:
        if (work.isEmpty()) return LineNothing;
        return ParseItems(work.toString(), u'A', 7, true, LineMaxValues, LineMaxError);
    case TrendSection::Units:
        if (work.isEmpty()) return LineNothing;
        return ParseItems(work.toString(), u'U', 3, false, LineUnits, LineUnitError);
    case TrendSection::ScaleActive:
        if (work.isEmpty()) return LineNothing;
        return ParseItems(work.toString(), u'C', 4, true, LineActive, LineActiveError);
    case TrendSection::Data:
        if (work.isEmpty()) return LineNothing;
        // Lines of 71 characters or fewer are skipped without an error; written sample lines are
        // longer.
        if (work.size() <= 71) return LineIgnored;
        return ParseData(work);
    case TrendSection::Info:
        // The first 20 info lines are kept untrimmed and cut to 200 characters; later ones are
        // dropped.
        if (infoLines.size() < 20) {
            infoLines << raw.left(200);
            return LineInfo;
        }
        return LineNothing;
    // Other sections, such as control mode and file info, yield nothing beyond their header codes.
    default:
        return LineNothing;
    }
}

int TrendLineParser::ParseSignals(const QString& line) {
    // Item k sits at 6 × k: the letter S in either case, the digit k + 1, the two-character number
    // at 3..4 and ';' at 5. All six items must be valid and below the size of
    // Model.TrendSignalList before signalItems is replaced.
    std::array<int, 6> items{};
    for (int k = 0; k < 6; ++k) {
        const int at = 6 * k;
        if (line[at].toUpper() != u'S' || line[at + 1] != QChar(u'1' + k) || line[at + 5] != u';')
            return LineSignalError;
        double value = 0;
        if (!ParseNumber(QStringView(line).mid(at + 3, 2), value)) return LineSignalError;
        // The number is rounded, so " 5" and "5." both give item 5.
        const double item = std::nearbyint(value);
        if (item < 0 || item >= static_cast<double>(Model.TrendSignalList.size())) return LineSignalError;
        items[k] = static_cast<int>(item);
    }
    signalItems = items;
    return LineSignals;
}

int TrendLineParser::ParseItems(const QString& line, QChar letter, int minFollowing, bool numbers, int good,
                                int bad) {
    // Outside an item the scan looks for the item letter in either case. Inside an item it
    // collects every character up to ';', letters included.
    const int n = static_cast<int>(line.size());
    int count = 0;
    bool inItem = false;
    QString collected;
    std::array<QString, 6> texts{};
    for (int i = 0; i < n; ++i) {
        const QChar ch = line[i];
        if (!inItem) {
            if (ch.toUpper() != letter) continue;
            // An item must start with the letter, a digit 1..6 and '='. The digit is not matched
            // against the item's position.
            if (i + 2 >= n || line[i + 1] < u'1' || line[i + 1] > u'6' || line[i + 2] != u'=') return bad;
            // n - 1 - i counts the characters after the letter, and fewer than minFollowing is an
            // error.
            if (n - 1 - i < minFollowing) return bad;
            inItem = true;
            collected.clear();
            continue;
        }
        if (ch != u';') {
            collected += ch;
            continue;
        }
        inItem = false;
        // collected starts with the digit and '=', so mid(2) keeps only the value: "1=0.00" gives
        // "0.00".
        const QString text = collected.mid(2);
        // In the number sections each item must parse, or the whole line is bad.
        if (numbers) {
            double value = 0;
            if (!ParseNumber(text, value)) return bad;
        }
        // Items past the sixth are checked but not kept, and fewer than six make the line bad.
        if (count < 6) texts[count] = text;
        ++count;
    }
    if (count < 6) return bad;
    // Only a fully good line changes the parser's values. Units are cut to 3 characters, and a
    // channel counts as active only for a number above 0.
    for (int k = 0; k < 6; ++k) {
        double value = 0;
        if (letter == u'M')
            minValues[k] = ParseNumber(texts[k], value) ? value : 0;
        else if (letter == u'A')
            maxValues[k] = ParseNumber(texts[k], value) ? value : 0;
        else if (letter == u'C')
            scaleActive[k] = ParseNumber(texts[k], value) && value > 0 ? 1 : 0;
        else
            units[k] = texts[k].left(3);
    }
    return good;
}

int TrendLineParser::ParseData(QStringView view) {
    // S1=v;S2=v;S3=v;S4=v;S5=v;S6=v;TM=t;  found by the separators, whatever the widths.
    qsizetype from = 0;
    // Each item ends at the next ';', so widths may vary: "S1=   12.50;" reads as 12.5 because
    // ParseNumber trims the blanks.
    std::array<double, 6> values{};
    for (int k = 0; k < 6; ++k) {
        const qsizetype end = view.indexOf(u';', from);
        if (end < 0) return LineDataError;
        const QStringView item = view.mid(from, end - from);
        if (item.size() < 3 || item[0].toUpper() != u'S' || item[1] != QChar(u'1' + k) || item[2] != u'=')
            return LineDataError;
        if (!ParseNumber(item.mid(3), values[k])) return LineDataError;
        from = end + 1;
    }
    const qsizetype end = view.indexOf(u';', from);
    if (end < 0) return LineDataError;
    const QStringView item = view.mid(from, end - from);
    // The time item is "TM=" in either case, and anything after its ';' is ignored.
    if (item.size() < 3 || item.left(3).compare(u"TM=", Qt::CaseInsensitive) != 0) return LineDataError;
    const QStringView time = item.mid(3);
    const int ms = ParseTimeField(time);
    if (ms < 0) return LineDataError;
    // millisecondTimes latches once any line has a 12-character time and stays set until Reset.
    if (time.size() == 12) millisecondTimes = true;
    dataTimeChars = static_cast<int>(time.size());
    dataTimeMs = ms;
    // Values and time are stored only after the whole line has passed, so a bad line leaves the
    // previous sample in place.
    dataValues = values;
    return LineData;
}

// --- Validation -------------------------------------------------------------------------------

namespace {

// Codes of lines the user may skip. Every other code gives nullptr, so the default branch of
// ValidateTrendFile passes those lines silently.
const char* LineErrorText(int code) {
    switch (code) {
    case LineDataError:
        return msg::kTrendDataLineError;
    case LineSignalError:
        return msg::kTrendSignalLineError;
    case LineMinError:
        return msg::kTrendMinLineError;
    case LineMaxError:
        return msg::kTrendMaxLineError;
    case LineUnitError:
        return msg::kTrendUnitLineError;
    case LineActiveError:
        return msg::kTrendActiveLineError;
    default:
        return nullptr;
    }
}

void ErrorBox(const char* text) {
    ShowMessage(BoxKind::Error, QLatin1String(text));
}

// The file's custom scaling becomes the channels'.
void TakeOverScaling(const TrendLineParser& p) {
    // Ranges are taken over only when both sections were seen and every channel has min <= max.
    // Otherwise all six channels keep their current ranges.
    if (p.minValuesSeen && p.maxValuesSeen) {
        bool ordered = true;
        for (int k = 0; k < 6; ++k)
            ordered = ordered && p.minValues[k] <= p.maxValues[k];
        if (ordered) {
            for (int k = 0; k < 6; ++k) {
                Trend.CustomScaleMin[k] = p.minValues[k];
                Trend.CustomScaleMax[k] = p.maxValues[k];
                Trend.Setup[k].MinText = QString::number(p.minValues[k], 'f', 2);
                Trend.Setup[k].MaxText = QString::number(p.maxValues[k], 'f', 2);
            }
        }
    }
    if (p.unitsSeen)
        for (int k = 0; k < 6; ++k)
            Trend.Setup[k].UnitText = p.units[k];
    // All boxes are cleared first. They are set from the file only when at least one is active and
    // the user answers Yes, so with none active they stay cleared.
    if (p.scaleActiveSeen) {
        bool any = false;
        for (int k = 0; k < 6; ++k) {
            Trend.Setup[k].ScaleActive = false;
            any = any || p.scaleActive[k] != 0;
        }
        if (any && ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kActivateSpecialScaling),
                               Buttons::YesNo) == Answer::Yes)
            for (int k = 0; k < 6; ++k)
                Trend.Setup[k].ScaleActive = p.scaleActive[k] != 0;
    }
    // The view is told in every case, even when nothing was taken over.
    View().SetupChanged();
}

// Queued events are handled after every 512 lines, so they are not held back for the whole of a
// long file.
constexpr int kLinesPerEventPass = 512;

} // namespace

// Both kinds of pass use this function. Mode 1 leaves count at 0. Otherwise count is the number of
// data lines, including any beyond kMaxTrendSamples that are not stored. data, when given,
// receives the samples, times and header values.
bool ValidateTrendFile(const QString& path, int mode, int32_t& count, TrendFileData* data) {
    count = 0;
    // FileReadAborted is checked before each line and after the loop, so it must start cleared.
    Trend.FileReadAborted = 0;
    TrendLineParser p;
    if (data) *data = TrendFileData{};

    TextFileReader file;
    if (!file.Open(path)) {
        CheckTrendFileIO(file.IoResult());
        return false;
    }
    if (data) {
        // Room for the samples at once (a sample line has 72 characters or more).
        const qint64 estimate = std::min<qint64>(QFileInfo(path).size() / 72 + 1, kMaxTrendSamples);
        data->values.reserve(static_cast<size_t>(estimate));
        data->timeMs.reserve(static_cast<size_t>(estimate));
        data->timeChars.reserve(static_cast<size_t>(estimate));
    }
    int lineNumber = 0;
    while (!file.AtEnd()) {
        // The fatal cases below set this flag, so reading stops before the next line.
        if (Trend.FileReadAborted != 0) {
            file.Close();
            return false;
        }
        const QString line = file.ReadLine();
        ++lineNumber;
        if (lineNumber % kLinesPerEventPass == 0) QCoreApplication::processEvents();
        if (CheckTrendFileIO(file.IoResult())) return false;
        // Parse only reports what a line is. The seen flags are set here from its codes, and
        // Parse's section gates read them on later lines.
        const int code = p.Parse(line);
        switch (code) {
        case LineData:
            if (mode != 1) ++count;
            // Data lines past kMaxTrendSamples are counted but not stored.
            if (data && static_cast<int>(data->values.size()) < kMaxTrendSamples) {
                data->values.push_back(p.dataValues);
                data->timeMs.push_back(p.dataTimeMs);
                data->timeChars.push_back(static_cast<uint8_t>(p.dataTimeChars));
            }
            break;
        case LineFlashNumber:
            p.flashNoSeen = true;
            break;
        case LineDriveType:
            p.driveTypeSeen = true;
            break;
        case LineSignals:
            p.signalsSeen = true;
            // With several good signals lines, the number of the last one is kept.
            if (data) data->signalsLine = lineNumber;
            break;
        case LineMinValues:
            p.minValuesSeen = true;
            break;
        case LineMaxValues:
            p.maxValuesSeen = true;
            break;
        case LineUnits:
            p.unitsSeen = true;
            break;
        case LineActive:
            p.scaleActiveSeen = true;
            break;
        case LineFlashError:
            View().CloseLoadWindow();
            ErrorBox(msg::kTrendFlashLineError);
            Trend.FileReadAborted = 1;
            break;
        case LineDriveTypeError:
            View().CloseLoadWindow();
            ErrorBox(msg::kTrendDriveTypeLineError);
            Trend.FileReadAborted = 1;
            break;
        case LineSectionTooEarly:
            View().CloseLoadWindow();
            // Each missing prerequisite gets its own error box.
            if (!p.flashNoSeen) ErrorBox(msg::kTrendFlashBeforeData);
            if (!p.driveTypeSeen) ErrorBox(msg::kTrendDriveTypeBeforeData);
            if (!p.signalsSeen) ErrorBox(msg::kTrendSignalsBeforeData);
            Trend.FileReadAborted = 1;
            break;
        default:
            if (const char* text = LineErrorText(code)) {
                View().CloseLoadWindow();
                // The line number is cut to 6 characters in the message.
                const QString message = QLatin1String(text) + QString::number(lineNumber).left(6) +
                                        QLatin1String(msg::kTrendLineErrorEnd);
                if (ShowMessage(BoxKind::Confirmation, message, Buttons::OkCancel) != Answer::Ok) {
                    file.Close();
                    return false;
                }
                View().ShowLoadWindow(); // OK: the line is left out and the pass goes on
            }
            break;
        }
    }
    // A fatal error on the last line leaves the loop without passing the check at its top, so the
    // flag is checked again here.
    if (Trend.FileReadAborted != 0) {
        file.Close();
        return false;
    }
    file.Close();
    if (CheckTrendFileIO(file.IoResult())) return false;
    // The three required sections are checked in this order, and only the first one missing is
    // reported.
    if (!p.driveTypeSeen) {
        View().CloseLoadWindow();
        ErrorBox(msg::kTrendDriveTypeMissing);
        return false;
    }
    if (!p.flashNoSeen) {
        View().CloseLoadWindow();
        ErrorBox(msg::kTrendFirmwareMissing);
        return false;
    }
    if (!p.signalsSeen) {
        View().CloseLoadWindow();
        ErrorBox(msg::kTrendSignalsMissing);
        return false;
    }
    if (data) {
        data->flashNumber = p.fileFlashNumber;
        data->driveTypeCode = p.fileDriveTypeCode;
        data->signalItems = p.signalItems;
        data->millisecondTimes = p.millisecondTimes;
    }
    // Trend.MillisecondTimes is set even when data is null, so a counting pass sets it too.
    Trend.MillisecondTimes = p.millisecondTimes ? 1 : 0;
    // Scaling is applied only after every check has passed, so a rejected file leaves the
    // channels' scaling unchanged.
    TakeOverScaling(p);
    return true;
}

} // namespace voradi
