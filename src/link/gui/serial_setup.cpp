/*
 * Runs the modal communications setup window, which edits the global Comm settings, programs and
 * reopens the serial port, and can test one station or search stations 1..31. When the window
 * opens, FormShow fills the controls from Comm and takes a snapshot of Comm, the port settings,
 * the online state and the watchdog interval. Accept checks the station, copies the controls into
 * Comm, reprograms and reopens the port and saves the settings; Cancel puts the snapshot back.
 * Test and the search also write control values into Comm and reopen the port, and busy_ keeps
 * Accept, Cancel, Esc and the close box from acting while they run.
 */
#include "link/gui/serial_setup.h"

#include "ui_serial_setup.h"

#include "link/comm_messages.h"
#include "link/comm_port.h"
#include "link/comm_settings.h"
#include "link/comm_setup_hook.h"
#include "link/link_port.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/gui/form_scaling.h"
#include "model/ticks.h"
#include "model/user_interface.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>

#include <algorithm>

namespace voradi {
namespace {

// The number in a digit-only edit; -1 when it is empty (or not a number).
int EditNumber(const QLineEdit* edit) {
    // Surrounding blanks are ignored, e.g. " 12 " gives 12.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : -1;
}

void Warn(const char* text) {
    // Beeps first, then shows a modal warning with an OK button.
    Ui().Beep();
    ShowMessage(BoxKind::Warning, QString::fromLatin1(text), Buttons::Ok);
}

} // namespace

TSerialsetup::TSerialsetup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TSerialsetup>()) {
    ui_->setupUi(this);
    ScaleFormToScreen(this, 96);
    InstallFatalExceptionHandler(QLatin1String(kProgramAborted));
    setModal(true);
    // RX flashes green, TX flashes red.
    ui_->RXLIGHT->SetColor(QColor(0, 200, 0));
    ui_->TXLIGHT->SetColor(QColor(230, 40, 40));

    // Digit-only edits: other keys are dropped with a beep, pasted text is refused.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    // The validator refuses non-digits without a sound; the event filter adds the beep and the
    // range checks when focus leaves an edit.
    for (QLineEdit* edit : {ui_->Address, ui_->BaseAddress, ui_->RESPONSE, ui_->TRANSMIT_DELAY}) {
        edit->setValidator(digits);
        edit->installEventFilter(this);
    }

    connect(ui_->OkBtn, &QPushButton::clicked, this, &TSerialsetup::OKBTNClick);
    connect(ui_->CANCEL, &QPushButton::clicked, this, &TSerialsetup::CANCELClick);
    connect(ui_->TestCom, &QPushButton::clicked, this, &TSerialsetup::TestComClick);
    connect(ui_->Automatic, &QPushButton::clicked, this, &TSerialsetup::AutomaticClick);
    connect(ui_->AbortScan, &QPushButton::clicked, this, &TSerialsetup::AbortscanClick);
    connect(ui_->HELP, &QPushButton::clicked, this, &TSerialsetup::HELPClick);
    // activated fires only on the user's choice, not on setCurrentIndex from
    // SetControlsFromGlobals, so filling the controls does not overwrite the delay edits.
    connect(ui_->BAUDR, &QComboBox::activated, this, &TSerialsetup::BAUDRChange);
    connect(ui_->ECHOB, &QCheckBox::clicked, this, &TSerialsetup::ECHOBClick);
    connect(ui_->USB, &QCheckBox::clicked, this, &TSerialsetup::USBClick);

    // A request that finds the port closed opens this window, and so do the main window's
    // commands (ShowCommSetupWindow). Shown by a request that found the port closed:
    // that request has sent nothing and ends when the window closes, so the window's Test and
    // station search may use the line.
    SetCommSetupHook([this] {
        RequestsAllowedInside allowed;
        if (!isVisible()) exec();
    });
    SetCommSetupWindowHook([this] {
        // The main window's commands open the window without RequestsAllowedInside.
        if (!isVisible()) exec();
    });
}

TSerialsetup::~TSerialsetup() {
    // Both hooks capture this window, so they are cleared before it is gone.
    SetCommSetupHook({});
    SetCommSetupWindowHook({});
}

// --- showing the window -----------------------------------------------------------------------

void TSerialsetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are set when the window opens, not when it is activated again (a message box
    // of its own re-activates it, and must not undo what the user is testing).
    if (!event->spontaneous()) FormShow();
}

void TSerialsetup::FormShow() {
    // Load_baud runs before SetControlsFromGlobals, which reads Comm.
    Load_baud();
    SetControlsFromGlobals();
    // The medium and type radios of the settings (the others unchecked: they are exclusive).
    QRadioButton* media[] = {ui_->SER1, ui_->SER2, ui_->SER3, ui_->SER4};
    // A medium above 3 selects the last radio, SER4.
    media[std::min<int>(Comm.ConnectionMedium, 3)]->setChecked(true);
    switch (Comm.ConnectionType) {
    case 1:
        ui_->RS422L->setChecked(true);
        break;
    case 2:
        ui_->RS485L->setChecked(true);
        break;
    default:
        ui_->RS232L->setChecked(true);
        break;
    }
    // The echo expectation follows the saved setting until Test, Accept or the search changes it.
    Link.EchoPresent = Comm.EchoBack;

    // Snapshot restored by Cancel: all of Comm as it was when the window opened.
    inForce_ = Comm;
    inForcePort_ =
        Link.PortOpen == 1 && AttachedTransport() ? AttachedTransport()->Settings() : SettingsFromComm();
    // Online counts only when the port is open as well.
    wasOnline_ = Link.IsOnline == 1 && Link.PortOpen == 1;
    inForceWatchdog_ = LinkClock::Instance().WatchdogInterval();
}

void TSerialsetup::FillPortList(const QString& current) {
    QStringList devices;
    QHash<QString, QString> descriptions;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString device = info.systemLocation();
        // A device listed twice by the system appears once.
        if (devices.contains(device)) continue;
        devices << device;
        QStringList about;
        if (!info.description().isEmpty()) about << info.description();
        if (!info.manufacturer().isEmpty()) about << info.manufacturer();
        if (!info.serialNumber().isEmpty()) about << info.serialNumber();
        descriptions.insert(device, about.join(QStringLiteral(", ")));
    }
    // Sorted before the prepend, so a current port missing from the system stays at the top.
    devices.sort();
    // A saved port that is absent now (an unplugged adapter, for example) is still listed, so it
    // remains selected.
    if (!current.isEmpty() && !devices.contains(current)) devices.prepend(current);
    ui_->Comport->clear();
    for (const QString& device : devices) {
        ui_->Comport->addItem(device);
        if (!descriptions.value(device).isEmpty())
            ui_->Comport->setItemData(ui_->Comport->count() - 1, descriptions.value(device), Qt::ToolTipRole);
    }
    ui_->Comport->setCurrentText(current);
}

void TSerialsetup::SetControlsFromGlobals() {
    // BAUDR has four entries; an index above 3 shows the last one.
    ui_->BAUDR->setCurrentIndex(std::min<int>(Comm.BaudRateIndex, 3));
    // At most four characters of the station address are shown.
    ui_->Address->setText(QString::number(Comm.StationAddress).left(4));
    ui_->BaseAddress->setText(QString::number(Comm.RegisterBaseOffset));
    ui_->RESPONSE->setText(QString::number(Comm.ResponseDelay));
    ui_->TRANSMIT_DELAY->setText(QString::number(Comm.TransmissionDelay));
    ui_->USB->setChecked(Comm.UsbConverter != 0);
    ui_->ECHOB->setChecked(Comm.EchoBack != 0);
    ui_->PARITY->setCurrentIndex(std::min<int>(Comm.ParityIndex, 2));
    // An empty PortName falls back on the name for the legacy PortIndex.
    FillPortList(Comm.PortName.isEmpty() ? LegacyPortName(Comm.PortIndex) : Comm.PortName);
    // E.g. StopBits 2 gives index 1; any value other than 1 or 2 gives index 0, one stop bit.
    ui_->STOPBITS->setCurrentIndex(Comm.StopBits == 1 || Comm.StopBits == 2 ? Comm.StopBits - 1 : 0);
    ui_->DATAFORMAT->setCurrentIndex(Comm.DataBits == 7 ? 1 : 0);
}

// --- reading the controls ---------------------------------------------------------------------

