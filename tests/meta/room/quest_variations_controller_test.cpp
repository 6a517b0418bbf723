/*
 * Checks a single quest through its whole life: showing its stored variation, being inspected,
 * cross-fading, cancelling, confirming, playing its particles and showing its pin. Each test loads
 * a room with a list of stored variations and then reads the quest's material. Blend gives the
 * weight of one variation and kSubTexAlpha the strength of the picture as a whole. The usual order
 * is InspectQuest, then ChangeEnableVariationWithAnimation, then either ResetVariations to cancel
 * or CompleteQuestVariationSelect and CompleteQuestInspect to confirm. Fades need running time, so
 * most checks follow a call to Settle.
 */
#include "meta/room/quest_variations_controller.h"

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_names.h"
#include "meta/room/pin_object_ui_controller.h"
#include "meta/room/room_rig.h"

namespace pev {
namespace {

using Q = QuestVariationsController;

class QuestVariationsTest : public ::testing::Test {
  protected:
    // Long enough for any fade of the shipped rooms (0.2 s) to end.
    void Settle() { rig.world.RunSeconds(0.5); }

    test::RoomRig rig;
};

TEST_F(QuestVariationsTest, ALoadedRoomShowsItsStoredVariationsAndCountsThem) {
    ASSERT_NE(rig.Load(1, {2, 0, 1}), nullptr);
    auto* first = rig.QuestAt(1);
    auto* second = rig.QuestAt(2);
    auto* third = rig.QuestAt(3);
    EXPECT_EQ(rig.Blend(first, 2), 1.0f);
    EXPECT_EQ(rig.Value(first, Q::kSubTexAlpha), 1.0f);
    EXPECT_EQ(first->CurrentVariationIndex(), 2);
    EXPECT_TRUE(first->IsQuestCompleted());
    EXPECT_EQ(rig.Value(second, Q::kSubTexAlpha), 0.0f);
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(rig.Blend(second, v), 0.0f);
    EXPECT_FALSE(second->IsQuestCompleted());
    EXPECT_EQ(rig.Blend(third, 1), 1.0f);
    // This is a count of decorated quests, not the position of the last one: {2, 0, 1} gives 2
    // although quest 3 is decorated.
    EXPECT_EQ(rig.room->LastCompletedQuestIndex(), 2);
    EXPECT_EQ(rig.room->ConceptIndex(), 1);
    // The shared material asset is never changed.
    const auto* asset = engine::AssetLibrary::Instance().Load<engine::Material>(
        "decoration/rooms/QuestVariationMaterial");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(first->QuestMaterial(), asset);
    EXPECT_EQ(asset->GetFloat(Q::kSubTexAlpha), 0.0f);
}

TEST_F(QuestVariationsTest, AStoredListLongerThanTheRoomIsLoggedPerPositionAndTheRestApplies) {
    // Room 1 has eleven quests, so thirteen entries leave two over, at positions 11 and 12 counted
    // from 0. Each is logged, and the first eleven still apply and are counted.
    std::vector<std::int32_t> stored(13, 1);
    ASSERT_NE(rig.Load(1, stored), nullptr);
    EXPECT_EQ(rig.room->LastCompletedQuestIndex(), 11);
    EXPECT_EQ(rig.log.Count(engine::LogType::Exception), 2);
    EXPECT_TRUE(rig.log.Contains("Concept Index: 1, Index: 11. "));
    EXPECT_TRUE(rig.log.Contains("Concept Index: 1, Index: 12. "));
}

TEST_F(QuestVariationsTest, InspectingAnOpenQuestPreviewsCrossFadesAndCancelsToEmpty) {
    rig.Load(1, {0, 0});
    auto* quest = rig.QuestAt(2);
    quest->InspectQuest(0);
    EXPECT_EQ(rig.room->OnInspectQuestVariationsController(), quest);
    EXPECT_EQ(rig.Count<IConceptEvents::QuestInspectStarted>(), 1);
    Settle();
    // An open quest is shown faintly, at 0.2, while no variation has been chosen. Choosing one
    // raises this to 1.
    EXPECT_FLOAT_EQ(rig.Value(quest, Q::kSubTexAlpha), 0.2f);

    quest->ChangeEnableVariationWithAnimation(3);
    // Half of the 0.2 s fade, so the blend must lie strictly between 0 and 1.
    rig.world.RunSeconds(0.1);
    EXPECT_TRUE(quest->IsAnimationPlaying());
    EXPECT_GT(rig.Blend(quest, 3), 0.0f);
    EXPECT_LT(rig.Blend(quest, 3), 1.0f);
    Settle();
    EXPECT_FLOAT_EQ(rig.Value(quest, Q::kSubTexAlpha), 1.0f);
    EXPECT_FLOAT_EQ(rig.Blend(quest, 3), 1.0f);
    EXPECT_EQ(quest->CurrentVariationIndex(), 3);

    // Down to a lower variation: it is in place at once and the top one fades away.
    quest->ChangeEnableVariationWithAnimation(1);
    EXPECT_EQ(rig.Blend(quest, 1), 1.0f);
    EXPECT_EQ(rig.Blend(quest, 3), 1.0f);
    Settle();
    EXPECT_EQ(rig.Blend(quest, 3), 0.0f);
    EXPECT_EQ(rig.Blend(quest, 1), 1.0f);
    EXPECT_EQ(quest->CurrentVariationIndex(), 1);

    quest->ResetVariations();
    EXPECT_EQ(quest->CurrentVariationIndex(), 0);
    // No time has run since the reset, so every float of the material must already be 0. The reset
    // of an open quest does not fade.
    for (const auto& [id, value] : quest->QuestMaterial()->values().floats())
        EXPECT_EQ(value, 0.0f) << engine::Shader::PropertyName(id);
    Settle();
    EXPECT_EQ(rig.Value(quest, Q::kSubTexAlpha), 0.0f) << "no fade comes back after the reset";
}

TEST_F(QuestVariationsTest, CancellingOnADecoratedQuestCrossFadesBackToItsVariation) {
    rig.Load(1, {0, 2});
    auto* quest = rig.QuestAt(2);
    quest->InspectQuest(0);
    EXPECT_EQ(rig.Value(quest, Q::kSubTexAlpha), 1.0f) << "a decorated quest shows no preview";
    quest->ChangeEnableVariationWithAnimation(3);
    Settle();
    EXPECT_EQ(rig.Blend(quest, 2), 0.0f);
    EXPECT_EQ(rig.Blend(quest, 3), 1.0f);

    quest->ResetVariations();
    // Variation 2 lies below 3, so it is back at full weight at once and only 3 has to fade out.
    // The quest is never seen empty on the way back.
    EXPECT_EQ(rig.Blend(quest, 2), 1.0f);
    Settle();
    EXPECT_EQ(quest->CurrentVariationIndex(), 2);
    EXPECT_EQ(rig.Blend(quest, 2), 1.0f);
    EXPECT_EQ(rig.Blend(quest, 3), 0.0f);
    EXPECT_EQ(rig.Value(quest, Q::kSubTexAlpha), 1.0f);
}

TEST_F(QuestVariationsTest, ASecondCrossFadeDuringOneIsIgnored) {
    rig.Load(1, {0});
    auto* quest = rig.QuestAt(1);
    quest->InspectQuest(0);
    quest->ChangeEnableVariationWithAnimation(3);
    rig.world.RunSeconds(0.1);
    // The fade to 3 is only half done. This request is dropped and not queued, so the quest still
    // ends on 3 after Settle.
    quest->ChangeEnableVariationWithAnimation(2);
    Settle();
    EXPECT_EQ(quest->CurrentVariationIndex(), 3);
    EXPECT_EQ(rig.Blend(quest, 2), 0.0f);
    EXPECT_EQ(rig.Blend(quest, 3), 1.0f);
    // Once it has ended the next one runs.
    quest->ChangeEnableVariationWithAnimation(2);
    Settle();
    EXPECT_EQ(quest->CurrentVariationIndex(), 2);
}

TEST_F(QuestVariationsTest, ConfirmingStoresTheVariationCountsANewQuestOnceAndEndsTheInspection) {
    rig.Load(1, {1, 0, 0});
    rig.room->SetOnInspect(true);
    auto* quest = rig.QuestAt(3);
    // The inspection opens with variation 2 already chosen, so no cross-fade is needed before
    // confirming.
    quest->InspectQuest(2);
    Settle();
    quest->CompleteQuestVariationSelect();
    // Selecting only stores the result: entry 3 becomes 2 and the count rises from 1 to 2. The
    // completion signal comes later, from CompleteQuestInspect.
    EXPECT_EQ(rig.model->CurrentCompletedQuests(), (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_EQ(rig.room->LastCompletedQuestIndex(), 2);

    // SetOnInspect(true) has already fired this signal, so the check compares against a count
    // taken here instead of a fixed number.
    const int started = rig.Count<IConceptEvents::DecorationInspectStarted>();
    quest->CompleteQuestInspect(true);
    ASSERT_EQ(rig.completed.size(), 1u);
    EXPECT_EQ(rig.completed[0].QuestIndex, 3);
    EXPECT_TRUE(rig.completed[0].IsNewQuest);
    EXPECT_EQ(rig.Count<IConceptEvents::DecorationInspectStarted>(), started + 1)
        << "decoration mode goes on";

    // A decorated quest is not counted again.
    auto* decorated = rig.QuestAt(1);
    decorated->InspectQuest(0);
    decorated->ChangeEnableVariationWithAnimation(3);
    Settle();
    decorated->CompleteQuestVariationSelect();
    EXPECT_EQ(rig.room->LastCompletedQuestIndex(), 2);
    EXPECT_EQ(rig.model->CurrentCompletedQuests()[0], 3);

    rig.room->SetOnInspect(false);
    // Taken after SetOnInspect(false), which fires the same signal itself. The one more expected
    // below therefore comes from ending the inspection outside decoration mode.
    const int ended = rig.Count<IConceptEvents::DecorationInspectCompleted>();
    decorated->CompleteQuestInspect(false);
    EXPECT_EQ(rig.Count<IConceptEvents::DecorationInspectCompleted>(), ended + 1);
    EXPECT_FALSE(rig.completed.back().IsNewQuest);
}

TEST_F(QuestVariationsTest, ANewQuestsTrailArrivesThenTheCallbackRunsAndTheTargetPulses) {
    rig.Load(1, {0});
    auto* quest = rig.QuestAt(1);
    int called = 0;
    // The checks that follow run before any frame, so the burst, the sound, the completed state
    // and the active trail must all come from the first step of the sequence.
    rig.room->StartCoroutine(quest->ParticleSequence([&] { ++called; }));
    EXPECT_TRUE(quest->_particle->isPlaying());
    EXPECT_EQ(rig.audio->played,
              (std::vector<std::string>{"ConceptSounds/conceptCharacterAppearSound"}));
    EXPECT_TRUE(quest->IsQuestCompleted());
    EXPECT_TRUE(quest->_tailParticle->gameObject()->activeSelf());

    rig.world.RunSeconds(0.7);
    EXPECT_EQ(called, 0);
    // The callback has not run at 0.7 s but has at 0.85 s, so the trail arrives between the two.
    // Its position is then compared with the end point (2, 5).
    rig.world.RunSeconds(0.15);
    EXPECT_EQ(called, 1);
    const auto trail = quest->_tailParticle->transform()->position();
    EXPECT_NEAR(trail.x, 2.0f, 1e-3f);
    EXPECT_NEAR(trail.y, 5.0f, 1e-3f);

    // At 1.05 s the target is enlarged, and by 1.55 s it is back at exactly 1. The callback must
    // not run a second time during the pulse.
    rig.world.RunSeconds(0.2);
    EXPECT_GT(rig.target->transform()->localScale().x, 1.05f);
    rig.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.target->transform()->localScale().x, 1.0f);
    EXPECT_EQ(called, 1);
}

TEST_F(QuestVariationsTest, ADecoratedQuestEndsAfterTheBurstAndTheSoundWithoutTheCallback) {
    rig.Load(1, {2});
    auto* quest = rig.QuestAt(1);
    int called = 0;
    rig.room->StartCoroutine(quest->ParticleSequence([&] { ++called; }));
    EXPECT_TRUE(quest->_particle->isPlaying());
    EXPECT_EQ(rig.audio->played.size(), 1u);
    EXPECT_FALSE(quest->_tailParticle->gameObject()->activeSelf());
    // Well past the 0.85 s by which a new quest has called back, so a callback that was merely
    // late would show up here.
    rig.world.RunSeconds(1.5);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(rig.target->transform()->localScale().x, 1.0f);
}

TEST_F(QuestVariationsTest, ThePinShowsTheGreenCircleOnlyWhenTheStarsCoverThePrice) {
    rig.Load(3, {0, 0, 0});
    auto* quest = rig.QuestAt(3);
    ASSERT_EQ(quest->Quest()->RequiredStar, 3);
    auto* pin = quest->GetComponent<PinObjectUIController>();
    ASSERT_NE(pin, nullptr);
    struct Case {
        std::int64_t stars;
        bool circle;
    };
    // The price is 3, so having exactly 3 stars is enough and 2 is not. In both cases the pin
    // itself appears; only the circle differs.
    for (const Case& c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.stars);
        // The whole consumable data is replaced, so the second case has 2 stars and not the sum of
        // both.
        rig.player->SetConsumableData(ConsumableData{{ConsumableNames::MetaCurrency, c.stars}});
        rig.bus->Fire(IConceptEvents::DecorationInspectStarted{});
        EXPECT_TRUE(pin->_pinObject->activeSelf());
        EXPECT_EQ(pin->_greenCircle->activeSelf(), c.circle);
        rig.bus->Fire(IConceptEvents::QuestInspectStarted{});
        EXPECT_FALSE(pin->_pinObject->activeSelf());
        EXPECT_FALSE(pin->_greenCircle->activeSelf());
    }
    // A decorated quest gets no pin.
    auto* decorated = rig.QuestAt(1);
    // Quest 1 was loaded open and is decorated only now, so the pin has to judge the quest when
    // the signal arrives, not when the room is loaded.
    decorated->EnableTexture(1);
    rig.bus->Fire(IConceptPreviewEvent::ConceptPreviewStarted{});
    EXPECT_FALSE(decorated->GetComponent<PinObjectUIController>()->_pinObject->activeSelf());
}

}  // namespace
}  // namespace pev
