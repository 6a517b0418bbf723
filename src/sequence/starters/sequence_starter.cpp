/*
 * Picks one of two chains by the previous scene and runs it under a new manager. StartSequence
 * ties the manager to the kill signal and, after a level, to a server upload request when the
 * chain finishes. Without a signal bus from Construct it does nothing.
 */
#include "sequence/starters/sequence_starter.h"

#include <utility>

#include "startup/scenes/scene_listener.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/sequence_signals.h"

namespace pev {

void SequenceStarter::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    this->signalBus = std::move(signalBus);
}

void SequenceStarter::StartSequence() {
    if (!signalBus) return;
    const bool afterLevel = SceneListener::PreviousSceneName() == kGameScene;
    auto manager = std::make_shared<SequenceManagerBase>(
        afterLevel ? kMapSequence : kSessionSequence,
        afterLevel ? mapSequenceElements : sessionSequenceElements);
    // The last run's manager goes with its subscriptions.
    finished_.Reset();
    sequenceManager_ = manager;
    // The bus callback holds the manager weakly, so the subscription does not keep a replaced
    // chain alive.
    std::weak_ptr<SequenceManagerBase> weak = manager;
    killTriggered_ = signalBus->Subscribe<ISequenceKillTrigger::OnSequenceKillTriggered>([weak] {
        if (auto running = weak.lock()) running->StopEventChain();
    });
    if (afterLevel) {
        // Subscribed before the start, so a chain that finishes during StartEventChain still fires
        // the upload signal.
        finished_ = manager->OnAllElementsFinished().Subscribe(
            [bus = signalBus] { bus->Fire<IUpdateServerUserData::UpdateServerUserData>(); });
    }
    manager->StartEventChain();
}

void SequenceStarter::OnDestroy() {
    killTriggered_.Reset();
    finished_.Reset();
}

}  // namespace pev
