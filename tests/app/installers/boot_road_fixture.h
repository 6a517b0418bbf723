/*
 * Boots the game's composition in a test world and gives derived tests short ways to look at the
 * result. Boot registers the scene builders, builds the project context, loads the Main scene and
 * waits for the downloaders and the sign-in. The other helpers read that state, so Boot has to run
 * first.
 */
#pragma once

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "platform/di/container.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/map_buttons/map_button.h"

namespace pev::test {

// The game's own composition: the project context, then the boot scene and what follows it.
class BootRoadTest : public test::InstallerFixture {
  protected:
    void Boot() {
        auto& scenes = world->Scenes();
        scenes.RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        scenes.RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        // The scene needs this frame to be set up, and the downloaders resolved next are bound by
        // it into the project container.
        scenes.LoadScene(SceneNames::Main);
        world->RunFrame();
        // The downloaders read the catalogue on workers; let them end without moving time.
        auto downloaders = Project().Resolve<BundleDownloaderCollection>();
        ASSERT_TRUE(world->App().SettleUntil([&] { return downloaders->IsInitialized(); }));
        SettleSignIn(Project());
    }
    std::string ActiveScene() { return world->Scenes().GetActiveScene().name(); }
    // Whether the map's button lock and unlock both list `listener`.
    void ExpectLockedWithTheMapButtons(const AbstractButtonListener* listener) {
        // Compares addresses, so another listener of the same class does not count as a match.
        auto listed = [&](const auto& buttons) {
            return std::any_of(buttons.begin(), buttons.end(),
                               [&](const auto& b) { return b.Get() == listener; });
        };
        auto* activator = world->Runtime().FindFirstObjectOfType<MapButtonsActivator>();
        auto* deactivator = world->Runtime().FindFirstObjectOfType<MapButtonDeactivator>();
        ASSERT_NE(activator, nullptr);
        ASSERT_NE(deactivator, nullptr);
        EXPECT_TRUE(listed(activator->mapButtons));
        EXPECT_TRUE(listed(deactivator->mapButtons));
    }
    di::Container& Project() { return *project->GetContainer(); }

    // Null until Boot. It dangles once a test destroys the context's game object, so Project()
    // must not be called after that.
    PevProjectContext* project = nullptr;
};

}  // namespace pev::test
