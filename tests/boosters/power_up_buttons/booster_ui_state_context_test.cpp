/*
 * Drives the state machine behind a booster button and the button itself, with fakes in place of
 * the booster and its descriptor. The descriptor answers from the saved units and from flags that
 * a test sets; the context reads those answers when a signal or a consumables change arrives,
 * moves at most one edge and applies the look of the new state. The fixture builds the button by
 * hand, in the order components, editor fields, injection. Flags have to be set before the signal
 * is fired, because the signal merely prompts the step.
 */
#include "boosters/power_up_buttons/booster_ui_state_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/power_up_buttons/booster_button_ui.h"
#include "boosters/power_up_buttons/power_up_counters.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/gameplay_signals.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

constexpr const char* kUnits = "GPBooster1";

// The booster's units in the saved model; the fakes answer their count from it.
template <class Model>
std::int64_t SavedUnits(const Model& playerData) {
    // A model that is not injected yet counts as zero units, as does an item that is not in it, so
    // the fakes can be asked at any point of the setup.
    auto item = playerData ? playerData->ConsumableData().Item(kUnits) : nullptr;
    return item ? item->Amount() : 0;
}

// A descriptor whose answers the test sets; the active and disabled flags are the base's.
class FakeBoosterType : public AbstractBoosterType {
  public:
    std::int64_t GetBoosterCount() override { return SavedUnits(playerData); }
    std::int32_t GetBoosterOpenLevel() override { return 4; }
    // The answer comes from the flag alone; the open level of 4 plays no part in it, so a test can
    // lock the booster without setting a level.
    bool IsBoosterLocked() override { return locked; }
    bool IsHaveConsumableBooster() override { return GetBoosterCount() > 0; }
    bool IsTutorialActive() override { return tutorial; }

    bool locked = false;
    bool tutorial = false;
};

// An in-level booster that records what the button asks of it.
class FakeGPBooster : public IGPBoosterBase {
  public:
    void Init() override { ++inits; }
    // Only the call is counted and no signal is sent, so a test has to fire the matching bus
    // signal itself to move the machine on. The same holds for AbortUse.
    void Select() override { ++selects; }
    void AbortUse() override { ++aborts; }
    void FinishUsage() override {}
    GPBoosterType BoosterType() const override { return GPBoosterType::GPBooster1; }
    bool IsRunning() const override { return running; }

    int inits = 0;
    int selects = 0;
    int aborts = 0;
    bool running = false;
};

// The generic booster button closed over the fake booster, answering from the saved units.
class FakeBoosterButton : public BoosterButtonUI<FakeGPBooster> {
  public:
    std::int64_t GetBoosterCount() override { return SavedUnits(playerData); }
    std::int32_t GetBoosterOpenLevel() override { return 4; }
    bool IsBoosterLocked() override { return locked; }
    bool IsHaveConsumableBooster() override { return GetBoosterCount() > 0; }
    bool IsTutorialActive() override { return false; }
    bool locked = false;
};

