/*
 * Opens the preview of an earlier room and checks what it shows, what it writes to the player's
 * progress and which events it raises. The room number travels through a data carrier bound under
 * an id, which the controller reads and resets when it starts. The model's change notices are
 * counted, which separates values merely set in the list from values saved at once. The last test
 * adds the decoration views, which follow the inspection of a quest through events on the bus.
 */
#include "meta/preview/concept_preview_controller.h"

#include <gtest/gtest.h>

#include "foundation/data_carrier/data_carrier_ids.h"
#include "meta/preview/decoration_preview_views.h"
#include "meta/screen/screen_rig.h"

namespace pev {
namespace {

using Carrier = DataCarrier<std::int32_t>;

class ConceptPreviewTest : public ::testing::Test {
  protected:
    // The carrier is bound before any controller is created, since the controller receives it by
    // injection.
    ConceptPreviewTest() {
        rig.container->Bind<Carrier>()
            .WithId(DataCarrierIds::ConceptPreviewIndexId)
            .FromInstance(carrier);
        saves =
            rig.model->OnChanged([this](ConceptDataModel&, const ConceptDataModel&) { ++changes; });
    }
    // The preview of `room`, started.
    ConceptPreviewController* Preview(int room) {
        // The room must be in the carrier before the controller starts. The object stays inactive
        // while the component is created and bound, so its start comes after both, in the frame
        // run below.
        carrier->SetData(room);
        auto* object = engine::GameObject::Create("ConceptPreview");
        object->SetActive(false);
        preview = rig.container->InstantiateComponent<ConceptPreviewController>(*object);
        // Bound by hand so that views created later by the container can receive this controller.
        rig.container->Bind<ConceptPreviewController>().FromInstance(
            engine::Ref<ConceptPreviewController>(preview));
        object->SetActive(true);
        rig.world.RunFrame();
        return preview;
    }
    // Returns a copy, so a list taken earlier does not follow later changes. Rooms count from 1.
    std::vector<std::int32_t> List(int room) const {
        return rig.model->Concepts().at(static_cast<std::size_t>(room - 1)).List;
    }
    // Looks up the quest in the shipped room asset by its number, counted from 1, and asks the
    // controller for its counterpart in the room on show. It needs a preview whose room has
    // loaded.
    QuestVariationsController* Quest(int number) const {
        auto* shipped = engine::AssetLibrary::Instance().Load<Concept>(
            test::RoomRig::ConceptKey(preview->GetCurrentConceptIndex()));
        return preview->ConceptController()->QuestObject(
            shipped->Quests.at(static_cast<std::size_t>(number - 1)).Get());
    }

