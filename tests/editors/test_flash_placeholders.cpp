// Placeholder limits of a flash file are rating figures as soon as the file is activated: no
// window, transfer or project file ever sees a code.
#include "editors/group_transmit.h"
#include "model/data_model.h"
#include "model/entry_builders.h"
#include "model/flash_file.h"
#include "model/state.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace voradi;
using namespace voradi::test;

TEST(FlashPlaceholders, ActivationResolvesTheKeywordsOfTheFile) {
    EnsureApplication();
    TempSettings temp;
    ScriptedUi ui;
    InitializeDataModel();
    // A motor-2 entry of the kind flash files redefine.
    EntryDefinition motor;
    motor.GroupLetter = 'E';
    motor.SubLetter = '3';
    motor.Number = 1;
    motor.Register = 0x0701;
    motor.Name = QStringLiteral("Motor 2 Current");
    motor.MaxValue = 100;
    motor.Scale = 10;
    // The counter is set to the current row count so the new entry lands at the table's end, where
    // motor2 is read below.
    Model.EntryCounter = static_cast<uint16_t>(Model.ParameterCount);
    AddParameter(0, motor);
    const QDir root(temp.Dir());
    root.mkdir(QStringLiteral("program"));
    root.mkdir(QStringLiteral("data"));
    Folders.ProgramFolder = root.filePath(QStringLiteral("program"));
    Folders.DataFolder = root.filePath(QStringLiteral("data"));
    // The limit and value columns hold rating keywords instead of numbers. Activating the file
    // must turn every one of them into a multiple of the rated current.
    QByteArray text = "[FLASH NO.]\n0211\n[FLASH NAME]\nRated\n[FLASH PARAMETERS]\n"
                      "E3-01,Motor 2 Current,A,1793,INVRC10,INVRC10,INVRC10,INVRCI4+5,INVRC05,INVRC20,10,"
                      "V,V,V,V,0,R,1;\n";
    // Lines are written with CR LF endings, exactly as the bytes stand.
    text.replace("\n", "\r\n");
    QFile f(QDir(Folders.ProgramFolder).filePath(QStringLiteral("0211.NVF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // Exactly one flash file in the program folder must be found before one can be chosen.
    ASSERT_EQ(ScanFlashFiles(), 1);
    Project.FirmwareIndex = 1;
    Project.FlashNumber = 211;
    // The firmware index and flash number chosen above pick the file that LoadFlashFile activates.
    ASSERT_TRUE(LoadFlashFile(FlashFileName(211), 1));

    const ParameterEntry& motor2 = *Model.ParameterTable[Model.ParameterCount - 1];
    const float rc = DriveRating.RatedCurrent;
    // A zero rated current would make every expected figure below zero, so the checks would prove
    // nothing.
    ASSERT_GT(rc, 0);
    EXPECT_FLOAT_EQ(motor2.MinValue, 0.5f * rc);
    EXPECT_FLOAT_EQ(motor2.MaxValue, 2.0f * rc);
    EXPECT_FLOAT_EQ(motor2.ModeValues[0], rc);
    EXPECT_FLOAT_EQ(motor2.ModeValues[3], 0.5f * rc);
    // No fixture restores the globals here, so the defaults are put back by hand.
    SetGlobalDefaults();
}
