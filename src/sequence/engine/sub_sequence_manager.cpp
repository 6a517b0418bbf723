/*
 * Plays a nested list of elements in order as one awaitable task, handing every element the
 * caller's token. While an element's task is awaited, weak references to both are kept, and
 * AbandonRun uses them to reach a waiting run from outside. Completion and cancellation each raise
 * an event and return normally; any other error reaches the caller as an exception, with no event.
 * The awaited references and the playing flag describe a single run, so two runs on one object
 * must not overlap.
 */
#include "sequence/engine/sub_sequence_manager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/engine/run_cancellation.h"

namespace pev {

bool SubSequenceManager::HasAction() {
    throw std::logic_error(kNotImplemented);
}

tasks::FrameTask<> SubSequenceManager::StartTaskAsync(tasks::CancellationToken) {
    return tasks::FrameTasks::FromException(
        std::make_exception_ptr(std::logic_error(kNotImplemented)));
}

tasks::FrameTask<> SubSequenceManager::StartSequence(
    std::optional<SequenceElementList> sequenceElements, tasks::CancellationToken token,
    int appendDelayMS) {
    // No list means no log and no event, whereas an empty list still logs its start and raises the
    // completed event.
    if (!sequenceElements) co_return;
    engine::Debug::Log(kPrefix + Name() + kStarted);
    for (const auto& element : *sequenceElements) {
        if (!element) continue;
        // Checked only before an element, so a token cancelled during the last one still ends in
        // completion if that element finishes normally.
        if (token.IsCancellationRequested()) {
            EndCanceled();
            co_return;
        }
        isSequencePlaying_ = true;
        std::exception_ptr failure;
        try {
            if (appendDelayMS >= 1) {
                auto gap = tasks::FrameTasks::Delay(appendDelayMS, tasks::DelayType::DeltaTime,
                                                    tasks::FramePhase::Update, token);
                co_await std::move(gap);
            }
            engine::Debug::Log(kCurrentElement + element->Name());
            auto task = element->StartTaskAsync(token);
            // Must be read before the await below moves the task away.
            awaitedTask_ = task.StatePtr();
            awaitedElement_ = element;
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        // Cleared after success and failure alike, before either is acted on, so AbandonRun can't
        // find a finished element.
        awaitedTask_.reset();
        awaitedElement_.reset();
        if (failure) {
            if (IsCancellationOfRun(failure, token)) {
                EndCanceled();
                co_return;
            }
            isSequencePlaying_ = false;
            std::rethrow_exception(failure);
        }
        engine::Debug::Log(kPrefix + element->Name() + kElementCompleted);
    }
    isSequencePlaying_ = false;
    _onSequenceCompleted.Invoke(Name());
    engine::Debug::Log(kCompleted);
}

void SubSequenceManager::AbandonRun() {
    // Both are locked into strong pointers before the fields are cleared, which keeps the element
    // and the task state alive through the nested call and Abandon.
    const auto element = awaitedElement_.lock();
    const auto task = awaitedTask_.lock();
    awaitedTask_.reset();
    awaitedElement_.reset();
    if (auto nested = std::dynamic_pointer_cast<SubSequenceManager>(element)) nested->AbandonRun();
    if (!task || task->IsCompleted()) return;
    isSequencePlaying_ = false;
    task->Abandon();
}

void SubSequenceManager::EndCanceled() {
    engine::Debug::Log(kCanceled);
    isSequencePlaying_ = false;
    _onSequenceCanceled.Invoke();
}

}  // namespace pev
