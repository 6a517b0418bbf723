/*
 * Keeps whether the level has had its first input and offers events for input and for a debug
 * click. Input is reported through OnFirstInputReceived; the toggle merely arms the click, which
 * Update raises.
 */
#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "gameplay/loop/i_first_input_received_getter.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The level's first-input flag, and a debug click for test users.
class GameInputManager : public engine::Behaviour, public IFirstInputReceivedGetter {
  public:
    using Interfaces = di::TypeList<IFirstInputReceivedGetter>;

    // Public, so it can be written without raising the event; no method of this class sets it back
    // to false.
    bool FirstInputReceived = false;

    void Construct(std::shared_ptr<CoreDataModel> coreDataModel);

    bool CanAcceptInput() const { return true; }
    // Sets the flag and raises OnFirstInput, on every call.
    void OnFirstInputReceived();
    bool IsFirstInputReceived() const override { return FirstInputReceived; }
    void OnToggleRightClicker(bool isOn) { _isRightClickDebugToggleOn = isOn; }

    EventSink<> OnDebugClick() { return onDebugClick_.AsSink(); }
    EventSink<> OnFirstInput() { return onFirstInput_.AsSink(); }

  protected:
    void Update() override;

  private:
    // Null until Construct; without it Update raises no debug click.
    std::shared_ptr<CoreDataModel> _coreDataModel;
    bool _isRightClickDebugToggleOn = false;
    Event<> onDebugClick_;
    Event<> onFirstInput_;
};

}  // namespace pev
