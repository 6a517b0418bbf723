/*
 * Builds a rooms list by hand, with a row template, scroll area and cache of photos, and checks
 * what each row shows for finished, current and locked rooms. The fixture lists the rooms and
 * gives each its own pictures; a test then sets the progress, writes photos if it needs them, and
 * makes the panel last so that it wakes with that state in place. Later changes reach the rows
 * through the model, the signal bus or an explicit refresh. Pictures are told apart by pointer,
 * and photos by their width in pixels.
 */
#include "meta/rooms/room_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta/dialogue/dialogue_rig.h"
#include "meta/rooms/room_buttons.h"
#include "meta/rooms/room_stage.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/ui/scroll_rect.h"
#include "startup/signals/meta_signals.h"
#include "support/log_capture.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {
namespace {

using engine::GameObject;

// A photo of `side` x `side` pixels for room `room`, written as the camera writes it.
void WritePhoto(std::int32_t room, int side) {
    // Four bytes per pixel, all set to 200; a side of 8 gives 256 bytes.
    engine::DecodedImage image{side, side, std::vector<std::uint8_t>(side * side * 4, 200)};
    std::string error;
    // A fatal assertion in a helper leaves only the helper, so the calling test carries on after a
    // failed write.
    ASSERT_TRUE(engine::ImageCodec::WriteFile(AreaCompletedScreenPhotoUI::ScreenshotPath(room),
                                              image, error))
        << error;
}

// A missing image or sprite counts as width 0, so a comparison with a photo's size fails cleanly
// without a null access.
int PictureWidth(const engine::Image* image) {
    const engine::Sprite* sprite = image ? image->sprite() : nullptr;
    return sprite ? static_cast<int>(sprite->rect().width) : 0;
}

// The map's room loader with rooms 1 to 3 (more rooms listed on request), and a rooms list
// of 300 units with rows 100 tall: three rows in view.
struct ListRig {
    explicit ListRig(int rooms = 3) {
        auto& holder = *d.holder;
        // Fewer than three rooms are raised to three, because the first three entries are already
        // in the holder and are only filled in here.
        for (int room = 1; room <= std::max(rooms, 3); ++room) {
            if (room > 3) {
                AddressableConcept entry;
                entry.ConceptIndex = room;
                holder.Concepts.push_back(entry);
            }
            // The reference is taken after the push_back above, which may move the entries in
            // memory.
            auto& entry = holder.Concepts[static_cast<std::size_t>(room - 1)];
            entry.ConceptName = "Room_Name_" + std::to_string(room);
            // The entry holds a text key and the row shows the translation, so "Room_Name_2"
            // appears as "Room 2".
            texts->data.Set(entry.ConceptName, "Room " + std::to_string(room));
            // Every room gets three sprite objects of its own, so a pointer comparison identifies
            // both the room and the state.
            entry.EmptyImage = engine::Ref<engine::Sprite>(Picture(sprites, 1));
            entry.InProgressImage = engine::Ref<engine::Sprite>(Picture(sprites, 2));
            entry.FullImage = engine::Ref<engine::Sprite>(Picture(sprites, 3));
        }
        d.container->Bind<DataCarrier<int>>()
            .WithId("ConceptPreviewIndex")
            .FromInstance(std::make_shared<DataCarrier<int>>());
    }

    // The sprite is owned by the vector through a unique_ptr, so the returned address stays valid
    // when the vector grows.
    static engine::Sprite* Picture(std::vector<std::unique_ptr<engine::Sprite>>& owned, int tag) {
        owned.push_back(std::make_unique<engine::Sprite>());
        owned.back()->SetName("picture " + std::to_string(tag));
        return owned.back().get();
    }

