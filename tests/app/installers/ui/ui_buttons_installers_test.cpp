/*
 * Runs two UI installers on small hand-made containers and checks what can be resolved afterwards.
 * The first test builds the rate-us initializer with a remote configuration that has finished
 * without success. The second runs the neighbour services installer once under a project container
 * and once alone, to tell what it binds itself from what it leaves to the project.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/installers/backend/user_report_installer.h"
#include "app/installers/ui/rate_us_initializer_installer.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "backend/contact/user_reporting_middle_men.h"
#include "backend/contact/user_reporting_script.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/general/rate_us.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/services/silent_audio_controller.h"

namespace pev {
namespace {

TEST(RateUsInitializerInstaller, StartsAtBuildAndSettlesOnTheShippedDefault) {
    test::EngineWorld world;
    test::TempDataFolder data;
    auto container = di::Container::Create();
    auto offline = std::make_shared<test::FakeRemoteConfig>();
    // Marking the fetch as complete leaves the initializer nothing to wait for, so it has to
    // settle on the data shipped with the game.
    offline->fetchComplete = true;  // ended without success
    container->Bind<IRemoteConfig>().FromInstance(offline);
    engine::GameObject::Create("Context")
        ->AddComponent<RateUsInitializerInstaller>()
        ->InstallBindings(*container);
    container->Build();
    auto initializer = container->Resolve<RateUsInitializer>();
    ASSERT_TRUE(initializer);
    // No frame is run between Build and this check, so the initializer must be finished by the
    // time it is resolved.
    EXPECT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(initializer->GetPathData().PersistentFileName(), "rateus");
    EXPECT_EQ(initializer->GetPathData().RemoteConfigKey(), "RateUs");
    EXPECT_EQ(initializer->GetPathData().ResourcesFilePath(), "RateUs");
    // A non-empty list shows that real data was loaded, not just a default-constructed model.
    EXPECT_FALSE(initializer->CurrentData()->staticOpeningLevels.empty());
    EXPECT_EQ(container->Resolve<RateUsInitializer>(), initializer) << "single";
}

// Adds no behaviour; the test recognises the app's sound by comparing pointers.
class RecordingAudio : public SilentAudioController {};

TEST(UiNeighbourServicesInstaller, BindsTheLocalServicesAndNeverShadowsTheAppsSound) {
    test::EngineWorld world;
    auto project = di::Container::Create();
    auto appAudio = std::make_shared<RecordingAudio>();
    project->Bind<AudioController>().FromInstance(appAudio);
    auto* reportObject = engine::GameObject::Create("ProjectContext");
    reportObject->AddComponent<UserReportInstaller>()->InstallBindings(*project);
    // NonLazy has the object created during Build without anyone resolving it, so the contact
    // script's installer runs first.
    project->Bind<UserReportingAndPopupManagerMiddleMan>().AsSingle().NonLazy();
    project->Build();
    // The contact script is one component of the app, on its installer's object.
    auto* script = reportObject->GetComponent<UserReportingScript>();
    ASSERT_NE(script, nullptr);
    // The component is cast to the interface before comparing, because an interface base may lie
    // at a different address from the object that contains it.
    EXPECT_EQ(project->Resolve<IUserReportingScript>().get(),
              static_cast<IUserReportingScript*>(script));
    // In the first round the scene is a child of the project and inherits its sound. In the second
    // it stands alone, and the installer has to supply a sound controller itself.
    for (bool withAppAudio : {true, false}) {
        auto scene = withAppAudio ? project->CreateSubContainer() : di::Container::Create();
        engine::GameObject::Create("Context")
            ->AddComponent<UiNeighbourServicesInstaller>()
            ->InstallBindings(*scene);
        scene->Build();
        auto audio = scene->Resolve<AudioController>();
        ASSERT_TRUE(audio);
        // Must be equal under the project and different alone, so one line checks both that the
        // app's sound is kept and that the substitute is a separate object.
        EXPECT_EQ(audio == appAudio, withAppAudio);
        // The scenes bind no contact script of their own.
        const auto scripts = scene->ResolveAll<IUserReportingScript>();
        // The single script seen under the project is inherited from it; the standalone scene has
        // none.
        EXPECT_EQ(scripts.size(), withAppAudio ? 1u : 0u);
        if (withAppAudio) {
            // Only the first round has an element 0 to read.
            EXPECT_EQ(scripts[0], project->Resolve<IUserReportingScript>());
        }
        // The rewarded-ad settings are the project's alone.
        EXPECT_EQ(scene->TryResolve<IRewardedAdsRemoteConfigManager>(), nullptr);
        // The analytics back ends are the project's alone.
        EXPECT_EQ(scene->TryResolveId<IAttributionAnalyticsEvent>(
                      IAttributionAnalyticsEvent::kAttributionId),
                  nullptr);
        // TryResolve answers null for something unbound, so absence can be checked in both rounds;
        // the project in this test binds none of these either.
        EXPECT_EQ(scene->TryResolve<IAnalyticsEvent>(), nullptr);
    }
}

}  // namespace
}  // namespace pev
