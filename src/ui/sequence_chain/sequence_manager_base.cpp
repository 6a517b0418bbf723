/*
 * Plays groups of sequence elements one at a time, driven by the elements' own reports. Begin puts
 * both indices before the start, StartFrom finds and starts the next usable element, and that
 * element's report comes back to IterateToNextSequenceElementIfPossible, which goes on in the same
 * group or moves to the next. When the groups run out, Finish raises the finished event;
 * StopEventChain raises the same event after killing the elements. Reports can arrive inside
 * StartEvent, so these methods nest, and state has to be set before each outside call.
 */
#include "ui/sequence_chain/sequence_manager_base.h"

#include <fmt/format.h>

#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

namespace {

std::string NameOf(const engine::Object* object) {
    return object ? object->name() : "null";
}

}  // namespace

SequenceManagerBase::SequenceManagerBase(std::string name, Groups groups,
                                         CoroutineRunner* coroutineRunner)
    : _name(std::move(name)),
      toBeExecutedSequenceElements(std::move(groups)),
      coroutineRunner_(coroutineRunner) {}

std::string SequenceManagerBase::ToString() const {
    return "SequenceManagerBase(" + _name + ")";
}

void SequenceManagerBase::StartEventChain() {
    engine::Debug::Log(kStart + _name);
    Begin();
}

void SequenceManagerBase::DebugEventChain() {
    Begin();
}

// The played counters carry over from an earlier run; only ClearAllSequenceCounters sets them back
// to zero.
void SequenceManagerBase::Begin() {
    isSequencePlaying_ = true;
    // The list step increments before it reads, so -1 makes group 0 the first one tried.
    currentSequenceListIndex = -1;
    currentExecutesElementsIndex = -1;
    IterateToNextSequenceListIfPossible();
}

void SequenceManagerBase::ClearAllSequenceCounters() {
    for (auto& group : toBeExecutedSequenceElements)
        if (group) group->playedSequence = 0;
}

// Starts the first usable element at or after fromIndex in the current group. False means that
// nothing was started, so the caller may still go on working with this manager.
bool SequenceManagerBase::StartFrom(int fromIndex) {
    auto group = toBeExecutedSequenceElements[currentSequenceListIndex];
    const auto& elements = group->sequenceElements;
    for (int i = fromIndex; i < static_cast<int>(elements.size()); ++i) {
        engine::Debug::Log("CurrentSequenceListIndex " + std::to_string(currentSequenceListIndex) +
                           " CurrentExecutesElementsIndex " + std::to_string(i));
        auto* element = elements[i].Get();
        if (!element) continue;
        auto* base = element->SequenceElement();
        if (!base) {
            // Without its handle the element can be neither started nor heard: go past it.
            engine::Debug::LogError(
                "SequenceManagerBase | " + element->name() + " has no SequenceElementBase; skipped",
                element);
            continue;
        }
        // Recorded before the start, because a report made inside StartEvent is checked against
        // currentSequence and continues from this index plus one.
        currentExecutesElementsIndex = i;
        currentSequence = base;
        // The element may report, stop or restart the run, or destroy this manager inside
        // this call: nothing of this run is touched after it.
        base->StartEvent(this);
        return true;
    }
    return false;
}

bool SequenceManagerBase::IterateToNextSequenceListIfPossible() {
    if (!isSequencePlaying_) return false;
    while (true) {
        ++currentSequenceListIndex;
        if (currentSequenceListIndex >= static_cast<int>(toBeExecutedSequenceElements.size())) {
            Finish();
            return false;
        }
        if (!toBeExecutedSequenceElements[currentSequenceListIndex]) continue;
        currentExecutesElementsIndex = -1;
        // A group with no usable element starts nothing, so the loop goes on to the next group.
        // The play limit is not checked here, only after a report.
        if (StartFrom(0)) return true;
    }
}

void SequenceManagerBase::Finish() {
    // The run is closed before the handlers are called, so a run started by one of them keeps its
    // own state.
    currentSequence.Reset();
    isSequencePlaying_ = false;
    engine::Debug::Log(_name + kCompleted);
    // Last: a handler may start a new run or destroy this manager.
    onAllElementsFinished_.Invoke();
}

// Counts a Complete, then picks the next element. With maxPlayableSequence 2 and three elements,
// the first Complete makes the count 1 and starts element 1; the second makes it 2, so element 2
// is left out and the next group begins. NoAction moves on without using up the limit. True means
// that an element of the same group was started; moving to another group returns false.
bool SequenceManagerBase::IterateToNextSequenceElementIfPossible(
    SequenceActions actions, SequenceElementBase* callingObject) {
    if (!isSequencePlaying_) return false;
    if (currentSequenceListIndex < 0 ||
        currentSequenceListIndex >= static_cast<int>(toBeExecutedSequenceElements.size()))
        return false;
    auto group = toBeExecutedSequenceElements[currentSequenceListIndex];
    auto* current = currentSequence.Get();
    // A late report from an element that is no longer current must not advance the chain. The
    // check needs both sides, so a null caller is let through.
    if (callingObject && current && callingObject != current) {
        engine::Debug::Log(fmt::format(
            "The Calling Object : {0} Current Sequence {1} Not Macthing Calling object!!",
            NameOf(callingObject), NameOf(current)));
        return false;
    }
    if (!group) return IterateToNextSequenceListIfPossible();
    if (actions == SequenceActions::Complete) ++group->playedSequence;
    if (group->playedSequence < group->maxPlayableSequence &&
        StartFrom(currentExecutesElementsIndex + 1))
        return true;
    IterateToNextSequenceListIfPossible();
    return false;
}

void SequenceManagerBase::StopEventChain() {
    currentSequence.Reset();
    if (isSequencePlaying_) {
        // Cleared first, so a report made by a kill is not taken for the next step.
        isSequencePlaying_ = false;
        // Collected up front, since a kill can run code that changes the groups or destroys this
        // manager while the loop is going. Elements of every group are included, not just the
        // current one.
        std::vector<engine::Ref<AbstractSequenceElement>> elements;
        for (const auto& group : toBeExecutedSequenceElements)
            if (group)
                for (const auto& element : group->sequenceElements)
                    if (element) elements.push_back(element);
        std::weak_ptr<void> alive = alive_;
        for (const auto& element : elements) {
            if (auto* present = element.Get()) present->KillSequence(coroutineRunner_);
            // A kill that destroyed this manager or started a new run ends the stop here.
            if (alive.expired() || isSequencePlaying_) return;
        }
    }
    // Also reached when nothing was playing, so listeners hear a stop of an idle chain too.
    onAllElementsFinished_.Invoke();
}

}  // namespace pev
