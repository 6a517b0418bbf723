/*
 * Checks which analytics sink a lookup without an id returns. Built through the project context,
 * the sink writes to a file, and a child container with the neighbour services must return that
 * same object. The file is then read back to show that an event arrives there. A separate test
 * installs the neighbour services in a container without a parent, where their own log-only sink
 * has to appear.
 */
#include "app/installers/ads_analytics/analytics_event_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/local_file_analytics_event.h"
#include "app/installers/installer_fixture.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/crown_data_model.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {
namespace {

class AnalyticsEventInstallerTest : public test::InstallerFixture {};

// The project's file sink is the one default back end; a scene's neighbour services do not
// put their log-only stand-in in front of it.
TEST_F(AnalyticsEventInstallerTest, TheProjectsFileSinkServesTheScenesToo) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto sink = container.Resolve<IAnalyticsEvent>();
    ASSERT_NE(std::dynamic_pointer_cast<LocalFileAnalyticsEvent>(sink), nullptr);
    EXPECT_NE(container.Resolve<CrownDataModel>(), nullptr);

    auto scene = container.CreateSubContainer();
    UiNeighbourServicesInstaller neighbours;
    neighbours.InstallBindings(*scene);
    scene->Build();
    EXPECT_EQ(scene->Resolve<IAnalyticsEvent>(), sink);

    // The null second argument means no parameters, so the written line holds just the name.
    sink->SendEvent(EventData("probe", nullptr));
    const auto text = File::ReadAllText(engine::Application::persistentDataPath() + "/" +
                                        LocalFileAnalyticsEvent::kFileName);
    // The whole file is compared, so this event must be its only line and must be readable
    // straight after the send, without running a frame. A missing file becomes an empty text and
    // fails the comparison.
    EXPECT_EQ(text.value_or(""), "{\"name\":\"probe\"}\n");
    scene->Dispose();
}

// Uses no fixture or project context, so no parent container can supply a sink.
TEST(AnalyticsEventInstallerAlone, ASceneWithoutAProjectSinkGetsTheLogOnlyOne) {
    auto scene = di::Container::Create();
    UiNeighbourServicesInstaller neighbours;
    neighbours.InstallBindings(*scene);
    scene->Build();
    EXPECT_NE(std::dynamic_pointer_cast<LocalAnalyticsEvent>(scene->Resolve<IAnalyticsEvent>()),
              nullptr);
    scene->Dispose();
}

}  // namespace
}  // namespace pev
