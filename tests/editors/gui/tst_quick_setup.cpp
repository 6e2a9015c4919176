// The quick setup wizard window: its pages and navigation, the fields loaded from program memory,
// the control sources taken from the project, a refused value and the main window's command.
#include "editors/gui/quick_setup_window.h"
#include "editors/quick_setup.h"
#include "model/state.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/label_gaps.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace voradi;
using namespace voradi::test;

class TstQuickSetup : public QObject {
    Q_OBJECT

private slots:
    void init() {
        EnsureApplication();
        FreshProject();
        Link.ApplicationRunning = 1;
        Hooks() = ShellHooks{};
    }

    void pagesAndNavigation() {
        TQuickSetup w;
        w.show();
        QTabWidget* pages = w.WizardPages();
        QCOMPARE(pages->count(), 6);
        QCOMPARE(pages->tabText(0), QStringLiteral("Step 1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Quick Setup "));
        auto* next = w.findChild<QPushButton*>(QStringLiteral("NextStepButton"));
        auto* back = w.findChild<QPushButton*>(QStringLiteral("BackStepButton"));
        for (int i = 0; i < 4; ++i)
            w.NextPageClick();
        QCOMPARE(pages->currentIndex(), 4);
        QVERIFY(next->isVisible());
        w.NextPageClick(); // page 5 -> 6: Next goes
        QCOMPARE(pages->currentIndex(), 5);
        QVERIFY(!next->isVisible());
        w.BackStepButtonClick();
        QCOMPARE(pages->currentIndex(), 4);
        QVERIFY(next->isVisible());
        QVERIFY(back->isVisible());
        for (int i = 0; i < 6; ++i)
            w.BackStepButtonClick();
        QCOMPARE(pages->currentIndex(), 0);

        // The V/f panel shows only for "Other Variable Torque Applications".
        auto* panel = w.findChild<QGroupBox*>(QStringLiteral("VFPANEL"));
        QVERIFY(!panel->isVisible());
        w.findChild<QRadioButton*>(QStringLiteral("APPSELECT2"))->click();
        QVERIFY(panel->isVisible());
        w.findChild<QRadioButton*>(QStringLiteral("APPSELECT1"))->click();
        QVERIFY(!panel->isVisible());
    }

    // Every field stands beside its title, on every page (the V/f pattern shown); each
    // confirmation text beside the arrow and GO button of its action.
    void fieldsStandBesideTheirTitles() {
        TQuickSetup w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QRadioButton*>(QStringLiteral("APPSELECT2"))->click();
        QStringList far;
        for (int i = 0; i < w.WizardPages()->count(); ++i) {
            w.WizardPages()->setCurrentIndex(i);
            QTest::qWait(20);
            for (const LabelGap& g : LabelGaps(w.WizardPages()->currentWidget()))
                if (g.gap > 48) far << QStringLiteral("%1 %2 px").arg(g.label->text()).arg(g.gap);
        }
        QVERIFY2(far.isEmpty(), qPrintable(far.join(QStringLiteral("; "))));
        QWidget* page = w.WizardPages()->currentWidget();
        for (const char* name : {"BitBtn28", "BitBtn3", "BitBtn4"}) {
            auto* go = w.findChild<QPushButton*>(QLatin1String(name));
            const QRect button = RectIn(page, go);
            QLabel* text = nullptr;
            for (QLabel* label : page->findChildren<QLabel*>()) {
                const QRect r = RectIn(page, label);
                if (label->isVisible() && r.right() < button.left() && r.top() <= button.center().y() &&
                    r.bottom() >= button.center().y())
                    text = label;
            }
            QVERIFY2(text, name);
            const int gap = button.left() - TextRight(page, text);
            QVERIFY2(gap <= 48, qPrintable(QStringLiteral("%1: %2 px").arg(text->text()).arg(gap)));
        }
    }

    // The window is as large as its largest page needs (no fixed design size), and choosing the
    // application, which swaps the torque pictures for the V/f pattern, asks for no more room than
    // the window has.
    void theWindowFitsItsPagesAndKeepsItsSize() {
        TQuickSetup w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize shown = w.size();
        // The layout requests climb from the page to the window one posted event a level: the
        // window was sized once all of them had arrived, so it keeps its size when they are handled.
        auto settle = [&w] {
            for (int level = 0; level < 12; ++level)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            w.layout()->activate();
        };
        settle();
        QCOMPARE(w.size(), shown);
        QCOMPARE(shown, w.sizeHint().expandedTo(QSize(0, w.heightForWidth(w.sizeHint().width()))));
        auto* panel = w.findChild<QGroupBox*>(QStringLiteral("VFPANEL"));
        for (const char* choice : {"APPSELECT2", "APPSELECT1"}) {
            w.findChild<QRadioButton*>(QLatin1String(choice))->click();
            // Then the window's minimum size is the room the page now needs.
            settle();
            QVERIFY2(w.minimumSize().boundedTo(shown) == w.minimumSize(), choice);
            QVERIFY2(w.heightForWidth(shown.width()) <= shown.height(), choice);
        }
        QVERIFY(!panel->isVisible());
    }

