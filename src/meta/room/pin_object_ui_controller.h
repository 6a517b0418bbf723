#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

class QuestVariationsController;

// The pin over an open quest while the room is in decoration mode, with a green circle when
// the player has the stars for it.
class PinObjectUIController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PinObjectUIController";

    engine::Ref<engine::GameObject> _pinObject;
    engine::Ref<engine::GameObject> _greenCircle;
    engine::Ref<QuestVariationsController> _questVariationsController;

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PlayerData> playerData);

    // Only over an open quest.
    void EnablePinObject();
    void DisablePinObject();

  protected:
    void OnDestroy() override { subscriptions_.Clear(); }

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayerData> _playerData;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
