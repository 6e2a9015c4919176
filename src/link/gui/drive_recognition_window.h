// "Automatic drive recognition" (TWinV): shows the drive type and firmware found by the drive
// identity read; its check box turns the window off for the next reads (program option L12).
// Registers itself as the drive services' recognition view.
#pragma once

#include "link/drive_services.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TWinV;
}

namespace voradi {

class TWinV : public QDialog, public DriveRecognitionView {
    Q_OBJECT
public:
    explicit TWinV(QWidget* parent = nullptr);
    ~TWinV() override;

    // DriveRecognitionView
    void SetFirmwareText(const QString& text) override;
    void SetDriveTypeText(const QString& text) override;
    void ShowModal() override;
    void CloseIfOpen() override;

    QString DriveTypeLabel() const;
    QString FirmwareLabel() const;

    void CloseBClick();

private:
    std::unique_ptr<Ui::TWinV> ui_;
};

} // namespace voradi
