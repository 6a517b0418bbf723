/*
 * Plays the two scale punches with which flight targets answer a landing. PunchA runs two yoyo
 * tweens in turn and so returns to the scale it began with, while PunchB ends at a scale of one.
 */
#include "economy/inout/targets/in_out_target_actions.h"

#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace pev {
namespace {

constexpr float kPunchScale = 1.2f;
constexpr float kRestScale = 1.0f;
constexpr float kPunchStep = 0.1f;

}  // namespace

// The tweens are linked to the node, so a target destroyed mid-punch ends them.
void InOutTargetActions::PunchA() {
    auto* node = transform();
    tween::CreateSequence()
        .Append(tween::Scale(node, kPunchScale, kPunchStep).SetLoops(2, tween::LoopType::Yoyo))
        .OnComplete([node = engine::Ref<engine::Transform>(node)] {
            if (node)
                tween::Scale(node.Get(), kRestScale, kPunchStep).SetLoops(2, tween::LoopType::Yoyo);
        });
}

void InOutTargetActions::PunchB() {
    auto* node = transform();
    tween::Scale(node, kPunchScale, kPunchStep)
        .OnComplete([node = engine::Ref<engine::Transform>(node)] {
            if (node) tween::Scale(node.Get(), kRestScale, kPunchStep);
        });
}

}  // namespace pev
