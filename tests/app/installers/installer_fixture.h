#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

// The local game server is a development tool beside the game.
#include <game_server.h>

#include "app/installers/core/bundle_system_installer.h"
#include "app/installers/core/level_loader_installer.h"
#include "app/installers/core/on_current_level_change_load_scriptable_level_installer.h"
#include "app/installers/parent_container_installer.h"
#include "backend/session/nakama_system.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/tutorial_data_provider.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/net/reachability.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_types.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev::test {

// An object world on the manual clock with a fresh data folder, the shipped content and the
// process-wide start-up state of a new run: the engine's types registered, the main context
// captured, no remote path yet, no scene installer that has bound into a project container.
// The device is offline, so the connectivity and clock components never leave the machine.
// A local game server on an ephemeral loopback port for the life of the scope, with the data
// folder's settings overrides pointing the game's production and test clients at it.
class LocalGameServerScope {
  public:
    explicit LocalGameServerScope(const TempFolder& data) {
        auto started = server.Start();
        EXPECT_TRUE(started) << started.Error();
        std::filesystem::create_directories(data.File("backend"));
        const std::string port = "{\"port\": " + std::to_string(server.Port()) + "}";
        for (const char* name : {"NakamaProductionSettings", "NakamaTestSettings"}) {
            std::ofstream(data.File(std::string("backend/") + name + ".json")) << port;
        }
    }
    game_server::GameServer server{game_server::GameServerSettings{}};
};

class InstallerFixture : public ::testing::Test {
  protected:
    InstallerFixture() {
        engine::RegisterUiTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterRenderingTypes();
        physics::PhysicsSystem::RegisterTypes();
        tween::RegisterTweenEnums();
        content::RegisterEngineAssetLoaders();
        SyncContextUtil::Initialize();
        CustomUrlEvaluator::ResetForTesting();
        // Every boot installer an earlier case of this process has bound binds again.
        ResetParentContainerInstallersForTests();
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));
        // As the game runs: the level's floor, walls and items collide.
        physics->AttachTo(world->App().Loop(), world->Runtime());
        // The composed tests play levels, not the shipped level tutorials: a new player who
        // has seen them. A test of a tutorial clears the list.
        TutorialDataProvider shown;
        for (const char* name : kShippedLevelTutorials) shown.Model->ShownTutorialsAdd(name);
    }

    // The sign-in runs against the fixture's server in real time: the boot check waits for it,
    // so a boot lets it end without moving time.
    void SettleSignIn(di::Container& project) {
        auto start = project.Resolve<NakamaSystem>()->InitializeAsync();
        ASSERT_TRUE(world->App().SettleUntil([&] { return start.IsCompleted(); }));
    }

    static constexpr const char* kShippedLevelTutorials[] = {
        "Level1Tutorial", "UndoTutorial", "MagnetTutorial", "FreezeTutorial", "MixTutorial"};
    ~InstallerFixture() override {
        physics.reset();
        world.reset();
        content::IContentSystem::SetInstance(contentWas_);
        CustomUrlEvaluator::ResetForTesting();
    }

    net::ReachabilityOverrideScope offline{net::NetworkReachability::NotReachable};
    TempDataFolder data;
    // The project signs in there: both server settings point at it.
    LocalGameServerScope gameServer{data};
    LogCapture log;
    std::unique_ptr<EngineWorld> world = std::make_unique<EngineWorld>();
    std::unique_ptr<physics::PhysicsSystem> physics = std::make_unique<physics::PhysicsSystem>();

  private:
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

}  // namespace pev::test
