/*
 * Binds one PopupManager under its own type and its interfaces, so the container can also dispose
 * it.
 */
#include "ui/popup/popup_manager_installer.h"

#include "platform/di/container.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void PopupManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<PopupManager>().AsSingle().NonLazy().WithArguments(
        _popupParent, _background);
}

}  // namespace pev
