/*
 * Swaps a placed copy for a fresh one, keeping no state: the caller holds the result and passes it
 * as `old` next time.
 */
#include "ui/toolkit/template_copy.h"

namespace pev {

engine::Ref<engine::GameObject> ReplaceTemplateCopy(const engine::ObjectTemplate* made,
                                                    engine::Transform* parent,
                                                    engine::Ref<engine::GameObject> old) {
    // Done before the null check, so a missing template or parent still removes the previous copy.
    if (old) engine::Object::Destroy(old.Get());
    if (!made || !parent) return {};
    engine::InstantiateOptions options;
    options.parent = parent;
    return engine::Ref<engine::GameObject>(made->Instantiate(options));
}

}  // namespace pev
