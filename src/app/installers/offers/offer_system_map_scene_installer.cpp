/*
 * Binds one claim-action object per offer kind into the container it is given and hands each the
 * same two flight controllers. The installer's two references are read during the installation, so
 * they have to be assigned before it runs.
 */
#include "app/installers/offers/offer_system_map_scene_installer.h"

#include "offers/views/buy_one_get_two/buy_one_get_two_claim_actions.h"
#include "offers/views/choose_one/package_choice_claim_actions.h"
#include "offers/views/enchanted_path/enchanted_path_claim_actions.h"
#include "offers/views/growing/growing_offer_claim_actions.h"
#include "offers/views/traditional/traditional_package_claim_actions.h"
#include "platform/di/container.h"

namespace pev {
namespace {

template <class TClaimActions>
void BindOfferClaimActions(di::Container& container,
                           const engine::Ref<InOutController<ConsumableData>>& defaultFlight,
                           const engine::Ref<InOutController<ConsumableData>>& floatFlight) {
    // Both arguments have the same type, so only their position tells them apart: the default
    // flight first, the floating one second. Swapping them would still compile.
    container.BindInterfacesAndSelfTo<TClaimActions>().AsSingle().NonLazy().WithArguments(
        defaultFlight, floatFlight);
}

}  // namespace

// Unlike the boot scene's installer, this one has no installed flag, so every call binds all six
// again into the container it receives.
void OfferSystemMapSceneInstaller::InstallBindings(di::Container& Container) {
    // In the composition's order.
    BindOfferClaimActions<GrowingOfferAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
    BindOfferClaimActions<TraditionalPackageAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
    BindOfferClaimActions<EnchantedPathAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
    BindOfferClaimActions<BuyOneGetTwoOfferAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
    BindOfferClaimActions<ChooseOneOfferAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
    BindOfferClaimActions<PickOneBuyAllOfferAfterPurchaseCompleteClaimActions>(
        Container, defaultInOutController, floatInOutController);
}

}  // namespace pev
