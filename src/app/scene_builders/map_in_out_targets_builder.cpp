/*
 * Places the flight targets on their own overlay canvas, gathers them in a holder and hands that
 * holder to the map UI installer. Targets and positions are created before the holder because its
 * fields point at them. The meta installer is added last and receives the level button target and
 * a provider that sits on the star counter, so later builders can find it on the scene context.
 */
#include "app/scene_builders/map_in_out_targets_builder.h"
#include "app/scene_builders/ui_parts.h"

#include <string>

#include "app/installers/meta/meta_installer.h"
#include "app/installers/ui/map_ui_manager_installer.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

// Both the side of each place and the unit for the vertical offsets below.
constexpr float kCounterSize = 160.0f;

// A place anchored at `anchor` of the canvas, `offset` away from it.
engine::GameObject* Place(const std::string& name, engine::Transform* canvas,
                          engine::Vector2 anchor, engine::Vector2 offset) {
    // Equal minimum and maximum anchors keep the size fixed on any canvas, while the position
    // follows the anchor's fraction of it.
    auto* object = engine::GameObject::CreateUI(name, canvas);
    auto* rect = object->rectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta({kCounterSize, kCounterSize});
    rect->SetAnchoredPosition(offset);
    return object;
}

// The label is stretched over the counter, so its centred text sits in the counter's middle.
engine::Text* CountText(engine::GameObject& counter) {
    auto* label = engine::GameObject::CreateUI("Count", counter.transform());
    engine::RectTransformUtility::Stretch(*label->rectTransform());
    return UiParts::Centred(label->AddComponent<engine::Text>());
}

}  // namespace

void MapInOutTargetsBuilder::Build(engine::GameObject& sceneContext) {
    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(
        engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* canvas = canvasObject->transform();

    // Anchored on the top edge at 0.8 of the width, so on a canvas 1000 wide the anchor is at x =
    // 800. The negative offset moves the place 160 down from that edge.
    auto* coins = Place("CoinInOutTarget", canvas, {0.8f, 1.0f}, {0, -kCounterSize});
    auto* coinTarget = coins->AddComponent<CurrencyInOutTarget>();
    coinTarget->coinCountText = CountText(*coins);
    auto* stars = Place("StarInOutTarget", canvas, {0.5f, 1.0f}, {0, -kCounterSize});
    auto* starTarget = stars->AddComponent<MetaCurenncyInOutTarget>();
    starTarget->starCountText = CountText(*stars);
    auto* lives = Place("LifeInOutTarget", canvas, {0.2f, 1.0f}, {0, -kCounterSize});
    auto* lifeTarget = lives->AddComponent<EnergyInOutTarget>();
    // The anchor is on the bottom edge, so the offset is positive here: 2 * 160 puts the place 320
    // above it.
    auto* levelButton =
        Place("LevelButtonInOutTarget", canvas, {0.5f, 0.0f}, {0, 2 * kCounterSize});
    auto* levelButtonTarget = levelButton->AddComponent<BossterInOutTarget>();

    // Stretched so that whatever is put under it can be laid out against the whole canvas.
    auto* parent = engine::GameObject::CreateUI("InOutParent", canvas);
    engine::RectTransformUtility::Stretch(*parent->rectTransform());
    auto* start = Place("MapCurrencyInOutStartPosition", canvas, {0.5f, 0.5f}, {0, 0});

    auto* holder =
        engine::GameObject::Create(kHolderName)->AddComponent<InOutMapTargetReferenceHolder>();
    holder->currencyInOutTarget = coinTarget;
    holder->metaCurrencyInOutTarget = starTarget;
    holder->energyInOutTarget = lifeTarget;
    holder->inoutParent = parent->transform();
    holder->mapCurrencyInOutStartPosition = start->transform();

    // Only this binding depends on the map UI installer; the targets and the meta installer are
    // set up either way.
    if (auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>())
        mapUi->_inOutMapTargetReferenceHolder = holder;
    else
        engine::Debug::LogError(
            "MapInOutTargetsBuilder | no MapUIManagerInstaller on the scene "
            "context; the flight-target holder is not bound");
    // Added without looking for an existing one, so no builder that runs earlier may have added
    // it; a second instance would split the fields between two installers.
    auto* meta = sceneContext.AddComponent<MetaInstaller>();
    meta->_metaLevelButtonTarget = levelButtonTarget;
    // The quest trails of the room fly to the star counter.
    meta->_conceptQuestParticleTargetProvider = engine::Ref<ConceptQuestParticleTargetProvider>(
        stars->AddComponent<ConceptQuestParticleTargetProvider>());
}

}  // namespace pev
