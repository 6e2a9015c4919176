/*
 * Fills the editors' hook table with the program's real link, transfer and shell functions.
 * EditorLink hands out a single function-local static table, created on its first call.
 * ConnectEditorServices must run before the editors call any hook; it sets all nine of them.
 */
#include "editors/editor_services.h"

#include "link/drive_services.h"
#include "link/transfer.h"
#include "link/transfer_progress.h"
#include "model/state.h"
#include "shell/drive_setup.h"
#include "shell/help_documents.h"
#include "shell/shell_hooks.h"

namespace voradi {

EditorServices& EditorLink() {
    static EditorServices services;
    return services;
}

void ConnectEditorServices() {
    EditorServices& s = EditorLink();
    s.CheckDriveMatchesProject = [](int compare) { return CheckDriveMatchesProject(compare); };
    s.TransmitParameterGroups = [](char letter, char second, int mode, bool skipKva, bool skipSameClass) {
        // Each char becomes a one-character QString through fromLatin1, the form
        // TransmitParameterGroups takes.
        return TransmitParameterGroups(QString(QChar::fromLatin1(letter)), QString(QChar::fromLatin1(second)),
                                       mode, skipKva, skipSameClass);
    };
    s.TransmitSingleParameter = [](int row, int mode) { return TransmitSingleParameter(row, mode); };
    s.HideTransferWindow = [] { HideTransferWindow(); };
    // The abort flag is cleared by writing the link state directly; no function is called.
    s.ClearTransferAborted = [] { Link.TransferAborted = 0; };
    s.IsCustomVFPattern = [] { return IsCustomVFPattern(); };
    // The main window installs its hooks after this runs: look them up at each call.
    s.ShowCommSetup = [] {
        if (Hooks().showSerialSetup) Hooks().showSerialSetup();
    };
    s.GetHelp = [](const QString& topic) { GetHelp(topic); };
    // If the main window has not installed its hook yet, the request is silently ignored.
    s.ShowNetworkingBar = [](bool visible) {
        if (Hooks().setNetworkBarVisible) Hooks().setNetworkBarVisible(visible);
    };
}

} // namespace voradi
