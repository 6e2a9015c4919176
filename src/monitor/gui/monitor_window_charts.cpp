// The monitor panel's charts: the strip charts of the four windows and the PID tuner's chart (time
// axes, points, clearing, copying, printing, the cursor readout and the channel colours).
#include "monitor/gui/monitor_window.h"

#include "model/gui/printers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "monitor/gui/instruments.h"
#include "monitor/gui/monitor_window_parts.h"
#include "monitor/monitor_messages.h"
#include "monitor/monitor_settings.h"
#include "overview/gui/report_preview.h"
#include "overview/report_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace voradi {

// MeterTimeSpans is indexed by window number, with slots 1 to 4 for the windows; slot 5 holds the
// PID chart's span (see TIMEBASEChange).
void TMoni::SetWindowChartAxes() {
    for (int n = 1; n <= kMonitorWindows; ++n) windows_[n - 1].CHART->SetTimeAxis(MeterSetup.MeterTimeSpans[n]);
}

void TMoni::StartCharts() {
    SetWindowChartAxes();
    PIDCHART->SetCursorMode(false);
    PIDCHART->setToolTip(QLatin1String(msg::MonPidChartHint));
    // Called last, so the PID chart takes its axis from the time-span list and that choice is
    // written back to slot 5.
    TIMEBASEChange();
}

void TMoni::AddPidPoint(const QString& setPoint, const QString& output, const QString& feedback) {
    PIDCHART->AddPoint({setPoint.toDouble(), output.toDouble(), feedback.toDouble()});
    PINV->setText(setPoint + QStringLiteral(" %"));
    POTV->setText(output + QStringLiteral(" %"));
    PFBV->setText(feedback + QStringLiteral(" %"));
}

void TMoni::TIMEBASEChange() {
    // currentIndex() is -1 when nothing is chosen; clamping keeps both the axis and the stored
    // span at 0 or more.
    const int index = std::max(0, TIMEBASE->currentIndex());
    PIDCHART->SetTimeAxis(index);
    MeterSetup.MeterTimeSpans[5] = index;
}

void TMoni::ClearGraphClick() {
    PIDCHART->Clear();
    // Clearing does not touch the stored span; only the axis is set again.
    PIDCHART->SetTimeAxis(std::max(0, TIMEBASE->currentIndex()));
}


void TMoni::CopyGraphClick() { QApplication::clipboard()->setPixmap(PIDCHART->toPixmap()); }

void TMoni::PIDCHARTClick() {
    // Cursor mode is allowed only while neither polling nor the demo timer is adding points.
    if (!Link.MonitorPolling && !DemoTimer.isActive()) PIDCHART->SetCursorMode(true);
}

// Cursor readout: each channel's value in its own row (set-point, output, feedback).
void TMoni::PIDCHARTCursorChange(double key) {
    const std::vector<double> v = PIDCHART->ValuesAt(key);
    QLabel* rowsOut[3] = {PINV, POTV, PFBV};
    // The loop is bounded by the number of returned values too, so rows without a value keep their
    // text. Each value is cut to five characters: 100.00 shows as "100.0", 7.5 as "7.50".
    for (int c = 0; c < 3 && c < static_cast<int>(v.size()); ++c)
        rowsOut[c]->setText(QString::number(v[c], 'f', 2).left(5) + QStringLiteral(" %"));
}

void TMoni::SigColorClick(int channel) {
    if (Link.MonitorPolling) return;
    const QColor c = QColorDialog::getColor(PIDCHART->ChannelColour(channel), this);
    // A cancelled colour dialog gives an invalid colour, and nothing changes.
    if (!c.isValid()) return;
    PIDCHART->SetChannelColour(channel, c);
    SetSwatch(SigColor[channel], c);
}

void TMoni::PrintPIDClick() {
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kReportPrinterNotAvailable));
        SetupPrinter1Click();
        return;
    }
    if (Mon.MonitorPreviewOpen) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::MonClosePreview));
        return;
    }
    QPrinter& printer = CurrentPrinter();
    // Nowhere to print to yet (no system printer, no file chosen): the printer dialog first.
    if (!PrinterHasTarget(printer) && !ExecPrintDialog(printer, this)) return;
    const bool printed = PrintSafely(printer, [&] {
        QCPPainter painter;
        if (!painter.begin(&printer)) return false;
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        PIDCHART->toPainter(&painter, page.width(), page.height());
        return painter.end();
    });
    if (!printed) ShowMessage(BoxKind::Error, QLatin1String(msg::kReportPrintError));
}

} // namespace voradi
