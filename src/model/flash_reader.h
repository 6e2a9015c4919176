// The reader behind LoadFlashFile: reads one flash file line by line, checks every line and,
// when told to, applies it to ParameterTable and SignalTable. The caller decides where the file
// lies and what becomes of its serial-control values.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace voradi {

// Serial-control values of a flash file, as read; they reach SerialCtl only on activation.
struct FlashSerialValues {
    int16_t CommandRegister = 0;
    int16_t ReferenceRegister = 1;
    uint8_t AutoInit = 0;
    QString Unit = QStringLiteral("RPM");
    uint16_t ReferenceMax = 0;
    uint16_t ReferenceMin = 0;
    uint16_t ReferenceStep = 100;
    bool RegistersValid = false;
    bool LimitsValid = false;
    QStringList CaseTitles; // the first two lines of [CASE TITLE]
};

struct FlashReadResult {
    bool ok = false; // read to its end and valid
    uint16_t flashNumber = 0;
    QString flashName;
    FlashSerialValues serial;
};

// Reads the flash file at path; its messages begin with displayName. With apply, every entry
// line takes over its table entry or signal, each made active for firmwarePosition (the 0-based
// FirmwareList position of the file's firmware) only. Every failure shows its message first.
FlashReadResult ReadFlashFile(const QString& path, const QString& displayName, bool apply,
                              int firmwarePosition);

} // namespace voradi
