#pragma once

#include "platform/di/installer.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"

namespace pev {

class GameTopBar;

// The UI anchors that board effects fly to, bound as one UIHolder, single, created at once.
class UIHolderInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "UIHolderInstaller";

    // Set in code by the scene builder (the top bar is kept by the holder, not read).
    GameTopBar* gameTopBar = nullptr;
    engine::Ref<engine::RectTransform> levelTimerTransform;
    engine::Ref<engine::RectTransform> specialItemCounterTransform;
    engine::Ref<engine::RectTransform> freezeBottomBoosterTransform;
    engine::Ref<engine::RectTransform> magnetBottomBoosterTransform;
    engine::Ref<engine::RectTransform> windowsTransform;
    engine::Ref<engine::RectTransform> bottomBoosterEndTransform;
    engine::Ref<engine::RectTransform> levelTimerIconTransform;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
