/*
 * Builds UI objects in layers: Stretched and Placed create an object and set its rectangle,
 * Spanned moves the anchors of a stretched one, and Label and Button add text and picture
 * components on top. Centred and Localized work on a text that already exists and return the same
 * pointer, so their calls can be nested. Nothing is remembered between calls; the new object lives
 * under the parent it was given.
 */
#include "app/scene_builders/ui_parts.h"

#include <algorithm>

#include "app/scene_builders/art_pictures.h"
#include "foundation/localization/localization.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"

namespace pev {

engine::GameObject* UiParts::Stretched(const std::string& name, engine::Transform* parent) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransformUtility::Stretch(*object->rectTransform());
    return object;
}

engine::GameObject* UiParts::Placed(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 size,
                                    engine::Vector2 position) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = object->rectTransform();
    // Both anchors sit on one point, so the size delta is the size itself and does not grow with
    // the parent.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::GameObject* UiParts::Spanned(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    // The stretched rectangle has no margins, so moving the anchors is enough: (0, 0.5) to (1, 1)
    // covers the parent's upper half.
    auto* object = Stretched(name, parent);
    object->rectTransform()->SetAnchorMin(anchorMin);
    object->rectTransform()->SetAnchorMax(anchorMax);
    return object;
}

engine::Text* UiParts::Centred(engine::Text* text) {
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The upper limit is the size at this moment, so set the font size before calling Centred.
    text->SetFontSizeMax(text->fontSize());
    // A 40 point text may shrink to 18; a 12 point text gets 12 as both limits, where a plain 18
    // would put the minimum above the maximum.
    text->SetFontSizeMin(std::min(18.0f, text->fontSize()));
    text->SetEnableAutoSizing(true);
    return text;
}

engine::Text* UiParts::Localized(engine::Text* text, const std::string& key) {
    text->gameObject()->AddComponent<Localization>(
        [&](Localization& l) { l.SetLocalizedTextKey(key); });
    return text;
}

engine::Text* UiParts::Label(engine::Transform* parent, const std::string& text) {
    // Centred runs on the fresh component, so the limits come from its default font size; a caller
    // that changes the size has to call Centred again.
    auto* label = Centred(Stretched("Label", parent)->AddComponent<engine::Text>());
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

engine::GameObject* UiParts::Button(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 size,
                                    engine::Vector2 position, const std::string& text) {
    auto* object = Placed(name, parent, anchor, size, position);
    // The popups' blue, so a white label reads on it.
    ArtPictures::Show(*object->AddComponent<engine::Image>(), "Button", true)
        ->SetColor({0.3f, 0.5f, 0.9f, 1.0f});
    object->AddComponent<engine::Button>();
    // An empty text creates no label child at all, which leaves room for a caller's own content.
    if (!text.empty()) Label(object->transform(), text);
    return object;
}

}  // namespace pev
