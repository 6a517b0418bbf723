#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// A copy of `made` under `parent` in place of `old` (the copy placed before, destroyed), so a
// view that places its art at every enable shows one copy. Null without a template or parent.
engine::Ref<engine::GameObject> ReplaceTemplateCopy(const engine::ObjectTemplate* made,
                                                    engine::Transform* parent,
                                                    engine::Ref<engine::GameObject> old);

}  // namespace pev
