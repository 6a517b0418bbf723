#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"

namespace pev {

// The cross promotion of one map scene: made at every map entry, so that its promotion entry
// and range counters are those of the level the player comes back with.
class CrossPromoInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kInGameDataKey =
        "reward_features/cross_promo/CrossPromoInGameData";

    engine::Ref<CrossPromoInGameDataSo> _crossPromoInGameDataSo;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
