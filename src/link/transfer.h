// Parameter transfer between ParameterTable and the drive: one entry, the entries of chosen
// groups or the whole table, in either direction, with the "Data Transfer" progress window and
// the event log. Everything runs on the GUI thread inside the calling handler; the waits on the
// link keep the windows alive, and the progress window's Abort takes effect before the next entry.
//
// Group and second-letter arguments are sets of characters, e.g. "ABS" and "Nn".
//
// Received values land in each entry's TransferValue. Only entries that were read successfully
// by the last receive are marked (EntryReceived); ApplyReceivedValues copies only those into
// program memory, so a skipped read or an entry that was not read never replaces the user's
// value.
//
// Writes that the drive refused or did not confirm and that Ignore took as done are collected and
// reported at the end of the transmit (a warning box and an event-log line), never as a plain
// success.
#pragma once

#include "model/parameter_entry.h"

#include <QString>
#include <QStringList>

namespace voradi {

// In control mode m: present in m, allowed by FirmwareIndex, not Hidden, and AccessLevel 0 or
// advanced parameters allowed.
bool IsActiveInMode(const ParameterEntry& entry, int mode);

// Writes the chosen groups' active entries of ModeValues[mode], then ENTER. The skip flags leave
// out KvaDependent and SameClassKvaDependent entries.
bool TransmitParameterGroups(const QString& groups, const QString& subLetters, int mode,
                             bool skipKvaDependent, bool skipSameClassKvaDependent);
// Writes one entry (1-based table position), then ENTER.
bool TransmitSingleParameter(int entryNumber, int mode);
// Reads the chosen groups' active entries into TransferValue.
bool ReceiveParameterGroups(const QString& groups, const QString& subLetters, int mode);

// Write all: groups A, B and S, then C. kind 0 all entries, 4 without KvaDependent entries,
// 5 without SameClassKvaDependent entries.
bool TransmitAllParameters(int mode, int kind);
// Read all: groups A, B, C and S into TransferValue.
bool ReceiveAllParameters(int mode);

// ModeValues[ControlModeIndex] := TransferValue for every entry present in ControlModeIndex that
// the last receive read successfully.
void ApplyReceivedValues();

// True when the last receive read the entry (1-based table position) and took the drive's value.
bool EntryReceived(int entryNumber);
// Entries of the last receive that were not taken from the drive (skipped by Ignore, or kept
// their program value because the drive's value was out of range or no option): "Bn-05 Name".
QStringList SkippedReads();
// Writes of the last transmit that the drive refused or did not confirm (taken as done by Ignore):
// "Bn-05 Name".
QStringList RefusedWrites();

} // namespace voradi