    // The list with its row template, built inactive and woken together.
    RoomPanel* MakePanel() {
        GameObject* root = GameObject::CreateUI("RoomPanel");
        root->SetActive(false);
        auto* rect = root->rectTransform();
        // Both anchors sit at the same point, so the size delta is the actual size: 600 by 300
        // units.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({600.0f, 300.0f});
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        auto* content = GameObject::CreateUI("Content", root->transform());
        scroll->SetContent(content->rectTransform());
        // This row is the template the list is given as `childObj` below.
        auto* row = GameObject::CreateUI("Row", content->transform());
        auto* stage = row->AddComponent<RoomStage>();
        const auto part = [&](const char* name) {
            return GameObject::CreateUI(name, row->transform());
        };
        stage->_conceptName = engine::Ref<engine::Text>(part("Name")->AddComponent<engine::Text>());
        stage->_conceptImage =
            engine::Ref<engine::Image>(part("Picture")->AddComponent<engine::Image>());
        GameObject* spawn = part("Preview");
        spawn->AddComponent<engine::Button>();
        spawn->AddComponent<ConceptRoomsPreviewListener>();
        stage->_spawnButtonGroup = engine::Ref<GameObject>(spawn);
        // Points at the rig's own material, so a test can recognise a greyed picture by address.
        stage->_grayScaleMaterial = engine::Ref<engine::Material>(&gray);
        stage->_lockObject = engine::Ref<GameObject>(part("Lock"));
        stage->_completedBadge = engine::Ref<GameObject>(part("Badge"));
        stage->_slideDecorationButton =
            engine::Ref<engine::Button>(part("Slide")->AddComponent<engine::Button>());
        stage->_lockMessageButton =
            engine::Ref<engine::Button>(part("LockMessage")->AddComponent<engine::Button>());
        stage->_flyTextPosition = engine::Ref<engine::Transform>(row->transform());
        GameObject* bar = part("Progress");
        stage->_progressBarGroup = engine::Ref<GameObject>(bar);
        stage->_progressBarText = engine::Ref<engine::Text>(
            GameObject::CreateUI("Text", bar->transform())->AddComponent<engine::Text>());
        stage->_progressBar = engine::Ref<engine::Slider>(
            GameObject::CreateUI("Bar", bar->transform())->AddComponent<engine::Slider>());
        auto* list = root->AddComponent<RecyclingListView>();
        list->childObj = engine::Ref<RecyclingListViewItem>(stage);
        list->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
        // With a view 300 units tall this gives 300 / 100 = 3 rows in view.
        list->rowHeight = 100.0f;
        auto* panel = root->AddComponent<RoomPanel>();
        panel->theList = engine::Ref<RecyclingListView>(list);
        panel->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(d.holder.get());
        panel->_tmpTextGroup = engine::Ref<TmpTextGroup>(root->AddComponent<TmpTextGroup>());
        // Injection comes before activation, so the components have their dependencies and wired
        // fields when they wake.
        d.container->InjectGameObject(*root);
        root->SetActive(true);
        // One frame lets the list lay itself out before a test looks up rows.
        d.world.RunFrame();
        this->list = list;
        return panel;
    }
    // Needs MakePanel first, which sets `list`. Items with a negative row number are not showing
    // anything and are skipped before their room data is read; a room with no row built for it
    // gives null.
    RoomStage* Row(std::int32_t room) const {
        for (RecyclingListViewItem* item : list->Rows()) {
            auto* stage = static_cast<RoomStage*>(item);
            if (item->CurrentRow() >= 0 && stage->RoomData().Concept.ConceptIndex == room)
                return stage;
        }
        return nullptr;
    }

