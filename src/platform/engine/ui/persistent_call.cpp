/*
 * Carries out the calls a UI event was given in data. Invoke goes through the list in order,
 * resolves each weakly held target, has ArgumentOf choose the value to pass, and dispatches by
 * method name: to a whole game object through SendMessage, or to a single component through
 * MessageTable. A call that nobody takes is logged, and the calls after it still run.
 */
#include "platform/engine/ui/persistent_call.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev::engine {

namespace {

MessageArgument ArgumentOf(const PersistentCall& c, const MessageArgument& eventValue) {
    switch (c.argument) {
        case PersistentCall::Argument::None:
            return {};
        case PersistentCall::Argument::Float:
            return MessageArgument::Float(c.floatArgument);
        case PersistentCall::Argument::Int:
            return MessageArgument::Int(c.intArgument);
        case PersistentCall::Argument::String:
            return MessageArgument::String(c.stringArgument);
        case PersistentCall::Argument::Bool:
            return MessageArgument::Bool(c.boolArgument);
        case PersistentCall::Argument::Dynamic:
            return eventValue;
    }
    // Reached only when `argument` holds a value outside the enum; the call then goes out like
    // None, with an empty argument.
    return {};
}

}  // namespace

void PersistentCalls::Invoke(const MessageArgument& eventValue) const {
    // A copy: a call may change the listener list (a template rebinding its button).
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& c : snapshot) {
        Object* target = c.target.Get();
        if (!target || c.method.empty()) continue;
        const MessageArgument arg = ArgumentOf(c, eventValue);
        // Stays false for a target that is neither a game object nor a component, so that case is
        // logged too.
        bool called = false;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            called = SendMessage(*go, c.method, arg) > 0;
        } else if (auto* comp = dynamic_cast<Component*>(target)) {
            called = MessageTable::Instance().Invoke(*comp, c.method, arg);
        }
        if (!called)
            Debug::LogError(
                fmt::format("UI event: '{}' has no method '{}' registered for calls from data",
                            target->name(), c.method));
    }
}

}  // namespace pev::engine
