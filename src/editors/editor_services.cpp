#include "editors/editor_services.h"

namespace voradi {

EditorServices& EditorLink() {
    static EditorServices services;
    return services;
}

void ConnectEditorServices() {
}

} // namespace voradi
