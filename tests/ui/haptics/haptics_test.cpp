/*
 * Plays haptic presets on a LocalHaptics device that keeps every vibration, then checks how many
 * there were, when they came and which locks are held. Gameplay presets start through the
 * controller, which locks per caller type, while UI presets share one static lock across all their
 * triggers. The steps of a preset run as coroutines on a common runner object, so time passes only
 * when a test runs the world. The first step plays inside the start call itself, which is why
 * counts can be checked before any frame has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/haptics.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/ui_haptic_constant_runner.h"

namespace pev {
namespace {

// These two types carry no data. They serve only as typeid keys for the per-type gameplay locks.
struct ItemBase {};
struct StandardItem {};

class HapticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdk::IHaptics::SetInstance(device);
        // The UI lock is static and would otherwise carry over from one test to the next, so it is
        // reset both before and after each test.
        UIHapticConstantRunner::ResetLockForTests();
        settings->SetVibration(true);
        runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        controller.Construct(settings, engine::Ref<CoroutineRunner>(runner));
        // The mediator wants a shared_ptr, but the controller is a member of this fixture. The
        // empty deleter keeps the pointer from destroying it.
        mediator.Construct(std::shared_ptr<GameplayHapticController>(&controller, [](auto*) {}));
    }
    void TearDown() override {
        mediator.Dispose();
        sdk::IHaptics::SetInstance(nullptr);
        UIHapticConstantRunner::ResetLockForTests();
    }

    // Builds a preset and keeps it alive in the fixture. The vector holds unique_ptrs, so when it
    // grows only the pointers move and references returned earlier stay valid. The downcast holds
    // because the last element is the Asset just pushed. In a step, the third number is the
    // duration in seconds.
    template <class Asset>
    Asset& Preset(std::vector<HapticConstant> steps) {
        auto asset = std::make_unique<Asset>();
        asset->hapticConstants = std::move(steps);
        assets.push_back(std::move(asset));
        return static_cast<Asset&>(*assets.back());
    }
    // Builds a button with its haptic, wiring by hand what a scene and the container would supply.
    // It runs one frame, so a preset that is already playing moves on by that much.
    ButtonClickUIHaptic& ButtonHaptic(UIHapticConstantAsset& preset) {
        auto* go = engine::GameObject::Create("Button");
        auto* button = go->AddComponent<engine::Button>();
        auto* h = go->AddComponent<ButtonClickUIHaptic>();
        h->_button = engine::Ref<engine::Button>(button);
        h->hapticConstantAsset = engine::Ref<UIHapticConstantAsset>(&preset);
        Inject(*h);
        world.RunFrame();  // Start subscribes
        return *h;
    }
    void Inject(UIHapticConstantRunner& r) {
        r._settingsDataModel = settings;
        r.coroutineRunner = engine::Ref<CoroutineRunner>(runner);
    }
    size_t Vibrations() const { return device->Vibrations().size(); }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalHaptics> device = std::make_shared<sdk::LocalHaptics>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    CoroutineRunner* runner = nullptr;
    GameplayHapticController controller;
    GameplayHapticMediator mediator;
    std::vector<std::unique_ptr<engine::DataAsset>> assets;
};

// Timeline: the first step runs from 0 to 0.1 s, the zero step is a silent pause until 0.3 s, and
// the last step runs until 0.4 s. The checks fall at 0.25, 0.35 and 0.45 s, each about 0.05 s from
// the nearest change so that frame length does not matter.
TEST_F(HapticsTest, StepsPausesAndTheLockFollowTheirDurations) {
    auto& preset =
        Preset<GameHapticConstantAsset>({{0.5f, 0.5f, 0.1f}, {0, 0, 0.2f}, {1, 1, 0.1f}});
    controller.StartConstant(&preset, typeid(StandardItem));
    ASSERT_EQ(Vibrations(), 1u);  // the first step at once
    EXPECT_TRUE(controller.IsLocked(typeid(StandardItem)));
    world.RunSeconds(0.25);
    EXPECT_EQ(Vibrations(), 1u);  // pausing
    world.RunSeconds(0.1);
    ASSERT_EQ(Vibrations(), 2u);
    EXPECT_FLOAT_EQ(device->Vibrations()[1].amplitude, 1.0f);
    EXPECT_NEAR(device->Vibrations()[1].time - device->Vibrations()[0].time, 0.3, 0.05);
    EXPECT_TRUE(controller.IsLocked(typeid(StandardItem)));
    world.RunSeconds(0.1);
    EXPECT_FALSE(controller.IsLocked(typeid(StandardItem)));  // about 0.4 s after the start
}

TEST_F(HapticsTest, GameplayLocksArePerCallerType) {
    // The merge preset holds its lock for 0.3 s. The repeat at 0.1 s falls inside that time, and
    // by 0.6 s a queued one would have shown up as a third vibration. Once the lock is free the
    // same type can start again.
    auto& merge = Preset<GameHapticConstantAsset>({{1, 1, 0.3f}});
    auto& click = Preset<GameHapticConstantAsset>({{0.2f, 0.2f, 0.05f}});
    controller.StartConstant(&click, typeid(ItemBase));
    controller.StartConstant(&merge, typeid(StandardItem));
    EXPECT_EQ(Vibrations(), 2u);  // different types overlap
    world.RunSeconds(0.1);
    controller.StartConstant(&merge, typeid(StandardItem));  // dropped, not queued
    world.RunSeconds(0.5);
    EXPECT_EQ(Vibrations(), 2u);
    controller.StartConstant(&merge, typeid(StandardItem));
    EXPECT_EQ(Vibrations(), 3u);
    controller.StartConstant(nullptr, typeid(ItemBase));  // a missing preset plays nothing
    EXPECT_EQ(Vibrations(), 3u);
}

TEST_F(HapticsTest, ZeroDurationStepsFollowOneFrameLater) {
    auto& preset = Preset<GameHapticConstantAsset>({{1, 1, 0}, {0.5f, 0.5f, 0}});
    controller.StartConstant(&preset, typeid(ItemBase));
    EXPECT_EQ(Vibrations(), 1u);
    // A duration of zero does not merge the steps into one call: the second still waits for the
    // next frame.
    world.RunFrame();
    EXPECT_EQ(Vibrations(), 2u);
    auto& empty = Preset<GameHapticConstantAsset>({});
    world.RunFrame();
    controller.StartConstant(&empty, typeid(StandardItem));
    // With no steps there is nothing to wait for, so the type is already unlocked when the call
    // returns.
    EXPECT_FALSE(controller.IsLocked(typeid(StandardItem)));
}

TEST_F(HapticsTest, VibrationOffPlaysNothingAndTakesNoLock) {
    // SetUp turns vibration on, so it is switched off here before either path is tried. Checking
    // the locks as well as the count matters: a lock taken for a silent preset would block the
    // next one after vibration is turned back on.
    settings->SetVibration(false);
    auto& game = Preset<GameHapticConstantAsset>({{1, 1, 0.1f}});
    auto& ui = Preset<UIHapticConstantAsset>({{1, 1, 0.1f}});
    controller.StartConstant(&game, typeid(ItemBase));
    auto& button = ButtonHaptic(ui);
    button._button->onClick.Invoke();
    EXPECT_EQ(Vibrations(), 0u);
    EXPECT_FALSE(controller.IsLocked(typeid(ItemBase)));
    EXPECT_FALSE(UIHapticConstantRunner::HapticLocked());
}

TEST_F(HapticsTest, OneUiPresetAtATimeAcrossTriggers) {
    auto& ui = Preset<UIHapticConstantAsset>({{1, 1, 0.2f}});
    auto& first = ButtonHaptic(ui);
    auto& second = ButtonHaptic(ui);
    auto* preWinObject = engine::GameObject::Create("PreWin");
    auto* preWin = preWinObject->AddComponent<TickShowPreWinScreenUIHaptic>();
    preWin->hapticConstantAsset = engine::Ref<UIHapticConstantAsset>(&ui);
    // No frame is needed for this one, because the test calls PlayHaptic directly and does not go
    // through a subscription made in Start.
    Inject(*preWin);

    first._button->onClick.Invoke();
    second._button->onClick.Invoke();  // within the first preset: dropped
    preWin->PlayHaptic();              // dropped too
    EXPECT_EQ(Vibrations(), 1u);
    // The first trigger goes away; its preset still completes and frees the lock.
    engine::Object::Destroy(first.gameObject());
    // The preset lasts 0.2 s. It runs on the shared runner and not on the button, so destroying
    // the button cannot leave the static lock held.
    world.RunSeconds(0.3);
    EXPECT_FALSE(UIHapticConstantRunner::HapticLocked());
    preWin->PlayHaptic();
    EXPECT_EQ(Vibrations(), 2u);
}

TEST_F(HapticsTest, ShippedPresetsLoadByName) {
    auto* holder = engine::AssetLibrary::Instance().Load<GamePlayHapticDataHolder>(
        "haptics/GamePlayHapticData");
    // The holder is dereferenced below, so a failed load has to end the test here; the same goes
    // for each preset in the loop.
    ASSERT_NE(holder, nullptr);
    for (const char* name : {"ItemClick", "ItemMerge"}) {
        auto* preset = holder->GetGamePlayHapticData(name);
        ASSERT_NE(preset, nullptr) << name;
        EXPECT_FALSE(preset->hapticConstants.empty()) << name;
    }
    // An unknown name is reported by a null result and a log line, so callers have to check for
    // null. The controller accepts null and plays nothing.
    EXPECT_EQ(holder->GetGamePlayHapticData("NoSuchHaptic"), nullptr);
    EXPECT_TRUE(log.ContainsExact(
        "GamePlayHapticData | current value : NoSuchHaptic does not contains in this dictionary"));
}

}  // namespace
}  // namespace pev
