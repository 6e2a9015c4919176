// Texts of the quick setup wizard and its command, verbatim.
#pragma once

namespace voradi::msg {

inline constexpr const char* kQuickSetupCaption = "Quick Setup ";
inline constexpr const char* kQuickSetupActivated = "Quick setup activated";
inline constexpr const char* kQuickSetupHelpTopic = "QuickSetup";

inline constexpr const char* kQsTransferAsk = "Settings will now be transfered to program memory!, Continue?";
inline constexpr const char* kQsTransferred =
    "Settings have been transfered to program memory!\r\rWould you like to exit the Quick Setup Screen?";
inline constexpr const char* kQsExitAsk = "Would you like to exit the Quick Setup Screen?";
inline constexpr const char* kQsSaveAsk =
    "Settings will be transfered to program memory and saved to disk!, Continue?";

// The command while offline.
inline constexpr const char* kQsSelectModel = "Please select a model for the Quick Setup in the next screen.";
inline constexpr const char* kQsGoOnline = "You are currently OFFLINE!, would you like to go ONLINE?";
inline constexpr const char* kQsCreateOffline = "Would you like to create a Quick Setup File Offline?";

// Binder boxes: "TAG NUMBER GROUP An FIELD NOT FOUND!" and the like (editor_messages.h).

} // namespace voradi::msg
