/*
 * Registers the feature tutorial steps and the two shop-rewards popup views with the injection
 * registry, each under its own kTypeName. Steps go in as data assets and views as components, and
 * no step here registers a field. For the views, each `Field` call pairs a name string with a
 * member pointer; the compiler checks the pointer but not the string, so renaming a member leaves
 * its string as it was.
 */
#include "tutorial/steps/features/register_feature_step_types.h"

#include "platform/di/injectable_registry.h"
#include "tutorial/steps/features/shop_rewards_tutorial_views.h"
#include "tutorial/steps/features/tutorial_step_features.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterFeatureTutorialStepTypes() {
    di::RegisterDataAsset<TutorialStepBattlePassStart>(TutorialStepBattlePassStart::kTypeName);
    di::RegisterDataAsset<TutorialStepBattlePassStartEventSequence>(
        TutorialStepBattlePassStartEventSequence::kTypeName);
    di::RegisterDataAsset<TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent>(
        TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent::kTypeName);
    di::RegisterDataAsset<TutorialStepBattlePassInvokeAnimationStartEvent>(
        TutorialStepBattlePassInvokeAnimationStartEvent::kTypeName);
    di::RegisterDataAsset<TutorialStepPiggyBankStart>(TutorialStepPiggyBankStart::kTypeName);
    di::RegisterDataAsset<TutorialStepShowShopRewardsTutorial>(
        TutorialStepShowShopRewardsTutorial::kTypeName);
    // `_button` is not declared by this class; it comes from the AbstractButtonListener base.
    di::RegisterComponent<ShopRewardsTutorialButton>(ShopRewardsTutorialButton::kTypeName)
        .Field("_button", &ShopRewardsTutorialButton::_button)
        .Field("screenIndex", &ShopRewardsTutorialButton::screenIndex);
    using StepTwo = ShopRewardsTutorialStepTwoUI;
    di::RegisterComponent<StepTwo>(StepTwo::kTypeName)
        .Field("_tutorialContainerRectTransform", &StepTwo::_tutorialContainerRectTransform)
        .Field("_shownRemoveAds", &StepTwo::_shownRemoveAds);
}

}  // namespace pev
