#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class BossterInOutTarget;
class OpenLevelPlayPopupButtonListener;

// The map scene's meta-game objects: the level button's flight target and its listener, and
// the room's tap handling.
class MetaInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<BossterInOutTarget> _metaLevelButtonTarget;
    engine::Ref<OpenLevelPlayPopupButtonListener> openLevelPlayPopupButton;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
