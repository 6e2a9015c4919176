/*
 * Shows the headless drive setup state as a modal dialog. Refresh copies the lists' positions and
 * enabled marks into the widgets, and user actions go straight to the DriveSetup handlers, which
 * call Refresh back through Changed. The constructor installs the main window's drive selection
 * hooks and the destructor clears them, so the hooks work only while this window exists. The
 * refreshing_ flag keeps the widgets' own index changes during Refresh from being taken as user
 * choices.
 */
#include "shell/gui/drive_setup_window.h"

#include "ui_drive_setup.h"

#include "model/gui/form_scaling.h"
#include "model/state.h"
#include "shell/drive_setup.h"
#include "shell/shell_hooks.h"

#include <QComboBox>
#include <QPushButton>

namespace voradi {
namespace {

constexpr char kHelpTopic[] = "Selecting_drive_type";

} // namespace

TCTRLMETH::TCTRLMETH(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TCTRLMETH>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    setModal(true);
    connect(ui_->CtrlOK, &QPushButton::clicked, this, &TCTRLMETH::CTRLOKClick);
    connect(ui_->Cancel, &QPushButton::clicked, this, &TCTRLMETH::CANCELClick);
    connect(ui_->ScanDrive, &QPushButton::clicked, this, &TCTRLMETH::SCANDRIVEClick);
    connect(ui_->Help, &QPushButton::clicked, this, &TCTRLMETH::HELPClick);
    // currentIndexChanged also fires for clear, addItem and setCurrentIndex; the guard lets only
    // the user's changes through.
    connect(ui_->DriveType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_) DriveSetupSelectDriveType(index);
    });
    connect(ui_->FLASHNO, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_) DriveSetupSelectFirmware(index);
    });
    // Set before DriveSetupFormCreate, so the positions it selects reach the widgets.
    DriveSetup().Changed = [this] { Refresh(); };
    DriveSetupFormCreate();

    ShellHooks& h = Hooks();
    h.showDriveSelection = [this] { ShowModal(); };
    h.scanDrive = [] { return scandriveprocedure(1); };
    h.adoptScannedDrive = [] { Transfer_ScanData_to_Table(); };
    // Scans the drive the way the window's button does, then Accept applies the positions the scan
    // left in the lists.
    h.scanAndAcceptDrive = [this] {
        SCANDRIVEClick();
        DriveSetupAccept();
    };
}

TCTRLMETH::~TCTRLMETH() {
    DriveSetup().Changed = nullptr;
    ShellHooks& h = Hooks();
    h.showDriveSelection = nullptr;
    h.scanDrive = nullptr;
    h.adoptScannedDrive = nullptr;
    h.scanAndAcceptDrive = nullptr;
}

void TCTRLMETH::ShowModal() {
    // An already open window is not run a second time.
    if (!isVisible()) exec();
}

void TCTRLMETH::Refresh() {
    refreshing_ = true;
    const DriveSetupLists& lists = DriveSetup();
    // A list is refilled only when its length differs from the model's count. An empty model entry
    // is skipped, so such a list stays shorter and is refilled on every Refresh.
    if (ui_->DriveType->count() != Model.DriveTypeCount) {
        ui_->DriveType->clear();
        for (int p = 0; p < Model.DriveTypeCount; ++p)
            if (const auto& e = Model.DriveTypeList[static_cast<size_t>(p)]) ui_->DriveType->addItem(e->Text);
    }
    if (ui_->FLASHNO->count() != Model.FirmwareCount) {
        ui_->FLASHNO->clear();
        for (int p = 0; p < Model.FirmwareCount; ++p)
            if (const auto& e = Model.FirmwareList[static_cast<size_t>(p)]) ui_->FLASHNO->addItem(e->Text);
    }
    // At most 12 and 8 rows drop down, and at least 1 even for an empty list.
    ui_->DriveType->setMaxVisibleItems(std::min(12, std::max(1, ui_->DriveType->count())));
    ui_->FLASHNO->setMaxVisibleItems(std::min(8, std::max(1, ui_->FLASHNO->count())));
    ui_->DriveType->setCurrentIndex(lists.DriveTypePosition);
    ui_->FLASHNO->setCurrentIndex(lists.FirmwarePosition);
    ui_->DriveType->setEnabled(lists.ControlsEnabled);
    ui_->FLASHNO->setEnabled(lists.ControlsEnabled && lists.FirmwareListEnabled);
    ui_->Help->setEnabled(lists.ControlsEnabled);
    ui_->CtrlOK->setEnabled(lists.ButtonsEnabled);
    ui_->Cancel->setEnabled(lists.ButtonsEnabled);
    ui_->ScanDrive->setEnabled(lists.ButtonsEnabled);
    refreshing_ = false;
}

void TCTRLMETH::showEvent(QShowEvent* event) {
    DriveSetupFormShow();
    QDialog::showEvent(event);
}

void TCTRLMETH::CTRLOKClick() {
    if (DriveSetupAccept()) accept();
}

void TCTRLMETH::CANCELClick() {
    DriveSetupCancel();
    QDialog::reject();
}

void TCTRLMETH::reject() {
    // Esc, or closing while a scan runs: only when Cancel is available.
    if (ui_->Cancel->isEnabled()) CANCELClick();
}

void TCTRLMETH::SCANDRIVEClick() {
    DriveSetupScanDrive();
}

void TCTRLMETH::HELPClick() {
    if (showHelp) showHelp(QLatin1String(kHelpTopic));
}

} // namespace voradi
