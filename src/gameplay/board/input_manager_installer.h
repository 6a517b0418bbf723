#pragma once

#include "gameplay/board/input_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's InputManager: itself, the first-input getter and the disposable contract;
// single, created at once.
class InputManagerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "InputManagerInstaller";

    engine::Ref<InputManager> inputManager;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
