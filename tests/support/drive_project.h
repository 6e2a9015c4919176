// Test helpers that tie the data model to the simulated drive: a fresh built-in project, entries
// by their code, and the drive's register image filled from program memory.
#pragma once

#include "model/parameter_entry.h"
#include "support/sim_drive.h"

#include <QString>

#include <functional>

namespace voradi::test {

// Start values and the built-in tables (every global back to its start value).
void FreshProject();

// The parameter with the code ("Bn-05"); fails the test and returns nullptr when there is none.
ParameterEntry* EntryByCode(const QString& code);
// Its 1-based table position (0 when there is none).
int PositionOf(const QString& code);

// Puts the register word of every active parameter's value in the mode into the station's
// image, after value(entry) has had the chance to change it (nullptr: program values). The
// capacity register keeps the station's drive type.
void LoadDriveImage(SimDrive& drive, uint8_t station, int mode,
                    const std::function<float(const ParameterEntry&)>& value = nullptr);

} // namespace voradi::test
