/*
 * Copies the tutorial's name into a string bound under an id, which keeps it apart from other
 * bound strings; an unset tutorial leaves the id unbound.
 */
#include "app/installers/tutorial/daily_reward_tutorial_name_installer.h"

#include <string>

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void DailyRewardTutorialNameInstaller::InstallBindings(di::Container& Container) {
    if (!dailyRewardTutorial) {
        engine::Debug::LogError(kNoTutorialLog);
        return;
    }
    Container.Bind<std::string>()
        .WithId(kId)
        .FromInstance(std::string(dailyRewardTutorial->tutorialName))
        .AsCached()
        .NonLazy();
}

}  // namespace pev
