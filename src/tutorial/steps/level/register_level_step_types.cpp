/*
 * Fills the injection registry with the level tutorial steps, each under its kTypeName. Two
 * helpers carry the calls: `Register` adds one data asset type and hands back the registry's
 * result, on which `Field` calls add the step's settings, and `RegisterWithEnable` does the same
 * for steps whose one setting is `enable`. A new step type needs its own line here, with a `Field`
 * for each setting that is to be registered.
 */
#include "tutorial/steps/level/register_level_step_types.h"

#include "platform/di/injectable_registry.h"
#include "tutorial/steps/level/tutorial_step_boosters.h"
#include "tutorial/steps/level/tutorial_step_items.h"
#include "tutorial/steps/level/tutorial_step_level_ui.h"
#include "tutorial/steps/level/tutorial_step_level_waits.h"

namespace pev {

namespace {

// Works for a step class with a static `kTypeName`; returning the result lets the caller chain
// `Field` onto it.
template <class Step>
auto Register() {
    return di::RegisterDataAsset<Step>(Step::kTypeName);
}

// The booster steps inherit `enable` from two unrelated template bases; `&Step::enable` finds it
// in either, so one helper serves both the button and the banner steps.
template <class Step>
void RegisterWithEnable() {
    Register<Step>().Field("enable", &Step::enable);
}

}  // namespace

void RegisterLevelTutorialStepTypes() {
    Register<TutorialStepFetchAllItems>();
    Register<TutorialStepDarkenAllItems>();
    Register<TutorialStepDisableAllItems>();
    Register<TutorialStepEnableAllItems>();
    // `itemID` picks which items are lit and `count` caps how many.
    Register<TutorialStepHighlightGivenItems>()
        .Field("itemID", &TutorialStepHighlightGivenItems::itemID)
        .Field("count", &TutorialStepHighlightGivenItems::count);
    Register<TutorialStepRemoveHighlightFromItems>();
    Register<TutorialStepSetPlatformPiecesStartColor>();
    Register<TutorialStepHighlightMissions>();
    Register<TutorialStepHighlightTimerGroup>();
    Register<TutorialStepStopTimer>();
    Register<TutorialStepStartTimer>();
    Register<TutorialStepWaitForAnyItemSelected>();
    Register<TutorialStepWaitForItemMoveDone>();
    Register<TutorialStepWaitUntilItemsCollected>()
        .Field("itemID", &TutorialStepWaitUntilItemsCollected::itemID)
        .Field("toCollectCount", &TutorialStepWaitUntilItemsCollected::toCollectCount);

    RegisterWithEnable<TutorialStepEnableAllBoosterButtons>();
    RegisterWithEnable<TutorialStepEnableGPBooster1Button>();
    RegisterWithEnable<TutorialStepEnableGPBooster2Button>();
    RegisterWithEnable<TutorialStepEnableGPBooster3Button>();
    RegisterWithEnable<TutorialStepEnableGPBooster4Button>();
    RegisterWithEnable<TutorialStepEnableFreeBannerGPBooster1>();
    RegisterWithEnable<TutorialStepEnableFreeBannerGPBooster2>();
    RegisterWithEnable<TutorialStepEnableFreeBannerGPBooster3>();
    RegisterWithEnable<TutorialStepEnableFreeBannerGPBooster4>();
    Register<TutorialStepPressBoosterButtonAndOpenPopup>()
        .Field("tutorialPopup", &TutorialStepPressBoosterButtonAndOpenPopup::tutorialPopup)
        .Field("popupContent", &TutorialStepPressBoosterButtonAndOpenPopup::popupContent)
        .Field("openBackground", &TutorialStepPressBoosterButtonAndOpenPopup::openBackground);
}

}  // namespace pev
