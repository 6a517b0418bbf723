// The outside SDKs' rows of the ads controller installer, composed in the project context.
#include "app/installers/ads_analytics/ads_controller_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/analytics/game_metrics_analytics_event.h"
#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "ads_analytics/analytics/i_default_parameter_provider.h"
#include "ads_analytics/analytics/primary_analytics_event.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/attribution_analytics_event.h"
#include "ads_analytics/remote_config/analytics_sdk_initializer.h"
#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "ads_analytics/remote_config/remote_config_service.h"
#include "ads_analytics/remote_config/social_sdk_initializer.h"
#include "app/installers/installer_fixture.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "app/scene_builders/project_context_builder.h"
#include "economy/prices/consumable_price_initializer.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class AdsControllerInstallerTest : public test::InstallerFixture {};

// The three starters are looked up by id under the shared start contract, and the cast then shows
// which class answers to each id. The last loop makes the opposite check: a lookup without an id
// must find none of them, or the boot would wait for an outside SDK.
TEST_F(AdsControllerInstallerTest, EveryStarterAndBackEndHasOneBindingAndNoneHoldsTheBoot) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    EXPECT_NE(std::dynamic_pointer_cast<AnalyticsSdkInitializer>(
                  container.ResolveId<IInitializeAsync>(AnalyticsSdkInitializer::kId)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SocialSdkInitializer>(
                  container.ResolveId<IInitializeAsync>(SocialSdkInitializer::kId)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<EngineServicesInitializer>(
                  container.ResolveId<IInitializeAsync>(EngineServicesInitializer::kId)),
              nullptr);
    // The lookup without an id gives the default back end. The game metrics and attribution sinks
    // share the contract but have ids, so they do not compete with it.
    auto primary = container.Resolve<IAnalyticsEvent>();
    EXPECT_NE(std::dynamic_pointer_cast<PrimaryAnalyticsEvent>(primary), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GameMetricsAnalyticsEvent>(
                  container.ResolveId<IAnalyticsEvent>(GameMetricsAnalyticsEvent::kId)),
              nullptr);
    auto attribution =
        container.ResolveId<IAttributionAnalyticsEvent>(IAttributionAnalyticsEvent::kAttributionId);
    // Fatal, because the token collection is read through this pointer below.
    ASSERT_NE(std::dynamic_pointer_cast<AttributionAnalyticsEvent>(attribution), nullptr);
    // The sink is bound under two interfaces with the same id. The cast moves from one interface
    // to the other on the same object, so the pointers match only if both bindings lead to one
    // instance.
    EXPECT_EQ(std::dynamic_pointer_cast<IAnalyticsEvent>(attribution),
              container.ResolveId<IAnalyticsEvent>(IAttributionAnalyticsEvent::kAttributionId))
        << "one sink under both contracts";
    // Addresses are compared, so the sink must refer to the collection held by the asset library
    // and not to a copy of it.
    EXPECT_EQ(&attribution->TokenCollection(),
              engine::AssetLibrary::Instance().Load<EventTokenCollection>(
                  EventTokenCollection::kAssetKey));
    EXPECT_NE(container.Resolve<IDefaultParameterProvider>(), nullptr);
    auto* component = container.Resolve<AttributionSdkComponent>().get();
    ASSERT_NE(component, nullptr);
    // The component lives on a game object of its own, and the name shows that the object was
    // created with the expected constant.
    EXPECT_EQ(component->gameObject()->name(), AttributionSdkComponent::kObjectName);
    EXPECT_NE(container.Resolve<GameMetricsSdkComponent>(), nullptr);
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>()) {
        EXPECT_EQ(std::dynamic_pointer_cast<AnalyticsSdkInitializer>(awaited), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<SocialSdkInitializer>(awaited), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<EngineServicesInitializer>(awaited), nullptr);
    }

    // A scene's neighbour services leave the project's back end in front.
    auto scene = container.CreateSubContainer();
    // The installer runs on a child container, as it would for a scene. Its own analytics binding
    // must give way to the parent's, so the child's lookup has to return the same pointer as the
    // project's.
    UiNeighbourServicesInstaller neighbours;
    neighbours.InstallBindings(*scene);
    scene->Build();
    EXPECT_EQ(scene->Resolve<IAnalyticsEvent>(), primary);
    scene->Dispose();
}

