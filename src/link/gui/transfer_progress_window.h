// The "Data Transfer" window: title line, progress bar and Abort button of a running parameter
// transfer. Not modal: the transfer shows it, updates it after every entry and hides it at the
// end while its waits keep processing events. Registers itself as the transfer's progress view.
#pragma once

#include "link/transfer_progress.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TransferProgressWindow;
}

namespace voradi {

class TransferProgressWindow : public QWidget, public TransferProgressView {
    Q_OBJECT
public:
    explicit TransferProgressWindow(QWidget* parent = nullptr);
    ~TransferProgressWindow() override;

    // TransferProgressView
    void ShowInFront() override;
    void HideWindow() override;
    void SetTitle(const QString& text) override;
    void SetProgress(int percent, const QString& valueText, const QString& name) override;

    // For tests and callers that inspect the window.
    QString Title() const;
    int BarPosition() const;
    QString EntryName() const;
    QString EntryValue() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AskAfterDeactivation();

    std::unique_ptr<Ui::TransferProgressWindow> ui_;
    bool centred_ = false;
};

// The progress window while it is shown, else nullptr. It stays on top of the program's windows,
// so a box or dialog shown meanwhile belongs to it (and stays on top too), or it would be hidden.
QWidget* VisibleTransferWindow();

} // namespace voradi
