#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace pev::engine {

// A call set up in data (a template's button click calling "SelectNext" on a component):
// the target (a component, or a game object whose components are all asked), the method's
// registered name (see MessageTable) and its argument. With `Dynamic` the event's own value
// (a toggle's state, a slider's value) is passed.
struct PersistentCall {
    enum class Argument { None, Float, Int, String, Bool, Dynamic };
    Ref<Object> target;
    std::string method;
    Argument argument = Argument::None;
    float floatArgument = 0.0f;
    int intArgument = 0;
    std::string stringArgument;
    bool boolArgument = false;
};

// The data-bound listeners of a UI event, called before the listeners added in code. A
// target that is gone is skipped; a method its target does not offer is logged.
struct PersistentCalls {
    std::vector<PersistentCall> calls;

    bool empty() const { return calls.empty(); }
    void Invoke(const MessageArgument& eventValue = {}) const;
};

}  // namespace pev::engine
