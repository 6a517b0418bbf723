// The QA panel's access, unlock and leaving test mode, on a hand-made panel with recording
// stand-ins for analytics and the analytics initialiser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/i_initialize_async.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/base64.h"
#include "platform/base/device_clock.h"
#include "platform/base/pbkdf2.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/object_template.h"
#include "platform/engine/preferences.h"
#include "platform/engine/qa_tools/debug_console.h"
#include "platform/engine/qa_tools/immediate_gui.h"
#include "platform/engine/qa_tools/performance_monitor.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/sdk/analytics_local.h"
#include "qa/panel/test_panel_access.h"
#include "qa/panel/test_popup_toggle_button_listener.h"
#include "qa/test_panel/test_popup_manager.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::ImmediateGui;
using engine::Ref;

// The space in the middle belongs to the password and has to survive the trimming that
// PasswordFromInput does at both ends.
constexpr const char* kPassword = "open sesame";
// Twelve presses on buttons 0 to 3. Some tests use these values as indices into four toggles, so a
// value above 3 would read past that vector.
const std::vector<int> kSequence{0, 1, 2, 3, 3, 2, 1, 0, 1, 3, 0, 2};

// Reports whatever a test puts in ready. InitializeAsync finishes at once and does not touch the
// flag, so awaiting it never turns an unready stub into a ready one.
class StubAnalyticsInitializer : public IInitializeAsync {
  public:
    bool ready = true;
    bool IsInitialized() const override { return ready; }
    tasks::Task<> InitializeAsync() override { co_return; }
};

// Builds settings that hold a salt and a derived hash instead of the password. Verify can only
// match if the salt and the iteration count stored here are the ones the hash was made with, so
// the 1000 in passwordIterations and the 1000 passed to Sha256 must change together. The last
// argument asks for a 32-byte key, and both byte strings are stored as Base64.
std::unique_ptr<TestPanelAccessSettings> MakeSettings() {
    auto settings = std::make_unique<TestPanelAccessSettings>();
    settings->buttonSequenceExpected = kSequence;
    const std::vector<std::uint8_t> salt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    settings->passwordSalt = base64::Encode(salt);
    settings->passwordIterations = 1000;
    settings->passwordHash = base64::Encode(pbkdf2::Sha256(kPassword, salt, 1000, 32));
    return settings;
}

class TestPopupManagerTest : public ::testing::Test {
  protected:
    // Resets the static GUI and URL state first, so nothing drawn or switched by an earlier test
    // is seen here. All bindings must be in the container before BuildPanel runs, because the
    // panel is injected from it while it is being created.
    void SetUp() override {
        ImmediateGui::ResetForTests();
        CustomUrlEvaluator::ResetForTesting();
        analytics = std::make_shared<sdk::LocalMainAnalytics>();
        sdk::IMainAnalytics::SetInstance(analytics);
        // MakeSettings gives its unique_ptr to the library, and the fixture keeps just a Ref to
        // the object Add returns. The dynamic_cast yields null if that object has another type.
        settings = Ref<TestPanelAccessSettings>(dynamic_cast<TestPanelAccessSettings*>(
            engine::AssetLibrary::Instance().Add("tests/qa/TestPanelAccess", MakeSettings())));
        // Bound as an existing instance, so the core that a test reads or changes is the same one
        // the panel receives.
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<IInitializeAsync>()
            .WithId("AnalyticsSdkInitializer")
            .FromInstance(initializer);
        container->Bind<CustomUrlEvaluator>().AsSingle();
        auto prefab = engine::ObjectTemplate::Create("Graphy");
        engine::TemplateCloner::AttachDetached(*prefab->root(),
                                               std::make_unique<engine::PerformanceMonitor>());
        graphy = Ref<const engine::ObjectTemplate>(dynamic_cast<const engine::ObjectTemplate*>(
            engine::AssetLibrary::Instance().Add("tests/qa/Graphy", std::move(prefab))));
    }
    // Takes the recorder out of the static analytics slot before the fixture's members are
    // destroyed, then clears the other static state for whichever test runs next.
    void TearDown() override {
        sdk::IMainAnalytics::SetInstance(nullptr);
        CustomUrlEvaluator::ResetForTesting();
        ImmediateGui::ResetForTests();
    }

