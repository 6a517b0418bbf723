#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// The one runner of element lists for the whole app. A run takes its elements in order,
// waits for each one's task, holds before and after an element while frozen, and ends
// completed, cancelled (at a checkpoint, or when a delay or element gives up on the run's
// cancelled token) or failed (an element's error; the manager is reset first). The run
// holds its elements until it ends. A new run supersedes one still waiting somewhere: from
// then on the flags, events and kill subscription are the new run's, and the old one, if
// it ever resumes, ends quietly without touching the manager.
class SequenceManager : public di::IDisposable,
                        public std::enable_shared_from_this<SequenceManager> {
  public:
    static constexpr const char* kStarted = "Sequence: Sequence started";
    static constexpr const char* kCanceled = "Sequence: Sequence canceled!";
    static constexpr const char* kCanceledDuringFreeze =
        "Sequence: Sequence canceled during freeze after task!";
    static constexpr const char* kCurrentElement = "Sequence: Current Sequence Element : ";
    static constexpr const char* kPrefix = "Sequence: ";
    static constexpr const char* kElementCompleted = " Completed";
    static constexpr const char* kCompleted = "Sequence: Sequence completed!";
    static constexpr const char* kFreeze = "Sequence: Sequence freeze!";
    static constexpr const char* kContinue = "Sequence: Sequence continue!";
    static constexpr const char* kMissingElement =
        "Sequence: an empty entry in the list is skipped";

    PEV_INJECT(SequenceManager, std::shared_ptr<di::SignalBus> signalBus);
    ~SequenceManager() override = default;

    // Plays the list; a list that is none completes at once without a trace. The manager
    // must be owned by a shared pointer (the container's is).
    tasks::FrameTask<> StartSequence(std::string SequenceName,
                                     std::optional<SequenceElementList> sequenceElements,
                                     tasks::CancellationToken token, int appendDelayMS);
    void FreezeSequence();
    void ContinueSequence();
    void ResetSequence();
    // Frees every run still waiting on an element's task, unresumed. An element may ignore
    // its run's token and wait for something that never comes once its scene is gone; such a
    // run, even superseded, holds its elements and they it. Called when the app ends.
    void AbandonRuns();
    void Dispose() override {
        AbandonRuns();
        ResetSequence();
    }

    bool IsSequencePlaying() const { return isSequencePlaying_; }
    void SetIsSequencePlaying(bool value) { isSequencePlaying_ = value; }
    bool IsSequenceFrozen() const { return isSequenceFrozen_; }
    void SetIsSequenceFrozen(bool value) { isSequenceFrozen_ = value; }
    // The name of the list last started.
    const std::string& name() const { return name_; }
    // The element taken last; null between runs.
    const std::shared_ptr<NewSequenceElement>& CurrentElement() const { return currentElement_; }

    EventSink<> OnSequenceCanceled() { return _onSequenceCanceled.AsSink(); }
    EventSink<const std::string&> OnSequenceCompleted() { return _onSequenceCompleted.AsSink(); }
    EventSink<> OnSequenceFreeze() { return _onSequenceFreeze.AsSink(); }
    EventSink<> OnSequenceContinue() { return _onSequenceContinue.AsSink(); }

  private:
    enum class Hold { Go, Ended };

    static tasks::FrameTask<> Run(std::shared_ptr<SequenceManager> self, std::uint64_t run,
                                  SequenceElementList elements, tasks::CancellationToken token,
                                  int appendDelayMS);
    // Waits while frozen; Ended when the run was cancelled meanwhile (and has ended) or was
    // superseded.
    static tasks::FrameTask<Hold> HoldWhileFrozen(std::shared_ptr<SequenceManager> self,
                                                  std::uint64_t run,
                                                  tasks::CancellationToken token);

    std::uint64_t BeginRun(std::string sequenceName);
    bool Owns(std::uint64_t run) const { return run == runNumber_; }
    void EndCanceled(const char* line);
    void KillCurrentSequenceElement();

    std::shared_ptr<di::SignalBus> _signalBus;
    std::string name_;
    std::shared_ptr<NewSequenceElement> currentElement_;
    // Per run, the element it is waiting on and that element's task.
    struct Awaited {
        std::weak_ptr<NewSequenceElement> element;
        std::weak_ptr<tasks::detail::FrameTaskStateBase> task;
    };
    std::map<std::uint64_t, Awaited> awaitedTasks_;
    bool isSequencePlaying_ = false;
    bool isSequenceFrozen_ = false;
    std::uint64_t runNumber_ = 0;
    Subscription killSubscription_;
    Event<> _onSequenceCanceled;
    Event<const std::string&> _onSequenceCompleted;
    Event<> _onSequenceFreeze;
    Event<> _onSequenceContinue;
};

}  // namespace pev
