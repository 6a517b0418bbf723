/*
 * Checks the exact order in which a sequence manager logs, raises events, and starts or kills its
 * elements. Most cases are rows of a table: a script drives a fresh rig, and the journal it leaves
 * must equal the expected one line for line. The separate tests below cover what a journal cannot
 * show, such as start times, task status, errors and the lifetime of elements. Scripted elements
 * that wait let a test act in the middle of a run, while those that complete at once let the run
 * go on without a frame.
 */
#include "sequence/engine/sequence_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sequence/engine/sequence_rig.h"

namespace pev {
namespace {

using test::Journal;
using test::SequenceRig;
using Mode = test::ScriptedElement::Mode;

constexpr const char* kStarted = "Sequence: Sequence started";
constexpr const char* kCompleted = "Sequence: Sequence completed!";
constexpr const char* kCanceled = "Sequence: Sequence canceled!";
// Takes the place of the plain cancel line when the cancellation finds the run held by a freeze;
// the event raised is the same for both.
constexpr const char* kCanceledInFreeze = "Sequence: Sequence canceled during freeze after task!";

std::string Current(const std::string& name) {
    return "Sequence: Current Sequence Element : " + name;
}
// Logged once the run moves on from an element, not when the element's task ends: during a freeze
// it waits for the continue, and a cancellation in the hold leaves it out.
std::string Done(const std::string& name) {
    return "Sequence: " + name + " Completed";
}

// Freezes the run as soon as the line is logged: a freeze arriving between two elements.
void FreezeOn(SequenceRig& r, const std::string& line) {
    // The line is captured by value because the handler outlives this call. The rig journals a
    // message before calling the handler, so the freeze entries come right after the line that set
    // them off. A second call replaces the first handler.
    r.onLine = [&r, line](const std::string& message) {
        if (message == line) r.manager->FreezeSequence();
    };
}

// A script has to bring its run to an end, since the shared checks expect an idle manager. The
// expected journal covers what was noted since the script's last Take(), if it calls one.
struct Case {
    const char* name;
    std::function<void(SequenceRig&)> script;
    Journal expected;
};

class SequenceManagerCases : public ::testing::TestWithParam<Case> {};

TEST_P(SequenceManagerCases, JournalsExactly) {
    SequenceRig rig;
    GetParam().script(rig);
    EXPECT_EQ(rig.Take(), GetParam().expected);
    EXPECT_FALSE(rig.manager->IsSequencePlaying()) << "every case ends its run";
    EXPECT_FALSE(rig.manager->IsSequenceFrozen());
    EXPECT_EQ(rig.manager->CurrentElement(), nullptr);
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);
}

const Case kCases[] = {
    {"ListThatIsNone", [](SequenceRig& r) { r.Start(std::nullopt); }, {}},
    {"EmptyList",
     [](SequenceRig& r) {
         // Unlike a list that is none, which leaves no trace, an empty list counts as a run: it
         // starts and completes, and does so before Start() returns.
         r.Start(SequenceElementList{});
         EXPECT_EQ(r.RunStatus(), tasks::FrameTaskStatus::Succeeded);
     },
     {kStarted, "event Completed(Map)", kCompleted}},
    {"FreezeAndContinueWhileIdleAreIgnored",
     [](SequenceRig& r) {
         r.manager->FreezeSequence();
         EXPECT_FALSE(r.manager->IsSequenceFrozen());
         r.manager->ContinueSequence();
         r.Start(SequenceElementList{r.Element("A")});
         // Drops the lines of the run itself, so the empty expected journal speaks only for the
         // ignored freezes and the ignored continue.
         r.Take();
         r.manager->FreezeSequence();  // after the run
         EXPECT_FALSE(r.manager->IsSequenceFrozen());
     },
     {}},
    {"FreezeWhileAnElementRunsHoldsAfterItUntilTheContinue",
     [](SequenceRig& r) {
         auto a = r.Element("A", Mode::Waits);
         r.Start(SequenceElementList{a, r.Element("B")});
         // The freeze is logged and raised at once, but A keeps running; the hold takes effect
         // only when A has ended.
         r.manager->FreezeSequence();
         r.Frames(2);
         a->Finish();
         r.Frames(5);
         // A marker in the journal: it proves that the five frames after A's end added nothing,
         // and that A's completed line comes after the continue.
         r.journal->push_back("-- continue");
         r.manager->ContinueSequence();
         r.Frames(1);
     },
     {kStarted, Current("A"), "start A", "Sequence: Sequence freeze!", "event Freeze",
      "-- continue", "Sequence: Sequence continue!", "event Continue", Done("A"), Current("B"),
      "start B", Done("B"), "event Completed(Map)", kCompleted}},
    {"FrozenBeforeTheNextElementThenCancelled",
     [](SequenceRig& r) {
         // A completes at once, so the test gets no turn between A and B; freezing from inside the
         // log line is how it reaches that gap.
         FreezeOn(r, Done("A"));
         r.Start(SequenceElementList{r.Element("A"), r.Element("B")});
         r.Frames(3);
         r.cts.Cancel();
         r.Frames(1);
     },
     {kStarted, Current("A"), "start A", Done("A"), "Sequence: Sequence freeze!", "event Freeze",
      kCanceledInFreeze, "event Canceled"}},
    {"FrozenAfterAnElementThenCancelled",
     [](SequenceRig& r) {
         auto a = r.Element("A", Mode::Waits);
         r.Start(SequenceElementList{a, r.Element("B")});
         r.manager->FreezeSequence();
         // A ends while the run is frozen, and the cancellation then ends the hold. That is why
         // the journal has no completed line for A.
         a->Finish();
         r.Frames(2);
         r.cts.Cancel();
         r.Frames(1);
     },
     {kStarted, Current("A"), "start A", "Sequence: Sequence freeze!", "event Freeze",
      kCanceledInFreeze, "event Canceled"}},
    {"CancelledWhileAnElementRunsEndsAfterItWithoutStartingTheNext",
     [](SequenceRig& r) {
         auto a = r.Element("A", Mode::Waits);
         r.Start(SequenceElementList{a, r.Element("B")});
         r.cts.Cancel();
         r.Frames(3);
         EXPECT_TRUE(a->Waiting()) << "a running element is not interrupted";
         a->Finish();
         // A cancelled run reports itself through its event and log line; its task still ends as
         // succeeded.
         EXPECT_EQ(r.RunStatus(), tasks::FrameTaskStatus::Succeeded);
     },
     {kStarted, Current("A"), "start A", Done("A"), kCanceled, "event Canceled"}},
    {"KillsReachTheCurrentElementFromItsTakingToTheNext",
     [](SequenceRig& r) {
         r.Kill();  // no run
         auto a = r.Element("A", Mode::Waits);
         auto c = r.Element("C", Mode::Waits);
         r.Start(SequenceElementList{a, r.Element("B"), c});
         // Each kill is passed on, so A notes two of them; an element has to cope with repeated
         // kills itself.
         r.Kill();
         r.Kill();
         r.manager->FreezeSequence();
         a->Finish();
         r.Kill();  // held after its end
         // Has to be set before the continue, because B starts and completes within the same frame
         // and the next hold must fall between B and C.
         FreezeOn(r, Done("B"));
         r.manager->ContinueSequence();
         r.Frames(1);
         // C is already the current element here, although its announcement and its start come
         // only after the continue.
         r.Kill();  // C is held before its start
         r.manager->ContinueSequence();
         r.Frames(1);
         c->Finish();
         r.Kill();  // the run is over
     },
     {kStarted,
      Current("A"),
      "start A",
      "kill A",
      "kill A",
      "Sequence: Sequence freeze!",
      "event Freeze",
      "kill A",
      "Sequence: Sequence continue!",
      "event Continue",
      Done("A"),
      Current("B"),
      "start B",
      Done("B"),
      "Sequence: Sequence freeze!",
      "event Freeze",
      "kill C",
      "Sequence: Sequence continue!",
      "event Continue",
      Current("C"),
      "start C",
      Done("C"),
      "event Completed(Map)",
      kCompleted}},
    {"AnElementWithoutAnActionIsStartedAllTheSame",
     [](SequenceRig& r) { r.Start(SequenceElementList{r.Element("A", Mode::Completes, false)}); },
     {kStarted, Current("A"), "start A", Done("A"), "event Completed(Map)", kCompleted}},
    {"ACancellationInsideTheGapDelayEndsTheRunAsCancelled",
     [](SequenceRig& r) {
         r.Start(SequenceElementList{r.Element("A")}, 100);
         // Two frames are about 31 ms, well inside the 100 ms gap, so A is neither announced nor
         // started.
         r.Frames(2);
         r.cts.Cancel();
         r.Frames(1);
         EXPECT_EQ(r.RunStatus(), tasks::FrameTaskStatus::Succeeded);
     },
     {kStarted, kCanceled, "event Canceled"}},
    {"AnElementGivingUpOnTheCancelledTokenEndsTheRunAsCancelled",
     [](SequenceRig& r) {
         auto a = r.Element("A", Mode::Waits);
         r.Start(SequenceElementList{a, r.Element("B")});
         r.cts.Cancel();
         // A's task ends as cancelled with the run's own token, so the run takes it as its own
         // cancellation: no completed line for A, and no error.
         a->GiveUp();
         EXPECT_EQ(r.RunStatus(), tasks::FrameTaskStatus::Succeeded);
     },
     {kStarted, Current("A"), "start A", kCanceled, "event Canceled"}},
};

// The case names become part of the test names, so they must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, SequenceManagerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceManager, TheGapDelayWaitsBeforeEachElementInScaledTime) {
    SequenceRig rig;
    auto a = rig.Element("A");
    auto b = rig.Element("B");
    rig.Start(SequenceElementList{a, b}, 100);
    rig.RunTo(0.5);
    ASSERT_EQ(a->startedAt.size(), 1u);
    ASSERT_EQ(b->startedAt.size(), 1u);
    // Starts fall on whole frames: 100 ms is 6.4 frames, so A starts on frame 7, at 0.109 s. The
    // upper bound allows that one frame of lateness, and 1e-9 absorbs rounding.
    EXPECT_GE(a->startedAt[0], 0.1 - 1e-9);
    EXPECT_LT(a->startedAt[0], 0.1 + SequenceRig::kFrame + 1e-9);
    EXPECT_GE(b->startedAt[0] - a->startedAt[0], 0.1 - 1e-9);
    EXPECT_LT(b->startedAt[0] - a->startedAt[0], 0.1 + SequenceRig::kFrame + 1e-9);
}

