// The group editors' layout on a small (1024 x 768) and a large (1600 x 1000) screen, offscreen:
// the window fits the screen, every page is listed in view, every title and every option text of
// every row fits its widget, and the columns keep their place from page to page. With
// VORADI_SCREENSHOTS set to a folder, every page is also saved there as a picture.
#include "editors/group_binding.h"
#include "editors/gui/group_editors.h"
#include "model/data_model.h"
#include "model/gui/window_fitting.h"
#include "model/state.h"
#include "support/gui_test_ui.h"
#include "support/offscreen_screens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace voradi;

namespace {

using test::ScreenNamed;

// The part of a list box in which its text is drawn.
QRect TextRect(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class TstEditorLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(ScreenNamed(test::kSmallScreen));
        QVERIFY(ScreenNamed(test::kLargeScreen));
        InitializeDataModel();
        Link.ApplicationRunning = 1;
    }

    void everyRowIsReadableAndEveryPageInView_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<char>("letter");
        for (const char* screen : {test::kSmallScreen, test::kLargeScreen})
            for (char letter : {'A', 'B', 'C', 'S'})
                QTest::addRow("%s %cn", screen, letter) << QString::fromLatin1(screen) << letter;
    }

    void everyRowIsReadableAndEveryPageInView() {
        QFETCH(QString, screen);
        QFETCH(char, letter);
        test::GuiTestUi ui;
        QScreen* target = ScreenNamed(screen.toLatin1().constData());
        auto editor = CreateGroupEditor(letter, nullptr);
        BindGroupForm(letter, 'n');
        editor->setScreen(target);
        const QRect area = target->availableGeometry();
        editor->move(area.topLeft() + QPoint(60, 40));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        Settle();
        QVERIFY(ui.unexpected.isEmpty());

        // Every page is reachable at a glance: all listed in view, or all tabs in view.
        QTabWidget* tabs = editor->ParameterTabs();
        const int pages = tabs->count();
        if (auto* list = editor->findChild<QListWidget*>(QStringLiteral("PageList"))) {
            QVERIFY(!tabs->tabBar()->isVisible());
            QCOMPARE(list->count(), pages);
            for (int p = 0; p < pages; ++p) {
                QCOMPARE(list->item(p)->text(), tabs->tabText(p));
                const QRect r = list->visualItemRect(list->item(p));
                QVERIFY2(list->viewport()->rect().contains(r), qPrintable(tabs->tabText(p)));
                const QRect needed = list->fontMetrics().boundingRect(
                    QRect(0, 0, r.width() - 8, 10000), Qt::TextWordWrap, list->item(p)->text());
                QVERIFY2(needed.height() <= r.height() && needed.width() <= r.width(),
                         qPrintable(tabs->tabText(p)));
            }
            // Choosing a title shows its page.
            list->setCurrentRow(pages - 1);
            QCOMPARE(tabs->currentIndex(), pages - 1);
        } else {
            QCOMPARE(pages, 1);
            const QRect tab = tabs->tabBar()->tabRect(0);
            QVERIFY(tabs->tabBar()->rect().contains(tab));
            QVERIFY(tabs->tabBar()->fontMetrics().horizontalAdvance(tabs->tabText(0)) < tab.width());
        }

        const QString shots = test::ScreenshotFolder();
        int titleX = -1;
        int transmitX = -1;
        for (int p = 0; p < pages; ++p) {
            tabs->setCurrentIndex(p);
            Settle();
            if (auto* list = editor->findChild<QListWidget*>(QStringLiteral("PageList")))
                QCOMPARE(list->currentRow(), p);
            QWidget* page = tabs->widget(p);
            int fieldX = -1;     // one column of fields on the page,
            int titlesEnd = -1;  // beside the end of its longest title
            for (const GroupRow& row : editor->Form().rows) {
                if (row.page != p) continue;
                const QString what = QStringLiteral("%1 page %2").arg(QLatin1String(row.field)).arg(p);
                QLabel* title = editor->TitleLabel(row.number);
                QWidget* field = editor->Field(row.number);
                QPushButton* transmit = editor->TransmitButton(row.number);
                QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <=
                             title->contentsRect().width(),
                         qPrintable(what + QStringLiteral(": ") + title->text()));
                if (auto* combo = qobject_cast<QComboBox*>(field)) {
                    const int room = TextRect(combo).width();
                    for (int i = 0; i < combo->count(); ++i)
                        QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= room,
                                 qPrintable(what + QStringLiteral(": ") + combo->itemText(i)));
                }
                // In view on its page; the transmit buttons and titles where they are on every
                // other page, the fields in one column on the page.
                for (QWidget* w : {static_cast<QWidget*>(title), field, static_cast<QWidget*>(transmit)})
                    QVERIFY2(page->rect().contains(QRect(w->mapTo(page, QPoint(0, 0)), w->size())),
                             qPrintable(what));
                auto sameColumn = [&](int& column, QWidget* w) {
                    const int x = w->mapTo(editor.get(), QPoint(0, 0)).x();
                    if (column < 0) column = x;
                    return column == x;
                };
                QVERIFY2(sameColumn(titleX, title), qPrintable(what));
                QVERIFY2(sameColumn(fieldX, field), qPrintable(what));
                QVERIFY2(sameColumn(transmitX, transmit), qPrintable(what));
                if (title->isVisible())
                    titlesEnd = std::max(titlesEnd, title->mapTo(editor.get(), QPoint(0, 0)).x() +
                                                        title->fontMetrics().horizontalAdvance(title->text()));
            }
            // The fields stand right beside the page's longest title.
            if (fieldX >= 0)
                QVERIFY2(fieldX - titlesEnd <= 48, qPrintable(QStringLiteral("page %1: fields %2 px from the titles")
                                                                  .arg(p)
                                                                  .arg(fieldX - titlesEnd)));
            if (!shots.isEmpty())
                QVERIFY(editor->grab().save(QStringLiteral("%1/group_%2n_%3_page%4.png")
                                                .arg(shots)
                                                .arg(QChar::fromLatin1(letter).toLower())
                                                .arg(screen)
                                                .arg(p + 1, 2, 10, QLatin1Char('0'))));
        }
        // The window, frame included, lies in the screen's free area.
        QVERIFY2(area.contains(editor->frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                        .arg(editor->frameGeometry().width())
                                                                        .arg(editor->frameGeometry().height())
                                                                        .arg(editor->frameGeometry().x())
                                                                        .arg(editor->frameGeometry().y())));
        // Bottom buttons in view.
        for (const char* name : {"Transmit", "ESCCANCEL", "F3OK"}) {
            auto* b = editor->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(editor->rect().contains(QRect(b->mapTo(editor.get(), QPoint(0, 0)), b->size())));
        }
    }
};

int main(int argc, char** argv) {
    test::UseOffscreenScreens();
    QApplication app(argc, argv);
    InstallWindowFitting();
    TstEditorLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_layout.moc"
