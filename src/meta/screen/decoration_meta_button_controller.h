#pragma once

#include <cstdint>
#include <memory>

#include "foundation/models/player_data.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "ui/popup/tween_sequence.h"

namespace pev {

// The map's decoration button: a brush, or a home icon in inspect mode. It plays its ready
// effect while an open quest of the room costs no more stars than the player holds, as
// computed at its first start (put off until a room has started), when inspect mode ends
// and when the decoration tutorial finishes; a change of the balance alone does not count.
class DecorationMetaButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationMetaButtonController";

    // Editor fields.
    engine::Ref<engine::GameObject> _homeObject;
    engine::Ref<engine::GameObject> _brushObject;
    engine::Ref<engine::GameObject> _readyGroup;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<TweenSequence> _tweenSequence;

    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<PlayerData> playerData);

    void ChangeButtonIconToDecor();
    void ChangeButtonIconToDefault();
    void SetDefaultIconUI();
    // True when an open quest of the loaded room is affordable.
    bool IsReady() const;
    bool IsWaitingForRoom() const { return _conceptStarted.Active(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void CheckReady();
    void SetReadyLook(bool ready);
    std::int64_t Stars() const;

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<PlayerData> _playerData;
    SubscriptionBag subscriptions_;
    Subscription _conceptStarted;
};

}  // namespace pev
