#include "app/installers/live_events/battle_pass_config_installer.h"

#include <memory>

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void BattlePassConfigInstaller::InstallBindings(di::Container& Container) {
    if (BattlePassConfig) {
        Container.Bind<::pev::BattlePassConfig>().FromInstance(BattlePassConfig).AsSingle();
        return;
    }
    // No reminders and no chest pictures, but the pass still runs.
    engine::Debug::LogError(kNoConfigLog);
    Container.Bind<::pev::BattlePassConfig>()
        .FromInstance(std::make_shared<::pev::BattlePassConfig>())
        .AsSingle();
}

}  // namespace pev
