/*
 * Drives SequenceManagerBase through groups of scripted elements and checks which elements start,
 * how many completions each group counts and how often the end is announced. Fixture helpers build
 * the elements, pack them into groups and subscribe one counter to the manager's finish event. An
 * element in mode 'C' or 'N' reports from inside its own start call, so a chain of these runs to
 * its end within StartEventChain. An element in mode 'W' leaves the report to the test, which is
 * how late, repeated and reentrant reports are produced. Groups are shared pointers, so a test can
 * read their counters after passing them to a manager.
 */
#include "ui/sequence_chain/sequence_manager_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/sequence_chain/abstract_sequence_element.h"
#include "ui/sequence_chain/sequence_element_base.h"

namespace pev {
namespace {

using engine::GameObject;

// Reports at once ('C' completed, 'N' no action) or waits for the test's word ('W').
class TestElement : public AbstractSequenceElement {
  public:
    char mode = 'W';
    int killed = 0;
    std::vector<std::string>* started = nullptr;
    // Runs after the name is recorded and before the report chosen by mode, so a callback that
    // restarts or destroys the manager is still followed by this element's own report.
    std::function<void()> onStart;

    void StartElementSequence() override {
        // Recorded before the report, because a report can start the next element inside this
        // call. Recording afterwards would list two elements that report at once in reverse order.
        if (started) started->push_back(name());
        if (onStart) onStart();
        if (mode == 'C') OnSequenceElementCompleted();
        if (mode == 'N') OnSequenceElementNoAction();
    }
    // Counts the call and ignores the runner, as this element has no coroutine to stop.
    void KillSequence(CoroutineRunner*) override { ++killed; }
};

class SequenceManagerBaseTest : public ::testing::Test {
  protected:
    // Builds one element on an object of its own. Deactivation comes before any component is
    // added, so with active false the base never gets enabled. TestElement is added before
    // SequenceElementBase, so that it is already on the object when the base looks for it.
    TestElement* Element(const std::string& name, char mode, bool active = true) {
        auto* object = GameObject::Create(name);
        if (!active) object->SetActive(false);
        auto* element = object->AddComponent<TestElement>();
        object->AddComponent<SequenceElementBase>();
        element->mode = mode;
        element->started = &started;
        return element;
    }

    // "CN-W": one element per letter, '-' an empty entry; named <group>.<position>.
    std::shared_ptr<chain::SequenceElementList> Group(int index, const std::string& modes,
                                                      int maxPlayable = 1) {
        auto group = std::make_shared<chain::SequenceElementList>();
        group->maxPlayableSequence = maxPlayable;
        for (std::size_t i = 0; i < modes.size(); ++i) {
            if (modes[i] == '-') {
                // An empty entry still takes up a position, so "-C" in group 2 yields one element
                // named 2.1.
                group->sequenceElements.emplace_back();
            } else {
                group->sequenceElements.emplace_back(
                    Element(std::to_string(index) + "." + std::to_string(i), modes[i]));
            }
        }
        return group;
    }

    // Callers that keep their own vector pass a copy, yet both copies point to the same lists, so
    // playedSequence stays readable from the test. The fixture holds one subscription, and making
    // another manager overwrites it. The finished counter is not reset here.
    std::unique_ptr<SequenceManagerBase> Manager(SequenceManagerBase::Groups groups) {
        auto manager = std::make_unique<SequenceManagerBase>("Chain", std::move(groups));
        subscription = manager->OnAllElementsFinished().Subscribe([this] { ++finished; });
        return manager;
    }

