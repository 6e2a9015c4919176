// The trend recorder window's output: the chart's picture (clipboard, metafile, bitmap, JPEG), the
// picture export, the printed trend report, and the window's installation in the main window.
#include "trend/gui/trend_window.h"

#include "model/file_commit.h"
#include "model/gui/printers.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "overview/gui/report_preview.h"
#include "overview/metafile_recorder.h"
#include "overview/metafile_writers.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "trend/gui/trend_chart.h"
#include "trend/trend_playback.h"
#include "trend/trend_state.h"
#include "trend/trend_window_messages.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace voradi {

QImage TOscilloscope::ChartImage(QSize size) {
    ApplyAutoScale();
    return chart_->Image(size);
}

QByteArray TOscilloscope::ChartPicture(PictureFormat format, QSize size) {
    if (format == PictureFormat::Metafile) {
        MetafileRecorder recorder(size);
        {
            // The painter lives in its own block so that it is destroyed, which ends the painting,
            // before the recorded picture is taken from the recorder and written as WMF.
            QCPPainter painter(&recorder);
            chart_->Paint(&painter, size);
        }
        return WriteWmf(recorder.Picture());
    }
    // Bitmap and JPEG are rendered through ChartImage, so unlike the metafile path they get
    // ApplyAutoScale first. They are encoded into an in-memory buffer, and an empty array is
    // returned when the writer fails.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any format other than Bitmap gets the "jpg" writer; the metafile format never reaches this
    // line because it returned above.
    QImageWriter writer(&buffer, format == PictureFormat::Bitmap ? "bmp" : "jpg");
    if (format == PictureFormat::Jpeg) {
        writer.setQuality(100);
        writer.setProgressiveScanWrite(false);
    }
    // Both raster formats are converted to RGB32 before encoding, so any alpha channel in the
    // chart image is dropped.
    if (!writer.write(ChartImage(size).convertToFormat(QImage::Format_RGB32))) return {};
    return bytes;
}

void TOscilloscope::ExportPicture(PictureFormat format) {
    const PictureFormatInfo info = PictureFormatOf(format);
    const QString chosen = Ui().ChooseSaveFile(QLatin1String(info.title), QLatin1String(info.filter),
                                               ProposedPictureName(format));
    // An empty choice means the user cancelled the file dialog, and nothing is written.
    if (chosen.isEmpty()) return;
    bool wrong = false;
    // PictureFileNameFor may correct the extension and set wrong. The user is warned, but the
    // export goes on with the corrected path.
    const QString path = PictureFileNameFor(chosen, format, &wrong);
    if (wrong) ShowMessage(BoxKind::Warning, QLatin1String(msg::kOscExtensionWrong));
    if (QFileInfo::exists(path)) {
        const QString question = QDir::toNativeSeparators(path) + QLatin1String(msg::kOscAlreadyExists) +
                                 QLatin1Char('\r') + QLatin1String(msg::kOscReplaceIt);
        if (ShowMessage(BoxKind::Warning, question, Buttons::YesNo) != Answer::Yes) return;
    }
    // A chart with no valid widget size is rendered at a fixed 755 x 420 instead.
    const QByteArray bytes =
        ChartPicture(format, Chart()->size().isValid() ? Chart()->size() : QSize(755, 420));
    // An empty picture skips SaveFileAtomically and is handled with a default SaveResult instead.
    const SaveResult saved = bytes.isEmpty() ? SaveResult{} : SaveFileAtomically(path, bytes);
    if (!saved) {
        QString text = QLatin1String(msg::kOscPictureWriteFailed) + QDir::toNativeSeparators(path);
        // The failure reason, when one is given, goes on its own line after the path.
        if (!saved.reason.isEmpty()) text += QLatin1Char('\r') + saved.reason;
        ShowMessage(BoxKind::Error, text);
    }
}