    // The panel as the scene has it: its root active, the rest hidden.
    TestPopupManager* BuildPanel() {
        // Each call builds a whole new hierarchy and points the fixture's raw pointers at it.
        // After a second call, mainPanel, lock, password and the rest refer to the newest panel,
        // and an older one is reachable only through the pointer that was returned for it.
        auto* root = GameObject::Create("TestPopup");
        auto child = [&](const char* name, GameObject* parent, bool active) {
            auto* go = GameObject::Create(name);
            go->transform()->SetParent(parent->transform(), false);
            go->SetActive(active);
            return go;
        };
        // MainPanel is inactive while its descendants keep their own flags. The tests read
        // activeSelf, which is an object's own flag, so lock can report true although a hidden
        // parent keeps it off the screen.
        mainPanel = child("MainPanel", root, false);
        auto* container_ = child("PopupContainer", mainPanel, true);
        lock = child("LockPassword", container_, true);
        actions = child("TestPanel", container_, false);
        areaA = child("AreaA", actions, true);
        areaB = child("AreaB", actions, true);
        password = child("Password", lock, true)->AddComponent<engine::InputField>();
        status = child("Status", lock, true)->AddComponent<engine::Text>();
        holder = child("Holder", root, false);
        console = child("Console", root, false)->AddComponent<engine::DebugConsole>();
        auto* timeButton = child("TimeButton", areaA, true);
        timeButton->AddComponent<engine::Button>();
        // This label is not handed to the panel. It sits under the button, and the tests expect
        // its text to change, so the panel has to reach it through toggleNetworkDeviceTimeButton.
        timeLabel = child("Label", timeButton, true)->AddComponent<engine::Text>();
        adsLabel = child("AdsLabel", areaA, true)->AddComponent<engine::Text>();
        // The callback fills the references and injects the dependencies while the component is
        // being added, so both are in place before StartPanel runs the first frame.
        return root->AddComponent<TestPopupManager>([&](TestPopupManager& m) {
            m.mainPanel = Ref<GameObject>(mainPanel);
            m.popupContainer = Ref<GameObject>(container_);
            m.testPanel = Ref<GameObject>(actions);
            m.lockPassword = Ref<GameObject>(lock);
            m.featureAreas = {Ref<GameObject>(areaA), Ref<GameObject>(areaB)};
            m.passwordInput = Ref<engine::InputField>(password);
            m.lockStatusText = Ref<engine::Text>(status);
            m.currentSpentTimeHolder = Ref<GameObject>(holder);
            m._graphy = graphy;
            m.toggleNetworkDeviceTimeButton =
                Ref<engine::Button>(timeButton->GetComponent<engine::Button>());
            m._adsStatusButtonText = Ref<engine::Text>(adsLabel);
            m.debugConsole = Ref<engine::DebugConsole>(console);
            m.accessSettings = settings;
            container->Inject(m);
        });
    }

    // Use this when a test needs a panel that has already lived through one frame. State the panel
    // should find at its start, such as a saved test user or an unready initialiser, must be set
    // before the call.
    TestPopupManager* StartPanel() {
        auto* panel = BuildPanel();
        world.RunFrame();
        return panel;
    }

    // Returns an empty string for a property that was never sent, so comparing with "" checks that
    // nothing was recorded under that name.
    std::string Property(const std::string& name) const {
        auto it = analytics->UserProperties().find(name);
        return it == analytics->UserProperties().end() ? "" : it->second;
    }

