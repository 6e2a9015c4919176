#include "model/flash_file.h"

#include "model/placeholder_limits.h"

#include "model/builtin_lists.h"
#include "model/flash_reader.h"
#include "model/helpers.h"
#include "model/state.h"
#include "model/text_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace voradi {

namespace {

// Flash files the scan listed, by flash number: a later activation reads the very file that was
// validated, wherever it lies.
std::map<uint16_t, QString>& ListedFiles() {
    static std::map<uint16_t, QString> files;
    return files;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A file name that names a file and nothing else: no folder part, no way out of the folder.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." &&
           name != u".." && !name.contains(QChar(0));
}

// The number a name of the form NNNN.NVF gives; nothing for any other name.
std::optional<uint16_t> NumberOfName(const QString& upperName) {
    if (upperName.size() != 8 || !upperName.endsWith(u".NVF")) return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (!IsDigit(upperName[i])) return std::nullopt;
    return static_cast<uint16_t>(upperName.left(4).toInt());
}

// Files with the extension NVF (any letter case) in folder, as (name, path), in name order.
std::vector<std::pair<QString, QString>> FlashFilesIn(const QString& folder) {
    std::vector<std::pair<QString, QString>> files;
    if (folder.isEmpty()) return files;
    const QDir dir(folder);
    const QFileInfoList list =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Regular files only: a pipe or device of that name would block the reader for ever.
    for (const QFileInfo& info : list)
        if (info.isFile() && info.suffix().compare(u"NVF", Qt::CaseInsensitive) == 0)
            files.emplace_back(info.fileName(), info.absoluteFilePath());
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    return files;
}

std::vector<QString> SearchFolders() {
    std::vector<QString> folders;
    for (const QString& f : {Folders.ProgramFolder, Folders.DataFolder}) {
        if (f.isEmpty()) continue;
        const QString canonical = QFileInfo(f).absoluteFilePath();
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const QString& g) { return QFileInfo(g).absoluteFilePath() == canonical; }))
            folders.push_back(f);
    }
    return folders;
}

bool IsListed(uint16_t flashNumber) {
    for (int i = 0; i < Model.FirmwareCount; ++i)
        if (Model.FirmwareList[i] && Model.FirmwareList[i]->FlashNumber == flashNumber) return true;
    return false;
}

// 0-based FirmwareList position of a flash number; -1 when it is not listed.
int FirmwarePosition(uint16_t flashNumber) {
    for (int i = 0; i < Model.FirmwareCount; ++i)
        if (Model.FirmwareList[i] && Model.FirmwareList[i]->FlashNumber == flashNumber) return i;
    return -1;
}

void StoreSerialValues(const FlashSerialValues& s) {
    SerialCtl.SerialCommandRegister = s.CommandRegister;
    SerialCtl.SerialReferenceRegister = s.ReferenceRegister;
    SerialCtl.AutoInitMode = s.AutoInit;
    SerialCtl.ReferenceUnit = s.Unit;
    SerialCtl.SerialReferenceMax = s.ReferenceMax;
    SerialCtl.SerialReferenceMin = s.ReferenceMin;
    SerialCtl.SerialReferenceStep = s.ReferenceStep;
    SerialCtl.SerialRegistersGiven = s.RegistersValid ? 1 : 0;
    SerialCtl.SerialReferenceLimitsGiven = s.LimitsValid ? 1 : 0;
    if (!s.CaseTitles.isEmpty()) SerialCtl.CaseTitle1 = s.CaseTitles[0];
    if (s.CaseTitles.size() > 1) SerialCtl.CaseTitle2 = s.CaseTitles[1];
}

// Reads the file at path; an activation first checks the whole file, so that a faulty file
// changes no entry at all, and puts its serial-control values in force only when it succeeds.
FlashReadResult LoadFlashFileAt(const QString& path, const QString& displayName, bool activate) {
    int position = -1;
    if (const auto n = NumberOfName(displayName.toUpper())) position = FirmwarePosition(*n);
    if (position < 0) position = Project.FirmwareIndex;
    if (!activate) return ReadFlashFile(path, displayName, false, position);
    FlashReadResult r = ReadFlashFile(path, displayName, false, position);
    if (r.ok) r = ReadFlashFile(path, displayName, true, position);
    if (r.ok)
        StoreSerialValues(r.serial);
    else
        RestoreSerialControlDefaults();
    return r;
}

} // namespace

