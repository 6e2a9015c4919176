// The "Program setup" window: the program options as check boxes. It reads every option when it
// is created (at program start), shows them, and writes them only when the user accepts.
#pragma once

#include <QDialog>

#include <memory>

class QAbstractButton;

namespace Ui {
class ProgramSetup;
}

namespace voradi {

class TPSetup : public QDialog {
    Q_OBJECT
public:
    explicit TPSetup(QWidget* parent = nullptr);
    ~TPSetup() override;

    QAbstractButton* Box(const char* value) const; // "L1".."L50"
    QString ScanNodeText() const;

    void SpeedButton1Click(); // Accept
    void SpeedButton2Click(); // Cancel

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToScreen();
    void StackColumns();
    void FormShow();
    void L5Click(bool checked);
    void SCANNODEExit();

    std::unique_ptr<::Ui::ProgramSetup> ui_;
    bool shownL1_ = false;
    bool finishedShowing_ = false;
    bool sized_ = false;
};

} // namespace voradi
