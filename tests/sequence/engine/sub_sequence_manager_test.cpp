/*
 * Checks a sequence manager that is itself an element, so that a whole list of children plays as
 * one step of an outer run. NestedElement starts its children when the outer manager starts it,
 * and hands back the nested run's task for the outer run to wait on. Both levels write to the
 * rig's one journal, where the nested lines begin with "Sub Sequence", so their interleaving can
 * be compared directly. The tests cover the gap between children, cancellation, failure passing
 * outwards and release on Dispose().
 */
#include "sequence/engine/sub_sequence_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "sequence/engine/sequence_rig.h"

namespace pev {
namespace {

using test::Journal;
using test::SequenceRig;
using Mode = test::ScriptedElement::Mode;

// A nested list played as one element of the outer run, with the flyer's 100 ms gap.
class NestedElement : public SubSequenceManager {
  public:
    NestedElement(SequenceElementList children, std::shared_ptr<Journal> journal)
        : children_(std::move(children)), journal_(std::move(journal)) {
        // This name appears in the nested run's start line and is the argument of its completed
        // event.
        _name = "Nested";
        // The handlers capture this, so the subscriptions are kept in a member and do not outlive
        // the element.
        subs_ += OnSequenceCanceled().Subscribe([this] { journal_->push_back("sub Canceled"); });
        subs_ += OnSequenceCompleted().Subscribe(
            [this](const std::string& n) { journal_->push_back("sub Completed(" + n + ")"); });
    }
    bool HasAction() override { return true; }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override {
        // The list is passed without a move, so the element keeps its children. The outer run's
        // token goes along, so cancelling the outer run also cancels the nested one.
        return StartSequence(children_, std::move(token), 100);
    }
    // Only notes the kill and passes nothing on, so the child that is running does not hear of it.
    void KillElement() override { journal_->push_back("kill Nested"); }

