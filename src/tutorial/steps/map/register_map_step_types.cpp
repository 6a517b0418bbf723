/*
 * Registers the map's and the decoration screen's tutorial steps as data assets, each under its
 * class's kTypeName, and binds the fields of those that have settings.
 */
#include "tutorial/steps/map/register_map_step_types.h"

#include "platform/di/injectable_registry.h"
#include "tutorial/steps/map/tutorial_step_decoration_waits.h"
#include "tutorial/steps/map/tutorial_step_give_lotus.h"
#include "tutorial/steps/map/tutorial_step_map_ui.h"

namespace pev {

void RegisterMapTutorialStepTypes() {
    di::RegisterDataAsset<TutorialStepSlideInMetaButtons>(
        TutorialStepSlideInMetaButtons::kTypeName);
    di::RegisterDataAsset<TutorialStepSlideOutMetaButtons>(
        TutorialStepSlideOutMetaButtons::kTypeName);
    di::RegisterDataAsset<TutorialStepMoveMetaUIDefaultPositions>(
        TutorialStepMoveMetaUIDefaultPositions::kTypeName);
    di::RegisterDataAsset<TutorialStepMoveMetaUINewPositions>(
        TutorialStepMoveMetaUINewPositions::kTypeName);
    di::RegisterDataAsset<TutorialStepSlideInAppStore>(TutorialStepSlideInAppStore::kTypeName);
    // The quoted field name is separate from the C++ member, so renaming the member does not
    // change the name it is registered under.
    di::RegisterDataAsset<TutorialStepSetShowStatus>(TutorialStepSetShowStatus::kTypeName)
        .Field("tutorialName", &TutorialStepSetShowStatus::tutorialName);
    // The delay stays bound as a field although the step's routine ends without reading it, so
    // changing its value has no effect on timing.
    di::RegisterDataAsset<TutorialStepConceptAnimationDelay>(
        TutorialStepConceptAnimationDelay::kTypeName)
        .Field("afterQuestDelay", &TutorialStepConceptAnimationDelay::afterQuestDelay);
    di::RegisterDataAsset<TutorialStepWaitDecorationOnInspectFinished>(
        TutorialStepWaitDecorationOnInspectFinished::kTypeName);
    // This step waits for the same signal as the one registered above, but it is a type of its own
    // and needs its own entry.
    di::RegisterDataAsset<TutorialStepListenDecorationQuestCompletedEvent>(
        TutorialStepListenDecorationQuestCompletedEvent::kTypeName);
    di::RegisterDataAsset<TutorialStepInvokeDecorationTutorialFinishedEvent>(
        TutorialStepInvokeDecorationTutorialFinishedEvent::kTypeName);
    using Press = TutorialStepPressMetaQuestsButtonAndOpenPopup;
    // The alias only shortens the member pointers; the registered name is still the full
    // kTypeName.
    di::RegisterDataAsset<Press>(Press::kTypeName)
        .Field("tutorialPopup", &Press::tutorialPopup)
        .Field("openBackground", &Press::openBackground);
    // No field is bound: the size of the gift is the constant kStars in the class, not something
    // the asset sets.
    di::RegisterDataAsset<TutorialStepGiveLotus>(TutorialStepGiveLotus::kTypeName);
}

}  // namespace pev
