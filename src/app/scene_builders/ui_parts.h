#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/transform.h"

namespace pev::engine {
class Text;
}

namespace pev {

// The small pieces the scene builders make their code-built screens of.
struct UiParts {
    // A rectangle filling its parent.
    static engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
    // A rectangle `size` big at `position` from the point `anchor` of its parent.
    static engine::GameObject* Placed(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 anchor, engine::Vector2 size,
                                      engine::Vector2 position);
    // A rectangle between the parent's points `anchorMin` and `anchorMax`.
    static engine::GameObject* Spanned(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchorMin, engine::Vector2 anchorMax);
    // A text over the whole parent that lets taps through.
    static engine::Text* Label(engine::Transform* parent, const std::string& text);
    // A button with the shared button picture and, when given, a label.
    static engine::GameObject* Button(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 anchor, engine::Vector2 size,
                                      engine::Vector2 position, const std::string& text);
};

}  // namespace pev
