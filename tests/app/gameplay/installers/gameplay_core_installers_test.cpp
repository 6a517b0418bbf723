// The scene's four gameplay-core installers bind the editor-set instances themselves.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/installers/game_input_manager_installer.h"
#include "gameplay/installers/game_looper_manager_installer.h"
#include "gameplay/installers/game_state_manager_installer.h"
#include "gameplay/installers/interaction_manager_installer.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Looks up each of the four managers through the container and compares raw addresses, so a copy
// or a freshly made instance would fail even if it held the same values. The managers sit on one
// object and the installers on another, which leaves the installer fields as the link between
// them.
TEST(GameplayCoreInstallersTest, EachBindsItsEditorSetInstanceAsItselfAndItsInterfaces) {
    test::EngineWorld world;
    auto* scene = engine::GameObject::Create("Gameplay");
    auto* looper = scene->AddComponent<GameLooperManager>();
    auto* state = scene->AddComponent<GameStateManager>();
    auto* interactions = scene->AddComponent<InteractionManager>();
    auto* input = scene->AddComponent<GameInputManager>();
    auto* context = engine::GameObject::Create("SceneContext");
    auto* looperInstaller = context->AddComponent<GameLooperManagerInstaller>();
    // Each field is filled before InstallBindings runs, because the installer binds the instance
    // that the field holds.
    looperInstaller->gameLooperManager = looper;
    auto* stateInstaller = context->AddComponent<GameStateManagerInstaller>();
    stateInstaller->gameStateManager = state;
    auto* interactionInstaller = context->AddComponent<InteractionManagerInstaller>();
    interactionInstaller->interactionManager = interactions;
    auto* inputInstaller = context->AddComponent<GameInputManagerInstaller>();
    inputInstaller->gameInputManager = input;

    auto container = di::Container::Create();
    looperInstaller->InstallBindings(*container);
    stateInstaller->InstallBindings(*container);
    interactionInstaller->InstallBindings(*container);
    inputInstaller->InstallBindings(*container);
    // Build comes after all four installers have added their bindings and before the first lookup.
    container->Build();

    EXPECT_EQ(container->Resolve<GameLooperManager>().get(), looper);
    EXPECT_EQ(container->Resolve<GameStateManager>().get(), state);
    EXPECT_EQ(container->Resolve<InteractionManager>().get(), interactions);
    EXPECT_EQ(container->Resolve<GameInputManager>().get(), input);
    // The board's InputManager answers the first-input question; a second binding of it here
    // would make every lookup of the getter fail.
    EXPECT_EQ(container->TryResolve<IFirstInputReceivedGetter>(), nullptr);

    // The looper injected by the container clones its template through it.
    test::LogCapture log;
    EXPECT_TRUE(container->InjectObject(*looper));
    // The template is stored under the same key that SetGameLoop is given below. With no entry for
    // that key the looper logs an error and has nothing to clone.
    looper->gameLoopPrefabs.Set(
        GameLoopType::Default,
        engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate("gameplay/GameLoop_Default")));
    looper->SetGameLoop(GameLoopType::Default);
    EXPECT_TRUE(looper->currentGameLoopBuilder);
    // The capture starts after the lookups above, so this count covers only injection, cloning and
    // building. The messages are printed if the count is not zero.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
    container->Dispose();
}

}  // namespace
}  // namespace pev
