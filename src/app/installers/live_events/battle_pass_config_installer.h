/*
 * Declares an installer that binds one battle pass config for the container, either the one set
 * here or an empty one when none is set.
 */
#pragma once

#include "live_events/battle_pass/data/battle_pass_config.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The battle pass's editor settings (reminder checkpoints, chest pictures) for the project.
class BattlePassConfigInstaller : public di::DataAssetInstaller {
  public:
    static constexpr const char* kTypeName = "BattlePassConfigInstaller";
    static constexpr const char* kDefaultAsset =
        "live_events/battle_pass/BattlePassConfigInstaller";
    static constexpr const char* kNoConfigLog =
        "BattlePassConfigInstaller | No battle pass config is set; an empty one is bound.";

    // May stay unset. The member has the same name as its type, so inside this class the type has
    // to be written with its ::pev:: qualifier.
    engine::Ref<::pev::BattlePassConfig> BattlePassConfig;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
