#pragma once

#include <functional>
#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

using GameWinRewardsDataCarrier = DataCarrier<std::shared_ptr<ConsumableData>>;

// Where the map's reward flights start: the target holder's currency start point, else the
// origin (warned).
engine::Vector3 MapRewardFlightStart(const InOutControllerReferences* references);

// What the three reward elements share: a part of the won rewards (the carrier's own items,
// not copies) flies from the map's start point into the bars, the flight's end action takes
// it out of the carrier, and a kill commits it at once. Never an action.
class RewardFlightSequenceElement : public NewSequenceElement {
  public:
    static constexpr int kLayerOrder = -1;
    static constexpr const char* kNoController =
        "Sequence: no reward flight to play, the rewards are taken as landed";
    static constexpr const char* kNoStartPoint =
        "Sequence: the map has no reward start point, the rewards fly from the origin";

    bool HasAction() override { return false; }
    // Only a flight of this element that has neither landed nor been killed is cut short;
    // a kill before the start, or after the landing, does nothing.
    void KillElement() override;

  protected:
    RewardFlightSequenceElement(engine::Ref<InOutController<ConsumableData>> controller,
                                std::shared_ptr<InOutControllerReferences> references,
                                std::shared_ptr<GameWinRewardsDataCarrier> carrier);

    // The carrier's data, or null when there is no carrier or it holds nothing.
    ConsumableData* CarrierData() const;
    // Begins the flight of `part`; the task ends after `endAction` has run.
    tasks::FrameTask<> Fly(const ConsumableData& part, std::function<void()> endAction);
    // The kill's own commit, before the flight is stopped and the task completed.
    virtual void CommitKilledPart() = 0;

    engine::Ref<InOutController<ConsumableData>> _gameWinDefaultInOutController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<GameWinRewardsDataCarrier> _gameWinRewardsCarrier;

  private:
    bool flightBegun_ = false;
};

}  // namespace pev
