// The settings that the welcome screen and the small start-up dialogs write, and what their
// choices mean: the welcome screen's "Show welcome screen" box, "Start using program" on the
// first start, the default voltage class and the drive initialisation variants.
#pragma once

#include <cstdint>

namespace voradi {

// The welcome screen closes (in any way): its "Show welcome screen" box goes to SETUP/PRG/L4.
void StoreShowWelcome(bool show);

// "Start using program": the first start is over (SETUP/PRG/NV1KQZR := 0); the default-class
// dialog follows in its class mode (DefaultClassMode := 1).
void StartUsingProgram();

// Accept of the default-class dialog: the class goes to SETUP/PRG/L24 and is in force at once
// (Motor50Hz, and the parameter defaults rebuilt for it when it changed).
void AcceptDefaultClass(bool motor50Hz);

// The Initialize choice of the default-class dialog: in class mode 0 for 50 Hz and 1 for 60 Hz;
// in the initialise mode, with Motor50Hz, 9..12 for options 1..4, without it 7 or 8 for options 1
// and 2; -1 for an option that the mode does not offer.
int32_t InitVariantFor(uint16_t classMode, bool fiftyHzSelected, int option, bool motor50Hz);

} // namespace voradi
