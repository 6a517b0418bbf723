/*
 * Checks that a room preview switches the map's ray casters and objects and that its close button
 * restores them. The components are made through the container, and from then on the test drives
 * them only by firing the preview's start and close signals on the rig's bus.
 */
#include "meta/screen/on_concept_preview_actions.h"

#include <gtest/gtest.h>

#include "meta/room/room_rig.h"
#include "platform/engine/ui/canvas.h"

namespace pev {
namespace {

TEST(OnConceptPreviewActionsTest,
     ThePreviewSwitchesTheMapsRayCastersAndObjectsAndTheCloseRestoresThem) {
    test::RoomRig rig;
    auto* canvas = engine::GameObject::CreateUI("MapCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* raycaster = canvas->AddComponent<engine::GraphicRaycaster>();
    auto* second =
        engine::GameObject::CreateUI("TopCanvas")->AddComponent<engine::GraphicRaycaster>();
    auto* raycasts =
        rig.container->InstantiateComponent<OnConceptPreviewActionsCanvasRaycast>(*canvas);
    // The empty third entry stands for an unassigned slot; both signals have to pass over it
    // without failing.
    raycasts->_mapCanvasGraphicRaycaster = {engine::Ref<engine::GraphicRaycaster>(raycaster),
                                            engine::Ref<engine::GraphicRaycaster>(second),
                                            {}};
    auto* hidden = engine::GameObject::Create("MapCamera");
    // By default the object is switched off when the preview starts and on when it closes.
    rig.container->InstantiateComponent<OnConceptPreviewActionsSetActive>(*hidden);
    auto* shown = engine::GameObject::Create("PreviewOnly");
    shown->SetActive(false);
    // The flag turns this around: shown during the preview, hidden after it.
    rig.container->InstantiateComponent<OnConceptPreviewActionsSetActive>(*shown)
        ->_setActiveOnStart = true;

    rig.bus->Fire<IConceptPreviewEvent::ConceptPreviewStarted>();
    EXPECT_FALSE(raycaster->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());

    // The hidden object still hears the close.
    rig.bus->Fire(IConceptPreviewEvent::ConceptPreviewCloseButtonPressed{2});
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_TRUE(second->enabled());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(shown->activeSelf());

    // Destroyed, it hears nothing more.
    engine::Object::Destroy(hidden);
    rig.world.RunFrame();
    // An exact count, so a subscription left behind by the destroyed object would fail it.
    EXPECT_EQ(rig.bus->SubscriberCount<IConceptPreviewEvent::ConceptPreviewStarted>(), 3u);
    rig.bus->Fire<IConceptPreviewEvent::ConceptPreviewStarted>();
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace pev
