/*
 * Parses a flash file line by line and checks each line against the rules of its section; when
 * asked to apply, it also writes the parsed entries into ParameterTable and SignalTable.
 * ReadFlashFile builds a FlashLoader, whose Load reads raw lines and hands each to HandleLine.
 * Header lines switch section_, and other lines go to the handler of the current section; a [LIST
 * START] block is read from inside the parameter handler. Every table write is gated by activate_,
 * so a run with apply false changes no entry and only reports the number, name and serial values.
 * Most errors show an error box through Fail and end the read at once, and both the number and the
 * name must come before [FLASH PARAMETERS].
 */
#include "model/flash_reader.h"

#include "model/entry_rules.h"
#include "model/flash_file.h"
#include "model/file_messages.h"
#include "model/helpers.h"
#include "model/parameter_entry.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace voradi {

namespace {

// SplitFields drops characters of an entry or defaults field beyond this count.
constexpr int kFieldLength = 50;
// Limits handed to StoreCut for the [FLASH NAME] text and for each [CASE TITLE] line.
constexpr int kFlashNameLength = 35;
constexpr int kCaseTitleLength = 20;
// An entry line has code, name, unit, register, four values, minimum, maximum, scale, four in-mode
// flags, kind, run-writable flag and flash flag.
constexpr int kEntryFields = 18;
// A defaults line is its code followed by four mode values.
constexpr int kDefaultFields = 5;
// An option item is its text, code included, followed by four mode flags.
constexpr int kItemFields = 5;

// None holds until the first header; lines under None and Information are ignored.
enum class Section { None, Information, Number, Name, CaseTitle, Serial, Parameters, Monitor, Defaults };

struct HeaderName {
    const char* text;
    Section section;
};
// Each header is compared with the whole trimmed line. That line is upper-cased except in the
// Name, Parameters and Monitor sections, so a header that follows one of those sections must be
// written in capitals.
constexpr std::array<HeaderName, 8> kHeaders{{
    {"[FLASH FILE INFORMATION]", Section::Information},
    {"[FLASH NO.]", Section::Number},
    {"[FLASH NAME]", Section::Name},
    {"[CASE TITLE]", Section::CaseTitle},
    {"[SERIAL ADDRESS]", Section::Serial},
    {"[FLASH PARAMETERS]", Section::Parameters},
    {"[FLASH MONITOR]", Section::Monitor},
    {"[DEFAULT PARAMETERS]", Section::Defaults},
}};

// A [FLASH PARAMETERS] or [FLASH MONITOR] line, read.
struct EntryLine {
    // Group is upper-cased by the handlers; Sub is the digit as written.
    char Group = 0;
    char Sub = 0;
    uint16_t Number = 0;
    QString Name;
    QString Unit;
    uint16_t Register = 0;
    // One default per mode; for a List parameter these are item codes.
    std::array<float, 4> Values{};
    float Min = 0;
    float Max = 0;
    float Scale = 0;
    // 1 for each mode whose field begins with V, either case.
    std::array<uint8_t, 4> InMode{};
    // Compared with List and Numeric for parameters and with the display types for signals.
    int Kind = 0;
    uint8_t RunWritable = 0;
    uint8_t FlashFlag = 0;
    // ItemTexts and ItemModes run in parallel, one element per item of the list block, in code
    // order.
    std::vector<QString> ItemTexts;
    std::vector<std::array<uint8_t, 4>> ItemModes;
};

enum class Split { Ok, TooMany, TooFew };

// Splits line into exactly count fields at ",", the last ended by ";" (or by the end of the
// line when semicolonRequired is false). Every other character belongs to the current field,
// blanks included; a field keeps at most cap characters.
Split SplitFields(const QString& line, int count, bool semicolonRequired, int cap, QStringList& fields) {
    // Starts with one empty field, so a line without commas gives one field.
    fields = QStringList{QString()};
    bool ended = false;
    for (QChar ch : line) {
        if (ch == u',') {
            // A comma after the last expected field: with count 2, "a,b,c" fails at its second
            // comma.
            if (fields.size() == count) return Split::TooMany;
            fields.append(QString());
        } else if (ch == u';') {
            if (fields.size() < count) return Split::TooMany; // a ";" before the last field
            ended = true;
            break;
        } else if (fields.last().size() < cap) {
            fields.last().append(ch);
        }
    }
    // An empty last field counts as missing: "a,b," with count 3 is TooFew. With semicolonRequired
    // set, "a,b,c" without ";" is TooFew as well.
    if (fields.size() < count || fields.last().isEmpty()) return Split::TooFew;
    if (semicolonRequired && !ended) return Split::TooFew;
    return Split::Ok;
}

// A decimal number that single precision can hold (a larger one is no number for an entry).
std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    // The C locale fixes "." as the decimal point whatever the user's locale. The field is trimmed
    // first, because SplitFields keeps blanks.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // For example "1e39" parses as a double but exceeds float's largest value, so it is refused,
    // as are inf and nan.
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const QString& text) {
    bool ok = false;
    // Trimmed like ParseNumber; a decimal point or any other character after the digits makes the
    // field invalid, so "2.0" is refused.
    const long long value = QLocale::c().toLongLong(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

// Placeholder numbers of the keywords, by the field they stand in.
enum class KeywordField { Value, Minimum, Maximum };

// Returns the placeholder number of the keyword in the column for where. The field must match a
// keyword exactly, in letter case and without blanks, because only ParseNumber trims.
std::optional<double> Keyword(const QString& field, KeywordField where) {
    struct Placeholder {
        const char* keyword;
        double value;
        double minimum;
        double maximum;
    };
    constexpr double n = 0; // "not recognised in this field"
    static constexpr std::array<Placeholder, 27> table{{
        {"MININPV", -1000000, -1000000, n},
        {"MAXINPV", -1000001, n, 1000000},
        {"DCBUSLVN", 1000001, n, n},
        {"MINDCBUS", -1000002, -1000001, n},
        {"MAXDCBUS", 1000002, n, 1000001},
        {"MAXINPV08", 1000000, n, n},
        {"INVRC01", -999999, -999999, n},
        {"INVRC02", -999998, -999998, n},
        {"INVRC03", -999997, -999997, n},
        {"INVRC04", -999996, -999996, n},
        {"INVRCI4+5", -999995, n, n},
        {"INVRC05", n, -999995, n},
        {"INVRC06", -999994, -999994, n},
        {"INVRC07", -999993, -999993, n},
        {"INVRC08", -999992, -999992, n},
        {"INVRC09", -999991, -999991, n},
        {"INVRC10", -999990, -999990, 999999},
        {"INVRC11", n, n, 999998},
        {"INVRC12", n, n, 999997},
        {"INVRC13", n, n, 999996},
        {"INVRC14", n, n, 999995},
        {"INVRC15", n, n, 999994},
        {"INVRC16", n, n, 999993},
        {"INVRC17", n, n, 999992},
        {"INVRC18", n, n, 999991},
        {"INVRC19", n, n, 999990},
        {"INVRC20", n, n, 999989},
    }};
    for (const Placeholder& p : table) {
        if (field != QLatin1String(p.keyword)) continue;
        const double v = where == KeywordField::Value     ? p.value
                         : where == KeywordField::Minimum ? p.minimum
                                                          : p.maximum;
        // A keyword whose entry is 0 in this column gives nothing. The caller then tries it as a
        // number and fails, so "INVRC05" is refused as a value but accepted as a minimum.
        if (v != n) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsParameterLetter(QChar c) {
    // Only these ten letters, in either case, start a parameter code.
    return QStringLiteral("ABCDEFHLOP").contains(c.toUpper());
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c) {
    // Letters A to F count in either case.
    return IsDigit(c) || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
}

// The code form of parameter and default lines: a parameter letter, a digit, "-", two digits.
bool IsParameterCode(const QString& line) {
    // Only the first five characters are checked, and the fields come later: "b1-07,..." passes,
    // while "B1-7,..." does not.
    return line.size() >= 5 && IsParameterLetter(line[0]) && IsDigit(line[1]) && line[2] == u'-' &&
           IsDigit(line[3]) && IsDigit(line[4]);
}

// Rounded first, so 9.6 counts as 10, while 0.4 rounds to 0 and is refused.
bool IsScale(double scale) {
    const double r = std::nearbyint(scale);
    return r == 1 || r == 10 || r == 100 || r == 1000 || r == 10000;
}

// Only the first character counts: "V", "v" and "Vx" all set the flag, while an empty field does
// not.
bool IsVeeFlag(const QString& field) {
    return !field.isEmpty() && field[0].toUpper() == u'V';
}

// Searches the first ParameterCount slots, skips null slots, and returns the first match.
ParameterEntry* FindEntry(char group, char sub, uint16_t number) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (e && e->GroupLetter == group && e->SubLetter == sub && e->Number == number) return e;
    }
    return nullptr;
}

// Same search over the first SignalCount slots of SignalTable.
MonitorSignal* FindSignal(char group, char sub, uint16_t number) {
    for (int i = 0; i < Model.SignalCount; ++i) {
        MonitorSignal* s = Model.SignalTable[i].get();
        if (s && s->GroupLetter == group && s->SubLetter == sub && s->Number == number) return s;
    }
    return nullptr;
}

// Reads one flash file; see LoadFlashFile.
class FlashLoader {
public:
    // Only positions 0 to 255 set a bit; any other position leaves firmwareSet_ as constructed.
    FlashLoader(const QString& displayName, bool activate, int firmwarePosition)
        : name_(displayName), activate_(activate) {
        if (firmwarePosition >= 0 && firmwarePosition <= 255)
            firmwareSet_.set(static_cast<size_t>(firmwarePosition));
    }

    bool Load(const QString& path);

    uint16_t FlashNumber() const { return number_; }
    const QString& FlashName() const { return flashName_; }
    const FlashSerialValues& Serial() const { return serial_; }

private:
    // Shows the display name followed by the text in an error box and returns false, so a handler
    // can end with return Fail(...).
    bool Fail(const QString& text) {
        ShowMessage(BoxKind::Error, name_ + text, Buttons::Ok);
        return false;
    }
    bool FailLine(const char* text, const char* end) {
        // lineNumber_ belongs to the last raw line read, which for a list item is the item's own
        // line.
        return Fail(QLatin1String(text) + QString::number(lineNumber_) + QLatin1String(end));
    }
    bool FailCode(const char* text, const QString& code, const char* end) {
        return Fail(QLatin1String(text) + code + QLatin1String(end));
    }
    // Splits an entry or defaults line into exactly count fields; too many or too few is the
    // line's error.
    bool SplitLineFields(const QString& copy, int count, QStringList& fields) {
        // kFieldLength caps each field, and the closing ";" is optional on these lines.
        switch (SplitFields(copy, count, false, kFieldLength, fields)) {
        case Split::TooMany:
            return FailLine(msg::kFlashTooMany, msg::kFlashLineErrorEnd);
        case Split::TooFew:
            return FailLine(msg::kFlashTooFew, msg::kFlashLineErrorEnd);
        case Split::Ok:
            break;
        }
        return true;
    }

    bool NextRawLine(QString& line); // false at the end of the file or on a read error
    bool HandleLine(const QString& raw);
    bool HandleNumber(const QString& copy);
    void HandleSerial(const QString& raw);
    bool HandleParameter(const QString& copy);
    bool HandleSignal(const QString& copy);
    bool HandleDefaults(const QString& copy);
    bool ReadListBlock(EntryLine& entry, const QString& code);
    bool ReadEntryFields(const QString& copy, bool signal, EntryLine& entry, bool& listValues);
    void ApplyKeyword(bool motor2, bool software1040);
    void TakeOver(ParameterEntry& target, const EntryLine& line, bool withItems) const;

    // Prefixes every message.
    QString name_;
    // When false, nothing in ParameterTable or SignalTable is written.
    bool activate_;
    // The bit of the firmware's FirmwareList position, given to every entry that is taken over.
    FirmwareSetBits firmwareSet_;
    TextFileReader file_;
    // Set when CheckFileError reported a read error; that message is already shown, so callers
    // return false without showing another.
    bool readError_ = false;
    // Counts every raw line, list lines included, so messages name the line in the file.
    int lineNumber_ = 0;
    Section section_ = Section::None;
    // Both numberSeen_ and nameSeen_ must be set before [FLASH PARAMETERS] and by the end of the
    // file.
    bool numberSeen_ = false;
    bool nameSeen_ = false;
    uint16_t number_ = 0;
    QString flashName_;
    // Collected here but never put in force; ReadFlashFile only returns them.
    FlashSerialValues serial_;
};

bool FlashLoader::NextRawLine(QString& line) {
    // AtEnd is tested before reading, so an empty file yields no lines.
    if (file_.AtEnd()) return false;
    line = file_.ReadLine();
    ++lineNumber_;
    // A read error ends the caller's loop the same way the end of file does; readError_ tells the
    // two apart.
    if (CheckFileError(file_)) {
        readError_ = true;
        return false;
    }
    return true;
}

// Reads to the end of the file and stops at the first failing line. It then checks what only the
// whole file can show: that a name and a number exist and that the serial limits agree.
bool FlashLoader::Load(const QString& path) {
    file_.Open(path);
    if (CheckFileError(file_)) return false;
    QString raw;
    while (NextRawLine(raw)) {
        if (!HandleLine(raw)) return false;
    }
    if (readError_) return false;
    file_.Close();
    if (CheckFileError(file_)) return false;
    if (!nameSeen_) return Fail(QLatin1String(msg::kFlashNameMissing));
    if (!numberSeen_) return Fail(QLatin1String(msg::kFlashNumberMissing));
    // The limits are checked only when the last H, L or P line was fully valid. For example, H100
    // followed by L200 gives ReferenceMax 100 below ReferenceMin 200, and Load fails.
    if (serial_.LimitsValid) {
        if (serial_.ReferenceMax < serial_.ReferenceMin) return Fail(QLatin1String(msg::kFlashSerialMaxMin));
        if (serial_.ReferenceStep == 0) return Fail(QLatin1String(msg::kFlashSerialStepZero));
        // The step must round to 1, 10, 100, 1000 or 10000; a step of 0 gets its own message
        // first.
        if (!IsScale(serial_.ReferenceStep)) return Fail(QLatin1String(msg::kFlashSerialStepWrong));
    }
    return true;
}

bool FlashLoader::HandleLine(const QString& raw) {
    // Trimming lets headers and codes be indented. Upper-casing makes headers, numbers and
    // defaults case-insensitive, while the name and the entry sections keep the case that names
    // and units are stored with.
    QString copy = raw;
    TrimLeftSpaces(copy);
    TrimRightSpaces(copy);
    if (section_ != Section::Name && section_ != Section::Parameters && section_ != Section::Monitor)
        copy = copy.toUpper();

    for (const HeaderName& h : kHeaders) {
        if (copy != QLatin1String(h.text)) continue;
        // When both are missing, both messages show, one after the other.
        if (h.section == Section::Parameters && (!numberSeen_ || !nameSeen_)) {
            if (!numberSeen_) Fail(QLatin1String(msg::kFlashFirmwareBeforeParameters));
            if (!nameSeen_) Fail(QLatin1String(msg::kFlashNameBeforeParameters));
            return false;
        }
        section_ = h.section;
        return true;
    }
    // Blank lines are skipped in every section, but only after the header test.
    if (copy.isEmpty()) return true;

    switch (section_) {
    case Section::None:
    case Section::Information:
        return true;
    case Section::Number:
        return HandleNumber(copy);
    case Section::Name:
        // A later name line replaces an earlier one.
        flashName_ = StoreCut(copy, kFlashNameLength);
        nameSeen_ = true;
        return true;
    case Section::CaseTitle:
        // Only the first two title lines are kept; further ones are ignored without error.
        if (serial_.CaseTitles.size() < 2) serial_.CaseTitles.append(StoreCut(copy, kCaseTitleLength));
        return true;
    case Section::Serial:
        // Gets the raw line, neither trimmed nor upper-cased; a serial line never fails the file.
        HandleSerial(raw);
        return true;
    case Section::Parameters:
        return HandleParameter(copy);
    case Section::Monitor:
        return HandleSignal(copy);
    case Section::Defaults:
        return HandleDefaults(copy);
    }
    return true;
}

bool FlashLoader::HandleNumber(const QString& copy) {
    QString text = copy;
    RemoveSpaces(text);
    if (text.isEmpty()) return true;
    // After RemoveSpaces more than six characters fail, so value stays below 1000000 and cannot
    // overflow.
    if (text.size() > 6) return Fail(QLatin1String(msg::kFlashNumberLineError));
    int value = 0;
    for (QChar c : text) {
        // Only leading digits count: "211A" gives 211. Text without a leading digit gives 0 and
        // still marks the number as seen.
        if (!IsDigit(c)) break;
        value = value * 10 + (c.unicode() - u'0');
    }
    // The number names the file with four digits: a larger one would wrap into another firmware.
    if (value > kMaxFlashNumber) return Fail(QLatin1String(msg::kFlashNumberLineError));
    number_ = static_cast<uint16_t>(value);
    numberSeen_ = true;
    return true;
}

// The number after the letter of a serial line: the value of its leading digits (with a sign),
// and whether the whole text is that number and fits [low, high].
struct SerialNumber {
    long long value = 0;
    // hasValue means digits were found and their value lies in range; valid means that, and also
    // that no character follows them.
    bool hasValue = false;
    bool valid = false;
};

SerialNumber ReadSerialNumber(const QString& text, long long low, long long high) {
    SerialNumber r;
    int i = 0;
    bool negative = false;
    // If there is a sign without digits, or no text at all, the function returns with both flags
    // false.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    const int digitsStart = i;
    long long v = 0;
    // Growth stops once v exceeds 1000000000, so a long run of digits cannot overflow; the digits
    // left unread keep valid false.
    while (i < text.size() && IsDigit(text[i]) && v <= 1000000000LL)
        v = v * 10 + (text[i++].unicode() - u'0');
    if (i == digitsStart) return r;
    v = negative ? -v : v;
    r.value = v;
    // For example "12x" with range 0 to 65535 gives value 12, hasValue true and valid false.
    r.hasValue = v >= low && v <= high;
    r.valid = r.hasValue && i == text.size();
    return r;
}

void FlashLoader::HandleSerial(const QString& raw) {
    // Exact, case-sensitive comparison with the untrimmed line.
    if (raw == u"AUTO INIT MODE") {
        serial_.AutoInit = 1;
        return;
    }
    if (raw == u"NO AUTO INIT MODE") {
        serial_.AutoInit = 0;
        return;
    }
    const QChar first = raw[0];
    // Only a capital E is a unit line, and it takes up to five characters after the letter.
    if (first == u'E') {
        serial_.Unit = raw.mid(1, 5);
        return;
    }
    const QChar letter = first.toUpper();
    const QString rest = raw.mid(1);
    // A letter alone is ignored and leaves the validity flags as they were.
    if (rest.isEmpty()) return;
    if (letter == u'H' || letter == u'L' || letter == u'P') {
        // Only the first five (P) or six (H, L) characters after the letter are read, so "P123456"
        // reads 12345 and counts as valid.
        const SerialNumber n = ReadSerialNumber(rest.left(letter == u'P' ? 5 : 6), 0, 65535);
        // An in-range value is stored even when trailing text makes the line invalid.
        if (n.hasValue) {
            const auto v = static_cast<uint16_t>(n.value);
            (letter == u'H'   ? serial_.ReferenceMax
             : letter == u'L' ? serial_.ReferenceMin
                              : serial_.ReferenceStep) = v;
        }
        // Each H, L or P line overwrites this flag, so the last such line decides whether Load
        // checks the limits.
        serial_.LimitsValid = n.valid;
    } else if (letter == u'R' || letter == u'S') {
        // Reads five characters after R or S in the signed 16-bit range, so "R-1234" stores -1234;
        // like LimitsValid, RegistersValid follows the last such line.
        const SerialNumber n = ReadSerialNumber(rest.left(5), -32768, 32767);
        if (n.hasValue)
            (letter == u'R' ? serial_.ReferenceRegister : serial_.CommandRegister) =
                static_cast<int16_t>(n.value);
        serial_.RegistersValid = n.valid;
    }
}

// Reads fields 2 to 18 of an entry line into entry (the code is taken already). listValues
// tells whether the four values were read as list codes.
bool FlashLoader::ReadEntryFields(const QString& copy, bool signal, EntryLine& entry, bool& listValues) {
    QStringList f;
    if (!SplitLineFields(copy, kEntryFields, f))
        return false;
    // All field errors of an entry line share the unknown-type message.
    const auto unknownType = [&] { return FailLine(msg::kFlashUnknownType, msg::kFlashNotLoadedComma); };
    // Field 0, the code, has already been read by the caller.
    entry.Name = StoreCut(f[1], kNameLength);
    entry.Unit = StoreCut(f[2], kUnitLength);
    const auto reg = ParseInteger(f[3]);
    const auto kind = ParseInteger(f[15]);
    const auto flag = ParseInteger(f[17]);
    // The register must be 0 to 65535, and the kind and flash flag 0 to 255; a value outside that,
    // or a field that is not an integer, fails the line.
    if (!reg || *reg < 0 || *reg > 65535 || !kind || *kind < 0 || *kind > 255 || !flag || *flag < 0 ||
        *flag > 255)
        return unknownType();
    entry.Register = static_cast<uint16_t>(*reg);
    entry.Kind = static_cast<int>(*kind);
    entry.FlashFlag = static_cast<uint8_t>(*flag);
    // Only List parameters read their values as item codes; a signal's values are always numbers.
    listValues = !signal && entry.Kind == List;
    for (int m = 0; m < 4; ++m) {
        const QString& field = f[4 + m];
        std::optional<double> v;
        if (listValues) {
            // Item codes must be plain integers: "2" passes, "2.0" fails.
            if (const auto i = ParseInteger(field)) v = static_cast<double>(*i);
        } else {
            // A keyword from the value column is tried before a number.
            v = Keyword(field, KeywordField::Value);
            if (!v) v = ParseNumber(field);
        }
        if (!v) return unknownType();
        entry.Values[m] = static_cast<float>(*v);
    }
    auto min = Keyword(f[8], KeywordField::Minimum);
    if (!min) min = ParseNumber(f[8]);
    auto max = Keyword(f[9], KeywordField::Maximum);
    if (!max) max = ParseNumber(f[9]);
    // INVRSTEP is the only keyword the scale field accepts.
    auto scale = f[10] == u"INVRSTEP" ? std::optional<double>(999100) : ParseNumber(f[10]);
    if (!min || !max || !scale) return unknownType();
    entry.Min = static_cast<float>(*min);
    entry.Max = static_cast<float>(*max);
    entry.Scale = static_cast<float>(*scale);
    // Fields 11 to 14 give one in-mode flag per mode.
    for (int m = 0; m < 4; ++m)
        entry.InMode[m] = IsVeeFlag(f[11 + m]) ? 1 : 0;
    // In field 16, a leading R in either case sets RunWritable.
    entry.RunWritable = !f[16].isEmpty() && f[16][0].toUpper() == u'R' ? 1 : 0;
    return true;
}

bool FlashLoader::HandleParameter(const QString& copy) {
    // Lines under 12 characters are skipped without error. The keyword lines, at 14 and 13
    // characters, still pass this test.
    if (copy.size() < 12) return true;
    if (copy == u"MOTOR 2 SELECT" || copy == u"1040 SOFTWARE") {
        // Both keywords pass true for the motor-2 entries; only 1040 SOFTWARE adds F8 and F9. The
        // match is case-sensitive, because lines in this section keep their case.
        ApplyKeyword(true, copy == u"1040 SOFTWARE");
        return true;
    }
    if (!IsParameterCode(copy)) return FailLine(msg::kFlashUnknownLine, msg::kFlashNotLoadedComma);
    EntryLine line;
    // Taken from the code checked above: "b1-07" gives group B, sub 1 and number 7.
    line.Group = static_cast<char>(copy[0].toUpper().unicode());
    line.Sub = static_cast<char>(copy[1].unicode());
    line.Number = static_cast<uint16_t>(copy.mid(3, 2).toInt());
    const QString code = CodeText(line.Group, line.Sub, line.Number);
    bool listValues = false;
    if (!ReadEntryFields(copy, false, line, listValues)) return false;

    ParameterEntry* target = FindEntry(line.Group, line.Sub, line.Number);
    // A file may redefine an entry but may not switch it between List and another kind; the
    // message names the kind the table holds.
    if (target && target->Kind != line.Kind)
        return target->Kind == List ? FailLine(msg::kFlashIsADropDown, msg::kFlashNotLoadedComma)
                                    : FailLine(msg::kFlashNotADropDown, msg::kFlashNotLoadedComma);
    // Every mode value must lie within [Min, Max], and the scale must round to a power of ten up
    // to 10000. For example, min 0, max 100 and a value of 150 fail.
    if (line.Min > line.Max) return FailLine(msg::kFlashRangeCheck, msg::kFlashNotLoadedComma);
    if (!IsScale(line.Scale) || std::any_of(line.Values.begin(), line.Values.end(),
                                            [&](float v) { return v < line.Min || v > line.Max; }))
        return FailLine(msg::kFlashDefaultRange, msg::kFlashNotLoadedComma);
    // The kind is checked after the ranges, so a line of an unknown kind with values out of range
    // reports the range error.
    if (line.Kind != Numeric && line.Kind != List)
        return FailLine(msg::kFlashUnknownType, msg::kFlashNotLoadedComma);

    // For a list, the [LIST START] block follows on the next lines and is read now, before an
    // unknown code is reported.
    if (line.Kind == List) {
        if (!ReadListBlock(line, code)) return false;
        if (line.ItemTexts.empty()) return FailCode(msg::kFlashNoItems, code, msg::kFlashNotLoadedBlank);
        // At least one mode must have a default that is an item enabled in that mode. With
        // Values[0] = 2 and item "02-Fast" flagged V in its first mode column, the search ends at
        // mode 0. The item code is read from the first two characters of the text as hex.
        bool defaultFound = false;
        for (int m = 0; m < 4 && !defaultFound; ++m)
            for (size_t k = 0; k < line.ItemTexts.size(); ++k)
                if (line.ItemModes[k][m] == 1 &&
                    line.ItemTexts[k].left(2).toInt(nullptr, 16) == line.Values[m])
                    defaultFound = true;
        if (!defaultFound) return FailCode(msg::kFlashDefaultNotInList, code, "!");
    }
    // Flash files only redefine codes the table already holds; a new code is an error.
    if (!target) return FailCode(msg::kFlashUnknownParameter, code, msg::kFlashNotLoadedBang);
    // Items are copied only for lists, and they replace every option slot.
    if (activate_) TakeOver(*target, line, line.Kind == List);
    return true;
}

bool FlashLoader::ReadListBlock(EntryLine& entry, const QString& code) {
    QString raw;
    // If readError_ is set, CheckFileError has already shown its message; otherwise the file ended
    // right after the entry line.
    if (!NextRawLine(raw)) return readError_ ? false : Fail(QLatin1String(msg::kFlashEndAfterList));
    // The line must be exactly "[LIST START]", untrimmed and in capitals.
    if (raw != u"[LIST START]") return FailCode(msg::kFlashListHeader, code, msg::kFlashNotLoadedBlank);
    // Compared as floating-point numbers: limits far beyond the item codes must not overflow.
    const double low = std::nearbyint(static_cast<double>(entry.Min));
    const double high = std::nearbyint(static_cast<double>(entry.Max));
    // Starts below every code, so the first item may be 00; each further code must be strictly
    // larger.
    int previous = -1;
    while (true) {
        if (!NextRawLine(raw)) return readError_ ? false : Fail(QLatin1String(msg::kFlashEndInList));
        if (raw == u"[LIST END]") return true;
        // Empty lines inside the block are skipped. A line of blanks is not skipped and fails the
        // identification test.
        if (raw.isEmpty()) continue;
        if (raw.size() < 3) return FailCode(msg::kFlashItemError, code, msg::kFlashNotLoadedCapital);
        if (!IsHexDigit(raw[0]) || !IsHexDigit(raw[1]) || (raw[2] != u'-' && raw[2] != u':'))
            return FailCode(msg::kFlashItemIdentification, code, msg::kFlashNotLoadedBang);
        // Two hex digits give codes 0 to 255, so "1A-..." is 26.
        const int itemCode = raw.left(2).toInt(nullptr, 16);
        if (itemCode <= previous) return FailCode(msg::kFlashItemOrder, code, msg::kFlashNotLoadedCapital);
        // For example, Min 0, Max 3 and an item "04-..." fail.
        if (itemCode < low || itemCode > high)
            return FailCode(msg::kFlashItemRange, code, msg::kFlashNotLoadedCapital);
        // Items are counted before one is added, so at most kMaxOptionItems fit.
        if (static_cast<int>(entry.ItemTexts.size()) >= kMaxOptionItems)
            return FailCode(msg::kFlashTooManyItems, code, msg::kFlashNotLoadedBang);
        QStringList f;
        // An item line needs five fields ending with ";", each capped at kOptionTextLength.
        // "01-Low,V,V,-,-;" gives text "01-Low" and modes 1, 1, 0, 0.
        if (SplitFields(raw, kItemFields, true, kOptionTextLength, f) != Split::Ok)
            return FailCode(msg::kFlashItemFields, code, "!");
        previous = itemCode;
        entry.ItemTexts.push_back(f[0]);
        entry.ItemModes.push_back(
            {static_cast<uint8_t>(IsVeeFlag(f[1])), static_cast<uint8_t>(IsVeeFlag(f[2])),
             static_cast<uint8_t>(IsVeeFlag(f[3])), static_cast<uint8_t>(IsVeeFlag(f[4]))});
    }
}

bool FlashLoader::HandleSignal(const QString& copy) {
    // Signal codes are U1-01 to U1-44, with U in either case; any other line here is an unknown
    // line.
    const bool codeOk = copy.size() >= 5 && copy[0].toUpper() == u'U' && copy[1] == u'1' && copy[2] == u'-' &&
                        IsDigit(copy[3]) && IsDigit(copy[4]);
    const int number = codeOk ? copy.mid(3, 2).toInt() : 0;
    if (number < 1 || number > 44) return FailLine(msg::kFlashUnknownLine, msg::kFlashNotLoadedComma);
    EntryLine line;
    line.Group = 'U';
    line.Sub = '1';
    line.Number = static_cast<uint16_t>(number);
    bool listValues = false;
    if (!ReadEntryFields(copy, true, line, listValues)) return false;
    if (line.Min > line.Max) return FailLine(msg::kFlashRangeCheck, msg::kFlashNotLoadedComma);
    if (!IsScale(line.Scale) || std::any_of(line.Values.begin(), line.Values.end(),
                                            [&](float v) { return v < line.Min || v > line.Max; }))
        return FailLine(msg::kFlashDefaultRange, msg::kFlashNotLoadedComma);
    // The type is the kind field, and it is judged only after all fields and ranges passed.
    const int type = line.Kind;
    if (type == 1) return true; // this display type is not offered: the line is left out
    if (!(type == 0 || (type >= 3 && type <= 8) || type == 12))
        return FailLine(msg::kFlashUnknownType, msg::kFlashNotLoadedComma);
    // Like parameters, only signals the table already holds can be redefined.
    MonitorSignal* target = FindSignal('U', '1', line.Number);
    if (!target)
        return FailCode(msg::kFlashUnknownMonitor, CodeText('U', '1', line.Number), msg::kFlashNotLoadedBang);
    // Signals never carry option items.
    if (activate_) TakeOver(*target, line, false);
    return true;
}

bool FlashLoader::HandleDefaults(const QString& copy) {
    // Lines under 14 characters are skipped without error.
    if (copy.size() < 14) return true;
    if (!IsParameterCode(copy)) return FailLine(msg::kFlashUnknownLine, msg::kFlashNotLoadedComma);
    QStringList f;
    if (!SplitLineFields(copy, kDefaultFields, f))
        return false;
    std::array<float, 4> values{};
    for (int m = 0; m < 4; ++m) {
        // Mode defaults must be integers, so "1.5" fails the line.
        const auto v = ParseInteger(f[1 + m]);
        if (!v) return FailLine(msg::kFlashUnknownType, msg::kFlashNotLoadedComma);
        values[m] = static_cast<float>(*v);
    }
    const char group = static_cast<char>(copy[0].toUpper().unicode());
    const char sub = static_cast<char>(copy[1].unicode());
    const auto number = static_cast<uint16_t>(copy.mid(3, 2).toInt());
    // Every table entry with this code is updated, not only the first. A code that matches none is
    // accepted and changes nothing.
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e || e->GroupLetter != group || e->SubLetter != sub || e->Number != number) continue;
        // Entries of group P skip the range check. Other entries must keep each value within their
        // current limits, which an earlier parameter line of the same file has already replaced
        // when activating.
        if (group != 'P' && std::any_of(values.begin(), values.end(),
                                        [&](float v) { return v < e->MinValue || v > e->MaxValue; }))
            return FailLine(msg::kFlashDefaultRange, msg::kFlashNotLoadedComma);
        if (activate_) e->ModeValues = values;
    }
    return true;
}

