/*
 * Lists popup and bar names as compile-time strings, one struct for each family and one member for
 * each difficulty. The structs share the same three member names, so a template can take any of
 * them as a type and read, for example, T::hardPopup without an object. Because the names are
 * plain text, the compiler does not notice when one differs from the name its popup is known by.
 */
#pragma once

namespace pev {

// The three editions of each popup or bar whose name depends on the level's difficulty.
// Most editions append "_Hard" / "_SuperHard"; the crown tutorial puts the word inside.
struct HardLevelPlay {
    static constexpr const char* normalPopup = "Popup_LevelPlay";
    static constexpr const char* hardPopup = "Popup_LevelPlay_Hard";
    static constexpr const char* superHardPopup = "Popup_LevelPlay_SuperHard";
};

// Appending a suffix to the normal name would give "Popup_CrownTutorialLevelPlay_Hard", which is
// not one of these names. The difficulty follows "Crown" instead, so all three have to be spelled
// out.
struct HardLevelCrownTutorial {
    static constexpr const char* normalPopup = "Popup_CrownTutorialLevelPlay";
    static constexpr const char* hardPopup = "Popup_CrownHardTutorialLevelPlay";
    static constexpr const char* superHardPopup = "Popup_CrownSuperHardTutorialLevelPlay";
};

struct HardLevelRetry {
    static constexpr const char* normalPopup = "Popup_RetryLevel";
    static constexpr const char* hardPopup = "Popup_RetryLevel_Hard";
    static constexpr const char* superHardPopup = "Popup_RetryLevel_SuperHard";
};

// The members still end in "Popup" although the names begin with "Bar_"; renaming them would break
// the shape this struct shares with the others.
struct HardLevelPrePlayAds {
    static constexpr const char* normalPopup = "Bar_PrePlayADS";
    static constexpr const char* hardPopup = "Bar_PrePlayADS_Hard";
    static constexpr const char* superHardPopup = "Bar_PrePlayADS_SuperHard";
};

struct HardLevelPlayOn {
    static constexpr const char* normalPopup = "Bar_PlayOn";
    static constexpr const char* hardPopup = "Bar_PlayOn_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_SuperHard";
};

// "_Rewarded" belongs to the base name, so the difficulty comes after it: "Bar_PlayOn" +
// "_Rewarded" + "_Hard".
struct HardLevelPlayOnRewarded {
    static constexpr const char* normalPopup = "Bar_PlayOn_Rewarded";
    static constexpr const char* hardPopup = "Bar_PlayOn_Rewarded_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_Rewarded_SuperHard";
};

// These are the rewarded bars, though the struct's name does not say so; the ones without a reward
// are in HardLevelPlayOnOutOfSpaceNames. The strings use the singular "OutOfMove".
struct HardLevelOutOfMoves {
    static constexpr const char* normalPopup = "Bar_PlayOn_OutOfMove_Rewarded";
    static constexpr const char* hardPopup = "Bar_PlayOn_OutOfMove_Rewarded_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_OutOfMove_Rewarded_SuperHard";
};

// Rewarded bars again: HardLevelPlayOnTimeOutNames has the same names without "_Rewarded".
struct HardLevelTimeOut {
    static constexpr const char* normalPopup = "Bar_PlayOn_TimeOut_Rewarded";
    static constexpr const char* hardPopup = "Bar_PlayOn_TimeOut_Rewarded_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_TimeOut_Rewarded_SuperHard";
};

// The play-on bars whose variants carry their names inline.
struct HardLevelPlayOnOutOfSpaceNames {
    // "OutOfSpace" appears only in the struct's name; the strings say "OutOfMove", so a search for
    // one will not find the other.
    static constexpr const char* normalPopup = "Bar_PlayOn_OutOfMove";
    static constexpr const char* hardPopup = "Bar_PlayOn_OutOfMove_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_OutOfMove_SuperHard";
};

struct HardLevelPlayOnTimeOutNames {
    static constexpr const char* normalPopup = "Bar_PlayOn_TimeOut";
    static constexpr const char* hardPopup = "Bar_PlayOn_TimeOut_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_TimeOut_SuperHard";
};

// The names are those of HardLevelOutOfMoves with "_StepTwo" placed before the difficulty:
// "Bar_PlayOn_OutOfMove_Rewarded" + "_StepTwo" + "_Hard". Adding the step after the difficulty
// would give a different name.
struct HardLevelPlayOnRewardedOutOfSpaceNames {
    static constexpr const char* normalPopup = "Bar_PlayOn_OutOfMove_Rewarded_StepTwo";
    static constexpr const char* hardPopup = "Bar_PlayOn_OutOfMove_Rewarded_StepTwo_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_OutOfMove_Rewarded_StepTwo_SuperHard";
};

// The same pattern applied to HardLevelTimeOut: the step comes after "_Rewarded" and before the
// difficulty.
struct HardLevelPlayOnRewardedTimeOutNames {
    static constexpr const char* normalPopup = "Bar_PlayOn_TimeOut_Rewarded_StepTwo";
    static constexpr const char* hardPopup = "Bar_PlayOn_TimeOut_Rewarded_StepTwo_Hard";
    static constexpr const char* superHardPopup = "Bar_PlayOn_TimeOut_Rewarded_StepTwo_SuperHard";
};

}  // namespace pev
