/*
 * Drives the decoration and map steps of a sequence against a scene controller whose due tutorials
 * come from a list the test sets. A test fills the list, calls StartTaskAsync and runs frames by
 * hand; closing the waiting step lets its tutorial end, which in turn completes the task. The
 * fixture holds the tutorials, their steps and the record of shown names, and the scene controller
 * and both sequence controllers work on that same state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/sequence_elements/decoration_tutorial_sequence_controller.h"
#include "tutorial/sequence_elements/map_tutorial_sequence_controller.h"

namespace pev {
namespace {

// A step that waits until it is closed.
class WaitingStep : public TutorialStepAbstract {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        BeginWaiting();
        co_yield UntilStepFinished();
    }
    // Sets the flag and nothing more. The tests run a few frames after a close before they expect
    // the tutorial's end to have reached the task.
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

// A step that is done as soon as it runs, so its tutorial ends inside its start.
class InstantStep : public TutorialStepAbstract {
  public:
    // The co_return makes this a coroutine even though its body never suspends.
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override { co_return; }
    void CloseTutorialStep() override {}
};

// The scene's controller over a fixed list of the current level's tutorials.
class ListedTutorialController : public TutorialControllerBase {
  public:
    // Plain pointers to tutorials the fixture owns. The list is read again at each call, so a test
    // may change it between two steps.
    std::vector<TutorialAbstract*> listed;

    // Returns true for an empty list too, so "nothing due" is told by the empty result. Names
    // already shown are not filtered out here; that happens outside this override.
    bool GetCurrentLevelTutorials(std::vector<engine::Ref<TutorialAbstract>>& tutorials) override {
        for (auto* tutorial : listed) tutorials.emplace_back(tutorial);
        return true;
    }
};

class TutorialSequenceElementsTest : public ::testing::Test {
  protected:
    TutorialSequenceElementsTest() {
        SyncContextUtil::Initialize();
        controller =
            engine::GameObject::Create("Tutorials")->AddComponent<ListedTutorialController>();
        // The controller shares the shown record with the fixture, so a name the test adds later
        // counts for the next start.
        controller->Construct(std::make_shared<CoreDataModel>(), shown);
        decorationTutorial.tutorialName = "Decoration";
        decorationTutorial.tutorialSteps.emplace_back(&decorationStep);
        otherTutorial.tutorialName = "FirstMap";
        otherTutorial.tutorialSteps.emplace_back(&otherStep);
        // Has the same name as decorationTutorial but holds the instant step, so the two differ in
        // how they end and not in how they are matched.
        quickDecoration.tutorialName = "Decoration";
        quickDecoration.tutorialSteps.emplace_back(&instantStep);
    }
    // Some tests end with a tutorial still waiting, as the second one does with FirstMap. Closing
    // both steps and running two frames lets it finish while the steps and the world still exist,
    // since members are destroyed after this body.
    ~TutorialSequenceElementsTest() override {
        decorationStep.CloseTutorialStep();
        otherStep.CloseTutorialStep();
        world.RunFrames(2);
    }

    // The aliasing constructor with an empty owner gives a shared_ptr that points at the
    // controller but owns nothing. The component belongs to its game object, so the pointer must
    // not outlive the world and must not delete the component.
    std::shared_ptr<TutorialControllerBase> Shared() {
        return std::shared_ptr<TutorialControllerBase>(std::shared_ptr<void>(), controller);
    }
    DecorationTutorialSequenceController Decoration(TutorialAbstract* asset) {
        return DecorationTutorialSequenceController(engine::Ref<TutorialAbstract>(asset), Shared());
    }

    // Declared first, so it exists before the constructor creates a game object and is destroyed
    // after the steps and tutorials.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<TutorialDataModel> shown = std::make_shared<TutorialDataModel>();
    ListedTutorialController* controller = nullptr;
    WaitingStep decorationStep;
    WaitingStep otherStep;
    InstantStep instantStep;
    TutorialMultiSteps decorationTutorial;
    TutorialMultiSteps otherTutorial;
    TutorialMultiSteps quickDecoration;
};

TEST_F(TutorialSequenceElementsTest, ADueTutorialOfAnotherNameIsLeftToTheMapTutorialStep) {
    controller->listed = {&otherTutorial};
    auto decoration = Decoration(&decorationTutorial);
    MapTutorialSequenceController map(Shared());
    EXPECT_TRUE(decoration.HasAction()) << "any due tutorial locks the map";
    // HasAction asks whether anything is due, while the start looks for this step's own tutorial.
    // FirstMap is not it, so the task is complete at once and no tutorial becomes current.
    auto first = decoration.StartTaskAsync({});
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(controller->GetCurrentTutorial(), nullptr);

    EXPECT_TRUE(map.HasAction());
    auto last = map.StartTaskAsync({});
    world.RunFrame();
    EXPECT_EQ(controller->GetCurrentTutorial(), &otherTutorial);
    EXPECT_FALSE(last.IsCompleted());
    otherStep.CloseTutorialStep();
    world.RunFrames(3);
    EXPECT_TRUE(last.IsCompleted());
}

TEST_F(TutorialSequenceElementsTest, TheDecorationStepWaitsForItsTutorialToEnd) {
    controller->listed = {&decorationTutorial, &otherTutorial};
    auto decoration = Decoration(&decorationTutorial);
    auto task = decoration.StartTaskAsync({});
    world.RunFrame();
    EXPECT_EQ(controller->GetCurrentTutorial(), &decorationTutorial);
    EXPECT_FALSE(task.IsCompleted());
    decorationStep.CloseTutorialStep();
    world.RunFrames(3);
    EXPECT_TRUE(task.IsCompleted());
    // Once shown, the map step at the end shows only what is still due.
    shown->ShownTutorialsAdd("Decoration");
    // Decoration is still first in the list, but its name is now recorded, so the map step has to
    // pass over it and start FirstMap.
    MapTutorialSequenceController map(Shared());
    auto last = map.StartTaskAsync({});
    world.RunFrame();
    EXPECT_EQ(controller->GetCurrentTutorial(), &otherTutorial);
}

// The end comes before the caller can begin to wait for it. A step that listened for the end only
// after the start would miss it and never complete.
TEST_F(TutorialSequenceElementsTest, ATutorialThatEndsInsideItsStartEndsTheStep) {
    controller->listed = {&quickDecoration};
    auto decoration = Decoration(&quickDecoration);
    auto task = decoration.StartTaskAsync({});
    world.RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TutorialSequenceElementsTest, NothingDueMeansNoActionAndAnAtOnceEnd) {
    auto decoration = Decoration(&decorationTutorial);
    MapTutorialSequenceController map(Shared());
    EXPECT_FALSE(decoration.HasAction());
    EXPECT_FALSE(map.HasAction());
    EXPECT_TRUE(decoration.StartTaskAsync({}).IsCompleted());
    EXPECT_TRUE(map.StartTaskAsync({}).IsCompleted());
    // Without the decoration tutorial asset the step is done at once too.
    controller->listed = {&decorationTutorial};
    // The tutorial is due this time, so the immediate end can come only from the missing asset.
    EXPECT_TRUE(Decoration(nullptr).StartTaskAsync({}).IsCompleted());
}

}  // namespace
}  // namespace pev
