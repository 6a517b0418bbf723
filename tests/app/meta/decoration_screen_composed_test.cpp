// The decoration screen in the composed game: the map built by its scene builders, the
// download screen from the popup catalogue, and the additive room preview over the map.

#include <gtest/gtest.h>

#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/concept_preview_scene_builder.h"
#include "app/scene_builders/map_pager_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/concept_data_model.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/screen/asset_load_processing_screen_ui.h"
#include "meta/screen/decoration_lotus_progress_bar_ui.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Checks the decoration screen on the booted map, the download popup, and the preview scene loaded
// on top of the map. BootToMap registers the preview scene, boots, and keeps the map's popup
// manager; Screen then finds the decoration page through the canvas. The preview test drives the
// longest path: the room number goes into a data carrier, the additive load picks it up, and
// camera and input pass from the map to the preview. Unloading the scene has to hand both back.
// The path below is text for a failure message, not the one used in the search.
constexpr const char* kScreen = "MapCanvas/Windows/Page_Map/Decoration";

class DecorationScreenComposedTest : public test::BootRoadTest {
  protected:
    void BootToMap() {
        // Registered before anything asks for the scene, since LoadSceneAsync finds it by this
        // name.
        world->Scenes().RegisterScene(SceneNames::ConceptPreview,
                                      &ConceptPreviewSceneBuilder::Build);
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
    }
    // Null if the canvas or the page is missing; the first test checks this before it looks up any
    // element.
    engine::Transform* Screen() {
        auto* canvas = engine::GameObject::Find(MapPagerBuilder::kCanvasName);
        return canvas ? canvas->transform()->Find("Windows/Page_Map/Decoration") : nullptr;
    }

    std::shared_ptr<PopupManager> popups;
};

TEST_F(DecorationScreenComposedTest, TheMapsDecorationScreenHasItsNamedElements) {
    BootToMap();
    engine::Transform* screen = Screen();
    ASSERT_NE(screen, nullptr) << kScreen;
    // The paths are relative to the decoration screen. EXPECT keeps the loop going, so one run
    // reports each missing element and not just the first.
    for (const char* path :
         {"BrushButton", "RoomTapButton", "QuestBar", "QuestBar/Variation_1",
          "QuestBar/Variation_2", "QuestBar/Variation_3", "QuestBar/ConfirmButton",
          "QuestBar/PlayButton", "QuestBar/AbortButton", "ProgressBar", "NewRoomButton", "TopBar"})
        EXPECT_NE(screen->Find(path), nullptr) << path;
    // The room tap button covers the screen and draws nothing; it takes taps only in
    // inspect mode.
    auto* tap = screen->Find("RoomTapButton")->GetComponent<engine::Image>();
    EXPECT_EQ(tap->color().a, 0.0f);
    EXPECT_FALSE(tap->raycastTarget());
    // Find returned the two bars even though they are inactive, so being there and being shown are
    // separate checks.
    EXPECT_FALSE(screen->Find("QuestBar")->gameObject()->activeSelf());
    EXPECT_FALSE(screen->Find("TopBar")->gameObject()->activeSelf());
    // The progress bar shows room 1 (11 quests) as it started.
    auto* bar = screen->Find("ProgressBar")->GetComponent<DecorationLotusProgressBarUI>();
    ASSERT_NE(bar, nullptr);
    // The text is done over total: a new player has finished none of room 1's eleven quests.
    EXPECT_EQ(bar->progressBarText->text(), "0/11");
    EXPECT_EQ(bar->ChestObjects().size(), 2u) << "room 1 pays meta rewards at quests 3 and 7";
}

TEST_F(DecorationScreenComposedTest, TheDownloadScreenShipsAndOpens) {
    BootToMap();
    // Drops the boot's messages, so that the check for a missing popup below speaks for this
    // opening alone.
    log.Clear();
    popups->OpenPopup(AssetLoadProcessingScreenUI::kPopupName, true);
    world->RunSeconds(0.5);
    EXPECT_FALSE(log.Contains("Popup cant found. "));
    ASSERT_NE(popups->ActivePopup(), nullptr);
    EXPECT_EQ(popups->ActivePopup()->name(), AssetLoadProcessingScreenUI::kPopupName);
    auto* window = popups->ActivePopupObjectInScene();
    ASSERT_NE(window, nullptr);
    auto* screen = window->GetComponentInChildren<AssetLoadProcessingScreenUI>(true);
    ASSERT_NE(screen, nullptr);
    // Checks that the three references the screen works with were wired when the popup was built;
    // the steps below go on to use two of them.
    EXPECT_TRUE(screen->closeButton && screen->loaderObject && screen->progressBar);
    // Nothing is being loaded in this test, so the loader object stays hidden.
    EXPECT_FALSE(screen->loaderObject->activeSelf());
    // Dismissal is checked straight after the press with no frame in between, so the button's
    // listener has to set it within the press.
    screen->closeButton->Press();
    EXPECT_TRUE(screen->IsOperationDismissed());
}

