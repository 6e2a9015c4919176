// The quick setup wizard without its window: control selection, binding, final actions and the
// main window's command, the final actions against the simulated drive and real files.
#include "editors/quick_setup.h"
#include "link/register_map.h"
#include "link/value_conversion.h"
#include "shell/drive_test_fixture.h"
#include "shell/project_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace voradi;
using namespace voradi::test;

namespace {

// Reads a parameter's program-memory value in the project's current control mode.
float ProgramValue(const QString& code) {
    return EntryByCode(code)->ModeValues[Project.ControlModeIndex];
}

// One row of the control table: the two sources chosen in step 2 and the Sn-04 and Sn-08 codes
// they must produce.
struct Case {
    RunStopSource runStop;
    ReferenceSource reference;
    int sn04, sn08;
};

// Every combination of the two control-source groups of step 2.
constexpr Case kControlTable[] = {
    {RunStopSource::Keypad, ReferenceSource::Keypad, 3, 3},
    {RunStopSource::Keypad, ReferenceSource::Analog, 2, 3},
    {RunStopSource::Keypad, ReferenceSource::Communication, 2, 2},
    {RunStopSource::Terminals, ReferenceSource::Keypad, 1, 3},
    {RunStopSource::Terminals, ReferenceSource::Analog, 0, 3},
    {RunStopSource::Terminals, ReferenceSource::Communication, 0, 2},
    {RunStopSource::Communication, ReferenceSource::Keypad, 1, 1},
    {RunStopSource::Communication, ReferenceSource::Analog, 0, 1},
    {RunStopSource::Communication, ReferenceSource::Communication, 0, 0},
};

// Records what BindWizardForm asks of its form: fields and titles keyed by field name, units keyed
// by unit label name, so the tests can inspect the binding.
class Binding : public WizardFormTarget {
public:
    void BindField(const WizardRow& row, int tableRow) override { fields[row.field] = tableRow; }
    void SetTitle(const WizardRow& row, const QString& title) override { titles[row.field] = title; }
    void SetUnit(const WizardRow& row, const QString& unit) override { units[row.unit] = unit; }
    std::map<QString, int> fields;
    std::map<QString, QString> titles, units;
};

} // namespace

// For each of the nine combinations, the test checks the codes, stores them, reads the sources
// back from the project and checks the modified flag.
TEST(QuickSetupControl, EveryChoiceGivesItsCodesAndReadsBackFromTheProject) {
    EnsureApplication();
    for (const Case& c : kControlTable) {
        // A fresh project for each case keeps the previous case's stored codes from deciding the
        // ParametersModified check.
        FreshProject();
        Info.ParametersModified = 0;
        const ControlSelection s{c.runStop, c.reference};
        const ControlCodes codes = ControlSelectionCodes(s);
        EXPECT_EQ(codes.sn04, c.sn04) << c.sn04 << "/" << c.sn08;
        EXPECT_EQ(codes.sn08, c.sn08) << c.sn04 << "/" << c.sn08;
        StoreControlSelection(s);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-04")), c.sn04);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-08")), c.sn08);
        // The wizard opens on the project's sources, so finishing it changes nothing by itself.
        const ControlSelection back = ControlSelectionFromProject();
        EXPECT_EQ(back.runStop, c.runStop);
        EXPECT_EQ(back.reference, c.reference);
        const bool changed = c.sn04 != 3 || c.sn08 != 3; // the defaults are keypad and keypad
        // Only a selection that differs from the default 3/3 marks the parameters modified;
        // keypad/keypad leaves the flag at 0.
        EXPECT_EQ(Info.ParametersModified, changed ? 1 : 0);
    }
}