// "MOTOR 2 SELECT" makes the motor-2 entries (E3, E4, E5) active for this firmware;
// "1040 SOFTWARE" those and the F8 and F9 entries.
void FlashLoader::ApplyKeyword(bool motor2, bool software1040) {
    // Validation leaves FirmwareSet unchanged.
    if (!activate_) return;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e) continue;
        const bool motorEntry =
            e->GroupLetter == 'E' && (e->SubLetter == '3' || e->SubLetter == '4' || e->SubLetter == '5');
        const bool softwareEntry = e->GroupLetter == 'F' && (e->SubLetter == '8' || e->SubLetter == '9');
        // Matching entries get this firmware's set in place of their own, as TakeOver does for the
        // entries it redefines.
        if ((motor2 && motorEntry) || (software1040 && softwareEntry)) e->FirmwareSet = firmwareSet_;
    }
}

void FlashLoader::TakeOver(ParameterEntry& target, const EntryLine& line, bool withItems) const {
    // Every field of the line replaces the entry's field, the kind and the firmware set included.
    target.Register = line.Register;
    target.Name = line.Name;
    target.Unit = line.Unit;
    target.ModeValues = line.Values;
    target.MinValue = line.Min;
    target.MaxValue = line.Max;
    target.Scale = line.Scale;
    target.InMode = line.InMode;
    target.Kind = static_cast<uint8_t>(line.Kind);
    target.FlashFlag = line.FlashFlag;
    target.FirmwareSet = firmwareSet_;
    target.RunWritable = line.RunWritable;
    if (!withItems) return;
    // Option slots are 1-based, and slot 0 is never written. Slots beyond the file's items are
    // cleared, so no item of the previous definition remains.
    for (int k = 1; k <= kMaxOptionItems; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        target.OptionText[k] = i < line.ItemTexts.size() ? line.ItemTexts[i] : QString();
        target.OptionModes[k] = i < line.ItemModes.size() ? line.ItemModes[i] : std::array<uint8_t, 4>{};
    }
    target.OptionCount = static_cast<int32_t>(line.ItemTexts.size());
}

} // namespace

// The number, name and serial values are returned even when Load fails, holding whatever was read
// before the error.
FlashReadResult ReadFlashFile(const QString& path, const QString& displayName, bool apply,
                              int firmwarePosition) {
    FlashLoader loader(displayName, apply, firmwarePosition);
    FlashReadResult r;
    r.ok = loader.Load(path);
    r.flashNumber = loader.FlashNumber();
    r.flashName = loader.FlashName();
    r.serial = loader.Serial();
    return r;
}

} // namespace voradi
