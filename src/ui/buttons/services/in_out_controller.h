#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/services/i_sequence_killer.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

class ConsumableItemInOut;
class InOutMapTargetReferenceHolder;

// The map scene's shared flight references, one object for every flight. The members are
// injected fields, each optional so a scene without one of them still builds, except the
// target holder, which the map's installer sets (it belongs to a later subsystem). The flag
// is one boolean for all flights, set at each start and cleared by the first flight to end.
class InOutControllerReferences {
  public:
    std::shared_ptr<pev::PlayerData> PlayerData;
    std::shared_ptr<pev::PlayerData> UIPlayerData;
    std::shared_ptr<pev::PlayerDataSynchronizer> PlayerDataSynchronizer;
    engine::Ref<InOutMapTargetReferenceHolder> InOutReferenceHolder;
    engine::Ref<pev::CoroutineRunner> CoroutineRunner;
    std::shared_ptr<di::IInstantiator> Instantiator;
    std::shared_ptr<di::SignalBus> SignalBus;
    bool HasAnyInOutActive = false;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(
        di::Field(&InOutControllerReferences::PlayerData).Optional(),
        di::Field(&InOutControllerReferences::UIPlayerData).WithId("UIPlayerData").Optional(),
        di::Field(&InOutControllerReferences::PlayerDataSynchronizer).Optional(),
        di::Field(&InOutControllerReferences::CoroutineRunner).Optional(),
        di::Field(&InOutControllerReferences::Instantiator).Optional(),
        di::Field(&InOutControllerReferences::SignalBus).Optional())
};

// A reward-flight controller: a shared data asset, so its fields describe one flight at a
// time. A flight shows a change set the caller has already committed to the saved model;
// the display copy grows as the items land. See src/economy/inout/README.md for the
// calling contract.
template <class T>
class InOutController : public engine::DataAsset, public ISequenceKiller {
  public:
    using EndAction = std::function<void()>;

    engine::Ref<ConsumableItemDataHelper> _consumableDataItemHelper;
    std::vector<engine::Ref<ConsumableItemInOut>> ConsumableItemInOuts;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    bool UsingButtonActivator = true;
    engine::Ref<engine::Transform> target;
    engine::Ref<pev::CoroutineRunner> CoroutineRunner;
    std::int32_t LayerOrder = 0;

    // The common beginning of every kind: keeps the references, the layer order and the
    // runner, raises the busy flag and appends the flag's release to `onEnded` (the
    // caller's action runs first). Kinds run it first, then start their sequence.
    virtual void StartInoutSequence(const T& data, engine::Vector3 startPosition,
                                    EndAction& onEnded,
                                    std::shared_ptr<InOutControllerReferences> references,
                                    const std::string& source, int layerOrder);
    // Ends the flight at once; what each kind stops is its own. The base does nothing.
    void KillSequence(pev::CoroutineRunner* coroutineRunner) override { (void)coroutineRunner; }

    // No flight calls these; the map's activator and deactivator listen.
    void ActivateButtons() { Fire<IButtonActivateEvents::MapButtonActivate>(); }
    void DeactivateButtons() { Fire<IButtonActivateEvents::MapButtonDeactivate>(); }

    // True from a start until its end action ran or the flight was killed.
    bool FlightRunning() const { return flightRunning_; }

  protected:
    // A killed flight runs no end action, so the kill gives back the busy flag its flight
    // raised; a kill with no flight of this controller running changes nothing.
    void ReleaseKilledFlight() {
        if (!flightRunning_) return;
        flightRunning_ = false;
        ++flightNumber_;
        if (_inOutControllerReferences) _inOutControllerReferences->HasAnyInOutActive = false;
    }

  private:
    template <class Signal>
    void Fire() {
        if (_inOutControllerReferences && _inOutControllerReferences->SignalBus)
            _inOutControllerReferences->SignalBus->Fire(Signal{});
    }

    bool flightRunning_ = false;
    std::uint64_t flightNumber_ = 0;
};

template <class T>
void InOutController<T>::StartInoutSequence(const T&, engine::Vector3, EndAction& onEnded,
                                            std::shared_ptr<InOutControllerReferences> references,
                                            const std::string&, int layerOrder) {
    _inOutControllerReferences = references;
    LayerOrder = layerOrder;
    CoroutineRunner =
        references ? references->CoroutineRunner : engine::Ref<pev::CoroutineRunner>();
    if (references) references->HasAnyInOutActive = true;
    flightRunning_ = true;
    const std::uint64_t flight = ++flightNumber_;
    std::weak_ptr<InOutControllerReferences> weak = references;
    onEnded = [callerAction = std::move(onEnded), weak, flight, this] {
        // A failing caller action must not keep the map waiting on the flag.
        if (callerAction) {
            try {
                callerAction();
            } catch (...) {
                engine::Debug::LogException(std::current_exception());
            }
        }
        if (auto refs = weak.lock()) refs->HasAnyInOutActive = false;
        if (flightNumber_ == flight) flightRunning_ = false;
    };
}

}  // namespace pev