TEST(QuickSetupBinding, BindsItsRowsAndEndsOnANumberOutsideTheGroup) {
    EnsureApplication();
    FreshProject();
    Binding b;
    BindWizardForm(b);
    // Each wizard row binds exactly one field. Field names use an underscore where codes use a
    // hyphen (Bn_01 for Bn-01), and a title is the code, a space and the name, at most 60
    // characters.
    EXPECT_EQ(b.fields.size(), WizardRows().size());
    EXPECT_EQ(b.fields[QStringLiteral("Bn_01")], PositionOf(QStringLiteral("Bn-01")));
    EXPECT_EQ(b.titles[QStringLiteral("Bn_01")],
              QStringLiteral("Bn-01 ") + EntryByCode(QStringLiteral("Bn-01"))->Name);
    // Page 4 shows the units of Sn-15..Sn-18 under its own label names (empty for list entries).
    EXPECT_TRUE(b.units.count(QStringLiteral("Sn_25Ext")));
    EXPECT_EQ(b.units[QStringLiteral("Sn_25Ext")], EntryByCode(QStringLiteral("Sn-15"))->Unit);
    for (const auto& [field, title] : b.titles)
        EXPECT_LE(title.size(), 60) << field.toStdString();

    // A number beyond its group's range cannot be shown anywhere: the program ends.
    EntryByCode(QStringLiteral("Cn-20"))->Number = 64;
    ScriptedUi ui;
    Binding again;
    // After Cn-20's number is set to 64, binding throws FatalError once the fatal message naming
    // group Cn has been shown.
    EXPECT_THROW(BindWizardForm(again), FatalError);
    EXPECT_EQ(ui.LastFatal(), QStringLiteral("TAG NUMBER GROUP Cn FIELD NOT FOUND!"));
}

TEST(QuickSetupActions, TheQuestionAndARefusedValueStopBeforeAnythingIsStored) {
    EnsureApplication();
    FreshProject();
    // With confirmation on, the question comes first; Cancel returns before storeFields is called,
    // so Sn-04 keeps its default 3.
    Options.ConfirmProgramChange = 1;
    int stores = 0, closes = 0;
    QuickSetupView view;
    view.selection = {RunStopSource::Terminals, ReferenceSource::Analog};
    // The comma expression counts the call and returns true, meaning every field was accepted.
    view.storeFields = [&] { return ++stores, true; };
    view.close = [&] { ++closes; };
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Settings will now be transfered to program memory!, Continue?"),
                  Answer::Cancel);
        QuickSetupTransfer(view);
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-04")), 3);
    }
    {
        ScriptedUi ui;
        ui.Expect(QStringLiteral("Settings will now be transfered to program memory!, Continue?"),
                  Answer::Yes);
        // After Yes, a refused field still stops the transfer, so the Terminals/Analog selection
        // never reaches Sn-04.
        view.storeFields = [&] { return ++stores, false; }; // a value outside its limits
        QuickSetupTransfer(view);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-04")), 3);
    }
    {
        ScriptedUi ui;
        // With confirmation off, no question comes first. After storing, the exit question
        // follows, and Yes closes the view once; Terminals/Analog gives Sn-04 0 and Sn-08 3, as in
        // the table.
        Options.ConfirmProgramChange = 0;
        view.storeFields = [&] { return ++stores, true; };
        ui.Expect(
            QStringLiteral("Settings have been transfered to program memory!\r\rWould you like to exit the "
                           "Quick Setup Screen?"),
            Answer::Yes);
        QuickSetupTransfer(view);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-04")), 0);
        EXPECT_EQ(ProgramValue(QStringLiteral("Sn-08")), 3);
        EXPECT_EQ(closes, 1);
    }
}

class QuickSetupDrive : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        // The runCommand hook records every handler name it receives and runs the real write and
        // save-as commands for two of them, so the wizard's actions reach the simulated drive and
        // real files.
        Hooks().runCommand = [this](const char* handler) {
            commands << QLatin1String(handler);
            if (QLatin1String(handler) == QLatin1String("Writesettingstodrive1Click"))
                Writesettingstodrive1Click();
            if (QLatin1String(handler) == QLatin1String("SaveDriveFile1Click")) SaveProjectAsCommand();
        };
    }
    QStringList commands;
};

