/*
 * Makes the tutorial assets and components known to the type registries, so that data can name
 * them and fill their fields. An entry gives a type name and, where there are fields, pairs of a
 * key string and the member it fills. TutorialMultiSteps is registered ahead of the two types that
 * inherit its fields. The container loader and the step types are added by their own functions.
 */
#include "tutorial/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "platform/engine/type_registry.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_loader.h"
#include "tutorial/controllers/game_tutorial_controller.h"
#include "tutorial/controllers/meta_tutorial_controller.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/installers/tutorial_controller_installer.h"
#include "tutorial/steps/register_step_types.h"
#include "tutorial/views/hand_icon_controller.h"
#include "tutorial/views/on_tutorial_finished_close_self.h"
#include "tutorial/views/tutorial_popup_parts.h"

namespace pev {

void RegisterTutorialTypes() {
    // The first two fields are declared in TutorialAbstract and registered through this class, as
    // the abstract type has no entry of its own here. The strings are the keys: renaming a member
    // leaves data readable as long as its string stays the same.
    di::RegisterDataAsset<TutorialMultiSteps>(TutorialMultiSteps::kTypeName)
        .Field("tutorialName", &TutorialMultiSteps::tutorialName)
        .Field("shouldOnlyBeShownOnItsLevel", &TutorialMultiSteps::shouldOnlyBeShownOnItsLevel)
        .Field("tutorialSteps", &TutorialMultiSteps::tutorialSteps);
    // Adds no fields of its own: the same three as its base, under a separate type name.
    di::RegisterDataAsset<TutorialMultiStepsHard>(TutorialMultiStepsHard::kTypeName)
        .Inherit<TutorialMultiSteps>();
    // Two text keys on top of the three inherited fields, so a soft tutorial has five fields in
    // all.
    di::RegisterDataAsset<TutorialMultiStepsSoft>(TutorialMultiStepsSoft::kTypeName)
        .Inherit<TutorialMultiSteps>()
        .Field("titleKey", &TutorialMultiStepsSoft::titleKey)
        .Field("descriptionKey", &TutorialMultiStepsSoft::descriptionKey);
    // A plain struct and not an asset, so it goes through the engine's registration and is given
    // no type name.
    engine::RegisterStruct<TutorialList>().Field("Tutorials", &TutorialList::Tutorials);
    di::RegisterDataAsset<GameTutorialsContainer>(GameTutorialsContainer::kTypeName)
        .Field("tutorials", &GameTutorialsContainer::tutorials);
    di::RegisterDataAsset<MetaTutorialsContainer>(MetaTutorialsContainer::kTypeName)
        .Field("tutorials", &MetaTutorialsContainer::tutorials);
    RegisterTutorialsContainerLoader();
    // The two controllers are separate components, each with its own disableTutorials value, so
    // turning tutorials off on one does not change the other.
    di::RegisterComponent<GameTutorialController>(GameTutorialController::kTypeName)
        .Field("disableTutorials", &GameTutorialController::disableTutorials);
    di::RegisterComponent<MetaTutorialController>(MetaTutorialController::kTypeName)
        .Field("disableTutorials", &MetaTutorialController::disableTutorials);
    // InstallBindings tests this field; left empty in the data, it leads to an error log and no
    // controller binding.
    di::RegisterComponent<TutorialControllerInstaller>(TutorialControllerInstaller::kTypeName)
        .Field("tutorialControllerBase", &TutorialControllerInstaller::tutorialControllerBase);
    di::RegisterComponent<TapToContinueTutorialStepPopupUI>(
        TapToContinueTutorialStepPopupUI::kTypeName)
        .Field("tapToContinueButtons", &TapToContinueTutorialStepPopupUI::tapToContinueButtons);
    // Has no fields to fill; the type name is all that data needs.
    di::RegisterComponent<TutorialPopupContentParentReferencer>(
        TutorialPopupContentParentReferencer::kTypeName);
    di::RegisterComponent<TutorialPopupDescriptionText>(TutorialPopupDescriptionText::kTypeName)
        .Field("titleText", &TutorialPopupDescriptionText::titleText)
        .Field("descriptionText", &TutorialPopupDescriptionText::descriptionText);
    di::RegisterComponent<HandIconController>(HandIconController::kTypeName)
        .Field("_ballTransformToFollow", &HandIconController::_ballTransformToFollow);
    di::RegisterComponent<OnTutorialFinishedCloseSelf>(OnTutorialFinishedCloseSelf::kTypeName);
    RegisterTutorialStepTypes();
}

}  // namespace pev
