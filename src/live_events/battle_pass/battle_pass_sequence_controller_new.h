#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/di/injection.h"
#include "sequence/engine/placeholder_sequence_element.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"

namespace pev {

// The battle pass's flyer step. Until the battle pass is built it only keeps its place in
// the flyer's list: no action, done at once.
class BattlePassSequenceControllerNew final
    : public PlaceholderSequenceElement<"BattlePass", FeaturesWithFlyerSequenceElement> {
  public:
    static constexpr const char* kPopupName = "Screen_BattlePass";

    PEV_INJECT(BattlePassSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               engine::Ref<MapButton> mapButton)
        : PlaceholderSequenceElement(std::move(popupManager), std::move(mapButton)) {}

    std::string PopupName() const override { return kPopupName; }
};

}  // namespace pev
