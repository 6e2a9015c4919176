/*
 * Connects the search dialog to the overview: AcceptSearch or CloseSearch set SearchAccepted while
 * the dialog is open. SearchCommand clears the mark, shows the dialog and starts SearchForIt only
 * when the mark is 1 afterwards. LastSearchText carries the text from the dialog to the search.
 */
#include "shell/parameter_search.h"

#include "model/event_log.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/help_messages.h"
#include "shell/main_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_messages.h"

namespace voradi {

void AcceptSearch(const QString& text) {
    Link.SearchAccepted = 1;
    Folders.LastSearchText = text;
}

void CloseSearch() {
    Link.SearchAccepted = 0;
}

// The log line, keyword and mode 9 are set before the busy test, so a search made while busy is
// still logged and remembered.
void SearchForIt() {
    LogEvent(QString::fromLatin1(msg::kParameterSearchFor).arg(Folders.LastSearchText));
    Link.OverviewKeyword = Folders.LastSearchText;
    Link.OverviewMode = 9;
    if (IsCommBusy()) return;
    if (Hooks().showParametersForKeyword)
        Hooks().showParametersForKeyword(Folders.LastSearchText);
    else
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNotAvailableYet));
}

void SearchCommand() {
    // Cleared first so that only an AcceptSearch during this dialog starts a search, not a mark
    // left from an earlier one.
    Link.SearchAccepted = 0;
    if (!Hooks().showSearchDialog) {
        ShowMessage(BoxKind::Information, QLatin1String(msg::kNotAvailableYet));
        return;
    }
    Hooks().showSearchDialog();
    if (Link.SearchAccepted == 1) SearchForIt();
}

} // namespace voradi
