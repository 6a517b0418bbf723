// The quest chain's meta reward: paid once per quest (a replayed chain or a second start pays
// nothing), and flown only when this run paid it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "meta/rewards/meta_reward_grant.h"
#include "meta/screen/screen_rig.h"
#include "reward_features/meta_reward/meta_reward_elements.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {
namespace {

using Reports = std::vector<SequenceActions>;
constexpr auto kComplete = SequenceActions::Complete;
constexpr auto kNoAction = SequenceActions::NoAction;

// One reward under `key`: `amount` of `item`.
class OneMetaReward : public MetaRewardInitializer {
  public:
    OneMetaReward(const std::string& key, const std::string& item, int amount)
        : MetaRewardInitializer(
              PathData(kPersistentFileName, kRemoteConfigKey, kResourcesFilePath)) {
        json::Json doc = {{"_version", 1},
                          {"RewardDict",
                           {{"keyData", {key}},
                            {"valueData",
                             {{{"ConsumableItems",
                                {{{"_name", item}, {"_amount", amount}, {"_maxCount", -1}}}}}}}}}};
        auto data = std::make_shared<MetaRewardData>();
        static_cast<void>(json::FromJson(doc, *data));
        SetCurrentData(std::move(data));
    }
};

// A chest flight that records what it was given and lands when the test says.
class MetaChestFlight : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        ++starts;
        flown = data.Copy();
        this->source = source;
        landing = onEnded;
    }
    int starts = 0;
    ConsumableData flown;
    std::string source;
    EndAction landing;
};

std::int64_t AmountOf(PlayerData& player, const std::string& name) {
    auto item = player.ConsumableData().Item(name);
    return item ? item->Amount() : 0;
}

class MetaRewardElementsTest : public ::testing::Test {
  protected:
    // Room `room` shown with its first `done` quests decorated (so the load finds them paid or
    // pays them); the table holds `key`.
    void Show(int room, int done, const std::string& key, const std::string& item, int amount) {
        reports.clear();
        rig.reset();
        chest = std::make_unique<MetaChestFlight>();
        rig = std::make_unique<test::ScreenRig>(std::make_shared<OneMetaReward>(key, item, amount));
        references = std::make_shared<InOutControllerReferences>();
        references->UIPlayerData = rig->uiPlayer;
        rig->container->Bind<InOutControllerReferences>().FromInstance(references);
        const int quests = static_cast<int>(engine::AssetLibrary::Instance()
                                                .Load<Concept>(test::ScreenRig::ConceptKey(room))
                                                ->Quests.size());
        std::vector<std::int32_t> stored(static_cast<std::size_t>(quests), 0);
        for (int i = 0; i < done; ++i) stored[static_cast<std::size_t>(i)] = 1;
        rig->Progress(room, stored);
        rig->MakeLoader();
        // Built with the map scene, before the room is shown.
        give = Element<GiveMetaReward>();
        claim = Element<MetaRewardChestClaim>();
        claim->conceptChestInOutController =
            engine::Ref<InOutController<ConsumableData>>(chest.get());
        ASSERT_TRUE(rig->Wake());
    }
    template <class T>
    T* Element() {
        auto* element =
            rig->container->InstantiateComponent<T>(*engine::GameObject::Create(T::kTypeName));
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return element;
    }
    // The player decorates the next quest, as the quest bar's confirm does.
    void Decorate(int quest) {
        QuestVariationsController* controller = rig->LoadedQuest(quest);
        controller->ChangeQuestVariation(1);
        controller->CompleteQuestVariationSelect();
    }
    // The chain's two elements, as the chain runs them.
    void RunChain() {
        give->StartElementSequence();
        claim->StartElementSequence();
    }
    std::int64_t Coins() { return AmountOf(*rig->player, ConsumableNames::VirtualCurrency); }

    std::unique_ptr<test::ScreenRig> rig;
    std::shared_ptr<InOutControllerReferences> references;
    std::unique_ptr<MetaChestFlight> chest;
    GiveMetaReward* give = nullptr;
    MetaRewardChestClaim* claim = nullptr;
    Reports reports;
};

TEST_F(MetaRewardElementsTest, EachQuestOutcomeGrantsAndFliesOnlyWhatWasPaid) {
    struct Case {
        const char* name;
        const char* key;
        const char* item;
        int amount;
        Reports expected;  // give, claim (before the landing)
        std::int64_t coinsGained;
        int flights;
    };
    const Case cases[] = {
        {"an entry for the quest", "3.5", ConsumableNames::VirtualCurrency, 40, {kComplete}, 40, 1},
        {"no entry for the quest",
         "3.4",
         ConsumableNames::VirtualCurrency,
         40,
         {kComplete, kNoAction},
         0,
         0},
        // A grant that would leave an amount below zero is refused: nothing paid, nothing flown.
        {"a refused grant", "3.5", ConsumableNames::MetaCurrency, -5, {kNoAction, kNoAction}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(3, 4, c.key, c.item, c.amount);
        const std::int64_t before = Coins();
        Decorate(5);
        RunChain();
        EXPECT_EQ(reports, c.expected);
        EXPECT_EQ(Coins() - before, c.coinsGained);
        EXPECT_EQ(chest->starts, c.flights);
        EXPECT_EQ(rig->model->IsMetaRewardPaid("3.5"), c.coinsGained > 0);
        if (c.flights == 0) continue;
        EXPECT_EQ(chest->source, MetaRewardController::kSource);
        auto flown = chest->flown.Item(ConsumableNames::VirtualCurrency);
        EXPECT_EQ(flown ? flown->Amount() : 0, c.amount);
        // The flight's landing completes the claim, once.
        chest->landing();
        EXPECT_EQ(reports, (Reports{kComplete, kComplete}));
    }
}

TEST_F(MetaRewardElementsTest, AReplayedChainPaysAndFliesNothingAgain) {
    Show(3, 4, "3.5", ConsumableNames::VirtualCurrency, 40);
    const std::int64_t before = Coins();
    Decorate(5);
    RunChain();
    chest->landing();
    reports.clear();
    RunChain();
    EXPECT_EQ(Coins() - before, 40);
    EXPECT_EQ(chest->starts, 1);
    // Nothing owed: the chain goes on past the grant, and the claim has nothing to show.
    EXPECT_EQ(reports, (Reports{kComplete, kNoAction}));
    EXPECT_EQ(rig->model->PaidMetaRewards(), std::vector<std::string>{"3.5"});
}

TEST_F(MetaRewardElementsTest, AStartFindingTheQuestSavedAndItsRewardUnpaidPaysItOnce) {
    Show(3, 5, "3.5", ConsumableNames::VirtualCurrency, 40);
    // The load paid it: the model, and the display copy at once (no flight shows it).
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(AmountOf(*rig->uiPlayer, ConsumableNames::VirtualCurrency), 40);
    EXPECT_TRUE(rig->model->IsMetaRewardPaid("3.5"));
    // A chain run after it pays nothing and flies nothing.
    RunChain();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(chest->starts, 0);
    EXPECT_EQ(reports, (Reports{kComplete, kNoAction}));

    // The next start pays nothing again.
    rig->loader->gameObject()->SetActive(false);
    rig->MakeLoader();
    ASSERT_TRUE(rig->Wake());
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(AmountOf(*rig->uiPlayer, ConsumableNames::VirtualCurrency), 40);
}

}  // namespace
}  // namespace pev
