#include "model/project_file.h"

#include "model/builtin_lists.h"
#include "model/entry_rules.h"
#include "model/file_messages.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/text_file.h"
#include "model/user_interface.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace voradi {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);
constexpr int kNameLength = 60;
constexpr int kValueWidth = 15;
constexpr int kUnitWidth = 7;
constexpr int kListNameWidth = 30;
constexpr int kListTextLength = 40;

// --- Project information lines that must not look like headers ---------------------------------

QString EscapeInfoLine(const QString& line) {
    QString trimmed = line;
    TrimLeftSpaces(trimmed);
    if (trimmed.startsWith(u'[') || line.startsWith(kNoBreakSpace)) return kNoBreakSpace + line;
    return line;
}

// Names: a name of blanks only would read back as no name at all.
QString EscapeName(const QString& name) {
    QString trimmed = name;
    TrimLeftSpaces(trimmed);
    if (!name.isEmpty() && trimmed.isEmpty()) return kNoBreakSpace + name;
    return EscapeInfoLine(name);
}

QString UnescapeInfoLine(const QString& line) {
    return line.startsWith(kNoBreakSpace) ? line.mid(1) : line;
}

// --- Writer ------------------------------------------------------------------------------------

int OptionCode(const QString& text, bool* ok) {
    return text.left(2).toInt(ok, 16);
}

// The text of the option whose code equals the entry's value, or nothing (after the messages)
// when no option allowed in the control mode in force has that code.
bool FindOptionText(const ParameterEntry& e, int position, float value, QString& text) {
    const double code = std::nearbyint(static_cast<double>(value));
    const int mode = Project.ControlModeIndex;
    bool found = false;
    for (int k = 1; k <= e.OptionCount && k <= kMaxOptionItems; ++k) {
        bool ok = false;
        if (OptionCode(e.OptionText[k], &ok) != code || !ok) continue;
        text = e.OptionText[k];
        if (mode >= 0 && mode <= 3 && e.OptionModes[k][mode] == 1) {
            found = true;
        } else {
            Ui().Beep();
            ShowMessage(BoxKind::Warning,
                        QLatin1String(msg::kFileSettingDisabled) + QChar::fromLatin1(e.GroupLetter) +
                            QChar::fromLatin1(e.SubLetter) + QLatin1String(msg::kSettingDisabledNo) +
                            QString::number(position));
        }
    }
    if (!found) {
        Ui().Beep();
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kSettingNotFound) + QString::number(position) +
                                          QLatin1String(msg::kSettingNotFoundAbort) + u'\r' + e.Name);
    }
    return found;
}