    // The popups and the carrier serve the rows' preview buttons.
    test::DialogueRig popups;
    // A reference into `popups`, so it has to be declared after it.
    test::ScreenRig& d = popups.rig;
    std::shared_ptr<LocalizationSingleLanguage> texts = popups.texts;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::Material gray{"UI/Grayscale"};
    RecyclingListView* list = nullptr;
    test::LogCapture log;
};

TEST(RoomPanelTest, TwelveRoomsWithRoomFiveCurrentOpenAtRowSevenNewestFirst) {
    ListRig rig(12);
    // The current room is moved up one at a time, which takes the model through rooms 2, 3, 4 and
    // 5.
    for (int room = 2; room <= 5; ++room) rig.d.model->SetCurrentConcept(room);
    RoomPanel* panel = rig.MakePanel();
    ASSERT_EQ(panel->Data().size(), 12u);
    EXPECT_EQ(panel->Data().front().Concept.ConceptIndex, 12);
    EXPECT_EQ(panel->Data().back().Concept.ConceptIndex, 1);
    EXPECT_EQ(rig.list->RowCount(), 12);
    // Newest first puts room n at row 12 - n, so room 5 is at row 7. Three rows fit, so the
    // highest possible first row is 9 and the list can scroll there.
    EXPECT_EQ(rig.list->FirstVisibleRow(), 7);
    ASSERT_NE(rig.list->ItemAt(7), nullptr);
    EXPECT_EQ(static_cast<RoomStage*>(rig.list->ItemAt(7))->RoomData().Concept.ConceptIndex, 5);
    EXPECT_EQ(panel->spriteCache.size(), 12u);

    // The names share one size, and a new current room brings its row to the top.
    const float size = rig.Row(5)->ConceptName()->fontSize();
    for (RecyclingListViewItem* item : rig.list->Rows())
        EXPECT_FLOAT_EQ(static_cast<RoomStage*>(item)->ConceptName()->fontSize(), size);
    // The panel is already open here: room 6 belongs at row 12 - 6 = 6, and room 5 turns completed
    // without a rebuild.
    rig.d.model->SetCurrentConcept(6);
    EXPECT_EQ(rig.list->FirstVisibleRow(), 6);
    EXPECT_EQ(rig.Row(6)->CurrentState(), RoomStage::State::InProgress);
    EXPECT_EQ(rig.Row(5)->CurrentState(), RoomStage::State::Completed);
}

TEST(RoomStageTest, EachRowShowsItsStateAsTheTableSays) {
    // Room 1 done with a photo, room 2 in progress and on the map, room 3 locked.
    ListRig rig;
    // Room 2 is current with the first of its quests decided, which leaves room 1 finished and
    // room 3 locked.
    rig.d.Progress(2, {1, 0, 0});
    rig.d.MakeLoader();
    ASSERT_TRUE(rig.d.Wake());
    // Written before the panel is made, so the first fill of the row can already find the file.
    WritePhoto(1, 8);
    rig.MakePanel();
    // The total comes from the room the loader has up, so the expected texts below are built from
    // it and not from a fixed number.
    const auto [done, total] = rig.d.loader->GetConceptProgress();
    ASSERT_EQ(done, 1);

    struct Row {
        std::int32_t room;
        RoomStage::State state;
        bool spawn, bar, lock, badge, slide, lockMessage, grey;
    };
    using S = RoomStage::State;
    // Columns after the state are preview button, progress bar, lock, badge, slide button, lock
    // message button and grey picture.
    for (const Row& r :
         std::vector<Row>{{1, S::Completed, true, false, false, true, false, false, false},
                          {2, S::InProgress, false, true, false, false, true, false, false},
                          {3, S::Locked, false, false, true, false, false, true, true}}) {
        SCOPED_TRACE(r.room);
        RoomStage* stage = rig.Row(r.room);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->CurrentState(), r.state);
        EXPECT_EQ(stage->ConceptName()->text(), "Room " + std::to_string(r.room));
        EXPECT_EQ(stage->_spawnButtonGroup->activeSelf(), r.spawn);
        EXPECT_EQ(stage->_progressBarGroup->activeSelf(), r.bar);
        EXPECT_EQ(stage->_lockObject->activeSelf(), r.lock);
        EXPECT_EQ(stage->_completedBadge->activeSelf(), r.badge);
        EXPECT_EQ(stage->_slideDecorationButton->gameObject()->activeSelf(), r.slide);
        EXPECT_EQ(stage->_lockMessageButton->gameObject()->activeSelf(), r.lockMessage);
        EXPECT_EQ(stage->_conceptImage->material() == &rig.gray, r.grey);
    }
    const auto& entries = rig.d.holder->Concepts;
    // The prepared sprites were given no size, so a width of 8 can only come from the photo.
    EXPECT_EQ(PictureWidth(rig.Row(1)->_conceptImage.Get()), 8) << "the room's photo";
    EXPECT_EQ(rig.Row(2)->_conceptImage->sprite(), entries[1].InProgressImage.Get());
    EXPECT_EQ(rig.Row(3)->_conceptImage->sprite(), entries[2].EmptyImage.Get());
    EXPECT_EQ(
        rig.Row(1)->_spawnButtonGroup->GetComponent<ConceptRoomsPreviewListener>()->_conceptIndex,
        1);
    EXPECT_EQ(rig.Row(2)->_progressBarText->text(), "1/" + std::to_string(total));
    // The bar holds a fraction: one decided quest out of a total of 4, for example, would be 0.25.
    EXPECT_FLOAT_EQ(rig.Row(2)->_progressBar->value(), 1.0f / static_cast<float>(total));

