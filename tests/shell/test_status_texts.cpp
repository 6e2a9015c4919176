/*
 * Checks the status-bar texts built from global state: link state and connection type, firmware
 * number, voltage class and drive type. Each test sets the globals a text reads and compares the
 * result with the expected string. SetGlobalDefaults runs afterwards so later tests see start
 * values again.
 */
#include "model/builtin_lists.h"
#include "model/state.h"
#include "shell/status_texts.h"

#include <gtest/gtest.h>

using namespace voradi;

TEST(StatusTexts, LinkStateAndConnectionType) {
    SetGlobalDefaults();
    struct Case {
        uint8_t online;
        uint16_t type;
        const char* text;
    } cases[] = {{0, 0, " OFFLINE, SINGLE"},
                 {1, 0, " ONLINE, SINGLE"},
                 {1, 1, " ONLINE, NETWORK"},
                 {0, 2, " OFFLINE, NETWORK"},
                 {1, 3, " ONLINE, SINGLE"}};
    // As the cases expect, connection types 1 and 2 read NETWORK while 0 and 3 read SINGLE,
    // whatever the link state.
    for (const Case& c : cases) {
        Link.IsOnline = c.online;
        Comm.ConnectionType = c.type;
        EXPECT_EQ(StatusLinkText(), QLatin1String(c.text));
    }
    SetGlobalDefaults();
}

TEST(StatusTexts, FirmwareNumberWithTwoDecimals) {
    struct Case {
        uint16_t flash;
        const char* text;
    } cases[] = {
        {0, " FIRMWARE: ---"}, {1, " FIRMWARE: 0.01"}, {211, " FIRMWARE: 2.11"}, {1000, " FIRMWARE: 10.00"}};
    // FlashNumber is shown divided by 100 with two decimals, so 211 gives 2.11 and 1000 gives
    // 10.00, while 0 shows dashes.
    for (const Case& c : cases) {
        Project.FlashNumber = c.flash;
        EXPECT_EQ(StatusFirmwareText(), QLatin1String(c.text));
    }
    SetGlobalDefaults();
}

TEST(StatusTexts, VoltageClassAndDriveType) {
    SetGlobalDefaults();
    EXPECT_EQ(StatusClassText(), QStringLiteral(" 230V/460V/60Hz"));
    Options.Motor50Hz = 1;
    EXPECT_EQ(StatusClassText(), QStringLiteral(" 220V/440V/50Hz"));
    Project.DriveTypeCode = 4;
    EXPECT_EQ(StatusDriveText(), QStringLiteral(" 220V: 5 HP / 3.7 kW"));
    Project.DriveTypeCode = 999;
    EXPECT_EQ(StatusDriveText(), QStringLiteral(" UNKNOWN"));
    // The drive text must be a space plus DriveTypeText for a known code and for the unknown code
    // 999 alike.
    for (int32_t code : {4, 0, 999}) {
        Project.DriveTypeCode = code;
        EXPECT_EQ(StatusDriveText(), QLatin1Char(' ') + DriveTypeText(code));
    }
    SetGlobalDefaults();
}