// count as a decimal text with the given number of decimals, digit by digit (no rounding).
QString DecimalText(int64_t count, int decimals) {
    const bool negative = count < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    QString digits = QString::number(magnitude);
    if (decimals > 0) {
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

// The value field of a parameter line, written from the register count the value stands for
// (value x scale, halves to even), so that reading the file gives back the same register word.
QString ValueField(const ParameterEntry& e, float value) {
    QString text;
    if (e.Kind == List) {
        text = DecimalText(ScaledCount(value, 1.0f), 0); // the option code
    } else {
        const int decimals = FileDecimals(e.Scale);
        const int64_t count = ScaledCount(value, e.Scale);
        if (e.Scale == static_cast<float>(std::pow(10.0, decimals)))
            text = DecimalText(count, decimals);
        else if (std::isfinite(e.Scale) && e.Scale != 0.0f)
            text = QString::number(static_cast<double>(count) / static_cast<double>(e.Scale), 'f', decimals);
        else
            text = QString::number(static_cast<double>(value), 'f', decimals);
    }
    return PadRight(text + u';', kValueWidth);
}

// The project carries information of its own: a name, a user name or a non-empty info line.
bool HasProjectInformation() {
    if (!Info.ProjectName.isEmpty() || !Info.UserName.isEmpty()) return true;
    return std::any_of(Info.ProjectInfoLines.begin(), Info.ProjectInfoLines.end(),
                       [](const QString& line) { return !line.isEmpty(); });
}

} // namespace

bool WriteProjectFile(const QString& fileName) {
    // The information is written when the user accepts the dialog, and also on No or Cancel
    // whenever the project has some: declining to edit it never drops it from the file.
    bool withInfo = false;
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kAskProjectInfo), Buttons::YesNo) ==
        Answer::Yes)
        withInfo = Ui().EditProjectInformation(false);
    if (!withInfo) withInfo = HasProjectInformation();

    TextFileWriter file;
    file.Open(fileName);
    if (CheckFileError(file)) return false;

    file.WriteLine(QStringLiteral("[FILE INFO]"));
    file.WriteLine();
    file.WriteLine(QStringLiteral("FILE TYPE  : RORA 5146DA FILE 1.22.00"));
    file.WriteLine(QStringLiteral("DATE       : ") +
                   QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    file.WriteLine(Options.AdvancedParameters ? QStringLiteral("MODE       : Advanced Parameter Set")
                                              : QStringLiteral("MODE       : Basic Parameter Set"));
    file.WriteLine();
    file.WriteLine(QStringLiteral("[DRIVE TYPE]"));
    file.WriteLine();
    file.WriteLine(DriveTypeToModel(Project.DriveTypeCode));
    file.WriteLine();
    file.WriteLine(QStringLiteral("[FLASH NO.]"));
    file.WriteLine();
    file.WriteLine(QString::number(Project.FlashNumber));
    file.WriteLine();
    file.WriteLine(QStringLiteral("[PARAMETERS 5146DA]"));
    file.WriteLine();
    if (CheckFileError(file)) return false;

    const int mode = Project.ControlModeIndex;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e || !IsActiveEntry(*e)) continue;
        const float value = e->ModeValues[mode];
        QString line = CodeText(*e) + u'=';
        if (e->Kind == List) {
            QString text;
            if (!FindOptionText(*e, i + 1, value, text)) {
                file.Abandon(); // the old file stays as it was
                return false;
            }
            line += ValueField(*e, value) + PadUnitField(e->Unit, kUnitWidth) +
                    PadRight(e->Name, kListNameWidth) + QStringLiteral(" - ") + text.left(kListTextLength);
        } else {
            line += ValueField(*e, value) + PadUnitField(e->Unit, kUnitWidth) + e->Name;
        }
        file.WriteLine(line);
        if (CheckFileError(file)) return false;
    }

    if (withInfo) {
        file.WriteLine();
        file.WriteLine(QStringLiteral("[PROJECT NAME]"));
        file.WriteLine(EscapeName(Info.ProjectName));
        file.WriteLine(QStringLiteral("[USER NAME]"));
        file.WriteLine(EscapeName(Info.UserName));
        file.WriteLine();
        file.WriteLine(QStringLiteral("[INFO]"));
        for (const QString& infoLine : Info.ProjectInfoLines) // all 20, empty ones included
            file.WriteLine(EscapeInfoLine(infoLine));
        if (CheckFileError(file)) return false;
    }
    file.Close();
    return !CheckFileError(file);
}

// --- Reader ------------------------------------------------------------------------------------

namespace {

enum class Section {
    None,
    FileInfo,
    ControlMode,
    DriveType,
    FlashNumber,
    Parameters,
    ProjectName,
    UserName,
    Info
};

struct Header {
    const char* text;
    Section section;
};
constexpr std::array<Header, 8> kHeaders{{
    {"[FILE INFO]", Section::FileInfo},
    {"[CONTROL MODE]", Section::ControlMode},
    {"[DRIVE TYPE]", Section::DriveType},
    {"[FLASH NO.]", Section::FlashNumber},
    {"[PARAMETERS 5146DA]", Section::Parameters},
    {"[PROJECT NAME]", Section::ProjectName},
    {"[USER NAME]", Section::UserName},
    {"[INFO]", Section::Info},
}};

// The number a value text gives: its longest leading part that is a well-formed decimal
// number ("1.2.3" gives 1.2, "5-" gives 5, "-" gives 0).
float ValueOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?"));
    const QString head = number.match(text).captured(0);
    bool ok = false;
    const double v = QLocale::c().toDouble(head, &ok);
    return ok ? static_cast<float>(v) : 0.0f;
}

