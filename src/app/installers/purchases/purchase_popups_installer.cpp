/*
 * Binds one purchase popup controller, under its own type and its interfaces, and creates it with
 * the container.
 */
#include "app/installers/purchases/purchase_popups_installer.h"

#include "platform/di/container.h"
#include "purchases/popups/in_app_process_popup_controller.h"

namespace pev {

void PurchasePopupsInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<InAppProcessPopupController>().AsSingle().NonLazy();
}

}  // namespace pev
