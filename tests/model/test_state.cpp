#include "model/state.h"

#include <gtest/gtest.h>

using namespace voradi;

TEST(SharedState, StartValues) {
    SetGlobalDefaults();
    EXPECT_EQ(Project.DriveTypeCode, 4);
    EXPECT_EQ(Comm.BaudRateIndex, 3);
    EXPECT_EQ(Options.IgnoreCommErrors, 1);
    EXPECT_EQ(Link.DelayDone, 1);
    EXPECT_EQ(SerialCtl.ReferenceUnit, QStringLiteral("Hz"));
}