// A list value must be the code of an option that the control mode in force allows.
bool IsOptionCode(const ParameterEntry& e, float value) {
    const int mode = Project.ControlModeIndex;
    if (std::nearbyint(value) != value || mode < 0 || mode > 3) return false;
    for (int k = 1; k <= e.OptionCount && k <= kMaxOptionItems; ++k) {
        bool ok = false;
        if (OptionCode(e.OptionText[k], &ok) == value && ok && e.OptionModes[k][mode] == 1) return true;
    }
    return false;
}

class ProjectReader {
public:
    explicit ProjectReader(int mode) : apply_(mode != 0) {}
    bool Read(const QString& fileName);

private:
    // Each handler returns false when the read must end.
    bool HandleLine(const QString& raw);
    bool OpenSection(Section section);
    bool HandleParameter(const QString& work);
    bool LineError();
    bool Apply(const QString& code, char group, uint16_t number, float value);
    bool CheckUnnamedEntries();
    bool OutOfRange(ParameterEntry& e, const QString& code);

    bool apply_;
    std::vector<bool> named_; // entries that a parameter line gave a value
    int lineNumber_ = 0;
    Section section_ = Section::None;
    bool flashSeen_ = false;
    bool driveTypeSeen_ = false;
};

bool ProjectReader::Read(const QString& fileName) {
    Info.ProjectName.clear();
    Info.UserName.clear();
    for (QString& line : Info.ProjectInfoLines)
        line.clear();
    Info.InfoLineCount = 0;
    Project.FileFlashNumber = 0;
    Project.FileControlMode = 99;
    named_.assign(static_cast<size_t>(std::max(Model.ParameterCount, 0)), false);

    TextFileReader file;
    file.Open(fileName);
    if (CheckFileError(file)) return false;
    while (!file.AtEnd()) {
        const QString raw = file.ReadLine();
        if (CheckFileError(file)) return false;
        ++lineNumber_;
        if (!HandleLine(raw)) return false; // the reader closes the file
    }
    if (CheckFileError(file)) return false;
    file.Close();
    if (CheckFileError(file)) return false;
    if (flashSeen_ && driveTypeSeen_) return !apply_ || CheckUnnamedEntries();
    ShowMessage(BoxKind::Error,
                QLatin1String(!driveTypeSeen_ ? msg::kDriveTypeMissing : msg::kFirmwareMissing));
    return false;
}

bool ProjectReader::OpenSection(Section section) {
    if (section == Section::Parameters && (!flashSeen_ || !driveTypeSeen_)) {
        if (!flashSeen_) ShowMessage(BoxKind::Error, QLatin1String(msg::kFirmwareBeforeParameters));
        if (!driveTypeSeen_) ShowMessage(BoxKind::Error, QLatin1String(msg::kDriveTypeBeforeParameters));
        return false;
    }
    section_ = section;
    return true;
}

bool ProjectReader::HandleLine(const QString& raw) {
    QString work = raw;
    TrimLeftSpaces(work);
    TrimRightSpaces(work);
    work = work.toUpper();
    for (const Header& h : kHeaders)
        if (work == QLatin1String(h.text)) return OpenSection(h.section);

    switch (section_) {
    case Section::None:
    case Section::FileInfo:
        return true;
    case Section::DriveType: {
        if (work.isEmpty()) return true;
        const int32_t code = ModelToDriveType(work);
        if (code == 1000) {
            ShowMessage(BoxKind::Error, QLatin1String(msg::kDriveTypeLineError));
            return false;
        }
        Project.FileDriveTypeCode = code;
        driveTypeSeen_ = true;
        return true;
    }
    case Section::ControlMode:
        if (work.isEmpty()) return true;
        if (work == u"V/F CONTROL" || work == u"VECTOR CONTROL") {
            Project.FileControlMode = work == u"V/F CONTROL" ? 0 : 1;
            return true;
        }
        ShowMessage(BoxKind::Error, QLatin1String(msg::kControlModeLineError));
        return false;
    case Section::FlashNumber: {
        QString text = work;
        RemoveSpaces(text);
        if (text.isEmpty()) return true;
        qint64 value = 0;
        for (QChar ch : text) {
            if (ch < u'0' || ch > u'9') break;
            value = value * 10 + (ch.unicode() - u'0');
        }
        // A flash number is a 16-bit word: a larger one would wrap into another firmware.
        if (text.size() > 6 || value > 65535) {
            ShowMessage(BoxKind::Error, QLatin1String(msg::kFirmwareLineError));
            return false;
        }
        Project.FileFlashNumber = static_cast<uint16_t>(value);
        flashSeen_ = true;
        return true;
    }
    case Section::Parameters:
        return HandleParameter(work);
    case Section::ProjectName:
    case Section::UserName:
        if (work.isEmpty()) return true;
        (section_ == Section::ProjectName ? Info.ProjectName : Info.UserName) =
            StoreCut(UnescapeInfoLine(raw), kNameLength);
        return true;
    case Section::Info:
        if (Info.InfoLineCount < kInfoLines)
            Info.ProjectInfoLines[Info.InfoLineCount++] = StoreCut(UnescapeInfoLine(raw), kInfoLineLength);
        return true;
    }
    return true;
}

