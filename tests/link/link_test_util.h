// Shared set-up of the link tests: fresh globals, a simulated network on a pseudo-terminal and
// the event log's texts without their time stamps.
#pragma once

#include "model/event_log.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace voradi::test {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGlobalDefaults();
        Options.IgnoreCommErrors = 0;
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1, 2, 3});
        EventLog::Instance().Clear();
    }
    void TearDown() override { link.reset(); }

    SimDrive& Drive() { return link->Drive(); }

    std::unique_ptr<SimLink> link;
};

} // namespace voradi::test
