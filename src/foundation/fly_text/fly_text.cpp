#include "foundation/fly_text/fly_text.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void FlyText::ScaleAnimation(float scaleUpDuration, float scaleDownDuration, float scaleSize) {
    // The tweens are linked to the transform, so a destroyed object kills them without their
    // completions; the callbacks hold only a weak reference besides.
    engine::Ref<engine::Transform> target(transform());
    tween::Scale(target.Get(), scaleSize, scaleUpDuration).OnComplete([target, scaleDownDuration] {
        if (!target) return;
        tween::Scale(target.Get(), 0.0f, scaleDownDuration).OnComplete([target] {
            if (target) engine::Object::Destroy(target->gameObject());
        });
    });
}

}  // namespace pev