bool ProjectReader::LineError() {
    Ui().Beep();
    return ShowMessage(BoxKind::Confirmation,
                       QLatin1String(msg::kLineError) + QString::number(lineNumber_) + u'!',
                       Buttons::OkCancel) == Answer::Ok;
}

bool ProjectReader::HandleParameter(const QString& work) {
    if (work.size() < 9) return true;
    const auto isDigit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
    if (!QStringLiteral("ABCS").contains(work[0]) || work[1] != u'N' || work[2] != u'-' ||
        !isDigit(work[3]) || !isDigit(work[4]))
        return true;
    // The code is followed at once by its separator; the value follows at once and is ended by
    // ";" at position 20 at the latest.
    if (work[5] != u'=' && work[5] != u':' && work[5] != u',') return LineError();
    QString valueText;
    bool ended = false;
    for (int i = 6; i < work.size() && i < 20; ++i) {
        const QChar ch = work[i];
        if (ch == u';') {
            ended = true;
            break;
        }
        if (!isDigit(ch) && ch != u'-' && ch != u'.') return LineError();
        valueText += ch;
    }
    if (!ended || valueText.isEmpty()) return LineError();
    if (!apply_) return true;
    return Apply(work.left(5), static_cast<char>(work[0].unicode()),
                 static_cast<uint16_t>(work.mid(3, 2).toInt()), ValueOf(valueText));
}

bool ProjectReader::Apply(const QString& code, char group, uint16_t number, float value) {
    bool matched = false;
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e || e->GroupLetter != group || e->Number != number) continue;
        matched = true;
        named_[static_cast<size_t>(i)] = true;
        e->TransferValue = value;
        if (!OutOfRange(*e, code)) return false;
    }
    if (matched) return true;
    return ShowMessage(BoxKind::Error,
                       QLatin1String(msg::kParameterPrefix) + code + QLatin1String(msg::kDoesNotMatch),
                       Buttons::OkCancel) != Answer::Cancel;
}

// Keeps TransferValue when it lies within the entry's limits (a list value: an option allowed in
// the control mode in force); otherwise sets the minimum after the warning. False when the
// warning was answered with Cancel.
bool ProjectReader::OutOfRange(ParameterEntry& e, const QString& code) {
    if (WithinLimits(e, e.TransferValue) && (e.Kind != List || IsOptionCode(e, e.TransferValue))) return true;
    e.TransferValue = e.MinValue;
    return ShowMessage(BoxKind::Warning,
                       QLatin1String(msg::kParameterPrefix) + code + QLatin1String(msg::kFileValueOutOfRange),
                       Buttons::OkCancel) != Answer::Cancel;
}

// Entries that no line named keep their TransferValue (after a change of drive type or firmware:
// the previous project's value). An active one outside its limits, which may have changed with
// the file's identity, is reported and set to its minimum like a value from the file.
bool ProjectReader::CheckUnnamedEntries() {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e || (static_cast<size_t>(i) < named_.size() && named_[static_cast<size_t>(i)]) ||
            !IsActiveEntry(*e))
            continue;
        if (!OutOfRange(*e, CodeText(*e).toUpper())) return false;
    }
    return true;
}

} // namespace

bool ReadProjectFile(const QString& fileName, int mode) {
    ProjectReader reader(mode);
    return reader.Read(fileName);
}

} // namespace voradi
