// The trend recorder window: first show and its settings, node lists, the dialogs, the
// demonstration, plotting with the cursor readout, the real-value switch, picture export, the
// printout's refusals, the launcher, and a screenshot of a played-back recording.
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/gui/printers.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/line_sharing.h"
#include "overview/gui/report_preview.h"
#include "shell/gui/main_form.h"
#include "shell/shell_hooks.h"
#include "support/drive_project.h"
#include "support/sim_drive.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "trend/gui/trend_dialogs.h"
#include "trend/gui/trend_window.h"
#include "trend/trend_signals.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>

using namespace voradi;

namespace {

// Answers boxes from a script (anything else: recorded and answered with `fallback`) and the save
// dialog with saveAnswer.
class TrendTestUi final : public UserInterface {
public:
    // Each test drives one TOscilloscope, with TrendTestUi installed as the user interface for its
    // lifetime. Message boxes, comm errors and save dialogs are answered from a script, and
    // anything unscripted lands in unexpected. init() resets the project, trend state, hooks and
    // link flags, so each test starts offline and playback-only; cleanup() clears the
    // colour-dialog override, the trend view and polling before dropping the temporary settings.
    // Settings tests read or write the INI file directly through QSettings, under keys built by
    // Key. Live tests either call the window's plotting methods by hand or run acquisition against
    // test::SimLink, ending the loop from a timer.
    TrendTestUi() { SetUserInterface(this); }
    // Unregisters itself on destruction; each test declares it before the window, so it is
    // destroyed after the window.
    ~TrendTestUi() override { SetUserInterface(nullptr); }
    // Logs every text. A text is answered from the script only if it matches the front entry, so
    // scripted boxes must come in the scripted order. Any other text is logged as unexpected and
    // gets fallback, which is Cancel unless a test changes it.
    Answer Message(BoxKind, const QString& text, Buttons) override {
        shown << text;
        if (!script.empty() && script.front().first == text) {
            const Answer a = script.front().second;
            script.pop_front();
            return a;
        }
        unexpected << text;
        return fallback;
    }
    void Beep() override {}
    // Turns Fatal into a FatalError exception, so the call never returns.
    [[noreturn]] void Fatal(const QString& text) override { throw FatalError(text.toStdString()); }
    // Here every comm error counts as unexpected and is aborted.
    CommErrorChoice CommError(const QString& message, bool) override {
        unexpected << message;
        return CommErrorChoice::Abort;
    }
    bool EditProjectInformation(bool) override { return false; }
    // Logs the title and the proposed name, then returns whatever the test put in saveAnswer.
    QString ChooseSaveFile(const QString& title, const QString&, const QString& proposed) override {
        saveTitles << title;
        proposals << proposed;
        return saveAnswer;
    }
    void Expect(const QString& text, Answer answer = Answer::Ok) { script.push_back({text, answer}); }

    std::deque<QPair<QString, Answer>> script;
    QStringList shown, unexpected, saveTitles, proposals;
    QString saveAnswer;
    Answer fallback = Answer::Cancel;
};

// Builds a key inside the trend settings group; for example, "OSC/TIMEBASE" becomes
// kKeyTrendSettings + "/OSC/TIMEBASE".
QString Key(const QString& name) {
    return QLatin1String(kKeyTrendSettings) + QLatin1Char('/') + name;
}

// Signal-list indexes used by the tests; index 0 reads NOT USED, as firstShowOnAFreshSystem
// checks.
constexpr int kItemOutputFrequency = 2;
constexpr int kItemDI1 = 8;

} // namespace

class TstTrendWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempSettings> settings;

    // Closes the next modal window that opens.
    void CloseNextModal(QWidget* notThis = nullptr) {
        // Polls every 50 ms until a visible modal other than notThis is active, then closes it;
        // while none appears, the polling goes on.
        QTimer::singleShot(50, this, [this, notThis] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == notThis || !modal->isVisible()) return CloseNextModal(notThis);
            modal->close();
        });
    }

