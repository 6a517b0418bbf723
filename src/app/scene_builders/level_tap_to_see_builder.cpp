/*
 * Builds the layer that lets the player look at the board from a play-on bar: a mask drawn by a
 * material, and over it an invisible full-screen button that leads back. Build puts the mask on
 * its own overlay canvas and the button on a nested canvas with a higher order, so popups can lie
 * between the two. It ends by giving the button and the material to the PlayonTapToSeeAnimation it
 * returns.
 */
#include "app/scene_builders/level_tap_to_see_builder.h"

#include "app/scene_builders/ui_parts.h"
#include "levelend/tap_to_see/tap_to_see_mask_visibility.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

engine::GameObject* Stretched(const char* name, engine::Transform* parent) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransformUtility::Stretch(*object->rectTransform());
    return object;
}

}  // namespace

PlayonTapToSeeAnimation* LevelTapToSeeBuilder::Build() {
    // Checked before any object is created, so a missing material leaves no half-built canvas
    // behind; the caller gets null.
    auto* material = engine::AssetLibrary::Instance().Load<engine::Material>(kMaskMaterialKey);
    if (material == nullptr) {
        engine::Debug::LogError(kNoMaterial);
        return nullptr;
    }
    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kMaskSortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    // The mask's shader draws the dimmed board outside the circle; it never takes a tap.
    auto* mask = Stretched(kMaskName, canvasObject->transform());
    auto* maskImage = mask->AddComponent<engine::Image>();
    maskImage->SetColor({0, 0, 0, 0});
    maskImage->SetMaterial(material);
    maskImage->SetRaycastTarget(false);

    // The whole screen takes the tap back to the bar while the board shows.
    auto* back = Stretched(kReturnName, mask->transform());
    auto* backImage = back->AddComponent<engine::Image>();
    // Fully transparent but still a raycast target, so it catches taps without being seen.
    backImage->SetColor({0, 0, 0, 0});
    backImage->SetRaycastTarget(true);
    // The nested canvas overrides the sorting it would inherit, which lifts the button from the
    // mask's 90 to 110. It needs its own raycaster to receive taps.
    auto* backCanvas = back->AddComponent<engine::Canvas>();
    backCanvas->SetOverrideSorting(true);
    backCanvas->SetSortingOrder(kSortingOrder);
    back->AddComponent<engine::GraphicRaycaster>();
    auto* button = back->AddComponent<engine::Button>();
    auto* label = engine::GameObject::CreateUI("Label", back->transform());
    auto* rect = label->rectTransform();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 160.0f});
    // With a centred pivot the 160-unit strip covers 180 to 340 units above the screen's lower
    // edge.
    rect->SetAnchoredPosition({0.0f, 260.0f});
    auto* text = label->AddComponent<engine::Text>();
    UiParts::Localized(text, "Label_TapToReturn")->SetText("Tap to return");
    text->SetFontSize(56);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    back->SetActive(false);
    mask->AddComponent<TapToSeeMaskVisibility>(
        [&](TapToSeeMaskVisibility& visibility) { visibility.mask = maskImage; });

    // Sits on the mask and not on the return button's object, which starts inactive. It gets the
    // same material as the mask's image.
    return mask->AddComponent<PlayonTapToSeeAnimation>([&](PlayonTapToSeeAnimation& animation) {
        animation.tapToReturn = button;
        animation.customShaderMaterial = material;
    });
}

}  // namespace pev