QString TSerialsetup::ChosenPort() const {
    const QString device = ui_->Comport->currentText().trimmed();
    // An empty port box falls back on the name for the legacy PortIndex.
    return device.isEmpty() ? LegacyPortName(Comm.PortIndex) : device;
}

void TSerialsetup::TakePortChoice() {
    Comm.PortName = ChosenPort();
    const int legacy = LegacyPortIndex(Comm.PortName);
    // A name without a legacy index leaves PortIndex as it was.
    if (legacy >= 0) Comm.PortIndex = static_cast<uint16_t>(legacy);
}

void TSerialsetup::TakeDelayEdits() {
    // Out of range (or empty): 10 ms for both.
    const int response = EditNumber(ui_->RESPONSE);
    Comm.ResponseDelay = ResponseDelayValid(response) ? response : 10;
    const int transmission = EditNumber(ui_->TRANSMIT_DELAY);
    Comm.TransmissionDelay = TransmissionDelayValid(transmission) ? transmission : 10;
}

int TSerialsetup::StopBitsFromControls() const {
    // Index 0 gives one stop bit, index 1 gives two.
    return ui_->STOPBITS->currentIndex() + 1;
}
int TSerialsetup::DataBitsFromControls() const {
    // Index 0 gives 8 data bits; any other index gives 7.
    return ui_->DATAFORMAT->currentIndex() != 0 ? 7 : 8;
}

SerialSettings TSerialsetup::PortSettingsFromControls(int stopBits, int dataBits) const {
    SerialSettings s;
    s.PortName = ChosenPort();
    // The baud rate is read from the entry's text, e.g. "9600" gives 9600.
    s.BaudRate = ui_->BAUDR->currentText().toInt();
    // No selection (-1) counts as the first parity entry.
    s.ParityIndex = std::max(0, ui_->PARITY->currentIndex());
    s.StopBits = stopBits;
    s.DataBits = dataBits;
    return s;
}

void TSerialsetup::TakeConnectionRadios() {
    // With no medium or type radio checked, both become 0.
    Comm.ConnectionMedium = ui_->SER2->isChecked()   ? 1
                            : ui_->SER3->isChecked() ? 2
                            : ui_->SER4->isChecked() ? 3
                                                     : 0;
    Comm.ConnectionType = ui_->RS422L->isChecked() ? 1 : ui_->RS485L->isChecked() ? 2 : 0;
}

void TSerialsetup::ReopenPort(int pauseTicks) {
    // The pause follows only a close, giving the line time before it is opened again; a closed
    // port opens at once.
    if (Link.PortOpen == 1) {
        CloseCommPort();
        DelayTicks(static_cast<uint16_t>(pauseTicks));
    }
    OpenCommPort();
}

// --- Accept and Cancel --------------------------------------------------------------------------

void TSerialsetup::OKBTNClick() {
    // A station outside 1..31 is refused: the window stays open with the user's other edits.
    const int station = EditNumber(ui_->Address);
    // The station is checked before any Comm field changes, so a refusal leaves Comm as it was.
    if (!StationAddressValid(station)) {
        Warn(msg::kAddressRange);
        ui_->Address->setText(QString::number(Comm.StationAddress));
        ui_->Address->setFocus();
        return;
    }

    Comm.BaudRateIndex = static_cast<uint16_t>(std::max(0, ui_->BAUDR->currentIndex()));
    Comm.StationAddress = static_cast<uint16_t>(station);
    Comm.UsbConverter = ui_->USB->isChecked() ? 1 : 0;
    Comm.EchoBack = ui_->ECHOB->isChecked() ? 1 : 0;
    Comm.ParityIndex = static_cast<uint16_t>(std::max(0, ui_->PARITY->currentIndex()));
    TakePortChoice();
    Comm.StopBits = static_cast<uint16_t>(StopBitsFromControls());
    Comm.DataBits = static_cast<uint16_t>(DataBitsFromControls());
    TakeDelayEdits();

    // The port and the watchdog are programmed before the reopen, so the port opens with the new
    // settings.
    ProgramPort(PortSettingsFromControls(Comm.StopBits, Comm.DataBits));
    ProgramWatchdog();
    ReopenPort(20);

    // Answering No keeps the window open with the new values already in Comm; Cancel would restore
    // the snapshot.
    if (Link.PortOpen == 0) {
        if (ShowMessage(BoxKind::Error, QString::fromLatin1(msg::kPortNotOpenedIgnore), Buttons::YesNo) !=
            Answer::Yes)
            return;
        // Yes accepts the settings without an open port and logs that the link is offline.
        LogEvent(QString::fromLatin1(msg::kOfflineInvalidPort));
    }

    // The radios are taken only after the port question, so a No keeps Comm's previous medium and
    // type.
    TakeConnectionRadios();
    Link.EchoPresent = Comm.EchoBack;
    if (Link.PortOpen == 1) {
        switch (Comm.ConnectionType) {
        case 0:
            LogEvent(QString::fromLatin1(msg::kOnlineSingleDrive));
            break;
        case 1:
            LogEvent(QString::fromLatin1(msg::kOnlineRs422));
            break;
        case 2:
            LogEvent(QString::fromLatin1(msg::kOnlineRs485));
            break;
        default:
            LogEvent(QString::fromLatin1(msg::kOnlineSerialSetup));
            break;
        }
    }
    // The new settings are saved before the window closes.
    Save_baud();
    accept();
}

