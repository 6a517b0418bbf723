/*
 * Checks the helpers that run delayed callbacks, keep a single coroutine in a slot and register
 * singletons. Time moves only when a test runs frames of a fixed length, so each delay equals a
 * known number of frames. Coroutine tests record their steps in a log, which shows exactly where a
 * routine was stopped. Singleton tests hold Ref values, which turn false once their object is
 * destroyed, and run a frame before looking because destruction is deferred. Current and earlier
 * versions of some helpers are compared side by side.
 */
#include "foundation/engine_extensions/behaviour_extensions.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/engine_extensions/extensions_assembly/behaviour_extensions.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::Ref;
using engine::Routine;

class Host : public engine::Behaviour {};

class Unique : public engine::Behaviour {
  public:
    // One slot shared by all tests in the process, which is why SingletonTest resets it before and
    // after each one.
    static Ref<Unique> instance;
};
Ref<Unique> Unique::instance;

// Logs its first step as soon as it is started, "second" one frame later and "end" after another.
// The tag is taken by value so that it lives in the coroutine; the log is a reference and must
// outlive the routine.
Routine Record(std::vector<std::string>& log, std::string tag, std::function<void()> onFirstStep) {
    log.push_back(tag + " first");
    if (onFirstStep) onFirstStep();
    co_yield nullptr;
    log.push_back(tag + " second");
    co_yield nullptr;
    log.push_back(tag + " end");
}

// Frames of 1/16 s keep game time exact in binary, so due times compare cleanly.
constexpr double kFrame = 0.0625;

class BehaviourExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.RunFrame();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The time scale is process-wide; a test that left it at zero would freeze delays in the next
    // one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    test::EngineWorld world{kFrame};
    Host* host = nullptr;
};