private slots:
    void initTestCase() { InitializeDataModel(); }

    void init() {
        settings = std::make_unique<test::TempSettings>();
        test::FreshProject();
        Folders.TempFolder = settings->Dir();
        ResetTrendState();
        ResetLineSharing();
        Hooks() = ShellHooks{};
        KeypadWindow() = KeypadWindowHooks{};
        Link.IsOnline = 0;
        // Playback-only by default; tests that need Start turn it off.
        Link.TrendPlaybackOnly = 1;
        Link.NetworkScanned = 0;
        Link.NetworkNodes = {};
        Comm.ConnectionType = 0;
        TrendColorDialog() = nullptr;
    }

    void cleanup() {
        TrendColorDialog() = nullptr;
        SetTrendView(nullptr);
        Link.TrendPolling = 0;
        settings.reset();
    }

    void firstShowOnAFreshSystem() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        // The defaults are a 20 s time base with the knob at 50, giving a 10.0 s label; the span
        // is 0.00023148 / 2 days * 86400, about 10.0 s.
        QCOMPARE(w.TimeBase()->currentText(), QStringLiteral("20 s"));
        QCOMPARE(w.Knob()->value(), 50);
        QCOMPARE(w.TimeBaseLabelWidget()->text(), QStringLiteral("10.0 s"));
        QVERIFY(std::abs(Trend.TrendTimeSpan - 0.00023148 / 2 * 86400.0) < 1e-9);
        QVERIFY(!w.Chart()->legend->visible());
        QVERIFY(!w.RealVal()->isChecked());
        QCOMPARE(w.Chart()->yAxis->label(), QStringLiteral("Amplitude (%)"));
        QCOMPARE(w.Chart()->graph(1)->pen().width(), 4); // "Double (2X)"
        QCOMPARE(w.Chart()->graph(0)->pen().color(), QColor(0, 0, 255));
        QCOMPARE(w.Chart()->graph(3)->pen().color(), QColor(255, 0, 0));
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("GridSelect"))->currentText(), QStringLiteral("Solid"));
        QVERIFY(w.Chart()->xAxis->grid()->visible());
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("AutoScaleCheckBox"))->isChecked());
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("MAXL3"))->text(), QStringLiteral("100.00"));
        // Offline: playback only, the demonstration offered, no network.
        QVERIFY(w.Action(QStringLiteral("DemoMode"))->isEnabled());
        QVERIFY(!w.Action(QStringLiteral("Start1"))->isEnabled());
        QVERIFY(!w.Action(QStringLiteral("ScanNetwork1"))->isEnabled());
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(w.NodeList(k)->currentText(), QStringLiteral("No Network"));
            QVERIFY(!w.NodeList(k)->isEnabled());
            QCOMPARE(w.SignalList(k)->currentIndex(), 0);
            QCOMPARE(w.SignalList(k)->itemText(0), QStringLiteral("NOT USED"));
        }
        // Closing writes the settings (not the colours) as they stand.
        w.TimeBase()->setCurrentIndex(2);
        w.Knob()->setValue(10);
        QCOMPARE(w.TimeBaseLabelWidget()->text(), QStringLiteral("3.0 s"));
        QVERIFY(std::abs(w.Chart()->xAxis->range().size() - 0.00034722 / 10 * 86400.0) < 1e-6);
        // Closing writes the settings, which are then read back from the file through QSettings.
        w.close();
        QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(Key(QStringLiteral("OSC/TIMEBASE"))).toString(), QStringLiteral("2"));
        QCOMPARE(ini.value(Key(QStringLiteral("OSC/TIMEBASE_KNB"))).toString(), QStringLiteral("10"));
        QCOMPARE(ini.value(Key(QStringLiteral("SIGNAL2/CHANNELLW2"))).toString(), QStringLiteral("1"));
        QVERIFY(!ini.contains(Key(QStringLiteral("COLORS/COLORSIG1"))));
        QVERIFY(ui.unexpected.isEmpty());
    }

    // A stored knob of 0 (with time base 5) is refused: the window falls back to 20 s and 50, and
    // the file afterwards holds 50.
    void badKnobGivesTwentySecondsAndIsWrittenBack() {
        {
            // Scoped so that the QSettings object writes and is gone before the window reads the
            // file.
            QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
            ini.setValue(Key(QStringLiteral("OSC/TIMEBASE")), QStringLiteral("5"));
            ini.setValue(Key(QStringLiteral("OSC/TIMEBASE_KNB")), QStringLiteral("0"));
        }
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        QCOMPARE(w.TimeBase()->currentText(), QStringLiteral("20 s"));
        QCOMPARE(w.Knob()->value(), 50);
        w.hide();
        QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(Key(QStringLiteral("OSC/TIMEBASE_KNB"))).toString(), QStringLiteral("50"));
    }

    void nodeListsOfAScannedNetwork() {
        TrendTestUi ui;
        Comm.ConnectionType = 1;
        Link.IsOnline = 1;
        Link.TrendPlaybackOnly = 0;
        Link.NetworkScanned = 1;
        // Nodes 2, 5 and 17 are present, stored at index n - 1. Each list shows them with
        // three-digit names, and station address 5 selects Node 005 in every list and in each
        // channel's setup.
        for (int n : {2, 5, 17})
            Link.NetworkNodes[n - 1].Present = 1;
        Comm.StationAddress = 5;
        TOscilloscope w;
        w.show();
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(w.NodeList(k)->count(), 3);
            QCOMPARE(w.NodeList(k)->itemText(2), QStringLiteral("Node 017"));
            QCOMPARE(w.NodeList(k)->currentText(), QStringLiteral("Node 005"));
            QVERIFY(w.NodeList(k)->isEnabled());
            QCOMPARE(Trend.Setup[k - 1].NodeText, QStringLiteral("Node 005"));
        }
        QVERIFY(!w.Action(QStringLiteral("DemoMode"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Start1"))->isEnabled());
        w.hide();
        Link.IsOnline = 0;
    }

    void unscannedNetworkDeclinedReadsNoNetwork() {
        TrendTestUi ui;
        // Online but not scanned, the window asks whether to scan; No leaves scanNetwork uncalled
        // and every list on No Network.
        ui.Expect(QLatin1String(msg::kOscScanNow), Answer::No);
        Comm.ConnectionType = 1;
        Link.IsOnline = 1;
        int scans = 0;
        Hooks().scanNetwork = [&scans] { ++scans; };
        TOscilloscope w;
        w.show();
        QCOMPARE(scans, 0);
        QCOMPARE(w.NodeList(3)->currentText(), QStringLiteral("No Network"));
        QVERIFY(ui.unexpected.isEmpty());
        w.hide();
        Link.IsOnline = 0;
    }

    void sampleRateDialog() {
        TSMP dialog;
        dialog.show();
        // Return stores 25, letters and dots typed afterwards are refused, and OK with 0 stores 1
        // and accepts.
        dialog.SAMPLER()->setText(QStringLiteral("25"));
        QTest::keyClick(dialog.SAMPLER(), Qt::Key_Return);
        QCOMPARE(Trend.SampleDialogValue, 25);
        QCOMPARE(dialog.SAMPLER()->text(), QStringLiteral("25"));
        QTest::keyClicks(dialog.SAMPLER(), QStringLiteral("x."));
        QCOMPARE(dialog.SAMPLER()->text(), QStringLiteral("25")); // only digits, "-" and Backspace
        dialog.SAMPLER()->setText(QStringLiteral("0"));
        dialog.findChild<QPushButton*>(QStringLiteral("CtrlOK"))->click();
        QCOMPARE(Trend.SampleDialogValue, 1); // 0 becomes 1
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void signalColorsCancelKeepsTheRecorderSwatch() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        const QColor before = w.SwatchColor(2);
        // The colour-dialog override answers red and true, as a user choosing red would.
        TrendColorDialog() = [](QColor& color, QWidget*) {
            color = QColor(255, 0, 0);
            return true;
        };
        TSIGCOLOR dialog(w);
        dialog.show();
        // Change applies the colour to the chart and the settings at once, before Cancel is
        // pressed.
        dialog.ChangeButton(2)->click();
        dialog.findChild<QPushButton*>(QStringLiteral("CANCEL"))->click();
        QCOMPARE(w.Chart()->graph(1)->pen().color(), QColor(255, 0, 0)); // the chart at once
        QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(Key(QStringLiteral("COLORS/COLORSIG2"))).toString(), QStringLiteral("255"));
        QCOMPARE(w.SwatchColor(2), before); // the swatch waits for Accept
        // Accept copies the swatches.
        dialog.show();
        dialog.ChangeButton(4)->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OKBTN"))->click();
        QCOMPARE(w.SwatchColor(4), QColor(255, 0, 0));
        QCOMPARE(w.SwatchColor(2), before); // reread from the recorder when shown again
        w.hide();
    }

    void demonstrationDrawsATriangle_data() {
        QTest::addColumn<bool>("realValues");
        QTest::addColumn<double>("top");
        // The expected peak depends on the scale: 100 in percent, 60 in real values.
        QTest::newRow("percent") << false << 100.0;
        QTest::newRow("real") << true << 60.0;
    }
    void demonstrationDrawsATriangle() {
        QFETCH(bool, realValues);
        QFETCH(double, top);
        {
            QSettings ini(SettingsStore::FileName(), QSettings::IniFormat);
            // REALVAL is written to the file before the window reads it.
            ini.setValue(Key(QStringLiteral("OSC/REALVAL")), realValues ? QStringLiteral("1") : QStringLiteral("0"));
        }
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        w.DemoModeClick();
        QVERIFY(w.DemoRunning());
        QVERIFY(!w.Action(QStringLiteral("DemoMode"))->isEnabled());
        QCOMPARE(w.SignalList(1)->currentIndex(), kItemOutputFrequency);
        QCOMPARE(w.Chart()->graph(0)->name(), QStringLiteral("Output Freq. (Simulation)"));
        // 122 demonstration ticks, driven by hand, must take the triangle through both its peak
        // and zero.
        for (int i = 0; i < 122; ++i)
            w.DemoTimerTimer();
        const auto data = w.Chart()->graph(0)->data();
        double hi = -1, lo = 1000;
        for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
            hi = std::max(hi, it->value);
            lo = std::min(lo, it->value);
        }
        QCOMPARE(hi, top);
        QCOMPARE(lo, 0.0);
        QVERIFY(w.ValueLabel(1)->text().startsWith(QStringLiteral("1: ")));
        // Stop ends the demonstration, gives DemoMode back and leaves polling off.
        w.StopBClick();
        QVERIFY(!w.DemoRunning());
        QVERIFY(w.Action(QStringLiteral("DemoMode"))->isEnabled());
        QCOMPARE(Link.TrendPolling, 0);
        w.hide();
    }

    void demonstrationRefusedOnline() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        // Going online after the window has shown makes DemoModeClick refuse.
        Link.IsOnline = 1;
        w.DemoModeClick();
        QVERIFY(!w.DemoRunning());
        Link.IsOnline = 0;
        w.hide();
    }

    void liveValuesAndTheCursorReadout() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        w.SignalList(1)->setCurrentIndex(kItemOutputFrequency);
        w.SignalList(2)->setCurrentIndex(kItemOutputFrequency);
        w.SignalList(3)->setCurrentIndex(kItemDI1);
        // ChannelSignalPos is set by hand to each channel's item plus one.
        for (int k = 1; k <= 6; ++k)
            Trend.ChannelSignalPos[k - 1] = Trend.Setup[k - 1].SignalItem + 1;
        QVERIFY(w.ShowBox(1)->isChecked() && w.ShowBox(1)->isEnabled());
        QVERIFY(!w.ShowBox(4)->isEnabled());
        // Channel 2 with the custom range -50..50.
        w.findChild<QCheckBox*>(QStringLiteral("CB2"))->setChecked(true);
        Trend.CustomScaleMin[1] = -50;
        Trend.CustomScaleMax[1] = 50;
        const double t0 = TrendNow();
        // A plot goes through BeginUpdate, one time column, one PlotLive per channel, then
        // EndUpdate.
        w.BeginUpdate();
        w.AddTimeColumn(t0);
        w.PlotLive(1, 0, 60, 20.0);
        w.PlotLive(2, 0, 60, 20.3);
        // Channel 3 is a digital input with range 1; a value of 1 reads Closed.
        w.PlotLive(3, 0, 1, 1);
        w.EndUpdate();
        // In percent, 20 of 60 Hz is 100 * 20 / 60, about 33.33.
        QCOMPARE(w.Chart()->graph(0)->data()->at(0)->value, 100.0 * 20 / 60);
        // 41.0 is 20.50, the value the cursor readout shows for channel 2, taken as a percentage
        // of its 50 range (100 * 20.5 / 50); ChannelLastValue keeps 20.3.
        QCOMPARE(w.Chart()->graph(1)->data()->at(0)->value, 41.0);
        QCOMPARE(w.ValueLabel(1)->text(), QStringLiteral("1: 20.00 Hz"));
        QCOMPARE(w.RangeLabel(1)->text(), QStringLiteral("100% = 60.00 Hz"));
        QCOMPARE(w.RangeLabel(2)->text(), QStringLiteral("100% = 50.00 "));
        QVERIFY(w.ValueLabel(3)->text().startsWith(QStringLiteral("3: Closed")));
        QCOMPARE(Trend.ChannelLastValue[1], 20.3);
        // In cursor mode the readouts show the values at the cursor time, and the chart's tool tip
        // says how to hide the cursor.
        w.SetToolMode(TOscilloscope::ToolMode::Cursor);
        w.SetCursorAt(t0 + 0.001);
        QCOMPARE(w.ValueLabel(1)->text(), QStringLiteral("1: 20.00 Hz"));
        QCOMPARE(w.ValueLabel(2)->text(), QStringLiteral("2: 20.50 Hz")); // what was plotted
        QVERIFY(w.ValueLabel(3)->text().startsWith(QStringLiteral("3: Closed")));
        // Channel 4 has no signal, so its readout is a dash.
        QCOMPARE(w.ValueLabel(4)->text(), QStringLiteral("4: -"));
        QCOMPARE(w.Chart()->toolTip(), QStringLiteral("CURSOR MODE: Click right mouse button to hide cursor"));
        w.ShowBox(1)->setChecked(false); // hidden: the readout follows at once
        QCOMPARE(w.ValueLabel(1)->text(), QStringLiteral("1: -"));
        w.hide();
    }

    void realValueSwitchAsksBeforeClearing() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        w.BeginUpdate();
        w.AddTimeColumn(TrendNow());
        w.PlotLive(1, 0, 60, 20.0);
        w.EndUpdate();
        ui.Expect(QLatin1String(msg::kOscRealValueSwitch), Answer::No);
        // Answered No, the click leaves the box checked yet keeps the data; the second click,
        // answered Yes, clears the chart and resets the percent axis top to 120.
        w.RealVal()->click();
        QVERIFY(w.RealVal()->isChecked());
        QCOMPARE(w.Chart()->graph(0)->dataCount(), 1);
        ui.Expect(QLatin1String(msg::kOscRealValueSwitch), Answer::Yes);
        w.RealVal()->click();
        QVERIFY(!w.RealVal()->isChecked());
        QCOMPARE(w.Chart()->graph(0)->dataCount(), 0);
        QCOMPARE(w.Chart()->yAxis->range().upper, 120.0);
        QVERIFY(ui.unexpected.isEmpty());
        w.hide();
    }

    void pictureFormatsHaveTheirMagicBytes() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        const QByteArray wmf = w.ChartPicture(PictureFormat::Metafile);
        QVERIFY(wmf.startsWith(QByteArray::fromHex("d7cdc69a"))); // placeable metafile
        // Each format is checked only by its file signature.
        QVERIFY(w.ChartPicture(PictureFormat::Bitmap).startsWith("BM"));
        QVERIFY(w.ChartPicture(PictureFormat::Jpeg).startsWith(QByteArray::fromHex("ffd8ff")));
        w.hide();
    }

    void exportReplacesAWrongExtensionAndAsksBeforeReplacing() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        // A .png answer to a Bitmap export is reported as a wrong extension, and the file is saved
        // as chart.BMP instead; the name proposed is NVPROJECT.BMP.
        ui.saveAnswer = settings->Path(QStringLiteral("chart.png"));
        ui.Expect(QLatin1String(msg::kOscExtensionWrong));
        w.ExportPicture(PictureFormat::Bitmap);
        QCOMPARE(ui.saveTitles.last(), QStringLiteral("Export to Bitmap File"));
        QCOMPARE(ui.proposals.last(), QStringLiteral("NVPROJECT.BMP"));
        QFile file(settings->Path(QStringLiteral("chart.BMP")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(2) == "BM");
        file.close();
        QVERIFY(!QFile::exists(settings->Path(QStringLiteral("chart.png"))));
        // The same name again: No keeps the file.
        const QString target = settings->Path(QStringLiteral("chart.BMP"));
        ui.saveAnswer = target;
        // Cutting the file to 3 bytes marks it, so an unchanged size shows that No kept it.
        QVERIFY(QFile::resize(target, 3));
        // The question joins the native path, the already-exists text, a carriage return and the
        // replace question.
        ui.Expect(QDir::toNativeSeparators(target) + QLatin1String(msg::kOscAlreadyExists) + QLatin1Char('\r') +
                      QLatin1String(msg::kOscReplaceIt),
                  Answer::No);
        w.ExportPicture(PictureFormat::Bitmap);
        QCOMPARE(QFileInfo(target).size(), 3);
        QVERIFY(ui.unexpected.isEmpty());
        w.hide();
    }

    void printingRefusals() {
        TrendTestUi ui;
        TOscilloscope w;
        w.show();
        int printDialogs = 0;
        // The print-dialog override counts its calls and cancels.
        PrintDialogOverride() = [&printDialogs](QPrinter&, QWidget*, bool) {
            ++printDialogs;
            return false;
        };
        // Which refusal is tested depends on the machine: without a printer, the missing-printer
        // message and one dialog call; with one, a refusal while a preview is open.
        if (!PrinterReady()) {
            ui.Expect(QLatin1String(msg::kOscPrinterMissing));
            w.PrintBtnClick();
            QCOMPARE(printDialogs, 1);
        } else {
            Trend.PrintPreviewOpen = 1;
            ui.Expect(QLatin1String(msg::kOscPreviewOpen));
            w.PrintBtnClick();
            Trend.PrintPreviewOpen = 0;
        }
        QVERIFY(ui.unexpected.isEmpty());
        PrintDialogOverride() = nullptr;
        // The report page paints the chart from memory.
        const PagedDocument doc = w.TrendReport({QStringLiteral("Commissioning run 3")});
        QCOMPARE(doc.pageCount(), 1);
        QImage page(816, 1056, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        doc.paintPage(painter, 0);
        painter.end();
        int inked = 0; // the chart's frame, ticks and labels in the picture's place
        // Every second pixel of the 720 x 422 region from 48,118 on an 816 x 1056 page is sampled;
        // more than 500 non-white samples count as a drawn chart.
        for (int y = 118; y < 540; y += 2)
            for (int x = 48; x < 768; x += 2)
                inked += page.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        QVERIFY(inked > 500);
        w.hide();
    }

    void liveAcquisitionThroughTheWindow() {
        TrendTestUi ui;
        test::SimLink link({1});
        link.Drive().SetRegister(1, RegMaxOutputFrequency, 600);
        link.Drive().SetRegister(1, 0x0024, 3000); // output frequency 30.00 Hz
        Link.TrendPlaybackOnly = 0;
        TOscilloscope w;
        w.show();
        QVERIFY(w.Action(QStringLiteral("Start1"))->isEnabled());
        w.SignalList(1)->setCurrentIndex(kItemOutputFrequency);
        // Stop once three values are on the chart (Stop acts inside the loop's waits).
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, &w, [&w] {
            if (w.Chart()->graph(0)->dataCount() >= 3) w.Action(QStringLiteral("Stop1"))->trigger();
        });
        watch.start();
        w.Action(QStringLiteral("Start1"))->trigger(); // runs until Stop
        watch.stop();
        QVERIFY(w.Chart()->graph(0)->dataCount() >= 3);
        QCOMPARE(w.Chart()->graph(0)->data()->at(0)->value, 50.0); // 30 Hz of 60 Hz
        QCOMPARE(w.ValueLabel(1)->text(), QStringLiteral("1: 30.00 Hz"));
        QCOMPARE(w.RangeLabel(1)->text(), QStringLiteral("100% = 60.00 Hz"));
        QVERIFY(w.Action(QStringLiteral("Start1"))->isEnabled());
        QVERIFY(!w.Action(QStringLiteral("Stop1"))->isEnabled());
        QVERIFY(w.SignalList(1)->isEnabled());
        // After Stop, polling is off again.
        QCOMPARE(Link.TrendPolling, 0);
        QVERIFY(ui.unexpected.isEmpty());
        w.hide();
    }

    void launcherSetsPlaybackOnlyOfflineAndRefreshesTheStatusBar() {
        TrendTestUi ui;
        TMainForm main;
        // Attaches the trend recorder to the main form and returns its window.
        TOscilloscope* window = InstallTrendRecorder(main);
        QAction* command = main.Action(QStringLiteral("TrendRecorderClick"));
        QVERIFY(command->isEnabled());
        Link.TrendPlaybackOnly = 0;
        // The command opens the window as a modal; CloseNextModal closes it so that trigger
        // returns.
        CloseNextModal();
        command->trigger();
        // Offline, launching sets playback-only, and the window is closed afterwards.
        QCOMPARE(Link.TrendPlaybackOnly, 1);
        QVERIFY(!window->isVisible());
        // Busy: nothing opens.
        Link.CommBusy = 1;
        Link.TrendPlaybackOnly = 0;
        command->trigger();
        QCOMPARE(Link.TrendPlaybackOnly, 0);
        Link.CommBusy = 0;
    }

    void playbackScreenshot() {
        TrendTestUi ui;
        TOscilloscope w;
        w.resize(1000, 700);
        w.show();
        // A recording of 50,000 samples on four channels, loaded in bulk.
        const int items[6] = {kItemOutputFrequency, 3, 4, kItemDI1, 0, 0};
        for (int k = 1; k <= 6; ++k) {
            Trend.Setup[k - 1].SignalItem = items[k - 1];
            Trend.Setup[k - 1].Visible = items[k - 1] != 0;
            Trend.ChannelSignalPos[k - 1] = items[k - 1] + 1;
        }
        w.SetupChanged();
        TrendPlotData plot;
        const int n = 50000;
        const double t0 = 36000; // 10:00:00 on the first day
        plot.x.resize(n);
        for (auto& y : plot.y)
            y.resize(n);
        // One sample every 0.05 s, so 50,000 samples span 2500 s: three sine waves and a square
        // wave switching between 0 and 100 every 4 s.
        for (int i = 0; i < n; ++i) {
            const double t = i * 0.05;
            plot.x[i] = t0 + t;
            plot.y[0][i] = 50 + 40 * std::sin(t / 3);
            plot.y[1][i] = 30 + 20 * std::sin(t / 5 + 1);
            plot.y[2][i] = 70 + 10 * std::cos(t / 2);
            plot.y[3][i] = (static_cast<int>(t / 4) % 2) * 100;
        }
        plot.plotted = {true, true, true, true, false, false};
        plot.rangeMax = {60, 460, 100, 1, 0, 0};
        Trend.PlaybackLoaded = 1;
        Trend.TrendDataLineCount = n;
        w.ShowPlayback(plot);
        // The axis shows the first 20 s, while graph 0 still holds all n points.
        w.SetTimeAxis(t0, t0 + 20);
        QCOMPARE(w.Chart()->graph(0)->dataCount(), n);
        w.SetToolMode(TOscilloscope::ToolMode::Cursor);
        w.SetCursorAt(t0 + 7.5);
        QTest::qWait(100);
        w.Chart()->replot();
        // Saved in the current working directory, not in the screenshot folder.
        const QString path = QDir::current().filePath(QStringLiteral("trend_playback_screenshot.png"));
        QVERIFY(w.grab().save(path));
        QVERIFY(w.ValueLabel(1)->text().endsWith(QStringLiteral(" Hz")));
        w.hide();
        Trend.PlaybackLoaded = 0;
    }
};

// QTEST_MAIN supplies main and builds the QApplication.
QTEST_MAIN(TstTrendWindow)
#include "tst_trend_window.moc"
