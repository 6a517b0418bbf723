/*
 * Drives the map's fly-in frame by frame and checks the visibility of the event's progress bar.
 * CenterToTargetInOut returns a coroutine that creates the flying counter, moves it onto the
 * target and then takes the step in the event controller; PlayParticleAndDestroyInOut cuts this
 * short. The fixture counts the controller's two signals to see whether and how a step was taken.
 * The bar tests need no flight: they set the player's step directly and look at the bar straight
 * after Construct or CheckEventFinished.
 */
#include <gtest/gtest.h>

#include <memory>

#include "live_events/daily_event/daily_event_test_support.h"
#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "live_events/register_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The map's fly-in over "redColor" (targets 10, 20, 30): a pop of 0.5 s, 0.2 s + 0.25 s of
// waiting, a jump of 0.5 s; frames of 0.05 s.
class DailyEventMapInOutTest : public ::testing::Test {
  protected:
    DailyEventMapInOutTest() {
        engine::RegisterUiTypes();
        RegisterLiveEventsTypes();
        parameters.scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        parameters.mapInOutWaitDuration = 0.25f;
        parameters.mapInOutScaleDuration = 0.25f;
        parameters.mapInOutDuration = 0.5f;
        parameters.jumpPower = 1.0f;
        auto* counter = engine::GameObject::Create("Counter");
        auto* label = engine::GameObject::Create("Count", counter->transform());
        auto* inOut = counter->AddComponent<DailyEventInOutObject>();
        inOut->countText = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
        // The counter exists only to be captured as a template and is destroyed at once. The
        // fixture owns the template and the red kind merely refers to it, so flyingTemplate has to
        // stay alive while flights are made.
        flyingTemplate = engine::ObjectTemplate::FromObject(*counter);
        engine::Object::Destroy(counter);
        events.kinds.red->MapInOutObject =
            engine::Ref<const engine::ObjectTemplate>(flyingTemplate.get());
        events.Manage();

        auto* map = engine::GameObject::Create("Map");
        particle = engine::GameObject::Create("TargetParticle");
        glow = engine::GameObject::Create("Glow");
        // Starts hidden, so that finding it active during a flight proves the controller switched
        // it on.
        glow->SetActive(false);
        controller = map->AddComponent<DailyEventMapInOutController>();
        controller->inOutParent = engine::Ref<engine::Transform>(map->transform());
        controller->dailyEventInOutParameters = engine::Ref<DailyEventInOutParameters>(&parameters);
        controller->dailyEventTargetParticle = engine::Ref<engine::GameObject>(particle);
        controller->dailyEventGlowParticle = engine::Ref<engine::GameObject>(glow);
        controller->Construct(events.manager, nullptr);
        // Two separate counts tell which signal fired: ProgressChange for a gain below the target,
        // OnValuesChange for the other case. A sum of 0 means that neither did.
        stepUps += events.controller->ProgressChange().Subscribe([this] { ++progressChanges; });
        stepUps += events.controller->OnValuesChange().Subscribe([this] { ++stepsDone; });
        world.RunFrame();
    }

    // Null when nothing is flying or the object has no counter, so a test asserts on the result
    // before reading the text.
    engine::Text* CountText() const {
        auto* object = controller->InOutObject();
        auto* counter = object ? object->GetComponent<DailyEventInOutObject>() : nullptr;
        return counter ? counter->countText.Get() : nullptr;
    }

    // Members are destroyed from the bottom up: the subscriptions in stepUps go before the rig
    // they listen to, and the world goes last.
    test::EngineWorld world{0.05};
    test::DailyEventRig events;
    DailyEventInOutParameters parameters;
    std::unique_ptr<engine::ObjectTemplate> flyingTemplate;
    DailyEventMapInOutController* controller = nullptr;
    engine::GameObject* particle = nullptr;
    engine::GameObject* glow = nullptr;
    SubscriptionBag stepUps;
    int progressChanges = 0;
    int stepsDone = 0;
};

TEST_F(DailyEventMapInOutTest, TheCounterShowsPlusTheCountOnlyAboveZero) {
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{0, false, ""}, Case{3, true, "+3"}, Case{12, true, "+12"}}) {
        SCOPED_TRACE(c.count);
        engine::Coroutine flight =
            controller->CenterToTargetInOut({4.0f, 2.0f, 0.0f}, events.kinds.red.get(), c.count);
        // The flying object is looked up only after a frame has run, since the flight is a
        // coroutine.
        world.RunFrame();
        ASSERT_NE(CountText(), nullptr);
        // Zero hides the label's own object rather than showing "+0".
        EXPECT_EQ(CountText()->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(CountText()->text(), c.text);
        }
        // The flight takes 0.5 + 0.45 + 0.5 = 1.45 s and its object goes half a second later, at
        // 1.95 s, so nothing is left over when the next count is tried.
        world.RunSeconds(2.0);
        EXPECT_TRUE(flight.IsDone());
    }
}

