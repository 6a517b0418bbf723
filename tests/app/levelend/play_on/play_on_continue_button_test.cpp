/*
 * Checks what a press of the coin continue button does: grant a free continue, take the coins and
 * continue, open the shop, or grant nothing when the payment is refused. The fixture creates the
 * button in code, records the success signals and the controller's spend and store events as short
 * strings or counts, and compares them with the coin balances. Balances exist twice, in the saved
 * player data and in the copy for the interface, and the helpers set both. The counter, the free
 * flag and the loss flags must be in place before the button is made, because making it settles
 * the counter and the price.
 */
#include "levelend/play_on/play_on_continue_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ticks/lose/lose_fixture.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "levelend/play_on/play_on_price_provider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

// The coin continue on level 1 of the composed level scene, after a full holder bar.
class PlayOnContinueButtonTest : public losetest::LoseTicksFixture {
  protected:
    // Leaves the level in the full-holder state, so a continue is reported as "space" unless a
    // test also sets the time flag.
    void SetUp() override {
        Start();
        auto bus = Scene().Resolve<di::SignalBus>();
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
            [this](const PevSignalPlayOnSuccessOutOfMoves& s) {
                heard.push_back("space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeout>(
            [this](const PevSignalPlayOnSuccessTimeout& s) {
                heard.push_back("time " + std::to_string(s.withTime));
            });
        auto controller = Scene().Resolve<Vared3APlayOnController>();
        watch_ += controller->SendVared3APlayOnSpendVirtualCurrencyEvent().Subscribe(
            [this](const ConsumableData& change, const std::string& reason) {
                auto coins = change.Item(ConsumableNames::VirtualCurrency);
                // The text is amount, space, reason. An amount of -1 marks a change that carries
                // no coin item, which keeps it apart from a free continue, whose amount is 0.
                spends.push_back(std::to_string(coins ? coins->Amount() : -1) + " " + reason);
            });
        watch_ += controller->SendVared3APlayOnStoreOpenEvent().Subscribe([this] { ++storeOpens; });
        Record()->IsOutOfSpace = true;
        Record()->IsLevelTimeEnded = false;
    }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    std::shared_ptr<PlayerData> Saved() { return Project().Resolve<PlayerData>(); }
    std::shared_ptr<PlayerData> Shown() { return Project().ResolveId<PlayerData>("UIPlayerData"); }
    std::int32_t ListPrice(int counter) {
        return Scene().Resolve<IPlayOnPriceProvider>()->GetPlayOnPriceBasedFailCount(counter);
    }
    // A missing coin item reads as 0, so callers need not tell it from an empty balance.
    static std::int64_t Coins(PlayerData& data) {
        auto item = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }
    void SetCoins(std::int64_t coins) {
        // Both copies start with the same amount, so a later difference between them comes from
        // the press.
        for (auto data : {Saved(), Shown()}) {
            data->ConsumableData().Set(
                ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, coins)});
        }
    }
    // A continue button as a bar holds it, created when the bar opens.
    PlayOnContinueButtonListener* Make() {
        auto* object = engine::GameObject::Create("ContinueButton");
        // The object stays inactive until priceText is set. The button component is added ahead of
        // the listener, which gives access to it through Button().
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        auto* label = engine::GameObject::Create("Price");
        label->transform()->SetParent(object->transform(), false);
        text = label->AddComponent<engine::Text>();
        auto* button = Scene().InstantiateComponent<PlayOnContinueButtonListener>(*object);
        button->priceText = text;
        object->SetActive(true);
        return button;
    }
    void Press(PlayOnContinueButtonListener* button) { button->Button()->onClick.Invoke(); }

    engine::Text* text = nullptr;
    std::vector<std::string> heard;
    std::vector<std::string> spends;
    int storeOpens = 0;

  private:
    SubscriptionBag watch_;
};

