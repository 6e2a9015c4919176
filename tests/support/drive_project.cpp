/*
 * Reset the data model, look up built-in parameters by their code, and fill a simulated drive's
 * register image from the parameter table.
 */
#include "support/drive_project.h"

#include "link/register_map.h"
#include "link/transfer.h"
#include "model/data_model.h"
#include "model/entry_rules.h"
#include "model/state.h"

#include <gtest/gtest.h>

namespace voradi::test {

void FreshProject() {
    InitializeDataModel();
}

int PositionOf(const QString& code) {
    // A linear scan that skips empty slots; the first match wins, and its index is made 1-based so
    // that 0 can mean not found.
    for (int i = 0; i < Model.ParameterCount; ++i)
        if (const auto& e = Model.ParameterTable[static_cast<size_t>(i)]; e && CodeText(*e) == code)
            return i + 1;
    return 0;
}

ParameterEntry* EntryByCode(const QString& code) {
    const int position = PositionOf(code);
    // A missing code marks the test failed but lets it go on, and the caller gets nullptr.
    EXPECT_NE(position, 0) << code.toStdString();
    return position ? Model.ParameterTable[static_cast<size_t>(position - 1)].get() : nullptr;
}

void LoadDriveImage(SimDrive& drive, uint8_t station, int mode,
                    const std::function<float(const ParameterEntry&)>& value) {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        const ParameterEntry& e = *Model.ParameterTable[static_cast<size_t>(i)];
        // Parameters inactive in the mode are left out, and the capacity register is skipped so
        // the station keeps its drive type.
        if (!IsActiveInMode(e, mode) || e.Register == RegInverterCapacity) continue;
        const float v = value ? value(e) : e.ModeValues[static_cast<size_t>(mode)];
        drive.SetRegister(station, e.Register, RegisterWord(v, e.Scale));
    }
}

} // namespace voradi::test
