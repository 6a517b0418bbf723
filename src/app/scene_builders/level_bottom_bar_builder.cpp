/*
 * Builds the four booster buttons along the bottom of the level screen and passes them to
 * installers on the scene context's object. Build creates an overlay canvas and a bar, then calls
 * BuildButton for each booster with its popup, picture, unlock tutorial and place in the row.
 * BuildButton makes the slot and its contents first and adds the booster's own component last,
 * filled with references to them. LevelCommonSceneBuilder runs this before it adds the context
 * component.
 */
#include "app/scene_builders/level_bottom_bar_builder.h"
#include "app/scene_builders/ui_parts.h"

#include <string>

#include "app/scene_builders/art_pictures.h"
#include "boosters/bottom/bottom_booster_ui.h"
#include "boosters/bottom/bottom_boosters_ui_installers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"
#include "tutorial/steps/level/level_tutorial_keys.h"
#include "ui/popup/popup.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"

namespace pev {
namespace {

// The side of a square slot in canvas units. The bar's height follows from it: 160 + 20 = 180.
constexpr float kButtonSize = 160.0f;

engine::GameObject* Child(const char* name, engine::Transform* parent, bool stretch = true) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    if (stretch) engine::RectTransformUtility::Stretch(*go->rectTransform());
    return go;
}

// T is the booster's UI component and must have the fields filled in at the end, from button to
// tutorial. x is the slot's offset from the middle of the bar. Siblings are drawn in creation
// order, so the count lies above the picture and the free banner above the count.
template <class T>
T* BuildButton(const char* name, const char* popupName, const char* picture,
               const char* unlockTutorial, engine::Transform* bar, float x) {
    // The slot holds the button and, after it, the lock: a sibling drawn above the button, so
    // it swallows the taps (a child's hit would bubble up to the button).
    auto* slot = engine::GameObject::CreateUI((std::string(name) + "Slot").c_str(), bar);
    auto* rect = slot->rectTransform();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({kButtonSize, kButtonSize});
    rect->SetAnchoredPosition({x, 0.0f});
    auto* object = Child(name, slot->transform());
    auto* face = object->AddComponent<engine::Image>();
    face->SetColor({0.95f, 0.9f, 0.8f, 1.0f});
    ArtPictures::Show(*face, "Button", true);
    auto* button = object->AddComponent<engine::Button>();
    // The face, the picture and the count step back under the tutorial focus.
    object->AddComponent<OnTutorialFocusChangeImageColor>();

    auto* image = Child("BoosterImage", object->transform());
    auto* boosterPicture = image->AddComponent<engine::Image>();
    // The picture leaves the taps to the face behind it, as the count does below.
    boosterPicture->SetRaycastTarget(false);
    boosterPicture->SetSprite(engine::AssetLibrary::Instance().Load<engine::Sprite>(picture));
    boosterPicture->SetPreserveAspect(true);
    image->AddComponent<OnTutorialFocusChangeImageColor>();
    // The count in the button's lower right corner, dark on its light face.
    auto* count = Child("CountGroup", object->transform());
    // These anchors narrow the stretched group to 40% of the width and 35% of the height, which is
    // 64 by 56 units on a 160-unit button.
    count->rectTransform()->SetAnchorMin({0.6f, 0.0f});
    count->rectTransform()->SetAnchorMax({1.0f, 0.35f});
    auto* countText =
        UiParts::Centred(Child("Count", count->transform())->AddComponent<engine::Text>());
    countText->SetColor({0.2f, 0.15f, 0.3f, 1.0f});
    countText->SetRaycastTarget(false);
    countText->gameObject()->AddComponent<OnTutorialFocusChangeTextColor>();
    auto* free = Child("FreeGroup", object->transform());
    UiParts::Localized(
        UiParts::Centred(Child("Free", free->transform())->AddComponent<engine::Text>()),
        "Label_FREE")
        ->SetText("FREE");
    free->SetActive(false);
    auto* lock = Child("Lock", slot->transform());
    ArtPictures::Show(*lock->AddComponent<engine::Image>(), "Icon_Lock");
    lock->SetActive(false);

    // A missing popup is logged but does not stop the build; boosterBuyPopup is then null.
    Popup* popup = engine::AssetLibrary::Instance().Load<Popup>(std::string("popups/") + popupName);
    if (popup == nullptr) {
        engine::Debug::LogError(std::string("LevelBottomBarBuilder | Missing popup '") + popupName +
                                "'");
    }
    // Added last, when the objects it refers to exist. It sits on the button's object and not on
    // the slot, so its gameObject() is the button without the lock.
    return object->AddComponent<T>([&](T& ui) {
        ui.button = button;
        ui.lockObject = lock;
        ui.boosterImage = image;
        ui.freeGroup = free;
        ui.countGroup = count;
        ui.boosterCount = countText;
        ui.boosterBuyPopup = popup;
        ui.tutorial = engine::Ref<engine::DataAsset>(
            engine::AssetLibrary::Instance().Load<engine::DataAsset>(unlockTutorial));
    });
}

}  // namespace