// The label shows the list price although nothing is charged: the 5 coins remain and the spend
// event is still sent, with amount 0. The loss flag decides the reward, "space 7" for a full bar
// and "time 60" when the time has ended.
TEST_F(PlayOnContinueButtonTest, TheFirstPlayOnIsFreeAndShowsTheListPrice) {
    struct Case {
        const char* name;
        bool timeEnded;
        const char* continued;
        const char* spend;
    };
    const Case cases[] = {
        {"full holder bar", false, "space 7", "0 PlayOnMove"},
        {"time-out", true, "time 60", "0 PlayOnTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        spends.clear();
        // The press sets this flag to true, so it is put back for each case; otherwise the second
        // case would no longer be free.
        Common()->SetHasPlayerGetFreePlayOn(false);
        Common()->SetGameFailCount(1);
        Record()->IsLevelTimeEnded = c.timeEnded;
        SetCoins(5);
        auto* button = Make();
        EXPECT_EQ(text->text(), std::to_string(ListPrice(1)));
        Press(button);
        EXPECT_EQ(Coins(*Saved()), 5);
        EXPECT_TRUE(Common()->HasPlayerGetFreePlayOn());
        EXPECT_EQ(spends, (std::vector<std::string>{c.spend}));
        EXPECT_EQ(heard, (std::vector<std::string>{c.continued}));
    }
}

// The stored counter is what the model holds before the button exists, and the price counter is
// what it must hold afterwards. With a price p, p coins pay and leave 0, while p - 1 coins send
// the player to the shop with the balance unchanged.
TEST_F(PlayOnContinueButtonTest, PaidPlayOnTakesTheCoinsOnceOrSendsToTheShop) {
    struct Case {
        const char* name;
        int storedCounter;
        int priceCounter;
        std::int64_t coinsAbovePrice;
        bool continues;
    };
    const Case cases[] = {
        {"coins equal to the price", 1, 1, 0, true},
        {"one coin short", 1, 1, -1, false},
        {"a stored 0 charges the first price", 0, 1, 10, true},
        {"a second loss in a row", 2, 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        spends.clear();
        storeOpens = 0;
        Common()->SetHasPlayerGetFreePlayOn(true);
        Common()->SetGameFailCount(c.storedCounter);
        const std::int32_t price = ListPrice(c.priceCounter);
        // A price of 0 would make the short case start from -1 coins and a paid continue look like
        // a free one.
        ASSERT_GT(price, 0);
        const std::int64_t coins = price + c.coinsAbovePrice;
        SetCoins(coins);
        auto* button = Make();
        // Making the button turns a stored 0 into 1, so the first price applies. Stored values of
        // 1 and 2 stay as they are.
        EXPECT_EQ(Common()->GameFailCount(), c.priceCounter);
        EXPECT_EQ(button->PlayOnPrice(), price);
        EXPECT_EQ(text->text(), std::to_string(price));
        Press(button);
        if (c.continues) {
            EXPECT_EQ(Coins(*Saved()), coins - price);
            // The copy for the interface must drop by the same amount as the saved data, and by
            // one price only.
            EXPECT_EQ(Coins(*Shown()), coins - price);
            EXPECT_EQ(heard, (std::vector<std::string>{"space 7"}));
            EXPECT_EQ(spends, (std::vector<std::string>{std::to_string(price) + " PlayOnMove"}));
            EXPECT_EQ(storeOpens, 0);
        } else {
            EXPECT_EQ(Coins(*Saved()), coins);
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(spends.empty());
            EXPECT_EQ(storeOpens, 1);
            // The shop opens over several steps, so the scene has to settle before the top popup
            // is checked.
            Settle();
            EXPECT_TRUE(TopIs("Screen_InApp"));
        }
    }
}

TEST_F(PlayOnContinueButtonTest, ARefusedPaymentGrantsNothing) {
    Common()->SetHasPlayerGetFreePlayOn(true);
    Common()->SetGameFailCount(1);
    const std::int32_t price = ListPrice(1);
    // The balance covers the price with 5 to spare, so a continue that fails to come is due to the
    // refused change and not to a lack of coins.
    SetCoins(price + 5);
    // Another balance below zero makes the transaction refuse the whole change.
    Saved()->ConsumableData().Add(ConsumableData{ConsumableItem("Broken", -1)});
    auto* button = Make();
    Press(button);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(spends.empty());
    // Both balances are checked, since a refusal must leave the coins untouched in the saved data
    // and in the copy.
    EXPECT_EQ(Coins(*Saved()), price + 5);
    EXPECT_EQ(Coins(*Shown()), price + 5);
}

TEST_F(PlayOnContinueButtonTest, AFullBarWithTheTimerAtZeroContinuesWithTime) {
    Common()->SetHasPlayerGetFreePlayOn(true);
    Common()->SetGameFailCount(1);
    SetCoins(ListPrice(1));
    // Both kinds of loss are set at once. The time flag wins: the player gets the 60 and not the
    // 7, and the spend reason follows the same choice.
    Record()->IsOutOfSpace = true;
    Record()->IsLevelTimeEnded = true;
    Press(Make());
    EXPECT_EQ(heard, (std::vector<std::string>{"time 60"}));
    EXPECT_EQ(spends, (std::vector<std::string>{std::to_string(ListPrice(1)) + " PlayOnTime"}));
}

}  // namespace
}  // namespace pev
