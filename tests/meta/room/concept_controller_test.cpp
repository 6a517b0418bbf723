/*
 * Checks what a room does as a whole: inspect mode, reset, preview, enabling all quests and the
 * test shortcut, then whether the room fits the camera and how quest pictures are mapped. RoomRig
 * loads a room from its number and a list with one stored variation per quest, where 0 means the
 * quest is still open. Results are read from the quests' material values, from the stored progress
 * in the model and from counted signals. Fades and coroutines advance only while a test runs the
 * rig's world, so the timing is exact.
 */
#include "meta/room/concept_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "meta/room/quest_material_property_blocker.h"
#include "meta/room/room_rig.h"
#include "platform/engine/camera.h"
#include "platform/engine/screen.h"

namespace pev {
namespace {

using Q = QuestVariationsController;
using Quests = std::vector<std::int32_t>;

TEST(ConceptController, InspectModeFiresItsTwoSignalsAndTheRoomNumberComesWithTheInstance) {
    test::RoomRig rig;
    auto* room = rig.Load(2, {});
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ConceptIndex(), 2);
    EXPECT_FALSE(room->OnInspect());
    EXPECT_EQ(rig.Count<IConceptEvents::DecorationInspectStarted>(), 0) << "no signal at load";
    room->SetOnInspect(true);
    EXPECT_TRUE(room->OnInspect());
    room->SetOnInspect(false);
    EXPECT_EQ(rig.Count<IConceptEvents::DecorationInspectStarted>(), 1);
    EXPECT_EQ(rig.Count<IConceptEvents::DecorationInspectCompleted>(), 1);
}

TEST(ConceptController, ResettingEmptiesEveryQuestAndClearsTheProgressOnlyWhenAsked) {
    test::RoomRig rig;
    // Quest 2 is stored with variation 3, so the checks on it below would fail if the reset left
    // the picture in place.
    auto* room = rig.Load(1, {1, 3, 0});
    rig.model->SetRewardClaimed(true);
    room->ResetConcept(false);
    EXPECT_EQ(rig.Value(rig.QuestAt(2), Q::kSubTexAlpha), 0.0f);
    EXPECT_EQ(rig.Blend(rig.QuestAt(2), 3), 0.0f);
    // With false only the picture is emptied and the stored list survives. With true the list goes
    // back to zeros and the claimed flag set above is cleared too.
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (Quests{1, 3, 0}));
    room->ResetConcept(true);
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (Quests{0, 0, 0}));
    EXPECT_FALSE(rig.model->RewardClaimed());
}

TEST(ConceptController, ThePreviewShowsTheRoomEmptyThenFadesInEachQuestThenCallsBack) {
    test::RoomRig rig;
    Quests all(11, 2);
    // Quest 5 gets a different variation from the rest, which shows that the preview uses each
    // quest's own stored value and not one value for the whole room.
    all[4] = 3;
    auto* room = rig.Load(1, all);
    int called = 0;
    room->StartCoroutine(room->PreviewConcept([&] { ++called; }));
    // No frame has run since the coroutine was started, so the reset must happen in its first
    // step, before the first wait.
    EXPECT_EQ(rig.Value(rig.QuestAt(11), Q::kSubTexAlpha), 0.0f) << "reset first";
    // 11 quests 0.2 s apart, then a last pause of 0.2 s.
    rig.world.RunSeconds(1.0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(rig.Value(rig.QuestAt(1), Q::kSubTexAlpha), 1.0f);
    EXPECT_EQ(rig.Value(rig.QuestAt(11), Q::kSubTexAlpha), 0.0f);
    // This brings the total to 2.6 s, past the 11 * 0.2 + 0.2 = 2.4 s that the preview takes. At
    // 1.0 s quest 1 had finished fading while quest 11 had not begun.
    rig.world.RunSeconds(1.6);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(rig.Blend(rig.QuestAt(5), 3), 1.0f);
    EXPECT_EQ(rig.Value(rig.QuestAt(11), Q::kSubTexAlpha), 1.0f);
    EXPECT_EQ(rig.QuestAt(11)->CurrentVariationIndex(), 2);
}

TEST(ConceptController, EnablingAllQuestsNeedsAListForEveryQuest) {
    test::RoomRig rig;
    // Room 2 has ten quests, so this list has exactly one entry for each.
    auto* room = rig.Load(2, Quests(10, 1));
    room->EnableAllQuests();
    EXPECT_EQ(rig.Blend(rig.QuestAt(10), 1), 1.0f);

    // Two entries are too few for room 3. The call must throw instead of treating the absent
    // entries as open quests.
    auto* shorter = rig.Load(3, {1, 1});
    EXPECT_THROW(shorter->EnableAllQuests(), std::out_of_range);
}

TEST(ConceptController, TheTestShortcutDecoratesTheFirstOpenQuestUntilNoneIsLeft) {
    test::RoomRig rig;
    // Quest 1 is skipped because it already has a variation. Quest 2 is the first with 0 and gets
    // variation 1.
    auto* room = rig.Load(1, {2, 0, 0});
    room->EnableQuestDirectly();
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (Quests{2, 1, 0}));
    EXPECT_EQ(rig.Blend(rig.QuestAt(2), 1), 1.0f);
    EXPECT_EQ(room->LastCompletedQuestIndex(), 2);
    room->EnableQuestDirectly();
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (Quests{2, 1, 1}));
    // After two calls the list {2, 1, 1} holds no zero. What counts as open is decided by the
    // three stored entries, not by the eleven quests of the room, so this call only logs.
    room->EnableQuestDirectly();
    EXPECT_TRUE(rig.log.ContainsExact("All quests are already completed"));
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (Quests{2, 1, 1}));
}

