#pragma once

#include "levelend/play_on/play_on_extra_items_holder.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The level scene's play-on: the price list, the controller behind every continue and the
// price provider.
class Vared3APlayOnInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<PlayOnExtraItemsHolder> extraItemsHolder;

    void InstallBindings(di::Container& Container) override;
};

// The two rewarded play-on managers of the level scene, so every attempt starts at step one.
class PlayOnRewardedInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kStepOneTag = "PlayOn_Step1";
    static constexpr const char* kStepTwoTag = "PlayOn_Step2";

    void InstallBindings(di::Container& Container) override;
};

// The generic play-on package's installer; the game binds nothing through it.
class QuaskPlayOnInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container&) override {}
};

}  // namespace pev