PagedDocument TOscilloscope::TrendReport(const QStringList& comments) {
    // The chart is drawn into memory at twice the page's resolution for a sharp print.
    const QImage picture = ChartImage(QSize(1440, 860));
    struct Caption {
        QString text;
        QColor color;
    };
    std::vector<Caption> captions;
    // A node name is appended to a caption only with a connection, an online link, live mode
    // rather than playback-only, and a node chosen in that slot's box (index above 0).
    const bool withNodes = Comm.ConnectionType != 0 && Link.IsOnline != 0 && !Trend.TrendPlaybackOnly();
    for (int i = 0; i < 6; ++i) {
        QString text = signal_[i]->currentText();
        if (withNodes && node_[i]->currentIndex() > 0) text += QStringLiteral(", ") + node_[i]->currentText();
        captions.push_back({text, swatchColor_[i]});
    }
    // The date and time are taken once, when the report is built, not when the page is painted.
    const QString date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const QString time = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    PagedDocument doc;
    doc.pageSize = QSizeF(816, 1056);
    doc.pageCount = [] { return 1; };
    // The lambda captures the image, captions, comments and stamps by value, so the document can
    // be painted after this function returns, for example by the preview.
    doc.paintPage = [picture, captions, comments, date, time](QPainter& p, int) {
        const double m = 48, w = 816 - 2 * m;
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Arial"), 20));
        p.drawText(QRectF(m, m, w, 40), Qt::AlignHCenter | Qt::AlignVCenter,
                   QLatin1String(msg::kOscReportTitle));
        p.setFont(QFont(QStringLiteral("Arial"), 9));
        p.drawText(QRectF(m, m + 44, w, 18), Qt::AlignRight, date + QStringLiteral("  ") + time);
        // The picture keeps its aspect ratio across the 720-wide text area (816 - 2*48). The 1440
        // x 860 image becomes 720 x 430. std::max guards against a zero-width image.
        const QRectF pictureRect(m, m + 70, w, w * picture.height() / std::max(1, picture.width()));
        p.drawImage(pictureRect, picture);
        // With the 430-high picture, the captions start at y = 48+70+430+14 = 562. The six 18-high
        // rows end at 670, and the comment lines then start at 680 in steps of 16.
        double y = pictureRect.bottom() + 14;
        for (size_t i = 0; i < captions.size(); ++i) {
            p.fillRect(QRectF(m, y + 3, 24, 10), captions[i].color);
            p.drawRect(QRectF(m, y + 3, 24, 10));
            p.drawText(QRectF(m + 32, y, w - 32, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Signal %1: ").arg(i + 1) + captions[i].text);
            y += 18;
        }
        y += 10;
        for (const QString& line : comments) {
            p.drawText(QRectF(m, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += 16;
        }
        p.setFont(QFont(QStringLiteral("Arial"), 8));
        // The footer sits at y = 1056-48-18 = 990 on every report.
        p.drawText(QRectF(m, 1056 - m - 18, w, 16), Qt::AlignHCenter,
                   QStringLiteral("VO Radi - DO5146 Link Software"));
    };
    return doc;
}

void TOscilloscope::PrintBtnClick() {
    // Without a ready printer, the message is followed by a print dialog on a local QPrinter, and
    // the function returns without building a report.
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kOscPrinterMissing));
        QPrinter printer;
        ExecPrintDialog(printer, this);
        return;
    }
    // PrintPreviewOpen is set before the modal preview runs and cleared after it closes, so a
    // second click meanwhile only shows a message.
    if (Trend.PrintPreviewOpen != 0) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kOscPreviewOpen));
        return;
    }
    HomeCommand(); // automatic playback ends
    QStringList comments;
    // Comment lines are added only when the user answers Yes and the information editor returns
    // true. Otherwise the report is built with an empty comment list.
    if (ShowMessage(BoxKind::Confirmation, QLatin1String(msg::kOscAddInformation), Buttons::YesNo) ==
            Answer::Yes &&
        Ui().EditReportInformation(false))
        comments = Info.ReportInfoText.split(QLatin1Char('\n'));
    const PagedDocument doc = TrendReport(comments);
    Trend.PrintPreviewOpen = 1;
    {
        // The preview sits in its own block, so it is destroyed before the flag is cleared.
        ReportPreview preview(doc, QLatin1String(msg::kOscReportCaption), this);
        preview.exec();
    }
    Trend.PrintPreviewOpen = 0;
}

// --- Installation -----------------------------------------------------------------------------

TOscilloscope* InstallTrendRecorder(TMainForm& mainForm) {
    // One window is created with the main form as its parent. Each TrendRecorderClick reopens that
    // same window modally, unless communication is busy.
    auto* window = new TOscilloscope(&mainForm);
    mainForm.Implement(QStringLiteral("TrendRecorderClick"), [window, &mainForm] {
        if (IsCommBusy()) return;
        // An offline link opens the window in playback-only mode. The status bar is refreshed
        // after the dialog closes.
        Link.TrendPlaybackOnly = Link.IsOnline != 0 ? 0 : 1;
        window->exec();
        mainForm.UpdateStatusBar();
    });
    return window;
}

} // namespace voradi
