#include "model/shell_hooks.h"

namespace voradi {

std::function<void(const QString&)> MainCaptionHook;

void SetMainCaption(const QString& caption) {
    if (MainCaptionHook) MainCaptionHook(caption);
}

} // namespace voradi