// One in-level booster button with its machine over the saved model and the signal bus.
class BoosterMachineFixture {
  public:
    BoosterMachineFixture() {
        // The item starts with zero units, which is why a freshly made button comes up in Plus.
        playerData->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>(kUnits, 0));
        container->BindInstance(playerData);
        di::SignalBusInstaller::Install(*container);
        // An optional subscriber lets a signal be fired with nobody listening, as happens once the
        // button has been destroyed.
        di::DeclareSignal<PevSignalBoosterSelected>(*container).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterDisabled>(*container).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterUsageAborted>(*container).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterUsageCompleted>(*container).OptionalSubscriber();
        di::DeclareSignal<PevSignalBoosterTargetSelected>(*container).OptionalSubscriber();
        di::DeclareSignal<SignalPauseGameplay>(*container).OptionalSubscriber();
        // The enabling signal is declared for the booster base and for the fake booster, because
        // the generic button reacts to both types.
        di::DeclareSignal<SignalEnableBoosterButton<IGPBoosterBase>>(*container)
            .OptionalSubscriber();
        di::DeclareSignal<SignalEnableBoosterButton<FakeGPBooster>>(*container)
            .OptionalSubscriber();
        bus = container->Resolve<di::SignalBus>();
    }

    // The button object with its badges; the descriptor of type D is added before the context.
    template <class D>
    D* Make() {
        object = engine::GameObject::CreateUI("BoosterButton");
        button = object->AddComponent<engine::Button>();
        auto badge = [&](const char* n) {
            auto* go = engine::GameObject::CreateUI(n, object->transform());
            // Badges start hidden, so one found active was switched on by a state. The booster
            // image is the exception and starts shown.
            go->SetActive(false);
            return go;
        };
        image = badge("Image");
        image->SetActive(true);
        count = badge("Count");
        plus = badge("Plus");
        tick = badge("Tick");
        lock = badge("Lock");
        free = badge("Free");
        selected = badge("Selected");
        darkened = image->AddComponent<engine::Image>();
        auto* countText = engine::GameObject::CreateUI("CountText", count->transform());
        text = countText->AddComponent<engine::Text>();
        counter = countText->AddComponent<BoosterCounter>();
        D* type = object->AddComponent<D>();
        // The callback fills in the editor fields as part of adding the component, before the
        // injection further down.
        context = object->AddComponent<BoosterUIStateContext>([&](BoosterUIStateContext& c) {
            c.button = button;
            c.boosterImageObject = image;
            c.countBadge = count;
            c.plusBadge = plus;
            c.tickBadge = tick;
            c.lockBadge = lock;
            c.freeBadge = free;
            c.selectedBackground = selected;
            c.imagesToDarken = {engine::Ref<engine::Image>(darkened)};
        });
        // Some descriptors, such as the generic button, have a button field and others do not; the
        // check is made at compile time, so one Make serves both.
        if constexpr (requires { type->button; }) type->button = button;
        // The descriptor is injected before the context, so its unit count can already read the
        // saved model when the context takes its first step.
        container->Inject(*type);
        container->Inject(*context);
        container->Inject(*counter);
        descriptor = type;
        return type;
    }

    // States are recognised by address. A null or unknown state gives "?", which matches no
    // expected name.
    std::string State() const {
        auto* s = context->CurrentState();
        if (s == context->defaultState) return "Default";
        if (s == context->lockState) return "Lock";
        if (s == context->freeState) return "Free";
        if (s == context->countState) return "Count";
        if (s == context->plusState) return "Plus";
        if (s == context->selectedState) return "Selected";
        if (s == context->DisabledState()) return "Disabled";
        return "?";
    }
    // The reverse of State, so a table can name both ends of an edge; an unknown name gives null.
    PowerUpUIState* StateNamed(const std::string& name) const {
        if (name == "Default") return context->defaultState;
        if (name == "Lock") return context->lockState;
        if (name == "Free") return context->freeState;
        if (name == "Count") return context->countState;
        if (name == "Plus") return context->plusState;
        if (name == "Selected") return context->selectedState;
        if (name == "Disabled") return context->DisabledState();
        return nullptr;
    }
    // Sets the amount rather than adding to it: Own(2) followed by Own(1) leaves one unit. Going
    // through Set makes the change visible to listeners, which step the machine.
    void Own(std::int64_t amount) {
        ConsumableData change;
        change.ConsumableItems.push_back(std::make_shared<ConsumableItem>(kUnits, amount));
        playerData->ConsumableData().Set(change);
    }

    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<di::SignalBus> bus;
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject *image = nullptr, *count = nullptr, *plus = nullptr, *tick = nullptr,
                       *lock = nullptr, *free = nullptr, *selected = nullptr;
    engine::Image* darkened = nullptr;
    engine::Text* text = nullptr;
    BoosterCounter* counter = nullptr;
    AbstractBoosterType* descriptor = nullptr;
    BoosterUIStateContext* context = nullptr;
};

