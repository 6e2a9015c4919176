// The program's built-in data: parameter list, option lists, monitor signals, firmware and
// drive-type lists, and the rating figures of a drive type.
#pragma once

#include "model/parameter_entry.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace voradi {

// Parameters: mode 0 creates the 125 entries (start-up), mode 1 puts them back to their built-in
// values (rebuild), each keeping its previous program value in TransferValue.
void BuildParameterList(int mode);

// Option lists: attaches the built-in items to a list-type entry by its register.
void BuildOptionList(ParameterEntry& entry);
void BuildAllOptionLists();   // start-up
void RebuildAllOptionLists(); // releases and builds every entry's list anew

// The built-in item texts of a register, in code order (empty when it has no built-in list).
QStringList BuiltInOptionTexts(uint16_t reg);

// Monitor signals: mode 0 creates, mode 1 rebuilds.
void BuildSignalList(int mode);

// Firmware and drive types.
void AddFirmwareEntry(uint16_t index, uint16_t flashNumber, const QString& text);
void AddDriveTypeEntry(uint16_t index, int32_t code, const QString& text);
void BuildFirmwareList();
void BuildDriveTypeList();
QString DriveTypeText(int32_t code);
QString DriveTypeToModel(int32_t code);
int32_t ModelToDriveType(const QString& model);

// Derives DriveRating from DriveTypeCode and Motor50Hz (and sets the main window caption).
void SetRatingDefaults();

} // namespace voradi