void TSerialsetup::CANCELClick() {
    if (busy_) return;
    // Discards what Test, the station search or a refused Accept took from the controls, and
    // puts the port back as it was when the window opened.
    Comm = inForce_;
    // The watchdog interval goes back to the value FormShow recorded.
    LinkClock::Instance().SetWatchdogInterval(inForceWatchdog_);
    RestorePortInForce();
    QDialog::reject();
    TakeConnectionRadios();
    Link.EchoPresent = Comm.EchoBack;
}

void TSerialsetup::RestorePortInForce() {
    // The snapshot settings are programmed first, so any reopen below uses them.
    ProgramPort(inForcePort_);
    const bool open = Link.PortOpen == 1 && AttachedTransport() && AttachedTransport()->IsOpen();
    // Not online when the window opened: a port that Test or Accept opened is closed again.
    if (!wasOnline_) {
        if (open) CloseCommPort();
        return;
    }
    if (open) {
        const SerialSettings now = AttachedTransport()->Settings();
        // An open port that already has the snapshot's five settings is left alone; any
        // difference, or a closed port, means a reopen.
        if (now.PortName == inForcePort_.PortName && now.BaudRate == inForcePort_.BaudRate &&
            now.ParityIndex == inForcePort_.ParityIndex && now.StopBits == inForcePort_.StopBits &&
            now.DataBits == inForcePort_.DataBits)
            return;
    }
    ReopenPort(20);
}

void TSerialsetup::reject() {
    // Esc works as Cancel; the window cannot be left while the test or the search runs.
    if (!busy_) CANCELClick();
}

void TSerialsetup::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// --- Test and the station search ----------------------------------------------------------------

void TSerialsetup::SetLights(bool on) {
    lightsOn_ = on;
    // The earlier connection is removed first, so each arrival flashes RX only once.
    if (rxConnection_) disconnect(rxConnection_);
    if (on && AttachedTransport())
        rxConnection_ =
            connect(AttachedTransport(), &SerialTransport::DataArrived, ui_->RXLIGHT, &StatusLight::Flash);
    if (!on) {
        ui_->RXLIGHT->SetOn(false);
        ui_->TXLIGHT->SetOn(false);
    }
}