TEST_F(BehaviourExtensionsTest, RunDelayedWithoutPositiveDelayCallsBackBeforeReturning) {
    // Zero and negative delays skip waiting altogether: the callback runs inside the call, and the
    // returned handle is already finished.
    for (float delay : {0.0f, -1.0f}) {
        int calls = 0;
        Coroutine handle = BehaviourExtensions::RunDelayed(*host, delay, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << delay;
        EXPECT_TRUE(handle.IsDone());
    }
}

TEST_F(BehaviourExtensionsTest, RunDelayedFallsDueInTheFirstFrameStartingAtTheDueTime) {
    // SetUp has already run a frame, so the due time is counted from here and not from zero.
    const float start = engine::Time::time();
    float calledAt = -1.0f;
    BehaviourExtensions::RunDelayed(*host, 0.25f, [&] { calledAt = engine::Time::time(); });
    // 0.25 s is four frames of 0.0625 s, so after three the callback must still be waiting.
    world.RunFrames(3);
    EXPECT_EQ(calledAt, -1.0f);
    world.RunFrame();
    EXPECT_FLOAT_EQ(calledAt, start + 0.25f);
}

TEST_F(BehaviourExtensionsTest, RunDelayedWaitsWhileTimeScaleIsZero) {
    int calls = 0;
    BehaviourExtensions::RunDelayed(*host, 0.125f, [&] { ++calls; });
    engine::Time::SetTimeScale(0.0f);
    // Twenty frames would be 1.25 s at normal speed, ten times the delay, but game time stands
    // still at scale zero.
    world.RunFrames(20);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    world.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(BehaviourExtensionsTest, StoppingOrDisablingCancelsTheDelayedCall) {
    int calls = 0;
    Coroutine handle = BehaviourExtensions::RunDelayed(*host, 0.125f, [&] { ++calls; });
    // One of the two frames the delay needs passes, so the call is stopped while it is really
    // pending.
    world.RunFrame();
    host->StopCoroutine(handle);
    world.RunFrames(5);
    EXPECT_EQ(calls, 0);

    BehaviourExtensions::RunDelayed(*host, 0.125f, [&] { ++calls; });
    host->SetEnabled(false);
    world.RunFrames(5);
    // Enabling the host again shows that the call was cancelled by disabling, not merely paused.
    host->SetEnabled(true);
    world.RunFrames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(BehaviourExtensionsTest, RunDelayedPassesItsParameters) {
    int one = 0;
    std::string two;
    BehaviourExtensions::RunDelayed(
        *host, 0.0625f, [&](int v) { one = v; }, 7);
    BehaviourExtensions::RunDelayed(
        *host, 0.0625f, [&](const std::string& a, int b) { two = a + std::to_string(b); },
        std::string("x"), 3);
    // A positive delay, even of a single frame, never calls back inside RunDelayed.
    EXPECT_EQ(one, 0);
    world.RunFrame();
    EXPECT_EQ(one, 7);
    EXPECT_EQ(two, "x3");

    // Not started: the routine waits for a behaviour to run it.
    int later = 0;
    // Building the routine runs nothing, even with zero delay. The callback comes inside
    // StartCoroutine, during the first step.
    Routine r = BehaviourExtensions::RunDelayedCoroutine(
        0.0f, [&](int v) { later = v; }, 5);
    EXPECT_EQ(later, 0);
    host->StartCoroutine(r);
    EXPECT_EQ(later, 5);
}

TEST_F(BehaviourExtensionsTest, AMissingCallbackIsRefusedAtTheCall) {
    try {
        BehaviourExtensions::RunDelayed(*host, 1.0f, std::function<void()>());
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "callback");
    }
    // A null function pointer must be caught as well as an empty std::function. The routine is not
    // started here, so the check has to happen at the call; inside the coroutine body it would
    // wait for the first step.
    void (*none)(int) = nullptr;
    EXPECT_THROW(BehaviourExtensions::RunDelayedCoroutine(1.0f, none, 1), ArgumentNullException);
}

TEST_F(BehaviourExtensionsTest, SafeStopIgnoresEmptyRoutinesAndStopsRealOnes) {
    BehaviourExtensions::SafeStopCoroutine(*host, Routine());
    BehaviourExtensions::SafeStopCoroutine(*host, Coroutine());
    std::vector<std::string> log;
    // A routine can be stopped through the Routine that was started or through the handle that
    // starting it returned; both ways are covered.
    Routine body = Record(log, "a", {});
    host->StartCoroutine(body);
    BehaviourExtensions::SafeStopCoroutine(*host, body);
    Coroutine handle = host->StartCoroutine(Record(log, "b", {}));
    BehaviourExtensions::SafeStopCoroutine(*host, handle);
    world.RunFrames(3);
    // Three frames would be enough for both routines to finish, so their missing later steps prove
    // the stop.
    EXPECT_EQ(log, (std::vector<std::string>{"a first", "b first"}));
}

TEST_F(BehaviourExtensionsTest, StartSingleCoroutineWithARoutineSlot) {
    std::vector<std::string> log;
    Routine slot;
    Routine first = Record(log, "first", {});
    BehaviourExtensions::StartSingleCoroutine(*host, slot, first);
    EXPECT_TRUE(slot == first);

    bool slotNamedNew = false;
    Routine second;
    // The lambda runs only once the routine is started, and by then second has been assigned.
    second = Record(log, "second", [&] { slotNamedNew = (slot == second); });
    BehaviourExtensions::StartSingleCoroutine(*host, slot, second);
    // A Routine slot is updated before the new routine starts, so code in its first step already
    // sees itself in the slot.
    EXPECT_TRUE(slotNamedNew);
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first first", "second first", "second second",
                                             "second end"}));
}

TEST_F(BehaviourExtensionsTest, StartSingleCoroutineWithAHandleSlot) {
    std::vector<std::string> log;
    Coroutine slot;
    Coroutine first =
        BehaviourExtensions::StartSingleCoroutine(*host, slot, Record(log, "first", {}));
    EXPECT_TRUE(slot == first);

    // A handle exists only after the start returns. During the new routine's first step the slot
    // therefore still holds the previous handle, which must already be stopped.
    bool slotHeldStoppedOld = false;
    Coroutine second = BehaviourExtensions::StartSingleCoroutine(
        *host, slot,
        Record(log, "second", [&] { slotHeldStoppedOld = slot == first && first.IsDone(); }));
    EXPECT_TRUE(slotHeldStoppedOld);
    EXPECT_TRUE(slot == second);
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first first", "second first", "second second",
                                             "second end"}));

    // The earlier names do the same.
    log.clear();
    extentions_assembly::BehaviourExtensions::StopStartCoroutine(*host, slot, Record(log, "x", {}));
    // Stops "x" after its first step, just as the current helper would.
    extentions_assembly::BehaviourExtensions::StopStartCoroutine(*host, slot, Record(log, "y", {}));
    world.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"x first", "y first", "y second", "y end"}));
}

