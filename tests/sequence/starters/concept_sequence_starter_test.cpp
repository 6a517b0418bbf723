#include "sequence/starters/concept_sequence_starter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/dialogue/dialogue_rig.h"
#include "sequence/chain_probe.h"

namespace pev {
namespace {

using test::ChainProbe;

constexpr int kRoomQuests = 11;  // the shipped room 1
constexpr const char* kComplete = ConceptSequenceStarter::kConceptCompleteSequence;
constexpr const char* kDialogue = ConceptSequenceStarter::kDialogMetaRewardSequence;

// Room 1 on the map with `done` of its quests decorated, a dialogue and a meta reward at
// its progress point when asked, and a starter whose chains are one probe each.
struct StarterScene {
    StarterScene(int done, bool dialogue, bool metaReward) {
        std::vector<std::int32_t> stored(kRoomQuests, 0);
        for (int i = 0; i < done; ++i) stored[static_cast<std::size_t>(i)] = 1;
        loaded = d.Room(1, stored);
        if (!loaded) return;
        const std::string key =
            DialogueDatabase::Key(1, d.rig.LoadedRoom()->LastCompletedQuestIndex());
        if (dialogue) d.Dialogue(key, {{"Mia", "DLG_" + key, "Hello"}});
        rewards = std::make_shared<MetaRewardController>(
            d.rig.player,
            std::make_shared<test::FixedMetaRewards>(metaReward ? std::vector<std::string>{key}
                                                                : std::vector<std::string>{}));
        starter = engine::GameObject::Create("ConceptArea")->AddComponent<ConceptSequenceStarter>();
        starter->conceptCompleteSequenceElements = {test::Group({complete})};
        starter->_questCompleteSequenceElements = {test::Group({dialogueProbe})};
        starter->Construct(
            engine::Ref<ConceptLoader>(d.rig.loader), d.rig.model, rewards,
            std::make_shared<DialogueChecker>(engine::Ref<DialogueDatabase>(&d.database)),
            d.rig.bus, d.rig.tutorials);
        inspectEnded = d.rig.bus->Subscribe<IConceptEvents::DecorationInspectCompleted>(
            [this] { ++inspectsEnded; });
    }
    // The room's last open quest placed in the progress, as its confirm does.
    void PlaceLastQuest() { d.rig.model->ChangeQuestVariation(1, kRoomQuests, 1); }
    void Placed(bool isNewQuest) {
        d.rig.bus->Fire(IConceptEvents::QuestInspectCompleted{kRoomQuests, isNewQuest});
    }

