#pragma once

#include "platform/di/installer.h"

namespace pev {

// The sprite-atlas loader, created with the container; it preloads the two UI atlases and
// is disposed with its container.
class SpriteAtlasLoaderInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kFirstAtlas = "AT_UI_First";
    static constexpr const char* kSecondAtlas = "AT_UI_Second";

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
