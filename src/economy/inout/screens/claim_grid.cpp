/*
 * Lays out a claim screen's reward grid and animates items into it. The functions keep no state
 * between calls: a caller shows the places, adds each item to one shared sequence with JoinBurst,
 * then starts it with PlayBurst and polls the returned flag.
 */
#include "economy/inout/screens/claim_screen_reference_holders.h"

#include "economy/inout/items/consumable_item_in_out.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void ClaimGrid::SetTargets(const std::vector<engine::Ref<engine::GameObject>>& places,
                           int rewardCount) {
    for (const auto& place : places)
        if (place) place->SetActive(false);
    // Bounded by both numbers: 8 rewards on 6 places show all 6, and a count of zero leaves the
    // grid hidden.
    for (int i = 0; i < rewardCount && i < static_cast<int>(places.size()); ++i)
        if (places[static_cast<std::size_t>(i)])
            places[static_cast<std::size_t>(i)]->SetActive(true);
}

engine::Vector3 ClaimGrid::PlacePosition(const std::vector<engine::Ref<engine::GameObject>>& places,
                                         std::size_t index, engine::Vector3 fallback) {
    if (places.empty()) return fallback;
    // With 6 places, index 7 gives the sixth. An empty reference in the list gives the fallback
    // instead.
    const auto& place = index < places.size() ? places[index] : places.back();
    return place ? place->transform()->position() : fallback;
}

void ClaimGrid::JoinBurst(tween::Sequence& burst, ConsumableItemInOut& item, engine::Vector3 place,
                          float duration) {
    // Tested again on landing, because the item may be gone before the tween completes.
    engine::Ref<ConsumableItemInOut> alive(&item);
    // A sequence's ease only maps its timeline; each tween in it keeps its own, so the moves
    // need theirs set as well or they ease out by default.
    burst.Join(tween::Move(item.transform(), place, duration)
                   .SetEase(tween::Ease::Linear)
                   .OnComplete([alive] {
                       if (alive && alive->particle) alive->particle->gameObject()->SetActive(true);
                   }));
    burst.Join(tween::Scale(item.transform(), 1.0f, duration).SetEase(tween::Ease::Linear));
}

std::shared_ptr<bool> ClaimGrid::PlayBurst(tween::Sequence& burst) {
    burst.SetEase(tween::Ease::Linear);
    auto done = std::make_shared<bool>(false);
    burst.OnComplete([done] { *done = true; }).OnKill([done] { *done = true; });
    burst.Play();
    // A sequence no longer active after Play may have nothing left to report, so the flag is set
    // here and the polling caller does not wait forever.
    if (!burst.IsActive()) *done = true;
    return done;
}

bool ClaimGrid::Overflows(const std::vector<engine::Ref<engine::GameObject>>& places,
                          std::size_t count) {
    if (count <= places.size()) return false;
    engine::Debug::LogError(Format(kPastTheGrid, count, places.size()));
    return true;
}

}  // namespace pev
