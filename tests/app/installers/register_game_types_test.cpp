// The game's test programs register the game's types as main does: nothing here registers.
#include "app/register_game_types.h"

#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/lifecycle/app_pause_listener.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/type_registry.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(RegisterGameTypesTest, EveryFoldersTypesAreKnownByName) {
    // One or more names from each folder: if a folder's registration were left out, its names
    // would come back null and be printed with the failure.
    const char* const names[] = {
        "AppPauseListener",         // foundation
        "Common.LowMemoryHandler",  // foundation, the older twin
        "Localization",             // foundation, the localisation group
        "InitializationChecker",    // startup
        "LoadingLevelSO",           // startup, a data asset
        "PevProjectContext",        // startup, the composition root
        "ScriptableLevelVared3A",   // gameplay
        "QALoggerInstaller",        // qa
    };
    for (const char* name : names) {
        EXPECT_NE(engine::TypeRegistry::Instance().Find(name), nullptr) << name;
    }
}

// Clones one template twice, first through the container and then without it, and uses the pause
// signal to tell an injected listener from one that was not.
TEST(RegisterGameTypesTest, AGameComponentClonedFromATemplateDocumentIsInjected) {
    test::EngineWorld world;
    test::LogCapture log;
    // Starts from an empty library, so the document loaded next is the one the test uses.
    engine::AssetLibrary::Instance().Clear();
    // The document describes a root object named Listener with a single component, given by its
    // registered name. The cast yields null if loading fails or gives another kind of asset, and
    // the check below then prints the log.
    auto* prefab =
        dynamic_cast<engine::ObjectTemplate*>(engine::AssetLibrary::Instance().LoadFromJson(
            "register_game_types_listener",
            {{"type", "ObjectTemplate"},
             {"root", {{"name", "Listener"}, {"components", {{{"type", "AppPauseListener"}}}}}}}));
    ASSERT_NE(prefab, nullptr) << ::testing::PrintToString(log.Messages());
    EXPECT_NE(di::InjectableRegistry::Find(typeid(AppPauseListener)), nullptr);

    auto container = di::Container::Create();
    // The bus is installed and the signal declared before anything subscribes or fires.
    di::SignalBusInstaller::Install(*container);
    container->Build();
    di::DeclareSignal<SignalApplicationPause>(*container);
    std::vector<bool> heard;
    Subscription sub = container->Resolve<di::SignalBus>()->Subscribe<SignalApplicationPause>(
        [&](const SignalApplicationPause& s) { heard.push_back(s.PauseStatus); });

    // Cloning through the container is what hands the new listener its bus.
    engine::GameObject* clone = container->InstantiatePrefab(*prefab);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->GetComponent<AppPauseListener>(), nullptr);
    world.Runtime().SendApplicationPause(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(log.ContainsExact(AppPauseListener::kNoSignalBus));

    // The engine's own clone, without the container, injects nothing: the choice shows.
    engine::Object::Destroy(clone);
    // Destroy takes effect with the frame, so one is run before the next pause event. Otherwise
    // the first listener could still be there and add a false to the list.
    world.RunFrame();
    prefab->Instantiate();
    world.Runtime().SendApplicationPause(false);
    // Still the single true from the first clone: the listener without a bus logs its message and
    // sends nothing.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(log.ContainsExact(AppPauseListener::kNoSignalBus));
    engine::AssetLibrary::Instance().Clear();
}

TEST(RegisterGameTypesTest, CallingItAgainKeepsOneRegistrationPerType) {
    const engine::TypeInfo* before = engine::TypeRegistry::Instance().Find("InitializationChecker");
    ASSERT_NE(before, nullptr);
    // The count is copied before the second call. Both lookups should give the same pointer, so
    // reading it from there afterwards would compare the list with itself.
    const std::size_t fields = before->fields.size();
    RegisterGameTypes();
    const engine::TypeInfo* after = engine::TypeRegistry::Instance().Find("InitializationChecker");
    EXPECT_EQ(after, before);
    EXPECT_EQ(after->fields.size(), fields);
}

}  // namespace
}  // namespace pev
