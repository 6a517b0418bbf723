#include "app/scene_builders/star_reach_map_button_builder.h"

#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/ui_parts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "reward_features/star_reach/star_reach_map_button.h"

namespace pev {
namespace {

constexpr const char* kNoStarCanvas =
    "StarReachMapButtonBuilder | The map has no canvas to hold the star reach's button.";

}  // namespace

StarReachMapButtonController* StarReachMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoStarCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts = MapFeatureButtonParts::Build(*canvas, kButtonName, "Timer");
    // On the right edge above the middle: above the offers' button, and above the shop page's
    // first buy button, which this canvas also covers.
    parts.AnchorRight(-130.0f, 250.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({1.0f, 0.85f, 0.35f, 1.0f});
    // The track has no end, so no countdown.
    parts.timer->SetActive(false);
    MapFeatureButtonParts::DarkText(UiParts::Localized(
        UiParts::Label(parts.root->transform(), "Star chest"), "Label_StarChest"));
    if (auto* mark = parts.claim->GetComponent<engine::Text>()) mark->SetText("!");
    auto* listener = parts.root->AddComponent<StarReachMapButtonListener>(
        [&](StarReachMapButtonListener& l) { l._button = parts.button; });
    MapFeatureButtonParts::ListWithMapButtons(sceneContext, listener);
    // On an object of its own that stays active: it shows the button when the track runs.
    return engine::GameObject::Create(kControllerName)
        ->AddComponent<StarReachMapButtonController>([&](StarReachMapButtonController& c) {
            c._mapButtonInOut = parts.inOut;
            c._buttonParent = parts.root;
            c._progressBar = parts.fill;
            c._claimGroup = parts.claim;
        });
}

}  // namespace pev
