#pragma once

#include <string>

#include "platform/tasks/cancellation_token.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// The shape of a class that owns element lists and the cancellation of the run it starts.
class SequenceControllerBase {
  public:
    virtual ~SequenceControllerBase() = default;

    // The cancellation source of the current run.
    virtual tasks::CancellationTokenSource cancellationTokenSource() const = 0;
    virtual void SetCancellationTokenSource(tasks::CancellationTokenSource value) = 0;
    // The main list.
    virtual const SequenceElementList& SequenceElementsList() const = 0;
    virtual void SetSequenceElementsList(SequenceElementList value) = 0;
    virtual void CancelSequence() = 0;
    // Starts a run and does not wait for it.
    virtual void StartSequence(std::string name, SequenceElementList elements) = 0;
};

}  // namespace pev