GameBottomBarUI* LevelBottomBarBuilder::Build(engine::GameObject& sceneContext) {
    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    // At 5 the bar is drawn under the top bar's canvas at 10 and the tap-to-see mask at 90.
    canvas->SetSortingOrder(kSortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    auto* bar = engine::GameObject::CreateUI(kBarName, canvasObject->transform());
    auto* rect = bar->rectTransform();
    // Anchored across the screen's whole lower edge, so the zero width set below means the full
    // screen width.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    // Below the holder bar's slots (which the level camera shows from about 180 units up),
    // so no button covers a slot.
    rect->SetSizeDelta({0.0f, kButtonSize + 20.0f});
    // With centred pivots the bar covers 2 to 182 units from the bottom, and its buttons 12 to
    // 172.
    rect->SetAnchoredPosition({0.0f, 92.0f});
    auto* t = bar->transform();
    // Offsets 200 apart (-300, -100, 100, 300) leave 40 units between the 160-unit buttons and
    // keep the row centred.
    auto* undo = BuildButton<UndoUI>("UndoButton", "Popup_BuyUndo", "catalogue/sprites/GPBooster1",
                                     LevelTutorialKeys::kUndo, t, -300.0f);
    auto* magnet =
        BuildButton<MagnetUI>("MagnetButton", "Popup_BuyMagnet", "catalogue/sprites/GPBooster2",
                              LevelTutorialKeys::kMagnet, t, -100.0f);
    // The magnet collects to its own button. The field is set here because BuildButton fills only
    // the fields that the four booster types share.
    magnet->_collectRectTransform = magnet->gameObject()->rectTransform();
    auto* freeze =
        BuildButton<FreezeUI>("FreezeButton", "Popup_BuyFreeze", "catalogue/sprites/GPBooster3",
                              LevelTutorialKeys::kFreeze, t, 100.0f);
    auto* mix = BuildButton<MixUI>("MixButton", "Popup_BuyMix", "catalogue/sprites/GPBooster4",
                                   LevelTutorialKeys::kMix, t, 300.0f);

    auto* gameBar = bar->AddComponent<GameBottomBarUI>([&](GameBottomBarUI& g) {
        g.UndoUI = undo;
        g.MagnetUI = magnet;
        g.FreezeUI = freeze;
        g.MixUI = mix;
    });
    // This installer and the bar's component above point at the same four components, so a change
    // to the set of boosters has to be made in both.
    sceneContext.AddComponent<BottomBoostersUIInstaller>([&](BottomBoostersUIInstaller& i) {
        i._magnetUI = magnet;
        i._undoUI = undo;
        i._mixUI = mix;
        i._freezeUI = freeze;
    });
    sceneContext.AddComponent<GameBottomBarUIInstaller>()->gameBottomBarUI = gameBar;
    sceneContext.AddComponent<BottomBoostersBarPositionInstaller>()->bottomBoostersBar = t;
    return gameBar;
}

}  // namespace pev
