#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/event.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// An element that plays a nested list of its own: no freeze, no current element, no kill
// subscription. The outer run sees it as one element. A subclass sets the name and calls
// StartSequence from its own StartTaskAsync.
class SubSequenceManager : public NewSequenceElement {
  public:
    static constexpr const char* kPrefix = "Sub Sequence: ";
    static constexpr const char* kStarted = " Sequence started";
    static constexpr const char* kCanceled = "Sub Sequence: Sequence canceled!";
    static constexpr const char* kCurrentElement = "Sub Sequence: Current Sequence Element : ";
    static constexpr const char* kElementCompleted = " Completed";
    static constexpr const char* kCompleted = "Sub Sequence: Sequence completed!";
    static constexpr const char* kNotImplemented = "The method or operation is not implemented.";

    std::string Name() const override { return _name; }
    // Placeholders a subclass overrides: both fail with a "not implemented" error.
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

    // Plays the nested list, waiting `appendDelayMS` of scaled time before each element. The
    // caller keeps this object alive until the task ends.
    tasks::FrameTask<> StartSequence(std::optional<SequenceElementList> sequenceElements,
                                     tasks::CancellationToken token, int appendDelayMS);

    // Frees the nested run still waiting on an element's task, unresumed, a nested list of
    // that element first; the outer runner calls it when the app ends.
    void AbandonRun();

    bool IsSequencePlaying() const { return isSequencePlaying_; }
    EventSink<> OnSequenceCanceled() { return _onSequenceCanceled.AsSink(); }
    EventSink<const std::string&> OnSequenceCompleted() { return _onSequenceCompleted.AsSink(); }

  protected:
    std::string _name;

  private:
    void EndCanceled();

    bool isSequencePlaying_ = false;
    std::weak_ptr<tasks::detail::FrameTaskStateBase> awaitedTask_;
    std::weak_ptr<NewSequenceElement> awaitedElement_;
    Event<> _onSequenceCanceled;
    Event<const std::string&> _onSequenceCompleted;
};

}  // namespace pev