QString FlashFileName(uint16_t flashNumber) {
    return QStringLiteral("%1.NVF").arg(flashNumber, 4, 10, QLatin1Char('0'));
}

QString FindFlashFile(const QString& fileName) {
    if (!IsPlainFileName(fileName)) return {};
    const QString upper = fileName.toUpper();
    if (const auto n = NumberOfName(upper)) {
        const auto it = ListedFiles().find(*n);
        if (it != ListedFiles().end() && QFileInfo(it->second).isFile()) return it->second;
    }
    for (const QString& folder : SearchFolders()) {
        const QString exact = QDir(folder).filePath(fileName);
        if (QFileInfo(exact).isFile()) return exact;
        for (const auto& [name, path] : FlashFilesIn(folder))
            if (name.toUpper() == upper) return path;
    }
    return {};
}

bool LoadFlashFile(const QString& fileName, int activate) {
    const QString path = FindFlashFile(fileName);
    if (path.isEmpty()) {
        CheckFileError(IoFileNotFound);
        if (activate != 0) RestoreSerialControlDefaults();
        return false;
    }
    const bool ok = LoadFlashFileAt(path, fileName, activate != 0).ok;
    // The keywords of the file stand for rating figures: put the figures in at once, so that no
    // window, transfer or file ever sees a placeholder code.
    if (activate != 0) ResolvePlaceholderLimits();
    return ok;
}

int ScanFlashFiles() {
    struct Candidate {
        QString upper;
        QString path;
    };
    std::vector<Candidate> candidates;
    for (const QString& folder : SearchFolders())
        for (const auto& [name, path] : FlashFilesIn(folder))
            candidates.push_back({name.toUpper(), path});
    // Name order across both folders; for one name the program folder comes first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.upper < b.upper; });

    int added = 0;
    for (const Candidate& c : candidates) {
        if (Model.FirmwareCount >= static_cast<int>(Model.FirmwareList.size())) break;
        const auto named = NumberOfName(c.upper);
        if (named && IsListed(*named)) continue; // listed already (another copy of the same file name)
        const FlashReadResult r = LoadFlashFileAt(c.path, c.upper, false);
        if (!r.ok) continue;
        if (c.upper != FlashFileName(r.flashNumber) || r.flashNumber <= 210 || IsListed(r.flashNumber))
            continue;
        const QString text = QString::number(r.flashNumber / 100.0, 'f', 2) + u' ' + r.flashName;
        AddFirmwareEntry(static_cast<uint16_t>(Model.FirmwareCount + 1), r.flashNumber, text);
        ListedFiles()[r.flashNumber] = c.path;
        ++added;
    }
    return added;
}

void InitializeFlashFiles() {
    ListedFiles().clear();
    ScanFlashFiles();
}

void RestoreSerialControlDefaults() {
    const SerialControl start;
    SerialCtl.SerialReferenceRegister = start.SerialReferenceRegister;
    SerialCtl.SerialCommandRegister = start.SerialCommandRegister;
    SerialCtl.SerialReferenceMax = start.SerialReferenceMax;
    SerialCtl.SerialReferenceMin = start.SerialReferenceMin;
    SerialCtl.SerialReferenceStep = start.SerialReferenceStep;
    SerialCtl.AutoInitMode = start.AutoInitMode;
    SerialCtl.SerialRegistersGiven = start.SerialRegistersGiven;
    SerialCtl.SerialReferenceLimitsGiven = start.SerialReferenceLimitsGiven;
    SerialCtl.ReferenceUnit = start.ReferenceUnit;
    SerialCtl.CaseTitle1 = start.CaseTitle1;
    SerialCtl.CaseTitle2 = start.CaseTitle2;
}

} // namespace voradi
