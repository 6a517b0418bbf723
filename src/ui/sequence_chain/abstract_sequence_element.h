#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "ui/buttons/services/i_sequence_killer.h"

namespace pev {

class CoroutineRunner;

// What an element of the callback-driven chain reports back.
enum class SequenceActions { Blank = 0, NoAction = 1, Complete = 2 };

// An element of the older, callback-driven chain of scene objects: the chain calls
// StartElementSequence, and the element ends, now or later, with exactly one report.
// The chain manager that drives these lives with the chain engine; until an element is
// connected to one, a report reaches only the listener (if any) set here.
class AbstractSequenceElement : public engine::Behaviour, public ISequenceKiller {
  public:
    using ReportListener = std::function<void(SequenceActions)>;

    virtual void StartElementSequence() = 0;
    virtual void OnSequenceElementCompleted();
    virtual void OnSequenceElementNoAction();
    void KillSequence(CoroutineRunner* coroutineRunner) override {}

    // Sees every report of this element (a chain runner outside the scene, tests).
    void SetReportListener(ReportListener listener) { reportListener_ = std::move(listener); }

  protected:
    void Report(SequenceActions action);

  private:
    ReportListener reportListener_;
};

}  // namespace pev
