/*
 * Puts together a button on the map page from nested UI objects: a root that holds the controller,
 * a hidden button under it, and a label and a countdown text under that. Build looks for the page
 * first and gives up before creating anything when there is none. The listener, timer and
 * controller get pointers to the finished parts through the callbacks passed to AddComponent, so a
 * part has to be made before the component that uses it.
 */
#include "app/scene_builders/remove_ads_campaign_map_button_builder.h"

#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/map_page.h"
#include "app/scene_builders/ui_parts.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "purchases/remove_ads/remove_ads_buttons.h"
#include "purchases/remove_ads/remove_ads_campaign_views.h"

namespace pev {
namespace {

constexpr const char* kNoMapPage =
    "RemoveAdsCampaignMapButtonBuilder | No map page; no remove-ads campaign button";

engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    object->rectTransform()->SetSizeDelta(size);
    object->rectTransform()->SetAnchoredPosition(position);
    return object;
}

engine::Text* Caption(engine::GameObject& object, const char* content) {
    // Dark and shrinking to fit, as on the other feature buttons: a long countdown stays whole.
    auto* text = MapFeatureButtonParts::DarkText(object.AddComponent<engine::Text>());
    text->SetText(content);
    // Lets a tap on the words go through to the button's image, which is the part that takes taps.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

RemoveAdsCampaignMapButtonController* RemoveAdsCampaignMapButtonBuilder::Build(
    engine::GameObject& sceneContext) {
    engine::Transform* page = MapPageOf(sceneContext);
    if (!page) {
        engine::Debug::LogError(kNoMapPage);
        return nullptr;
    }
    // At the page's left edge, at the top of the canvas's left column (480): clear of the
    // level button and the bars, above the piggy bank's place.
    auto* root =
        Child(kControllerName, page, {200.0f, 200.0f}, {130.0f, 480.0f - kMapTabBarHeight / 2});
    // Both anchors share one point on the left edge, so the size delta of 200 by 200 is the root's
    // full size and does not stretch with the page.
    root->rectTransform()->SetAnchorMin({0.0f, 0.5f});
    root->rectTransform()->SetAnchorMax({0.0f, 0.5f});

    // Built hidden, so its countdown starts the campaign only once the button is due.
    auto* buttonObject = Child(kButtonName, root->transform(), {180.0f, 180.0f}, {0.0f, 0.0f});
    buttonObject->SetActive(false);
    auto* image = ArtPictures::Show(*buttonObject->AddComponent<engine::Image>(), "Button", true);
    image->SetColor({0.95f, 0.75f, 0.2f, 1.0f});
    image->SetRaycastTarget(true);
    auto* button = buttonObject->AddComponent<engine::Button>();
    UiParts::Localized(
        Caption(*Child("Label", buttonObject->transform(), {170.0f, 60.0f}, {0.0f, 30.0f}),
                "No ads"),
        "Label_NoAds");
    auto* timeGroup =
        Child("TimeGroup", buttonObject->transform(), {170.0f, 44.0f}, {0.0f, -45.0f});
    engine::Text* timerText = Caption(*timeGroup, "");
    buttonObject->AddComponent<RemoveAdsCampaignButtonListener>(
        [&](RemoveAdsCampaignButtonListener& l) { l._button = button; });
    buttonObject->AddComponent<RemoveAdsCampaignButtonTimer>([&](RemoveAdsCampaignButtonTimer& t) {
        t.timeGroup = timeGroup;
        t.timerText = timerText;
    });
    // The controller sits on the root, not on the button it shows: the root is left active here,
    // while the button starts inactive.
    return root->AddComponent<RemoveAdsCampaignMapButtonController>(
        [&](RemoveAdsCampaignMapButtonController& c) { c.mapButton = buttonObject; });
}

}  // namespace pev
