// "Search for parameter(s)" (TSearchIt): asks for the text to search for in the parameter names,
// offering fixed suggestions and the last search text. Lives for the whole run; the main
// window's search command shows it modally (Hooks().showSearchDialog) and then reads
// SearchAccepted and LastSearchText.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SearchIt;
}

class QComboBox;

namespace voradi {

class TSearchIt : public QDialog {
    Q_OBJECT
public:
    explicit TSearchIt(QWidget* parent = nullptr);
    ~TSearchIt() override;

    QComboBox* SearchBox() const;
    void PRGBUTTONClick();  // "&Search" and Enter in the box
    void F3OKClick();       // "&Close"
    void reject() override; // Escape and the title bar: as Close

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::SearchIt> ui_;
};

} // namespace voradi
