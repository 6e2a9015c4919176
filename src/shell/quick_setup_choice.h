// The quick setup command while offline: the quick setup selection (offline or online) and the
// questions that follow its choice before the wizard opens. The wizard's own command calls it.
#pragma once

namespace voradi {

// Shows the selection (Hooks().chooseQuickSetup; QuickSetupChoice := its choice), then:
// 0 cancel: false. 1 offline: "Please select a model ..." (OK/Abort), the drive setup selection;
// false when either was cancelled. 2 online: the offer to go online (Yes: the online switch,
// false when still offline), else the offer of an offline quick setup file with the drive setup
// selection. True when the wizard is to be shown.
bool OfflineQuickSetupSelection();

} // namespace voradi
