/*
 * Runs the drive network scan in a modal window and shows the scanned stations as a tree from
 * which a command can pick one. The scan window starts RunNetworkScan from a zero-delay timer
 * after its first show, feeds the node display and progress bar through a NetworkScanView, and
 * closes only when the scan returns. Cancel, Esc and the close box all set Link.NetworkScanCancel.
 * The node picker is one long-lived window (NWT) whose behaviour follows NodePickerMode:
 * SelectNetworkNode sets mode 1 and reads PickedNode after exec, while ShowNetworkTree sets mode
 * 0.
 */
#include "link/gui/network_windows.h"

#include "link/link_messages.h"
#include "link/network_scan.h"
#include "model/gui/form_scaling.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voradi {

TNWT* NWT = nullptr;
// 1 shows Select node and lets clicks pick a station; 0 is the read-only tree. It is set before
// exec and read by showEvent and the click handlers.
uint8_t NodePickerMode = 0;
int32_t PickedNode = -1;

namespace {

// The pixel density the windows' sizes are given for; ScaleFormToScreen scales from it.
constexpr int kDesignPpi = 96;

} // namespace

// --- the scan window ----------------------------------------------------------------------------

TNETWSCAN::TNETWSCAN(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NETWSCAN"));
    setWindowTitle(QStringLiteral("Drive Network"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Node Address:")));
    display_ = new QLCDNumber(3);
    display_->setObjectName(QStringLiteral("NodeAddressDisplay"));
    display_->setSegmentStyle(QLCDNumber::Filled);
    display_->setStyleSheet(QStringLiteral("color: rgb(0, 200, 0); background: black;"));
    display_->setMinimumSize(90, 40);
    row->addWidget(display_);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Maximum Node to Scan:")));
    maxNode_ = new QLabel;
    maxNode_->setObjectName(QStringLiteral("LabelMaxNode"));
    row->addWidget(maxNode_);
    row->addStretch(1);
    v->addLayout(row);
    progress_ = new QProgressBar;
    progress_->setTextVisible(false);
    v->addWidget(progress_);
    state_ = new QLabel(QLatin1String(msg::ScanWaiting));
    state_->setObjectName(QStringLiteral("ScanState"));
    v->addWidget(state_);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"));
    cancel_->setObjectName(QStringLiteral("ESCCANCEL"));
    cancel_->setToolTip(QStringLiteral("Cancel operation"));
    connect(cancel_, &QPushButton::clicked, this, &TNETWSCAN::ESCCANCELClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    v->addLayout(buttons);
    ScaleFormToScreen(this, kDesignPpi);
}

void TNETWSCAN::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show (the window restored by the system) or a second show must not start
    // another scan; started_ stays true for the window's life.
    if (event->spontaneous() || started_) return;
    started_ = true;
    // Clears any cancel request left from an earlier scan before this one starts.
    Link.NetworkScanCancel = 0;
    // The zero-delay timer lets the show finish and the window paint before the scan runs inside
    // Timer1Timer.
    QTimer::singleShot(0, this, &TNETWSCAN::Timer1Timer);
}

void TNETWSCAN::Timer1Timer() {
    // The station count is clamped to 1..31, e.g. 40 scans up to 31 and 0 scans station 1; the
    // progress bar ends at that station.
    const int last = std::clamp(Options.MaxScanNodes, 1, 31);
    progress_->setMaximum(last);
    maxNode_->setText(QString::number(last));
    display_->display(0);
    NetworkScanView view;
    view.showStation = [this](int station) {
        display_->display(station);
        progress_->setValue(station);
    };
    view.information = [](const QString& text) { ShowMessage(BoxKind::Plain, text); };
    // While running_ is set, Cancel and the close box only request a stop; they do not close the
    // window.
    running_ = true;
    RunNetworkScan(view);
    running_ = false;
    // Only now is the line free again: the window stays up (modal) until the last probe ended.
    if (Link.NetworkScanCancel == 1)
        QDialog::reject();
    else
        accept();
}

void TNETWSCAN::ESCCANCELClick() {
    Link.NetworkScanCancel = 1;
    Link.NetworkScanComplete = 0;
    if (!started_ || !running_) {
        // Nothing probes (yet, or any more): the scan sees the request at once.
        if (!started_) QDialog::reject();
        return;
    }
    // The station being probed may take up to a second more; the window says so and closes when
    // the scan has stopped.
    state_->setText(QLatin1String(msg::ScanStopping));
    // Cancel is disabled so further clicks do nothing while the last probe finishes.
    cancel_->setEnabled(false);
}

void TNETWSCAN::reject() {
    ESCCANCELClick(); // Esc and the window's close ask the scan to stop
}

void TNETWSCAN::closeEvent(QCloseEvent* event) {
    // A close while the scan runs is refused and turned into a cancel request; the window closes
    // when the scan returns.
    if (running_) {
        event->ignore();
        ESCCANCELClick();
        return;
    }
    QDialog::closeEvent(event);
}

void ScanDriveNetwork(QWidget* parent) {
    // The main window's commands stay blocked until the scan window has closed.
    const uint8_t busy = Link.CommBusy;
    Link.CommBusy = 1;
    {
        // The block destroys the window before CommBusy is restored.
        TNETWSCAN window(parent);
        window.exec();
    }
    Link.CommBusy = busy;
}

// --- the node picker ----------------------------------------------------------------------------

TNWT::TNWT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NWT"));
    setWindowTitle(QStringLiteral("Network Tree"));
    resize(360, 420);
    auto* v = new QVBoxLayout(this);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("NETWORK"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    select_ = new QPushButton(QStringLiteral("&Select node"));
    select_->setObjectName(QStringLiteral("SelectDrive"));
    select_->setToolTip(QStringLiteral("Select drive on network"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setToolTip(QStringLiteral("Close network tree"));
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(close);
    v->addLayout(buttons);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { NETWORKItemClicked(item); });
    // A click beside every item leaves no station chosen.
    tree_->viewport()->installEventFilter(this);
    connect(select_, &QPushButton::clicked, this, &TNWT::SelectDriveClick);
    connect(close, &QPushButton::clicked, this, &TNWT::CloseButtonClick);
    ScaleFormToScreen(this, kDesignPpi);
}

void TNWT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Mode 0 puts back the title that SelectNetworkNode overwrites.
    if (NodePickerMode == 0) setWindowTitle(QStringLiteral("Network Tree"));
    select_->setVisible(NodePickerMode == 1);
    // The tree is rebuilt from PresentStations at every show, so it reflects the last scan; no
    // station is picked at the start.
    tree_->clear();
    PickedNode = -1;
    auto* root = new QTreeWidgetItem(tree_, QStringList{QLatin1String(kNetworkRoot)});
    for (int station : PresentStations()) {
        // Each station is a child of the root, with its firmware line (cut to 29 characters) as
        // its own child.
        auto* node = new QTreeWidgetItem(root, QStringList{StationNodeText(station, 37)});
        new QTreeWidgetItem(node, QStringList{FirmwareNodeText(station).left(29)});
    }
    root->setExpanded(true);
}

bool TNWT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // itemAt returns null for a press on empty space below or beside the items.
        if (!tree_->itemAt(mouse->position().toPoint())) {
            tree_->setCurrentItem(nullptr);
            tree_->clearSelection();
            PickedNode = -1;
        }
    }
    // The press is not consumed, so the tree still handles it.
    return QDialog::eventFilter(watched, event);
}