void TSerialsetup::TestComClick() {
    if (busy_) return;
    // busy_ is set first, so Cancel, Esc, the close box and repeated clicks do nothing during the
    // test.
    busy_ = true;
    ui_->PBAR1->setValue(0);
    ui_->PERC->setText(QStringLiteral("0 %"));
    Link.EchoPresent = Comm.EchoBack;
    for (QWidget* w : {static_cast<QWidget*>(ui_->OkBtn), static_cast<QWidget*>(ui_->Automatic),
                       static_cast<QWidget*>(ui_->CANCEL), static_cast<QWidget*>(ui_->HELP)})
        w->setEnabled(false);

    // Test takes the port controls, delays, USB and echo into Comm, but not the station or the
    // baud index.
    Comm.StopBits = static_cast<uint16_t>(StopBitsFromControls());
    Comm.DataBits = static_cast<uint16_t>(DataBitsFromControls());
    Comm.UsbConverter = ui_->USB->isChecked() ? 1 : 0;
    Comm.EchoBack = ui_->ECHOB->isChecked() ? 1 : 0;
    TakeDelayEdits();
    ProgramPort(PortSettingsFromControls(Comm.StopBits, Comm.DataBits));
    ProgramWatchdog();
    ui_->TestCom->setEnabled(false);

    ReopenPort(20);

    if (Link.PortOpen == 1) {
        // The station comes from the edit; an empty edit probes station 0.
        const auto station = static_cast<uint8_t>(std::max(0, EditNumber(ui_->Address)));
        SetLights(true);
        // Ten reads, each success adding 10 %; the first failure stops the test, e.g. a failure on
        // the fourth read leaves 30 %.
        for (int i = 1; i <= 10; ++i) {
            ui_->TXLIGHT->Flash();
            uint16_t value = 0;
            if (!ReadRegister(station, RegLinkTest, value)) break;
            ui_->PERC->setText(QStringLiteral("%1 %").arg(i * 10));
            ui_->PBAR1->setValue(i * 10);
        }
        SetLights(false);
    }

    // TestCom, disabled above, is enabled again with the rest.
    for (QWidget* w : {static_cast<QWidget*>(ui_->OkBtn), static_cast<QWidget*>(ui_->CANCEL),
                       static_cast<QWidget*>(ui_->Automatic), static_cast<QWidget*>(ui_->TestCom),
                       static_cast<QWidget*>(ui_->HELP)})
        w->setEnabled(true);
    busy_ = false;
}

void TSerialsetup::AutomaticClick() {
    if (busy_) return;
    busy_ = true;
    // Clears an abort left from an earlier search.
    AbortScanRequested = 0;
    // The search expects the echo for every connection type but the single drive.
    Link.EchoPresent = ui_->RS232L->isChecked() ? 0 : 1;
    for (QWidget* w : {static_cast<QWidget*>(ui_->OkBtn), static_cast<QWidget*>(ui_->CANCEL),
                       static_cast<QWidget*>(ui_->Automatic), static_cast<QWidget*>(ui_->HELP)})
        w->setEnabled(false);
    ui_->AbortScan->setEnabled(true);
    // The edit is disabled because the loop writes each probed station into it.
    ui_->Address->setEnabled(false);

    Comm.UsbConverter = ui_->USB->isChecked() ? 1 : 0;
    Comm.EchoBack = ui_->ECHOB->isChecked() ? 1 : 0;
    TakeDelayEdits();
    // The search programs the port with Comm.StopBits and always 8 data bits.
    ProgramPort(PortSettingsFromControls(Comm.StopBits, 8));
    ProgramWatchdog();
    ui_->TestCom->setEnabled(false);

    ReopenPort(10);

    int found = 0;
    if (Link.PortOpen == 1) {
        for (int station = 1; station <= 31; ++station) {
            // Abort is checked once per station before its probe; the edit then shows 31, unless a
            // drive was found earlier.
            if (AbortScanRequested == 1) {
                ui_->Address->setText(QStringLiteral("31"));
                break;
            }
            uint16_t value = 0;
            ui_->TXLIGHT->Flash();
            // The quiet read lets a silent station pass, so the search moves on to the next
            // address.
            if (ReadRegisterQuiet(static_cast<uint8_t>(station), RegLinkTest, value)) {
                found = station;
                ui_->Address->setText(QString::number(station));
                const QString text = QString::fromLatin1(msg::kDriveFoundAt) + QString::number(station) +
                                     QLatin1Char('\r') + QString::fromLatin1(msg::kContinueSearching);
                // No ends the search at this station; Yes goes on with the next address.
                if (ShowMessage(BoxKind::Confirmation, text, Buttons::YesNo) != Answer::Yes) break;
            } else {
                // An unanswered address is shown too, as the search's progress.
                ui_->Address->setText(QString::number(station));
            }
        }
    } else {
        Ui().Beep();
        ShowMessage(BoxKind::Error, QString::fromLatin1(msg::kPortIsNotOpen), Buttons::Ok);
        ui_->PERC->clear();
    }
    // The last drive found wins, e.g. drives at 3 and 7, Yes at 3 and No at 7 leave 7 in the edit;
    // found is at most 31, so two characters suffice.
    if (found > 0) ui_->Address->setText(QString::number(found).left(2));

    for (QWidget* w : {static_cast<QWidget*>(ui_->OkBtn), static_cast<QWidget*>(ui_->CANCEL),
                       static_cast<QWidget*>(ui_->TestCom), static_cast<QWidget*>(ui_->Automatic),
                       static_cast<QWidget*>(ui_->HELP)})
        w->setEnabled(true);
    // AbortScan is usable only while the search runs.
    ui_->AbortScan->setEnabled(false);
    ui_->Address->setEnabled(true);
    busy_ = false;
}

