/*
 * Opens help topics, PDF documents and web links, each only after a check. Help goes to
 * Hooks().showHelp, or a not-available message is shown. A PDF must be a plain .pdf file name that
 * exists in the program folder, and a web link must be https with a host. Every external opening
 * goes through ExternalUrlOpener, a replaceable function that defaults to
 * QDesktopServices::openUrl, and each refusal or failure shows its own message.
 */
#include "shell/help_documents.h"

#include "model/event_log.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/help_messages.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace voradi {

QUrl HelpTopicUrl(const QString& topic) {
    // One to 64 letters, digits or underscores; anything else, such as "a/b" or an empty topic,
    // gives an empty QUrl.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!word.match(topic).hasMatch()) return {};
    return QUrl(QStringLiteral("qrc:/help/%1.htm").arg(topic));
}

void GetHelp(const QString& topic) {
    if (Hooks().showHelp)
        Hooks().showHelp(topic);
    else
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNotAvailableYet));
}

bool IsAllowedDocumentName(const QString& name) {
    // Refuses path separators, "..", colons and leading dots, so the name can only be a single
    // file inside the document folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")) || name.contains(QLatin1Char(':')) ||
        name.startsWith(QLatin1Char('.')))
        return false;
    // Control characters below 0x20, such as a tab or a newline, refuse the name.
    for (QChar c : name)
        if (c.unicode() < 0x20) return false;
    // At least one character must come before the extension; for example, "a.PDF" passes.
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && name.size() > 4;
}

QString DocumentFolder() {
    return Folders.ProgramFolder;
}

std::function<bool(const QUrl&)>& ExternalUrlOpener() {
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

bool OpenExternalUrl(const QUrl& url) {
    // An emptied opener counts as a failure instead of being called.
    return ExternalUrlOpener() && ExternalUrlOpener()(url);
}

void OpenPdfDocument(const QString& name) {
    if (!IsAllowedDocumentName(name)) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kDocumentNameRefused) + name);
        return;
    }
    const QString path = QDir(DocumentFolder()).filePath(name);
    const QFileInfo file(path);
    // isFile also refuses a folder whose name ends in .pdf.
    if (!file.exists() || !file.isFile()) {
        ShowMessage(BoxKind::Error, QLatin1String(msg::kPdfNotFound));
        return;
    }
    if (!OpenExternalUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNoPdfViewer));
        return;
    }
    // Logged only once the opener has accepted the URL.
    LogEvent(QLatin1String(msg::kPdfOpened) + path);
}

void OpenManual() {
    OpenPdfDocument(Folders.ManualFileName);
}

QString WebSiteAddress() {
    return SettingsStore(QLatin1String(kKeySetup)).ReadString(QLatin1String(kWebSiteValue)).trimmed();
}

bool IsWebLink(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void OpenWebLink(const QString& address) {
    // A blank address gets its own message before the https check.
    if (address.trimmed().isEmpty()) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNoLinkTarget));
        return;
    }
    if (!IsWebLink(address)) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kLinkNotSecure) + address);
        return;
    }
    if (!OpenExternalUrl(QUrl(address, QUrl::StrictMode))) ShowMessage(BoxKind::Warning, QLatin1String(msg::kLinkNotOpened) + address);
}

} // namespace voradi
