// The keypad warning: shown before the keypad opens online while the program setting asks for it
// (KeypadWarning). Its box "Do not display this warning" turns the warning off: stored by Close,
// for this run only when the window is closed otherwise.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace voradi {

class TWarning : public QDialog {
    Q_OBJECT
public:
    explicit TWarning(QWidget* parent = nullptr);

    QCheckBox* ShowDialog = nullptr;
    QPushButton* CloseB = nullptr;

    void CloseBClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

// Shows the warning modally when KeypadWarning is 1.
void ShowKeypadWarningIfAsked(QWidget* parent);

} // namespace voradi
