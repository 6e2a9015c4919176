/*
 * Returns the one hook table for the whole program, made on its first use.
 */
#include "shell/shell_hooks.h"

namespace voradi {

ShellHooks& Hooks() {
    static ShellHooks hooks;
    return hooks;
}

} // namespace voradi
