/*
 * Checks the shared global state that SetGlobalDefaults sets up. It covers the start values of the
 * project, comm, options, link and serial-control groups, and shows that values changed during a
 * run are reset. It also checks how the program, data and temp folders are resolved, and that
 * ProgramFolderFromPath trims trailing slashes without shortening the path. Most tests call
 * SetGlobalDefaults first because the globals persist between tests in one process.
 */
#include "model/helpers.h"
#include "model/state.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QFileInfo>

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

// These are the values that hold before any settings file is read.
TEST(SharedState, OptionsBeforeTheSettingsAreRead) {
    SetGlobalDefaults();
    EXPECT_EQ(Options.IgnoreCommErrors, 1);
    EXPECT_EQ(Options.ConfirmDriveChange, 1);
    EXPECT_EQ(Options.ConfirmProgramChange, 1);
    EXPECT_EQ(Options.ConfirmKeypadClose, 1);
    EXPECT_EQ(Options.OfferBackupAfterStart, 1);
    EXPECT_EQ(Options.ShowWelcome, 1);
    EXPECT_EQ(Options.OverviewAfterRead, 0);
    EXPECT_EQ(Options.OverviewAfterLoad, 0);
    EXPECT_EQ(Options.MaxScanNodes, 16);
    EXPECT_EQ(Link.ReplyTimeout, 1);
    EXPECT_EQ(Link.LinkToken, 1);
    EXPECT_EQ(Link.FirstStart, 1);
    EXPECT_EQ(Link.TrendCustomSampleRate, 10);
    EXPECT_EQ(SerialCtl.SerialReferenceMax, 400);
    EXPECT_EQ(SerialCtl.SerialReferenceStep, 100);
    EXPECT_EQ(SerialCtl.CaseTitle1, "CASE Parameters P1");
    EXPECT_EQ(Comm.StopBits, 2);
    EXPECT_EQ(Comm.DataBits, 8);
    EXPECT_EQ(Comm.EchoBack, 1);
    EXPECT_EQ(Comm.ResponseDelay, 10);
    // Every network node starts with Present, Status and Firmware at zero; comparing tuples
    // reports all three in one failure.
    for (const NetworkNodeEntry& n : Link.NetworkNodes)
        EXPECT_EQ(std::tuple(n.Present, n.Status, n.Firmware), std::tuple(0, 0, 0));
}

TEST(SharedState, SetGlobalDefaultsResetsWhatARunChanged) {
    // Fields in several groups are changed, including elements deep in arrays, to show the reset
    // reaches array slots and not only scalars.
    Info.ProjectName = "Pump";
    Info.ProjectInfoLines[19] = "line";
    Folders.RecentFiles[3] = "/x.NL5";
    Model.ParameterCount = 125;
    Link.NetworkNodes[30].Present = 1;
    SetGlobalDefaults();
    EXPECT_TRUE(Info.ProjectName.isEmpty());
    EXPECT_TRUE(Info.ProjectInfoLines[19].isEmpty());
    EXPECT_TRUE(Folders.RecentFiles[3].isEmpty());
    EXPECT_EQ(Model.ParameterCount, 0);
    EXPECT_EQ(Link.NetworkNodes[30].Present, 0);
}

TEST(SharedState, Folders) {
    // An application object is needed for applicationDirPath to be known.
    test::EnsureApplication();
    SetGlobalDefaults();
    EXPECT_EQ(Folders.ProgramFolder, QCoreApplication::applicationDirPath());
    EXPECT_FALSE(Folders.ProgramFolder.endsWith('/'));
    EXPECT_TRUE(QFileInfo(Folders.DataFolder).isDir());
    EXPECT_TRUE(QFileInfo(Folders.TempFolder).isDir());
    EXPECT_EQ(Folders.TempFolder, GetTempFolder());
}

TEST(SharedState, ProgramFolderKeepsTheWholePath) {
    // The path is over 120 characters and contains a space, to show that neither length nor spaces
    // shorten it.
    const QString deep = "/opt/" + QString(120, 'd') + "/vo radi/bin";
    const struct {
        QString in, out;
    } cases[] = {
        {deep, deep},                  // never cut: a cut path names another folder
        {deep + "/", deep},
        {"/usr/bin//", "/usr/bin"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolderFromPath(c.in), c.out) << qPrintable(c.in);
}
