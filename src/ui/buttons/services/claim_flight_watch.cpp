/*
 * Follows one reward flight and, when its popup closes, kills it and brings the display copy up to
 * date if it was still in the air. Launch and its returned end action keep the in-air flag that
 * decides this.
 */
#include "ui/buttons/services/claim_flight_watch.h"

#include <utility>

#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/transaction.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

std::shared_ptr<ClaimFlightWatch> ClaimFlightWatch::Watch(
    PopupManager* popupManager, std::string popupName,
    engine::Ref<InOutController<ConsumableData>> flight, engine::Ref<CoroutineRunner> runner,
    std::shared_ptr<InOutControllerReferences> references) {
    auto watch = std::make_shared<ClaimFlightWatch>();
    watch->popupName_ = std::move(popupName);
    watch->flight_ = std::move(flight);
    watch->runner_ = std::move(runner);
    watch->references_ = std::move(references);
    // Kept weak so that the watch does not own itself; Launch copies it into the end action, which
    // does nothing once the watch is gone.
    watch->self_ = watch;
    if (popupManager)
        watch->popupClosed_ = popupManager->PopupClosed().Subscribe(
            [watch](Popup* popup) { watch->OnPopupClosed(popup); });
    return watch;
}

void ClaimFlightWatch::ShareDisplayCopyWith(
    engine::Ref<InOutController<ConsumableData>> otherFlight, ConsumableData reward) {
    otherFlight_ = std::move(otherFlight);
    reward_ = std::move(reward);
}

InOutController<ConsumableData>::EndAction ClaimFlightWatch::Launch() {
    flying_ = true;
    return [weak = self_] {
        if (auto watch = weak.lock()) watch->flying_ = false;
    };
}

void ClaimFlightWatch::OnPopupClosed(Popup* popup) {
    if (!popup || popup->name() != popupName_) return;
    // Read before the flag is cleared below: a flight that has landed, or was never launched,
    // needs no catch-up.
    const bool stopped = flying_;
    if (flight_) flight_->KillSequence(runner_.Get());
    flying_ = false;
    if (stopped) CatchUpDisplayCopy();
    // Ends this watch once the raise is over.
    popupClosed_.Reset();
}

// Example: the copy shows 100, the saved amount is 130, this flight carried 20 and the other still
// carries 10. Adding 20 gives 120 and the other landing makes 130; synchronizing now would end at
// 140.
void ClaimFlightWatch::CatchUpDisplayCopy() const {
    const auto* refs = references_.get();
    if (!refs || !refs->PlayerData || !refs->UIPlayerData) return;
    // A float flight adds nothing before its end, so the stopped reward is all that is missing.
    if (otherFlight_ && otherFlight_->FlightRunning()) {
        (void)Transaction<ConsumableData>(refs->UIPlayerData->ConsumableData())
            .AddThenCommit(reward_);
        return;
    }
    const PlayerDataSynchronizer synchronizer;
    synchronizer.Synchronize(*refs->UIPlayerData, *refs->PlayerData);
}

}  // namespace pev
