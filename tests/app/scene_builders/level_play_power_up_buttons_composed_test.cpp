// The rocket and hourglass buttons of the level-play popup in the composed game: the project
// context, the map and the level scene through their builders, taps through the UI driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "boosters/pre_level/menu_play_intro_items.h"
#include "boosters/pre_level/mp_power_up_data.h"
#include "economy/life/saved_lives.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/unix_time.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "support/ui_path.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Each test sets stocks first, opens the level-play popup from the map with OpenLevelPlay, then
// finds the two buttons by their path in the returned window. Results are read from three places:
// the button's state, the carrier that holds the choice, and the saved player data.
class LevelPlayPowerUpButtonsTest : public test::LevelSceneFixture {
  protected:
    // A game-clock second well after the saved items' stamps.
    static constexpr std::int64_t kGameNow = 1'800'000'000;

    LevelPlayPowerUpButtonsTest() {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        SetGameClock(kGameNow);
    }
    // Clearing the mock keeps the fixed time from carrying over into a later test.
    ~LevelPlayPowerUpButtonsTest() override {
        if (auto* clock = NetworkTimeManager::Instance()) clock->SetMockUtcNow(std::nullopt);
    }
    // Without a NetworkTimeManager this does nothing and reports nothing, so a caller that depends
    // on the mocked time needs the manager to exist already.
    static void SetGameClock(std::int64_t seconds) {
        if (auto* clock = NetworkTimeManager::Instance()) {
            clock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
        }
    }

    std::shared_ptr<PlayerData> Saved() { return Project().Resolve<PlayerData>(); }
    std::shared_ptr<PlayerData> Display() {
        return Project().ResolveId<PlayerData>("UIPlayerData");
    }
    // `lives` below the cap, the running period started `elapsed` seconds ago on the game clock.
    void LivesRegenerating(std::int64_t lives, std::int64_t elapsed) {
        // Both player models get the same stamp, so the saved and the displayed lives agree on
        // when the period began: with `elapsed` 100 it is 1,799,999,900. A failed assertion leaves
        // only this helper, before the amount is set, and the calling test goes on.
        for (const auto& data : {Saved(), Display()}) {
            auto energy = data->ConsumableData().Item(ConsumableNames::Energy);
            ASSERT_NE(energy, nullptr);
            energy->SetLastConsumeTime(kGameNow - elapsed);
        }
        OwnInBothCopies(ConsumableNames::Energy, lives);
    }
    // The shared_ptr resolved here is a temporary, so the reference is good only while another
    // owner, such as the container, keeps the carrier.
    MenuPlayPowerUpsCarrier& Carrier() {
        return *Project().ResolveId<MenuPlayPowerUpsCarrier>(DataCarrierIds::MenuPlayPowerUpsId);
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    std::size_t StackSize() { return Popups()->PopupStack().size(); }

    // The map at `level`, then its level button: the level-play popup of whichever edition
    // the level asks for, with its window.
    engine::Transform* OpenLevelPlay(int level) {
        // The level is chosen before the map loads, because the popup that opens depends on it. A
        // null return means that the level button could not be tapped or that no popup with
        // "LevelPlay" in its name came to the top in time, so callers assert on the result before
        // using it.
        UseShippedLevel(level);
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        world->Scenes().LoadScene(SceneNames::Map);
        world->RunFrames(3);
        if (!engine::UiTestDriver::Tap("MapCanvas/Windows/Page_Map/LevelButton")) return nullptr;
        const bool open = world->RunUntil(
            [&] {
                Popup* top = Popups()->ActivePopup();
                return top != nullptr && top->name().find("LevelPlay") != std::string::npos;
            },
            300);
        if (!open) return nullptr;
        world->RunSeconds(0.5);
        return Popups()->ActivePopupObjectInScene()->transform();
    }
    // Null stands for a missing path as well as for an object without the component.
    static PowerUpUIStateContext* ButtonIn(engine::Transform* window, const char* name) {
        auto* t = window->Find(std::string("Popup_Container/Panel/PowerUps/") + name);
        return t ? t->gameObject()->GetComponent<PowerUpUIStateContext>() : nullptr;
    }
    // The tap goes through the UI driver by path instead of invoking onClick, so a button that is
    // not interactable behaves as it would for a player. The locked-button test depends on this.
    void Tap(engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(engine::UiTestDriver::Tap(test::UiPathOf(t)));
        world->RunFrames(2);
    }
    template <class T>
    int Count() {
        return static_cast<int>(world->Runtime().template FindObjectsOfType<T>().size());
    }
    // One goal item tapped into the holder bar: the level's first move.
    void FirstMove() {
        world->RunSeconds(2.0);
        auto holder = Scene().Resolve<ItemHolder>();
        test::BoardTapDriver tap(*Find<CameraHolder>()->GetGameplayCamera());
        // Needs at least one goal entry, since front() on an empty list is undefined.
        const auto& items = holder->GoalItems().front().second;
        const std::size_t before = holder->AllItems().size();
        // A tap may fail to take its item, for instance when another one covers it, so the next is
        // tried until the pile shrinks. The loop stops at the first drop in the count, which means
        // one move at most is seen and no index is used after an item has left. If nothing is
        // taken it ends quietly, and the caller's stock check fails instead.
        for (std::size_t i = 0; i < items.size() && holder->AllItems().size() == before; ++i) {
            tap.TapObject(*dynamic_cast<ItemBase*>(items[i])->gameObject());
            // The scripted pointer has to finish before the count is judged; the second wait gives
            // the pile a little time to lose the item.
            world->RunUntil([&] { return !engine::Input::PointerScriptRunning(); }, 30);
            world->RunUntil([&] { return holder->AllItems().size() < before; }, 10);
        }
    }
};

// Three rockets and no hourglass cover both kinds of stock: at level 5 neither an owned nor an
// empty power-up may open its button, choose anything or lead to the buy popup.
TEST_F(LevelPlayPowerUpButtonsTest, BelowTheOpeningLevelBothButtonsAreLockedAndTakeNoTap) {
    OwnInBothCopies(ConsumableNames::MPPowerUp1, 3);
    OwnInBothCopies(ConsumableNames::MPPowerUp2, 0);
    auto* window = OpenLevelPlay(5);
    ASSERT_NE(window, nullptr);
    const std::size_t stack = StackSize();
    for (const char* name : {"RocketPowerUp", "HourglassPowerUp"}) {
        SCOPED_TRACE(name);
        auto* context = ButtonIn(window, name);
        ASSERT_NE(context, nullptr);
        ASSERT_EQ(context->CurrentState(), context->lockState) << "units do not open it";
        EXPECT_TRUE(context->lockBadge->activeSelf());
        ASSERT_TRUE(context->button);
        EXPECT_FALSE(context->button->interactable());
        int clicks = 0;
        // Counting clicks tells a tap that was stopped before the button from one the button
        // received and ignored; the unchanged state alone would not show the difference.
        auto counted = context->button->onClick.Subscribe([&] { ++clicks; });
        Tap(context->transform());
        world->RunSeconds(0.5);
        EXPECT_EQ(clicks, 0) << "the tap never reaches the button";
        EXPECT_EQ(context->CurrentState(), context->lockState);
        EXPECT_EQ(StackSize(), stack) << "no buy popup";
        // A carrier without a list and one with an empty list both count as no choice, and the
        // null test has to come first.
        EXPECT_TRUE(!Carrier().Data || Carrier().Data->empty()) << "nothing chosen";
    }
}

TEST_F(LevelPlayPowerUpButtonsTest,
       ARocketChosenBeforeALifeCameBackStartsTheLevelWithItsIntroAndLeavesTheSaveAtTheFirstMove) {
    OwnInBothCopies(ConsumableNames::MPPowerUp1, 2);
    // Four lives with the period 100 seconds old: opening the popup must not yet add one, which
    // the check for 4 below confirms.
    LivesRegenerating(4, 100);
    auto* window = OpenLevelPlay(10);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Owned(ConsumableNames::Energy), 4);
    auto* rocket = ButtonIn(window, "RocketPowerUp");
    auto* hourglass = ButtonIn(window, "HourglassPowerUp");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(hourglass, nullptr);
    ASSERT_EQ(rocket->CurrentState(), rocket->countState);
    Tap(rocket->transform());
    ASSERT_EQ(rocket->CurrentState(), rocket->selectedState);
    ASSERT_TRUE(Carrier().Data);
    ASSERT_EQ(Carrier().Data->size(), 1u);
    EXPECT_EQ(Carrier().Data->front().ballType.first, "Rocket");
    EXPECT_FALSE(Carrier().Data->front().isUnlimited);