    // Declared first and therefore destroyed last, so the subscription is released while the world
    // still exists.
    test::EngineWorld world;
    test::LogCapture log;
    std::vector<std::string> started;
    int finished = 0;
    Subscription subscription;
};

// A group ends when its completions reach the maximum or its entries run out. With "CNCC" and a
// maximum of 2, 0.0 raises the count to 1, 0.1 leaves it there, 0.2 raises it to 2 and 0.3 is not
// started.
TEST_F(SequenceManagerBaseTest, GroupsPlayUpToTheirMaximumOfCompletions) {
    struct GroupSpec {
        std::string modes;
        int maxPlayable;
    };
    struct Case {
        const char* what;
        std::vector<GroupSpec> groups;
        std::vector<std::string> started;
        // Expected playedSequence of each group after the run, in group order.
        std::vector<int> played;
    };
    const std::vector<Case> cases = {
        {"the first completes: the others of its group are skipped",
         {{"CCC", 1}, {"C", 1}},
         {"0.0", "1.0"},
         {1, 1}},
        {"the first has nothing to do: the next plays",
         {{"NCC", 1}, {"C", 1}},
         {"0.0", "0.1", "1.0"},
         {1, 1}},
        {"two completions end a group of two; no action does not count",
         {{"CNCC", 2}, {"C", 1}},
         {"0.0", "0.1", "0.2", "1.0"},
         {2, 1}},
        {"a group whose elements all have nothing to do runs out",
         {{"NN", 1}, {"C", 1}},
         {"0.0", "0.1", "1.0"},
         {0, 1}},
        {"empty groups and groups of empty entries are skipped",
         {{"", 1}, {"--", 1}, {"-C", 1}},
         {"2.1"},
         {0, 0, 1}},
        {"a run of empty groups finishes at once", {{"", 1}, {"-", 1}}, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture, so its records are reset for each one. The log matters too:
        // every manager here is named "Chain", and lines left by an earlier case would satisfy the
        // checks below.
        started.clear();
        finished = 0;
        log.Clear();
        SequenceManagerBase::Groups groups;
        for (std::size_t g = 0; g < c.groups.size(); ++g)
            groups.push_back(
                Group(static_cast<int>(g), c.groups[g].modes, c.groups[g].maxPlayable));
        auto manager = Manager(groups);
        manager->StartEventChain();
        // Elements that report at once run through inside the start call.
        EXPECT_EQ(started, c.started);
        // The end is announced exactly once, even when no element was started.
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(manager->IsSequencePlaying());
        EXPECT_EQ(manager->CurrentSequence(), nullptr);
        for (std::size_t g = 0; g < groups.size(); ++g)
            EXPECT_EQ(groups[g]->playedSequence, c.played[g]) << "group " << g;
        EXPECT_TRUE(log.ContainsExact("Sequence Start Chain"));
        EXPECT_TRUE(log.ContainsExact("Chain Sequence Completed "));
    }
}

// For "-N" the empty entry at 0 0 logs its position and nothing else, while the element at 0 1
// logs its position, its start and its report. Comparing the whole list also rules out extra lines
// and fixes their order.
TEST_F(SequenceManagerBaseTest, TheWalkLogsEachPositionAndTheReports) {
    auto manager = Manager({Group(0, "-N"), Group(1, "C")});
    manager->StartEventChain();
    // The trailing space in the last entry is part of the message, and the comparison is exact.
    const std::vector<std::string> expected = {
        "Sequence Start Chain",
        "CurrentSequenceListIndex 0 CurrentExecutesElementsIndex 0",
        "CurrentSequenceListIndex 0 CurrentExecutesElementsIndex 1",
        "EventBase OnEnable : 0.1, ConnectedEventManager : SequenceManagerBase(Chain)",
        "No Action called on : 0.1",
        "CurrentSequenceListIndex 1 CurrentExecutesElementsIndex 0",
        "EventBase OnEnable : 1.0, ConnectedEventManager : SequenceManagerBase(Chain)",
        "Complete event called on : 1.0",
        "Chain Sequence Completed ",
    };
    EXPECT_EQ(log.Messages(), expected);
}

TEST_F(SequenceManagerBaseTest, LateReportsMoveTheChainOnlyFromTheCurrentElement) {
    auto groups = SequenceManagerBase::Groups{Group(0, "W"), Group(1, "W")};
    // The downcast holds because Group fills its entries with TestElement objects and nothing
    // else.
    auto* first = static_cast<TestElement*>(groups[0]->sequenceElements[0].Get());
    auto* second = static_cast<TestElement*>(groups[1]->sequenceElements[0].Get());
    auto manager = Manager(groups);
    manager->StartEventChain();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0"}));
    EXPECT_TRUE(manager->IsSequencePlaying());

    // The next group's element starts inside this call; no frame has to run in between.
    first->OnSequenceElementCompleted();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0"}));
    EXPECT_EQ(manager->CurrentSequence(), second->SequenceElement());

    // The first element's connection is still set; its second report is not the current's.
    log.Clear();
    first->OnSequenceElementCompleted();
    EXPECT_TRUE(log.ContainsExact(
        "The Calling Object : 0.0 Current Sequence 1.0 Not Macthing Calling object!!"));
    // The rejected report neither counts nor moves the chain. Group 0 stays at its one completion
    // and 1.0 remains current.
    EXPECT_EQ(groups[0]->playedSequence, 1);
    EXPECT_TRUE(manager->IsSequencePlaying());

    second->OnSequenceElementCompleted();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->IsSequencePlaying());

    // After the end a report changes nothing.
    second->OnSequenceElementNoAction();
    second->OnSequenceElementCompleted();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(groups[1]->playedSequence, 1);
    EXPECT_EQ(started.size(), 2u);
}

// The completion count lives in the group and not in the manager, so a new manager over the same
// groups continues from the old values.
TEST_F(SequenceManagerBaseTest, CountersSurviveARunUntilCleared) {
    auto groups = SequenceManagerBase::Groups{Group(0, "CC"), Group(1, "NC")};
    // The temporary manager lives until the end of this statement, which is long enough because
    // these elements all report at once.
    Manager(groups)->StartEventChain();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0", "1.1"}));

    // A second run over the same groups: each group ends after its first report.
    started.clear();
    // Both groups enter this run with a count of 1, already at their maximum. The limit takes
    // effect after a report, so the first element of each still plays. 0.0 raises its group to 2,
    // and 1.0 ends its group with a no action report, so 1.1 is not reached.
    Manager(groups)->StartEventChain();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0"}));
    EXPECT_EQ(groups[0]->playedSequence, 2);

    started.clear();
    auto manager = Manager(groups);
    manager->ClearAllSequenceCounters();
    EXPECT_EQ(groups[0]->playedSequence, 0);
    manager->StartEventChain();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0", "1.1"}));
}

TEST_F(SequenceManagerBaseTest, StopKillsEveryPresentElementOfARunningChainOnly) {
    // Covers an empty entry between two elements, a null group and a group the chain has not
    // reached. Stopping has to pass over the first two kinds and still reach the last.
    auto groups = SequenceManagerBase::Groups{Group(0, "W-W"), nullptr, Group(2, "W")};
    std::vector<TestElement*> elements;
    for (auto& group : groups)
        if (group)
            for (auto& e : group->sequenceElements)
                if (e) elements.push_back(static_cast<TestElement*>(e.Get()));
    auto manager = Manager(groups);
    manager->StartEventChain();
    manager->StopEventChain();
    // 0.2 and 2.0 had not started, yet they are killed once, just like the current element.
    for (auto* e : elements) EXPECT_EQ(e->killed, 1) << e->name();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->IsSequencePlaying());
    EXPECT_EQ(manager->CurrentSequence(), nullptr);