TEST(ConceptController, TheFirstRoomLiesInsideTheMapCamerasView) {
    test::RoomRig rig;
    engine::Screen::SetResolution(1080, 1920);
    auto* camera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the height of the view in world units. At 1080 x 1920 the half
    // width is 5.7735 * 1080 / 1920, about 3.25.
    camera->SetOrthographicSize(5.7735f);
    auto* room = rig.Load(1, {});
    for (const auto& [quest, controller] : room->QuestObjects()) {
        SCOPED_TRACE(quest->name());
        // The quest's corners, half its scaled size around it.
        const auto centre = controller->transform()->position();
        // The x scale serves for both directions, so each quest is treated as a square around its
        // centre.
        const float half = controller->transform()->lossyScale().x / 2.0f;
        for (const float dx : {-half, half}) {
            for (const float dy : {-half, half}) {
                const auto v = camera->WorldToViewportPoint({centre.x + dx, centre.y + dy, 10.0f});
                EXPECT_GE(v.x, 0.0f);
                EXPECT_LE(v.x, 1.0f);
                EXPECT_GE(v.y, 0.0f);
                EXPECT_LE(v.y, 1.0f);
                EXPECT_GT(v.z, 0.0f) << "in front of the camera";
            }
        }
    }
}

TEST(QuestMaterialPropertyBlocker, LaterPicturesAreMappedOntoTheFirstOnesPlace) {
    test::EngineWorld world;
    engine::Texture2D sheet(400, 200);
    engine::Texture2D other(100, 100);
    auto first = engine::Sprite::Create(&sheet, {100, 50, 100, 100}, {0.5f, 0.5f}, 100);
    auto second = engine::Sprite::Create(&other, {20, 10, 50, 50}, {0.5f, 0.5f}, 100);
    // Tiling: the first sheet's size over this sheet's; offset of the picture in its sheet,
    // less the first picture's offset scaled by the tiling.
    const auto st = QuestMaterialPropertyBlocker::TilingOffset(*second, *first);
    // The tiling is 400 / 100 = 4 and 200 / 100 = 2. The first picture starts at 100 / 400 = 50 /
    // 200 = 0.25 of its sheet and the second at 0.2 and 0.1, which gives offsets of 0.2 - 1.0 =
    // -0.8 and 0.1 - 0.5 = -0.4.
    EXPECT_FLOAT_EQ(st.x, 4.0f);
    EXPECT_FLOAT_EQ(st.y, 2.0f);
    EXPECT_FLOAT_EQ(st.z, 0.2f - 4.0f * 0.25f);
    EXPECT_FLOAT_EQ(st.w, 0.1f - 2.0f * 0.25f);

    auto* object = engine::GameObject::Create("Quest");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* blocker = object->AddComponent<QuestMaterialPropertyBlocker>();
    blocker->Texture1 = engine::Ref<engine::Sprite>(first.get());
    blocker->Texture2 = engine::Ref<engine::Sprite>(second.get());
    blocker->UVRotation = 30.0f;
    blocker->UVScale = 1.5f;
    // The fields were set after the component was added, so a frame has to run before the
    // renderer's block is read.
    world.RunFrame();
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_TextureA"), &sheet);
    EXPECT_EQ(block.GetTexture("_TextureB"), &other);
    // The first picture is the reference for the mapping, so it gets no tiling vector of its own.
    EXPECT_FALSE(block.values().HasVector(engine::Shader::PropertyToID("_TextureA_ST")));
    EXPECT_FLOAT_EQ(block.GetVector("_TextureB_ST").x, 4.0f);
    EXPECT_FLOAT_EQ(block.GetFloat("UVRotation"), 30.0f);
    EXPECT_FLOAT_EQ(block.GetFloat("UVScale"), 1.5f);
}

}  // namespace
}  // namespace pev
