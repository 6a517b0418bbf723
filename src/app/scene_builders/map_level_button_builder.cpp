/*
 * Builds the level button on the map page with its label, tutorial arrow and components, and binds
 * them to the installers on the scene context. Two installers are added before any check, so they
 * are present even when the button cannot be built. The button itself needs both the page and the
 * meta installer, while the map UI installer is optional and only receives the activator.
 */
#include "app/scene_builders/map_level_button_builder.h"
#include "app/scene_builders/ui_parts.h"

#include "app/installers/meta/meta_installer.h"
#include "app/installers/ui/level_view_sources_installer.h"
#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/map_page.h"
#include "levelend/level_play/level_play_opener_installer.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"
#include "sequence/map/map_button_effected_by_sequence.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/state_modifiers/position_modifiers.h"
#include "ui/views/level_popup_views.h"

namespace pev {

void MapLevelButtonBuilder::Build(engine::GameObject& sceneContext) {
    sceneContext.AddComponent<LevelPlayOpenerInstaller>();
    // The level-play popups' goal slots read the loaded level's goals.
    sceneContext.AddComponent<LevelViewSourcesInstaller>();
    engine::Transform* page = MapPageOf(sceneContext);
    auto* meta = sceneContext.GetComponent<MetaInstaller>();
    if (!page || !meta) {
        engine::Debug::LogError(
            "MapLevelButtonBuilder | no map page or MetaInstaller; no level button");
        return;
    }
    auto* object = engine::GameObject::CreateUI(kButtonName, page);
    auto* rect = object->rectTransform();
    // Anchored to the middle of the page's bottom edge. With a centred pivot, a height of 160 at
    // 360 up covers 280 to 440 above that edge.
    rect->SetAnchorMin({0.5f, 0.0f});
    rect->SetAnchorMax({0.5f, 0.0f});
    rect->SetSizeDelta({420.0f, 160.0f});
    rect->SetAnchoredPosition({0.0f, 360.0f});
    auto* face = object->AddComponent<engine::Image>();
    face->SetColor({0.3f, 0.75f, 0.4f, 1.0f});
    // Below the screen's edge while a room is decorated: it lies over the quest bar's confirm.
    object->AddComponent<DecorationQuestInspectChangeLocalPosition>(
        [](DecorationQuestInspectChangeLocalPosition& m) {
            // Taken as a shift from the resting place at 360, this gives -240, and half the height
            // of 160 puts the button's top at -80 - 80 = -160, below the page's edge.
            m.offset = {0.0f, -600.0f, 0.0f};
        });
    ArtPictures::Show(*face, "Button", true);
    // The lock and the popup listener below are given this same button, so both act on one
    // control.
    auto* button = object->AddComponent<engine::Button>();
    // Locked while a map run needs the player.
    object->AddComponent<MapButtonEffectedBySequence>(
        [&](MapButtonEffectedBySequence& lock) { lock._button = button; });
    // No text is set here; the label goes to the level view component as its level text.
    auto* label = engine::GameObject::CreateUI("Label", object->transform());
    engine::RectTransformUtility::Stretch(*label->rectTransform());
    auto* text = UiParts::Centred(label->AddComponent<engine::Text>());
    object->AddComponent<MapLevelButtonUI>([&](MapLevelButtonUI& ui) { ui._levelText = text; });

    // A child of the button, so it moves along when the button is shifted. With centred anchors
    // and pivots its lower edge is at 160 - 60 = 100, which is 20 above the button's top at 80.
    auto* arrow = engine::GameObject::CreateUI("TutorialArrow", object->transform());
    arrow->rectTransform()->SetSizeDelta({120.0f, 120.0f});
    arrow->rectTransform()->SetAnchoredPosition({0.0f, 160.0f});
    UiParts::Centred(arrow->AddComponent<engine::Text>())->SetText("v");
    arrow->SetActive(false);

    // Created after the button and the arrow because it holds both; the arrow stays hidden until
    // something activates it.
    meta->openLevelPlayPopupButton = object->AddComponent<OpenLevelPlayPopupButtonListener>(
        [&](OpenLevelPlayPopupButtonListener& l) {
            l._button = button;
            l.tutorialArrowObject = arrow;
        });
    // The chain's handle on the level button, beside its listener.
    auto* levelButtonActivator = object->AddComponent<LevelButtonActivator>();
    if (auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>())
        mapUi->_levelButtonActivator = levelButtonActivator;
}

}  // namespace pev
