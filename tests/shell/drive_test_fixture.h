// Shared set-up of the drive command and drive setup tests: a fresh built-in project, one
// simulated drive (station 1, type 4) on a pseudo-terminal, the program online, the hooks empty.
#pragma once

#include "model/event_log.h"
#include "model/state.h"
#include "model/ticks.h"
#include "shell/drive_commands.h"
#include "shell/drive_setup.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/scripted_ui.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace voradi::test {

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        FreshProject();
        Options.IgnoreCommErrors = 0;
        Options.ConfirmDriveChange = 0;
        Options.ShowScanInfo = 0;
        link = std::make_unique<SimLink>(std::initializer_list<uint8_t>{1});
        // A reply wait no busy machine reaches: what the punctual drive is asked, it answers on
        // the try (a lost reply is lost by a fault, never by the scheduler).
        LinkClock::Instance().SetWatchdogInterval(50);
        Link.IsOnline = 1;
        EventLog::Instance().Clear();
        Hooks() = ShellHooks{};
        DriveHooks() = DriveCommandHooks{};
        DriveSetup() = DriveSetupLists{};
        Hooks().showDriveSelection = [this] { ++driveSelectionShown; };
    }
    void TearDown() override {
        Hooks() = ShellHooks{};
        DriveHooks() = DriveCommandHooks{};
        link.reset();
    }
    SimDrive& Drive() { return link->Drive(); }

    int Requests(uint8_t function) {
        int n = 0;
        for (const SimRequest& r : Drive().Requests())
            n += r.function == function ? 1 : 0;
        return n;
    }

    std::unique_ptr<SimLink> link;
    int driveSelectionShown = 0;
};

} // namespace voradi::test
