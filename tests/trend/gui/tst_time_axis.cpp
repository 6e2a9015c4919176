// The time axis of the charts: labels never overlap at any width and span, the label format
// follows the tick step, and a resize chooses the ticks again.
#include "monitor/gui/time_axis_ticker.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QTest>

using namespace voradi;

namespace {

// The tick labels the axis drew at its last replot, left to right, with their widths.
struct Labels {
    QVector<double> ticks;
    QVector<QString> texts;
};

Labels Drawn(QCustomPlot& plot) {
    QCPAxis* axis = plot.xAxis;
    Labels l;
    l.ticks = axis->tickVector();
    l.texts = axis->tickVectorLabels();
    return l;
}

// Fails when two neighbouring labels would touch (centred on their ticks).
bool Overlap(QCustomPlot& plot, const Labels& l) {
    const QFontMetrics fm(plot.xAxis->tickLabelFont());
    for (int i = 1; i < l.ticks.size(); ++i) {
        const double gap = plot.xAxis->coordToPixel(l.ticks[i]) - plot.xAxis->coordToPixel(l.ticks[i - 1]);
        const double need = (fm.horizontalAdvance(l.texts[i]) + fm.horizontalAdvance(l.texts[i - 1])) / 2.0;
        if (gap <= need) return true;
    }
    return false;
}

} // namespace

class TstTimeAxis : public QObject {
    Q_OBJECT
private slots:
    void labelsNeverRunTogether_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("span");
        QTest::addColumn<bool>("ampm");
        QTest::addColumn<bool>("millis");
        QTest::newRow("narrow, 20 s") << 300 << 20.0 << false << false;
        QTest::newRow("wide, 20 s") << 1500 << 20.0 << false << false;
        QTest::newRow("wide, 2 s") << 1500 << 2.0 << false << true;
        QTest::newRow("narrow, 1 s, AM/PM") << 400 << 1.0 << true << true;
        QTest::newRow("wide, 10 min") << 1200 << 600.0 << false << false;
        QTest::newRow("medium, 3 h, AM/PM") << 800 << 10800.0 << true << false;
        QTest::newRow("wide, 5 days") << 1200 << 5 * 86400.0 << false << false;
    }
    void labelsNeverRunTogether() {
        QFETCH(int, width);
        QFETCH(double, span);
        QFETCH(bool, ampm);
        QFETCH(bool, millis);
        QCustomPlot plot;
        InstallTimeAxis(plot.xAxis, ampm ? TimeAxisLabels::Clock12 : TimeAxisLabels::Clock24, Qt::UTC);
        plot.resize(width, 300);
        const double t0 = 1.8e9 + 0.25; // not on a whole second
        plot.xAxis->setRange(t0, t0 + span);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
        QTest::qWait(20); // the second pass after the first layout
        const Labels l = Drawn(plot);
        QVERIFY2(l.ticks.size() >= 2, qPrintable(QString::number(l.ticks.size())));
        QVERIFY2(!Overlap(plot, l),
                 qPrintable(QStringList(l.texts.begin(), l.texts.end()).join(QLatin1Char('|'))));
        const QString format = TimeAxisFormat(plot.xAxis);
        QCOMPARE(format.contains(QLatin1String("zzz")), millis);
        QCOMPARE(format.contains(QLatin1String("AP")), ampm && span < 86400);
        if (!millis)
            for (const QString& text : l.texts)
                QVERIFY2(!text.contains(QLatin1Char('.')), qPrintable(text));
        // Room is used: the labels take more than a third of the axis.
        const QFontMetrics fm(plot.xAxis->tickLabelFont());
        int used = 0;
        for (const QString& text : l.texts)
            used += fm.horizontalAdvance(text);
        QVERIFY2(used * 3 > plot.xAxis->axisRect()->width(), qPrintable(QString::number(used)));
    }

    void aResizeChoosesTheTicksAgain() {
        QCustomPlot plot;
        InstallTimeAxis(plot.xAxis, TimeAxisLabels::Clock24, Qt::UTC);
        plot.resize(1500, 300);
        plot.xAxis->setRange(1.8e9, 1.8e9 + 20);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
        QTest::qWait(20);
        const int wide = plot.xAxis->tickVector().size();
        plot.resize(350, 300);
        QTest::qWait(50);
        const int narrow = plot.xAxis->tickVector().size();
        QVERIFY2(narrow < wide, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
        QVERIFY(!Overlap(plot, Drawn(plot)));
        // Switching to AM/PM labels widens them.
        SetTimeAxisLabels(plot.xAxis, TimeAxisLabels::Clock12);
        plot.replot();
        QVERIFY(TimeAxisFormat(plot.xAxis).endsWith(QLatin1String("AP")));
        QVERIFY(!Overlap(plot, Drawn(plot)));
    }
};

QTEST_MAIN(TstTimeAxis)
#include "tst_time_axis.moc"
