// Texts of the group editors and their binder, verbatim.
#pragma once

namespace voradi::msg {

inline constexpr const char* kEditTagZero = "LIST TAG NUMBER = 0";
inline constexpr const char* kComboTagZero = "TAG NUMBER = 0";
inline constexpr const char* kNotListType = "Parameter not of List Type! = NO : ";
inline constexpr const char* kNotListTypeTag = " TAG NO : ";
inline constexpr const char* kNoItemInList = "No item in list, set enable to false! = NO : ";
inline constexpr const char* kListSettingDisabled = "PARAMETER SETTING DISABLED : ";
inline constexpr const char* kConfirmProgramChange =
    "Settings will now be changed in program memory!, Continue?";
inline constexpr const char* kMonitorParameter =
    "This is a monitor parameter and can not be changed.\rUse the online monitoring function in this "
    "program to view this parameter.";
inline constexpr const char* kNoAdvancedPermission =
    "You currently do not have permission to edit/transmit parameter in the advanced parameter "
    "group.\rCheck the \"Edit/View advanced parameters\" checkbox to enable this feature.";
inline constexpr const char* kEditorGoOnline = "You are currently OFFLINE!, would you like to go ONLINE?";
inline constexpr const char* kPrinterUnavailable = "The selected printer is currently unavailable.";
inline constexpr const char* kHelpTopic = "Drive_Parameters";

// A value outside its limits when it is stored: "Parameter Bn-01 Acceleration Time 1 out of
// range!\rAllowed range: 0.0 to 6000.0 sec." (see RangeMessage).
inline constexpr const char* kRangePrefix = "Parameter ";
inline constexpr const char* kRangeMiddle = " out of range!\rAllowed range: ";

// Binder boxes: "TAG NUMBER GROUP " + group code + one of these.
inline constexpr const char* kTagGroup = "TAG NUMBER GROUP ";

} // namespace voradi::msg

namespace voradi::msg {

// Node choice of the group editor commands (with a blank before the first "!").
inline constexpr const char* kGroupNetworkNotScanned =
    "Network has not been scanned !, would you like to scan the Drive Network now?\rNOTE: It is not possible "
    "to use this feature when the Drive Network has not been scanned.";

} // namespace voradi::msg
