/*
 * Holds popup names as compile-time strings, so code that picks a popup and code that acts on the
 * name can share one spelling.
 */
#pragma once

namespace pev {

// The popups the battle pass opens by name.
struct BattlePassPopupNames {
    static constexpr const char* MainPopup = "Screen_BattlePass";
    static constexpr const char* InfoPopup = "Screen_BattlePass_Info";
    static constexpr const char* ReminderPopup = "Popup_BattlePass_Reminder";
    static constexpr const char* FinishedReminderPopup = "Popup_BattlePass_Finished_Reminder";
    static constexpr const char* StartPopup = "Popup_BattlePass_Start";
    // Differs from PurchaseCompleteScreen only in the prefix, "Popup_" against "Screen_", so match
    // the whole string.
    static constexpr const char* PurchasePopup = "Popup_BattlePass_Purchase";
    static constexpr const char* PurchaseForPlayOnPopup = "Popup_BattlePass_PurchaseForPlayOn";
    static constexpr const char* FinishedPopup = "Popup_BattlePass_Finished";
    // The value starts with "Screen_" although the constant ends in Popup; don't infer the prefix
    // from the constant's name.
    static constexpr const char* FinishedUnclaimedRewardsPopup =
        "Screen_BattlePass_UnclaimedRewards";
    static constexpr const char* PurchaseCompleteScreen = "Screen_BattlePass_Purchase";
    static constexpr const char* BonusBankClaimScreen = "Screen_BattlePass_BonusBank";
};

}  // namespace pev
