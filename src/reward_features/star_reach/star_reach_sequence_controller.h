#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// A map element for the star track: the button's in-out, then a due chest's reward flown to
// the map. It grants nothing (the win did). No list holds it yet; a binding that adds it
// supplies the star button and the chest's flight.
class StarReachSequenceController final : public FeaturesWithFlyerSequenceElement {
  public:
    static constexpr const char* kName = "StarReach";
    static constexpr int kLayerOrder = -1;
    static constexpr const char* kNoFlight =
        "StarReachSequenceController | No chest flight to play; the element ends without it.";

    PEV_INJECT(StarReachSequenceController,
               std::shared_ptr<StarReachController> starReachController,
               std::shared_ptr<PopupManager> popupManager, di::Optional<di::SignalBus> signalBus,
               std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
               engine::Ref<MapButton> mapButton,
               engine::Ref<InOutController<ConsumableData>> starChestInOutController);

    std::string Name() const override { return kName; }
    std::string PopupName() const override { return StarReachController::kMapButtonPopup; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void Dispose() override;

    // A close of every popup ends a wait of the run.
    void AllPopupClosed();
    void OpPopupClosed(Popup* popup);

    // Editor data the element never sets.
    engine::Ref<Popup> _sequencePopup;

  private:
    void FlyChest();

    std::shared_ptr<StarReachController> _starReachController;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<InOutController<ConsumableData>> _starChestInOutController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    Subscription allClosed_;
    Subscription popupClosed_;
    bool disposed_ = false;
};

}  // namespace pev
