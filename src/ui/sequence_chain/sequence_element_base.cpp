/*
 * Ties one scene element to the manager that started it and carries the element's report back.
 * StartEvent drops the callbacks of the previous start, records the manager with a weak token of
 * its lifetime, subscribes, and then starts the element. The report returns through CompleteEvent
 * or NoAction, whose stored callback moves the manager on. An element may report from inside its
 * own start, so the next element can already be running when StartEvent returns.
 */
#include "ui/sequence_chain/sequence_element_base.h"

#include <exception>
#include <string>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev {

void SequenceElementBase::OnEnable() {
    ElementManager = GetComponent<ISequenceElementOnFinish>();
}

SequenceManagerBase* SequenceElementBase::ConnectedSequenceManager() const {
    return connectedAlive_.expired() ? nullptr : connected_;
}

void SequenceElementBase::StartEvent(SequenceManagerBase* manager) {
    // An element added to an active object after this base was enabled is still found;
    // one on an object that never became active is not started.
    if (!ElementManager && isActiveAndEnabled())
        ElementManager = GetComponent<ISequenceElementOnFinish>();
    // Cleared before anything can return early, so a start that ends unconnected leaves no
    // callback leading to an earlier manager.
    OnElementComplete = {};
    OnElementNoAction = {};
    connected_ = manager;
    connectedAlive_ = manager ? manager->AliveToken() : std::weak_ptr<void>();
    auto* element = ElementManager.Get();
    if (!element) {
        // Waiting here would stall the chain for good; the next element plays instead.
        engine::Debug::LogError(std::string(kNoElement) + name() + "; reporting no action", this);
        if (manager)
            manager->IterateToNextSequenceElementIfPossible(SequenceActions::NoAction, this);
        return;
    }
    // Must precede the start: an element that reports at once would otherwise find empty
    // callbacks, and its report would be lost.
    Subscribe();
    element->StartElementSequence();
}

void SequenceElementBase::Subscribe() {
    auto* manager = ConnectedSequenceManager();
    if (!manager) {
        engine::Debug::Log(std::string(kNotConnected) + name() + kNotConnectedEnd, this);
        return;
    }
    // The callbacks may outlive the manager, so the raw pointer is used only after the token shows
    // that it still exists; a late report then does nothing.
    std::weak_ptr<void> alive = connectedAlive_;
    engine::Ref<SequenceElementBase> self(this);
    auto report = [manager, alive, self](SequenceActions action) {
        if (alive.expired()) return;
        manager->IterateToNextSequenceElementIfPossible(action, self.Get());
    };
    OnElementComplete = [report] { report(SequenceActions::Complete); };
    OnElementNoAction = [report] { report(SequenceActions::NoAction); };
    engine::Debug::Log(std::string(kConnected) + name() + kConnectedManager + manager->ToString(),
                       this);
}

// True means that the callback returned normally, not that the chain advanced: a report the
// manager ignores also gives true. Exceptions end here and become a logged false.
bool SequenceElementBase::Invoke(const std::function<void()>& callback) {
    // A copy: the handling may start this element again and replace the callback.
    auto running = callback;
    try {
        running();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            std::string("SequenceElementBase | The report of ") + name() + " failed: " + e.what(),
            this);
    } catch (...) {
        engine::Debug::LogError(
            std::string("SequenceElementBase | The report of ") + name() + " failed", this);
    }
    return false;
}

bool SequenceElementBase::CompleteEvent() {
    if (!OnElementComplete) {
        engine::Debug::Log(std::string(kNoCompleteCallback) + name() + kNoCompleteCallbackEnd,
                           this);
        return false;
    }
    engine::Debug::Log(std::string(kCompleteCalled) + name(), this);
    return Invoke(OnElementComplete);
}

bool SequenceElementBase::NoAction() {
    if (!OnElementNoAction) return false;
    engine::Debug::Log(std::string(kNoActionCalled) + name(), this);
    return Invoke(OnElementNoAction);
}

}  // namespace pev
