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
    // A label's look: centred on both axes, shrinking below its size (down to 18) when its
    // text does not fit, as a longer translation may not.
    static engine::Text* Centred(engine::Text* text);
    // The label shows the current language's text of `key` (its text until then).
    static engine::Text* Localized(engine::Text* text, const std::string& key);
    // A text over the whole parent that lets taps through.
    static engine::Text* Label(engine::Transform* parent, const std::string& text);
    // A button with the shared button picture and, when given, a label.
    static engine::GameObject* Button(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 anchor, engine::Vector2 size,
                                      engine::Vector2 position, const std::string& text);
};

}  // namespace pev
