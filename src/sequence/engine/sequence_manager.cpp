/*
 * Runs a list of elements one after another, waiting for each task, and reports the end through
 * the completed or canceled event. Each run gets a number; a newer start raises it, so an older
 * run finds at its next check that it no longer owns the manager and leaves the newer run's state
 * alone. A freeze holds the run between steps, a bus signal kills the current element, and
 * AbandonRuns drops waiting runs without an event.
 */
#include "sequence/engine/sequence_manager.h"

#include <exception>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/engine/run_cancellation.h"
#include "sequence/engine/sub_sequence_manager.h"
#include "startup/signals/sequence_signals.h"

namespace pev {

SequenceManager::SequenceManager(std::shared_ptr<di::SignalBus> signalBus)
    : _signalBus(std::move(signalBus)) {}

tasks::FrameTask<> SequenceManager::StartSequence(
    std::string SequenceName, std::optional<SequenceElementList> sequenceElements,
    tasks::CancellationToken token, int appendDelayMS) {
    // A missing list leaves the current run alone, while an empty one takes over from it and goes
    // straight to completion.
    if (!sequenceElements) return tasks::FrameTasks::CompletedTask();
    const std::uint64_t run = BeginRun(std::move(SequenceName));
    return Run(shared_from_this(), run, std::move(*sequenceElements), std::move(token),
               appendDelayMS);
}

std::uint64_t SequenceManager::BeginRun(std::string sequenceName) {
    engine::Debug::Log(kStarted);
    name_ = std::move(sequenceName);
    // A stale subscription of an earlier run goes first.
    killSubscription_.Reset();
    if (_signalBus) {
        killSubscription_ = _signalBus->Subscribe<ISequenceElementKillTrigger::SequenceElementKill>(
            [this] { KillCurrentSequenceElement(); });
    }
    isSequenceFrozen_ = false;
    // If run 4 is still waiting, this makes 5 the current number, and run 4 stops at its next Owns
    // check.
    return ++runNumber_;
}

tasks::FrameTask<> SequenceManager::Run(std::shared_ptr<SequenceManager> self, std::uint64_t run,
                                        SequenceElementList elements,
                                        tasks::CancellationToken token, int appendDelayMS) {
    SequenceManager& manager = *self;
    for (const auto& element : elements) {
        if (!manager.Owns(run)) co_return;
        if (!element) {
            engine::Debug::LogError(kMissingElement);
            continue;
        }
        manager.isSequencePlaying_ = true;
        manager.currentElement_ = element;
        if (token.IsCancellationRequested()) {
            manager.EndCanceled(kCanceled);
            co_return;
        }
        // A freeze that comes after this hold does not pause the element itself; the hold behind
        // the element catches it.
        auto before = HoldWhileFrozen(self, run, token);
        if (co_await std::move(before) == Hold::Ended) co_return;

        std::exception_ptr failure;
        try {
            // The gap comes before each element, the first included: 3 elements with 200 wait 200
            // ms three times.
            if (appendDelayMS >= 1) {
                auto gap = tasks::FrameTasks::Delay(appendDelayMS, tasks::DelayType::DeltaTime,
                                                    tasks::FramePhase::Update, token);
                co_await std::move(gap);
            }
            // The run may have been superseded during the gap, and then its element must not
            // start.
            if (manager.Owns(run)) {
                engine::Debug::Log(kCurrentElement + element->Name());
                auto task = element->StartTaskAsync(token);
                // Recorded before the wait, so AbandonRuns can find the task while this coroutine
                // is suspended. The key is the run, since a superseded run may still be waiting
                // beside the newer one.
                manager.awaitedTasks_[run] = {element, task.StatePtr()};
                co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        manager.awaitedTasks_.erase(run);
        // A superseded run ends here whatever became of its element.
        if (!manager.Owns(run)) co_return;
        if (failure) {
            if (IsCancellationOfRun(failure, token)) {
                manager.EndCanceled(kCanceled);
                co_return;
            }
            // A failure clears the state and goes on to whoever awaits the run; neither end event
            // fires.
            manager.ResetSequence();
            std::rethrow_exception(failure);
        }

        auto after = HoldWhileFrozen(self, run, token);
        if (co_await std::move(after) == Hold::Ended) co_return;
        engine::Debug::Log(kPrefix + element->Name() + kElementCompleted);
    }
    if (!manager.Owns(run)) co_return;
    // Reset before the event, so a handler that starts the next sequence does not have its new
    // state wiped.
    manager.ResetSequence();
    manager._onSequenceCompleted.Invoke(manager.name_);
    engine::Debug::Log(kCompleted);
}

tasks::FrameTask<SequenceManager::Hold> SequenceManager::HoldWhileFrozen(
    std::shared_ptr<SequenceManager> self, std::uint64_t run, tasks::CancellationToken token) {
    SequenceManager& manager = *self;
    while (manager.Owns(run) && manager.isSequenceFrozen_) {
        // Checked on each frame, so a frozen run can still be cancelled.
        if (token.IsCancellationRequested()) {
            manager.EndCanceled(kCanceledDuringFreeze);
            co_return Hold::Ended;
        }
        auto frame = tasks::FrameTasks::NextFrame();
        co_await std::move(frame);
    }
    co_return manager.Owns(run) ? Hold::Go : Hold::Ended;
}

void SequenceManager::EndCanceled(const char* line) {
    engine::Debug::Log(line);
    ResetSequence();
    _onSequenceCanceled.Invoke();
}

void SequenceManager::FreezeSequence() {
    if (!isSequencePlaying_) return;
    engine::Debug::Log(kFreeze);
    _onSequenceFreeze.Invoke();
    isSequenceFrozen_ = true;
}

void SequenceManager::ContinueSequence() {
    if (!isSequencePlaying_) return;
    engine::Debug::Log(kContinue);
    _onSequenceContinue.Invoke();
    isSequenceFrozen_ = false;
}

void SequenceManager::ResetSequence() {
    isSequencePlaying_ = false;
    isSequenceFrozen_ = false;
    currentElement_.reset();
    killSubscription_.Reset();
}

void SequenceManager::AbandonRuns() {
    // A freed run may hold the last other reference to the manager.
    const auto keep = weak_from_this().lock();
    // Moved out first, so changes to awaitedTasks_ during the loop cannot disturb the iteration.
    auto tasks = std::move(awaitedTasks_);
    awaitedTasks_.clear();
    for (auto& [run, awaited] : tasks) {
        // A nested list waits inside its element's task: it goes first.
        if (auto nested = std::dynamic_pointer_cast<SubSequenceManager>(awaited.element.lock()))
            nested->AbandonRun();
        auto task = awaited.task.lock();
        if (!task || task->IsCompleted()) continue;
        // Superseded first, so nothing the freed run holds touches the manager.
        if (Owns(run)) {
            // Raises the number without starting a run, so the abandoned one no longer owns the
            // manager.
            ++runNumber_;
            ResetSequence();
        }
        task->Abandon();
    }
}

void SequenceManager::KillCurrentSequenceElement() {
    // Held here: the kill may end the element's task, and the run may take the next one.
    auto element = currentElement_;
    if (element) element->KillElement();
}

}  // namespace pev
