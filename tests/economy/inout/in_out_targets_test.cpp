/*
 * Checks what happens at the far end of a flight: the coin counter's text, the scale punch of the
 * targets and the vibration at start and landing. The target tests call the target methods
 * directly, while the haptic tests fly a booster item and count the vibrations that a local device
 * records. That device and the preset lock are shared beyond a single test, so the haptic fixture
 * sets them up and clears them again.
 */
#include "economy/inout/targets/in_out_targets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/inout/haptics/in_out_ui_haptics.h"
#include "economy/inout/in_out_flight_fixture.h"
#include "economy/inout/items/copy_kind_in_out.h"
#include "platform/sdk/haptics.h"

namespace pev {
namespace {

using test::InOutFlightTest;

TEST_F(InOutFlightTest, TheCoinCounterShowsTheDisplayCopyOnly) {
    // Different old texts must all end at 500, which shows that the counter is rewritten and not
    // added to: 7 does not become 507.
    for (const char* before : {"7", "", "9999"}) {
        coinText->SetText(before);
        coinTarget->CompleteActions();
        EXPECT_EQ(coinText->text(), "500") << before;
    }
    ui->ConsumableData().Item("VirtualCurrency")->SetAmount(-3);
    coinTarget->CompleteActions();
    EXPECT_EQ(coinText->text(), "-3");

    // A display copy without coins leaves the text as it is.
    ui->ConsumableData().ConsumableItems.clear();
    coinTarget->CompleteActions();
    EXPECT_EQ(coinText->text(), "-3");
    // One warning over all five calls so far: the four with a coin entry are expected to stay
    // quiet.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    // The life target refuses this call with an exception, whereas the level button accepts it.
    EXPECT_THROW(lifeTarget->CompleteActions(), std::logic_error);
    levelButton->CompleteActions();  // does nothing
    EXPECT_EQ(coinTarget->Target(), (engine::Vector3{10, 0, 0}));
}

TEST_F(InOutFlightTest, PunchesScaleOutAndBack) {
    // Both punches peak near 1.2 at 0.1 s and are back at 1 by 0.2 s. The later samples catch a
    // leftover movement; the coin's second half runs from 1 toward 1 and so does not show.
    struct Sample {
        double at;
        float coin, button;
    } samples[] = {{0.1, 1.2f, 1.2f}, {0.2, 1.0f, 1.0f}, {0.3, 1.0f, 1.0f}, {0.45, 1.0f, 1.0f}};
    Begin();
    coinTarget->InOutActions();
    levelButton->InOutActions();
    for (const auto& s : samples) {
        RunTo(s.at);
        EXPECT_NEAR(coinTarget->transform()->localScale().x, s.coin, 0.03) << s.at;
        EXPECT_NEAR(levelButton->transform()->localScale().x, s.button, 0.03) << s.at;
    }
    // Punch A's second half goes toward 1 and back: from an enlarged start it returns there.
    coinTarget->transform()->SetLocalScale(1.1f);
    Begin();
    coinTarget->InOutActions();
    // Two extra frames let the last step of the 0.4 s punch be applied before the scale is read.
    RunTo(0.4 + 2 * kFrame);
    EXPECT_NEAR(coinTarget->transform()->localScale().x, 1.1f, 0.01);
}

// A booster item with the landing haptic on its object.
class InOutHapticTest : public InOutFlightTest {
  protected:
    InOutHapticTest() {
        sdk::IHaptics::SetInstance(device);
        // The lock is static, so one still held from an earlier test would swallow the first
        // vibration here.
        UIHapticConstantRunner::ResetLockForTests();
        settings->SetVibration(true);
        preset = std::make_unique<UIHapticConstantAsset>();
        preset->hapticConstants = {{1, 1, 0.5f}};
    }
    ~InOutHapticTest() override {
        sdk::IHaptics::SetInstance(nullptr);
        UIHapticConstantRunner::ResetLockForTests();
    }
    template <class Haptic>
    BoosterInOut* FlyWith() {
        // Equal bounds leave no spread, so the landing falls at 0.4 s and a test can look just
        // before and just after it.
        values->minDuration = values->maxDuration = 0.4f;
        auto* item = MakeItem<BoosterInOut>();
        item->openLevelPlayPopupButton = levelButton;
        // Wired up before the routine starts, because the start haptic has to catch the first
        // moment of the flight.
        auto* haptic = item->gameObject()->AddComponent<Haptic>();
        haptic->_consumableItemInOut = item;
        haptic->hapticConstantAsset = preset.get();
        haptic->_settingsDataModel = settings;
        haptic->coroutineRunner = runner;
        Begin();
        Run(item->PlayDefaultAnimation({}, nullptr));
        return item;
    }

    std::shared_ptr<sdk::LocalHaptics> device = std::make_shared<sdk::LocalHaptics>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::unique_ptr<UIHapticConstantAsset> preset;
};

TEST_F(InOutHapticTest, AFlightVibratesAtItsStartAndAtItsLanding) {
    FlyWith<InOutStartUIHaptic>();
    // No frame has run yet: the start vibration comes within the call that starts the routine.
    EXPECT_EQ(device->Vibrations().size(), 1u);
    RunTo(1.0);
    EXPECT_EQ(device->Vibrations().size(), 1u) << "the start haptic ignores the landing";
    UIHapticConstantRunner::ResetLockForTests();
    FlyWith<InOutFinishUIHaptic>();
    // FlyWith() called Begin() again, so 0.3 s and 0.5 s lie on either side of the second landing.
    // The device's list is cumulative: the 1 is still the first flight's vibration.
    RunTo(0.3);
    EXPECT_EQ(device->Vibrations().size(), 1u);
    RunTo(0.5);
    EXPECT_EQ(device->Vibrations().size(), 2u);
}

TEST_F(InOutHapticTest, NoVibrationWhenSwitchedOffOrWhileAnotherPresetPlays) {
    settings->SetVibration(false);
    FlyWith<InOutFinishUIHaptic>();
    RunTo(1.0);
    EXPECT_TRUE(device->Vibrations().empty());

    settings->SetVibration(true);
    auto* other = engine::GameObject::Create("Other")->AddComponent<TickShowPreWinScreenUIHaptic>();
    other->hapticConstantAsset = preset.get();
    other->_settingsDataModel = settings;
    other->coroutineRunner = runner;
    FlyWith<InOutFinishUIHaptic>();
    RunTo(0.2);
    other->PlayHaptic();  // 0.5 s: still playing when the item lands at 0.4 s
    ASSERT_EQ(device->Vibrations().size(), 1u);
    // Past the landing at 0.4 s but before the other preset ends at about 0.7 s, so the single
    // vibration counted is the other preset's.
    RunTo(0.6);
    EXPECT_EQ(device->Vibrations().size(), 1u);
}

}  // namespace
}  // namespace pev
