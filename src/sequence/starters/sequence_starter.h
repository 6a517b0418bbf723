#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev {

// The older starter of the map and session chains: after a level ("Game") the map chain,
// which asks for a server upload when it ends, else the session chain. The map sequence
// controller took its place; it runs only when something calls StartSequence.
class SequenceStarter : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "SequenceStarter";
    static constexpr const char* kMapSequence = "MapSequence";
    static constexpr const char* kSessionSequence = "SessionSequence";
    static constexpr const char* kGameScene = "Game";

    // Scene data.
    SequenceManagerBase::Groups mapSequenceElements;
    SequenceManagerBase::Groups sessionSequenceElements;

    void Construct(std::shared_ptr<di::SignalBus> signalBus);
    void StartSequence();

    SequenceManagerBase& sequenceManager() const { return *sequenceManager_; }

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> signalBus;
    std::shared_ptr<SequenceManagerBase> sequenceManager_ =
        std::make_shared<SequenceManagerBase>("", SequenceManagerBase::Groups{});
    Subscription killTriggered_;
    Subscription finished_;
};

}  // namespace pev