// A failed run resets the manager: it reports no run, and a later kill reaches nothing.
TEST(SequenceManager, AFailingElementLeavesTheManagerIdleAndFailsTheRunWithItsError) {
    // An element may fail inside its start call or later, while the run is waiting on it; both
    // ways must leave the same state and the same journal.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "fails at once" : "fails later");
        SequenceRig rig;
        auto a = rig.Element("A", atOnce ? Mode::Fails : Mode::Waits);
        rig.Start(SequenceElementList{a, rig.Element("B")});
        if (!atOnce) a->Fail("A broke");
        EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Faulted);
        EXPECT_EQ(rig.RunError(), "A broke");
        EXPECT_FALSE(rig.manager->IsSequencePlaying());
        EXPECT_EQ(rig.manager->CurrentElement(), nullptr);
        rig.Kill();
        EXPECT_EQ(rig.Take(), (Journal{kStarted, Current("A"), "start A"}))
            << "no kill, no event, B never started";
    }
}

TEST(SequenceManager, ACancellationThatTheRunDidNotAskForStillFailsIt) {
    SequenceRig rig;
    auto a = rig.Element("A", Mode::Waits);
    rig.Start(SequenceElementList{a});
    // The run's own token stays uncancelled, so the manager cannot treat this as a requested end:
    // it resets itself without logging or raising a cancellation.
    tasks::CancellationTokenSource own;
    own.Cancel();
    a->CompletionSource.TrySetCanceled(own.Token());
    // A run ending with a cancellation error reads as cancelled, as an awaited one throws.
    EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Canceled);
    EXPECT_EQ(rig.RunError(), "The operation was canceled.");
    EXPECT_FALSE(rig.manager->IsSequencePlaying());
    EXPECT_EQ(rig.Take(), (Journal{kStarted, Current("A"), "start A"}));
}

