// The about box (TAboutBox): the program's picture, its maker, version and web site. Created for
// each showing ("About"), modal.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

namespace voradi {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    ::Ui::AboutBox& Form() { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::AboutBox> ui_;
};

} // namespace voradi
