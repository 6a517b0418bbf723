/*
 * Creates the common skeleton of a map button and returns it as a struct of plain pointers into
 * the new object tree; the scene holds the objects and the struct owns nothing. MapCanvas supplies
 * the canvas that Build needs, and Build must run before the anchor, background and label methods,
 * since they dereference the root, which is null in a default struct. Sibling order matters
 * throughout, because later children are drawn over earlier ones.
 */
#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/art_pictures.h"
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
// The progress bar along the foot of the button, the countdown above it, the name on top:
// all three inside the button, clear of one another.
constexpr float kBarWidth = 136.0f;
constexpr float kBarHeight = 18.0f;
// Heights count from the centre of the button, whose edges lie at -80 and 80. The bar spans -67 to
// -49, the timer -43 to -7 and the label 17 to 67, so changing one height or offset means checking
// its neighbours.
constexpr float kBarY = -58.0f;
constexpr float kTextWidth = 150.0f;
constexpr float kTimerHeight = 36.0f;
constexpr float kTimerY = -25.0f;
constexpr float kLabelHeight = 50.0f;
constexpr float kLabelY = 42.0f;
// A pale blue for the features that tint it no colour of their own.
constexpr engine::Color kButtonColour{0.7f, 0.82f, 0.98f, 1.0f};
constexpr engine::Color kTextColour{0.25f, 0.15f, 0.05f, 1.0f};
constexpr engine::Color kBarBackColour{0.12f, 0.16f, 0.3f, 1.0f};
constexpr engine::Color kBarFillColour{0.35f, 0.8f, 0.3f, 1.0f};

// Sets only size and offset; the anchors stay as CreateUI left them. With x fixed at 0 the parts
// share one vertical axis.
void PlaceFeaturePart(engine::GameObject& part, float width, float height, float y) {
    part.rectTransform()->SetSizeDelta({width, height});
    part.rectTransform()->SetAnchoredPosition({0.0f, y});
}

}  // namespace

engine::RectTransform* MapFeatureButtonParts::MapCanvas(engine::GameObject& sceneContext,
                                                        const char* missing) {
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    engine::RectTransform* canvas =
        mapUi && mapUi->_sliderMenuController ? mapUi->_sliderMenuController->MapCanvas() : nullptr;
    // The caller passes the message, so the log can name the feature that lacked its canvas. Build
    // takes a reference, so the null must be checked before calling it.
    if (!canvas) engine::Debug::LogError(missing);
    return canvas;
}

engine::GameObject* MapFeatureButtonParts::Child(const char* name, engine::GameObject& parent,
                                                 bool active) {
    // The new child goes after those already there, so the order of calls decides what is drawn on
    // top.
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
    ArtPictures::Show(*root->AddComponent<engine::Image>(), "Button", true)
        ->SetColor(kButtonColour);
    parts.root = root;
    parts.button = root->AddComponent<engine::Button>();

    // The track is made first and has the same rectangle as the fill, so it shows wherever the
    // fill does not reach.
    auto* track = Child("ProgressBack", *root, true);
    PlaceFeaturePart(*track, kBarWidth, kBarHeight, kBarY);
    auto* trackImage = ArtPictures::Show(*track->AddComponent<engine::Image>(), "Panel", true);
    trackImage->SetColor(kBarBackColour);
    trackImage->SetRaycastTarget(false);
    auto* bar = Child("ProgressBar", *root, true);
    PlaceFeaturePart(*bar, kBarWidth, kBarHeight, kBarY);
    parts.fill = bar->AddComponent<engine::Image>();
    parts.fill->SetColor(kBarFillColour);
    // Filled, or the bar draws whole whatever its controller sets.
    parts.fill->SetType(engine::Image::Type::Filled);
    parts.fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.fill->SetRaycastTarget(false);
    parts.badge = Child("Notification", *root, false);
    // The count is itself active inside the hidden badge, so showing the badge is enough to show
    // both.
    parts.badgeText =
        UiParts::Centred(Child("Count", *parts.badge, true)->AddComponent<engine::Text>());
    parts.badgeText->SetRaycastTarget(false);
    parts.claim = Child("ClaimGroup", *root, false);
    DarkText(parts.claim->AddComponent<engine::Text>())->SetRaycastTarget(false);
    // The only child whose name the caller chooses; the others have fixed names.
    parts.timer = Child(timerName, *root, true);
    PlaceFeaturePart(*parts.timer, kTextWidth, kTimerHeight, kTimerY);
    parts.timerText = DarkText(parts.timer->AddComponent<engine::Text>());
    parts.timerText->SetRaycastTarget(false);
    auto* icon = Child("InOutIcon", *root, false);
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    // The in-out sits on the root and is given the hidden icon's transform and image. The icon
    // gets no picture here.
    parts.inOut = root->AddComponent<MapButtonInOut>([&](MapButtonInOut& m) {
        m._inOutObjectTransform = icon->transform();
        m._inOutObjectImage = iconImage;
    });
    return parts;
}

// The two lists are checked separately, so one missing does not keep the listener out of the
// other. Without the installer the call does nothing and logs nothing. Duplicates are not
// filtered: a second call lists the same listener twice.
void MapFeatureButtonParts::ListWithMapButtons(engine::GameObject& sceneContext,
                                               AbstractButtonListener* listener) {
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    if (mapUi && mapUi->_buttonActivator)
        mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi && mapUi->_buttonDeactivator)
        mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
}

// Both anchors meet in one point, so the root keeps its 160 by 160 size on every canvas. With a
// centred pivot x counts to the button's middle: 100 leaves a gap of 20 at the edge.
void MapFeatureButtonParts::AnchorLeft(float x, float y) const {
    root->rectTransform()->SetAnchorMin({0.0f, 0.5f});
    root->rectTransform()->SetAnchorMax({0.0f, 0.5f});
    root->rectTransform()->SetAnchoredPosition({x, y});
}

// The mirror of AnchorLeft: here x = -100 leaves the gap of 20.
void MapFeatureButtonParts::AnchorRight(float x, float y) const {
    root->rectTransform()->SetAnchorMin({1.0f, 0.5f});
    root->rectTransform()->SetAnchorMax({1.0f, 0.5f});
    root->rectTransform()->SetAnchoredPosition({x, y});
}

engine::GameObject* MapFeatureButtonParts::AddBackground() const {
    auto* background = Child("Background", *root, true);
    // Build has already made the other children and a new one goes last, so without this move the
    // background would cover the bar and the texts. On a second call the newer background lies
    // below the older.
    background->transform()->SetAsFirstSibling();
    return background;
}

void MapFeatureButtonParts::AddLabel(const char* text, const char* key) const {
    auto* object = Child("Label", *root, true);
    PlaceFeaturePart(*object, kTextWidth, kLabelHeight, kLabelY);
    auto* label = DarkText(object->AddComponent<engine::Text>());
    // The plain wording is set after the key has been attached.
    UiParts::Localized(label, key)->SetText(text);
    label->SetRaycastTarget(false);
}

// Returns its argument, so the call can be chained onto AddComponent. The colour is set after
// centring, which makes it the last word on the text's look.
engine::Text* MapFeatureButtonParts::DarkText(engine::Text* text) {
    UiParts::Centred(text)->SetColor(kTextColour);
    return text;
}

}  // namespace pev
