#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/di/injection.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// The flight without items, for scenes that have no flight assets: the change set lands on
// the display copy "UIPlayerData" at once and the end action runs before the call returns.
class LocalConsumableInOutController : public InOutController<ConsumableData> {
  public:
    static constexpr const char* kLogPrefix = "InOut | ";

    PEV_INJECT(LocalConsumableInOutController,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData);

    void StartInoutSequence(const ConsumableData& changeSet, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override;

  private:
    std::shared_ptr<PlayerData> _uiPlayerData;
};

}  // namespace pev