TEST_F(QuickSetupDrive, WriteToTheDriveSendsTheWizardsValues) {
    ScriptedUi ui;
    Options.ConfirmProgramChange = 0;
    QuickSetupView view;
    view.selection = {RunStopSource::Communication, ReferenceSource::Communication};
    view.storeFields = [] {
        // The Bn-01 value stored in V/f mode must arrive in station 1's register converted by
        // ParameterValueToRegister. Communication/Communication gives 0 in both the Sn-04 and
        // Sn-08 registers.
        EntryByCode(QStringLiteral("Bn-01"))->ModeValues[VF] = 12.5f;
        return true;
    };
    int closes = 0;
    view.close = [&] { ++closes; };
    ui.Expect(QStringLiteral("Overwrite drive settings!"), Answer::Yes);
    // The two questions must come in this order; No to the exit question leaves the view open.
    ui.Expect(QStringLiteral("Would you like to exit the Quick Setup Screen?"), Answer::No);
    QuickSetupTransmit(view);
    EXPECT_EQ(commands, QStringList{QStringLiteral("Writesettingstodrive1Click")});
    EXPECT_EQ(Drive().Register(1, ParameterRegister('S', 4)), 0);
    EXPECT_EQ(Drive().Register(1, ParameterRegister('S', 8)), 0);
    const ParameterEntry& b1 = *EntryByCode(QStringLiteral("Bn-01"));
    EXPECT_EQ(Drive().Register(1, b1.Register), ParameterValueToRegister(b1, VF));
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Info.ParametersModified, 1);
}

TEST_F(QuickSetupDrive, SaveWritesTheProjectFileAndAsksToCloseEvenAfterACancelledSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pump.NL5"));
    Options.ConfirmProgramChange = 1;
    QuickSetupView view;
    view.selection = {RunStopSource::Terminals, ReferenceSource::Keypad};
    view.storeFields = [] { return true; };
    {
        ScriptedUi ui;
        // Every message not expected below is answered No.
        ui.AllowAnyMessage(Answer::No); // the project information question of the save
        ui.Expect(
            QStringLiteral("Settings will be transfered to program memory and saved to disk!, Continue?"),
            Answer::Yes);
        ui.ExpectSaveFile(path);
        QuickSetupSave(view);
        ASSERT_TRUE(QFile::exists(path));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Terminals/Keypad stores Sn-04 as 1, and the saved file holds it as the text "Sn-04=1;".
    EXPECT_TRUE(file.readAll().contains("Sn-04=1;"));
    {
        ScriptedUi ui;
        ui.Expect(
            QStringLiteral("Settings will be transfered to program memory and saved to disk!, Continue?"),
            Answer::Yes);
        // An empty path stands for Cancel in the save dialog; the exit question is still asked
        // afterwards.
        ui.ExpectSaveFile(QString()); // Cancel in the save dialog
        ui.Expect(QStringLiteral("Would you like to exit the Quick Setup Screen?"), Answer::No);
        QuickSetupSave(view);
    }
}

TEST_F(QuickSetupDrive, TheCommandOfflineOffersTheSelectionAndTheDriveSetup) {
    Link.IsOnline = 0;
    int shown = 0;
    auto show = [&] { ++shown; };
    {
        ScriptedUi ui;
        // Choice 0 returns false. Choice 1 shows the model-selection message: Abort returns false,
        // while Ok with DriveSetupCancelled at 0 returns true after showing the drive selection
        // once.
        Hooks().chooseQuickSetup = [] { return 0; };
        EXPECT_FALSE(QuickSetupCommand(show));
    }
    {
        ScriptedUi ui;
        Hooks().chooseQuickSetup = [] { return 1; };
        ui.Expect(QStringLiteral("Please select a model for the Quick Setup in the next screen."),
                  Answer::Abort);
        EXPECT_FALSE(QuickSetupCommand(show));
        ui.Expect(QStringLiteral("Please select a model for the Quick Setup in the next screen."),
                  Answer::Ok);
        Project.DriveSetupCancelled = 0;
        EXPECT_TRUE(QuickSetupCommand(show));
        EXPECT_EQ(driveSelectionShown, 1);
    }
    {
        ScriptedUi ui;
        // For choice 2, No to going online and No to an offline file returns false.
        Hooks().chooseQuickSetup = [] { return 2; };
        ui.Expect(QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"), Answer::No);
        ui.Expect(QStringLiteral("Would you like to create a Quick Setup File Offline?"), Answer::No);
        EXPECT_FALSE(QuickSetupCommand(show));
    }
    // Only the successful choice-1 path called show, and the log records the activation.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Quick setup activated")));
    // Busy: logged, nothing shown.
    Link.CommBusy = 1;
    // While busy, the command returns false without showing anything.
    EXPECT_FALSE(QuickSetupCommand(show));
    Link.CommBusy = 0;
}
