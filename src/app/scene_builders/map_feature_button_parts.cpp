#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/ui_parts.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr float kButtonSize = 160.0f;
constexpr float kBarHeight = 28.0f;

}  // namespace

engine::RectTransform* MapFeatureButtonParts::MapCanvas(engine::GameObject& sceneContext,
                                                        const char* missing) {
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    engine::RectTransform* canvas =
        mapUi && mapUi->_sliderMenuController ? mapUi->_sliderMenuController->MapCanvas() : nullptr;
    if (!canvas) engine::Debug::LogError(missing);
    return canvas;
}

engine::GameObject* MapFeatureButtonParts::Child(const char* name, engine::GameObject& parent,
                                                 bool active) {
    auto* child = engine::GameObject::CreateUI(name, parent.transform());
    child->SetActive(active);
    return child;
}

MapFeatureButtonParts MapFeatureButtonParts::Build(engine::RectTransform& canvas, const char* name,
                                                   const char* timerName) {
    MapFeatureButtonParts parts;
    auto* root = engine::GameObject::CreateUI(name, canvas.transform());
    root->SetActive(false);
    root->rectTransform()->SetSizeDelta({kButtonSize, kButtonSize});
    root->AddComponent<engine::Image>();
    parts.root = root;
    parts.button = root->AddComponent<engine::Button>();

    auto* bar = Child("ProgressBar", *root, true);
    bar->rectTransform()->SetSizeDelta({kButtonSize, kBarHeight});
    parts.fill = bar->AddComponent<engine::Image>();
    // Filled, or the bar draws whole whatever its controller sets.
    parts.fill->SetType(engine::Image::Type::Filled);
    parts.fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.fill->SetRaycastTarget(false);
    parts.badge = Child("Notification", *root, false);
    parts.badgeText =
        UiParts::Centred(Child("Count", *parts.badge, true)->AddComponent<engine::Text>());
    parts.badgeText->SetRaycastTarget(false);
    parts.claim = Child("ClaimGroup", *root, false);
    UiParts::Centred(parts.claim->AddComponent<engine::Text>())->SetRaycastTarget(false);
    parts.timer = Child(timerName, *root, true);
    parts.timerText = UiParts::Centred(parts.timer->AddComponent<engine::Text>());
    parts.timerText->SetRaycastTarget(false);
    auto* icon = Child("InOutIcon", *root, false);
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    parts.inOut = root->AddComponent<MapButtonInOut>([&](MapButtonInOut& m) {
        m._inOutObjectTransform = icon->transform();
        m._inOutObjectImage = iconImage;
    });
    return parts;
}

void MapFeatureButtonParts::ListWithMapButtons(engine::GameObject& sceneContext,
                                               AbstractButtonListener* listener) {
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    if (mapUi && mapUi->_buttonActivator)
        mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi && mapUi->_buttonDeactivator)
        mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
}

void MapFeatureButtonParts::AnchorLeft(float x, float y) const {
    root->rectTransform()->SetAnchorMin({0.0f, 0.5f});
    root->rectTransform()->SetAnchorMax({0.0f, 0.5f});
    root->rectTransform()->SetAnchoredPosition({x, y});
}

void MapFeatureButtonParts::AnchorRight(float x, float y) const {
    root->rectTransform()->SetAnchorMin({1.0f, 0.5f});
    root->rectTransform()->SetAnchorMax({1.0f, 0.5f});
    root->rectTransform()->SetAnchoredPosition({x, y});
}

engine::GameObject* MapFeatureButtonParts::AddBackground() const {
    auto* background = Child("Background", *root, true);
    background->transform()->SetAsFirstSibling();
    return background;
}

void MapFeatureButtonParts::AddLabel(const char* text) const {
    auto* label = Child("Label", *root, true)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetRaycastTarget(false);
}

void MapFeatureButtonParts::PlaceTimerBelow() const {
    timer->rectTransform()->SetAnchoredPosition({0.0f, -70.0f});
    timer->rectTransform()->SetSizeDelta({200.0f, 50.0f});
}

}  // namespace pev
