/*
 * Tests the booster buttons of the bottom bar: what a press does, what the count text shows, and
 * when a button is locked, disabled or covered by the free banner. The bar fixture adds one button
 * object per booster to the booster fixture and injects it from the same container, so a press
 * runs through the controller to the saved consumables and back to the text. A scripted tutorial
 * controller decides which tutorial is pending and at which level it unlocks. Pause signals are
 * counted as the trace of a press that led to buying.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boosters/bottom/bottom_booster_ui.h"
#include "bottom_booster_fixture.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/match3d_signals.h"

namespace pev::bottomtest {
namespace {

// An authored tutorial asset as the buttons hold it.
class Tutorial : public engine::DataAsset, public ITutorialDefinition {
  public:
    // One object serves two roles: the button's field takes it as a DataAsset, while
    // FakeTutorials::pending takes it as a definition. Tests create it before the fixture, which
    // keeps bare pointers to it.
    explicit Tutorial(std::string name) : name_(std::move(name)) {}
    const std::string& TutorialName() const override { return name_; }

  private:
    std::string name_;
};

// Answers from two public fields, so a test can change the tutorial state at any moment, even
// after the buttons exist. By default nothing is pending and the unlock level is 0.
class FakeTutorials : public ITutorialController {
  public:
    const ITutorialDefinition* WillShowTutorial(TutorialKind) override { return pending; }
    bool IsCurrentTutorialHard() override { return pending != nullptr; }
    bool TryGetTutorialLevel(const ITutorialDefinition* t, std::int32_t& level) override {
        // A null tutorial yields kNoTutorialLevel and false. Any other yields unlockLevel,
        // whichever tutorial is asked about.
        level = t == nullptr ? kNoTutorialLevel : unlockLevel;
        return t != nullptr;
    }
    bool TryShowCurrentLevelTutorial() override { return false; }
    EventSink<> OnTutorialFinished() override { return finished_.AsSink(); }

    const ITutorialDefinition* pending = nullptr;
    std::int32_t unlockLevel = 0;

  private:
    Event<> finished_;
};

// The four bar buttons over the booster fixture, with a scripted tutorial controller; no
// popup manager, so a press at 0 shows as the pause signal with nothing spent.
struct BarTutorials {
    std::shared_ptr<FakeTutorials> controller = std::make_shared<FakeTutorials>();
};

// Base classes are constructed in the order listed, so BarTutorials comes first and its controller
// already exists when it is passed to BottomBoosterFixture. As an ordinary member it would be
// created too late for that.
class BottomBarFixture : private BarTutorials, public BottomBoosterFixture {
  public:
    explicit BottomBarFixture(std::vector<std::pair<std::string, std::int64_t>> owned,
                              const Tutorial* undoTutorial = nullptr,
                              const Tutorial* mixTutorial = nullptr, int level = 10)
        : BottomBoosterFixture(std::move(owned), BarTutorials::controller),
          tutorials(BarTutorials::controller) {
        auto& c = *loop.container;
        // The buttons made below react to these signals, so the declarations come before them. The
        // IGPBoosterBase form addresses all four buttons, the others a single one.
        di::DeclareSignal<SignalEnableBoosterButton<IGPBoosterBase>>(c);
        di::DeclareSignal<SignalEnableBoosterButton<UndoController>>(c);
        di::DeclareSignal<SignalEnableBoosterButton<MagnetController>>(c);
        di::DeclareSignal<SignalEnableBoosterButton<FreezeController>>(c);
        di::DeclareSignal<SignalEnableBoosterButton<MixController>>(c);
        di::DeclareSignal<PevSignalPurchaseCompleteEvent>(c);
        // Set before the buttons are made, so they start out with the level under test.
        core->SetCurrentLevel(level);
        pauseSub = bus->Subscribe<SignalPauseGameplay>([this] { ++pauses; });
        undoUI = Make<UndoUI>("Undo", undoTutorial);
        magnetUI = Make<MagnetUI>("Magnet");
        freezeUI = Make<FreezeUI>("Freeze");
        mixUI = Make<MixUI>("Mix", mixTutorial);
    }

    // Builds a button with its lock and count children, fills the component's fields in the
    // AddComponent callback and injects it last, so the objects it works on are in place when its
    // dependencies arrive.
    template <class T>
    T* Make(const char* name, const Tutorial* tutorial = nullptr) {
        auto* go = engine::GameObject::CreateUI(name);
        auto* lock = engine::GameObject::CreateUI("Lock", go->transform());
        auto* count = engine::GameObject::CreateUI("Count", go->transform());
        auto* text = count->AddComponent<engine::Text>();
        auto* button = go->AddComponent<engine::Button>();
        auto* ui = go->AddComponent<T>([&](T& u) {
            u.button = button;
            u.lockObject = lock;
            u.countGroup = count;
            u.boosterCount = text;
            // The field holds a non-const asset, hence the cast. A null tutorial stays null
            // through it, which means a booster without an unlock tutorial.
            u.tutorial = engine::Ref<engine::DataAsset>(const_cast<Tutorial*>(tutorial));
        });
        loop.container->Inject(*ui);
        return ui;
    }
    // Hides the base fixture's Shown(name): here it reads the text on the button, there the amount
    // in the display copy.
    static std::string Shown(BottomBoosterUI* ui) { return ui->boosterCount->text(); }
    static bool Pressable(BottomBoosterUI* ui) { return ui->button->interactable(); }

    std::shared_ptr<FakeTutorials> tutorials;
    Subscription pauseSub;
    int pauses = 0;
    UndoUI* undoUI = nullptr;
    MagnetUI* magnetUI = nullptr;
    FreezeUI* freezeUI = nullptr;
    MixUI* mixUI = nullptr;
};

TEST(BottomBoosterUITest, APressWithUnitsUsesTheBoosterAndTheCountFollows) {
    BottomBarFixture f({{"GPBooster2", 2}});
    // Three items of one kind give the magnet a full set to collect, so it is still running when
    // the second press comes.
    for (int i = 0; i < 3; ++i) f.Item('A', {static_cast<float>(i), 1.0f, 0.0f});
    f.Run(0.1);
    EXPECT_EQ(BottomBarFixture::Shown(f.magnetUI), "2");
    f.magnetUI->button->onClick.Invoke();
    EXPECT_TRUE(f.magnet->IsRunning());
    EXPECT_EQ(f.Saved("GPBooster2"), 1);
    EXPECT_EQ(BottomBarFixture::Shown(f.magnetUI), "1") << "right after the press";
    EXPECT_EQ(f.pauses, 0);
    f.magnetUI->button->onClick.Invoke();
    EXPECT_EQ(f.Saved("GPBooster2"), 1) << "a press while running is ignored";
}

TEST(BottomBoosterUITest, PressTable) {
    Tutorial undoTutorial("UndoTutorial");
    Tutorial mixTutorial("MixTutorial");
    struct Case {
        const char* what;
        bool undoTutorialPending;
        const char* button;
        int pauses;
    };
    // At 0 units the pending tutorial is compared with the button's own. While Undo's is pending,
    // a press on Mix gives 0 pauses and a press on Undo gives 1; with none pending, Freeze also
    // gives 1.
    const Case cases[] = {
        {"0 units, no pending tutorial: the popup and the pause", false, "Freeze", 1},
        {"0 units of Mix while the Undo tutorial is pending: nothing", true, "Mix", 0},
        {"0 units of Undo while its own tutorial is pending: the popup", true, "Undo", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BottomBarFixture f({}, &undoTutorial, &mixTutorial);
        // Set after the bar is built, so the button has to ask at the press and not rely on an
        // answer from its creation.
        if (c.undoTutorialPending) f.tutorials->pending = &undoTutorial;
        // The branches have different pointer types, so each is cast to the common base for the
        // conditional to compile.
        BottomBoosterUI* ui =
            std::string(c.button) == "Freeze" ? static_cast<BottomBoosterUI*>(f.freezeUI)
            : std::string(c.button) == "Mix"  ? static_cast<BottomBoosterUI*>(f.mixUI)
                                              : static_cast<BottomBoosterUI*>(f.undoUI);
        ui->Select();
        EXPECT_EQ(f.pauses, c.pauses);
        EXPECT_FALSE(ui->Controller()->IsRunning()) << "buying never uses the booster";
        // No booster was announced either, so the press ended at the button without starting a
        // use.
        EXPECT_TRUE(f.selectedTypes.empty());
    }
}

TEST(BottomBoosterUITest, UndoWithOnlyAFlyingItemDoesNothing) {
    BottomBarFixture f({{"GPBooster1", 1}});
    f.Tap('A');  // still flying to its slot
    f.undoUI->Select();
    EXPECT_EQ(f.Saved("GPBooster1"), 1);
    EXPECT_EQ(BottomBarFixture::Shown(f.undoUI), "1");
    // Long enough for the item to land; the same press that was refused above now spends the unit,
    // 1 to 0.
    f.Run(0.6);
    f.undoUI->Select();
    EXPECT_EQ(f.Saved("GPBooster1"), 0) << "once the slot is Full the undo runs";
}

TEST(BottomBoosterUITest, EnableSignalsReachAllOrOnlyTheirOwnButton) {
    BottomBarFixture f({});
    f.bus->Fire(SignalEnableBoosterButton<IGPBoosterBase>{false});
    for (BottomBoosterUI* ui :
         {static_cast<BottomBoosterUI*>(f.undoUI), static_cast<BottomBoosterUI*>(f.magnetUI),
          static_cast<BottomBoosterUI*>(f.freezeUI), static_cast<BottomBoosterUI*>(f.mixUI)}) {
        EXPECT_FALSE(BottomBarFixture::Pressable(ui));
    }
    // Follows the general "off", so Mix coming back alone shows that the narrower signal changes
    // its own button and leaves the other three disabled.
    f.bus->Fire(SignalEnableBoosterButton<MixController>{true});
    EXPECT_TRUE(BottomBarFixture::Pressable(f.mixUI));
    EXPECT_FALSE(BottomBarFixture::Pressable(f.undoUI));
    EXPECT_FALSE(BottomBarFixture::Pressable(f.magnetUI));
    EXPECT_FALSE(BottomBarFixture::Pressable(f.freezeUI));
}

TEST(BottomBoosterUITest, AnyStorePurchaseRefreshesAllFourCounts) {
    BottomBarFixture f(
        {{"GPBooster1", 1}, {"GPBooster2", 1}, {"GPBooster3", 1}, {"GPBooster4", 1}});
    // The saved amounts go from 1 to 4 directly in the data. The signal that follows is fired
    // without naming a product, so each button has to read its own count again.
    for (const char* name : {"GPBooster1", "GPBooster2", "GPBooster3", "GPBooster4"}) {
        f.playerData->ConsumableData().Item(name)->Set(4);
    }
    f.bus->Fire<PevSignalPurchaseCompleteEvent>();
    EXPECT_EQ(BottomBarFixture::Shown(f.undoUI), "4");
    EXPECT_EQ(BottomBarFixture::Shown(f.magnetUI), "4");
    EXPECT_EQ(BottomBarFixture::Shown(f.freezeUI), "4");
    EXPECT_EQ(BottomBarFixture::Shown(f.mixUI), "4");
}

TEST(BottomBoosterUITest, TheLockFollowsTheUnlockTutorialsLevelAndTheFreeBannerHidesTheCount) {
    Tutorial undoTutorial("UndoTutorial");
    // The two levels lie on either side of the limit: at 4 the lock shows and the count is hidden,
    // and at 5, equal to the unlock level, it is the other way round.
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        BottomBarFixture f({}, &undoTutorial, nullptr, level);
        // Changed after the buttons were made, so TryUnlockBooster() is called by hand to apply
        // the new level.
        f.tutorials->unlockLevel = 5;
        f.undoUI->TryUnlockBooster();
        EXPECT_EQ(f.undoUI->lockObject->activeSelf(), level < 5);
        EXPECT_EQ(f.undoUI->countGroup->activeSelf(), level >= 5);
        EXPECT_FALSE(f.mixUI->lockObject->activeSelf()) << "no tutorial: always open";
    }
    // Mix owns nothing here, yet its count group comes back once the banner is off: the banner
    // decides this, not the amount.
    BottomBarFixture f({});
    f.mixUI->EnableFreeBanner(true);
    EXPECT_FALSE(f.mixUI->countGroup->activeSelf());
    f.mixUI->EnableFreeBanner(false);
    EXPECT_TRUE(f.mixUI->countGroup->activeSelf());
}

}  // namespace
}  // namespace pev::bottomtest
