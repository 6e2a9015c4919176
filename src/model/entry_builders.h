// Builders of the parameter and signal tables, with the consistency checks of the built-in data.
// A failed check ends the program through EndProgram() with its message.
#pragma once

#include "model/parameter_entry.h"

#include <QString>

#include <array>
#include <cstdint>

namespace voradi {

// Everything AddParameter / AddSignal are given for one entry, in the order of the entry's
// fields. For a signal, Kind is its display type and the fields after FirmwareSet are unused.
struct EntryDefinition {
    char GroupLetter = 0;
    char SubLetter = 'n';
    uint16_t Number = 0;
    uint16_t Register = 0;
    QString Name;
    QString Unit;
    std::array<float, 4> ModeValues{}; // VF, PG, FL, FLPG
    float MinValue = 0;
    float MaxValue = 0;
    float Scale = 1;
    std::array<uint8_t, 4> InMode{1, 1, 1, 1}; // VF, PG, FL, FLPG
    uint8_t Kind = 0;
    uint8_t FlashFlag = 1;
    uint8_t RunWritable = 0;
    FirmwareSetBits FirmwareSet = FirmwareSetBits{}.set();
    uint8_t KvaDependent = 0;
    uint8_t SameClassKvaDependent = 0;
    uint8_t Hidden = 0;
    int32_t AccessLevel = 0;
    uint8_t ProgramModeOnly = 0;
};

// mode 0: adds a new entry at the next position of ParameterTable (start-up);
// mode 1: rewrites the entry at the next position, keeping its previous program value in
// TransferValue (rebuild). The position is EntryCounter after counting it up.
void AddParameter(int mode, const EntryDefinition& d);

// The same for SignalTable.
void AddSignal(int mode, const EntryDefinition& d);

// Appends one option item (text cut to 60 characters, availability VF, PG, FL, FLPG) to entry.
void AddOptionItem(ParameterEntry& entry, const QString& text, std::array<uint8_t, 4> modes);

// Clears the order-check memory of the builders (the last mode-0 parameter position and the
// count of mode-0 signals).
void ResetBuilderOrderCheck();

} // namespace voradi
