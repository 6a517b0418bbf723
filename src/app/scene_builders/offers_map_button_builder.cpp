#include "app/scene_builders/offers_map_button_builder.h"

#include "app/scene_builders/map_page.h"
#include "offers/views/common/offer_package_duration_timer.h"
#include "offers/views/common/offers_map_button_controller.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace pev {
namespace {

constexpr const char* kNoOffersPage =
    "OffersMapButtonBuilder | The map has no page to hold the offers' button.";

}  // namespace

OffersMapButtonController* OffersMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::Transform* page = MapPageOf(sceneContext);
    if (!page) {
        engine::Debug::LogError(kNoOffersPage);
        return nullptr;
    }
    auto* parent = engine::GameObject::CreateUI(kParentName, page);
    parent->SetActive(false);
    // On the right, below the middle: at -120 in the canvas's right column, below the cross
    // promotion's button.
    parent->rectTransform()->SetAnchorMin({1.0f, 0.5f});
    parent->rectTransform()->SetAnchorMax({1.0f, 0.5f});
    parent->rectTransform()->SetAnchoredPosition({-130.0f, -120.0f - kMapTabBarHeight / 2});
    parent->rectTransform()->SetSizeDelta({160.0f, 160.0f});
    auto* holder = engine::GameObject::Create(kControllerName);
    // The map's countdown of the running offer: it ends the offer at 0 whether or not its
    // button shows, and publishes the time the button's text shows.
    holder->AddComponent<OfferPackageDurationTimer>();
    return holder->AddComponent<OffersMapButtonController>(
        [&](OffersMapButtonController& c) { c.offersMapButtonParent = parent->transform(); });
}

}  // namespace pev
