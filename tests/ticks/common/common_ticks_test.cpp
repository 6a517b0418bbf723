// The condition-free steps: each does its one thing, and closing every popup waits for the
// last pop-out rather than for the first all-closed event.
#include "ticks/common/common_ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../gameplay/goals/goal_fixture.h"
#include "../../gameplay/loop/loop_fixture.h"
#include "../../gameplay/topbar/top_bar_fixture.h"
#include "../../ui/popup/popup_rig.h"
#include "../fake_tick_services.h"
#include "foundation/device/device_info.h"
#include "gameplay/board/input_manager.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/common/register_common_ticks.h"

namespace pev {
namespace {

using namespace tickstest;

// Each step runs twice from one tick object, so a step that fired only on its first run would fail
// here. One shared list records the three signals, which also shows that a step fires neither of
// the other two.
TEST(CommonTicksTest, TheSignalTicksFireOnceARunAndEndAtOnce) {
    test::EngineWorld world;
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<ICloseGameplayObjects::CloseUI>(*container);
    di::DeclareSignal<SignalContinueGameplay>(*container);
    di::DeclareSignal<IUpdateServerUserData::UpdateServerUserData>(*container);
    container->Build();
    auto bus = container->Resolve<di::SignalBus>();
    std::vector<std::string> heard;
    SubscriptionBag subs;
    subs += bus->Subscribe<ICloseGameplayObjects::CloseUI>([&] { heard.push_back("CloseUI"); });
    subs += bus->Subscribe<SignalContinueGameplay>([&] { heard.push_back("Continue"); });
    subs += bus->Subscribe<IUpdateServerUserData::UpdateServerUserData>(
        [&] { heard.push_back("Sync"); });

    auto* closeUi = MakeTick<TickCloseAllUI>("closeUi");
    closeUi->Construct(bus);
    auto* proceed = MakeTick<TickFireContinueGameplayEvent>("continue");
    proceed->Construct(bus);
    auto* sync = MakeTick<TickTriggerDataSynchronizeEvent>("sync");
    sync->_signalBus = bus;
    struct Case {
        TickBase* tick;
        std::string signal;
    };
    for (const Case& c :
         {Case{closeUi, "CloseUI"}, Case{proceed, "Continue"}, Case{sync, "Sync"}}) {
        // Clearing per case keeps the expected list to this step's two entries, such as CloseUI,
        // CloseUI; a signal of another step among them breaks the match.
        heard.clear();
        EXPECT_TRUE(c.tick->willWait());
        EXPECT_TRUE(RunTick(c.tick).IsDone());
        EXPECT_TRUE(RunTick(c.tick).IsDone());
        EXPECT_EQ(heard, (std::vector<std::string>{c.signal, c.signal}))
            << "a second run repeats it";
    }
    RegisterCommonTickTypes();
}

TEST(CommonTicksTest, DisableInputAndResetPowerUpsAreDoneAtOnce) {
    test::EngineWorld world;
    auto* input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    auto* disable = MakeTick<TickDisableInput>("disable");
    // The component belongs to its game object, so the shared pointer carries a deleter that does
    // nothing; the default one would delete an object it does not own.
    disable->Construct(std::shared_ptr<InputManager>(input, [](InputManager*) {}));
    EXPECT_TRUE(RunTick(disable).IsDone());
    EXPECT_FALSE(input->IsInputEnabled());

    // A reset before the next start leaves that start nothing to place.
    auto menu = std::make_shared<FakeMenuPlay>();
    auto* reset = MakeTick<TickResetMenuPlayPowerUpSpawn>("reset");
    reset->Construct(menu);
    EXPECT_TRUE(RunTick(reset).IsDone());
    EXPECT_EQ(menu->resets, 1);
}

// The popups open as A, B, C and close from the top of the stack, so Closed(A) is the last close
// to wait for. The loop advances one frame at a time in order to catch the exact frame in which
// the tick ends.
TEST(CommonTicksTest, CloseAllWaitsForTheThirdPopupNotTheFirstAllClosedEvent) {
    test::PopupRig rig(/*animated=*/true);
    for (const std::string letter : {"A", "B", "C"}) {
        rig.manager->OpenPopupAdditively(rig.Get(letter), false);
        rig.Settle();
    }
    ASSERT_EQ(rig.manager->PopupStack().size(), 3u);
    auto* tick = MakeTick<TickCloseAllPopups>("closeAll");
    tick->Construct(rig.manager);
    rig.Mark();
    engine::Coroutine run = RunTick(tick);
    bool doneBeforeLast = false;
    // Forty frames bound the wait, so a tick that hangs fails the IsDone check below and does not
    // block the test.
    for (int i = 0; i < 40 && !run.IsDone(); ++i) {
        rig.RunFrames(1);
        const auto names = rig.Names();
        const bool lastClosed = std::find(names.begin(), names.end(), "Closed(A)") != names.end();
        // The loop stops after the frame in which the run ends, so this looks at the events known
        // at that moment. A run that ended before Closed(A) was recorded sets the flag for good.
        if (run.IsDone() && !lastClosed) doneBeforeLast = true;
    }
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(doneBeforeLast);
    EXPECT_TRUE(rig.manager->PopupStack().empty());
    std::vector<std::string> closes;
    for (const auto& n : rig.Names()) {
        if (n.rfind("Closed(", 0) == 0) closes.push_back(n);
    }
    EXPECT_EQ(closes, (std::vector<std::string>{"Closed(C)", "Closed(B)", "Closed(A)"}));
}

TEST(CommonTicksTest, CloseAllOnAnEmptyStackEndsRightAway) {
    test::PopupRig rig;
    auto* tick = MakeTick<TickCloseAllPopups>("closeAll");
    tick->Construct(rig.manager);
    engine::Coroutine run = RunTick(tick);
    rig.RunFrames(2);
    EXPECT_TRUE(run.IsDone());
    // With nothing to close, the one event recorded is AllClosed, and no Closed entry comes with
    // it.
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"AllClosed"}));
}

