// The remembered size and place of the large windows, on a small (1024 x 768) and a large
// (1600 x 1000) offscreen screen: the first time a window uses its screen, later it opens where
// the user left it, and a place saved on a screen that is gone or smaller is brought inside.
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "support/offscreen_screens.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QToolBar>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using namespace voradi;

namespace {

using test::ScreenNamed;

QString Describe(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TstWindowGeometry : public QObject {
    Q_OBJECT

private slots:
    void placeOnScreen_data() {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        const QRect small(0, 0, 1024, 738);
        const QRect large(1024, 0, 1600, 1000);
        // First time: a share of the screen, never below the design size unless the screen is smaller.
        QTest::newRow("first, large screen") << QRect() << QSize(900, 640) << large << QRect(1144, 75, 1360, 850);
        QTest::newRow("first, design larger than the share")
            << QRect() << QSize(1500, 900) << large << QRect(1074, 50, 1500, 900);
        QTest::newRow("first, small screen") << QRect() << QSize(1132, 718) << small << QRect(0, 10, 1024, 718);
        // Saved: kept, or brought inside the area.
        QTest::newRow("saved inside") << QRect(1100, 50, 1000, 700) << QSize(900, 640) << large
                                      << QRect(1100, 50, 1000, 700);
        QTest::newRow("saved off the right edge")
            << QRect(2400, 50, 1000, 700) << QSize(900, 640) << large << QRect(1624, 50, 1000, 700);
        QTest::newRow("saved larger than the screen")
            << QRect(-50, -20, 1500, 950) << QSize(900, 640) << small << QRect(0, 0, 1024, 738);
    }

    void placeOnScreen() {
        QFETCH(QRect, saved);
        QFETCH(QSize, design);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlaceOnScreen(saved, design, area), expected);
    }

    void aWindowOpensWhereItWasLeftAndInsideTheScreen() {
        test::TempSettings settings;
        QScreen* large = ScreenNamed(test::kLargeScreen);
        QVERIFY(large);
        const QRect area = large->availableGeometry();
        QRect left;
        {
            QWidget first;
            first.setScreen(large);
            RestoreWindowGeometry(&first, QStringLiteral("PROBE"), QSize(800, 600));
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            // Uses the screen: larger than its design size, inside the free area.
            QVERIFY(first.width() > 800 && first.height() > 600);
            QVERIFY(area.contains(first.frameGeometry()));
            first.move(area.topLeft() + QPoint(100, 80));
            first.resize(900, 650);
            QCoreApplication::processEvents();
            left = first.geometry();
            SaveWindowGeometry(&first, QStringLiteral("PROBE"));
        }
        {
            // Exactly where it was: the inner rectangle, whatever frame the window had.
            QWidget again;
            RestoreWindowGeometry(&again, QStringLiteral("PROBE"), QSize(800, 600));
            QCOMPARE(again.geometry(), left);
        }
        // A place saved where no screen is now (a second monitor that was removed).
        SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("PROBE"),
                                                                 QStringLiteral("5000 3000 900 650"));
        QWidget lost;
        RestoreWindowGeometry(&lost, QStringLiteral("PROBE"), QSize(800, 600));
        bool inside = false;
        for (const QScreen* s : QGuiApplication::screens())
            inside |= s->availableGeometry().contains(lost.geometry());
        QVERIFY2(inside, qPrintable(Describe(lost.geometry())));
        // Unreadable values count as none.
        SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("PROBE"), QStringLiteral("1 2 x"));
        QWidget fresh;
        fresh.setScreen(large);
        RestoreWindowGeometry(&fresh, QStringLiteral("PROBE"), QSize(800, 600));
        QVERIFY(fresh.width() > 800);
    }

    // A window of a shown window opens over it the first time; one as large as its owner starts
    // below the owner's bars, so that the owner's title and tool bars stay in sight.
    void aWindowOpensOverItsOwnerBelowItsBars() {
        test::TempSettings settings;
        QScreen* large = ScreenNamed(test::kLargeScreen);
        const QRect area = large->availableGeometry();
        QMainWindow owner;
        owner.setScreen(large);
        owner.addToolBar(QStringLiteral("bar"))->addAction(QStringLiteral("Tool"));
        owner.setCentralWidget(new QWidget);
        owner.setGeometry(QRect(area.topLeft() + QPoint(200, 100), QSize(1000, 700)));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const int barsEnd = owner.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
        for (bool large : {false, true}) {
            QDialog tool(&owner);
            if (large) { // the first time at a share of the screen: larger than its owner
                SettingsStore(QLatin1String(kKeyWindowPlaces)).WriteString(QStringLiteral("OWNED"), QString());
                RestoreWindowGeometry(&tool, QStringLiteral("OWNED"), QSize(1000, 700));
            } else {
                tool.resize(400, 200);
            }
            tool.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tool));
            const QRect frame = tool.frameGeometry();
            QVERIFY2(area.contains(frame), qPrintable(Describe(frame)));
            QVERIFY2(std::abs(frame.center().x() - owner.frameGeometry().center().x()) <= 2, qPrintable(Describe(frame)));
            if (large)
                QCOMPARE(frame.top(), barsEnd);
            else
                QVERIFY2(std::abs(frame.center().y() - owner.frameGeometry().center().y()) <= 2, qPrintable(Describe(frame)));
            tool.hide();
        }
    }

    void aMaximisedWindowOpensMaximised() {
        test::TempSettings settings;
        {
            QWidget w;
            RestoreWindowGeometry(&w, QStringLiteral("MAXPROBE"), QSize(800, 600));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.showMaximized();
            QCoreApplication::processEvents();
            SaveWindowGeometry(&w, QStringLiteral("MAXPROBE"));
        }
        QWidget again;
        RestoreWindowGeometry(&again, QStringLiteral("MAXPROBE"), QSize(800, 600));
        QVERIFY(again.windowState() & Qt::WindowMaximized);
    }
};

int main(int argc, char** argv) {
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstWindowGeometry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_geometry.moc"
