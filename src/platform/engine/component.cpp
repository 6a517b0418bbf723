/*
 * Answers a component's name, tag and transform queries from its game object, falling back to
 * null, an empty name or false while it has none.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev::engine {

namespace {
// Has static lifetime because name() and tag() return references, which must outlive the call.
const std::string kNoName;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : kNoName;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    return gameObject_ ? gameObject_->tag() : kNoName;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace pev::engine
