/*
 * Checks the settings controls from three sides: switches and toggle rows that write to the
 * settings model, buttons that open and close the settings popups, and the one-time coin reward
 * for visiting a social page. The fixtures build the widgets by hand on a ButtonRig, press them
 * and read the result from the model, the event list, the log or the last opened URL. A press
 * takes effect partly at once and partly over later frames, so it matters whether a check stands
 * before or after Settle or RunFrames. Scene name, platform, preferences and the asset library are
 * global, and tests that depend on them set them first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ui/toggle.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/buttons/settings/settings_switches.h"
#include "ui/buttons/settings/social_media_reward.h"

namespace pev {
namespace {

using engine::GameObject;
using test::ButtonRig;

// Starts the model in mixed states: music at 50 is neither fully on nor off, sound and vibration
// are on, notifications are off. Tests rely on these values, so changing one here changes what
// they expect. The model is bound before a test creates its first widget, as the widgets get it
// from the container.
class SettingsSwitchTest : public ::testing::Test {
  protected:
    SettingsSwitchTest() {
        settings->SetMusic(50.0f);
        settings->SetSound(100.0f);
        settings->SetVibration(true);
        settings->SetNotification(false);
        rig.container->Bind<SettingsDataModel>().FromInstance(settings);
    }

    ButtonRig rig;
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
};

// The strike-through line shows for a volume other than 100, so 50 counts as not on. A click
// therefore takes 50 to 100 rather than to 0, and the next click takes 100 to 0.
TEST_F(SettingsSwitchTest, AVolumeOtherThanOnShowsTheLineAndAClickSetsItOn) {
    auto* music = rig.OnNewButton<GameSettingsMusicButtonListener>();
    GameObject* line = GameObject::CreateUI("Line", music->transform());
    music->lineObject = line;
    // The line is attached after the button was created, so its state has to be refreshed by hand
    // once; later presses update it themselves.
    music->RefreshLine();
    EXPECT_TRUE(line->activeSelf());

    music->Button()->Press();
    EXPECT_EQ(settings->Music(), 100.0f);
    EXPECT_FALSE(line->activeSelf());
    music->Button()->Press();
    EXPECT_EQ(settings->Music(), 0.0f);
    EXPECT_TRUE(line->activeSelf());
}

TEST_F(SettingsSwitchTest, EachSwitchFlipsItsOwnSettingAndLineFollowsTheModel) {
    auto* sound = rig.OnNewButton<GameSettingsSoundButtonListener>();
    auto* vibration = rig.OnNewButton<GameSettingsVibrationButtonListener>();
    auto* notification = rig.OnNewButton<GameSettingsNotificationButtonListener>();
    // Order matters: the lines vector is filled in the same order, so index 0 is sound, 1
    // vibration and 2 notification.
    std::vector<StrikeThroughSettingButton*> all{sound, vibration, notification};
    std::vector<GameObject*> lines;
    for (auto* b : all) {
        lines.push_back(GameObject::CreateUI("Line", b->transform()));
        b->lineObject = lines.back();
        b->RefreshLine();
    }
    EXPECT_FALSE(lines[0]->activeSelf());
    EXPECT_FALSE(lines[1]->activeSelf());
    EXPECT_TRUE(lines[2]->activeSelf());

    // Pressing all three in one go shows that no switch writes to another's setting: each value
    // ends up the opposite of its start and each line flips with it.
    for (auto* b : all) b->Button()->Press();
    EXPECT_EQ(settings->Sound(), 0.0f);
    EXPECT_FALSE(settings->Vibration());
    EXPECT_TRUE(settings->Notification());
    EXPECT_TRUE(lines[0]->activeSelf());
    EXPECT_TRUE(lines[1]->activeSelf());
    EXPECT_FALSE(lines[2]->activeSelf());
    EXPECT_EQ(settings->Music(), 50.0f) << "the music switch was not touched";
}

// The toggle row: a row with a toggle and its sliding knob.
class SettingsToggleTest : public SettingsSwitchTest {
  protected:
    // Builds one row under a parent of its own and returns its toggle UI. Toggle and Row component
    // are added before SettingsToggleUI, which takes its first state from the model while it is
    // being added; tests read that state without running a frame. The parent comes back through
    // the argument because a row may hide its parent. Each call overwrites knob, onSpot, offSpot
    // and background, so these point at the latest row.
    template <class Row>
    SettingsToggleUI* ToggleRow(GameObject*& rowParent) {
        rowParent = GameObject::CreateUI("RowParent");
        GameObject* row = GameObject::CreateUI("Row", rowParent->transform());
        row->AddComponent<engine::Toggle>();
        rig.container->InstantiateComponent<Row>(*row);
        knob = GameObject::CreateUI("Knob", row->transform());
        onSpot = GameObject::CreateUI("On", row->transform());
        // Only the on spot is moved, so a knob x of 40 means on and 0 means off.
        onSpot->transform()->SetPosition({40, 0, 0});
        offSpot = GameObject::CreateUI("Off", row->transform());
        background = GameObject::CreateUI("Selected", row->transform());
        // The callback fills in the references before the component initialises; an on row needs
        // them at once to place its knob.
        return row->AddComponent<SettingsToggleUI>([&](SettingsToggleUI& t) {
            t.handlerObject = knob->transform();
            t.onTargetPosition = onSpot->transform();
            t.offTargetPosition = offSpot->transform();
            t.selectedBackground = background;
            t.slideAnimationDuration = 0.25f;
        });
    }
    GameObject* knob = nullptr;
    GameObject* onSpot = nullptr;
    GameObject* offSpot = nullptr;
    GameObject* background = nullptr;
};

// Reading and writing are not symmetric: 50 reads as off, but the row leaves it alone until the
// user switches. Switching on then writes 100 and switching off writes 0, so the old half volume
// does not come back.
TEST_F(SettingsToggleTest, MusicAtHalfReadsOffAndSwitchingOnSetsFullVolume) {
    GameObject* parent = nullptr;
    auto* toggleUi = ToggleRow<SettingsElementMusic>(parent);
    auto* toggle = toggleUi->GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(knob->transform()->position().x, 0.0f) << "off leaves the knob where it rests";
    EXPECT_EQ(settings->Music(), 50.0f) << "initialising switched nothing";

    toggle->SetIsOn(true);
    EXPECT_EQ(settings->Music(), 100.0f);
    EXPECT_TRUE(background->activeSelf());
    // Twice the slide time of 0.25 s, so the knob has arrived. The background needs no such wait
    // and is checked right after the switch.
    rig.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(knob->transform()->position().x, 40.0f);

    toggle->SetIsOn(false);
    EXPECT_EQ(settings->Music(), 0.0f);
    EXPECT_FALSE(background->activeSelf());
}

// No frame runs between building the row and these checks, so the knob must have been placed
// directly and not by the slide animation.
TEST_F(SettingsToggleTest, AnOnRowPlacesTheKnobOnAtOnce) {
    GameObject* parent = nullptr;
    auto* toggleUi = ToggleRow<SettingsElementVibration>(parent);
    EXPECT_TRUE(toggleUi->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(knob->transform()->position().x, 40.0f);
    EXPECT_TRUE(background->activeSelf());
}

TEST_F(SettingsToggleTest, TheNotificationRowShowsOnlyOnTheMap) {
    struct Case {
        const char* scene;
        bool shown;
    };
    for (const Case c : {Case{"Game", false}, Case{"Map", true}}) {
        // The scene name has to be set before the row is built and started, since the row decides
        // from it whether to hide its parent. The sound row serves as the control: it stays
        // visible in both scenes.
        SceneListener::SetActiveSceneName(c.scene);
        GameObject* parent = nullptr;
        ToggleRow<SettingsElementNotification>(parent);
        rig.RunFrames(1);
        EXPECT_EQ(parent->activeSelf(), c.shown) << c.scene;
        GameObject* soundParent = nullptr;
        ToggleRow<SettingsElementSound>(soundParent);
        rig.RunFrames(1);
        EXPECT_TRUE(soundParent->activeSelf()) << c.scene;
    }
}

// ---- the settings buttons

class SettingsButtonsTest : public ::testing::Test {
  protected:
    // Signals are declared before anything subscribes to them or fires them. Pause and Continue go
    // into the rig's event list with their frame, for instance Pause@3, next to the popup events,
    // so one list gives the order of them all.
    SettingsButtonsTest() {
        rig.bus->DeclareSignal<SignalPauseGameplay>();
        rig.bus->DeclareSignal<SignalContinueGameplay>();
        rig.bus->DeclareSignal<SignalEnableSettingsButton>();
        subs += rig.bus->Subscribe<SignalPauseGameplay>(
            [this] { rig.events.push_back("Pause@" + std::to_string(rig.frame)); });
        subs += rig.bus->Subscribe<SignalContinueGameplay>([this] {
            rig.events.push_back("Continue@" + std::to_string(rig.frame));
            // Looked up at the moment of the signal, because afterwards the stack would be empty
            // either way.
            continuedWhileInStack = rig.manager->IsPopupInStack(Game());
        });
    }
    Popup* Game() { return rig.manager->GetPopupWithGiveName(settings_popups::kSettingsGame); }

    ButtonRig rig{true, {settings_popups::kSettingsGame, settings_popups::kSettingsMap}};
    // Declared after the rig and therefore destroyed before it, while the objects its handlers use
    // still exist.
    SubscriptionBag subs;
    // Starts true, so a test that expects false also fails if Continue did not fire at all.
    bool continuedWhileInStack = true;
};

// The first press pauses and opens, the second closes. Exactly one Pause may appear in the list,
// and Continue has to come after AllClosed, so that play does not resume under a popup that is
// still closing.
TEST_F(SettingsButtonsTest, TheInLevelButtonPausesOnceAndContinuesAfterTheCloseAndItsFrame) {
    auto* button = rig.OnNewButton<SettingsGameButtonListener>();
    rig.Mark();
    button->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->IsPopupActive(Game()));
    button->Button()->Press();
    rig.Settle();

    std::vector<std::string> names = rig.Names();
    EXPECT_EQ(names, (std::vector<std::string>{"Pause", "Opened(_SettingsGame)",
                                               "Closed(_SettingsGame)", "AllClosed", "Continue"}));
    EXPECT_FALSE(continuedWhileInStack);
    EXPECT_FALSE(rig.Background()->activeSelf());
}

// While locked, a press must leave no trace in the event list, neither a pause nor an opened
// popup. After unlocking, Pause is expected without a Settle in between, as it is fired within the
// press itself.
TEST_F(SettingsButtonsTest, TheEnableSignalLocksAndUnlocksTheInLevelButton) {
    auto* button = rig.OnNewButton<SettingsGameButtonListener>();
    rig.bus->Fire(SignalEnableSettingsButton{false});
    rig.Mark();
    button->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.events.empty());
    rig.bus->Fire(SignalEnableSettingsButton{true});
    button->Button()->Press();
    EXPECT_EQ(rig.Names().front(), "Pause");
}

// On the map this button does not toggle: a second press asks for the same popup again, the
// manager logs that it is already there, and the stack keeps its single entry. In a level the same
// button closes the popup on the second press, as the next test shows.
TEST_F(SettingsButtonsTest, TheMapButtonOpensTheMapSettingsAgainWhileTheyAreOnTop) {
    SceneListener::SetActiveSceneName("Map");
    auto* button = rig.OnNewButton<SettingsButtonListener>();
    button->Button()->Press();
    rig.Settle();
    Popup* map = rig.manager->GetPopupWithGiveName(settings_popups::kSettingsMap);
    ASSERT_TRUE(rig.manager->IsPopupActive(map));
    // Drops the messages of the first press, so the one found below stems from the second.
    rig.log.Clear();
    button->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.log.Contains("Popup_SettingsMap already")) << "asked to open again";
    EXPECT_TRUE(rig.manager->IsPopupActive(map)) << "the map settings are not closed";
    EXPECT_EQ(rig.manager->PopupStack().size(), 1u);
}

TEST_F(SettingsButtonsTest, TheSettingsButtonInALevelOpensAndThenClosesTheLevelSettings) {
    SceneListener::SetActiveSceneName("Game");
    auto* button = rig.OnNewButton<SettingsButtonListener>();
    button->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->IsPopupActive(Game()));
    button->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(rig.manager->PopupStack().empty());
}

TEST_F(SettingsButtonsTest, TheUpdateButtonLogsAndOpensTheStorePage) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto* button = rig.OnNewButton<UpdateButtonListener>();
    button->Button()->Press();
    // The platform is global. It is needed only during the press, which picks the store address
    // from it, and is put back before the checks.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_TRUE(rig.log.ContainsExact("Update Button presssed"));
    EXPECT_EQ(engine::Application::LastOpenedURL(),
              "market://details?id=" + engine::Application::identifier());
    EXPECT_TRUE(rig.log.ContainsExact("Open URL: " + engine::Application::LastOpenedURL()));
}

// ---- the social-network reward

class RecordingFlight : public InOutController<ConsumableData> {
  public:
    explicit RecordingFlight(test::PopupRig& rig) : rig_(rig) {}
    // Plays no flight and does not call the callback; it only notes the request as
    // source:amount:layer@frame, for instance socialMediaButton:100:20@24. A change set without
    // coins is noted with amount 0.
    void StartInoutSequence(const ConsumableData& changeSet, engine::Vector3,
                            std::function<void()>&, std::shared_ptr<InOutControllerReferences>,
                            const std::string& source, int layerOrder) override {
        auto coins = changeSet[ConsumableNames::VirtualCurrency];
        flights.push_back(source + ":" + std::to_string(coins ? coins->Amount() : 0) + ":" +
                          std::to_string(layerOrder) + "@" + std::to_string(rig_.frame));
    }
    std::vector<std::string> flights;

  private:
    test::PopupRig& rig_;
};

// Gives the player 20 coins and records what a claim sets off: the end signal, the source of the
// earned coins and the flight request. The reward flags live in the preferences and the page
// address in the asset library, so both outlast a single listener.
class SocialMediaRewardTest : public ::testing::Test {
  protected:
    static constexpr const char* kPage = "https://social.example/pevrona";

    SocialMediaRewardTest() {
        playerData->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>(ConsumableNames::VirtualCurrency, 20));
        rig.container->Bind<PlayerData>().FromInstance(playerData);
        rig.container->Bind<InOutController<ConsumableData>>().FromInstance(flight);
        rig.container->Bind<InOutControllerReferences>().AsSingle();
        rig.bus->DeclareSignal<ISocialMediaButtonEvents::SocialMediaButtonsEnd>();
        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        subs +=
            rig.bus->Subscribe<ISocialMediaButtonEvents::SocialMediaButtonsEnd>([this] { ++ends; });
        subs += rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e.Source);
            });
        // The asset is unloaded first, so that the JSON version with the test page takes the place
        // of one loaded earlier. The destructor unloads it again, which keeps the test page out of
        // other tests.
        engine::AssetLibrary::Instance().Unload(WebAddressSettings::kAssetKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            WebAddressSettings::kAssetKey,
            {{"type", "WebAddressSettings"}, {"fields", {{"FacebookURL", kPage}}}});
    }
    ~SocialMediaRewardTest() override {
        engine::AssetLibrary::Instance().Unload(WebAddressSettings::kAssetKey);
    }

    // The reward button under its listener, started as the scene would.
    FacebookRewardButtonListener* Listener() {
        GameObject* go = GameObject::CreateUI("Facebook");
        GameObject* buttonObject = GameObject::CreateUI("RewardButton", go->transform());
        auto* button = buttonObject->AddComponent<engine::Button>();
        rewardButton = buttonObject;
        auto* listener = rig.container->InstantiateComponent<FacebookRewardButtonListener>(*go);
        // Has to be set before the frame below, since the listener shows or hides this button when
        // it starts.
        listener->mediaRewardButton = button;
        rig.RunFrames(1);
        return listener;
    }
    std::int64_t Coins(PlayerData& data) {
        return data.ConsumableData()[ConsumableNames::VirtualCurrency]->Amount();
    }

    // Declared first, so the folder with the preferences file is there before the rig and goes
    // after it.
    test::TempDataFolder data;
    ButtonRig rig;
    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<RecordingFlight> flight = std::make_shared<RecordingFlight>(rig);
    // Points at the button of the latest Listener call; a second call, as after a restart,
    // replaces it.
    GameObject* rewardButton = nullptr;
    SubscriptionBag subs;
    int ends = 0;
    std::vector<std::string> earned;
};

TEST_F(SocialMediaRewardTest, TheFirstRewardPaysAtOnceFliesThreeSecondsLaterAndStaysClaimed) {
    Listener();
    ASSERT_TRUE(rewardButton->activeSelf());
    rig.Mark();
    rewardButton->GetComponent<engine::Button>()->Press();
    // 20 coins plus the reward of 100. This and the checks down to the empty flight list run
    // before any frame, so the payment, the claimed flag and the opened page do not wait for the
    // animation.
    EXPECT_EQ(Coins(*playerData), 120);
    EXPECT_FALSE(rewardButton->activeSelf());
    EXPECT_EQ(engine::Application::LastOpenedURL(), kPage);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(earned, (std::vector<std::string>{"socialMediaButton"}));
    EXPECT_TRUE(FacebookRewardButtonListener::FacebookGetReward());
    EXPECT_TRUE(flight->flights.empty());

    rig.RunFrames(23);  // 2.875 s
    EXPECT_TRUE(flight->flights.empty());
    // A frame lasts 0.125 s, so the 24th reaches the three seconds; the list records that frame
    // number. The request carries 100, the reward alone, not the new total of 120.
    rig.RunFrames(2);
    EXPECT_EQ(flight->flights, (std::vector<std::string>{"socialMediaButton:100:20@24"}));

    // A restart: the flag is read back from the preferences file.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Close();
    engine::Preferences::Open(data.Path());
    Listener();
    EXPECT_FALSE(rewardButton->activeSelf());
}

TEST_F(SocialMediaRewardTest, ARefusedCommitLeavesTheRewardUnclaimedAndShowsNoFlight) {
    // An item with a negative amount makes the player data refuse the commit, although the reward
    // itself only adds coins.
    playerData->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>("Energy", -1));
    Listener();
    rewardButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Coins(*playerData), 20);
    EXPECT_FALSE(FacebookRewardButtonListener::FacebookGetReward());
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(ends, 1) << "the buttons' end still fires";
    EXPECT_EQ(engine::Application::LastOpenedURL(), kPage) << "the page still opens";
    EXPECT_TRUE(rig.log.Contains(SocialMediaRewardAbstractListener::kCommitRefused));
    // 40 frames are 5 s, well past the three seconds after which a paid reward would fly.
    rig.RunFrames(40);
    EXPECT_TRUE(flight->flights.empty());

    Listener();
    EXPECT_TRUE(rewardButton->activeSelf()) << "offered again at the next start";
}

TEST_F(SocialMediaRewardTest, TheSecondNetworkIsNeverOfferedAndThePanelGoesWhenBothAreClaimed) {
    GameObject* go = GameObject::CreateUI("Instagram");
    GameObject* buttonObject = GameObject::CreateUI("RewardButton", go->transform());
    auto* button = buttonObject->AddComponent<engine::Button>();
    auto* listener = rig.container->InstantiateComponent<InstagramRewardButtonListener>(*go);
    listener->mediaRewardButton = button;
    rig.RunFrames(1);
    // Hidden although nothing has been claimed in this test, so the claimed flag is not what hides
    // it.
    EXPECT_FALSE(buttonObject->activeSelf());

    struct Case {
        bool facebook;
        bool instagram;
        bool panelShown;
    };
    for (const Case c :
         {Case{true, false, true}, Case{false, true, true}, Case{true, true, false}}) {
        // Both flags are written in each case, so none depends on what the case before left
        // behind. The panel disappears only if both are set, and it does so while the component is
        // added, without a frame.
        FacebookRewardButtonListener::SetFacebookGetReward(c.facebook);
        InstagramRewardButtonListener::SetInstagramGetReward(c.instagram);
        GameObject* panel = GameObject::CreateUI("Panel");
        panel->AddComponent<SocialMediaBackgroundUI>();
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.facebook << c.instagram;
    }
}

}  // namespace
}  // namespace pev
