// The "Error Detected" dialog: shows a communication error and asks Retry, Abort or (where the
// operation allows it) Ignore. One instance for the run.
#pragma once

#include "model/user_interface.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TERRFORM;
}

namespace voradi {

class TERRFORM : public QDialog {
    Q_OBJECT
public:
    explicit TERRFORM(QWidget* parent = nullptr);
    ~TERRFORM() override;

    // Shows message (line breaks kept) modally. Closing the window without a button repeats
    // the last Retry or Abort answer of the run (Abort when there was none).
    CommErrorChoice Ask(const QString& message, bool allowIgnore);

    // The dialog's single instance (created on first use).
    static TERRFORM& Instance();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(CommErrorChoice choice);

    std::unique_ptr<::Ui::TERRFORM> ui_;
    std::optional<CommErrorChoice> choice_;
};

// What the program's dialog seam calls for UserInterface::CommError.
CommErrorChoice ShowCommErrorDialog(const QString& message, bool allowIgnore);

} // namespace voradi
