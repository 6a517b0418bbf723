/*
 * Composes the purchase side: the services starter, the product catalogue, the saved transactions,
 * the store controller and the two handlers of a successful purchase. A catalogue is bound on both
 * paths, so the controller can be created even when none was set. The order of the last two rows
 * is part of the behaviour.
 */
#include "app/installers/purchases/iap_controller_installer.h"

#include <memory>

#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "app/installers/binding_idioms.h"
#include "foundation/models/player_data.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "purchases/analytics/iap_analytics_event_handler.h"
#include "purchases/grant/iap_success_event_handler.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_provider.h"

namespace pev {

void IAPControllerInstaller::InstallBindings(di::Container& Container) {
    // The id tells this starter apart from other bindings of the general IInitializeAsync type.
    Container.Bind<IInitializeAsync>()
        .WithId(EngineServicesInitializer::kId)
        .FromMethod([](di::InjectionContext& context) {
            // Made by hand so that it can be started in the same step. Nobody waits for the start,
            // so holding this object does not mean that its initialization has finished.
            auto initializer = context.Container().Instantiate<EngineServicesInitializer>();
            BindingIdioms::StartAndForget(*initializer);
            return initializer;
        })
        .AsCached()
        .NonLazy();
    if (auto* catalog = productCatalogAndroid.Get()) {
        Container.Bind<IAPProductCatalog<ConsumableData>>()
            .FromInstance(catalog)
            .AsSingle()
            .NonLazy();
        Container.QueueForInject(catalog);
    } else {
        // The store then starts with nothing to sell rather than the container failing.
        engine::Debug::LogError("IAPControllerInstaller | no product catalogue: nothing is sold");
        // The fallback is made here and converted to the base type it is bound under; unlike the
        // set catalogue, it is not queued for injection.
        Container.Bind<IAPProductCatalog<ConsumableData>>()
            .FromInstance(std::shared_ptr<IAPProductCatalog<ConsumableData>>(
                std::make_shared<KestrovaIAPProductCatalog>()))
            .AsSingle()
            .NonLazy();
    }
    BindingIdioms::BindModelFromProvider<IAPTransactionDataProvider, IAPTransactionDataModel>(
        Container)
        .NonLazy();
    // The hook starts the store as soon as the controller exists, again without waiting, so a user
    // may receive the controller before it is ready.
    Container.Bind<IAPController<PlayerData>>().AsSingle().NonLazy().OnInstantiated(
        [](IAPController<PlayerData>& c) { BindingIdioms::StartAndForget(c); });
    // Analytics first: its "FirstTimePurchase" reads the buyer flag the grant then sets.
    Container.Bind<IAPAnalyticsEventHandler>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<IAPSuccessEventHandler>().AsSingle().NonLazy();
}

}  // namespace pev