    // The stopped element's late report goes nowhere.
    elements[0]->OnSequenceElementCompleted();
    EXPECT_EQ(started, (std::vector<std::string>{"0.0"}));

    // Stopping an idle chain announces the end again but kills nothing, so the kill counts stay at
    // 1.
    manager->StopEventChain();
    EXPECT_EQ(finished, 2);
    for (auto* e : elements) EXPECT_EQ(e->killed, 1) << e->name();
}

TEST_F(SequenceManagerBaseTest, AnElementWithoutBehaviourOnItsObjectIsPassedWithNoAction) {
    // No modes gives an empty list, which is then filled by hand with one inactive and one active
    // element.
    auto group = Group(0, "");
    // Mode 'C' would complete at once if this element were started. The group's maximum is 1, so a
    // completion would end the group and skip "Next". Seeing "Next" start shows that the entry was
    // passed with no action.
    auto* inactive = Element("Inactive", 'C', /*active=*/false);
    group->sequenceElements.emplace_back(inactive);
    group->sequenceElements.emplace_back(Element("Next", 'W'));
    auto manager = Manager({group, Group(1, "C")});
    manager->StartEventChain();
    // Its base was never enabled, so it found no element: the chain goes on at once.
    EXPECT_EQ(started, (std::vector<std::string>{"Next"}));
    EXPECT_TRUE(log.Contains("No sequence element on Inactive"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(manager->IsSequencePlaying());
}

TEST_F(SequenceManagerBaseTest, AReportMayRestartOrDestroyTheChain) {
    {
        auto groups = SequenceManagerBase::Groups{Group(0, "W"), Group(1, "W")};
        auto* first = static_cast<TestElement*>(groups[0]->sequenceElements[0].Get());
        auto* second = static_cast<TestElement*>(groups[1]->sequenceElements[0].Get());
        auto manager = Manager(groups);
        int secondStarts = 0;
        // Restarts on the first start of this element only. Without the counter, each later run
        // that reached it would restart as well and the chain could not finish.
        second->onStart = [&] {
            if (secondStarts++ == 0) manager->StartEventChain();
        };
        manager->StartEventChain();
        // The second element restarts the run from inside the first one's report.
        first->OnSequenceElementCompleted();
        EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0", "0.0"}));
        EXPECT_TRUE(manager->IsSequencePlaying());
        EXPECT_EQ(manager->CurrentSequence(), first->SequenceElement());
        EXPECT_EQ(manager->CurrentSequenceListIndex(), 0);
        // The run abandoned by the restart does not announce an end; the single announcement comes
        // from the restarted run.
        EXPECT_EQ(finished, 0);
        // The restarted run goes on from there.
        first->OnSequenceElementCompleted();
        second->OnSequenceElementCompleted();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(manager->IsSequencePlaying());
    }
    {
        started.clear();
        auto groups = SequenceManagerBase::Groups{Group(0, "W"), Group(1, "C"), Group(2, "C")};
        auto* first = static_cast<TestElement*>(groups[0]->sequenceElements[0].Get());
        auto* next = static_cast<TestElement*>(groups[1]->sequenceElements[0].Get());
        auto manager = Manager(groups);
        manager->StartEventChain();
        // The element's own report then reaches a manager that is gone.
        next->onStart = [&] { manager.reset(); };
        // Calls nest here: this report makes the manager start 1.0, whose callback deletes that
        // manager before the start call has returned. 1.0 then completes, and 2.0 must not start.
        // After starting an element, the manager therefore cannot rely on its own members still
        // existing.
        first->OnSequenceElementCompleted();
        EXPECT_EQ(manager, nullptr);
        EXPECT_EQ(started, (std::vector<std::string>{"0.0", "1.0"}));
        first->OnSequenceElementCompleted();
        EXPECT_EQ(started.size(), 2u);
    }
}

TEST_F(SequenceManagerBaseTest, AThrowingReportIsLoggedAsAnErrorAndGivesFalse) {
    auto* element = Element("Thrower", 'W');
    auto* base = element->SequenceElement();
    // The element was not given to a manager, so neither report has a callback yet. Both calls
    // must return false without throwing.
    EXPECT_FALSE(base->CompleteEvent());
    EXPECT_TRUE(
        log.ContainsExact("OnElementComplete on object : Thrower is null! Returning false..."));
    EXPECT_FALSE(base->NoAction());
    base->OnElementComplete = [] { throw std::runtime_error("boom"); };
    EXPECT_FALSE(base->CompleteEvent());
    // The log is not cleared in this test, so the count also shows that the two calls on unset
    // callbacks logged no error. The one error comes from the throwing callback.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    base->OnElementNoAction = [] {};
    EXPECT_TRUE(base->NoAction());
    EXPECT_TRUE(log.ContainsExact("No Action called on : Thrower"));

    // Starting with no manager logs a message and does not throw.
    base->StartEvent(nullptr);
    EXPECT_TRUE(log.ContainsExact(
        "This SequenceElement : Thrower is not connected to any SequenceManager!"));
}

}  // namespace
}  // namespace pev
