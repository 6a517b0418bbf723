/*
 * Checks how a tutorial plays its steps: in order, one at a time, with a failing step logged and
 * skipped, and its name recorded before the finish is announced. Scripted steps and two event
 * handlers write to one journal, and the tests compare it with the expected sequence. The tutorial
 * runs as a coroutine on an owner behaviour, so steps without a pause complete inside Start() and
 * paused ones need frames. Stopping the owner cuts the run off before anything is recorded or
 * saved.
 */
#include "tutorial/definitions/tutorial_multi_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/models/tutorial_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "support/scene_fixture.h"
#include "tutorial/definitions/tutorial_references.h"

namespace pev {
namespace {

// What the test steps and callbacks did, in order.
using Journal = std::vector<std::string>;

// A step that notes its start, may pause a frame or wait to be closed, may fail, and notes
// its end.
class TestStep : public TutorialStepAbstract {
  public:
    // The failing modes differ in where the exception arises: in the body before any pause, in the
    // body after one, in the condition that the engine polls, or in a routine the step yields to.
    // None of them reaches the "end" entry.
    enum class Mode {
        Instant,
        NextFrame,
        Waiting,
        Throws,
        ThrowsLater,
        ThrowsInWait,
        NestedThrows
    };

    TestStep(std::string label, Mode mode, Journal& journal)
        : label_(std::move(label)), mode_(mode), journal_(&journal) {
        // Uses the member, since the parameter has been moved from. The tutorial's failure line
        // shows this name, as in "Step 1 (bad)".
        SetName(label_);
    }

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        return Body();
    }
    void CloseTutorialStep() override { isTutorialStepFinished = true; }

  private:
    engine::Routine Body() {
        journal_->push_back(label_ + " start");
        switch (mode_) {
            case Mode::Instant:
                break;
            case Mode::NextFrame:
                co_yield nullptr;
                break;
            case Mode::Waiting:
                BeginWaiting();
                co_yield UntilStepFinished();
                break;
            case Mode::Throws:
                throw std::runtime_error(label_ + " broke");
            case Mode::ThrowsLater:
                co_yield nullptr;
                throw std::runtime_error(label_ + " broke");
            case Mode::ThrowsInWait:
                // The condition runs when the wait is polled, not as part of this body. It
                // captures this, so the step has to outlive the wait.
                co_yield engine::WaitUntil(
                    [this]() -> bool { throw std::runtime_error(label_ + " broke"); });
                break;
            case Mode::NestedThrows:
                co_yield Nested();
                break;
        }
        journal_->push_back(label_ + " end");
    }
    engine::Routine Nested() {
        co_yield nullptr;
        throw std::runtime_error(label_ + " broke");
    }

    std::string label_;
    Mode mode_;
    // Not owned: the fixture's journal, shared by its steps, so entries from different steps keep
    // their true order.
    Journal* journal_;
};

using Mode = TestStep::Mode;

class TutorialMultiStepsTest : public test::SaveFixture {
  protected:
    TutorialMultiStepsTest() {
        references->TutorialDataModel = provider.Model;
        tutorial.tutorialName = "FirstMatch";
        started = tutorial.OnTutorialStarted().Subscribe([this] { journal.push_back("started"); });
        // Reads the shown list at the moment of the event, so "shown yes" proves that the tutorial
        // was recorded before its finish was raised.
        finished = tutorial.OnTutorialFinished().Subscribe([this] {
            journal.push_back(std::string("finished, shown ") +
                              (provider.Model->HasShownGivenTutorial("FirstMatch") ? "yes" : "no"));
        });
    }

    // Not to be called while a run still uses the old steps, as they are destroyed here. The new
    // ones sit behind unique_ptr, so the references stay valid when the vector grows, and owned[i]
    // is the tutorial's step i.
    void SetSteps(const std::vector<std::pair<std::string, Mode>>& steps) {
        owned.clear();
        tutorial.tutorialSteps.clear();
        for (const auto& [label, mode] : steps) {
            owned.push_back(std::make_unique<TestStep>(label, mode, journal));
            tutorial.tutorialSteps.push_back(engine::Ref<TutorialStepAbstract>(owned.back().get()));
        }
    }
    // Runs the tutorial up to its first pause before returning; without a pause it is already
    // done.
    engine::Coroutine Start() { return owner->StartCoroutine(tutorial.ShowTutorial(references)); }
    // Counts the name together with its quotes in the decrypted save, so a longer name that merely
    // contains it does not count. Searching on from at + 1 makes the loop end.
    int SavedCount(const std::string& name) const {
        const std::string text = DecryptFile(TutorialDataProvider::FILE_NAME);
        int count = 0;
        for (auto at = text.find('"' + name + '"'); at != std::string::npos;
             at = text.find('"' + name + '"', at + 1))
            ++count;
        return count;
    }