    void fieldsAndSourcesComeFromTheProject() {
        EntryByCode(QStringLiteral("Sn-04"))->ModeValues[VF] = 0; // terminals, analog input
        EntryByCode(QStringLiteral("Sn-08"))->ModeValues[VF] = 1; // run/stop over the link
        EntryByCode(QStringLiteral("An-03"))->ModeValues[VF] = 12.5f;
        TQuickSetup w;
        w.show();
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("RUNSTOP02"))->isChecked());
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("REFERENCE01"))->isChecked());
        auto* an3 = qobject_cast<QLineEdit*>(w.Field('A', 3));
        QVERIFY(an3);
        QCOMPARE(an3->text().toDouble(), 12.5);
        QVERIFY(w.TitleLabel('A', 3)->text().startsWith(QStringLiteral("An-03 ")));
        QVERIFY(qobject_cast<QComboBox*>(w.Field('S', 15))->count() > 1);
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("Sn_25Ext")));

        // Storing takes every field, keeps the sources and marks the project as changed.
        Info.ParametersModified = 0;
        an3->setText(QStringLiteral("20"));
        QVERIFY(w.Set_Fields(1));
        QCOMPARE(EntryByCode(QStringLiteral("An-03"))->ModeValues[VF], 20.0f);
        QCOMPARE(Info.ParametersModified, uint8_t{1});
    }

    // Bn-01 has no key filter: whatever is typed must be wholly a number within the limits, else
    // the range message comes, the field's page is shown and nothing is stored. Blanks around a
    // number are ignored.
    void typedTextsAreStoredOnlyWhenWhollyANumberInRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<float>("value");
        QTest::newRow("out of range") << "99999" << false << 0.0f;
        QTest::newRow("comma") << "12,5" << false << 0.0f;
        QTest::newRow("exponent") << "1e3" << false << 0.0f;
        QTest::newRow("letters") << "abc" << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("sign alone") << "-" << false << 0.0f;
        QTest::newRow("two points") << "1.2.3" << false << 0.0f;
        QTest::newRow("number then text") << "12s" << false << 0.0f;
        QTest::newRow("leading blank") << " 12" << true << 12.0f;
        QTest::newRow("trailing blank") << "12 " << true << 12.0f;
        QTest::newRow("minus zero") << "-0" << true << 0.0f;
        QTest::newRow("decimal") << "1.5" << true << 1.5f;
    }
    void typedTextsAreStoredOnlyWhenWhollyANumberInRange() {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(float, value);
        EntryByCode(QStringLiteral("Bn-01"))->ModeValues[VF] = 10.0f;
        TQuickSetup w;
        w.show();
        auto* bn1 = qobject_cast<QLineEdit*>(w.Field('B', 1));
        QVERIFY(bn1);
        bn1->clear();
        QTest::keyClicks(bn1, typed);
        QCOMPARE(bn1->text(), typed);
        w.WizardPages()->setCurrentIndex(0);
        ScriptedUi ui;
        if (!stored) ui.Expect(QStringLiteral("Parameter Bn-01 *"));
        QCOMPARE(w.Set_Fields(1), stored);
        ui.VerifyAllShown();
        QCOMPARE(EntryByCode(QStringLiteral("Bn-01"))->ModeValues[VF], stored ? value : 10.0f);
        QCOMPARE(w.WizardPages()->currentIndex(), stored ? 0 : 2);
    }

    void theMainWindowCommandOpensTheWizardOnline() {
        TempSettings settings;
        Link.IsOnline = 1;
        TMainForm form;
        InstallQuickSetupCommand(form);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = QuickSetup && QuickSetup->isVisible();
            if (QuickSetup) QuickSetup->F3OKClick();
        });
        QAction* command = form.Action(QStringLiteral("QuickClick"));
        QVERIFY(command->isEnabled());
        command->trigger();
        QVERIFY(shown);
        QVERIFY(!QuickSetup);
        Link.IsOnline = 0;
    }
};

QTEST_MAIN(TstQuickSetup)
#include "tst_quick_setup.moc"
