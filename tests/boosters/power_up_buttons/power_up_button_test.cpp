/*
 * Checks how the rocket and hourglass buttons of the level-play popup, and three match-3
 * descriptors, react to levels, consumables, taps and timers. The fixture fills a saved player
 * model and a separate display model, binds them with the level model and the carrier, then builds
 * buttons by hand. Tests that look at states set up level, items, buttons and timers first and
 * only then call Start, because the first frame picks the starting state. After that they tap,
 * change items or move a mocked clock, and read back the state name and the records in the
 * carrier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boosters/power_up_buttons/booster_box_listeners.h"
#include "boosters/power_up_buttons/power_up_counters.h"
#include "boosters/power_up_buttons/power_up_types.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/mocked_now_scope.h"
#include "foundation/time/unix_time.h"
#include "platform/di/container.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Whole seconds, the unit in which the tests write the end of an unlimited period into an item's
// amount.
std::int64_t Now() {
    return Extensions::ToUnixTimeSeconds(DefaultDateTimeNowProvider::Instance()->UtcNow());
}

// The level-play popup's rocket and hourglass buttons over the saved model and the carrier,
// started as the popup starts them (the listener's first step at Start).
class PowerUpButtonFixture {
  public:
    // Borrowed pointers to what Make built; nothing here frees them, so they are good only while
    // the engine object lives.
    struct Button {
        engine::GameObject* object = nullptr;
        PowerUpUIStateContext* context = nullptr;
        PowerUpBase* type = nullptr;
        BoosterBoxButtonListener* listener = nullptr;
        PowerUpCounter* counter = nullptr;
        engine::GameObject* countBadge = nullptr;
    };

    // The default level 10 lies above the open level 7, so a button starts unlocked unless a test
    // passes a lower level.
    explicit PowerUpButtonFixture(int level = 10) {
        core->SetCurrentLevel(level);
        // Only the saved model is seeded; the display model stays empty until OwnBoth puts items
        // in.
        auto* list = &playerData->ConsumableData().ConsumableItems;
        for (const char* n : {"MPPowerUp1", "MPPowerUp2", "Energy"}) {
            list->push_back(std::make_shared<ConsumableItem>(n, 0));
        }
        for (const char* n : {"MPPowerUpUnlimited1", "MPPowerUpUnlimited2"}) {
            auto item = std::make_shared<ConsumableItem>(n, 0);
            // Own passes an item without this mark, so the stored item has to carry it already for
            // a period to count.
            item->SetIsUnlimited(true);
            list->push_back(item);
        }
        container->BindInstance(playerData);
        // The display model is bound under an id and the saved one without, so the two can hold
        // different amounts.
        container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        container->BindInstance(core);
        container->Bind<MenuPlayPowerUpsCarrier>().WithId("MenuPlayPowerUps").FromInstance(carrier);
        // Cast to the base so that the binding is made for AudioController and not for the
        // recording subclass.
        container->BindInstance(std::static_pointer_cast<AudioController>(audio));
    }

    // Builds the object tree of one button with T as its descriptor, wires the references by hand
    // and returns the parts. It runs no frame, so the state is still Default when it returns.
    template <class T>
    Button Make(const char* name) {
        Button b;
        b.object = engine::GameObject::CreateUI(name);
        auto* button = b.object->AddComponent<engine::Button>();
        auto badge = [&](const char* n) {
            auto* go = engine::GameObject::CreateUI(n, b.object->transform());
            // Badges start hidden, so one that is visible later was switched on after creation.
            go->SetActive(false);
            return go;
        };
        b.countBadge = badge("Count");
        auto* plus = badge("Plus");
        auto* tick = badge("Tick");
        auto* lock = badge("Lock");
        auto* selected = badge("Selected");
        auto* unlimited = badge("Unlimited");
        // The text hangs under the count badge and becomes active only together with it, which is
        // when the amount is expected to be written.
        auto* countText = engine::GameObject::CreateUI("CountText", b.countBadge->transform());
        countText->AddComponent<engine::Text>();
        b.counter = countText->AddComponent<PowerUpCounter>();
        b.type = b.object->AddComponent<T>();
        b.context = b.object->AddComponent<PowerUpUIStateContext>([&](PowerUpUIStateContext& c) {
            c.button = button;
            c.countBadge = b.countBadge;
            c.plusBadge = plus;
            c.tickBadge = tick;
            c.lockBadge = lock;
            c.selectedBackground = selected;
            c.unlimitedBadge = unlimited;
        });
        b.listener = b.object->AddComponent<BoosterBoxButtonListener>(
            [&](BoosterBoxButtonListener& l) { l._button = button; });
        // AddComponent is not given the container, so each of the three is injected by hand, once
        // all of them are on the object.
        container->Inject(*b.type);
        container->Inject(*b.context);
        container->Inject(*b.listener);
        return b;
    }
    // One frame gives everything made so far its first step, so buttons and timers must exist
    // before this call.
    void Start() { world.RunFrame(); }

    // Compares state objects by address, not by type; a pointer that matches none of the six gives
    // "?", which fails a comparison with a readable text.
    std::string State(const Button& b) const {
        auto* s = b.context->CurrentState();
        if (s == b.context->defaultState) return "Default";
        if (s == b.context->countState) return "Count";
        if (s == b.context->plusState) return "Plus";
        if (s == b.context->selectedState) return "Selected";
        if (s == b.context->lockState) return "Locked";
        if (s == b.context->UnlimitedState()) return "Unlimited";
        return "?";
    }
    int Records(const std::string& name) const {
        if (!carrier->Data) return 0;
        int n = 0;
        // The comparison adds 1 or 0, so a duplicate record shows up as 2. A carrier without a
        // list was already answered with 0 above.
        for (const auto& r : *carrier->Data) n += r.ballType.first == name;
        return n;
    }
    // Needs a list in the carrier, as there is no null check here. A missing record also answers
    // false, so a false result means something only next to a Records check.
    bool RecordUnlimited(const std::string& name) const {
        for (const auto& r : *carrier->Data) {
            if (r.ballType.first == name) return r.isUnlimited;
        }
        return false;
    }
    // One list operation, as a purchase or a regenerated life makes it.
    void Own(const char* name, std::int64_t amount) {
        ConsumableData change;
        change.ConsumableItems.push_back(std::make_shared<ConsumableItem>(name, amount));
        // Only the saved model changes here; the display copy keeps its amounts.
        playerData->ConsumableData().Set(change);
    }

    // The countdown of a descriptor's power-up, on the display copy, set before the start.
    template <class Timer>
    Timer* AddTimer(engine::GameObject* under) {
        // The timer goes on a child object and is only returned: the caller must still assign it
        // to the descriptor.
        auto* go = engine::GameObject::CreateUI("Timer", under->transform());
        auto* timer = go->AddComponent<Timer>();
        container->Inject(*timer);
        return timer;
    }
    // One list operation on each copy, as a grant makes it; an item a copy lacks is put in
    // as it is (an add would drop the unlimited mark).
    void OwnBoth(const char* name, std::int64_t amount, bool unlimited = false) {
        for (auto* data : {playerData.get(), display.get()}) {
            // A new item for each copy, so a later edit of one model's item cannot show through in
            // the other.
            auto item = std::make_shared<ConsumableItem>(name, amount);
            item->SetIsUnlimited(unlimited);
            if (data->ConsumableData().Item(name)) {
                ConsumableData change;
                change.ConsumableItems.push_back(item);
                data->ConsumableData().Set(change);
            } else {
                // The display copy starts empty, so the first grant of an item lands here for it,
                // while the saved copy takes the branch above for the seeded names.
                data->ConsumableData().ConsumableItems.push_back(item);
            }
        }
    }
    // One slow tick of the timers, then the device clock moves on a second.
    void Tick(test::MockedNowScope& clock) {
        // The frames run before the clock moves, so a tick works with the time from before its own
        // second is added.
        world.RunSeconds(1.0);
        clock.AdvanceSeconds(1);
    }

    // Steps of a quarter second, so a one-second tick spans four frames. Declared first and
    // therefore destroyed last, after the container and the models.
    test::EngineWorld world{0.25};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<MenuPlayPowerUpsCarrier> carrier = std::make_shared<MenuPlayPowerUpsCarrier>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
};

TEST(PowerUpButtonTest, StartStatesLockBeforeUnlimitedBeforeCount) {
    struct Case {
        int level;
        std::int64_t units;
        bool unlimited;
        const char* state;
    };
    // Level 6 locks even with units and a running period. At level 7 a period wins over 3 units as
    // well as over none, and only without one do the units decide between Count and Plus.
    const Case cases[] = {
        {6, 3, true, "Locked"}, {7, 3, true, "Unlimited"}, {7, 3, false, "Count"},
        {7, 0, false, "Plus"},  {7, 0, true, "Unlimited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.state);
        // A new fixture for each case, so that no record or amount carries over.
        PowerUpButtonFixture f(c.level);
        f.Own("MPPowerUp1", c.units);
        // An hour ahead, far enough that the period cannot run out during the case.
        if (c.unlimited) f.Own("MPPowerUpUnlimited1", Now() + 3600);
        auto rocket = f.Make<RocketPowerUp>("Rocket");
        EXPECT_EQ(f.State(rocket), "Default") << "no step at creation";
        f.Start();
        EXPECT_EQ(f.State(rocket), c.state);
        // Unlimited puts its record into the carrier at the start, without a tap; the other
        // starting states leave the carrier empty.
        EXPECT_EQ(f.Records("Rocket"), std::string(c.state) == "Unlimited" ? 1 : 0);
        if (std::string(c.state) == "Unlimited") {
            EXPECT_TRUE(f.RecordUnlimited("Rocket"));
        }
        if (std::string(c.state) == "Locked") {
            EXPECT_FALSE(rocket.listener->Button()->interactable());
        }
    }
}

TEST(PowerUpButtonTest, TapsToggleCountAndSelectedWithOneRecord) {
    PowerUpButtonFixture f;
    f.Own("MPPowerUp1", 2);
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    f.Start();
    rocket.listener->Button()->onClick.Invoke();
    EXPECT_EQ(f.State(rocket), "Selected");
    EXPECT_EQ(f.Records("Rocket"), 1);
    EXPECT_FALSE(f.RecordUnlimited("Rocket"));
    EXPECT_TRUE(rocket.type->IsActive());
    rocket.listener->Button()->onClick.Invoke();
    EXPECT_EQ(f.State(rocket), "Count");
    EXPECT_EQ(f.Records("Rocket"), 0);
    // The two taps before ended in Count, so seven more end on an odd one, in Selected. The bound
    // of 1 inside the loop catches a tap that adds a second record.
    for (int i = 0; i < 7; ++i) {
        rocket.listener->Button()->onClick.Invoke();
        EXPECT_LE(f.Records("Rocket"), 1);
    }
    EXPECT_EQ(f.State(rocket), "Selected");
}

TEST(PowerUpButtonTest, AConsumableChangeNeverTogglesASelection) {
    PowerUpButtonFixture f;
    f.Own("MPPowerUp1", 2);
    // With units for both, both buttons start in Count, so a wrong toggle would show either way:
    // the rocket dropping out of Selected or the hourglass entering it.
    f.Own("MPPowerUp2", 2);
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    auto hourglass = f.Make<HourglassPowerUp>("Hourglass");
    f.Start();
    rocket.listener->Button()->onClick.Invoke();
    f.Own("Energy", 5);  // a regenerated life
    EXPECT_EQ(f.State(rocket), "Selected");
    EXPECT_EQ(f.State(hourglass), "Count");
    EXPECT_EQ(f.Records("Rocket"), 1);
    EXPECT_EQ(f.Records("Hourglass"), 0);
}

TEST(PowerUpButtonTest, PlusOpensNothingUntilBoughtThenCountAtTheFirstChange) {
    PowerUpButtonFixture f;
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    f.Start();
    rocket.listener->Button()->onClick.Invoke();
    EXPECT_EQ(f.State(rocket), "Plus") << "a tap without units stays in Plus";
    // A change of another item must not lift the button out of Plus; only its own units do.
    f.Own("Energy", 3);
    EXPECT_EQ(f.State(rocket), "Plus");
    f.Own("MPPowerUp1", 3);
    EXPECT_EQ(f.State(rocket), "Count");
    EXPECT_EQ(rocket.counter->CountText->text(), "3") << "written when the badge is shown";
    f.Own("MPPowerUp1", 12);
    EXPECT_EQ(rocket.counter->CountText->text(), "3") << "not refreshed while shown";
}

TEST(PowerUpButtonTest, TutorialGiftGivesCountFromPlusAndLeavesCountAlone) {
    PowerUpButtonFixture f;
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    auto* gift = rocket.object->AddComponent<BoosterBoxRocketTutorialButtonListener>();
    // Make injects only its own three components, so this extra listener needs its own call.
    f.container->Inject(*gift);
    f.Start();
    ASSERT_EQ(f.State(rocket), "Plus");
    gift->Button()->onClick.Invoke();  // the gift listener shares the button here
    EXPECT_EQ(f.State(rocket), "Count");
    // The item was seeded with 0, so exactly 1 means the tap granted a single unit.
    EXPECT_EQ(f.playerData->ConsumableData().Item("MPPowerUp1")->Amount(), 1);
}

TEST(PowerUpButtonTest, UnlimitedFinishedGoesThroughDefault) {
    for (std::int64_t units : {0, 2}) {
        SCOPED_TRACE(units);
        PowerUpButtonFixture f;
        f.Own("MPPowerUp1", units);
        f.Own("MPPowerUpUnlimited1", Now() + 3600);
        auto rocket = f.Make<RocketPowerUp>("Rocket");
        f.Start();
        ASSERT_EQ(f.State(rocket), "Unlimited");
        // Asking directly while the end is still an hour away must change neither the state nor
        // the record.
        rocket.type->IsUnlimitedFinished();
        EXPECT_EQ(f.State(rocket), "Unlimited") << "the period still runs";
        EXPECT_EQ(f.Records("Rocket"), 1);
        // The amount replaces the old end instead of adding to it. A period runs only while its
        // end is later than now, so an end of N at second N is already over.
        f.Own("MPPowerUpUnlimited1", Now());  // equal: ended
        EXPECT_EQ(f.State(rocket), units > 0 ? "Count" : "Plus") << "the change ends it";
        EXPECT_EQ(f.Records("Rocket"), 0);
    }
}

TEST(PowerUpButtonTest, CarrierResetWhileSelectedAndDestructionRunNoExit) {
    PowerUpButtonFixture f;
    f.Own("MPPowerUp1", 1);
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    f.Start();
    rocket.listener->Button()->onClick.Invoke();
    // The record vanishes under a selected button. The next tap must still leave Selected with
    // nothing to remove, and the one after it must add a single record again.
    f.carrier->ResetData();
    EXPECT_EQ(f.State(rocket), "Selected");
    rocket.listener->Button()->onClick.Invoke();
    EXPECT_EQ(f.Records("Rocket"), 0);
    rocket.listener->Button()->onClick.Invoke();
    ASSERT_EQ(f.Records("Rocket"), 1);
    engine::Object::Destroy(rocket.object);
    // A frame after Destroy gives teardown code its chance to run; the record has to survive it.
    f.world.RunFrame();
    EXPECT_EQ(f.Records("Rocket"), 1) << "closing the popup keeps the choice";
}

TEST(PowerUpButtonTest, DescriptorAnswers) {
    // Level 7 is the open level itself and counts as open, while 6 is locked. No Start is needed,
    // because the descriptor answers from the injected models.
    PowerUpButtonFixture f(7);
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    EXPECT_EQ(rocket.type->GetBoosterOpenLevel(), 7);
    EXPECT_FALSE(rocket.type->IsBoosterLocked());
    f.core->SetCurrentLevel(6);
    EXPECT_TRUE(rocket.type->IsBoosterLocked());
    // The model's list keeps the item alive, so the bare pointer stays good for the edits below.
    auto* item = f.playerData->ConsumableData().Item("MPPowerUpUnlimited1").get();
    item->Set(Now());
    EXPECT_FALSE(rocket.type->IsHaveUnlimitedBooster()) << "an end equal to now is no period";
    item->Set(Now() + 100);
    // The end is 100 seconds ahead, so the missing mark alone must turn the answer to false.
    item->SetIsUnlimited(false);
    EXPECT_FALSE(rocket.type->IsHaveUnlimitedBooster()) << "not marked unlimited";
    EXPECT_EQ(rocket.type->GetPowerUpType(),
              (std::pair<std::string, std::string>{"Rocket", "Normal"}));
}

TEST(PowerUpButtonTimerTest, TheRocketLeavesUnlimitedThroughItsTimerWhenThePeriodEnds) {
    for (std::int64_t units : {0, 2}) {
        SCOPED_TRACE(units);
        // Declared before the fixture, so it is in force while the models are filled and is taken
        // down after the fixture is gone.
        test::MockedNowScope clock;
        const std::int64_t end = clock.Seconds() + 3;
        PowerUpButtonFixture f;
        f.OwnBoth("MPPowerUp1", units);
        f.OwnBoth("MPPowerUpUnlimited1", end, true);
        auto rocket = f.Make<RocketPowerUp>("Rocket");
        // The timer field belongs to the concrete descriptor, hence the cast from the base
        // pointer. It is set before Start, like the items.
        static_cast<RocketPowerUp*>(rocket.type)->timer =
            f.AddTimer<MPPowerUp1Timer>(rocket.object);
        f.Start();
        ASSERT_EQ(f.State(rocket), "Unlimited");
        ASSERT_EQ(f.Records("Rocket"), 1);
        // With the end 3 seconds ahead, the ticks run at seconds 0, 1 and 2 and leave the clock at
        // 3. Each one still ran inside the period, so Unlimited must hold after each.
        while (clock.Seconds() < end) {
            f.Tick(clock);
            ASSERT_EQ(f.State(rocket), "Unlimited") << "the period still runs";
        }
        // The timer may need a further update to notice the end; the limit of three ticks turns a
        // timer that stays silent into a failure instead of an endless loop.
        for (int i = 0; i < 3 && f.State(rocket) == "Unlimited"; ++i) f.Tick(clock);
        // No consumable changed: only the timer can have ended it.
        EXPECT_EQ(f.State(rocket), units > 0 ? "Count" : "Plus");
        EXPECT_EQ(f.Records("Rocket"), 0) << "no free rocket is carried into the level";
        EXPECT_TRUE(rocket.listener->Button()->interactable());
        for (int i = 0; i < 3; ++i) f.Tick(clock);
        EXPECT_EQ(f.State(rocket), units > 0 ? "Count" : "Plus") << "raised once";
    }
}

TEST(PowerUpButtonTimerTest, ASelectedRocketStaysSelectedThroughItsTimersUpdates) {
    test::MockedNowScope clock;
    PowerUpButtonFixture f;
    f.OwnBoth("MPPowerUp1", 2);
    // Ends after two of the five ticks below, so the other button changes state while the rocket
    // is selected.
    f.OwnBoth("MPPowerUpUnlimited2", clock.Seconds() + 2, true);
    auto rocket = f.Make<RocketPowerUp>("Rocket");
    auto hourglass = f.Make<HourglassPowerUp>("Hourglass");
    auto* rocketTimer = f.AddTimer<MPPowerUp1Timer>(rocket.object);
    static_cast<RocketPowerUp*>(rocket.type)->timer = rocketTimer;
    static_cast<HourglassPowerUp*>(hourglass.type)->timer =
        f.AddTimer<MPPowerUp2Timer>(hourglass.object);
    f.Start();
    ASSERT_EQ(f.State(hourglass), "Unlimited");
    rocket.listener->Button()->onClick.Invoke();
    ASSERT_EQ(f.State(rocket), "Selected");
    int updates = 0;
    // Counting the updates proves that the selection was really exposed to them; without it the
    // test could pass with an idle timer.
    auto counted = rocketTimer->ShouldValuesUpdate().Subscribe([&] { ++updates; });
    for (int i = 0; i < 5; ++i) {
        f.OwnBoth("Energy", i);  // each change of the display copy refreshes the timers
        f.Tick(clock);
    }
    EXPECT_GE(updates, 5) << "the rocket's timer did update";
    // Plus and not Count, because the hourglass has a period here but no units.
    EXPECT_EQ(f.State(hourglass), "Plus") << "the hourglass period ended meanwhile";
    EXPECT_EQ(f.State(rocket), "Selected");
    EXPECT_TRUE(rocket.type->IsActive());
    EXPECT_EQ(f.Records("Rocket"), 1);
    EXPECT_EQ(f.Records("Hourglass"), 0);
}

TEST(PowerUpButtonTimerTest, TheMatch3DescriptorsAnswerWithTheirOwnItemsAndEndThroughTheirTimers) {
    struct Case {
        const char* count;
        const char* unlimited;
        const char* ballType;
    };
    for (const Case& c : {Case{"MPPowerUp1", "MPPowerUpUnlimited1", "LinedBomb"},
                          Case{"MPPowerUp2", "MPPowerUpUnlimited2", "Bomb"},
                          Case{"MPPowerUp3", "MPPowerUpUnlimited3", "NodeBomb"}}) {
        SCOPED_TRACE(c.ballType);
        test::MockedNowScope clock;
        // Starts one level below the open level, so the lock can be seen both on and off.
        PowerUpButtonFixture f(6);
        f.OwnBoth(c.count, 4);
        f.OwnBoth(c.unlimited, clock.Seconds() + 2, true);
        auto* object = engine::GameObject::CreateUI(c.ballType);
        // The _timer field is set through the concrete type in each branch; all later checks go
        // through this base pointer.
        Match3PowerUpType* type = nullptr;
        if (std::string(c.ballType) == "LinedBomb") {
            auto* t = object->AddComponent<PowerUpRocket>();
            t->_timer = f.AddTimer<MPPowerUp1Timer>(object);
            type = t;
        } else if (std::string(c.ballType) == "Bomb") {
            auto* t = object->AddComponent<PowerUpCrossRocket>();
            t->_timer = f.AddTimer<MPPowerUp2Timer>(object);
            type = t;
        } else {
            auto* t = object->AddComponent<PowerUpBomb>();
            t->_timer = f.AddTimer<MPPowerUp3Timer>(object);
            type = t;
        }
        f.container->Inject(*type);
        std::vector<bool> finished;
        // Set before Start so that no call is missed. The flag tells whether counted units remain,
        // which is true here with 4.
        type->CheckUnlimitedToOther = [&](bool hasUnits) { finished.push_back(hasUnits); };
        f.Start();
        EXPECT_EQ(type->GetPowerUpType(),
                  (std::pair<std::string, std::string>{c.ballType, "Normal"}));
        EXPECT_EQ(type->GetBoosterCount(), 4);
        EXPECT_EQ(type->GetBoosterOpenLevel(), 7);
        EXPECT_TRUE(type->IsBoosterLocked());
        // The lock answer follows the level model at once, with no frame in between.
        f.core->SetCurrentLevel(7);
        EXPECT_FALSE(type->IsBoosterLocked());
        EXPECT_TRUE(type->IsHaveUnlimitedBooster());
        // The period is over after two ticks; the other six would expose a callback that is raised
        // again.
        for (int i = 0; i < 8; ++i) {
            f.OwnBoth("Energy", i);
            f.Tick(clock);
        }
        EXPECT_FALSE(type->IsHaveUnlimitedBooster());
        EXPECT_EQ(finished, (std::vector<bool>{true})) << "once, when the period has just ended";
    }
}

}  // namespace
}  // namespace pev
