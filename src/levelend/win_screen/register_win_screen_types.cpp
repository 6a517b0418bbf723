/*
 * Describes the win screen's components to the injection registry: the multiplier bar's parts, the
 * reveal steps with their runner, the exit buttons and the screen itself. The templates hold field
 * lists shared by several types, so a call spells out only what a type adds. Names and field keys
 * are plain strings, so renaming a C++ member does not change its key.
 */
#include "levelend/win_screen/register_win_screen_types.h"

#include "levelend/win_screen/basic_ticks.h"
#include "levelend/win_screen/game_win_screen_buttons.h"
#include "levelend/win_screen/rewarded_multiplier.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"

namespace pev {

namespace {

// The member pointer is resolved separately for each T, so the types need only a member of this
// name that can be reached from here, not a common base.
template <class T>
void RegisterContainer(const char* name) {
    di::RegisterComponent<T>(name).Field("_tmpText", &T::_tmpText);
}

// Both controller variants must offer all seven members under these names; a T that lacks one
// fails to compile.
template <class T>
void RegisterController(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("_rewardedArrow", &T::_rewardedArrow)
        .Field("startPos", &T::startPos)
        .Field("centerPos", &T::centerPos)
        .Field("endPos", &T::endPos)
        .Field("RewardedMultiplierContainers", &T::RewardedMultiplierContainers)
        .Field("coinMultipyButtonText", &T::coinMultipyButtonText)
        .Field("duration", &T::duration);
}

template <class T>
void RegisterWatchButton(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("_rewardedMultiplierController", &T::_rewardedMultiplierController)
        .Field("rewardedButtonController", &T::rewardedButtonController);
}

// Returns the registration so that callers can chain a step's own fields after the shared delay.
// The delay member is inherited, so its pointer has the type of a BasicTickBase member, not of a T
// member.
template <class T>
engine::TypeRegistration<T> RegisterStep(const char* name) {
    return di::RegisterComponent<T>(name).Field("delay", &T::delay);
}

}  // namespace

void RegisterWinScreenTypes() {
    RegisterContainer<RewardedMultiplierContainerVared3A>("RewardedMultiplierContainerVared3A");
    RegisterContainer<RewardedMultiplierContainer>("RewardedMultiplierContainer");
    RegisterController<RewardedMultiplierControllerVared3A>("RewardedMultiplierControllerVared3A");
    RegisterController<RewardedMultiplierController>("RewardedMultiplierController");
    RegisterWatchButton<RewardedAdGameWinMultiplierButtonVared3A>(
        "RewardedAdGameWinMultiplierButtonVared3A");
    RegisterWatchButton<RewardedAdGameWinMultiplierButton>("RewardedAdGameWinMultiplierButton");

    // The runner is not a step and has no delay, so it is registered directly instead of through
    // RegisterStep. Its tickList comes from the controller base, and the order of that list is the
    // order of the reveal.
    di::RegisterComponent<BasicTickControllerGameWin>("BasicTickControllerGameWin")
        .Field("tickList", &BasicTickControllerGameWin::tickList);
    RegisterStep<BasicTickOpenTitleAndPlayAnimation>("BasicTickOpenTitleAndPlayAnimation")
        .Field("animator", &BasicTickOpenTitleAndPlayAnimation::animator);
    RegisterStep<BasicTickOpenCoinAndRewarded>("BasicTickOpenCoinAndRewarded")
        .Field("standartRewarded", &BasicTickOpenCoinAndRewarded::standartRewarded)
        .Field("coinParent", &BasicTickOpenCoinAndRewarded::coinParent)
        .Field("barRewarded", &BasicTickOpenCoinAndRewarded::barRewarded);
    RegisterStep<BasicTickOpenGem>("BasicTickOpenGem")
        .Field("gemImage", &BasicTickOpenGem::gemImage);
    RegisterStep<BasicTickOpenStarRewarded>("BasicTickOpenStarRewarded")
        .Field("starRewarded", &BasicTickOpenStarRewarded::starRewarded);
    RegisterStep<BasicTickCheckAndOpenLevelReach>("BasicTickCheckAndOpenLevelReach")
        .Field("levelReachBarObject", &BasicTickCheckAndOpenLevelReach::levelReachBarObject);
    RegisterStep<BasicTickCheckAndOpenStarReach>("BasicTickCheckAndOpenStarReach")
        .Field("starReachBarObject", &BasicTickCheckAndOpenStarReach::starReachBarObject);
    // The enable field lets one step type work both ways: true switches its object on, false
    // switches it off. The key "Object" has a capital letter here, while the scale step below uses
    // "object".
    RegisterStep<BasicTickOpenObject>("BasicTickOpenObject")
        .Field("Object", &BasicTickOpenObject::Object)
        .Field("enable", &BasicTickOpenObject::enable);
    RegisterStep<BasicTickOpenObjectWithScale>("BasicTickOpenObjectWithScale")
        .Field("object", &BasicTickOpenObjectWithScale::object);
    // Adds no field, since the shared delay is all that this step works with.
    RegisterStep<BasicTickOpenTapToContuneText>("BasicTickOpenTapToContuneText");

    // The two load buttons need no fields: they find the button on their own object in Awake, and
    // everything else is injected.
    di::RegisterComponent<GameWinScreenLoadMapButton>("GameWinScreenLoadMapButton");
    di::RegisterComponent<GameWinScreenLoadNextLevelButton>("GameWinScreenLoadNextLevelButton");
    using TapToContinue = GameWinTapToContinueButtonListener;
    // The _button member is not declared in the listener itself but comes from its base class.
    di::RegisterComponent<TapToContinue>("GameWinTapToContinueButtonListener")
        .Field("_button", &TapToContinue::_button)
        .Field("defaultContent", &TapToContinue::defaultContent)
        .Field("levelReachClaimContent", &TapToContinue::levelReachClaimContent)
        .Field("starReachClaimContent", &TapToContinue::starReachClaimContent)
        .Field("nextScene", &TapToContinue::nextScene);
    di::RegisterComponent<GameWinScreenUI>("GameWinScreenUI")
        .Field("shouldLoadNextLevel", &GameWinScreenUI::shouldLoadNextLevel)
        .Field("tapToContinueButton", &GameWinScreenUI::tapToContinueButton)
        .Field("animator", &GameWinScreenUI::animator);
}

}  // namespace pev
