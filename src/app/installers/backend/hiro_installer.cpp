/*
 * Wires the game-server side in a fixed order: the client, the session system with its token keys,
 * the storage adapters, then the synchronizer and the authenticator. The last step resolves the
 * tokens that the second one bound, so the two cannot be swapped. Everything that asks for IClient
 * gets one pair, which chooses between the test and the production server by the core model's
 * test-user flag.
 */
#include "app/installers/backend/hiro_installer.h"

#include <memory>

#include "backend/auth/nakama_authenticator.h"
#include "backend/connection/nakama_client_pair.h"
#include "backend/session/nakama_system.h"
#include "backend/storage/nakama_data_adapters.h"
#include "backend/sync/nakama_data_synchronizer.h"
#include "foundation/async/task_extensions.h"
#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// Gives null when the settings asset is unset, and the pair is still built with that null. With
// only the production asset missing, the test client is created as usual; `side` merely names the
// missing one in the log.
std::shared_ptr<server::IClient> ClientOf(const engine::Ref<NakamaModuleDataSO>& settings,
                                          const char* side) {
    if (auto* asset = settings.Get()) return asset->CreateClient();
    engine::Debug::LogError(std::string("HiroInstaller | no ") + side +
                            " settings asset: calls to that server fail");
    return nullptr;
}

}  // namespace

void HiroInstaller::InstallBindings(di::Container& Container) {
    BindClient(Container);
    BindNakamaSystem(Container);
    BindAdapters(Container);
    BindAuthenticateSystem(Container);
}

void HiroInstaller::BindClient(di::Container& Container) {
    auto testClient = ClientOf(testParams, "test");
    auto productionClient = ClientOf(prodParams, "production");
    // Read at each call: the test panel switches the flag while the game runs.
    std::weak_ptr<CoreDataModel> core = Container.Resolve<CoreDataModel>();
    // The weak pointer keeps this function from prolonging the core model's life. Once the model
    // is gone the answer is false, the same as for a player who is no tester.
    auto pair = std::make_shared<NakamaClientPair>(testClient, productionClient, [core] {
        auto model = core.lock();
        return model && model->IsTestUser();
    });
    Container.Bind<server::IClient>().FromInstance(pair).AsSingle();
    // The pair was made here and not by the container, so it is queued to have its own
    // dependencies injected.
    Container.QueueForInject(pair);
}

void HiroInstaller::BindNakamaSystem(di::Container& Container) {
    if (auto* tokens = _authTokens.Get()) {
        Container.Bind<NakamaAuthTokens>().FromInstance(tokens).AsSingle();
        Container.QueueForInject(tokens);
    } else {
        // The shipped key names stand in, so stored sessions are still found.
        engine::Debug::LogError(
            "HiroInstaller | no token keys asset: the shipped key names are used");
        Container.Bind<NakamaAuthTokens>()
            .FromInstance(std::make_shared<NakamaAuthTokens>())
            .AsSingle();
    }
    // Creation itself triggers the sign-in: the callback runs when the system is first made, so no
    // caller has to remember to start it.
    Container.BindInterfacesAndSelfTo<NakamaSystem>().AsSingle().OnInstantiated(
        [](NakamaSystem& system) { OnNakamaInstantiated(system); });
}

void HiroInstaller::BindAdapters(di::Container& Container) {
    Container.Bind<ConsumableDataAdapter>().AsSingle();
    Container.Bind<CoreDataAdapter>().AsSingle();
    Container.Bind<ConceptDataAdapter>().AsSingle();
    Container.Bind<AnalyticsDataAdapter>().AsSingle();
    Container.Bind<BattlePassDataAdapter>().AsSingle();
    Container.Bind<EndlessTreasureDataAdapter>().AsSingle();
}

// The tokens are resolved while bindings are still being made, so they must be bound by now; both
// branches of BindNakamaSystem see to that, with or without the asset.
void HiroInstaller::BindAuthenticateSystem(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<NakamaDataSynchronizer>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<NakamaAuthenticator>().AsSingle().NonLazy().WithArguments(
        Container.Resolve<NakamaAuthTokens>());
}

void HiroInstaller::OnNakamaInstantiated(NakamaSystem& system) {
    // Nobody waits here; a failed start is logged by the fire-and-forget report.
    TaskExtensions::FireAndForget(system.InitializeAsync());
}

}  // namespace pev