void TSerialsetup::AbortscanClick() {
    // The search loop reads the flag before it probes the next station.
    AbortScanRequested = 1;
}

// --- other controls -------------------------------------------------------------------------------

void TSerialsetup::BAUDRChange() {
    // Delays follow the chosen baud index, e.g. index 3 sets a transmission delay of 1; the
    // response delay always becomes 25.
    static const char* const delays[] = {"3", "2", "2", "1"};
    // A missing selection (-1) is clamped to index 0.
    const int index = std::clamp(ui_->BAUDR->currentIndex(), 0, 3);
    ui_->TRANSMIT_DELAY->setText(QString::fromLatin1(delays[index]));
    ui_->RESPONSE->setText(QStringLiteral("25"));
}

void TSerialsetup::ECHOBClick() {
    // Taken into Comm at once; Cancel restores the snapshot.
    Comm.EchoBack = ui_->ECHOB->isChecked() ? 1 : 0;
}

void TSerialsetup::USBClick() {
    // Flushes the open transport; nothing happens when the port is closed.
    if (Link.PortOpen == 1 && AttachedTransport()) AttachedTransport()->Flush();
}

void TSerialsetup::HELPClick() {
    emit HelpRequested(QStringLiteral("Communication_Setup"));
}

void TSerialsetup::AddressExit() {
    // An invalid address brings a warning and the edit goes back to Comm's station.
    if (StationAddressValid(EditNumber(ui_->Address))) return;
    Warn(msg::kAddressRangeExit);
    ui_->Address->setText(QString::number(Comm.StationAddress));
}

void TSerialsetup::RESPONSEEnter() {
    if (ResponseDelayValid(EditNumber(ui_->RESPONSE))) return;
    Warn(msg::kResponseDelayRange);
    ui_->RESPONSE->setText(QString::number(Comm.ResponseDelay));
}

void TSerialsetup::TRANSMIT_DELAYEnter() {
    if (TransmissionDelayValid(EditNumber(ui_->TRANSMIT_DELAY))) return;
    Warn(msg::kTransmissionDelayRange);
    ui_->TRANSMIT_DELAY->setText(QString::number(Comm.TransmissionDelay));
}

void TSerialsetup::BaseAddressExit() {
    bool ok = false;
    const int value = ui_->BaseAddress->text().toInt(&ok);
    // Accepts -32767..32768; a refusal shows the warning without the beep the other edits give.
    if (ok && value <= 32768 && value >= -32767) return;
    ShowMessage(BoxKind::Warning, QString::fromLatin1(msg::kBaseAddressRange), Buttons::Ok);
    ui_->BaseAddress->setText(QString::number(Comm.RegisterBaseOffset));
}

bool TSerialsetup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A printable non-digit is consumed with a beep; Backspace, Delete and the arrows carry no
        // printable text and pass through.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
            Ui().Beep();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible() && !busy_) {
        // Leaving the edit for another control of this window (not a box taking the focus).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // These checks are skipped while the test or search runs and while the window is hidden.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ui_->Address)
                AddressExit();
            else if (watched == ui_->RESPONSE)
                RESPONSEEnter();
            else if (watched == ui_->TRANSMIT_DELAY)
                TRANSMIT_DELAYEnter();
            else if (watched == ui_->BaseAddress)
                BaseAddressExit();
        }
    }
    // Every other event goes on to the watched edit as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace voradi
