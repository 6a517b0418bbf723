#include "ui/sequence_chain/abstract_sequence_element.h"

#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "ui/sequence_chain/sequence_element_base.h"

namespace pev {

SequenceElementBase* AbstractSequenceElement::SequenceElement() {
    if (!_sequenceElementBase) _sequenceElementBase = GetComponent<SequenceElementBase>();
    return _sequenceElementBase.Get();
}

void AbstractSequenceElement::OnSequenceElementCompleted() {
    Report(SequenceActions::Complete);
}

void AbstractSequenceElement::OnSequenceElementNoAction() {
    Report(SequenceActions::NoAction);
}

void AbstractSequenceElement::ReportOnce(SequenceActions action) {
    if (reported_) return;
    reported_ = true;
    if (action == SequenceActions::Complete)
        OnSequenceElementCompleted();
    else
        OnSequenceElementNoAction();
}

void AbstractSequenceElement::Report(SequenceActions action) {
    if (reportListener_) {
        // A copy, so a listener that replaces itself does not destroy the running one.
        auto listener = reportListener_;
        listener(action);
    }
    auto* base = SequenceElement();
    if (action == SequenceActions::Complete) {
        if (base) {
            base->CompleteEvent();
        } else {
            // No chain handle on this object: the listener, if any, was the only one to hear.
            engine::Debug::Log(std::string(SequenceElementBase::kCompleteCalled) + name(), this);
        }
    } else if (action == SequenceActions::NoAction && base) {
        base->NoAction();
    }
}

}  // namespace pev