    test::DialogueRig d;
    bool loaded = false;
    std::shared_ptr<MetaRewardController> rewards;
    ConceptSequenceStarter* starter = nullptr;
    // Both chains wait in their first element, as a screen would.
    ChainProbe* complete = ChainProbe::Create("Celebration", SequenceActions::Blank);
    ChainProbe* dialogueProbe = ChainProbe::Create("Dialogue", SequenceActions::Blank);
    Subscription inspectEnded;
    int inspectsEnded = 0;
};

TEST(ConceptSequenceStarterTest, BeforeAnyChainItsManagerIsIdle) {
    StarterScene scene(10, false, false);
    ASSERT_TRUE(scene.loaded);
    EXPECT_FALSE(scene.starter->sequenceManager().IsSequencePlaying());
    EXPECT_TRUE(scene.starter->sequenceManager().ToBeExecutedSequenceElements().empty());
}

// Which chain a placement or a room start leads to.
TEST(ConceptSequenceStarterTest, ThePlacementDecidesTheChain) {
    enum class Then { Nothing, Complete, Dialogue };
    struct Case {
        const char* name;
        int done;             // quests decorated when the room loads
        bool placeLast;       // the last open quest placed before the signal
        bool chainPlaying;    // this starter's room chain still waits from an earlier run
        bool roomNotCurrent;  // the progress has moved on to room 2
        bool rewardClaimed;
        bool tutorialShown;  // "Decoration" among the shown tutorials
        bool isNewQuest;
        bool dialogue;    // a dialogue at the room's progress point
        bool metaReward;  // a meta reward at the room's progress point
        bool roomStart;   // CheckForDialogSequence instead of a placement
        Then then;
    };
    const Case cases[] = {
        {"last quest of the current room", 10, true, false, false, false, false, true, false, false,
         false, Then::Complete},
        {"while its room chain plays", 10, true, true, false, false, true, true, true, false, false,
         Then::Dialogue},
        {"loaded room is not the current room", 10, true, false, true, false, true, true, true,
         false, false, Then::Dialogue},
        {"reward already claimed", 10, true, false, false, true, true, true, true, false, false,
         Then::Dialogue},
        {"before the decoration tutorial", 9, false, false, false, false, false, true, true, true,
         false, Then::Nothing},
        {"a variation changed", 9, false, false, false, false, true, false, true, true, false,
         Then::Nothing},
        {"meta reward without dialogue", 9, false, false, false, false, true, true, false, true,
         false, Then::Dialogue},
        {"neither dialogue nor reward", 9, false, false, false, false, true, true, false, false,
         false, Then::Nothing},
        {"room start with an opening dialogue", 0, false, false, false, false, false, false, true,
         false, true, Then::Dialogue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarterScene scene(c.done, c.dialogue, c.metaReward);
        ASSERT_TRUE(scene.loaded);
        auto& model = *scene.d.rig.model;
        if (c.placeLast) scene.PlaceLastQuest();
        if (c.chainPlaying) {
            scene.Placed(true);
            ASSERT_EQ(scene.complete->starts, 1);
            scene.complete->starts = 0;
            scene.inspectsEnded = 0;
        }
        if (c.roomNotCurrent) {
            model.SetCurrentConcept(2);
            model.FillQuestList(2, 3, 1);
        }
        model.SetRewardClaimed(c.rewardClaimed);
        if (c.tutorialShown) scene.d.rig.tutorials->ShownTutorialsAdd("Decoration");

        if (c.roomStart)
            scene.d.rig.bus->Fire<IConceptEvents::CheckForDialogSequence>();
        else
            scene.Placed(c.isNewQuest);

        const auto& manager = scene.starter->sequenceManager();
        EXPECT_EQ(scene.complete->starts, c.then == Then::Complete ? 1 : 0);
        EXPECT_EQ(scene.dialogueProbe->starts, c.then == Then::Dialogue ? 1 : 0);
        EXPECT_EQ(scene.inspectsEnded, c.then == Then::Complete ? 1 : 0);
        if (c.then == Then::Complete) {
            EXPECT_FALSE(scene.d.rig.LoadedRoom()->OnInspect());
            EXPECT_EQ(manager.Name(), kComplete);
        }
        if (c.then == Then::Dialogue) {
            EXPECT_EQ(manager.Name(), kDialogue);
        }
        if (c.then != Then::Nothing) {
            EXPECT_TRUE(manager.IsSequencePlaying());
        }
    }
}

// A group's counter is left at its limit by the chain before; the next chain starts the
// group afresh, so the alternative behind a "no action" is offered.
TEST(ConceptSequenceStarterTest, EachDialogueChainOffersTheAlternativesAgain) {
    StarterScene scene(0, true, false);
    ASSERT_TRUE(scene.loaded);
    auto* starter = scene.starter;
    auto* first = ChainProbe::Create("A", SequenceActions::Complete);
    auto* second = ChainProbe::Create("B", SequenceActions::Complete);
    starter->_questCompleteSequenceElements = {test::Group({first, second})};

    starter->StartDialogueSequence();
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    EXPECT_FALSE(starter->sequenceManager().IsSequencePlaying());

    first->answer = SequenceActions::NoAction;
    scene.d.rig.bus->Fire<IConceptEvents::CheckForDialogSequence>();
    EXPECT_EQ(first->starts, 2);
    EXPECT_EQ(second->starts, 1);
    EXPECT_FALSE(starter->sequenceManager().IsSequencePlaying());
}

TEST(ConceptSequenceStarterTest, ADestroyedStarterHearsNoMoreSignals) {
    StarterScene scene(10, false, false);
    ASSERT_TRUE(scene.loaded);
    engine::Object::Destroy(scene.starter->gameObject());
    scene.d.RunUntil([] { return false; }, 2);
    scene.PlaceLastQuest();
    scene.Placed(true);
    EXPECT_EQ(scene.complete->starts, 0);
    EXPECT_EQ(scene.inspectsEnded, 0);
}

}  // namespace
}  // namespace pev
