/*
 * Casts from the main camera at the pointer, picks one hit and starts an inspection on the quest
 * controller found at or above its collider. Just that hit is followed: if it belongs to no quest,
 * the tap ends there and the hits beneath are not tried.
 */
#include "meta/room/concept_player_input_listener.h"

#include <algorithm>
#include <climits>

#include "meta/room/quest_variations_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/physics/box_collider_2d.h"

namespace pev {

namespace {

int HighestSortingOrder(const physics::RaycastHit2D& hit) {
    // The lowest int lets a hit without a collider or sprites lose every comparison in ChooseHit.
    int highest = INT_MIN;
    if (!hit.collider) return highest;
    for (auto* renderer : hit.collider->GetComponentsInChildren<engine::SpriteRenderer>())
        highest = std::max(highest, renderer->sortingOrder());
    return highest;
}

}  // namespace

int ConceptPlayerInputListener::ChooseHit(const std::vector<physics::RaycastHit2D>& hits) {
    if (hits.empty()) return -1;
    int chosen = 0;
    // Starting at 0 with a strict comparison, orders -2, 0, 3, 3 choose index 2, while -1 and 0
    // choose index 0.
    int best = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const int order = HighestSortingOrder(hits[i]);
        if (order > best) {
            best = order;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

void ConceptPlayerInputListener::DecorationRaycastCall(bool isPreview) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError("ConceptPlayerInputListener | no main camera to cast the tap from");
        return;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    const auto hits = physics::Physics2D::RaycastAll(world.XY(), {0.0f, 0.0f}, kRayDistance);
    const int chosen = ChooseHit(hits);
    // ChooseHit can fall back to a first hit that has no collider, so this is checked before use.
    if (chosen < 0 || !hits[static_cast<std::size_t>(chosen)].collider) return;
    auto* quest = hits[static_cast<std::size_t>(chosen)]
                      .collider->GetComponentInParent<QuestVariationsController>();
    if (!quest) return;
    if (isPreview)
        quest->PreviewInspectQuest();
    else
        quest->InspectQuest(0);
}

}  // namespace pev
