// The main window's event log panel and its commands.
#include "model/dialog_folders.h"
#include "model/event_log.h"
#include "model/gui/printers.h"
#include "model/gui/window_fitting.h"
#include "model/gui/window_geometry.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/event_log_file.h"
#include "shell/gui/main_form.h"
#include "shell/main_frame.h"
#include "shell/program_options.h"
#include "shell/shell_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace voradi {
namespace {

// The footer text handed to PrintTextLines when the event log is printed.
constexpr char kPrintFooter[] = "VO Radi - DO5146 Link Software, RORA";

} // namespace

// InfoC and InfoCenter stay null until this runs, and ApplyEventLogVisible, FitHeightToEventLog,
// RebuildLogView and the log commands all use them, so this must run before any of those.
void TMainForm::BuildEventLogPanel() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QLabel(QStringLiteral("<b>RORA DO5146 Link Software</b>"), central);
    header->setObjectName(QStringLiteral("Header"));
    layout->addWidget(header);
    // The header's stretch (factor 1) shares the spare height with the log panel (factor 4, added
    // below). When InfoC is hidden, the stretch takes all of it.
    layout->addStretch(1);

    InfoC = new QWidget(central);
    InfoC->setObjectName(QStringLiteral("InfoC"));
    auto* panel = new QVBoxLayout(InfoC);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout();
    bar->addWidget(new QLabel(QStringLiteral("<b>Event Log</b>"), InfoC));
    bar->addStretch(1);
    // Each button is a child of InfoC, is connected to a member handler and joins the row after
    // the stretch. The buttons therefore sit at the right end, in the order of the calls below.
    auto button = [this, bar](const char* name, const char* text, const char* hint,
                              void (TMainForm::*run)()) {
        auto* b = new QToolButton(InfoC);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setToolTip(QLatin1String(hint));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, run);
        bar->addWidget(b);
    };
    button("SpeedButton1", "Open", "Open previously saved event log", &TMainForm::OpenEventLogClick);
    button("SpeedButton4", "Save", "Save event log", &TMainForm::SaveEventLogClick);
    button("SpeedButton3", "Print", "Print event log contents", &TMainForm::PrinterSetup1Click);
    button("SpeedButton2", "Copy", "Copy event log contents to Windows clipboard",
           &TMainForm::CopyEventLogClick);
    button("SpeedButton5", "Clear", "Clear event log", &TMainForm::ClearInfoClick);
    panel->addLayout(bar);
    InfoCenter = new QPlainTextEdit(InfoC);
    InfoCenter->setObjectName(QStringLiteral("InfoCenter"));
    InfoCenter->setReadOnly(true); // typing changes nothing; selecting and copying still work
    InfoCenter->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    InfoCenter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoCenter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // This minimum height only counts while InfoC is shown, because hidden widgets drop out of the
    // layout's minimum.
    InfoCenter->setMinimumHeight(180);
    panel->addWidget(InfoCenter);
    layout->addWidget(InfoC, 4);
    setCentralWidget(central);

    // The view follows the log through its signals: a new line is appended, a clear empties the
    // view, and a replacement rebuilds the whole text. The RebuildLogView call shows lines logged
    // before the panel existed.
    EventLog& log = EventLog::Instance();
    connect(&log, &EventLog::LineAdded, InfoCenter, &QPlainTextEdit::appendPlainText);
    connect(&log, &EventLog::Cleared, InfoCenter, &QPlainTextEdit::clear);
    connect(&log, &EventLog::Replaced, this, &TMainForm::RebuildLogView);
    RebuildLogView();
}

void TMainForm::RebuildLogView() {
    // Replaces the whole text with the log's lines joined by newlines; an empty log leaves the
    // view empty.
    InfoCenter->setPlainText(EventLog::Instance().Lines().join(QLatin1Char('\n')));
}

void TMainForm::ApplyEventLogVisible() {
    // Only the value 1 shows the panel; any other value hides it.
    InfoC->setVisible(Options.EventLogVisible == 1);
    ShowEventLog->setToolTip(
        QLatin1String(Options.EventLogVisible == 1 ? msg::kHideEventLog : msg::kShowEventLog));
    FitHeightToEventLog();
}

void TMainForm::ResizeByProgram(const QSize& size) {
    // requestedSize_ already holds the new size when the resize happens.
    requestedSize_ = size;
    resize(size);
}

