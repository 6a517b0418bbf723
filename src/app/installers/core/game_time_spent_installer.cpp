#include "app/installers/core/game_time_spent_installer.h"

#include <memory>
#include <string>

#include "foundation/time_spent/game_play_session_time_spent_counter.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"

namespace pev {

void GameTimeSpentInstaller::InstallBindings(di::Container& Container) {
    // The counter takes a transform and a scene name as plain arguments, so a factory makes it.
    Container.BindInterfacesAndSelfTo<GamePlaySessionTimeSpentCounter>()
        .FromMethod([parent = engine::Ref<engine::Transform>(transform())](di::InjectionContext&) {
            return std::make_shared<GamePlaySessionTimeSpentCounter>(parent.Get(),
                                                                     std::string(kLevelSceneName));
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
