/*
 * Starts coroutine bodies on a small behaviour, steps the world by hand and checks how far each
 * body has got. The bodies append to a string log, so the order of its entries shows the order of
 * resumption. StartCoroutine runs a body up to its first unfinished wait before returning; the
 * later steps happen inside world.RunFrame. The returned handle reports whether the routine is
 * done and can be stopped, or yielded by another body that wants to wait for it. Bodies hold the
 * log by reference, so it has to outlive them.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

class Host : public Behaviour {
  public:
    std::vector<std::string> log;
    int updates = 0;

  protected:
    void Update() override {
        ++updates;
        // Lets a test run code inside a frame's update. Most tests leave it empty, and calling an
        // empty std::function would throw, hence the check.
        if (onUpdate) onUpdate();
    }

  public:
    std::function<void()> onUpdate;
};

// Logs one entry before each of its n waits and "end" after the last. With n = 2, the start gives
// step0, the first frame step1 and the second frame "end", so a body started outside a frame needs
// n frames to finish.
Routine Steps(std::vector<std::string>& log, int n) {
    for (int i = 0; i < n; ++i) {
        log.push_back("step" + std::to_string(i));
        co_yield nullptr;
    }
    log.push_back("end");
}

// The co_return is what makes this a coroutine, as the body has no wait.
Routine Never(std::vector<std::string>& log) {
    log.push_back("ran");
    co_return;
}

// The wait and the tag are taken by value so that they live in the coroutine's own frame; the
// caller's temporaries are gone by the time the body resumes.
Routine WaitThen(std::vector<std::string>& log, std::shared_ptr<YieldInstruction> wait,
                 std::string tag) {
    co_yield wait;
    log.push_back(tag);
}

class RoutineTest : public ::testing::Test {
  protected:
    Host* NewHost(const char* name = "host") {
        return GameObject::Create(name)->AddComponent<Host>();
    }
    test::EngineWorld world;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndABodyThatNeverWaitsEndsThere) {
    Host* h = NewHost();
    Coroutine c = h->StartCoroutine(Steps(h->log, 2));
    EXPECT_EQ(h->log, (std::vector<std::string>{"step0"}));
    EXPECT_FALSE(c.IsDone());
    world.RunFrame();
    world.RunFrame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"step0", "step1", "end"}));
    EXPECT_TRUE(c.IsDone());

    Coroutine quick = h->StartCoroutine(Never(h->log));
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(h->log.back(), "ran");
}

// Each case proves both sides of a wait: the frames in before must leave the log empty and those
// in resume must end it. For the 0.5 s wait, 0.45 s is too short and 0.45 + 0.1 = 0.55 s is
// enough.
TEST_F(RoutineTest, WaitKinds) {
    struct Case {
        const char* title;
        std::shared_ptr<YieldInstruction> wait;
        std::function<void(test::EngineWorld&)> before;  // frames that must not resume it
        std::function<void(test::EngineWorld&)> resume;  // frames after which it has resumed
    };
    bool flag = false;
    std::vector<Case> cases = {
        {"scaled seconds", std::make_shared<WaitForSeconds>(0.5f),
         [](auto& w) { w.RunSeconds(0.45); }, [](auto& w) { w.RunSeconds(0.1); }},
        {"scaled seconds stand still at time scale 0", std::make_shared<WaitForSeconds>(0.1f),
         [](auto& w) {
             w.App().Time().SetTimeScale(0.0f);
             // A whole second of frames passes, ten times the wait, but scaled time does not move.
             w.RunSeconds(1.0);
         },
         [](auto& w) {
             w.App().Time().SetTimeScale(1.0f);
             w.RunSeconds(0.2);
         }},
        {"real seconds run at time scale 0", std::make_shared<WaitForSecondsRealtime>(0.3f),
         [](auto& w) {
             w.App().Time().SetTimeScale(0.0f);
             // 0.25 s falls short of the 0.3 s wait; the 0.1 s in the resume step brings the total
             // to 0.35 s, still at time scale 0.
             w.RunSeconds(0.25);
         },
         [](auto& w) {
             w.RunSeconds(0.1);
             // The cases share one world, so a scale left at 0 would carry over into the cases
             // that follow.
             w.App().Time().SetTimeScale(1.0f);
         }},
        {"zero seconds is the next frame", std::make_shared<WaitForSeconds>(0.0f), [](auto&) {},
         [](auto& w) { w.RunFrame(); }},
        {"until a predicate holds", std::make_shared<WaitUntil>([&flag] { return flag; }),
         [](auto& w) { w.RunFrames(3); },
         [&flag](auto& w) {
             flag = true;
             w.RunFrame();
         }},
        {"while a predicate holds", std::make_shared<WaitWhile>([&flag] { return !flag; }),
         [](auto& w) { w.RunFrames(3); },
         [&flag](auto& w) {
             flag = true;
             w.RunFrame();
         }},
        {"fixed step", std::make_shared<WaitForFixedUpdate>(), [](auto&) {},
         [](auto& w) { w.RunFrame(0.05); }},
    };
    // The last case passes 0.05 s to its frame so that it is long enough to hold a fixed step.
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The predicate cases leave flag true. Without the reset, the "while" case would find its
        // condition already met and resume inside the start.
        flag = false;
        Host* h = NewHost();
        h->StartCoroutine(WaitThen(h->log, c.wait, "resumed"));
        c.before(world);
        EXPECT_TRUE(h->log.empty());
        c.resume(world);
        EXPECT_EQ(h->log, (std::vector<std::string>{"resumed"}));
        // The frame after Destroy lets the pending destroy take place before the next case creates
        // its host.
        Object::Destroy(h->gameObject());
        world.RunFrame();
    }
}

// No frame is run here: the predicate is tested during the start, and since it already holds the
// body goes straight on to log its tag.
TEST_F(RoutineTest, SatisfiedPredicateDoesNotWait) {
    Host* h = NewHost();
    h->StartCoroutine(WaitThen(h->log, std::make_shared<WaitUntil>([] { return true; }), "now"));
    EXPECT_EQ(h->log, (std::vector<std::string>{"now"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndPendingDestroys) {
    Host* h = NewHost();
    auto* doomed = GameObject::Create("doomed");
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
    Ref<GameObject> doomedRef(doomed);
    bool destroyedBeforeResume = false;
    bool once = false;
    h->onUpdate = [&] {
        // std::exchange returns false on the first update only, so a further frame would neither
        // destroy doomed again nor start a second routine.
        if (std::exchange(once, true)) return;
        Object::Destroy(doomed);
        // The lambda takes parameters instead of captures because the closure is a temporary that
        // dies at the end of this statement, while the coroutine resumes later. The references
        // point at locals of the test, which are still alive then.
        h->StartCoroutine([](Ref<GameObject>& r, bool& out) -> Routine {
            co_yield WaitForEndOfFrame();
            out = !r;
        }(doomedRef, destroyedBeforeResume));
    };
    world.RunFrame();
    EXPECT_TRUE(destroyedBeforeResume);
}

// A routine started between frames has no current frame to end, so it stays suspended until the
// next one has run.
TEST_F(RoutineTest, EndOfFrameOutsideAFrameWaitsForTheNextFramesEnd) {
    Host* h = NewHost();
    h->StartCoroutine(WaitThen(h->log, std::make_shared<WaitForEndOfFrame>(), "eof"));
    EXPECT_TRUE(h->log.empty());
    world.RunFrame();
    EXPECT_EQ(h->log.size(), 1u);
}

// Yielding a Routine runs it as a nested body. Its first step happens at once, and the outer body
// goes on in the same frame in which the inner one logs "end", without costing an extra frame.
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer-begin");
    co_yield Steps(log, 2);
    log.push_back("outer-end");
}

TEST_F(RoutineTest, NestedBodyRunsToItsEndFirst) {
    Host* h = NewHost();
    Coroutine c = h->StartCoroutine(Outer(h->log));
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-begin", "step0"}));
    world.RunFrames(2);
    EXPECT_EQ(h->log,
              (std::vector<std::string>{"outer-begin", "step0", "step1", "end", "outer-end"}));
    EXPECT_TRUE(c.IsDone());
}

// Yielding a handle waits for a routine that was started separately, in contrast to Outer, which
// runs the body itself.
Routine WaitFor(Coroutine other, std::vector<std::string>& log) {
    co_yield other;
    log.push_back("other finished");
}

TEST_F(RoutineTest, WaitingForAHandleAndStoppingItRules) {
    Host* h = NewHost();
    Coroutine worker = h->StartCoroutine(Steps(h->log, 3));
    Coroutine waiter = h->StartCoroutine(WaitFor(worker, h->log));
    world.RunFrame();
    EXPECT_FALSE(waiter.IsDone());
    // A stopped routine counts as ended for its waiters; stopping twice is harmless.
    h->StopCoroutine(worker);
    h->StopCoroutine(worker);
    world.RunFrame();
    EXPECT_TRUE(worker.IsDone());
    // The worker was stopped after step1, so the waiter's entry comes last and no step2 or "end"
    // follows it.
    EXPECT_EQ(h->log.back(), "other finished");
    // An empty handle names no routine; stopping it must simply return.
    h->StopCoroutine(Coroutine());
}

// Hands the child's handle out through a reference, as the body has no return value for it. The
// child logs its step0 during this body's own start.
Routine Starter(Behaviour& self, std::vector<std::string>& log, Coroutine& child) {
    child = self.StartCoroutine(Steps(log, 3));
    co_yield nullptr;
    co_yield nullptr;
}

TEST_F(RoutineTest, StoppingARoutineLeavesTheRoutinesItStarted) {
    Host* h = NewHost();
    Coroutine child;
    Coroutine parent = h->StartCoroutine(Starter(*h, h->log, child));
    h->StopCoroutine(parent);
    // The child still has step1, step2 and "end" to go, one per frame, which it can reach only if
    // stopping the parent left it running.
    world.RunFrames(3);
    EXPECT_TRUE(parent.IsDone());
    EXPECT_EQ(h->log.back(), "end");
}

TEST_F(RoutineTest, StopByBodyAndStopAll) {
    Host* h = NewHost();
    // The body is kept in a variable so that the same Routine can be passed to the start and to
    // the stop, with no handle involved.
    Routine body = Steps(h->log, 5);
    h->StartCoroutine(body);
    Coroutine other = h->StartCoroutine(Steps(h->log, 5));
    h->StopCoroutine(body);
    world.RunFrame();
    // Two starts give step0 twice; the single step1 belongs to the routine that was not stopped.
    EXPECT_EQ(h->log, (std::vector<std::string>{"step0", "step0", "step1"}));
    h->StopAllCoroutines();
    world.RunFrames(2);
    EXPECT_TRUE(other.IsDone());
    EXPECT_EQ(h->log.size(), 3u);
}

TEST_F(RoutineTest, OwnerRules) {
    struct Case {
        const char* title;
        std::function<void(Host&)> kill;
    };
    std::vector<Case> cases = {
        {"object deactivated", [](Host& h) { h.gameObject()->SetActive(false); }},
        {"parent deactivated",
         [](Host& h) { h.transform()->parent()->gameObject()->SetActive(false); }},
        {"behaviour disabled", [](Host& h) { h.SetEnabled(false); }},
        {"behaviour destroyed", [](Host& h) { Object::Destroy(&h); }},
        {"object destroyed", [](Host& h) { Object::Destroy(h.gameObject()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* parent = GameObject::Create("p");
        Host* h = GameObject::Create("h", parent->transform())->AddComponent<Host>();
        // The log is a local and not the host's field, because some cases destroy the host before
        // the log is read.
        std::vector<std::string> log;
        Coroutine co = h->StartCoroutine(Steps(log, 10));
        c.kill(*h);
        world.RunFrames(3);
        EXPECT_TRUE(co.IsDone());
        // step0 comes from the start. One more entry is tolerated, so the test does not fix
        // whether a routine ends at once or during the next frame.
        EXPECT_LE(log.size(), 2u);
        Object::Destroy(parent);
        world.RunFrame();
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourThrows) {
    Host* h = NewHost("sleeper");
    h->gameObject()->SetActive(false);
    std::vector<std::string> log;
    // Caught by hand instead of with EXPECT_THROW because the message has to name the object.
    try {
        h->StartCoroutine(Steps(log, 1));
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'sleeper' is inactive"), std::string::npos);
    }
    // Steps was called before StartCoroutine threw, yet nothing was logged: calling a body only
    // creates it, and its first step needs a successful start.
    EXPECT_TRUE(log.empty());
}

// Throws after a wait, so the exception arises while a frame is running and not inside the
// caller's StartCoroutine.
Routine Failing(std::vector<std::string>& log) {
    log.push_back("before");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, FailureIsLoggedAndEndsThatRoutineOnly) {
    test::LogCapture logs;
    Host* h = NewHost();
    Coroutine bad = h->StartCoroutine(Failing(h->log));
    Coroutine good = h->StartCoroutine(Steps(h->log, 2));
    world.RunFrames(3);
    EXPECT_TRUE(bad.IsDone());
    // The throw comes in the first frame and the other routine logs "end" in the second, so the
    // failure did not hold it up. The update count below shows that the host kept running too.
    EXPECT_EQ(h->log.back(), "end");
    EXPECT_TRUE(logs.Contains("routine failed"));
    EXPECT_GE(h->updates, 3);
}

Routine StopsItself(Behaviour& self, std::vector<std::string>& log) {
    log.push_back("a");
    co_yield nullptr;
    // Called while this very body is running, so the stop cannot tear the coroutine down on the
    // spot.
    self.StopAllCoroutines();
    log.push_back("b");  // the step finishes; the routine ends at its next wait
    co_yield nullptr;
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    Host* h = NewHost();
    Coroutine c = h->StartCoroutine(StopsItself(*h, h->log));
    world.RunFrames(3);
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(h->log, (std::vector<std::string>{"a", "b"}));
}

// The routines overlap on one wait object, so each must count from its own start. The first starts
// at 0 and is due at 0.2 s, the second at 0.1 s and due at 0.3 s. At 0.22 s one has resumed, at
// 0.34 s both have.
TEST_F(RoutineTest, OneWaitObjectServesManyRoutines) {
    auto shared = std::make_shared<WaitForSeconds>(0.2f);
    Host* h = NewHost();
    h->StartCoroutine(WaitThen(h->log, shared, "first"));
    world.RunSeconds(0.1);
    h->StartCoroutine(WaitThen(h->log, shared, "second"));
    world.RunSeconds(0.12);
    EXPECT_EQ(h->log, (std::vector<std::string>{"first"}));
    world.RunSeconds(0.12);
    EXPECT_EQ(h->log, (std::vector<std::string>{"first", "second"}));
}

// The shared pointer is held by value, which keeps the operation alive while the routine waits for
// it.
Routine WaitOp(std::shared_ptr<EngineOperation> op, std::vector<std::string>& log) {
    co_yield op;
    log.push_back("op done");
}

TEST_F(RoutineTest, WaitsForAnEngineOperation) {
    Host* h = NewHost();
    auto op = std::make_shared<EngineOperation>();
    h->StartCoroutine(WaitOp(op, h->log));
    world.RunFrames(2);
    EXPECT_TRUE(h->log.empty());
    // Completing between frames does not resume the routine by itself; the test gives it one more
    // frame.
    op->Complete();
    world.RunFrame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"op done"}));
}

}  // namespace
}  // namespace pev::engine