void TMainForm::FitHeightToEventLog() {
    // A window the user sized, or one that is maximized or full screen, keeps its size.
    if (userSized_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    // A visible window uses the screen it is on; otherwise OwnerScreen decides. With no screen at
    // all, nothing changes.
    const QScreen* screen = isVisible() && this->screen() ? this->screen() : OwnerScreen(this);
    if (!screen) return;
    const QMargins frame = WindowFrameMargins(this);
    int wantedHeight = 0;
    if (Options.EventLogVisible == 1) {
        // The height a first-opened window has on this screen.
        const QRect first = WindowPlaceOnScreen(QRect(), QSize(kDesignWidth, kDesignHeight).grownBy(frame),
                                                screen->availableGeometry());
        // The placed rectangle includes the frame, so the frame's top and bottom margins are taken
        // off to get the client height.
        wantedHeight = first.height() - frame.top() - frame.bottom();
    } else {
        // Bars, header and status row: the window's height less the central part's, plus what the
        // central part needs without the log (its layout's requests handled first).
        QCoreApplication::sendPostedEvents(centralWidget(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        const QWidget* central = centralWidget();
        const int around = height() - central->height();
        wantedHeight = around + central->sizeHint().height();
    }
    // The width is kept and the height never goes below minimumSizeHint; an unchanged size does
    // nothing.
    const QSize wanted(width(), std::max(wantedHeight, minimumSizeHint().height()));
    if (wanted == size()) return;
    ResizeByProgram(wanted);
    if (isVisible()) FitWindowToScreen(this); // grown past the screen's bottom: moved or cut to fit
}

void TMainForm::ClearInfoClick() {
    ClearEventLog();
}

void TMainForm::CopyEventLogClick() {
    // QPlainTextEdit::copy copies only the text selected in the view, not the whole log.
    InfoCenter->copy();
}

void TMainForm::ShowEventLogClick() {
    SettingsStore store{QLatin1String(kKeySetup)};
    // The new setting is "visible" only when the log is now hidden (0).
    SetEventLogVisible(store, Options.EventLogVisible == 0);
    ApplyEventLogVisible();
    update();
}

void TMainForm::SaveEventLogClick() {
    // Does nothing while IsCommBusy reports the line in use.
    if (IsCommBusy()) return;
    const QString proposed = ProposedEventLogName();
    QString chosen;
    // The test seam replaces the dialog; an empty answer counts as cancel, and nothing is saved.
    if (chooseSaveLogFile) {
        chosen = chooseSaveLogFile(proposed);
    } else {
        chosen = QFileDialog::getSaveFileName(this, QLatin1String(msg::kSaveLogTitle), proposed,
                                              QLatin1String(msg::kLogFilter), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (chosen.isEmpty()) return;
    SaveEventLogAs(chosen);
}

void TMainForm::OpenEventLogClick() {
    if (IsCommBusy()) return;
    const QString proposed = QLatin1String(msg::kOpenLogProposal);
    const QString path = chooseOpenLogFile
                             ? chooseOpenLogFile(proposed)
                             : QFileDialog::getOpenFileName(this, QLatin1String(msg::kOpenLogTitle),
                                                            QDir(DialogStartFolder()).filePath(proposed),
                                                            QLatin1String(msg::kLogFilter));
    if (!path.isEmpty()) OpenEventLogFile(path);
}

void TMainForm::PrinterSetup1Click() {
    QPrinter printer;
    // With no ready printer, the user is told so, and the print dialog still opens, but its result
    // is ignored.
    if (!PrinterReady()) {
        ShowMessage(BoxKind::Plain, QLatin1String(msg::kPrinterNotAvailable));
        QPrintDialog dialog(&printer, this);
        dialog.exec(); // nothing is printed whatever the user does here
        return;
    }
    QPrintDialog setup(&printer, this);
    // A cancelled dialog prints nothing. The empty-log warning comes only after the dialog was
    // accepted.
    if (setup.exec() != QDialog::Accepted) return;
    const QStringList lines = EventLog::Instance().Lines();
    if (lines.isEmpty()) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kNoInformation));
        return;
    }
    // A false result from PrintTextLines shows an error box.
    if (!PrintTextLines(printer, lines, QLatin1String(kPrintFooter)))
        ShowMessage(BoxKind::Error, QLatin1String(msg::kPrintError));
}

} // namespace voradi
