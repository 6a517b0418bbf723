#include "app/installers/offers/offer_system_map_scene_installer.h"

#include "offers/views/traditional/traditional_package_claim_actions.h"
#include "platform/di/container.h"

namespace pev {
namespace {

template <class TClaimActions>
void BindOfferClaimActions(di::Container& container,
                           const engine::Ref<InOutController<ConsumableData>>& defaultFlight,
                           const engine::Ref<InOutController<ConsumableData>>& floatFlight) {
    container.BindInterfacesAndSelfTo<TClaimActions>().AsSingle().NonLazy().WithArguments(
        defaultFlight, floatFlight);
}

}  // namespace

void OfferSystemMapSceneInstaller::InstallBindings(di::Container& Container) {
    BindOfferClaimActions<TraditionalPackageAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
}

}  // namespace pev
