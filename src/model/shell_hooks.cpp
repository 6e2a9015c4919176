/*
 * Keeps the last caption given to SetMainCaption in a function-local static and passes each one to
 * MainCaptionHook when one is installed.
 */
#include "model/shell_hooks.h"

namespace voradi {

std::function<void(const QString&)> MainCaptionHook;

namespace {
QString& LastCaption() {
    static QString caption;
    return caption;
}
} // namespace

void SetMainCaption(const QString& caption) {
    LastCaption() = caption;
    if (MainCaptionHook) MainCaptionHook(caption);
}

QString MainCaption() {
    return LastCaption();
}

} // namespace voradi