TEST_F(DailyEventMapInOutTest, TheObjectJumpsOntoTheBarThenTheStepIsTakenOnce) {
    // 4 is below the first target of 10, so the landing reports changed progress and completes no
    // step.
    events.controller->MutablePlayerData().currentProgress = 4;
    const engine::Vector3 target{4.0f, 2.0f, 0.0f};
    engine::Coroutine flight = controller->CenterToTargetInOut(target, events.kinds.red.get(), 4);
    world.RunFrame();
    engine::Ref<engine::GameObject> flying(controller->InOutObject());
    ASSERT_TRUE(flying);
    EXPECT_TRUE(glow->activeSelf()) << "the effects run during the fly-in";
    // With the first frame this is 0.55 s: the pop of 0.5 s is over and the object waits at 1.5
    // times its size.
    world.RunSeconds(0.5);
    EXPECT_NEAR(flying->transform()->localScale().x, 1.5f, 1e-3f);
    // Now at 1.05 s. The jump began at 0.95 s and lands at 1.45 s, so the object is in the air and
    // no step may have been taken yet.
    world.RunSeconds(0.5);
    EXPECT_FALSE(particle->activeSelf()) << "hidden while the object leaves";
    EXPECT_EQ(progressChanges + stepsDone, 0);
    // At 1.70 s the flight is over, but only 0.25 s have passed since landing. The object is
    // therefore hidden yet still alive, and its position can be read.
    world.RunSeconds(0.65);
    EXPECT_TRUE(flight.IsDone());
    EXPECT_EQ(progressChanges, 1) << "one step up, below the target";
    EXPECT_EQ(stepsDone, 0);
    ASSERT_TRUE(flying) << "goes half a second after landing";
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_NEAR(flying->transform()->position().x, target.x, 1e-3f);
    // At 2.30 s the half second after landing has passed as well.
    world.RunSeconds(0.6);
    EXPECT_FALSE(flying);
}

TEST_F(DailyEventMapInOutTest, AKillRemovesTheObjectAfter999MsAndTakesNoStep) {
    // Called with no flight under way, it must leave the target particle as it is.
    controller->PlayParticleAndDestroyInOut();
    EXPECT_TRUE(particle->activeSelf()) << "nothing flies: nothing to burst";

    engine::Coroutine flight =
        controller->CenterToTargetInOut({4.0f, 2.0f, 0.0f}, events.kinds.red.get(), 2);
    // Inside the 0.5 s pop, well before the jump, so the kill meets a flight that has not touched
    // the bar.
    world.RunSeconds(0.3);
    engine::Ref<engine::GameObject> flying(controller->InOutObject());
    ASSERT_TRUE(flying);
    controller->PlayParticleAndDestroyInOut();
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    // 0.9 s is just short of the 999 ms delay and the following 0.2 s passes it. The object is
    // hidden from the start, so only the Ref shows when it is really gone.
    world.RunSeconds(0.9);
    EXPECT_TRUE(flying);
    world.RunSeconds(0.2);
    EXPECT_FALSE(flying);
    // Longer than a whole flight of 1.45 s, so a step taken late by a coroutine that was still
    // running would be counted here.
    world.RunSeconds(2.0);
    EXPECT_EQ(progressChanges + stepsDone, 0);
}

TEST(DailyEventProgressBarControllerTest, TheBarShowsExactlyWhileTheEventIsOpenAndNotDone) {
    test::EngineWorld world{0.05};
    struct Case {
        const char* what;
        int level;
        int step;
        bool shown;
    };
    // Each hidden case breaks one condition only: level 2 with no step done, or the usual level 20
    // with all three steps done.
    for (const Case& c : {Case{"open", 20, 0, true}, Case{"below the opening level", 2, 0, false},
                          Case{"every step done", 20, 3, false}}) {
        SCOPED_TRACE(c.what);
        test::DailyEventRig events(test::ThreeEventSchedule(), c.level);
        events.Manage();
        // Set before Construct, because the visibility is checked right after it with no frame in
        // between.
        events.controller->MutablePlayerData().currentStep = c.step;
        auto* bar = engine::GameObject::Create("Bar");
        auto* holder = engine::GameObject::Create("BarController");
        auto* component = holder->AddComponent<DailyEventProgressBarController>();
        component->dailyEventBar = engine::Ref<engine::GameObject>(bar);
        component->Construct(events.manager);
        EXPECT_EQ(bar->activeSelf(), c.shown);
        EXPECT_EQ(holder->activeSelf(), c.shown);
        // Both objects are removed and a frame is run, so each case starts with its own bar and
        // holder.
        engine::Object::Destroy(bar);
        engine::Object::Destroy(holder);
        world.RunFrame();
    }
}

TEST(DailyEventProgressBarControllerTest, TheEventsEndHidesTheBarAndItself) {
    test::EngineWorld world{0.05};
    test::DailyEventRig events;
    events.Manage();
    auto* bar = engine::GameObject::Create("Bar");
    auto* holder = engine::GameObject::Create("BarController");
    auto* component = holder->AddComponent<DailyEventProgressBarController>();
    component->dailyEventBar = engine::Ref<engine::GameObject>(bar);
    component->Construct(events.manager);
    ASSERT_TRUE(bar->activeSelf());
    events.controller->MutablePlayerData().currentStep = 3;
    // The end reaches the bar within this call: both objects are inactive when it returns, with no
    // frame run.
    EXPECT_TRUE(events.controller->CheckEventFinished());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
}  // namespace pev
