#pragma once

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
        scenes.LoadScene(SceneNames::Main);
        world->RunFrame();
        // The downloaders read the catalogue on workers; let them end without moving time.
        auto downloaders = Project().Resolve<BundleDownloaderCollection>();
        ASSERT_TRUE(world->App().SettleUntil([&] { return downloaders->IsInitialized(); }));
    }
    std::string ActiveScene() { return world->Scenes().GetActiveScene().name(); }
    di::Container& Project() { return *project->GetContainer(); }

    PevProjectContext* project = nullptr;
};

}  // namespace pev::test
