/*
 * Drives the program setup dialog (TPSetup) against a fresh settings store per test. It checks how
 * building the dialog loads Options from stored values and fallbacks. It checks that Cancel stores
 * nothing and that OK stores the boxes and the scan-node count and asks about the
 * standard-software change. It also checks the welcome hint and the number-only scan field.
 * Message boxes are answered by a scripted GuiTestUi, and shell commands are caught through
 * Hooks().
 */
#include "support/gui_test_ui.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "shell/gui/program_setup.h"
#include "shell/program_options.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace voradi;

class TstProgramSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;
    // A new store object on each call, so each read sees whatever the dialog has just written
    // under kKeySetup.
    SettingsStore Setup() { return SettingsStore(QLatin1String(kKeySetup)); }

private slots:
    void init() {
        // Each test gets its own temporary settings, so values written by one test are never read
        // by the next.
        settings = std::make_unique<test::TempSettings>();
        // Clears hook lambdas that a previous test set up to capture its locals by reference.
        Hooks() = ShellHooks{};
        Options = ProgramOptions{};
    }
    void cleanup() {
        // Hooks are cleared before the settings go, so no lambda outlives the locals it captured.
        Hooks() = ShellHooks{};
        settings.reset();
    }

    void creationReadsTheOptionsWithFallbacks() {
        // The stored 40 is above the range; building the dialog gives 31, and saving 99 later also
        // gives 31.
        Setup().WriteString(QLatin1String(kScanNodesValue), QStringLiteral("40"));
        Setup().WriteBool(QStringLiteral("PRG/L22"), true);
        TPSetup dialog;
        QCOMPARE(Options.MaxScanNodes, 31);
        QCOMPARE(Options.IgnoreCommErrors, 1);
        QCOMPARE(Options.ShowWelcome, 1);
        QCOMPARE(Options.TransparentSoftware, 1); // the window's fallback
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Program setup"));
        // Every entry in kProgramOptions must have a box named by its value; QVERIFY2 prints that
        // name on failure.
        for (const ProgramOptionSpec& spec : kProgramOptions)
            QVERIFY2(dialog.Box(spec.value), spec.value);
        // Building the dialog installs the hook through which the rest of the shell opens it.
        QVERIFY(Hooks().showProgramSetup);
    }

    void cancelWritesNothing() {
        Options.StandardSoftware = 1; // changed by another window since the last write
        TPSetup dialog;
        // Building the dialog reloads Options from the store, so the value is set again for show()
        // to display; L1 then appears ticked.
        Options.StandardSoftware = 1;
        dialog.show();
        QVERIFY(dialog.Box("L1")->isChecked());
        // L9 is enabled only while L1 is ticked, as the next test shows by ticking L1.
        QVERIFY(dialog.Box("L9")->isEnabled());
        dialog.Box("L4")->setChecked(false);
        dialog.Box("L11")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CANCEL")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Contains rather than a value check: Cancel must not write the keys at all, not even
        // unchanged values.
        QVERIFY(!Setup().Contains(QStringLiteral("PRG/L1")));
        QVERIFY(!Setup().Contains(QStringLiteral("PRG/L4")));
        QVERIFY(!Setup().Contains(QStringLiteral("PRG/L11")));
    }

    void acceptWritesAndAsksAboutStandardSoftware() {
        test::GuiTestUi ui;
        QStringList commands;
        // Records each command the dialog runs; answering No to the question below must run none.
        Hooks().runCommand = [&](const char* h) { commands << QLatin1String(h); };
        TPSetup dialog;
        dialog.show();
        QVERIFY(!dialog.Box("L1")->isChecked());
        QVERIFY(!dialog.Box("L9")->isEnabled());
        QVERIFY(dialog.Box("L25")->isChecked());
        dialog.Box("L1")->setChecked(true);
        QVERIFY(dialog.Box("L9")->isEnabled());
        dialog.Box("L24")->setChecked(true);
        auto* scan = dialog.findChild<QLineEdit*>(QStringLiteral("SCANNODE"));
        scan->setText(QStringLiteral("99"));
        // The answer is scripted before the click, because the question comes up inside the OK
        // handler.
        ui.Expect(QLatin1String(msg::kStandardSoftwareChanged), Answer::No);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKBTN")), Qt::LeftButton);
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(commands.isEmpty());
        QCOMPARE(Options.StandardSoftware, 1);
        QCOMPARE(Options.Motor50Hz, 1);
        QCOMPARE(Setup().ReadString(QStringLiteral("PRG/L24")), QStringLiteral("1"));
        QCOMPARE(Setup().ReadInt(QLatin1String(kScanNodesValue), 0), 31);
        // 16 is the default after Options is reset in init().
        QCOMPARE(Options.MaxScanNodes, 16); // until the window is shown again
        // Showing the dialog again reloads the stored 31 into Options and into the field.
        dialog.show();
        QCOMPARE(Options.MaxScanNodes, 31);
        QCOMPARE(dialog.ScanNodeText(), QStringLiteral("31"));
    }

    void startupQuestionsHintWhileWelcomeIsTicked() {
        test::GuiTestUi ui;
        TPSetup dialog;
        dialog.show();
        // Lets the event loop run the work queued by show() before the click.
        QTest::qWait(20);
        QVERIFY(dialog.Box("L4")->isChecked());
        // Ticking L5 while the welcome box L4 is ticked brings up this hint; an empty script
        // afterwards proves it was shown.
        ui.Expect(QLatin1String(msg::kUncheckWelcome), Answer::Ok);
        QTest::mouseClick(dialog.Box("L5"), Qt::LeftButton);
        QVERIFY(dialog.Box("L5")->isChecked());
        QVERIFY(ui.unexpected.isEmpty());
        QVERIFY(ui.script.empty());
    }

    void scanFieldTakesOnlyNumberCharacters() {
        TPSetup dialog;
        dialog.show();
        auto* scan = dialog.findChild<QLineEdit*>(QStringLiteral("SCANNODE"));
        scan->clear();
        scan->setFocus();
        // The letters are dropped as they are typed, leaving only the digits.
        QTest::keyClicks(scan, QStringLiteral("a1b2"));
        QCOMPARE(scan->text(), QStringLiteral("12"));
        scan->setText(QStringLiteral("0"));
        // Emitted by hand because no focus change ends the edit here; the 0 is then raised to 1.
        emit scan->editingFinished();
        QCOMPARE(scan->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TstProgramSetup)
#include "tst_program_setup.moc"
