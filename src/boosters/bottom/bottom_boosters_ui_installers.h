#pragma once

#include "boosters/bottom/bottom_booster_ui.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The four buttons of the level's bottom bar, each single and created at once.
class BottomBoostersUIInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "BottomBoostersUIInstaller";
    engine::Ref<MagnetUI> _magnetUI;
    engine::Ref<UndoUI> _undoUI;
    engine::Ref<MixUI> _mixUI;
    engine::Ref<FreezeUI> _freezeUI;

    void InstallBindings(di::Container& Container) override;
};

class GameBottomBarUIInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "GameBottomBarUIInstaller";
    engine::Ref<GameBottomBarUI> gameBottomBarUI;

    void InstallBindings(di::Container& Container) override;
};

// The bar's world position, read once when the scene is installed.
class BottomBoostersBarPositionInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "BottomBoostersBarPositionInstaller";
    static constexpr const char* kId = "BottomBoostersBarPosition";
    engine::Ref<engine::Transform> bottomBoostersBar;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