    test::ScreenRig rig;
    std::shared_ptr<Carrier> carrier = std::make_shared<Carrier>();
    ConceptPreviewController* preview = nullptr;
    int changes = 0;
    Subscription saves;
};

TEST_F(ConceptPreviewTest, AnEarlierRoomOpensFullyDecoratedAndItsOpenQuestsTakeTheFirstVariation) {
    rig.Progress(3, {0});
    // Room 2 becomes {1, 0, 2, 1, ...}: quest 2 is open and quest 3 has its second variation. The
    // preview must turn just the 0 into 1 and leave the 2 alone.
    std::vector<std::int32_t> room2(10, 1);
    room2[1] = 0;
    room2[2] = 2;
    for (std::size_t i = 0; i < room2.size(); ++i)
        rig.model->ChangeQuestVariation(2, static_cast<std::int32_t>(i + 1), room2[i]);
    // Taken after the setup, whose own changes would otherwise be counted.
    const int changesBefore = changes;
    Preview(2);
    ASSERT_NE(preview->ConceptController(), nullptr);
    EXPECT_EQ(preview->GetCurrentConceptIndex(), 2);
    EXPECT_EQ(preview->ConceptController()->ConceptIndex(), 2);
    EXPECT_EQ(Quest(1)->CurrentVariationIndex(), 1);
    EXPECT_EQ(Quest(2)->CurrentVariationIndex(), 1);
    EXPECT_EQ(Quest(3)->CurrentVariationIndex(), 2);
    const std::vector<std::int32_t> list = List(2);
    EXPECT_EQ((std::vector<std::int32_t>(list.begin(), list.begin() + 3)),
              (std::vector<std::int32_t>{1, 1, 2}));
    EXPECT_EQ(changes, changesBefore) << "the open quest's 1 is saved with the next change";
    EXPECT_EQ(carrier->Data, 0) << "the carrier is reset";
    EXPECT_EQ(rig.Count<IConceptPreviewEvent::ConceptPreviewStarted>(), 1);
}

TEST_F(ConceptPreviewTest, AShortListIsExtendedWithTheFirstVariationAndSavedAtOnce) {
    rig.Progress(2, {2, 2, 2});
    // Moves the player on, which makes room 2 an earlier room with a list that is too short.
    rig.model->SetCurrentConcept(3);
    const int changesBefore = changes;
    Preview(2);
    // Three stored values for ten quests leave seven to add; all seven arrive in one change, not
    // one change each.
    EXPECT_EQ(changes, changesBefore + 1);
    const std::vector<std::int32_t> expected = {2, 2, 2, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(List(2), expected);
    EXPECT_EQ(Quest(10)->CurrentVariationIndex(), 1);
}

TEST_F(ConceptPreviewTest, AMissingRoomRaisesItsNamedErrorAndShowsNothing) {
    rig.Progress(2, {0});
    // Without its key the room cannot be loaded, so there is no room controller and no started
    // event.
    rig.scripted->RemoveKey("room2");
    Preview(2);
    EXPECT_EQ(preview->ConceptController(), nullptr);
    EXPECT_TRUE(rig.log.Contains("Concept with index (2) not found! Error Message: "));
    EXPECT_EQ(rig.Count<IConceptPreviewEvent::ConceptPreviewStarted>(), 0);
}

TEST_F(ConceptPreviewTest, ThePreviewBarBlockerAndRoutineFollowTheInspection) {
    rig.Progress(3, {0});
    Preview(2);
    auto* root = engine::GameObject::CreateUI("Decoration");
    auto* barGroup = engine::GameObject::CreateUI("QuestBar", root->transform());
    // Starts hidden, so that its appearance below can be credited to the inspection.
    barGroup->SetActive(false);
    auto* share = engine::GameObject::CreateUI("ShareButton", root->transform());
    auto* close = engine::GameObject::CreateUI("CloseButton", root->transform());
    auto* bar = rig.container->InstantiateComponent<DecorationPreviewBarUIController>(*root);
    // The view fields are filled by hand and must be set before the frame below starts the views.
    bar->_barGroup = barGroup;
    bar->_shareButton = share;
    bar->_closeButton = close;
    auto* tap = engine::GameObject::CreateUI("RoomTapButton", root->transform());
    // The blocker works on the image of its own object: raycasts are off during the inspection and
    // return when it is completed.
    auto* image = tap->AddComponent<engine::Image>();
    rig.container->InstantiateComponent<DecorationPreviewBlockerRaycastController>(*tap);
    auto* complete =
        rig.container->InstantiateComponent<DecorationPreviewCompleteSequenceController>(*root);
    complete->selectionBar = barGroup;
    complete->_shareButton = share;
    complete->_closeButton = close;
    rig.world.RunFrame();

    auto* quest = Quest(4);
    quest->PreviewInspectQuest();
    EXPECT_TRUE(barGroup->activeSelf());
    EXPECT_FALSE(share->activeSelf());
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(image->raycastTarget());
    quest->ChangeEnableVariationWithAnimation(3);
    rig.world.RunSeconds(0.5);
    // The bar and the buttons switch back at once, but the completed event follows later. It has
    // not been raised after 0.9 seconds and has been after 0.9 + 0.2 = 1.1 seconds.
    complete->CompleteRoutine();
    EXPECT_FALSE(barGroup->activeSelf());
    EXPECT_TRUE(share->activeSelf());
    EXPECT_TRUE(close->activeSelf());
    rig.world.RunSeconds(0.9);
    EXPECT_EQ(rig.Count<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(), 0);
    rig.world.RunSeconds(0.2);
    EXPECT_EQ(rig.Count<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(), 1);
    EXPECT_TRUE(image->raycastTarget());
    // Index 3 is quest 4, which now holds the variation 3 chosen above.
    EXPECT_EQ(List(2)[3], 3);

    // Their subscriptions end with them.
    const auto before =
        rig.bus->SubscriberCount<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>();
    // Destroying the root takes its children along, including the tap button with the blocker. The
    // frame afterwards lets the destruction take effect; exactly two subscriptions to the started
    // event must then be gone.
    engine::Object::Destroy(root);
    rig.world.RunFrame();
    EXPECT_EQ(rig.bus->SubscriberCount<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(),
              before - 2);
}

}  // namespace
}  // namespace pev