// The first checks must come before any RunUntil: they show that neither the fetch nor the prices
// were finished when the container was built. Once frames have run, that state is gone.
TEST_F(AdsControllerInstallerTest, TheDataSetsSettleOnTheRealFetch) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto remote =
        std::dynamic_pointer_cast<RemoteConfigService>(container.Resolve<IRemoteConfig>());
    ASSERT_NE(remote, nullptr);
    auto prices = container.Resolve<ConsumablePriceInitializer>();
    EXPECT_FALSE(remote->IsFetchComplete());
    EXPECT_FALSE(prices->IsInitialized()) << "it waits for the fetch";
    ASSERT_TRUE(world->RunUntil([&] { return remote->IsFetchComplete(); }, 600));
    EXPECT_TRUE(remote->IsFetchSuccessful());
    // There is no second wait. The prices must be ready by the time the completed fetch is seen,
    // so a data set that needed further frames would fail here.
    EXPECT_TRUE(prices->IsInitialized());
    for (auto* sink : {container.Resolve<IAnalyticsEvent>().get()}) {
        // The cast reaches the concrete class for its initialized state. It is asserted first
        // because the next line dereferences it.
        auto* primary = dynamic_cast<PrimaryAnalyticsEvent*>(sink);
        ASSERT_NE(primary, nullptr);
        EXPECT_TRUE(primary->IsInitialized());
    }
}

// Builds a template whose root carries a single T and registers it in the asset library under the
// key. The template is moved into the library, so the result is made from the pointer that Add
// returns and not from the local one. T must have a default constructor.
template <class T>
engine::Ref<const engine::ObjectTemplate> OneComponent(const char* key) {
    auto& library = engine::AssetLibrary::Instance();
    auto prefab = engine::ObjectTemplate::Create(key);
    engine::TemplateCloner::AttachDetached(*prefab->root(), std::make_unique<T>());
    return engine::Ref<const engine::ObjectTemplate>(
        dynamic_cast<const engine::ObjectTemplate*>(library.Add(key, std::move(prefab))));
}

// Stands in for a provider bound by someone else. Its values play no part in the test, which
// compares only the object's identity.
struct OtherDefaults : IDefaultParameterProvider {
    std::int32_t CurrentLevel() const override { return 1; }
    std::int32_t LevelName() const override { return 0; }
    std::int32_t SubLevel() const override { return 0; }
    std::int32_t RevisionNumber() const override { return 0; }
};

// Uses a bare container instead of the project context, so that the test controls the order: the
// other provider is bound before the installer runs. The installer has to notice the existing
// binding and leave it as the only one.
TEST_F(AdsControllerInstallerTest, AnEarlierDefaultParameterProviderIsKept) {
    auto container = di::Container::Create();
    auto earlier = std::make_shared<OtherDefaults>();
    container->Bind<IDefaultParameterProvider>().FromInstance(earlier);
    auto* installer = engine::GameObject::Create("Context")->AddComponent<AdsControllerInstaller>();
    // Nothing fills the installer's prefab fields when it is created by hand, so both get a
    // minimal template here before InstallBindings runs.
    installer->_attributionSdkComponent = OneComponent<AttributionSdkComponent>("test/Attribution");
    installer->_gameMetricsSdkComponent = OneComponent<GameMetricsSdkComponent>("test/GameMetrics");
    installer->InstallBindings(*container);
    container->Build();
    // Pointer equality shows that the provider bound first still answers after the installer has
    // run.
    EXPECT_EQ(container->Resolve<IDefaultParameterProvider>(), earlier);
    container->Dispose();
}

}  // namespace
}  // namespace pev
