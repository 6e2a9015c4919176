#include "model/gui/form_scaling.h"

namespace voradi {

void ScaleFormToScreen(QWidget* window, int designPpi) {
    // Qt has already scaled the window for its screen (see the header).
    (void)window;
    (void)designPpi;
}

} // namespace voradi