  private:
    SequenceElementList children_;
    std::shared_ptr<Journal> journal_;
    SubscriptionBag subs_;
};

// Only the name set: the placeholders of the base answer.
class BareSubSequence : public SubSequenceManager {};

TEST(SubSequenceManager, ANestedRunWaitsTheGapBeforeEachChildAndIsOneElementOfTheOuterRun) {
    SequenceRig rig;
    auto a = rig.Element("A", Mode::Waits);
    auto b = rig.Element("B");
    auto nested = std::make_shared<NestedElement>(SequenceElementList{a, b}, rig.journal);
    rig.Start(SequenceElementList{nested});
    // Stops on frame 6, at 0.094 s, just short of the 100 ms gap that also comes before the first
    // child.
    rig.RunTo(0.09);
    EXPECT_TRUE(a->startedAt.empty());
    rig.RunTo(0.1 + SequenceRig::kFrame);
    ASSERT_EQ(a->startedAt.size(), 1u);
    // Neither a kill nor a freeze of the outer run reaches inside.
    rig.Kill();
    rig.manager->FreezeSequence();
    // The second gap counts from the end of A and not from its start, so this moment is the base
    // for B's bounds.
    const double aDone = engine::Time::timeAsDouble();
    a->Finish();
    rig.RunTo(0.5);
    ASSERT_EQ(b->startedAt.size(), 1u);
    EXPECT_GE(b->startedAt[0] - aDone, 0.1 - 1e-9);
    EXPECT_LT(b->startedAt[0] - aDone, 0.1 + SequenceRig::kFrame + 1e-9);
    // The nested run has finished although the outer one is frozen. The outer completed line for
    // Nested is missing from the journal because the outer run now holds.
    EXPECT_FALSE(nested->IsSequencePlaying());
    EXPECT_EQ(rig.Take(),
              (Journal{"Sequence: Sequence started", "Sequence: Current Sequence Element : Nested",
                       "Sub Sequence: Nested Sequence started",
                       "Sub Sequence: Current Sequence Element : A", "start A", "kill Nested",
                       "Sequence: Sequence freeze!", "event Freeze", "Sub Sequence: A Completed",
                       "Sub Sequence: Current Sequence Element : B", "start B",
                       "Sub Sequence: B Completed", "sub Completed(Nested)",
                       "Sub Sequence: Sequence completed!"}))
        << "the outer run holds after the whole nested run";
}

TEST(SubSequenceManager, ACancellationBetweenChildrenOrInTheGapEndsTheNestedRunQuietly) {
    for (const bool inGap : {false, true}) {
        SCOPED_TRACE(inGap ? "in the gap" : "between children");
        SequenceRig rig;
        auto a = rig.Element("A", Mode::Waits);
        auto nested =
            std::make_shared<NestedElement>(SequenceElementList{a, rig.Element("B")}, rig.journal);
        tasks::CancellationTokenSource source;
        // Started directly, without an outer manager, so the journal holds only the nested run's
        // entries.
        auto task = nested->StartTaskAsync(source.Token());
        if (inGap) {
            rig.RunTo(0.05);
            source.Cancel();
            rig.Frames(1);
        } else {
            // Goes past the gap, so A is running when the cancellation comes; the nested run then
            // ends only once A finishes, and B is not started.
            rig.RunTo(0.2);
            source.Cancel();
            a->Finish();
        }
        EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
        EXPECT_FALSE(nested->IsSequencePlaying());
        Journal expected{"Sub Sequence: Nested Sequence started"};
        if (!inGap) {
            expected.insert(expected.end(), {"Sub Sequence: Current Sequence Element : A",
                                             "start A", "Sub Sequence: A Completed"});
        }
        expected.insert(expected.end(), {"Sub Sequence: Sequence canceled!", "sub Canceled"});
        EXPECT_EQ(rig.Take(), expected);
    }
}

TEST(SubSequenceManager, AFailingChildFailsTheNestedRunAndTheOuterOne) {
    SequenceRig rig;
    auto nested = std::make_shared<NestedElement>(
        SequenceElementList{rig.Element("A", Mode::Fails), rig.Element("B")}, rig.journal);
    rig.Start(SequenceElementList{nested});
    // A fails only when it is started, after the 100 ms gap, so frames have to pass before either
    // run can fail.
    rig.RunTo(0.3);
    EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Faulted);
    // The child's own error comes through both managers with its message unchanged.
    EXPECT_EQ(rig.RunError(), "A broke");
    EXPECT_FALSE(nested->IsSequencePlaying());
    EXPECT_FALSE(rig.manager->IsSequencePlaying());
}

// A child that waits for ever keeps the nested run, and so the outer one, waiting: when the
// app ends both are freed with their elements.
TEST(SubSequenceManager, DisposeFreesANestedRunStillWaitingOnItsChild) {
    SequenceRig rig;
    // Made outside the rig's Element(), whose list would keep A alive and hide whether the nested
    // run lets go of it.
    auto a = std::make_shared<test::ScriptedElement>("A", rig.journal, Mode::Waits, true);
    std::weak_ptr<NewSequenceElement> weakA = a;
    auto nested = std::make_shared<NestedElement>(SequenceElementList{std::move(a)}, rig.journal);
    std::weak_ptr<NewSequenceElement> weakNested = nested;
    rig.Start(SequenceElementList{std::move(nested)});
    rig.RunTo(0.2);
    ASSERT_FALSE(weakA.expired()) << "the waiting nested run holds its child";

    // Only the outer manager is disposed. Freeing its run releases the nested element, and with it
    // the nested run and the child.
    rig.manager->Dispose();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakNested.expired());
}

TEST(SubSequenceManager, NoListCompletesAtOnceAndTheBasesPlaceholdersAreNotImplemented) {
    SequenceRig rig;
    auto bare = std::make_shared<BareSubSequence>();
    // Without a list there is nothing to wait for, so the 100 ms gap is skipped and nothing is
    // logged.
    EXPECT_EQ(bare->StartSequence(std::nullopt, {}, 100).Status(),
              tasks::FrameTaskStatus::Succeeded);
    EXPECT_EQ(rig.Take(), Journal{});
    EXPECT_THROW(bare->HasAction(), std::logic_error);
    // Unlike HasAction(), which throws to its caller, this call returns a task that has already
    // failed.
    auto task = bare->StartTaskAsync({});
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Faulted);
    // Marks the error as seen, so that it is not reported as unobserved when the task goes away.
    task.StatePtr()->MarkObserved();
}

}  // namespace
}  // namespace pev