// The map scene's run is cancelled while its element waits for a popup that never closes;
// the next map scene's run takes the manager over.
TEST(SequenceManager, ANewRunSupersedesACancelledOneStillWaitingInsideItsElement) {
    SequenceRig rig;
    auto a = rig.Element("A", Mode::Waits);
    rig.Start(SequenceElementList{a, rig.Element("B")});
    // Start() replaces the rig's stored task, so the old one is moved out first to check its
    // status later.
    auto old = std::move(*rig.run);
    rig.cts.Cancel();
    // The second run needs a fresh source; on the cancelled one it would end as cancelled too.
    rig.cts = tasks::CancellationTokenSource();
    auto c = rig.Element("C", Mode::Waits);
    rig.Start(SequenceElementList{c});
    rig.Frames(2);
    rig.Take();

    // Wakes the superseded run only now. It must end without touching the flags, the current
    // element or the kill subscription, which belong to the new run.
    a->Finish();
    rig.Frames(2);
    EXPECT_EQ(rig.Take(), Journal{}) << "the old run ends without a trace";
    EXPECT_EQ(old.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_TRUE(rig.manager->IsSequencePlaying());
    EXPECT_EQ(rig.manager->CurrentElement(), c);
    EXPECT_EQ(rig.manager->name(), "Map");

    rig.Kill();
    c->Finish();
    // A single kill entry shows that the old run's subscription no longer reaches A.
    EXPECT_EQ(rig.Take(), (Journal{"kill C", Done("C"), "event Completed(Map)", kCompleted}));
    EXPECT_FALSE(rig.manager->IsSequencePlaying());
}

// An element that waits for ever (its popup went with its scene) must not keep its run,
// superseded or current, and the run its elements, once the app ends.
TEST(SequenceManager, DisposeFreesRunsStillWaitingOnTheirElements) {
    SequenceRig rig;
    // Made directly and not through the rig's Element(), which keeps a shared pointer of its own
    // and would stop the weak pointers from expiring. Moving them into the lists leaves the runs
    // as the only owners.
    auto a = std::make_shared<test::ScriptedElement>("A", rig.journal, Mode::Waits, true);
    auto b = std::make_shared<test::ScriptedElement>("B", rig.journal, Mode::Waits, true);
    std::weak_ptr<NewSequenceElement> weakA = a;
    std::weak_ptr<NewSequenceElement> weakB = b;
    rig.Start(SequenceElementList{std::move(a)});
    auto old = std::move(*rig.run);
    rig.cts.Cancel();
    rig.cts = tasks::CancellationTokenSource();
    rig.Start(SequenceElementList{std::move(b)});
    rig.Frames(2);
    ASSERT_FALSE(weakA.expired()) << "a waiting run holds its element";

    rig.manager->Dispose();
    // The test still holds the old run's task, so keeping a task does not keep its element alive
    // after Dispose().
    EXPECT_TRUE(weakA.expired()) << "the superseded run is freed";
    EXPECT_TRUE(weakB.expired()) << "the current run is freed";
    EXPECT_FALSE(rig.manager->IsSequencePlaying());
    rig.Kill();
    EXPECT_EQ(rig.Take(),
              (Journal{kStarted, Current("A"), "start A", kStarted, Current("B"), "start B"}));
}

TEST(SequenceManager, DisposeResetsARunningRunsState) {
    SequenceRig rig;
    auto a = rig.Element("A", Mode::Waits);
    rig.Start(SequenceElementList{a});
    rig.manager->FreezeSequence();
    rig.manager->Dispose();
    EXPECT_FALSE(rig.manager->IsSequencePlaying());
    EXPECT_FALSE(rig.manager->IsSequenceFrozen());
    // Clears the entries of the start and the freeze, so that the comparison below covers the kill
    // alone.
    rig.Take();
    rig.Kill();
    EXPECT_EQ(rig.Take(), Journal{}) << "the kill subscription went with the reset";
}

}  // namespace
}  // namespace pev