class SingletonTest : public BehaviourExtensionsTest {
  protected:
    void SetUp() override {
        BehaviourExtensionsTest::SetUp();
        Unique::instance.Reset();
        // An empty scene that gives LoadScene somewhere to go.
        Scenes().RegisterScene("Next", [](engine::Scene) {});
    }
    void TearDown() override {
        Unique::instance.Reset();
        BehaviourExtensionsTest::TearDown();
    }
    engine::SceneManager& Scenes() { return world.Scenes(); }
};

TEST_F(SingletonTest, FirstIsRegisteredAndKeptAcrossSceneLoads) {
    Unique* first = GameObject::Create("first")->AddComponent<Unique>();
    EXPECT_TRUE(BehaviourExtensions::MakeSingleton<Unique>(*first, Unique::instance));
    EXPECT_EQ(Unique::instance.Get(), first);
    // Registering the same instance again succeeds and must not treat it as its own duplicate.
    EXPECT_TRUE(BehaviourExtensions::MakeSingleton<Unique>(*first, Unique::instance));

    Ref<Unique> firstRef(first);
    Scenes().LoadScene("Next");
    world.RunFrames(2);
    // The Ref would be false had the scene load destroyed the object, whereas the raw pointer
    // alone could not tell.
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Unique::instance.Get(), first);
}

TEST_F(SingletonTest, NewcomersAreDestroyedByTheFlag) {
    struct Case {
        bool earlier;
        bool destroyObject;
        bool sameObject;
        bool objectSurvives;
    };
    // The newcomer component is destroyed in every row. The flag decides whether its object goes
    // too, and the rows with a shared object show where the two helpers differ.
    const std::vector<Case> cases = {
        {false, false, false, true}, {false, true, false, false},
        {false, true, true, false},  // the current helper takes the shared object too
        {true, false, false, true},  {true, true, false, false},
        {true, true, true, true},  // the earlier helper spares the instance's object
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Unique::instance.Reset();
        Unique* registered = GameObject::Create("registered")->AddComponent<Unique>();
        ASSERT_TRUE(BehaviourExtensions::MakeSingleton<Unique>(*registered, Unique::instance));
        GameObject* other = c.sameObject ? registered->gameObject() : GameObject::Create("other");
        Unique* newcomer = other->AddComponent<Unique>();
        Ref<Unique> newcomerRef(newcomer);
        // Taken before the frame runs, because the raw pointers may dangle once destruction has
        // happened.
        Ref<GameObject> otherRef(other);
        const bool result = c.earlier
                                ? extentions_assembly::BehaviourExtensions::MakeSingleton<Unique>(
                                      *newcomer, Unique::instance, c.destroyObject)
                                : BehaviourExtensions::MakeSingleton<Unique>(
                                      *newcomer, Unique::instance, c.destroyObject);
        EXPECT_FALSE(result) << "case " << i;
        world.RunFrame();
        EXPECT_FALSE(newcomerRef) << "case " << i;
        EXPECT_EQ(static_cast<bool>(otherRef), c.objectSurvives) << "case " << i;
        // When the shared object is destroyed, the registered instance dies with it, so there is
        // nothing left to compare.
        if (!c.sameObject || c.objectSurvives) {
            EXPECT_EQ(Unique::instance.Get(), registered) << "case " << i;
        }
        // Clears the survivor before the next round; after the shared-object row the slot is
        // already dead and this is skipped.
        if (Unique::instance) engine::Object::Destroy(Unique::instance->gameObject());
        world.RunFrame();
    }
}

TEST_F(SingletonTest, DestroyOthersTakesTheWholeObjectAndADeadInstanceFreesTheSlot) {
    Unique* first = GameObject::Create("first")->AddComponent<Unique>();
    ASSERT_TRUE(BehaviourExtensions::MakeSingletonDestroyOthers<Unique>(*first, Unique::instance));
    Ref<GameObject> dupObject(GameObject::Create("dup"));
    Unique* dup = dupObject->AddComponent<Unique>();
    // There is no flag here: a duplicate always takes its whole object with it.
    EXPECT_FALSE(BehaviourExtensions::MakeSingletonDestroyOthers<Unique>(*dup, Unique::instance));
    world.RunFrame();
    EXPECT_FALSE(dupObject);

    engine::Object::Destroy(first->gameObject());
    world.RunFrame();
    // The slot was never reset by hand; a destroyed instance counts as empty, so the next
    // component can register.
    Unique* next = GameObject::Create("next")->AddComponent<Unique>();
    EXPECT_TRUE(BehaviourExtensions::MakeSingletonDestroyOthers<Unique>(*next, Unique::instance));
    EXPECT_EQ(Unique::instance.Get(), next);
}

}  // namespace
}  // namespace pev
