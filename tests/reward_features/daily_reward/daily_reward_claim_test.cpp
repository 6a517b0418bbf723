/*
 * Claims daily rewards through the popup's button and checks when each balance moves: the model is
 * paid at the tap, the display when the flight lands. The fixture wires the button, calendar,
 * chest controller and reward handler around one shared day model, and gives the button a flight
 * that holds its end action until told to land. A test calls Build first to choose the day, streak
 * and chests, then taps, lands the flight and runs frames so the popup can catch up. Earn signals
 * from the bus are collected for checking.
 */
#include "reward_features/daily_reward/popup/daily_reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/analytics_signals.h"
#include "support/log_capture.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// A flight that notes its start; the test lands it.
class HeldDailyFlight : public InOutController<ConsumableData> {
  public:
    // Keeps the arguments of the latest start and stores the end action without calling it, so the
    // claim stays in its flying state until Land. A second start would replace the first, which is
    // why starts is counted apart.
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 start, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        InOutController::StartInoutSequence(data, start, onEnded, references, source, layerOrder);
        flown = data.Copy();
        from = start;
        layer = layerOrder;
        pending = onEnded;
        ++starts;
    }
    // Credits the display before running the end action, so whatever the button does on landing
    // already sees the new balance. Call it once per start: neither flown nor pending is cleared,
    // and a second call would credit the display again.
    void Land(PlayerData& display) {
        Transaction<ConsumableData>(display.ConsumableData()).AddThenCommit(flown);
        if (pending) pending();
    }
    ConsumableData flown;
    engine::Vector3 from{};
    int layer = -1;
    int starts = 0;
    EndAction pending;
};

// Puts a table built in memory straight in as the current data, so the handler reads exactly the
// days and chests the test chose.
class FixedDailyTable : public DailyRewardInitializer {
  public:
    explicit FixedDailyTable(DailyRewardData data) : DailyRewardInitializer(PathData("", "", "")) {
        SetCurrentData(std::make_shared<DailyRewardData>(std::move(data)));
    }
};

ConsumableData Coins(std::int64_t amount) {
    return ConsumableData{ConsumableItem("VirtualCurrency", amount)};
}

// A missing item comes back as null and counts as 0, so a balance that was never paid can be
// compared like any other.
std::int64_t CoinsOf(const PlayerData& data) {
    const auto item = data.ConsumableData().Item("VirtualCurrency");
    return item ? item->Amount() : 0;
}

