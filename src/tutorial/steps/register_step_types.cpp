/*
 * Binds the names of tutorial step kinds to their C++ classes and to the members that authored
 * data may set. The generic steps go through one helper that registers them twice, under the plain
 * name and under the prefixed one, so both names share one field list. The other steps listed here
 * get the plain name only, and three further calls add the level, map and feature groups.
 */
#include "tutorial/steps/register_step_types.h"

#include <string>

#include "platform/di/injectable_registry.h"
#include "tutorial/steps/features/register_feature_step_types.h"
#include "tutorial/steps/level/register_level_step_types.h"
#include "tutorial/steps/map/register_map_step_types.h"
#include "tutorial/steps/package_tutorial_step.h"
#include "tutorial/steps/tutorial_step_gift_consumables.h"
#include "tutorial/steps/tutorial_step_popups.h"
#include "tutorial/steps/tutorial_step_screen_controls.h"
#include "tutorial/steps/tutorial_step_waits.h"

namespace pev {

namespace {

constexpr const char* kPackagePrefix = "Pevrona.";

// The game's kind with `fields`, then the package's kind with the same fields.
template <class Step, class Fields>
void RegisterBothCopies(Fields fields) {
    fields(di::RegisterDataAsset<Step>(Step::kTypeName));
    // For `TutorialStepDelay` the name becomes "Pevrona.TutorialStepDelay". The kind is a class of
    // its own, so creating one runs the PackageTutorialStep constructor, which calls
    // MarkPackageCopy where the step has it.
    di::RegisterDataAsset<PackageTutorialStep<Step>>(std::string(kPackagePrefix) + Step::kTypeName)
        .template Inherit<Step>();
}

}  // namespace

void RegisterTutorialStepTypes() {
    RegisterBothCopies<TutorialStepOpenPopup>([](auto&& r) {
        using S = TutorialStepOpenPopup;
        // `firesTutorialShow_` is not among the fields: it follows from which of the two classes
        // is created, not from the authored data.
        r.Field("popupToOpen", &S::popupToOpen)
            .Field("openAdditive", &S::openAdditive)
            .Field("tutorialContentTemplate", &S::tutorialContentTemplate)
            .Field("openBackground", &S::openBackground);
    });
    RegisterBothCopies<TutorialStepWaitForButtonsPressedAndClosePopup>([](auto&& r) {
        r.Field("popupToClose", &TutorialStepWaitForButtonsPressedAndClosePopup::popupToClose);
    });
    RegisterBothCopies<TutorialStepWaitForPopupClose>(
        [](auto&& r) { r.Field("tutorialPopup", &TutorialStepWaitForPopupClose::tutorialPopup); });
    RegisterBothCopies<TutorialStepClosePopup>(
        [](auto&& r) { r.Field("popup", &TutorialStepClosePopup::popup); });
    RegisterBothCopies<TutorialStepDelay>(
        [](auto&& r) { r.Field("waitForSeconds", &TutorialStepDelay::waitForSeconds); });
    RegisterBothCopies<TutorialStepWaitForTapAnywhere>([](auto&&) {});
    RegisterBothCopies<TutorialStepEnableSettingsButton>(
        [](auto&& r) { r.Field("enable", &TutorialStepEnableSettingsButton::enable); });
    RegisterBothCopies<TutorialStepGiftConsumables>([](auto&& r) {
        using S = TutorialStepGiftConsumables;
        // `ToGift` is left out because OnLoaded builds it from the two lists.
        r.Field("giftNames", &S::giftNames)
            .Field("giftAmounts", &S::giftAmounts)
            .Field("uniqueStepKey", &S::uniqueStepKey);
    });
    // No fields: the three items, their amount of one and the key are fixed in the step's code.
    RegisterBothCopies<TutorialStepGivePowerUps>([](auto&&) {});

    di::RegisterDataAsset<TutorialStepFireFocusEvent>(TutorialStepFireFocusEvent::kTypeName);
    di::RegisterDataAsset<TutorialStepFireClearFocusEvent>(
        TutorialStepFireClearFocusEvent::kTypeName);
    di::RegisterDataAsset<TutorialStepDarkenSettingsButton>(
        TutorialStepDarkenSettingsButton::kTypeName)
        .Field("darken", &TutorialStepDarkenSettingsButton::darken);
    di::RegisterDataAsset<TutorialStepBlockGameInput>(TutorialStepBlockGameInput::kTypeName)
        .Field("blockInput", &TutorialStepBlockGameInput::blockInput);
    RegisterLevelTutorialStepTypes();
    RegisterMapTutorialStepTypes();
    RegisterFeatureTutorialStepTypes();
}

}  // namespace pev
