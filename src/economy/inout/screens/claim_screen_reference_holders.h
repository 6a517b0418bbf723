#pragma once

#include <memory>
#include <vector>

#include "economy/inout/screens/in_out_background_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/sequence.h"

namespace pev {

class ConsumableItemInOut;

class MultipleInOutScreenReferenceHolder : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> gridInoutPlaces;
    engine::Ref<InOutBackgroundController> _inOutBackgroundController;
};

class TapToClaimInOutScreenReferenceHolder : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> gridInoutPlaces;
    engine::Ref<InOutBackgroundController> inOutBackgroundController;
    engine::Ref<engine::Button> tapToClaimButton;
    engine::Ref<engine::Text> tapToClaimText;
};

class ChestScreenReferenceHolder : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> gridInoutPlaces;
    engine::Ref<InOutBackgroundController> _inOutBackgroundController;
    engine::Ref<engine::Transform> chestParent;
};

// The grid of a claim screen: which places show and where the i-th item goes.
struct ClaimGrid {
    static constexpr const char* kPastTheGrid =
        "InOut | {0} consumables for {1} grid places; the extra ones share the last place.";

    // Hides every place, then shows the first `rewardCount`.
    static void SetTargets(const std::vector<engine::Ref<engine::GameObject>>& places,
                           int rewardCount);
    // The position of place `index`; past the list, the last place (logged once per flight
    // by the caller through Overflows); without places, `fallback`.
    static engine::Vector3 PlacePosition(const std::vector<engine::Ref<engine::GameObject>>& places,
                                         std::size_t index, engine::Vector3 fallback);
    // Joins to `burst` the item's move from where it stands to `place` and its growth to full
    // size, both linear over `duration`; its particle shows when it has landed.
    static void JoinBurst(tween::Sequence& burst, ConsumableItemInOut& item, engine::Vector3 place,
                          float duration);
    // Plays the burst (linear); the flag turns true when it has completed or been killed.
    static std::shared_ptr<bool> PlayBurst(tween::Sequence& burst);
    // Logs the error when `count` entries do not fit; true when they do not.
    static bool Overflows(const std::vector<engine::Ref<engine::GameObject>>& places,
                          std::size_t count);
};

}  // namespace pev
