#include "tutorial/register_types.h"

#include "platform/di/injectable_registry.h"
#include "tutorial/installers/tutorial_controller_installer.h"
#include "tutorial/level_tutorials.h"
#include "tutorial/register_gift_step_types.h"
#include "tutorial/tutorial_abstract.h"
#include "tutorial/tutorial_controller.h"

namespace pev {

void RegisterTutorialTypes() {
    di::RegisterDataAsset<TutorialMultiStepsHard>(TutorialMultiStepsHard::kTypeName)
        .Field("tutorialName", &TutorialMultiStepsHard::tutorialName);
    di::RegisterDataAsset<TutorialMultiStepsSoft>(TutorialMultiStepsSoft::kTypeName)
        .Field("tutorialName", &TutorialMultiStepsSoft::tutorialName)
        .Field("title", &TutorialMultiStepsSoft::title)
        .Field("description", &TutorialMultiStepsSoft::description);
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