    // Members are destroyed in reverse order of declaration, so the world is built before
    // everything below it and goes away last.
    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<StubAnalyticsInitializer> initializer =
        std::make_shared<StubAnalyticsInitializer>();
    std::shared_ptr<sdk::LocalMainAnalytics> analytics;
    Ref<TestPanelAccessSettings> settings;
    Ref<const engine::ObjectTemplate> graphy;
    // Not owned by the fixture. These stay null until BuildPanel has run and are replaced each
    // time it runs again.
    GameObject* mainPanel = nullptr;
    GameObject* lock = nullptr;
    GameObject* actions = nullptr;
    GameObject* areaA = nullptr;
    GameObject* areaB = nullptr;
    GameObject* holder = nullptr;
    engine::InputField* password = nullptr;
    engine::Text* status = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Text* adsLabel = nullptr;
    engine::DebugConsole* console = nullptr;
};

// The panel compares a sliding window of the latest twelve presses. With five stray presses in
// front, 17 are made and the first five drop out, leaving exactly the sequence. Once shown, the
// panel stays shown: a thirteenth press shifts the window off the sequence but does not hide it.
TEST_F(TestPopupManagerTest, OnlyTheLastTwelvePressesCount) {
    // The twelfth press should be 2, so following these eleven with a 3 spoils the first attempt,
    // and the full sequence has to be entered again.
    std::vector<int> eleven(kSequence.begin(), kSequence.begin() + 11);
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    std::vector<int> brokenInside = kSequence;
    brokenInside[6] = 3;
    struct Case {
        const char* name;
        std::vector<int> presses;
        bool shown;
    };
    const Case cases[] = {
        {"the sequence", kSequence, true},
        {"eleven right, one wrong, then the twelve", join({eleven, {3}, kSequence}), true},
        {"anything before the twelve", join({{2, 2, 1, 0, 3}, kSequence}), true},
        {"eleven only", eleven, false},
        {"one wrong inside", brokenInside, false},
        {"the twelve then one more", join({kSequence, {1}}), true},  // nothing clears it
    };
    auto* panel = StartPanel();
    for (const Case& c : cases) {
        // A fresh panel per case keeps presses from one case out of the next. The panel started
        // before the loop receives none, and the check after the loop shows that presses on the
        // others did not reach it.
        auto* fresh = BuildPanel();
        world.RunFrame();
        for (int index : c.presses) fresh->PressTestButton(index);
        EXPECT_EQ(fresh->IsShow(), c.shown) << c.name;
        EXPECT_LE(fresh->ButtonSequenceActual().size(), kSequence.size()) << c.name;
        engine::Object::Destroy(fresh->gameObject());
        world.RunFrame();
    }
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(TestPopupManagerTest, TogglesCountOnlySwitchesToOnAndNeedAPanel) {
    auto makeToggle = [&](int index) {
        auto* go = GameObject::Create("Toggle" + std::to_string(index));
        auto* toggle = go->AddComponent<engine::Toggle>();
        // The toggle is put in the off state before the listener is attached, so the first
        // SetIsOn(true) is a real change and setting up does not itself count as a press.
        toggle->SetIsOnWithoutNotify(false);
        go->AddComponent<TestPopupToggleButtonListener>([&](TestPopupToggleButtonListener& l) {
            l._toggle = Ref<engine::Toggle>(toggle);
            l._testButtonIndex = index;
        });
        return toggle;
    };
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 4; ++i) toggles.push_back(makeToggle(i));
    // No panel yet: presses go nowhere and nothing fails.
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(false);

    auto* panel = StartPanel();
    // Each index switches on and off again, giving 24 changes for 12 presses. If switching off
    // counted too, the last twelve entries would be 1,1,0,0,1,1,3,3,0,0,2,2 and both checks below
    // would fail.
    for (int index : kSequence) {
        toggles[index]->SetIsOn(true);
        toggles[index]->SetIsOn(false);  // off never counts
    }
    EXPECT_EQ(panel->ButtonSequenceActual(), kSequence);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(TestPopupManagerTest, TheButtonIsDrawnOnceShownAndOpensTheLock) {
    auto* panel = StartPanel();
    EXPECT_FALSE(ImmediateGui::IsDrawn(TestPopupManager::kShowButtonLabel));
    for (int index : kSequence) panel->PressTestButton(index);
    // The button is drawn as part of a frame, so reaching the shown state is not enough: a frame
    // has to run before the control can be found.
    world.RunFrame();
    ASSERT_EQ(ImmediateGui::Controls().size(), 1u);
    const auto& button = ImmediateGui::Controls()[0];
    EXPECT_EQ(button.label, "Show Pevrona Test");
    EXPECT_EQ(button.rect.x, 0.0f);
    EXPECT_EQ(button.rect.y, 0.0f);
    EXPECT_EQ(button.rect.width, 200.0f);
    EXPECT_EQ(button.rect.height, 100.0f);

    // The press is registered here and acted on when the next frame draws the button, which is why
    // a frame runs before the popup is checked.
    ASSERT_TRUE(ImmediateGui::Press(TestPopupManager::kShowButtonLabel));
    world.RunFrame();
    EXPECT_TRUE(mainPanel->activeSelf());
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(actions->activeSelf());
    // Closing hides the popup only. IsShow stays true, so the button remains available for the
    // pointer checks that follow.
    panel->ClosePopup();
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_TRUE(panel->IsShow());

    // A finger on the button's place presses it too; one beside it does not.
    const float top = static_cast<float>(engine::Screen::height());
    // Pointer positions count y from the bottom of the screen while the button's rect counts from
    // the top. A y of top - 50 is therefore halfway down the 100-high button. An x of 250 lies
    // beyond its width of 200, and the later x of 100 lies inside it.
    engine::Input::InjectPointerDown({250.0f, top - 50.0f});
    world.RunFrame();
    // Press and release go into separate frames, so the panel sees the finger down in one frame
    // and up in the next.
    engine::Input::InjectPointerUp({250.0f, top - 50.0f});
    world.RunFrame();
    EXPECT_FALSE(mainPanel->activeSelf());
    engine::Input::InjectPointerDown({100.0f, top - 50.0f});
    world.RunFrame();
    engine::Input::InjectPointerUp({100.0f, top - 50.0f});
    world.RunFrame();
    EXPECT_TRUE(mainPanel->activeSelf());
}

TEST_F(TestPopupManagerTest, PasswordInputRule) {
    const std::string pw = kPassword;
    struct Case {
        const char* name;
        std::string input;
        bool matches;
    };
    // The cut to 32 characters comes before the trimming. The password has 11 characters, so
    // padding it with 21 spaces fills the 32 and "tail" is dropped. With 25 spaces in front, only
    // 7 characters of the password fit, leaving "open se", which does not match. Trimming first
    // would reverse both results.
    const Case cases[] = {
        {"exact", pw, true},
        {"spaces around", "  " + pw + "\t ", true},
        {"cut at 32, then trimmed", pw + std::string(32 - pw.size(), ' ') + "tail", true},
        {"the cut leaves part of it out", std::string(25, ' ') + pw, false},
        {"wrong", "open sesame!", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings->Verify(TestPanelAccessSettings::PasswordFromInput(c.input)), c.matches)
            << c.name;
    }
    // Characters, not bytes: 32 two-byte letters then more.
    EXPECT_EQ(TestPanelAccessSettings::PasswordFromInput(std::string(40, 'a')).size(), 32u);
    // Each letter here takes two bytes in UTF-8, so 32 letters are 64 bytes. A cut by bytes would
    // have left 32 bytes, or 16 letters.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\xc3\xa9";
    EXPECT_EQ(TestPanelAccessSettings::PasswordFromInput(wide).size(), 64u);
}

// A refused try leaves both records of success untouched, the panel's PasswordActive and the
// model's test user flag. The status text is compared exactly, including its outer spaces and the
// line break.
TEST_F(TestPopupManagerTest, AWrongPasswordShowsTheTextAndClearsTheInput) {
    auto* panel = StartPanel();
    password->SetText("not it");
    panel->ActiveTest();
    EXPECT_EQ(status->text(), " WRONG PASSWORD! \nPlease try again..");
    EXPECT_EQ(password->text(), "");
    EXPECT_FALSE(panel->PasswordActive());
    EXPECT_FALSE(core->IsTestUser());
}

TEST_F(TestPopupManagerTest, FiveWrongTriesLockTheTriesAcrossARestart) {
    // Holds the device clock at a fixed second for the whole test, so lock times can be compared
    // exactly and time moves only through Advance.
    auto clock = DeviceClockOverrideScope::Fixed(DateTime::FromUnixSeconds(1'800'000'000));
    auto* panel = StartPanel();
    for (int i = 0; i < 5; ++i) {
        // The text must be set again for every try, because a wrong password empties the input.
        password->SetText("wrong");
        panel->ActiveTest();
    }
    // The sixth try, right as it is, is refused without a check.
    password->SetText(kPassword);
    // Refused because of the lock, yet the user sees the same text as for a wrong password. The
    // count stays at 5, so tries made while locked do not lengthen the lock.
    panel->ActiveTest();
    EXPECT_FALSE(panel->PasswordActive());
    EXPECT_EQ(status->text(), TestPopupManager::kWrongPassword);
    EXPECT_EQ(TestPanelLock::FailedTries(), 5);

    // A restart keeps the lock.
    ASSERT_TRUE(engine::Preferences::Save());
    // The preferences are saved, closed and reopened from the same folder, and the panel object is
    // replaced. The lock can then survive only through what was stored, not through a member of
    // the old panel.
    engine::Preferences::Close();
    engine::Preferences::Open(data.Path());
    engine::Object::Destroy(panel->gameObject());
    world.RunFrame();
    // Rebuilding also redirects password and status to the new panel's controls, so the next lines
    // type into the new input.
    panel = StartPanel();
    password->SetText(kPassword);
    panel->ActiveTest();
    EXPECT_FALSE(panel->PasswordActive());

    // After 30 s a wrong try locks for 60 s.
    clock.Advance(TimeSpan::FromSeconds(31));
    // The clock now reads 1'800'000'031, past the first lock of 30 s. This try is checked and
    // fails, and the next lock is twice as long, ending at 1'800'000'091.
    password->SetText("wrong again");
    panel->ActiveTest();
    EXPECT_EQ(TestPanelLock::LockedUntil(), 1'800'000'031 + 60);
    // This brings the clock to 1'800'000'090, one second before the lock ends, so even the right
    // password is refused.
    clock.Advance(TimeSpan::FromSeconds(59));
    password->SetText(kPassword);
    panel->ActiveTest();
    EXPECT_FALSE(panel->PasswordActive());
    // Now the clock equals LockedUntil, and the try is accepted: the end second itself is no
    // longer locked. Success also sets the count of failed tries back to 0.
    clock.Advance(TimeSpan::FromSeconds(1));
    password->SetText(kPassword);
    panel->ActiveTest();
    EXPECT_TRUE(panel->PasswordActive());
    EXPECT_EQ(TestPanelLock::FailedTries(), 0);
}

TEST_F(TestPopupManagerTest, UnlockMakesATestUserInOrder) {
    auto* panel = StartPanel();
    std::vector<std::string> order;
    // The listener runs while the flag is changing and notes what analytics holds at that moment.
    // Finding "True" there proves that the property is sent before the model changes, and the
    // single entry proves that unlocking changes the flag once.
    Subscription changing =
        core->OnChangingTestUser([&](const CoreDataModel&, const CoreDataModel&) {
            order.push_back("flag, property " + Property("isTestUser"));
        });
    // Stored before the unlock so that the labels have something to show: 1 becomes "TestAds
    // Enabled" and 2 becomes "DeviceTime as NetworkTime".
    engine::Preferences::SetInt(TestPopupManager::kTestAdsStatusKey, 1);
    engine::Preferences::SetInt(TestPopupManager::kTimeOptionKey, 2);
    password->SetText(kPassword);
    panel->ActiveTest();

    ASSERT_NE(panel->GraphyInstance(), nullptr);
    EXPECT_NE(panel->GraphyInstance()->GetComponent<engine::PerformanceMonitor>(), nullptr);
    EXPECT_TRUE(console->gameObject()->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(order, std::vector<std::string>{"flag, property True"});
    EXPECT_EQ(password->text(), "");
    EXPECT_TRUE(actions->activeSelf());
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(timeLabel->text(), "DeviceTime as NetworkTime");
    EXPECT_EQ(adsLabel->text(), "TestAds Enabled");
    EXPECT_TRUE(panel->PasswordActive());
    EXPECT_TRUE(core->IsTestUser());
    EXPECT_NE(CustomUrlEvaluator::RemotePath().find(CustomUrlEvaluator::kTestSuffix),
              std::string::npos);

    // The monitor is made once; toggling hides and shows it.
    auto* monitor = panel->GraphyInstance();
    // The first unlock emptied the input, so the password is typed again before the second one.
    password->SetText(kPassword);
    panel->ActiveTest();
    EXPECT_EQ(panel->GraphyInstance(), monitor);
    panel->ToggleGraphy();
    EXPECT_FALSE(monitor->activeSelf());
    panel->ToggleGraphy();
    EXPECT_TRUE(monitor->activeSelf());
}

TEST_F(TestPopupManagerTest, NoPropertyIsSentBeforeAnalyticsIsReady) {
    // Has to be set before the password is entered. The unlock still makes a test user, but the
    // property is skipped, both on entering test mode and on leaving it.
    initializer->ready = false;
    auto* panel = StartPanel();
    password->SetText(kPassword);
    panel->ActiveTest();
    EXPECT_TRUE(core->IsTestUser());
    EXPECT_TRUE(analytics->UserProperties().empty());
    panel->CloseTests();
    EXPECT_TRUE(analytics->UserProperties().empty());
}

TEST_F(TestPopupManagerTest, ATestUserStartsUnlockedWithTheButtonDrawn) {
    // The flag is set before the panel exists, as with a user saved by an earlier session. The
    // panel must then unlock itself at its start, without the button sequence or a password.
    core->SetIsTestUser(true);
    auto* panel = StartPanel();
    world.RunFrame();
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->PasswordActive());
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(console->gameObject()->activeSelf());
    EXPECT_NE(panel->GraphyInstance(), nullptr);
    // Already a test user: the property is not sent again.
    EXPECT_EQ(Property("isTestUser"), "");
    EXPECT_EQ(panel->TimeOptions(),
              (std::vector<TestUserTimeOption>{TestUserTimeOption::NetworkTime,
                                               TestUserTimeOption::DeviceTime,
                                               TestUserTimeOption::DeviceTimeAsNetworkTime}));
    // With the password already active, the button opens the actions directly and the lock stays
    // hidden.
    ASSERT_TRUE(ImmediateGui::Press(TestPopupManager::kShowButtonLabel));
    world.RunFrame();
    EXPECT_TRUE(mainPanel->activeSelf());
    EXPECT_TRUE(actions->activeSelf());
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(TestPopupManagerTest, LeavingTestModeKeepsTheStoredChoices) {
    auto* panel = StartPanel();
    password->SetText(kPassword);
    panel->ActiveTest();
    // Nothing is stored yet, so each call moves its choice on by one step, to 1. Both values are
    // read again after test mode has been left.
    panel->SetTestAdsStatus();
    panel->ToggleNetworkDeviceTime();
    world.RunFrame();
    // Checks only that the drawing agrees with IsShow, whichever state the panel is in after an
    // unlock without the button sequence.
    ASSERT_TRUE(ImmediateGui::IsDrawn(TestPopupManager::kShowButtonLabel) == panel->IsShow());

    panel->CloseTests();
    EXPECT_FALSE(core->IsTestUser());
    EXPECT_EQ(CustomUrlEvaluator::RemotePath().find(CustomUrlEvaluator::kTestSuffix),
              std::string::npos);
    EXPECT_EQ(Property("isTestUser"), "False");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->IsShow());
    // Leaving clears the model's flag but not the panel's own: PasswordActive stays true on this
    // instance.
    EXPECT_TRUE(panel->PasswordActive());
    EXPECT_EQ(engine::Preferences::GetInt(TestPopupManager::kTestAdsStatusKey), 1);
    EXPECT_EQ(engine::Preferences::GetInt(TestPopupManager::kTimeOptionKey), 1);
    world.RunFrame();
    EXPECT_FALSE(ImmediateGui::IsDrawn(TestPopupManager::kShowButtonLabel));

    // The user has already left test mode, so this second exit finds nothing to undo and only logs
    // kNotTestUser.
    panel->CloseTestUser();
    EXPECT_TRUE(log.ContainsExact(TestPopupManager::kNotTestUser));
}

TEST_F(TestPopupManagerTest, TheTimeSourceCyclesAndSurvivesARestart) {
    auto* panel = StartPanel();
    std::vector<std::string> labels;
    // Starts from index 0, NetworkTime. Three steps go through 1 and 2 and back to 0, and the
    // fourth lands on 1 again, which is the value the restart must bring back.
    for (int i = 0; i < 4; ++i) {
        panel->ToggleNetworkDeviceTime();
        labels.push_back(timeLabel->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"DeviceTime", "DeviceTime as NetworkTime",
                                                "NetworkTime", "DeviceTime"}));
    EXPECT_EQ(TestPopupManager::CurrentTimeOption(), TestUserTimeOption::DeviceTime);

    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Close();
    engine::Preferences::Open(data.Path());
    EXPECT_EQ(TestPopupManager::TimeOptionIndex(), 1);
    engine::Object::Destroy(panel->gameObject());
    world.RunFrame();
    panel = StartPanel();
    // A new panel steps on from the stored 1 to 2. Had it started over from 0, the label would
    // read "DeviceTime".
    panel->ToggleNetworkDeviceTime();
    EXPECT_EQ(timeLabel->text(), "DeviceTime as NetworkTime");
    EXPECT_EQ(TestPopupManager::CurrentTimeOption(), TestUserTimeOption::DeviceTimeAsNetworkTime);
}

TEST_F(TestPopupManagerTest, FeatureAreasOpenOneAtATimeAndHideOnEnable) {
    auto* panel = StartPanel();
    // BuildPanel creates both areas active, so finding them inactive shows that the panel hid them
    // when it was enabled.
    EXPECT_FALSE(areaA->activeSelf());
    EXPECT_FALSE(areaB->activeSelf());
    panel->OpenGivenFeatureActionsArea(areaB);
    EXPECT_TRUE(areaB->activeSelf());
    panel->OpenGivenFeatureActionsArea(areaA);
    EXPECT_TRUE(areaA->activeSelf());
    EXPECT_FALSE(areaB->activeSelf());
    // Switching the panel off and on enables it again, which closes the area left open above.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(areaA->activeSelf());

    panel->ShowLunarConsole();
    EXPECT_TRUE(console->IsOpen());
    engine::Debug::Log("a line for the console");
    // Must be an assertion that stops the test, since calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(console->Lines().empty());
    EXPECT_EQ(console->Lines().back().message, "a line for the console");
}

}  // namespace
}  // namespace pev