void TNWT::NETWORKItemClicked(QTreeWidgetItem* item) {
    // Reset first, so a null item or a click in read-only mode leaves nothing picked.
    PickedNode = -1;
    if (!item) return;
    // The clicked item becomes the current one, which SelectDriveClick reads.
    if (tree_->currentItem() != item) tree_->setCurrentItem(item);
    if (NodePickerMode != 1) return;
    PickedNode = PickedStationOfText(item->text(0));
}

void TNWT::SelectDriveClick() {
    // The station is the one highlighted now, however the highlight got there (click or keys).
    QTreeWidgetItem* current = tree_->currentItem();
    // A current item that is no longer selected counts as no choice.
    PickedNode = current && current->isSelected() ? PickedStationOfText(current->text(0)) : -1;
    // A station of 0 or below counts as none and is stored as -1.
    if (PickedNode <= 0) {
        PickedNode = -1;
        ShowMessage(BoxKind::Information, QStringLiteral("Please select Network node first!"));
        return;
    }
    accept();
}

void TNWT::CloseButtonClick() {
    reject();
}

void TNWT::reject() {
    // Close and Esc pick nothing: only Select node chooses a station.
    PickedNode = -1;
    QDialog::reject();
}

void CreateNetworkTreeWindow(QWidget* parent) {
    if (!NWT) {
        NWT = new TNWT(parent);
        // Clears NWT when the window is destroyed, so later calls find no window.
        QObject::connect(NWT, &QObject::destroyed, [] { NWT = nullptr; });
    }
}

int SelectNetworkNode() {
    PickedNode = -1;
    // Mode 1 is set before the window check, so it is set even when there is no window.
    NodePickerMode = 1;
    // Without a picker window nothing can be picked.
    if (!NWT) return -1;
    NWT->setWindowTitle(QStringLiteral("Select Network Node"));
    NWT->exec();
    // Set by SelectDriveClick; Close and Esc leave -1.
    return PickedNode;
}

void ShowNetworkTree() {
    NodePickerMode = 0;
    // Without a window nothing is shown.
    if (NWT) NWT->exec();
}

} // namespace voradi