class DailyRewardClaimTest : public ::testing::Test {
  protected:
    DailyRewardClaimTest() {
        // The signal is declared before the subscription that follows, and both are in place
        // before any claim can fire it.
        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        earns = rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e);
            });
        // Both balances start at 100, so a difference between them is a reward that is paid but
        // has not landed yet.
        model->SetConsumableData(Coins(100));
        display->SetConsumableData(Coins(100));
        // Shares the display copy with the claim code, so a payout that bypasses the flight still
        // shows up in the balance the tests read.
        references->UIPlayerData = display;
        analytics->Construct(di::Optional<di::SignalBus>(rig.bus));
    }

    // The popup's views for a table of seven days paying 10, 20, ... and `chests`.
    void Build(std::int32_t index, std::int32_t streak, std::vector<int> chests = {},
               std::vector<ConsumableData> extraDaySets = {}) {
        DailyRewardData table;
        for (int d = 0; d < 7; ++d) {
            DailyRewardConsumableData day;
            // Day index d pays 10 * (d + 1) coins: index 3 pays 40 and index 6 pays 70, so the
            // amount tells which day was claimed.
            day.ConsumableDataReward.push_back(Coins(10 * (d + 1)));
            // The extra sets go to the claimed day alone, after its coin set, which makes them
            // sets 2, 3 and so on in the log message.
            if (d == index)
                for (auto& set : extraDaySets) day.ConsumableDataReward.push_back(std::move(set));
            table.NormalDailyRewardConsumableDatas.push_back(std::move(day));
        }
        for (int level : chests) {
            DailyRewardBigConsumableData chest;
            chest.BigDailyRewardLevel = level;
            chest.ConsumableDataReward.push_back(Coins(150));
            table.BigDailyRewardConsumableDatas.push_back(std::move(chest));
        }
        auto dayModel = std::make_shared<DailyRewardDataModel>();
        dayModel->SetDailyRewardIndex(index);
        dayModel->SetDailyRewardStreak(streak);
        dayModel->SetDailyRewardLastDateTime(0);
        days = dayModel;
        handler = std::make_shared<DailyRewardConsumableDataHandler>(
            std::make_shared<FixedDailyTable>(std::move(table)), days);
        chestsController = std::make_shared<DailyRewardBigPackageController>(handler, days);
        streakController = std::make_shared<DailyRewardStreakController>(days, events);
        // Written again once the controllers exist, so the test starts from the streak and index
        // it asked for even if building them changed the shared model.
        days->SetDailyRewardStreak(streak);
        days->SetDailyRewardIndex(index);

        auto* calendarObject = engine::GameObject::CreateUI("Calendar");
        // Kept inactive until all seven cells are filled in, so nothing the calendar does on
        // activation meets a half-built grid.
        calendarObject->SetActive(false);
        calendar = calendarObject->AddComponent<DailyRewardPopupManager>();
        calendar->Construct(handler, days);
        for (int d = 0; d < 7; ++d) {
            DailyRewardPopupGrid cell;
            auto* icon = engine::GameObject::CreateUI("Icon" + std::to_string(d),
                                                      calendarObject->transform());
            // Each icon gets its own x, 100 per day, so the start position of a flight identifies
            // its cell: 300 means cell 3.
            icon->transform()->SetPosition({static_cast<float>(d * 100), 5, 0});
            cell.RewardDataImage.emplace_back(icon->AddComponent<engine::Image>());
            auto* tick = engine::GameObject::CreateUI("Tick" + std::to_string(d),
                                                      calendarObject->transform());
            cell.RewardTick = tick->AddComponent<engine::Image>();
            calendar->_dailyRewardPopupGridList.push_back(std::move(cell));
        }
        calendarObject->SetActive(true);
        // Shown as the catalogue would show each day's coins.
        for (auto& cell : calendar->GetRewardGrids()) cell.OpenRewardDataImages(1);

        auto* buttonObject = engine::GameObject::CreateUI("ClaimButton");
        buttonObject->SetActive(false);
        buttonObject->AddComponent<engine::Button>();
        claim = rig.container->InstantiateComponent<DailyRewardClaimButtonListener>(*buttonObject);
        // Constructed by hand so the listener works on the same day model, handler, events and
        // chest controller that the tests inspect.
        claim->Construct(days, model, di::Optional<InOutControllerReferences>(references),
                         rig.manager, handler, events, chestsController, analytics);
        // A plain pointer: the fixture keeps ownership of the flight.
        claim->_inOutController = flight.get();
        claim->_dailyRewardPopupManager = calendar;
        claim->_buttonText = engine::GameObject::CreateUI("Label", buttonObject->transform())
                                 ->AddComponent<engine::Text>();
        chestScreen = engine::GameObject::CreateUI("ChestClaim");
        // Starts hidden, so activeSelf later tells whether the claim brought the chest screen up.
        chestScreen->SetActive(false);
        auto* chestClaim = chestScreen->AddComponent<DailyRewardBigRewardClaimController>();
        chestClaim->Construct(chestsController,
                              di::Optional<InOutControllerReferences>(references));
        claim->_dailyRewardBigRewardClaimController = chestClaim;
        buttonObject->SetActive(true);
    }
    void Tap() { claim->Button()->onClick.Invoke(); }

    test::ButtonRig rig{false, {"Popup_DailyReward"}};
    test::LogCapture log;
    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<DailyRewardAnalyticsEventHandler> analytics =
        std::make_shared<DailyRewardAnalyticsEventHandler>();
    std::shared_ptr<DailyRewardEventHandler> events = std::make_shared<DailyRewardEventHandler>();
    std::shared_ptr<DailyRewardDataModel> days;
    std::shared_ptr<DailyRewardConsumableDataHandler> handler;
    std::shared_ptr<DailyRewardBigPackageController> chestsController;
    std::shared_ptr<DailyRewardStreakController> streakController;
    std::unique_ptr<HeldDailyFlight> flight = std::make_unique<HeldDailyFlight>();
    // These point to engine objects made by Build and are null before it, so Tap needs a Build
    // first.
    DailyRewardPopupManager* calendar = nullptr;
    DailyRewardClaimButtonListener* claim = nullptr;
    engine::GameObject* chestScreen = nullptr;
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    // Declared after earned, so it is destroyed before the vector its callback writes to.
    Subscription earns;
};

TEST_F(DailyRewardClaimTest, ADayIsPaidOnceFlownFromItsCellAndTheButtonThenContinues) {
    // Index 3 pays 40, taking the model from 100 to 140. The streak goes from 3 to 4, short of the
    // chest at 7, so no chest is paid or shown.
    Build(3, 3, {7});
    Tap();
    EXPECT_EQ(CoinsOf(*model), 140);
    EXPECT_EQ(CoinsOf(*display), 100) << "the flight lands it";
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ((*earned[0].EventListsData.LongParameters)[0].second, 4);
    EXPECT_EQ(flight->starts, 1);
    EXPECT_EQ(flight->from.x, 300.0f) << "from cell 3's first icon";
    EXPECT_EQ(flight->layer, 20);
    // The day is marked claimed and the index and streak move on at the tap, while the flight is
    // still held.
    EXPECT_TRUE(days->IsDailyRewardClaimed());
    EXPECT_EQ(days->DailyRewardIndex(), 4);
    EXPECT_EQ(days->DailyRewardStreak(), 4);

    Tap();
    EXPECT_EQ(CoinsOf(*model), 140) << "a tap during the flight does nothing";
    EXPECT_EQ(flight->starts, 1);

    flight->Land(*display);
    rig.RunFrames(4);
    EXPECT_EQ(CoinsOf(*display), 140);
    EXPECT_EQ(claim->_buttonText->text(),
              GetTranslationFromLocalizedTexts::GetLocalizedText("Continue"));
    // Days 0 to 3 are ticked and the rest are not; the streamed d names the cell that fails.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(calendar->GetRewardGrids()[d].RewardTick->gameObject()->activeSelf(), d < 4) << d;
    EXPECT_EQ(calendar->CurrentDailyRewardIndex(), 4);
    EXPECT_FALSE(chestScreen->activeSelf());
}

