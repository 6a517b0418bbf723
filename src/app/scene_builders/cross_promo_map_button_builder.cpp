/*
 * Builds the cross promotion's map button from the shared feature button parts, then adds a tint,
 * a background and a label. The UI component and the click listener sit on the button's root,
 * while the controller lives on an object of its own and holds the root. With no map canvas
 * nothing is built and the result is null.
 */
#include "app/scene_builders/cross_promo_map_button_builder.h"

#include "app/scene_builders/map_feature_button_parts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "reward_features/cross_promo/views/cross_promo_views.h"

namespace pev {
namespace {

constexpr const char* kNoCrossPromoCanvas =
    "CrossPromoMapButtonBuilder | The map has no canvas to hold the cross promotion's button.";

}  // namespace

CrossPromoMapButtonController* CrossPromoMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas =
        MapFeatureButtonParts::MapCanvas(sceneContext, kNoCrossPromoCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // On the right, above the offers' button: the left column holds the campaigns.
    parts.AnchorRight(-130.0f, 90.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({0.55f, 0.9f, 0.6f, 1.0f});
    engine::GameObject* background = parts.AddBackground();
    parts.AddLabel("Play", "Label_Play");
    // The UI component gets the background's transform, so the background has to be added before
    // this call.
    parts.root->AddComponent<CrossPromoMapButtonUI>(
        [&](CrossPromoMapButtonUI& c) { c.bgTransform = background->transform(); });
    auto* listener = parts.root->AddComponent<CrossPromoMapButtonListener>(
        [&](CrossPromoMapButtonListener& l) { l._button = parts.button; });
    // The shared helper takes the scene context and the listener, so this builder doesn't touch
    // the button lists itself.
    MapFeatureButtonParts::ListWithMapButtons(sceneContext, listener);

    return engine::GameObject::Create(kControllerName)
        ->AddComponent<CrossPromoMapButtonController>(
            [&](CrossPromoMapButtonController& c) { c._mapButtonTransform = parts.root; });
}

}  // namespace pev
