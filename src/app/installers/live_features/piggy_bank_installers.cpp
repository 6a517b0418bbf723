/*
 * Registers the piggy bank's remote data, controller, saved state, analytics handler, looks and
 * reminder. The looks are the one part with a fallback: a missing asset is logged and replaced by
 * a default config, so requests for it still resolve.
 */
#include "app/installers/live_features/piggy_bank_installers.h"

#include <memory>

#include "app/installers/binding_idioms.h"
#include "live_features/piggy_bank/analytics/piggy_bank_event_handler.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "live_features/piggy_bank/notification/local_notification_piggy_bank.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void PiggyBankControllerInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<PiggyBankInitializer>(
        Container, PiggyBankInitializer::kPersistentFileName,
        PiggyBankInitializer::kRemoteConfigKey, PiggyBankInitializer::kResourcesFilePath);
    Container.BindInterfacesAndSelfTo<PiggyBankController>().AsSingle().NonLazy();
    // Only the provider is made at build; the model is created from it at the first request.
    BindingIdioms::BindModelFromProvider<PiggyBankDataProvider, PiggyBankDataModel>(Container);
    Container.BindInterfacesAndSelfTo<PiggyBankEventHandler>().AsSingle().NonLazy();
}

void PiggyBankConfigInstaller::InstallBindings(di::Container& Container) {
    // The field hides the type of the same name inside this class, which is why the bindings below
    // write pev::PiggyBankConfig.
    if (auto* config = PiggyBankConfig.Get()) {
        Container.Bind<pev::PiggyBankConfig>().FromInstance(config).AsSingle().NonLazy();
    } else {
        engine::Debug::LogError(
            "PiggyBankConfigInstaller | No piggy bank config: no piggies show.");
        Container.Bind<pev::PiggyBankConfig>()
            .FromInstance(std::make_shared<pev::PiggyBankConfig>())
            .AsSingle()
            .NonLazy();
    }
}

void LocalNotificationPiggyBankInstaller::InstallBindings(di::Container& Container) {
    // The content asset is a field inherited from the base installer, handed straight to this one
    // object rather than bound for others to request.
    Container.BindInterfacesAndSelfTo<LocalNotificationPiggyBank>()
        .AsSingle()
        .NonLazy()
        .WithArguments(localNotificationContentBaseSo);
}

}  // namespace pev
