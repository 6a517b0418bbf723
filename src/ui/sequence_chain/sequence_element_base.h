#pragma once

#include <functional>
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/sequence_chain/sequence_element_on_finish.h"

namespace pev {

class SequenceManagerBase;

// The chain's handle on one element: sits on the element's object, is started by a
// SequenceManagerBase and hands the element's report back to the manager that started it.
class SequenceElementBase : public engine::Behaviour {
  public:
    static constexpr const char* kNotConnected = "This SequenceElement : ";
    static constexpr const char* kNotConnectedEnd = " is not connected to any SequenceManager!";
    static constexpr const char* kConnected = "EventBase OnEnable : ";
    static constexpr const char* kConnectedManager = ", ConnectedEventManager : ";
    static constexpr const char* kNoCompleteCallback = "OnElementComplete on object : ";
    static constexpr const char* kNoCompleteCallbackEnd = " is null! Returning false...";
    static constexpr const char* kCompleteCalled = "Complete event called on : ";
    static constexpr const char* kNoActionCalled = "No Action called on : ";
    static constexpr const char* kNoElement = "SequenceElementBase | No sequence element on ";

    std::function<void()> OnElementComplete;
    std::function<void()> OnElementNoAction;
    engine::Ref<ISequenceElementOnFinish> ElementManager;

    // The manager that started this element last, while it exists.
    SequenceManagerBase* ConnectedSequenceManager() const;

    // Connects `manager` and starts the element. Without an element behaviour on this
    // object the start is logged as an error and reported to `manager` as no action, so
    // the chain goes on.
    void StartEvent(SequenceManagerBase* manager);
    // Hand the element's report to the connected manager; false when nothing heard it or
    // the handling threw.
    bool CompleteEvent();
    bool NoAction();

  protected:
    void OnEnable() override;

  private:
    void Subscribe();
    bool Invoke(const std::function<void()>& callback);

    SequenceManagerBase* connected_ = nullptr;
    std::weak_ptr<void> connectedAlive_;
};

}  // namespace pev
