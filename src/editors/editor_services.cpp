#include "editors/editor_services.h"

#include "shell/shell_hooks.h"

namespace voradi {

EditorServices& EditorLink() {
    static EditorServices services;
    return services;
}

void ConnectEditorServices() {
    EditorServices& s = EditorLink();
    // The main window installs its hooks after this runs: look them up at each call.
    s.ShowCommSetup = [] {
        if (Hooks().showSerialSetup) Hooks().showSerialSetup();
    };
    s.ShowNetworkingBar = [](bool visible) {
        if (Hooks().setNetworkBarVisible) Hooks().setNetworkBarVisible(visible);
    };
}

} // namespace voradi
