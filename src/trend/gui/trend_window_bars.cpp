// The trend recorder window's tool bars. They wrap onto as many rows as the window's width needs,
// so every command stays one click away; a command that a standard icon names is drawn as that
// icon (its text stays its tool tip and accessible name), the others by their text.
#include "trend/gui/trend_window.h"

#include "model/gui/theme_icons.h"
#include "model/state.h"
#include "overview/gui/report_preview.h"
#include "shell/shell_hooks.h"
#include "trend/gui/tool_bar_flow.h"
#include "trend/gui/trend_chart.h"
#include "trend/gui/trend_dialogs.h"
#include "trend/trend_acquisition.h"
#include "trend/trend_playback.h"
#include "trend/trend_recorder.h"
#include "trend/trend_state.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPrinter>
#include <QProxyStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace voradi {
namespace {

// Builds the trend window's tool bars into a wrapping ToolBarFlow and wires every command.
// AddAction creates an action and files it in actions_ under its object name. It gives the action
// a standard icon where kCommandIcons lists one, and connects it either to a member slot or, when
// that is null, leaves it to a lambda connected right after. Other methods find commands through
// actions_ by these names, so a name used here must match those lookups. The sample-rate list's
// items follow kSampleItems, with index 5 as the custom rate, and all bars share one style that
// drops item margins and frames.
const char* const kSampleItems[] = {"Ultra Fast", "Fast", "Medium", "Slow", "Ultra Slow", "Custom"};

// The commands a standard icon names: the theme's icon, else the style's own picture where it has
// one. Every other command shows its text.
struct CommandIcon {
    const char* action;
    const char* theme;
    // Without a fallback, only the theme's icon is tried.
    std::optional<QStyle::StandardPixmap> fallback;
};
const CommandIcon kCommandIcons[] = {
    {"Start1", "media-playback-start", QStyle::SP_MediaPlay},
    {"Stop1", "media-playback-stop", QStyle::SP_MediaStop},
    {"SaveRecord1", "document-save", QStyle::SP_DialogSaveButton},
    {"Recording1", "media-record", std::nullopt},
    {"Playback1", "document-open", QStyle::SP_DialogOpenButton},
    {"FastReverse1", "media-seek-backward", QStyle::SP_MediaSeekBackward},
    {"Reverse1", "go-previous", QStyle::SP_ArrowBack},
    {"HomeStartPoint1", "go-first", QStyle::SP_MediaSkipBackward},
    {"Forward1", "go-next", QStyle::SP_ArrowForward},
    {"FastForward1", "media-seek-forward", QStyle::SP_MediaSeekForward},
    {"Print1", "document-print", std::nullopt},
    {"CopytoClipboard1", "edit-copy", std::nullopt},
    {"Clear1", "edit-clear", std::nullopt},
    {"ZoomModeOn1", "zoom-in", std::nullopt},
    {"dxBarButton31", "help-contents", QStyle::SP_DialogHelpButton},
    {"dxBarButton41", "application-exit", std::nullopt},
};

// Tool bars without a frame or margin around their buttons: a row of bars is as low as its
// buttons.
class TightToolBarStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Zero margin and frame width let a row of bars be only as high as its buttons.
        if (metric == PM_ToolBarItemMargin || metric == PM_ToolBarFrameWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A linear search by action name; a name not listed gives a null icon, and the command then shows
// its text.
QIcon CommandIconFor(const QString& action) {
    for (const CommandIcon& c : kCommandIcons)
        if (action == QLatin1String(c.action)) return ThemeIcon(QLatin1String(c.theme), c.fallback);
    return {};
}

} // namespace

QAction* TOscilloscope::AddAction(QToolBar* bar, const QString& name, const QString& text,
                                  void (TOscilloscope::*slot)()) {
    auto* action = bar->addAction(text);
    action->setObjectName(name);
    // A second action with the same name replaces the first in actions_.
    actions_.insert(name, action);
    const QIcon icon = CommandIconFor(name);
    if (!icon.isNull()) action->setIcon(icon);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        // The picture alone where there is one; the text is the tool tip and the name a screen
        // reader speaks.
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        // Example: "&Open" gets the accessible name "Open", and "Scan network " loses its trailing
        // space.
        button->setAccessibleName(QString(text).remove(QLatin1Char('&')).trimmed());
    }
    // A null slot leaves the wiring to the caller; otherwise the member pointer is captured by
    // value and called on this window.
    if (slot) connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

QWidget* TOscilloscope::BuildToolBars() {
    // The bars wrap onto as many rows as the window's width needs: every command stays in view.
    auto* bars = new QWidget;
    bars->setObjectName(QStringLiteral("MenuBars"));
    auto* flow = new ToolBarFlow(bars);
    // One style object is shared by every bar; setStyle does not take ownership, hence the
    // parenting at the end.
    auto* style = new TightToolBarStyle;
    auto newBar = [flow, style](const char* title) {
        auto* b = new QToolBar(QLatin1String(title));
        // The object name drops spaces and appends Bar, so "Menu Bar" becomes "MenuBarBar".
        b->setObjectName(QLatin1String(title).toString().remove(QLatin1Char(' ')) + QStringLiteral("Bar"));
        // Text only by default; AddAction switches each button to icon-only where an icon exists.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setIconSize(QSize(16, 16));
        b->setMovable(false);
        b->setFloatable(false);
        b->setStyle(style);
        flow->addWidget(b);
        return b;
    };
    QToolBar* bar = newBar("Oscilloscope");
    AddAction(bar, QStringLiteral("Start1"), QStringLiteral("Start Trending"), nullptr);
    // The setup is read from the controls first. inAcquisition_ is true for as long as
    // StartTrendingCommand runs, so a StopBClick during it leaves the controls to
    // AcquisitionEnded.
    connect(actions_[QStringLiteral("Start1")], &QAction::triggered, this, [this] {
        SyncSetupFromControls();
        inAcquisition_ = true;
        StartTrendingCommand();
        inAcquisition_ = false;
    });
    AddAction(bar, QStringLiteral("Stop1"), QStringLiteral("Stop Trending"), &TOscilloscope::StopBClick);
    AddAction(bar, QStringLiteral("Clear1"), QStringLiteral("Clear trend"), nullptr);
    connect(actions_[QStringLiteral("Clear1")], &QAction::triggered, this, [this] {
        BeginUpdate();
        ClearChart();
        EndUpdate();
    });
    AddAction(bar, QStringLiteral("SaveRecord1"), QStringLiteral("Save"), nullptr);
    connect(actions_[QStringLiteral("SaveRecord1")], &QAction::triggered, this,
            [] { SaveRecordingCommand(); });
    sampleBox_ = new QComboBox;
    sampleBox_->setObjectName(QStringLiteral("SampleBox"));
    sampleBox_->setToolTip(QStringLiteral("Sample Rate"));
    for (const char* item : kSampleItems)
        sampleBox_->addItem(QLatin1String(item));
    bar->addWidget(sampleBox_);
    AddAction(bar, QStringLiteral("CustRate"), QStringLiteral("Custom sample rate"), nullptr);
    // Connected after the items are added, so filling the list reports no rate change; the
    // custom-rate command is usable only on item 5, Custom.
    connect(sampleBox_, &QComboBox::currentIndexChanged, this, [this](int item) {
        actions_[QStringLiteral("CustRate")]->setEnabled(item == 5);
        SampleRateChanged(item);
    });
    connect(actions_[QStringLiteral("CustRate")], &QAction::triggered, this, [this] {
        // Whatever Trend.SampleDialogValue holds after the modal dialog closes is passed on,
        // whichever way it was closed.
        TSMP dialog(this);
        dialog.exec();
        CustomSampleRateAccepted(Trend.SampleDialogValue);
    });
    bar = newBar("Recorder");
    AddAction(bar, QStringLiteral("Recording1"), QStringLiteral("Recorder On"), nullptr);
    connect(actions_[QStringLiteral("Recording1")], &QAction::triggered, this, [] { RecorderOnCommand(); });
    AddAction(bar, QStringLiteral("Recording_off1"), QStringLiteral("Recorder Off"), nullptr);
    connect(actions_[QStringLiteral("Recording_off1")], &QAction::triggered, this,
            [] { RecorderOffCommand(); });
    bar = newBar("Playback");
    AddAction(bar, QStringLiteral("Playback1"), QStringLiteral("Open"), nullptr);
    connect(actions_[QStringLiteral("Playback1")], &QAction::triggered, this, [this] {
        // A running demo is stopped and the window reset through FormShow before the playback
        // command; the controls are set idle afterwards.
        if (DemoRunning()) {
            demoTimer_->stop();
            Trend.TrendDemoRunning = 0;
            FormShow();
        }
        PlaybackCommand();
        IdleControls();
    });
    struct Nav {
        const char* name;
        const char* text;
        void (*run)();
    };
    const Nav nav[] = {{"FastReverse1", "Fast reverse <<", FastReverseCommand},
                       {"Reverse1", "Reverse <", ReverseCommand},
                       {"HomeStartPoint1", "Home/Start point", HomeCommand},
                       {"Forward1", "Forward >", ForwardCommand},
                       {"FastForward1", "Fast forward >>", FastForwardCommand},
                       {"AutomaticPlayback1", "Automatic playback", AutomaticPlaybackCommand}};
    for (const Nav& n : nav) {
        AddAction(bar, QLatin1String(n.name), QLatin1String(n.text), nullptr);
        // Each lambda captures its own function pointer, so the local table need not outlive the
        // loop.
        connect(actions_[QLatin1String(n.name)], &QAction::triggered, this, [run = n.run] { run(); });
    }
    bar = newBar("View");
    AddAction(bar, QStringLiteral("NormalModeOn1"), QStringLiteral("Normal mode"), nullptr);
    AddAction(bar, QStringLiteral("CursorModeOn1"), QStringLiteral("Cursor mode"), nullptr);
    AddAction(bar, QStringLiteral("ZoomModeOn1"), QStringLiteral("Zoom mode"), nullptr);
    AddAction(bar, QStringLiteral("ScrollModeOn1"), QStringLiteral("Scroll mode"), nullptr);
    connect(actions_[QStringLiteral("NormalModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Plot); });
    connect(actions_[QStringLiteral("CursorModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Cursor); });
    connect(actions_[QStringLiteral("ZoomModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Zoom); });
    connect(actions_[QStringLiteral("ScrollModeOn1")], &QAction::triggered, this,
            [this] { SetToolMode(ToolMode::Scroll); });
    // The chart's look.
    AddAction(bar, QStringLiteral("GridStyle"), QStringLiteral("Change grid style"), nullptr);
    connect(actions_[QStringLiteral("GridStyle")], &QAction::triggered, this, [this] {
        // Steps to the next grid item and wraps from the last to the first; for example, with six
        // items 5 becomes 0.
        gridSelect_->setCurrentIndex((gridSelect_->currentIndex() + 1) % gridSelect_->count());
    });
    AddAction(bar, QStringLiteral("Legend"), QStringLiteral("Legend On/Off"), nullptr);
    // Toggles the check box itself, so the box's state and the command always agree.
    connect(actions_[QStringLiteral("Legend")], &QAction::triggered, this, [this] { legend_->toggle(); });
    AddAction(bar, QStringLiteral("ShowRealValues"), QStringLiteral("Show real values"), nullptr);
    connect(actions_[QStringLiteral("ShowRealValues")], &QAction::triggered, this,
            [this] { realVal_->toggle(); });
    bar = newBar("Menu Bar");
    AddAction(bar, QStringLiteral("Print1"), QStringLiteral("Print"), &TOscilloscope::PrintBtnClick);
    AddAction(bar, QStringLiteral("dxBarButton16"), QStringLiteral("Printer configuration"), nullptr);
    connect(actions_[QStringLiteral("dxBarButton16")], &QAction::triggered, this, [this] {
        QPrinter printer;
        ExecPrintDialog(printer, this);
    });
    auto* exportAction = AddAction(bar, QStringLiteral("Export1"), QStringLiteral("Export trend"), nullptr);
    auto* exportMenu = new QMenu(this);
    connect(exportMenu->addAction(QStringLiteral("&Enhanced Metafile (*.WMF)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Metafile); });
    connect(exportMenu->addAction(QStringLiteral("Bitmap (*.BMP)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Bitmap); });
    connect(exportMenu->addAction(QStringLiteral("JPEG File (*.JPG)")), &QAction::triggered, this,
            [this] { ExportPicture(PictureFormat::Jpeg); });
    // With InstantPopup, a click opens the format menu at once instead of running the action.
    exportAction->setMenu(exportMenu);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(exportAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    AddAction(bar, QStringLiteral("CopytoClipboard1"), QStringLiteral("Copy to clipboard"), nullptr);
    connect(actions_[QStringLiteral("CopytoClipboard1")], &QAction::triggered, this,
            [this] { QApplication::clipboard()->setImage(ChartImage(Chart()->size())); });
    AddAction(bar, QStringLiteral("SelectColors"), QStringLiteral("Change colors"),
              &TOscilloscope::SelectColorsClick);
    bar = newBar("Signals");
    // Commands that open a page of the settings below the chart.
    struct PageCommand {
        const char* name;
        const char* text;
        int page;
    };
    // page is the index in pages_ that the command shows.
    for (const PageCommand& c : {PageCommand{"Trigger1", "Triggering", 2}, PageCommand{"LineWidth", "Change line width", 3},
                                 PageCommand{"SignalScaling", "Set scaling", 1},
                                 PageCommand{"YAxisRange", "Set Y-Axis range", 4}}) {
        connect(AddAction(bar, QLatin1String(c.name), QLatin1String(c.text), nullptr), &QAction::triggered, this,
                [this, page = c.page] { pages_->setCurrentIndex(page); });
    }
    AddAction(bar, QStringLiteral("DemoMode"), QStringLiteral("Demo mode"), &TOscilloscope::DemoModeClick);
    bar = newBar("Network");
    AddAction(bar, QStringLiteral("DigitalOperator1"), QStringLiteral("Keypad"), &TOscilloscope::KeypadClick);
    AddAction(bar, QStringLiteral("ScanNetwork1"), QStringLiteral("Scan network "),
              &TOscilloscope::ScanNetwClick);
    AddAction(bar, QStringLiteral("NetworkTree1"), QStringLiteral("Show network"), nullptr);
    connect(actions_[QStringLiteral("NetworkTree1")], &QAction::triggered, this, [] {
        // Each hook is called only when one is set.
        if (Hooks().showNetworkTree) Hooks().showNetworkTree();
    });
    bar = newBar("Help");
    AddAction(bar, QStringLiteral("dxBarButton31"), QStringLiteral("Help"), nullptr);
    connect(actions_[QStringLiteral("dxBarButton31")], &QAction::triggered, this, [] {
        if (Hooks().showHelp) Hooks().showHelp(QStringLiteral("TrendRecorder"));
    });
    AddAction(bar, QStringLiteral("dxBarButton41"), QStringLiteral("Exit"), &TOscilloscope::ExitClick);
    style->setParent(bars); // freed after the bars that use it
    return bars;
}

} // namespace voradi