    // The app goes to the background past the period and comes back: the life controller
    // closes the period into the saved model while the popup is open.
    SetGameClock(kGameNow + 900);
    // The clock has already moved, so on return the period is 100 + 900 = 1000 seconds old and the
    // lives go from 4 to 5. That changes the saved model under an open popup, and the checks below
    // require the rocket to stay selected and the carrier to keep its single entry.
    world->Runtime().SendApplicationPause(true);
    world->Runtime().SendApplicationPause(false);
    world->RunFrames(2);
    ASSERT_EQ(Owned(ConsumableNames::Energy), 5) << "a life came back";
    EXPECT_EQ(rocket->CurrentState(), rocket->selectedState);
    EXPECT_NE(hourglass->CurrentState(), hourglass->selectedState);
    EXPECT_EQ(Carrier().Data->size(), 1u);

    Tap(window->Find("Popup_Container/Panel/PlayButton"));
    // The flag latches because the intro object may be gone by the time the state reaches Play.
    // Both must be seen, so a level that starts without the intro runs into the limit and the
    // message prints 0.
    bool intro = false;
    ASSERT_TRUE(world->RunUntil(
        [&] {
            intro = intro || Count<MenuPlayRocketUI>() > 0;
            return intro && State() == GameState::Play;
        },
        3000))
        << "intro " << intro;
    EXPECT_EQ(Count<MenuPlayHourglassUI>(), 0) << "only the chosen power-up";
    // Reads the player file, not the model, so a unit taken too early would show even if it were
    // only written to disk.
    EXPECT_NE(test::SavedPlayerFile().find(test::SavedItem(ConsumableNames::MPPowerUp1, 2)),
              std::string::npos)
        << "nothing is taken before the first move";
    FirstMove();
    // The file is read again after the move: the stock of 2 has to be 1 on disk as well as in the
    // model.
    const std::string saved = test::SavedPlayerFile();
    EXPECT_NE(saved.find(test::SavedItem(ConsumableNames::MPPowerUp1, 1)), std::string::npos)
        << saved;
    EXPECT_EQ(Owned(ConsumableNames::MPPowerUp1), 1);
}

}  // namespace
}  // namespace pev
