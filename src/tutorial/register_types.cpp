#include "tutorial/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "platform/engine/type_registry.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_loader.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/installers/tutorial_controller_installer.h"
#include "tutorial/level_tutorials.h"
#include "tutorial/register_gift_step_types.h"
#include "tutorial/tutorial_controller.h"

namespace pev {

void RegisterTutorialTypes() {
    di::RegisterDataAsset<TutorialMultiSteps>(TutorialMultiSteps::kTypeName)
        .Field("tutorialName", &TutorialMultiSteps::tutorialName)
        .Field("shouldOnlyBeShownOnItsLevel", &TutorialMultiSteps::shouldOnlyBeShownOnItsLevel)
        .Field("tutorialSteps", &TutorialMultiSteps::tutorialSteps);
    di::RegisterDataAsset<TutorialMultiStepsHard>(TutorialMultiStepsHard::kTypeName)
        .Inherit<TutorialMultiSteps>();
    di::RegisterDataAsset<TutorialMultiStepsSoft>(TutorialMultiStepsSoft::kTypeName)
        .Inherit<TutorialMultiSteps>()
        .Field("titleKey", &TutorialMultiStepsSoft::titleKey)
        .Field("descriptionKey", &TutorialMultiStepsSoft::descriptionKey);
    engine::RegisterStruct<TutorialList>().Field("Tutorials", &TutorialList::Tutorials);
    di::RegisterDataAsset<GameTutorialsContainer>(GameTutorialsContainer::kTypeName)
        .Field("tutorials", &GameTutorialsContainer::tutorials);
    di::RegisterDataAsset<MetaTutorialsContainer>(MetaTutorialsContainer::kTypeName)
        .Field("tutorials", &MetaTutorialsContainer::tutorials);
    RegisterTutorialsContainerLoader();
    di::RegisterDataAsset<LevelTutorials>(LevelTutorials::kTypeName)
        .Field("levelNumber", &LevelTutorials::levelNumber)
        .Field("tutorials", &LevelTutorials::tutorials);
    di::RegisterComponent<TutorialControllerBase>(TutorialControllerBase::kTypeName)
        .Field("tutorialsEnabled", &TutorialControllerBase::tutorialsEnabled)
        .Field("levelTutorials", &TutorialControllerBase::levelTutorials);
    di::RegisterComponent<TutorialControllerInstaller>(TutorialControllerInstaller::kTypeName)
        .Field("tutorialControllerBase", &TutorialControllerInstaller::tutorialControllerBase);
    RegisterGiftStepTypes();
}

}  // namespace pev
