// "Project Information" (TUserInformation) and "Report Information" (TUserInformation2): two
// modal dialogs that collect free text for files and printouts.
//
// Project Information edits the project name and user name (60 characters each) and up to 20
// lines of 80 characters; Accept and Close store what is shown, Cancel stores nothing. With
// UserInfoViewOnly set it offers only Close (the text stays editable).
//
// Report Information collects extra lines for the bottom of a printed report. Its text is kept
// in Info.ReportInfoText and offered again the next time; with ReportInfoViewOnly set the text
// is read-only and only Close is offered.
//
// Both text fields take at most 1600 characters. The dialogs are created for each use (through
// the dialog seam) and leave the fatal-error ending text in force as the windows created at
// start-up set it.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UserInformation;
class UserInformation2;
} // namespace Ui

class QPlainTextEdit;

namespace voradi {

inline constexpr int kInformationTextLimit = 1600;

class TUserInformation : public QDialog {
    Q_OBJECT
public:
    explicit TUserInformation(QWidget* parent = nullptr);
    ~TUserInformation() override;

    // The fields from the project information, and back (names cut to 60 characters, the
    // first 20 lines cut to 80, further lines dropped).
    void LoadProjectInformation();
    void StoreProjectInformation();

    void OKBTNClick();
    void CANCELClick();
    void reject() override; // Escape and the window's close button: as Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::UserInformation> ui_;
};

class TUserInformation2 : public QDialog {
    Q_OBJECT
public:
    explicit TUserInformation2(QWidget* parent = nullptr);
    ~TUserInformation2() override;

    void OKBTNClick();
    void CANCELClick();
    void reject() override; // as Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void KeepText();
    std::unique_ptr<::Ui::UserInformation2> ui_;
};

// Keeps a text field within limit characters, however the text arrives (typing, pasting).
void LimitPlainText(QPlainTextEdit* edit, int limit);

} // namespace voradi
