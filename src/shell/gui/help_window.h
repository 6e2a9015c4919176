// The help window: shows the program's help pages (one HTML page per topic, shipped inside the
// program) in a text browser with Contents, Back and Forward. Links between pages stay in the
// window; a web link goes to the browser (https only).
//
// One help window per owner: the main window's, or, while a modal window asks for help, one
// that belongs to that window (a separate window would be blocked by the modal one).
#pragma once

#include <QWidget>

class QTextBrowser;

namespace voradi {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the page of the topic (or a note that there is none).
    void ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return browser_; }

private:
    void Open(const QUrl& url);
    QTextBrowser* browser_ = nullptr;
};

// Shows the help at the topic in the help window of the active modal window, or of owner.
void ShowHelpWindow(QWidget* owner, const QString& topic);

} // namespace voradi