// Sets up a top bar over level 1 with a time of 100. The destructor disposes the bar while
// inherited members, such as the bus and the world, still exist, since a base class is destroyed
// after the derived destructor has run.
class StopTimerTest : public topbartest::TopBarFixture {
  protected:
    StopTimerTest() {
        Use({{"loop", {looptest::Tick("pass")}}});
        MakeView();
        provider->levelNumber = 1;
        provider->levelTime = 100;
        topBar = NewTopBar();
        topBar->SetUIData();
    }
    ~StopTimerTest() override { topBar->Dispose(); }

    std::shared_ptr<GameTopBar> topBar;
};

TEST_F(StopTimerTest, AStopDuringAFreezeStopsTheFreezeAndTheTimeStaysPut) {
    topBar->StartTimeCounting();
    world.RunSeconds(1.0);
    bus->Fire(IPevSignalBottomBoosterEvents::FreezeStart{10.0f});
    world.RunSeconds(2.0);
    ASSERT_TRUE(ui->IsFreezing());
    auto* tick = MakeTick<TickStopTimer>("stop");
    tick->Construct(topBar);
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_FALSE(ui->IsFreezing());
    EXPECT_FALSE(ui->IsCounting());
    const float left = ui->RemainingTime();
    // Twenty seconds outlast the 8 or so left of the 10-second freeze. A stop that ended the
    // countdown but left the freeze to run out, and so start it again, would show up here as a
    // lower remaining time.
    world.RunSeconds(20.0);
    EXPECT_FLOAT_EQ(ui->RemainingTime(), left) << "no countdown after the freeze would end";
    EXPECT_FALSE(ui->IsCounting());
}

// The release runs beside the list: the step asks once per run and ends in its frame.
TEST(CommonTicksTest, UnloadUnusedAssetsAsksOncePerRunAndEndsAtOnce) {
    test::EngineWorld world;
    auto* unload = MakeTick<TickUnloadUnusedAssets>("unload");
    // The counter is read through a static call and may already be above zero, so the check
    // compares against this starting value.
    const int before = DeviceInfo::UnloadUnusedAssetsCount();
    EXPECT_TRUE(RunTick(unload).IsDone());
    EXPECT_TRUE(RunTick(unload).IsDone());
    EXPECT_EQ(DeviceInfo::UnloadUnusedAssetsCount(), before + 2);
}

}  // namespace

}  // namespace pev
