#pragma once

#include <string>

namespace pev {

// The popup and bar names of the lose chain for the current level's difficulty: the normal
// name or its "_Hard" / "_SuperHard" edition. The level-end subsystem implements them from
// its hard-level lists.
class IHardLevelNameVariant {
  public:
    virtual ~IHardLevelNameVariant() = default;
    // The name for the current level, asked at the moment the popup opens.
    virtual std::string SetLevelString() = 0;
    // The same choice where the opener hands its own popup name (the fallback for a state
    // that names none).
    virtual std::string SetLevelString(const std::string& popup) = 0;
};

// "Popup_RetryLevel".
class IHardLevelRetryVariant : public IHardLevelNameVariant {};
// "Bar_PlayOn_OutOfMove_Rewarded".
class IHardLevelOutOfMovesPlayonVariant : public IHardLevelNameVariant {};
// "Bar_PlayOn_TimeOut_Rewarded".
class IHardLevelTimeOutPlayonVariant : public IHardLevelNameVariant {};
// "Bar_PlayOn_OutOfMove".
class IHardLevelPlayOnOutOfSpaceVariant : public IHardLevelNameVariant {};
// "Bar_PlayOn_TimeOut".
class IHardLevelPlayOnTimeOutVariant : public IHardLevelNameVariant {};
// The game-lite play-on bar; the opener passes "Bar_GameLitePlayOn" as its fallback.
class IHardLevelPlayOnVariant : public IHardLevelNameVariant {};

}  // namespace pev