TEST_F(DecorationScreenComposedTest, AnEarlierRoomOpensInThePreviewSceneOverTheMapAndUnloads) {
    BootToMap();
    auto model = Project().Resolve<ConceptDataModel>();
    // The arguments are room, number of quests and value: room 1 gets eleven quests with the value
    // 2.
    model->FillQuestList(1, 11, 2);
    model->SetCurrentConcept(2);
    model->SetCurrentConcept(3);
    // Puts room 2 in the past with its ten quests still at zero, although the player is on room 3.
    // This is the state that the preview has to fill in.
    model->FillQuestList(2, 10, 0);
    auto carrier =
        Project().ResolveId<DataCarrier<std::int32_t>>(DataCarrierIds::ConceptPreviewIndexId);
    // The carrier is how the preview learns which room to show, so it has to be set before the
    // scene loads.
    carrier->SetData(2);
    // Taken before the load and kept, because the preview switches the camera's object off. The
    // additive load leaves the map in place, so the same pointers serve again after the unload.
    auto* mapCamera = engine::GameObject::Find(MapPagerBuilder::kCameraName);
    auto* mapRaycaster = engine::GameObject::Find(MapPagerBuilder::kCanvasName)
                             ->GetComponent<engine::GraphicRaycaster>();
    ASSERT_NE(mapCamera, nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject(), mapCamera);

    auto load =
        world->Scenes().LoadSceneAsync(SceneNames::ConceptPreview, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(world->RunUntil([&] { return load->isDone(); }, 200));
    // Runs one frame beyond the load, so the new scene's objects get a frame before they are
    // examined.
    world->RunFrame();
    auto* preview = world->Runtime().FindFirstObjectOfType<ConceptPreviewController>();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->ConceptController(), nullptr);
    EXPECT_EQ(preview->GetCurrentConceptIndex(), 2);
    // The list counts from zero, so entry 1 is room 2. Its ten zeros became ones: the preview gave
    // each open quest the first variation, so that the room can be shown furnished.
    EXPECT_EQ(model->Concepts()[1].List, std::vector<std::int32_t>(10, 1));
    // The preview sets the carrier back to 0 after reading it, so the 2 does not stay behind for a
    // later opening.
    EXPECT_EQ(carrier->Data, 0);
    auto* previewCanvas = engine::GameObject::Find("PreviewCanvas");
    ASSERT_NE(previewCanvas, nullptr);
    for (const char* path : {"Decoration/QuestBar/Variation_1", "Decoration/QuestBar/ConfirmButton",
                             "Decoration/RoomTapButton", "Decoration/CloseButton"})
        EXPECT_NE(previewCanvas->transform()->Find(path), nullptr) << path;
    // The preview's camera is the main one; the map steps aside.
    EXPECT_FALSE(mapCamera->activeSelf());
    EXPECT_FALSE(mapRaycaster->enabled());
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject()->name(),
              ConceptPreviewSceneBuilder::kCameraName);

    // Fires the signal of the close button for room 2 directly. The test then unloads the scene
    // itself and waits for that operation.
    Project().Resolve<di::SignalBus>()->Fire(
        IConceptPreviewEvent::ConceptPreviewCloseButtonPressed{2});
    auto unload = world->Scenes().UnloadSceneAsync(SceneNames::ConceptPreview);
    ASSERT_TRUE(world->RunUntil([&] { return unload->isDone(); }, 200));
    world->RunFrame();
    EXPECT_EQ(world->Runtime().FindFirstObjectOfType<ConceptPreviewController>(), nullptr);
    // The map must get back both things it gave up, its camera and its input, and its camera must
    // be the main one again.
    EXPECT_TRUE(mapCamera->activeSelf());
    EXPECT_TRUE(mapRaycaster->enabled());
    EXPECT_EQ(engine::Camera::main()->gameObject(), mapCamera);
    EXPECT_EQ(ActiveScene(), SceneNames::Map);
    // The preview's listeners went with its scene.
    auto bus = Project().Resolve<di::SignalBus>();
    // The bus belongs to the project and outlives the preview scene. A subscription left behind
    // would make this call reach objects that are gone.
    EXPECT_NO_FATAL_FAILURE(bus->Fire<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>());
}

}  // namespace
}  // namespace pev