    // Deciding one more quest updates the row in progress.
    rig.d.model->ChangeQuestVariation(2, 2, 1);
    EXPECT_EQ(rig.Row(2)->_progressBarText->text(), "2/" + std::to_string(total));
}

TEST(RoomStageTest, AFinishedRoomWithoutPhotoShowsItsFullPictureAndAPhotoIsReadOnce) {
    ListRig rig;
    // With room 3 current, rooms 1 and 2 are both finished, and neither has a photo yet.
    rig.d.Progress(3, {});
    RoomPanel* panel = rig.MakePanel();
    EXPECT_EQ(rig.Row(2)->_conceptImage->sprite(), rig.d.holder->Concepts[1].FullImage.Get());
    EXPECT_FALSE(rig.log.Contains(RoomPanel::kCacheUsed));

    WritePhoto(1, 4);
    // The first refresh reads the new file and the second takes it from the cache, so the cache
    // message for room 1 is logged exactly once.
    rig.list->Refresh();
    rig.list->Refresh();
    EXPECT_EQ(PictureWidth(rig.Row(1)->_conceptImage.Get()), 4);
    const auto messages = rig.log.Messages();
    EXPECT_EQ(
        std::count(messages.begin(), messages.end(), std::string(RoomPanel::kCacheUsed) + "1"), 1)
        << "the file is read once, then the cache serves";
    // Slot 0 is checked because room 1's photo is the only one written in this test.
    EXPECT_NE(panel->spriteCache[0].sprite, nullptr);
}

TEST(RoomPanelTest, ThePreviewsNewPhotoIsShownOnceItHasBeenWritten) {
    ListRig rig;
    rig.d.Progress(3, {});
    WritePhoto(2, 4);
    rig.MakePanel();
    ASSERT_EQ(PictureWidth(rig.Row(2)->_conceptImage.Get()), 4);

    // The close button signals first and photographs the room right after.
    rig.d.bus->Fire(IConceptPreviewEvent::ConceptPreviewCloseButtonPressed{2});
    WritePhoto(2, 8);
    // Gives the panel frames in which to pick up the photo written after the signal.
    rig.d.world.RunFrames(2);
    EXPECT_EQ(PictureWidth(rig.Row(2)->_conceptImage.Get()), 8);
    EXPECT_EQ(rig.Row(1)->_conceptImage->sprite(), rig.d.holder->Concepts[0].FullImage.Get())
        << "room 1 has no photo";
}

TEST(RoomStageTest, TheRoomInProgressWaitsForTheFirstRoomToLoad) {
    ListRig rig;
    rig.d.Progress(1, {1, 0});
    rig.d.MakeLoader();
    // The loader exists but has not been woken, so the row is filled before any room is loaded.
    rig.MakePanel();
    RoomStage* row = rig.Row(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurrentState(), RoomStage::State::InProgress);
    // The state is known from the model at once, but the bar stays hidden because the quest total
    // depends on the loaded room.
    EXPECT_FALSE(row->_progressBarGroup->activeSelf());
    ASSERT_TRUE(rig.d.Wake());
    EXPECT_TRUE(row->_progressBarGroup->activeSelf());
    // Only the decided count is compared, since the total belongs to the shipped room.
    EXPECT_EQ(row->_progressBarText->text().substr(0, 2), "1/");
}

TEST(RoomStageTest, TheInProgressButtonSlidesToTheMapPage) {
    ListRig rig;
    // Bound before the panel is made, so the row's slide button can be injected with this pager.
    auto* pager = GameObject::Create("Pager")->AddComponent<SliderMenuController>();
    rig.d.container->Bind<SliderMenuController>().FromInstance(
        engine::Ref<SliderMenuController>(pager));
    std::vector<std::int32_t> targets;
    auto sub = pager->OnScreenStartSlide().Subscribe(
        [&](std::int32_t, std::int32_t target) { targets.push_back(target); });
    rig.MakePanel();
    rig.Row(1)->_slideDecorationButton->Press();
    // The 1 is the index of the page slid to; that the pressed row is also room 1 is a
    // coincidence.
    EXPECT_EQ(targets, std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace pev