TEST(BoosterUIStateContextTest, EachStepTakesTheFirstEdgeThatHoldsFromTheCurrentState) {
    struct Case {
        const char* from;
        bool locked, tutorial;
        std::int64_t units;
        bool active, disabled;
        const char* to;
    };
    // The rows fix the priority of the edges as well as their existence. From Plus, two units win
    // over the disabled flag and lead to Count. From Count, active wins over disabled and leads to
    // Selected. Selected and Disabled are left only when their own flag is off, and the units then
    // choose: 2 gives Count, 0 gives Plus. From Free an active booster goes to Selected during the
    // tutorial and otherwise to Count, even with zero units.
    const Case cases[] = {
        // From Default: lock before tutorial before count.
        {"Default", true, true, 3, false, false, "Lock"},
        {"Default", false, true, 3, false, false, "Free"},
        {"Default", false, false, 3, false, false, "Count"},
        {"Default", false, false, 0, false, false, "Plus"},
        // Locked has no way out.
        {"Lock", false, false, 3, true, true, "Lock"},
        {"Plus", false, false, 2, false, true, "Count"},
        {"Plus", false, false, 0, false, true, "Disabled"},
        {"Plus", false, false, 0, true, false, "Plus"},
        {"Count", false, false, 2, true, true, "Selected"},
        {"Count", false, false, 2, false, true, "Disabled"},
        {"Count", false, false, 2, false, false, "Count"},
        {"Selected", false, false, 2, false, false, "Count"},
        {"Selected", false, false, 0, false, false, "Plus"},
        {"Selected", false, false, 0, true, true, "Selected"},
        {"Disabled", false, false, 2, false, false, "Count"},
        {"Disabled", false, false, 0, false, false, "Plus"},
        {"Disabled", false, false, 2, true, true, "Disabled"},
        {"Free", false, false, 0, true, false, "Count"},
        {"Free", false, true, 0, true, false, "Selected"},
        {"Free", false, true, 2, false, false, "Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // A new machine for each row keeps flags and units from leaking into the next one.
        BoosterMachineFixture f;
        auto* type = f.Make<FakeBoosterType>();
        f.Own(c.units);
        type->locked = c.locked;
        type->tutorial = c.tutorial;
        type->SetIsActive(c.active);
        type->SetIsDisabled(c.disabled);
        // The starting state is forced after Own, because the change of units steps the machine by
        // itself. The signal below then makes the one step under test.
        f.context->SetCurrentState(f.StateNamed(c.from));
        f.bus->Fire(PevSignalBoosterUsageCompleted{});
        EXPECT_EQ(f.State(), c.to);
    }
}

TEST(BoosterUIStateContextTest, CreationStepsOnceAndEachSourceStepsOnceWithoutToggling) {
    BoosterMachineFixture f;
    auto* type = f.Make<FakeBoosterType>();
    EXPECT_EQ(f.State(), "Plus") << "the creation makes the first step";
    EXPECT_TRUE(f.plus->activeSelf());
    f.Own(2);
    EXPECT_EQ(f.State(), "Count") << "a consumables change steps";
    EXPECT_EQ(f.text->text(), "2");
    // The flag is set first and the signal follows; the signal alone would leave the state at
    // Count.
    type->SetIsActive(true);
    f.bus->Fire(PevSignalBoosterSelected{});
    EXPECT_EQ(f.State(), "Selected");
    // Repeating both events three times must not toggle the state: the booster is still active, so
    // Selected has no edge to take. The counter still drops to 1.
    for (int i = 0; i < 3; ++i) {
        f.bus->Fire(PevSignalBoosterSelected{});
        f.Own(1);
    }
    EXPECT_EQ(f.State(), "Selected") << "the flags, not the events, decide";
    EXPECT_EQ(f.text->text(), "1") << "the booster count follows every change";
    type->SetIsActive(false);
    f.bus->Fire(PevSignalBoosterUsageAborted{});
    EXPECT_EQ(f.State(), "Count");
    type->SetIsDisabled(true);
    f.bus->Fire(PevSignalBoosterDisabled{true});
    EXPECT_EQ(f.State(), "Disabled");
    engine::Object::Destroy(f.object);
    // Destruction completes with the frame. The signal and the units change after it must then
    // reach no destroyed component, so the test passes by running to its end.
    f.world.RunFrame();
    type = nullptr;
    f.bus->Fire(PevSignalBoosterDisabled{false});
    f.Own(0);  // nothing left to step once destroyed
}

TEST(BoosterUIStateContextTest, LooksOfLockFreeAndDisabled) {
    BoosterMachineFixture f;
    auto* type = f.Make<FakeBoosterType>();
    type->locked = true;
    // Making already moved the machine to Plus, which has no edge to Lock, so it is put back to
    // Default before the step.
    f.context->SetCurrentState(f.context->defaultState);
    f.bus->Fire(PevSignalBoosterUsageCompleted{});
    EXPECT_TRUE(f.lock->activeSelf());
    EXPECT_FALSE(f.image->activeSelf());
    EXPECT_FALSE(f.button->interactable());
    // Forcing a state applies its look at once, with no signal. It also undoes the look of the
    // state before: the lock goes, and the image and the button come back.
    f.context->SetCurrentState(f.context->freeState);
    EXPECT_FALSE(f.lock->activeSelf());
    EXPECT_TRUE(f.image->activeSelf());
    EXPECT_TRUE(f.button->interactable());
    EXPECT_TRUE(f.free->activeSelf());
    f.context->SetCurrentState(f.context->DisabledState());
    EXPECT_FALSE(f.free->activeSelf());
    // Darkening halves the colour and leaves the alpha at full, so the image dims without turning
    // transparent. Entering Count restores it.
    EXPECT_EQ(f.darkened->color().r, 0.5f);
    EXPECT_EQ(f.darkened->color().a, 1.0f);
    f.context->SetCurrentState(f.context->countState);
    EXPECT_EQ(f.darkened->color().r, 1.0f);
}

TEST(BoosterButtonUITest, APressSelectsWithUnitsOrAsksForAPurchaseAndOtherBoostersDisableIt) {
    BoosterMachineFixture f;
    auto* press = f.Make<FakeBoosterButton>();
    std::vector<bool> disabled;
    int pauses = 0;
    // Records each disabled signal in order, to be compared as one list further down.
    auto onDisabled = f.bus->Subscribe<PevSignalBoosterDisabled>(
        [&](const PevSignalBoosterDisabled& s) { disabled.push_back(s.isDisabled); });
    auto onPause = f.bus->Subscribe<SignalPauseGameplay>([&] { ++pauses; });
    ASSERT_NE(press->Booster(), nullptr);
    EXPECT_EQ(press->Booster()->inits, 1) << "made through the container and initialised";
    EXPECT_EQ(press->CurrentBooster, press->Booster());
    EXPECT_EQ(f.State(), "Plus");

    press->OnPress();
    EXPECT_EQ(pauses, 1) << "no units: the buy popup, with the level paused";
    EXPECT_EQ(press->Booster()->selects, 0);
    EXPECT_FALSE(press->IsActive());

    f.Own(2);
    ASSERT_EQ(f.State(), "Count");
    // With two units the press goes to the booster and marks the button active, but the machine
    // stays in Count until the selected signal is fired.
    press->OnPress();
    EXPECT_EQ(press->Booster()->selects, 1);
    EXPECT_TRUE(press->IsActive());
    f.bus->Fire(PevSignalBoosterSelected{static_cast<std::int32_t>(GPBoosterType::GPBooster1)});
    EXPECT_EQ(f.State(), "Selected");
    EXPECT_TRUE(disabled.empty()) << "its own selection disables nothing";
    press->OnPress();
    EXPECT_EQ(press->Booster()->aborts, 1) << "a press while active aborts the use";
    f.bus->Fire(PevSignalBoosterUsageAborted{});
    EXPECT_FALSE(press->IsActive());
    EXPECT_EQ(f.State(), "Count");

    // The signal carries the type of the selected booster. GPBooster3 is not this button's own
    // type, so the button disables itself until that use is aborted.
    f.bus->Fire(PevSignalBoosterSelected{static_cast<std::int32_t>(GPBoosterType::GPBooster3)});
    EXPECT_TRUE(press->IsDisabled());
    EXPECT_FALSE(f.button->interactable());
    EXPECT_EQ(f.State(), "Disabled");
    f.bus->Fire(PevSignalBoosterUsageAborted{});
    EXPECT_FALSE(press->IsDisabled());
    EXPECT_TRUE(f.button->interactable());
    EXPECT_EQ(f.State(), "Count");
    // The first false comes from the abort of its own use, the true from the other booster's
    // selection and the last false from the abort of that one.
    EXPECT_EQ(disabled, (std::vector<bool>{false, true, false}));

    // The button is switched off through the signal of its own booster type and on again through
    // that of the base type, so both are shown to work.
    f.bus->Fire(SignalEnableBoosterButton<FakeGPBooster>{false});
    EXPECT_FALSE(f.button->interactable());
    f.bus->Fire(SignalEnableBoosterButton<IGPBoosterBase>{true});
    EXPECT_TRUE(f.button->interactable());

    // Units are still available here, as the fake never spends them, so the ignored presses are
    // due to the running flag and then to the lock. The count of selections stays at the 1 from
    // before.
    press->Booster()->running = true;
    press->OnPress();
    press->Booster()->running = false;
    press->locked = true;
    press->OnPress();
    EXPECT_EQ(press->Booster()->selects, 1) << "running or locked: the press is ignored";
}

}  // namespace
}  // namespace pev
