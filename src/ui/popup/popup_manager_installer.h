#pragma once

#include "platform/di/installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The scene's popup stack, made when the scene container is built, over the scene's popup
// parent and background.
class PopupManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<engine::Transform> _popupParent;
    engine::Ref<engine::GameObject> _background;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