TEST_F(DailyRewardClaimTest, TheClaimThatReachesAChestPaysItAndShowsItAfterTheDay) {
    // The streak goes from 6 to 7 and reaches the second chest: 70 for the day plus 150. The chest
    // at 3 was passed earlier and is not paid again.
    Build(6, 6, {3, 7});
    Tap();
    EXPECT_EQ(CoinsOf(*model), 100 + 70 + 150);
    ASSERT_EQ(earned.size(), 2u);
    // The day and the chest are reported as two earn events under different sources, the day
    // first.
    EXPECT_EQ((*earned[0].EventListsData.Parameters)[0].second, "DailyReward");
    EXPECT_EQ((*earned[0].EventListsData.LongParameters)[0].second, 7);
    EXPECT_EQ((*earned[1].EventListsData.Parameters)[0].second, "DailyRewardBonus");
    EXPECT_EQ((*earned[1].EventListsData.LongParameters)[0].second, 7);
    EXPECT_EQ(flight->flown.Item("VirtualCurrency")->Amount(), 70) << "only the day flies";
    // Index 6 is the last of seven days, so the next index wraps to 0.
    EXPECT_EQ(days->DailyRewardIndex(), 0);
    flight->Land(*display);
    // The chest screen must still be hidden after three frames and visible after six, which puts
    // its delay between 0.375 and 0.75 seconds.
    rig.RunFrames(3);  // 0.375 s
    EXPECT_FALSE(chestScreen->activeSelf());
    rig.RunFrames(3);
    EXPECT_TRUE(chestScreen->activeSelf());
    // Without a chest flight the paid chest still reaches the bars.
    EXPECT_TRUE(log.Contains("no chest flight"));
    EXPECT_EQ(CoinsOf(*display), 100 + 70 + 150);
    // The last cell stays ticked although the index has already wrapped to 0.
    EXPECT_TRUE(calendar->GetRewardGrids()[6].RewardTick->gameObject()->activeSelf());
    EXPECT_EQ(calendar->CurrentDailyRewardIndex(), 0);
}

TEST_F(DailyRewardClaimTest, ARefusedRewardSetIsLoggedAndLeftOutTheOthersArePaid) {
    // A set that would take boosters below zero is refused on its own transaction.
    std::vector<ConsumableData> extra;
    // There are no boosters to start with, so -5 would leave the amount below zero.
    extra.push_back(ConsumableData{ConsumableItem("GPBooster1", -5)});
    extra.push_back(Coins(5));
    Build(2, 2, {}, std::move(extra));
    Tap();
    EXPECT_EQ(CoinsOf(*model), 100 + 30 + 5) << "the set after the refused one is paid";
    EXPECT_EQ(model->ConsumableData().Item("GPBooster1"), nullptr);
    // Sets and days are counted from 1 in the message: set 2 is the booster set, and day 3 is
    // index 2.
    EXPECT_TRUE(log.Contains("Reward set 2 of day 3 was refused and is not paid"));
    ASSERT_EQ(earned.size(), 1u);
    // The paid sets are merged into one event and one flight, 30 + 5 = 35, with no trace of the
    // refused item.
    EXPECT_EQ(earned[0].ConsumableData.Item("VirtualCurrency")->Amount(), 35);
    EXPECT_EQ(earned[0].ConsumableData.Item("GPBooster1"), nullptr);
    EXPECT_EQ(flight->flown.Item("VirtualCurrency")->Amount(), 35);
    EXPECT_EQ(flight->flown.Item("GPBooster1"), nullptr);
    // A refused set does not hold back the claim: the day still counts as claimed.
    EXPECT_TRUE(days->IsDailyRewardClaimed());
    EXPECT_TRUE(days->IsDailyRewardReady());
}

TEST_F(DailyRewardClaimTest, AfterTheFirstDayContinueClosesThePopup) {
    Build(0, 0);
    rig.manager->OpenPopup("Popup_DailyReward");
    rig.Settle();
    Popup* popup = rig.manager->GetPopupWithGiveName("Popup_DailyReward");
    // Proves the popup was open, so its absence at the end can be put down to the second tap.
    ASSERT_TRUE(rig.manager->IsPopupInStack(popup));
    Tap();
    flight->Land(*display);
    rig.RunFrames(4);
    EXPECT_TRUE(calendar->GetRewardGrids()[0].RewardTick->gameObject()->activeSelf());
    EXPECT_EQ(calendar->CurrentDailyRewardIndex(), 1);
    // The flight has landed, so this tap is the continue: it closes the popup and leaves the model
    // at 100 + 10.
    Tap();
    rig.Settle();
    EXPECT_FALSE(rig.manager->IsPopupInStack(popup));
    EXPECT_EQ(CoinsOf(*model), 110) << "the continue pays nothing";
}

}  // namespace
}  // namespace pev
