/*
 * Opens the shipped popups through a real PopupManager and checks that their handlers are
 * attached, get their dependencies and act on the model, the popup stack or the browser. The
 * fixture's constructor declares the signals, binds the services and builds the manager; tests
 * then set the scene name and model, call Open and work on the returned window. Unlike a
 * hand-built widget, a popup here arrives with whatever handlers it ships with, so a missing
 * binding or component shows up as a logged error or a wrong button count.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "platform/engine/application.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/buttons/settings/settings_switches.h"
#include "ui/buttons/settings/social_media_reward.h"

namespace pev {
namespace {

// The attribution back end of a scene built alone: it hands nothing on.
struct SilentAttribution : IAttributionAnalyticsEvent {
    // Kept as a member because TokenCollection returns a reference, which must stay valid after
    // the call.
    EventTokenCollection tokens;
    void SendEvent(const EventData&) override {}
    const EventTokenCollection& TokenCollection() const override { return tokens; }
};

using engine::GameObject;

// The shipped popups open through a manager whose container serves their handlers.
class ShippedPopupsTest : public ::testing::Test {
  protected:
    // Signals and services come before the first popup opens, because the handlers ask the
    // container for them. A handler with a new dependency needs its binding added here too.
    ShippedPopupsTest() {
        // The popups' buttons show sprites of the shipped atlases.
        engine::RegisterRenderingTypes();
        bus->DeclareSignal<SignalPauseGameplay>();
        bus->DeclareSignal<SignalContinueGameplay>();
        bus->DeclareSignal<SignalEnableSettingsButton>();
        bus->DeclareSignal<ISocialMediaButtonEvents::SocialMediaButtonsEnd>();
        bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        auto& c = *container;
        c.Bind<AudioController>().FromInstance(std::make_shared<test::RecordingAudio>());
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<CoroutineRunner>().FromInstance(rig.runner);
        c.Bind<SettingsDataModel>().FromInstance(settings);
        c.Bind<PlayerData>().FromInstance(std::make_shared<PlayerData>());
        c.Bind<CoreDataModel>().FromInstance(core);
        // Bound under an id, so it answers requests that ask for the attribution sink by that id.
        c.Bind<IAttributionAnalyticsEvent>().To<SilentAttribution>().AsSingle().WithId(
            IAttributionAnalyticsEvent::kAttributionId);
        manager = std::make_shared<PopupManager>(
            rig.installer->_popupParent, rig.installer->_background,
            engine::Ref<CoroutineRunner>(rig.runner), container, bus);
        // Bound last, since the manager itself needs the container to be built; handlers such as
        // the close button reach it this way.
        c.Bind<PopupManager>().FromInstance(manager);
    }
    // The manager goes before the container it works with. The scene name is global and is reset
    // for the next test.
    ~ShippedPopupsTest() override {
        manager->Dispose();
        container->Dispose();
        SceneListener::SetActiveSceneName("");
    }

    // Returns the window once the opening has settled, or null if the name finds no popup, so
    // callers assert before they use it.
    GameObject* Open(const std::string& name) {
        manager->OpenPopup(name);
        rig.Settle();
        Popup* popup = manager->GetPopupWithGiveName(name);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }

    test::TempDataFolder data;
    test::PopupRig rig{true};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<PopupManager> manager;
};

TEST_F(ShippedPopupsTest, EveryPopupOpensWithItsHandlersWiredAndNoError) {
    struct Case {
        const char* name;
        int buttons;
    };
    SceneListener::SetActiveSceneName("Map");
    // The number is the count of button handlers in the whole window, nested ones included. Adding
    // or removing a button in a shipped popup means changing its row here.
    for (const Case c : {Case{"Popup_SettingsMap", 5}, Case{"Screen_SettingsGame", 8},
                         Case{"Popup_SettingsInGame", 8}, Case{"Popup_RateUs", 6},
                         Case{"Popup_NoConnection", 1}}) {
        // Cleared per popup, so errors and exceptions are charged to the popup that caused them.
        rig.log.Clear();
        GameObject* window = Open(c.name);
        ASSERT_NE(window, nullptr) << c.name << ::testing::PrintToString(rig.log.Messages());
        EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0) << c.name;
        EXPECT_EQ(rig.log.Count(engine::LogType::Exception), 0) << c.name;
        EXPECT_EQ(
            static_cast<int>(window->GetComponentsInChildren<AbstractButtonListener>().size()),
            c.buttons)
            << c.name;
        // Closed and settled before the next case, so each popup opens on an empty stack.
        manager->CloseAllPopups();
        rig.Settle();
    }
}

TEST_F(ShippedPopupsTest, TheMapSettingsRowsFollowTheModelAndItsCloseButtonClosesIt) {
    // Set before opening, because the rows take their first state from the model.
    settings->SetMusic(100.0f);
    settings->SetNotification(true);
    SceneListener::SetActiveSceneName("Map");
    GameObject* window = Open("Popup_SettingsMap");
    ASSERT_NE(window, nullptr);
    auto toggles = window->GetComponentsInChildren<SettingsToggleUI>();
    ASSERT_EQ(toggles.size(), 4u);
    // Relies on the music row being the first of the four in the hierarchy; the change of Music to
    // 0 below confirms that the right row was picked.
    auto* musicToggle = toggles[0]->GetComponent<engine::Toggle>();
    EXPECT_TRUE(musicToggle->isOn());
    musicToggle->SetIsOn(false);
    EXPECT_EQ(settings->Music(), 0.0f);

    // Presses each close button the window has, without assuming how many there are; one popup was
    // opened, so the stack must end up empty.
    for (auto* close : window->GetComponentsInChildren<CloseButtonListener>())
        close->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(manager->PopupStack().empty());
}

TEST_F(ShippedPopupsTest, ThePrivacyAndTermsButtonsOpenTheConfiguredPages) {
    SceneListener::SetActiveSceneName("Map");
    GameObject* window = Open("Popup_SettingsMap");
    ASSERT_NE(window, nullptr);
    window->GetComponentInChildren<PravicyPolicyButtonListener>()->Button()->Press();
    // Compared with the configured value instead of a fixed address, so the test holds when the
    // page changes. It has to stand before the next press, which overwrites the last opened URL.
    EXPECT_EQ(engine::Application::LastOpenedURL(), WebAddressSettings::Current().privacyPolicyURL);
    window->GetComponentInChildren<TermsOfSeviesButtonListener>()->Button()->Press();
    EXPECT_EQ(engine::Application::LastOpenedURL(),
              WebAddressSettings::Current().termsOfServiceURL);
    EXPECT_TRUE(
        rig.log.ContainsExact("Open URL: " + WebAddressSettings::Current().termsOfServiceURL));
}

}  // namespace
}  // namespace pev
