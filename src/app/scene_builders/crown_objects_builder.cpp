/*
 * Builds the crown display in code, for the map page and for a level's top bar, through one shared
 * routine. That routine lays out the stage pictures, a progress bar with its text and, on the map,
 * an info button, then hands them all to a CrownMapObjectUI on the root. Stages run from 0 to 3,
 * and that number ties together the colours, sprites, base objects and animator triggers.
 */
#include "app/scene_builders/crown_objects_builder.h"

#include <string>

#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/map_page.h"
#include "app/scene_builders/ui_parts.h"
#include "boosters/crown/crown_level_play_object_info_button_listener.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

// Indexed by stage, so there must be an entry for 0 to 3. The last colour also paints the progress
// bar's fill.
constexpr engine::Color kStageColors[] = {{0.55f, 0.55f, 0.6f, 1.0f},
                                          {0.8f, 0.55f, 0.3f, 1.0f},
                                          {0.8f, 0.82f, 0.88f, 1.0f},
                                          {1.0f, 0.82f, 0.2f, 1.0f}};
// The controller holds the triggers "Stage1".."Stage3" that the crown plays on a change.
constexpr const char* kCrownAnimatorKey = "boosters/CrownAnimator";

// Stage 2 asks for "Crown_Stage2". The result is null when the picture is missing, and callers
// rely on that.
engine::Sprite* StageSprite(int stage) {
    return ArtPictures::Get("Crown_Stage" + std::to_string(stage));
}

engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    object->rectTransform()->SetSizeDelta(size);
    object->rectTransform()->SetAnchoredPosition(position);
    return object;
}

// Images start out ignoring pointer hits, so decoration doesn't catch clicks; the info button
// turns hits back on for itself.
engine::Image* ImageOf(engine::GameObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Both anchors are set to the same point, so the root keeps its 300 by 150 size whatever the
// parent's size, and `position` is an offset from that point.
CrownMapObjectUI* BuildCrown(engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, bool withInfoButton) {
    auto* root = Child(CrownObjectsBuilder::kCrownName, parent, {300.0f, 150.0f}, position);
    root->rectTransform()->SetAnchorMin(anchor);
    root->rectTransform()->SetAnchorMax(anchor);
    auto* animator = root->AddComponent<engine::Animator>();
    // A missing controller is logged and the build goes on: the crown still appears, but its
    // animator has no triggers to play.
    if (auto* controller =
            engine::AssetLibrary::Instance().Load<engine::AnimatorController>(kCrownAnimatorKey))
        animator->SetRuntimeAnimatorController(controller);
    else
        engine::Debug::LogError(std::string("CrownObjectsBuilder | No animator controller ") +
                                kCrownAnimatorKey);

    // Pictures carry their own colours; the stage colours stay only where one is missing.
    auto stageImage = [](engine::GameObject& object, int stage) {
        engine::Sprite* sprite = StageSprite(stage);
        // White leaves a picture's own colours unchanged.
        engine::Image* image =
            ImageOf(object, sprite ? engine::Color::white() : kStageColors[stage]);
        image->SetSprite(sprite);
        image->SetPreserveAspect(true);
        return image;
    };
    auto* stage0 = stageImage(*Child("CrownStage", root->transform(), {90, 90}, {0, 25}), 0);
    std::vector<engine::Ref<engine::GameObject>> bases;
    for (int stage = 1; stage <= 3; ++stage) {
        auto* base = Child(("CrownBase_" + std::to_string(stage)).c_str(), root->transform(),
                           {90, 90}, {0, 25});
        stageImage(*base, stage);
        // The three bases share the place of the stage 0 image and start hidden, so they don't
        // cover it.
        base->SetActive(false);
        bases.emplace_back(base);
    }
    // Tall enough for the count's glyphs, which stand inside it.
    constexpr engine::Vector2 kBarSize{220, 34};
    auto* back = Child("FillBack", root->transform(), kBarSize, {0, -40});
    ImageOf(*back, {0.1f, 0.1f, 0.15f, 0.8f});
    auto* fill = ImageOf(*Child("Fill", back->transform(), kBarSize, {0, 0}), kStageColors[3]);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The bar starts empty.
    fill->SetFillAmount(0.0f);
    auto* label = Child("Progress", back->transform(), kBarSize, {0, 0});
    auto* text = UiParts::Centred(label->AddComponent<engine::Text>());
    text->SetRaycastTarget(false);

    // Stays null in a level, so the crown's `infoButton` is null there too.
    engine::GameObject* info = nullptr;
    if (withInfoButton) {
        info = Child("InfoButton", root->transform(), {60, 60}, {120, 25});
        auto* infoImage = ArtPictures::Show(*ImageOf(*info, engine::Color::white()), "Icon_Info");
        infoImage->SetRaycastTarget(true);
        auto* button = info->AddComponent<engine::Button>();
        info->AddComponent<CrownLevelPlayObjectInfoButtonListener>(
            [&](CrownLevelPlayObjectInfoButtonListener& l) { l._button = button; });
    }
    return root->AddComponent<CrownMapObjectUI>([&](CrownMapObjectUI& crown) {
        // Gives the pairs 1 and "Stage1" to 3 and "Stage3". Stage 0 has no trigger.
        for (int stage = 1; stage <= 3; ++stage)
            crown._crownAnimationDatas.push_back({stage, "Stage" + std::to_string(stage)});
        // A missing sprite is still added as null, so the index stays equal to the stage.
        for (int stage = 0; stage <= 3; ++stage)
            crown.crownStageSprites.emplace_back(StageSprite(stage));
        // This list has no entry for stage 0: the base for stage 2 is at index 1.
        crown.crownBaseObjects = bases;
        crown.crownStageImg = stage0;
        crown._fillBar = fill;
        crown.crownStageText = text;
        crown.infoButton = info;
    });
}

}  // namespace

CrownMapObjectUI* CrownObjectsBuilder::BuildMap(engine::GameObject& sceneContext) {
    engine::Transform* page = MapPageOf(sceneContext);
    if (!page) {
        engine::Debug::LogError("CrownObjectsBuilder | No map page; no crown object");
        return nullptr;
    }
    // Above the level button.
    return BuildCrown(page, {0.5f, 0.0f}, {0.0f, 600.0f}, true);
}

CrownMapObjectUI* CrownObjectsBuilder::BuildLevel(engine::Transform* topBar) {
    // A null bar gives null without a log, unlike a missing map page in BuildMap.
    if (!topBar) return nullptr;
    // Below the top bar's right end.
    return BuildCrown(topBar, {1.0f, 0.0f}, {-170.0f, -90.0f}, false);
}

}  // namespace pev
