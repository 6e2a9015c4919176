// Help topics, the PDF documents and the web links of the main window.
//
// Help is a set of HTML pages shipped inside the program, one per topic ("<topic>.htm"); the help
// window shows them (Hooks().showHelp). Documents are PDF files in the program's folder, opened
// with the desktop's viewer. The names of the documents come from the settings and are only
// taken as bare "*.pdf" names: a name with a path separator or ".." is refused, so a setting can
// never make the program open a file elsewhere.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace voradi {

// The program's web site (the about box and "Visit us on the web") is set in the settings, under
// the program settings key (kKeySetup), value "WEB/ADDRESS". The program ships without one: no
// link is shown, and "Visit us on the web" says that no address is set.
inline constexpr char kWebSiteValue[] = "WEB/ADDRESS";

// The web site's address as set in the settings (empty: none).
QString WebSiteAddress();

// An address the program hands to the browser: a valid https address with a host.
bool IsWebLink(const QString& address);

// The page of a help topic inside the program ("qrc:/help/Keypad.htm"); an empty URL for a
// topic name that is not a plain word (letters, digits, "_").
QUrl HelpTopicUrl(const QString& topic);

// Opens the help window at the topic. Callers: the main window and every window with a help
// button.
void GetHelp(const QString& topic);

// A bare PDF file name: no path separator, no "..", not hidden, ending in ".pdf" (any case).
bool IsAllowedDocumentName(const QString& name);

// The folder the documents are opened from (the program folder).
QString DocumentFolder();

// How the program hands a file or web address to the desktop (QDesktopServices::openUrl in the
// program; tests replace it). Returns false when the desktop could not open it.
std::function<bool(const QUrl&)>& ExternalUrlOpener();
bool OpenExternalUrl(const QUrl& url);

// Opens a document of the program folder with the desktop's PDF viewer and logs
// "PDF File opened: <path>". A refused name, a missing file or no viewer: a message box and
// nothing else.
void OpenPdfDocument(const QString& name);

// "User manual (PDF)": the manual named in the settings.
void OpenManual();

// Opens a web address of the program (only https addresses are handed to the browser).
void OpenWebLink(const QString& address);

} // namespace voradi
