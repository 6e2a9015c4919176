// "Drive Setup Selection" (TCTRLMETH): the drive rating and firmware lists with Scan Drive, Accept
// and Cancel. The logic is in shell/drive_setup.h; this window shows its lists and buttons and
// calls its handlers. It also installs the main window's drive selection hooks.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TCTRLMETH;
}

namespace voradi {

class TCTRLMETH : public QDialog {
    Q_OBJECT
public:
    explicit TCTRLMETH(QWidget* parent = nullptr);
    ~TCTRLMETH() override;

    // Shows the window modally.
    void ShowModal();

    // Refills both lists from FirmwareList and DriveTypeList and shows the positions.
    void Refresh();

    void CTRLOKClick();
    void CANCELClick();
    void SCANDRIVEClick();
    void HELPClick();

    // Opens a help topic (empty = no help available).
    std::function<void(const QString& topic)> showHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // Esc and closing: Cancel

private:
    std::unique_ptr<Ui::TCTRLMETH> ui_;
    bool refreshing_ = false;
};

} // namespace voradi
