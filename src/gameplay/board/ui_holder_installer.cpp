/*
 * Binds one UIHolder built from the installer's fields as they stand when InstallBindings runs, so
 * they must be set before that; reassigning a field later doesn't reach the holder.
 */
#include "gameplay/board/ui_holder_installer.h"

#include <memory>

#include "gameplay/board/ui_holder.h"
#include "platform/di/container.h"

namespace pev {

void UIHolderInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<UIHolder>()
        .FromInstance(std::make_shared<UIHolder>(
            gameTopBar, levelTimerTransform, specialItemCounterTransform,
            freezeBottomBoosterTransform, magnetBottomBoosterTransform, windowsTransform,
            bottomBoosterEndTransform, levelTimerIconTransform))
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
