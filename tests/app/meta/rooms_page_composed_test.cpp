// The rooms list on the map's third page in the composed game: the room list's rooms newest
// first, each row showing the room's state, and a row of a finished room opening its preview.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/concept_preview_scene_builder.h"
#include "app/scene_builders/map_pager_builder.h"
#include "app/scene_builders/map_rooms_page_builder.h"
#include "foundation/models/concept_data_model.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/rooms/room_buttons.h"
#include "meta/rooms/room_panel.h"
#include "meta/rooms/room_stage.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {
namespace {

// Opens the map's third page in the booted game and checks its list of rooms against the player's
// progress. Rows are found by path, and their state, text and buttons are read from the RoomStage
// on them. One test covers a new player and the row button that leads back to the map page. The
// other changes the model, opens the preview of a finished room from its row and closes it. The
// photo written on closing must then be on disk and in the row.
constexpr const char* kList = "MapCanvas/Windows/Page_Rooms/RoomPanel/Content/";

class RoomsPageComposedTest : public test::BootRoadTest {
  protected:
    void BootToMap() {
        // Registered before the boot, so that the scene can be found by name when a row's button
        // opens it.
        world->Scenes().RegisterScene(SceneNames::ConceptPreview,
                                      &ConceptPreviewSceneBuilder::Build);
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
    }
    // Looks the row up anew on each call, for example Room_2 below the list's content, and gives
    // null when there is no such row.
    RoomStage* Row(int room) {
        auto* row = engine::UiTestDriver::Find(kList + std::string("Room_") + std::to_string(room));
        return row ? row->GetComponent<RoomStage>() : nullptr;
    }
    RoomPanel* panel() { return world->Runtime().FindFirstObjectOfType<RoomPanel>(); }
};

TEST_F(RoomsPageComposedTest, TheMapsRoomsListShowsTheRoomsNewestFirstByTheirState) {
    BootToMap();
    auto* panel = world->Runtime().FindFirstObjectOfType<RoomPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->Data().empty());
    // Rooms are numbered from 1 without gaps, so with the newest first the front entry's number
    // equals the size of the list: six rooms would put room 6 in front.
    EXPECT_EQ(panel->Data().front().Concept.ConceptIndex,
              static_cast<std::int32_t>(panel->Data().size()));
    EXPECT_EQ(panel->theList->RowCount(), static_cast<std::int32_t>(panel->Data().size()));

    // A new player: room 1 in progress on the map (11 quests), room 2 locked.
    RoomStage* first = Row(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentState(), RoomStage::State::InProgress);
    EXPECT_EQ(first->_progressBarText->text(), "0/11");
    EXPECT_FALSE(first->ConceptName()->text().empty());
    ASSERT_NE(Row(2), nullptr);
    EXPECT_EQ(Row(2)->CurrentState(), RoomStage::State::Locked);
    // A locked room says why when tapped.
    engine::Transform* notice = Row(2)->_flyTextPosition.Get();
    // The count before the tap is also the index of the notice that the tap adds: with 0 children
    // before, the new one is child 0.
    const std::size_t before = notice->childCount();
    Row(2)->_lockMessageButton->Press();
    // No frame is run after the press, so the notice has to be added within it.
    ASSERT_EQ(notice->childCount(), before + 1);
    auto* shown =
        notice->GetChild(before)->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Finish the rooms before this one to unlock it!");

    // Its row's button goes back to the map page.
    auto pager = world->Runtime().FindFirstObjectOfType<SliderMenuController>();
    // Moves to the rooms page first, so that ending on the map page proves that the row's button
    // did the sliding.
    pager->SlideScreen(MapPagerBuilder::kRoomsPage);
    world->RunSeconds(1.0);
    ASSERT_EQ(pager->CurrentPage(), MapPagerBuilder::kRoomsPage);
    first->_slideDecorationButton->Press();
    world->RunSeconds(1.0);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kMapPage);
    // Covers the whole run since the boot: an error logged at any point before this fails the
    // test, and the messages are printed with it.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

TEST_F(RoomsPageComposedTest, AFinishedRoomsRowOpensItsPreviewAndTheCloseWritesItsPhoto) {
    BootToMap();
    auto model = Project().Resolve<ConceptDataModel>();
    // Room 1 gets eleven quests with the value 2, so it is complete, and moving on to room 2
    // unlocks that one.
    model->FillQuestList(1, 11, 2);
    model->SetCurrentConcept(2);
    // The rows take up the changed model during this frame, so they are looked up after it.
    world->RunFrame();
    RoomStage* first = Row(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentState(), RoomStage::State::Completed);
    EXPECT_EQ(Row(2)->CurrentState(), RoomStage::State::InProgress);
    auto* preview = first->_spawnButtonGroup->GetComponentInChildren<ConceptRoomsPreviewListener>();
    ASSERT_NE(preview, nullptr);
    // The listener carries the room's number, which counts from 1, and not its place in the list,
    // where the newest room comes first.
    EXPECT_EQ(preview->_conceptIndex, 1);

    preview->Button()->Press();
    ASSERT_TRUE(world->RunUntil(
        [&] {
            // The preview controller exists before its room has loaded, so the wait asks for both.
            // Closing any earlier would photograph an empty scene.
            auto* c = world->Runtime().FindFirstObjectOfType<ConceptPreviewController>();
            return c && c->ConceptController();
        },
        300));
    world->RunSeconds(2.0);
    // The path depends on the room's number alone, so it can be worked out before the photo is
    // taken.
    const std::string photo = AreaCompletedScreenPhotoUI::ScreenshotPath(1);
    auto* close = engine::UiTestDriver::Find("PreviewCanvas/Decoration/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(world->RunUntil(
        [&] {
            // The controller goes away with its scene, so its absence shows that the preview has
            // been unloaded.
            return world->Runtime().FindFirstObjectOfType<ConceptPreviewController>() == nullptr;
        },
        300));
    // Two frames give the rooms list time to take up the new photo before the row is checked.
    world->RunFrames(2);
    EXPECT_EQ(ActiveScene(), SceneNames::Map);
    EXPECT_TRUE(std::filesystem::exists(photo)) << photo;
    // The row shows the photo the close has just taken.
    ASSERT_NE(Row(1), nullptr);
    // The cache is ordered by room number less one, so entry 0 is room 1, unlike Data(), whose
    // front entry is the newest room.
    ASSERT_NE(panel()->spriteCache[0].sprite, nullptr);
    // Compares pointers: the row must show the cached sprite itself, not an older picture.
    EXPECT_EQ(Row(1)->_conceptImage->sprite(), panel()->spriteCache[0].sprite.get());
}

}  // namespace
}  // namespace pev