    test::EngineWorld world;
    // Needs the world above it to exist before the object is created.
    engine::Behaviour* owner =
        engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    TutorialDataProvider provider;
    std::shared_ptr<TutorialReferences> references = std::make_shared<TutorialReferences>();
    TutorialMultiSteps tutorial;
    std::vector<std::unique_ptr<TestStep>> owned;
    Journal journal;
    // The two subscriptions come last and so are destroyed first, ahead of the tutorial and the
    // journal that their handlers use.
    Subscription started;
    Subscription finished;
};

TEST_F(TutorialMultiStepsTest, StepsThatDoNotPauseRunInOrderInsideTheStartingCall) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Mode>> steps;
        Journal expected;
        int errors;
    };
    const std::vector<Case> cases = {
        {"no steps", {}, {"started", "finished, shown yes"}, 0},
        {"three steps",
         {{"a", Mode::Instant}, {"b", Mode::Instant}, {"c", Mode::Instant}},
         {"started", "a start", "a end", "b start", "b end", "c start", "c end",
          "finished, shown yes"},
         0},
        // A failing step is logged and skipped; the tutorial still ends and is recorded.
        {"a step that throws",
         {{"a", Mode::Instant}, {"bad", Mode::Throws}, {"c", Mode::Instant}},
         {"started", "a start", "a end", "bad start", "c start", "c end", "finished, shown yes"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        log.Clear();
        // Without this the name recorded by an earlier case would make "shown yes" true whatever
        // the current run did.
        provider.Model->ShownTutorialsClear();
        SetSteps(c.steps);
        auto run = Start();
        // No frame has run, so the whole tutorial took place inside Start().
        EXPECT_TRUE(run.IsDone());
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
        if (c.errors > 0) {
            // Steps are numbered from 0: bad is the second of three and is reported as step 1.
            EXPECT_TRUE(log.Contains(
                "Tutorial FirstMatch | Step 1 (bad) failed and is skipped: bad broke"));
        }
    }
}

TEST_F(TutorialMultiStepsTest, AFailureLaterInAStepEndsOnlyThatStep) {
    // Failing after a pause, inside a polled wait and inside a nested body of the step.
    for (Mode mode : {Mode::ThrowsLater, Mode::ThrowsInWait, Mode::NestedThrows}) {
        journal.clear();
        log.Clear();
        provider.Model->ShownTutorialsClear();
        SetSteps({{"bad", mode}, {"next", Mode::Instant}});
        auto run = Start();
        // These failures come after a pause, so frames are needed; the limit of 10 keeps a run
        // that hangs from looping forever.
        world.RunUntil([&] { return run.IsDone(); }, 10);
        EXPECT_EQ(journal, (Journal{"started", "bad start", "next start", "next end",
                                    "finished, shown yes"}));
        EXPECT_TRUE(log.Contains("Step 0 (bad) failed and is skipped: bad broke"));
        // The tutorial catches the failure itself, so it does not reach the engine as an unhandled
        // exception, which would end the run before the next step.
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    }
}

TEST_F(TutorialMultiStepsTest, AWaitingStepHoldsTheNextUntilItIsClosed) {
    SetSteps({{"a", Mode::NextFrame}, {"wait", Mode::Waiting}, {"c", Mode::Instant}});
    auto run = Start();
    EXPECT_EQ(journal, (Journal{"started", "a start"}));
    world.RunFrame();
    // One frame carries the run over the boundary between steps: a resumes and ends, and wait
    // starts in the same pass.
    EXPECT_EQ(journal, (Journal{"started", "a start", "a end", "wait start"}));
    world.RunFrames(3);
    EXPECT_FALSE(run.IsDone());
    EXPECT_FALSE(owned[1]->isTutorialStepFinished);
    EXPECT_FALSE(provider.Model->HasShownGivenTutorial("FirstMatch"));

    owned[1]->CloseTutorialStep();
    // The wait is polled in the next frame's routine pass.
    EXPECT_EQ(journal.size(), 4u);
    // A single frame is enough for the rest: the wait ends, and c, which does not pause, runs
    // through to the finish.
    world.RunFrame();
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(journal, (Journal{"started", "a start", "a end", "wait start", "wait end", "c start",
                                "c end", "finished, shown yes"}));
}

TEST_F(TutorialMultiStepsTest, ATutorialRunTwiceIsSavedOnce) {
    SetSteps({{"a", Mode::Instant}});
    Start();
    Start();
    // The second run plays and reports in full; being shown already does not stop ShowTutorial.
    // The list and the save still hold the name once.
    EXPECT_EQ(journal, (Journal{"started", "a start", "a end", "finished, shown yes", "started",
                                "a start", "a end", "finished, shown yes"}));
    EXPECT_EQ(provider.Model->ShownTutorials(), std::vector<std::string>{"FirstMatch"});
    EXPECT_EQ(SavedCount("FirstMatch"), 1);
}

TEST_F(TutorialMultiStepsTest, ARunStoppedFromOutsideLeavesTheTutorialUnmarked) {
    struct Case {
        const char* name;
        void (*stop)(engine::Behaviour&);
    };
    const Case cases[] = {
        {"owner deactivated", [](engine::Behaviour& b) { b.gameObject()->SetActive(false); }},
        {"owner disabled", [](engine::Behaviour& b) { b.SetEnabled(false); }},
        {"owner destroyed", [](engine::Behaviour& b) { engine::Object::Destroy(b.gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // A new owner for each case, because the one before was left inactive, disabled or
        // destroyed and could not run the coroutine.
        owner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
        SetSteps({{"wait", Mode::Waiting}, {"c", Mode::Instant}});
        auto run = Start();
        world.RunFrame();
        c.stop(*owner);
        // A destroy is carried out at the end of a frame.
        world.RunFrame();
        // The close comes after the stop, so a run that had survived would go on to c and show up
        // in the journal.
        owned[0]->CloseTutorialStep();
        world.RunFrames(3);
        // A stopped run counts as done too, so IsDone() does not mean that the tutorial finished;
        // the journal and the shown list tell the two apart.
        EXPECT_TRUE(run.IsDone());
        EXPECT_EQ(journal, (Journal{"started", "wait start"}));
        EXPECT_FALSE(provider.Model->HasShownGivenTutorial("FirstMatch"));
        // The save file does not even exist: starting a tutorial writes nothing.
        EXPECT_FALSE(Exists(TutorialDataProvider::FILE_NAME));
    }
}

}  // namespace
}  // namespace pev
