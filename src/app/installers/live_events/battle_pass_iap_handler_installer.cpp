/*
 * Binds the purchase follow-up so that one instance is reused; without NonLazy, building the
 * container does not construct it.
 */
#include "app/installers/live_events/battle_pass_iap_handler_installer.h"

#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"
#include "platform/di/container.h"

namespace pev {

void BattlePassIAPHandlerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<BattlePassIAPSuccessPopupHandler>().AsCached();
}

}  // namespace pev
