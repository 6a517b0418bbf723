#include "ui/sequence_chain/abstract_sequence_element.h"

#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void AbstractSequenceElement::OnSequenceElementCompleted() {
    engine::Debug::Log("Complete event called on : " + gameObject()->name(), this);
    Report(SequenceActions::Complete);
}

void AbstractSequenceElement::OnSequenceElementNoAction() {
    Report(SequenceActions::NoAction);
}

void AbstractSequenceElement::Report(SequenceActions action) {
    if (reportListener_) {
        // A copy, so a listener that replaces itself does not destroy the running one.
        auto listener = reportListener_;
        listener(action);
    }
}

}  // namespace pev
