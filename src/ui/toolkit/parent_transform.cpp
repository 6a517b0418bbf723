/*
 * Switches off the children of its transform, then activates the chosen one; a null child leaves
 * them all hidden.
 */
#include "ui/toolkit/parent_transform.h"

#include "foundation/engine_extensions/transform_extensions.h"
#include "platform/engine/game_object.h"

namespace pev {

void ParentTransform::EnableSingleChild(engine::GameObject* child) {
    TransformExtensions::DisableChildren(transform());
    if (child) child->SetActive(true);
}

}  // namespace pev
