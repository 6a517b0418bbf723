#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/i_sequence_killer.h"
#include "ui/sequence_chain/sequence_element_on_finish.h"

namespace pev {

class CoroutineRunner;
class SequenceElementBase;

// An element of the older, callback-driven chain of scene objects: the chain calls
// StartElementSequence through the SequenceElementBase on the same object, and the element
// ends, now or later, with exactly one report, which goes back through that base.
class AbstractSequenceElement : public engine::Behaviour,
                                public ISequenceElementOnFinish,
                                public ISequenceKiller {
  public:
    using ReportListener = std::function<void(SequenceActions)>;

    // The SequenceElementBase of this object, looked up once and kept while it lives.
    SequenceElementBase* SequenceElement() override;
    void StartElementSequence() override = 0;
    void OnSequenceElementCompleted() override;
    void OnSequenceElementNoAction() override;
    void KillSequence(CoroutineRunner* coroutineRunner) override {}

    // Also sees every report of this element (a runner outside the scene, tests).
    void SetReportListener(ReportListener listener) { reportListener_ = std::move(listener); }

  protected:
    void Report(SequenceActions action);
    // One report per run through the element's own handlers: a later one (a close after a
    // no-action, say) is dropped until RearmReport, which a run's start calls.
    void ReportOnce(SequenceActions action);
    void RearmReport() { reported_ = false; }

  private:
    engine::Ref<SequenceElementBase> _sequenceElementBase;
    ReportListener reportListener_;
    bool reported_ = false;
};

}  // namespace pev
