// The "Communications Setup" window (Serialsetup): connection type, port and line settings,
// timing, station address with the automatic station search, the link test, and Accept/Cancel.
// Shown modally by the main window's serial setup command, the wizard and the editors, and by
// the link when a request finds the port closed.
#pragma once

#include "link/serial_transport.h"
#include "model/state.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TSerialsetup;
}

class QLineEdit;

namespace voradi {

class TSerialsetup : public QDialog {
    Q_OBJECT
public:
    explicit TSerialsetup(QWidget* parent = nullptr);
    ~TSerialsetup() override;

    // Handlers (public so the main window and tests can run them as the buttons do).
    void OKBTNClick();
    void CANCELClick();
    void TestComClick();
    void AutomaticClick();
    void AbortscanClick();
    void BAUDRChange();
    void ECHOBClick();
    void USBClick();
    void HELPClick();

    // True while the link test or the station search runs.
    bool IsBusy() const { return busy_; }
    uint8_t AbortScanRequested = 0;

    Ui::TSerialsetup& Controls() { return *ui_; }

signals:
    // The help topic of the window ("Communication_Setup").
    void HelpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    void FormShow();
    void FillPortList(const QString& current);
    void SetControlsFromGlobals();
    QString ChosenPort() const;
    void TakePortChoice();
    void TakeDelayEdits();
    SerialSettings PortSettingsFromControls(int stopBits, int dataBits) const;
    int StopBitsFromControls() const;
    int DataBitsFromControls() const;
    void TakeConnectionRadios();
    void RestorePortInForce();
    void ReopenPort(int pauseTicks);
    void SetLights(bool on);

    // Leaving one of the checked edits.
    void AddressExit();
    void RESPONSEEnter();
    void TRANSMIT_DELAYEnter();
    void BaseAddressExit();

    std::unique_ptr<Ui::TSerialsetup> ui_;
    bool busy_ = false;
    bool lightsOn_ = false;
    QMetaObject::Connection rxConnection_;

    // The link as it was when the window was shown: Cancel puts it back.
    CommSettings inForce_;
    SerialSettings inForcePort_;
    bool wasOnline_ = false;
    int inForceWatchdog_ = 10;
};

} // namespace voradi
