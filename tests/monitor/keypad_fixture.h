// The keypad against the simulated drive: the fixture its tests share.
#pragma once

#include "link/register_map.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/state.h"
#include "monitor/keypad.h"
#include "monitor/line_sharing.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <memory>

namespace voradi::test {

constexpr uint16_t kLocal = 0x0007;  // Sn-08 of the drive: bits 0, 1 (local) and 2 set
constexpr uint16_t kSerial = 0x0004; // the same with serial run/stop and reference

constexpr uint16_t kLocal2 = 0x0005; // Sn-08 of the drive at station 2

inline QString Logged(const char* text, int station = 1) {
    return QLatin1String(text) + QString::number(station);
}

class KeypadTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        SetGlobalDefaults();
        InitializeDataModel();
        ResetLineSharing();
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2});
        Link.IsOnline = 1;
        Drive().SetRegister(1, RegCommSelection, kLocal);
        Drive().SetRegister(2, RegCommSelection, kLocal2);
        EventLog::Instance().Clear();
        keypad = std::make_unique<Keypad>();
        keypad->SetTimerDrivesTicks(false);
    }
    void TearDown() override {
        keypad.reset();
        link.reset();
        ResetLineSharing();
    }
    SimDrive& Drive() { return link->Drive(); }

    // Shown online, with serial control as given, after one tick.
    void ShowOnline(bool serialControl) {
        Drive().SetRegister(1, RegCommSelection, serialControl ? kSerial : kLocal);
        keypad->FormShow();
        keypad->Timer1Timer();
        ASSERT_EQ(keypad->Display().CSEQ, serialControl);
        ASSERT_EQ(keypad->Display().CREF, serialControl);
        Drive().ClearRequests();
        EventLog::Instance().Clear();
    }
    // The writes of the last ticks as "register=value".
    QStringList Writes() const {
        QStringList out;
        for (const SimRequest& r : link->Drive().Requests())
            if (r.function == 6) out << QStringLiteral("%1=%2").arg(r.reg).arg(r.value);
        return out;
    }

    std::unique_ptr<SimLink> link;
    std::unique_ptr<Keypad> keypad;
};


} // namespace voradi::test
