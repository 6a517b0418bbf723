/*
 * Checks that two haptic components each answer their own signal with one vibration, and that one
 * of them falls silent once destroyed. Signals are fired on a bus made for the test, and a local
 * device put in place of the global one records the vibrations. The device and the runner's lock
 * are static, so they are reset when the test ends.
 */
#include "meta/room/quest_haptics.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/models/settings_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/haptics.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

TEST(QuestHaptics, EachPlaysItsPresetOnItsSignalFromItsStartUntilItIsDestroyed) {
    test::EngineWorld world;
    auto device = std::make_shared<sdk::LocalHaptics>();
    sdk::IHaptics::SetInstance(device);
    UIHapticConstantRunner::ResetLockForTests();
    auto settings = std::make_shared<SettingsDataModel>();
    settings->SetVibration(true);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    auto bus = std::make_shared<di::SignalBus>();
    bus->DeclareSignal<IConceptEvents::QuestInspectStarted>();
    bus->DeclareSignal<IConceptEvents::QuestInspectCompleted>();
    UIHapticConstantAsset preset;
    preset.hapticConstants = {{1, 1, 0.1f}};

    // The generic lambda serves both component types. The fields are filled in by hand before
    // Construct passes in the bus.
    auto make = [&](auto* haptic) {
        haptic->hapticConstantAsset = engine::Ref<UIHapticConstantAsset>(&preset);
        haptic->_settingsDataModel = settings;
        haptic->coroutineRunner = engine::Ref<CoroutineRunner>(runner);
        haptic->Construct(bus);
        return haptic;
    };
    auto* objects = engine::GameObject::Create("Quest");
    make(objects->AddComponent<QuestAnimationStartedUIHaptic>());
    auto* ended = make(objects->AddComponent<QuestAnimationEndedUIHaptic>());
    // The components start in this frame. Signals fired before it would not show what they do once
    // started.
    world.RunFrame();

    bus->Fire(IConceptEvents::QuestInspectStarted{});
    EXPECT_EQ(device->Vibrations().size(), 1u);
    world.RunSeconds(0.3);
    bus->Fire(IConceptEvents::QuestInspectCompleted{3, true});
    EXPECT_EQ(device->Vibrations().size(), 2u);
    world.RunSeconds(0.3);

    // Only the component for the end signal is destroyed. After the frame the same signal must
    // leave the count at 2.
    engine::Object::Destroy(ended);
    world.RunFrame();
    bus->Fire(IConceptEvents::QuestInspectCompleted{3, true});
    EXPECT_EQ(device->Vibrations().size(), 2u);
    sdk::IHaptics::SetInstance(nullptr);
    UIHapticConstantRunner::ResetLockForTests();
}

}  // namespace
}  // namespace pev
