/*
 * Builds the help window: a top-level widget holding a text browser and Contents, Back and Forward
 * buttons. ShowTopic turns a topic into a resource URL and checks that the page exists before
 * showing it. The browser does not follow links itself, so every click goes through Open, which
 * keeps resource links inside the window and hands all others to OpenWebLink. ShowHelpWindow
 * reuses one window per parent and raises it.
 */
#include "shell/gui/help_window.h"

#include "shell/help_documents.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in a file-scope function;
// each construction of a window calls it again.
static void InitHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace voradi {

// Qt::Window makes this a separate top-level window even when it has a parent, and the parent
// still deletes it.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    InitHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("VO Radi Help"));
    resize(640, 520);
    browser_ = new QTextBrowser(this);
    // With link following off, every click arrives at Open through anchorClicked.
    browser_->setOpenLinks(false);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    // Both buttons stay disabled until the browser reports history through backwardAvailable and
    // forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(QStringLiteral("contents")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::Open);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

void THelpWindow::ShowTopic(const QString& topic) {
    const QUrl page = HelpTopicUrl(topic);
    // An empty URL means the topic is unknown. Otherwise a path such as "/help/contents.htm" is
    // checked as ":/help/contents.htm" in the resource system, so a missing page shows the note
    // instead of a blank browser.
    if (page.isEmpty() || !QFile::exists(QLatin1Char(':') + page.path())) {
        browser_->setHtml(QStringLiteral("<h2>Help</h2><p>There is no help page for the topic \"%1\".</p>"
                                         "<p><a href=\"qrc:/help/contents.htm\">Help contents</a></p>")
                              .arg(topic.toHtmlEscaped()));
        return;
    }
    browser_->setSource(page);
}

void THelpWindow::Open(const QUrl& url) {
    // A relative link such as "other.htm" is resolved against the current page, giving a full qrc
    // URL before its scheme is tested.
    const QUrl target = browser_->source().resolved(url);
    if (target.scheme() == QLatin1String("qrc")) {
        // A link that holds only a fragment, such as "#top", scrolls within the current page
        // instead of loading it again.
        if (url.hasFragment() && url.path().isEmpty())
            browser_->scrollToAnchor(url.fragment());
        else
            browser_->setSource(target);
        return;
    }
    OpenWebLink(target.toString());
}

void ShowHelpWindow(QWidget* owner, const QString& topic) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = owner;
    // Only direct children are searched, so a help window that belongs to another window inside
    // this parent is not reused.
    auto* window = parent ? parent->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new THelpWindow(parent);
        // A window with a parent is deleted with that parent and only hides when closed, so the
        // next call can show it again.
        if (!parent) window->setAttribute(Qt::WA_DeleteOnClose); // nobody else frees it
    }
    window->ShowTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace voradi
