// The bank's views and elements: the popup's buttons and count-up, the strip's cells, the
// countdown's text, the map element's single decision and the reminder's time.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lifecycle/signal_application_pause.h"
#include "live_features/piggy_bank/map/piggy_bank_map_button.h"
#include "live_features/piggy_bank/notification/local_notification_piggy_bank.h"
#include "live_features/piggy_bank/piggy_bank_test_support.h"
#include "live_features/piggy_bank/popup/piggy_bank_popup.h"
#include "live_features/piggy_bank/sequence/piggy_bank_sequence_controllers.h"
#include "live_features/piggy_bank/strip/piggy_bank_strip.h"
#include "platform/base/time_zone.h"
#include "platform/engine/game_object.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/notifications/recording_notification_center.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using test::PiggyUtc;

// The form changes at exactly 86400 s: one second less is still a clock. 93784 s is 1 day, 2
// hours, 3 minutes and 4 seconds and gives "1d 02h", so minutes and seconds are dropped. Days have
// no leading zero, while hours keep two digits.
TEST(PiggyBankTimerTest, UnderADayAClockElseUnpaddedDaysAndHours) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{86399, "23:59:59"}, Case{3725, "01:02:05"}, Case{86400, "1d 00h"},
                          Case{93784, "1d 02h"}, Case{10 * 86400 + 3600, "10d 01h"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PiggyBankTimer::GetFormattedTimerString(c.seconds), c.text);
    }
}

// The popup's view over a running bank, on the rig's frames (an eighth of a second).
class PiggyBankPopupViewTest : public test::PiggyBankFixture {
  protected:
    // The bank has to exist before it is bound, because the container is given this very instance.
    // A later Create would leave the old bank in the injector.
    PiggyBankPopupViewTest() {
        Create();
        bank->StartPiggyBank();
        injector->Bind<PiggyBankController>().FromInstance(bank);
        injector->Bind<AudioController>().FromInstance(audio);
    }
    // Parts that the view itself has to switch on are created inactive, so that a test can tell a
    // shown part from one that was merely left on.
    engine::GameObject* Child(const char* name, engine::GameObject& parent, bool active = true) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent.transform());
        child->SetActive(active);
        return child;
    }
    engine::Button* ButtonOf(const char* name, engine::GameObject& parent) {
        return Child(name, parent, false)->AddComponent<engine::Button>();
    }
    // Assembles the popup by hand and leaves its root inactive. Tests that want the opening
    // behaviour switch the root on afterwards, when the references are in place; others call a
    // method of the popup directly. Each call overwrites the pointers below, so the helpers look
    // at the popup built last.
    PiggyBankPopupUI* Build() {
        root = engine::GameObject::Create("View_PiggyBank");
        root->SetActive(false);
        auto* animation = injector->InstantiateComponent<PiggyBankAnimationController>(*root);
        freeClaim = Child("ClaimButton", *root, false);
        paidClaim = Child("BuyButton", *root, false);
        freeGrey = ButtonOf("FreeGreyButton", *root);
        paidGrey = ButtonOf("PaidGreyButton", *root);
        progress = Child("Progress", *root)->AddComponent<engine::Text>();
        bar = Child("Bar", *root)->AddComponent<engine::Slider>();
        reached = Child("Reached", *root, false);
        mid = Child("Mid", *root)->AddComponent<engine::Text>();
        auto* popup = injector->InstantiateComponent<PiggyBankPopupUI>(*root);
        // The popup and the claim listener of the free step are given the same animation
        // controller, which is how a press on the claim button shows up in the popup's
        // IsAnimating.
        popup->_piggyBankAnimationController = engine::Ref<PiggyBankAnimationController>(animation);
        popup->_freeClaimButton = engine::Ref<engine::GameObject>(freeClaim);
        popup->_paidClaimButton = engine::Ref<engine::GameObject>(paidClaim);
        popup->_freeGreyButton = engine::Ref<engine::Button>(freeGrey);
        popup->_paidGreyButton = engine::Ref<engine::Button>(paidGrey);
        popup->_progressText = engine::Ref<engine::Text>(progress);
        popup->_progressBar = engine::Ref<engine::Slider>(bar);
        popup->_midRewardReached = engine::Ref<engine::GameObject>(reached);
        popup->_midRewardText = engine::Ref<engine::Text>(mid);
        return popup;
    }
    int Breaks() const {
        int count = 0;
        // The comparison adds 1 for each matching sound and 0 for the others.
        for (const auto& sound : audio->played) count += sound == "PiggyBankSounds/Break";
        return count;
    }
    // The order is free claim, buy, free grey, paid grey; the expected vectors in the tests depend
    // on it.
    std::vector<bool> Shown() const {
        return {freeClaim->activeSelf(), paidClaim->activeSelf(),
                freeGrey->gameObject()->activeSelf(), paidGrey->gameObject()->activeSelf()};
    }

    // As members of the derived class, the rig and the injector are gone before the base
    // destructor disposes the bank.
    test::PopupRig rig;
    std::shared_ptr<di::Container> injector = di::Container::Create();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    engine::GameObject* root = nullptr;
    engine::GameObject* freeClaim = nullptr;
    engine::GameObject* paidClaim = nullptr;
    engine::Button* freeGrey = nullptr;
    engine::Button* paidGrey = nullptr;
    engine::Text* progress = nullptr;
    engine::Slider* bar = nullptr;
    engine::GameObject* reached = nullptr;
    engine::Text* mid = nullptr;
};

// Below the checkpoint the step's own grey button shows, and at the checkpoint its claim button
// takes over: step 1 is paid and changes between 99 and 100, step 2 is free and changes between
// 199 and 200. A bank already bought, or one past its last step, falls back to the free grey
// button.
TEST_F(PiggyBankPopupViewTest, ExactlyOneClaimButtonShowsByTheStepAndItsCheckpoint) {
    struct Case {
        const char* what;
        std::int32_t step;
        std::int32_t shown;
        bool purchased;
        std::vector<bool> buttons;  // free claim, buy, free grey, paid grey
    };
    for (const Case& c : {Case{"paid below", 1, 99, false, {false, false, false, true}},
                          Case{"paid at", 1, 100, false, {false, true, false, false}},
                          Case{"free below", 2, 199, false, {false, false, true, false}},
                          Case{"free at", 2, 200, false, {true, false, false, false}},
                          Case{"bought", 2, 0, true, {false, false, true, false}},
                          Case{"completed", 4, 0, false, {false, false, true, false}}}) {
        SCOPED_TRACE(c.what);
        model->SetCurrentStep(c.step);
        // CurrentStepProgress is what the player has been shown and CurrentStepTempProgress what
        // has been collected. Setting both to the same value leaves no new coins to count up, so
        // the choice of button is tested alone.
        model->SetCurrentStepProgress(c.shown);
        model->SetCurrentStepTempProgress(c.shown);
        bank->SetPiggyBankPurchased(c.purchased);
        auto* popup = Build();
        // Called directly while the root is still inactive, so the case does not depend on the
        // popup's opening animation.
        popup->SetUpClaimButton();
        EXPECT_EQ(Shown(), c.buttons);
        // The model and the bank are shared by the cases, so the purchase must be taken back
        // before the next one.
        bank->SetPiggyBankPurchased(false);
        // The old view is destroyed and given a frame before the next case builds another under
        // the same name.
        engine::Object::Destroy(root);
        rig.RunFrames(1);
    }
}

// 120 coins are collected and 0 shown, so the popup opens with 120 to count up. Step 1 has a
// capacity of 300, which puts the end of the bar at 120 / 300 = 0.4.
TEST_F(PiggyBankPopupViewTest, NewCoinsCountUpInItsTimeAndCountAsShownAtOnce) {
    model->SetCurrentStepTempProgress(120);
    Build();
    root->SetActive(true);
    // The checkpoint of 100 is already passed, but the grey button stays until the count-up ends.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    // The middle reward is labelled with the step's first checkpoint.
    EXPECT_EQ(mid->text(), "100");
    EXPECT_EQ(model->CurrentStepProgress(), 120) << "shown from the moment it starts";
    // Three frames are 0.375 s and the bar is still on its way. Four more make 0.875 s, by when it
    // must have arrived.
    rig.RunFrames(3);
    EXPECT_LT(bar->value(), 0.4f);
    rig.RunFrames(4);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    EXPECT_EQ(progress->text(), "120");
    EXPECT_TRUE(reached->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false})) << "then the buy button";
}

// Presses the claim button twice on a full free step. The first payout is refused and must leave
// the animation and the sound alone; the second pays 200 coins, moves the bank on to step 3 and
// starts the count down.
TEST_F(PiggyBankPopupViewTest, AFreeClaimCountsDownAndARefusedOnePlaysNothing) {
    model->SetCurrentStep(2);
    model->SetCurrentStepTempProgress(200);
    // Collected and shown are equal, so opening the popup starts no count-up that IsAnimating
    // could mistake for a claim.
    model->SetCurrentStepProgress(200);
    auto* popup = Build();
    root->SetActive(true);
    auto* claim = engine::GameObject::Create("Claim");
    auto* button = claim->AddComponent<engine::Button>();
    auto* listener = injector->InstantiateComponent<PiggyBankFreeStepClaimButtonListener>(*claim);
    listener->_button = engine::Ref<engine::Button>(button);
    listener->_piggyBankAnimationController = popup->_piggyBankAnimationController;
    // This negative balance is what makes the payout fail.
    player->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, -1000}};
    button->Press();
    // A press locks the button even when the payout is refused, which is why the test has to
    // unlock it before the second press.
    EXPECT_FALSE(button->interactable());
    rig.RunFrames(2);
    EXPECT_FALSE(popup->IsAnimating()) << "a refused payout plays nothing";
    EXPECT_EQ(Breaks(), 0);
    player->ConsumableData() = ConsumableData{{ConsumableNames::VirtualCurrency, 100}};
    button->SetInteractable(true);
    button->Press();
    // The 100 coins set above plus the step's 200.
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(model->CurrentStep(), 3);
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_EQ(Breaks(), 1);
    // Six frames are 0.75 s, half of the count down, so the text must still be above zero. The 40
    // frames after that are 5 s, well past its end.
    rig.RunFrames(6);
    EXPECT_GT(std::stoi(progress->text()), 0) << "counting down over 1.5 s";
    rig.RunFrames(40);
    EXPECT_FALSE(popup->IsAnimating());
}

TEST_F(PiggyBankPopupViewTest, AWinsCoinsFillTheMapButtonInASecondOnce) {
    // The carrier takes the coins of a win to the map. It is bound under an ID, the same one that
    // the win's step is given in its own test.
    auto coins = std::make_shared<PiggyBankMapButtonController::CoinsCarrier>();
    injector->Bind<PiggyBankMapButtonController::CoinsCarrier>()
        .WithId("GameWinPiggyBankReward")
        .FromInstance(coins);
    injector->Bind<PiggyBankDataModel>().FromInstance(model);
    auto* object = engine::GameObject::Create("PiggyBankMapButton");
    // Kept inactive until the references are set, then switched on, which draws the bar for the
    // first time.
    object->SetActive(false);
    auto* fill = Child("Bar", *object)->AddComponent<engine::Image>();
    auto* claim = Child("Claim", *object, false);
    auto* timer = Child("Timer", *object);
    auto* button = injector->InstantiateComponent<PiggyBankMapButtonController>(*object);
    button->_progressBar = engine::Ref<engine::Image>(fill);
    button->_claimGroup = engine::Ref<engine::GameObject>(claim);
    button->_timerText = engine::Ref<engine::GameObject>(timer);
    button->_buttonParent = engine::Ref<engine::GameObject>(object);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    // The win put 40 coins in.
    model->SetCurrentStepTempProgress(40);
    // Puts the bar back to where it stood before the win, so that the fill seen below can come
    // from the animation alone.
    fill->SetFillAmount(0.0f);
    coins->SetData(40);
    bool finished = false;
    // True means that there is something to play, and the callback then reports its end. The
    // carrier is emptied at the start of the animation, not at its end.
    EXPECT_TRUE(button->CheckInOut([&] { finished = true; }));
    EXPECT_EQ(coins->Data, 0) << "shown once";
    // Four frames are 0.5 s, so the one-second fill is still running; nine are 1.125 s, so it is
    // over. The bar ends at 40 / 300 of the step's capacity.
    rig.RunFrames(4);
    EXPECT_FALSE(finished);
    EXPECT_LT(fill->fillAmount(), 40.0f / 300.0f);
    rig.RunFrames(5);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 40.0f / 300.0f);
    // 40 coins are below the first checkpoint of 100, so there is nothing to claim.
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_FALSE(button->CheckInOut({})) << "the next map entry plays nothing";
}

// The strip over a bank of `steps` steps.
class PiggyBankStripTest : public test::PiggyBankFixture {
  protected:
    void Make(std::int32_t steps) {
        PiggyBankData data;
        data.StepCount = steps;
        // The tests of the strip depend on the number of steps and not on their contents, so each
        // step is a free one with a single checkpoint.
        for (int i = 0; i < steps; ++i) data.PiggyBankSteps.push_back(test::PiggyStep(false, {10}));
        Create(data);
        bank->StartPiggyBank();
        // A test may call Make more than once. A fresh container takes the new bank, where the old
        // one would still hold the bank that Create has just disposed.
        injector = di::Container::Create();
        injector->Bind<PiggyBankController>().FromInstance(bank);
        injector->Bind<AudioController>().FromInstance(audio);
    }
    // A cell of its own for `step` with an arrow, a tick and a padlock.
    PiggyBankCellView* Cell(PiggyBankCellData& data) {
        auto* object = engine::GameObject::Create("Cell");
        auto* arrow = engine::GameObject::Create("Arrow");
        auto* tick = engine::GameObject::Create("Tick");
        auto* lock = engine::GameObject::Create("Lock")->AddComponent<engine::Animator>();
        auto* view = object->AddComponent<PiggyBankCellView>([&](PiggyBankCellView& v) {
            v._arrowImages = engine::Ref<engine::GameObject>(arrow);
            v._tickObject = engine::Ref<engine::GameObject>(tick);
            v._lockAnimator = engine::Ref<engine::Animator>(lock);
        });
        // The component was added by the engine and not by the container, so the bank and the
        // audio have to be injected here, before SetUI draws the cell.
        injector->InjectGameObject(*object);
        view->SetData(&data);
        view->SetUI();
        return view;
    }

    test::PopupRig rig;
    std::shared_ptr<di::Container> injector = di::Container::Create();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
};

TEST_F(PiggyBankStripTest, TheArrowEndsAtTheBanksLastCell) {
    // Two lengths show that the last cell follows the bank's own step count. Cell 12 has no arrow
    // in a bank of 12.
    for (std::int32_t steps : {16, 12}) {
        SCOPED_TRACE(steps);
        Make(steps);
        for (std::int32_t i : {1, steps - 1, steps}) {
            PiggyBankCellData data{i, false};
            EXPECT_EQ(Cell(data)->_arrowImages->activeSelf(), i != steps) << i;
        }
    }
}

TEST_F(PiggyBankStripTest, PaidCurrentAndLockedCellsLookApartAndOnlyTheNewCurrentUnlocks) {
    Make(16);
    model->SetCurrentStep(6);
    // With step 6 current, cell 5 is behind it, 6 is current and 7 is still locked. The true flag
    // marks cell 6 as newly opened. The vector is complete before the cells are made, because
    // growing it later could move the elements that the views point to.
    std::vector<PiggyBankCellData> data{{5, false}, {6, true}, {7, false}};
    std::vector<PiggyBankCellView*> cells;
    for (auto& d : data) cells.push_back(Cell(d));
    EXPECT_TRUE(cells[0]->_tickObject->activeSelf());
    EXPECT_FALSE(cells[1]->_tickObject->activeSelf());
    EXPECT_TRUE(cells[2]->_lockAnimator->gameObject()->activeSelf());
    EXPECT_FALSE(cells[1]->_lockAnimator->gameObject()->activeSelf());
    // The cells are refreshed alike, yet a single unlock sound is expected, the one for cell 6.
    // Its flag is cleared through the pointer that the view was given.
    for (auto* cell : cells) cell->RefreshCellView();
    EXPECT_EQ(audio->played, std::vector<std::string>{"PiggyBankSounds/PadlockUnlock"});
    EXPECT_FALSE(data[1].IsOpened);
    EXPECT_FALSE(cells[1]->_lockAnimator->gameObject()->activeSelf()) << "the current step";
}

// The map element in a popup rig with the bank popup as a stand-in.
class PiggyBankElementTest : public test::PiggyBankFixture {
  protected:
    PiggyBankElementTest() {
        engine::AssetLibrary::Instance().Unload(kKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            kKey, {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
        Create();
        bank->StartPiggyBank();
        opens = bank->GetPiggyBankPopupEventProvider().OnPopupOpen().Subscribe(
            [this](const EventListsData&) { ++openEvents; });
    }
    ~PiggyBankElementTest() override {
        if (element) element->Dispose();
        engine::AssetLibrary::Instance().Unload(kKey);
    }
    // Not part of the constructor, so that a test can first set the progress or swap the popup's
    // asset.
    void Make() {
        element = std::make_shared<PiggyBankSequenceControllerNew>(rig.manager, bank,
                                                                   engine::Ref<MapButton>());
    }
    static constexpr const char* kKey = "popups/Popup_PiggyBank";

    test::PopupRig rig;
    std::shared_ptr<PiggyBankSequenceControllerNew> element;
    Subscription opens;
    int openEvents = 0;
};

// 120 collected coins cross the checkpoint of 100, so there is something to open. The task then
// has to last until the bank's popup closes; a popup laid over it and closed again must not end
// it.
TEST_F(PiggyBankElementTest, OneDecisionPerRunAndOnlyItsOwnPopupsCloseEndsIt) {
    model->SetCurrentStepTempProgress(120);
    Make();
    EXPECT_TRUE(element->HasAction());
    // Asked twice on purpose: the question must not use up the answer or open anything, as the
    // single open event below confirms.
    EXPECT_TRUE(element->HasAction());
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(openEvents, 1) << "one opening, one popup_open";
    // A hard assert, since the closing steps below mean nothing if the bank's popup is not the
    // active one.
    ASSERT_EQ(rig.manager->ActivePopup()->name(), PiggyBankController::kPopupName);
    rig.manager->OpenPopupAdditively("Popup_A", false);
    rig.Settle();
    rig.manager->ClosePopup("Popup_A", false);
    rig.Settle();
    EXPECT_FALSE(task.IsCompleted());
    rig.manager->ClosePopup(PiggyBankController::kPopupName, false);
    rig.Settle();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(PiggyBankElementTest, APopupThatCannotOpenCompletesAtOnce) {
    // Puts an asset of the wrong type under the popup's key, so that opening fails. The task must
    // then complete, because no close would ever come to end it.
    engine::AssetLibrary::Instance().Unload(kKey);
    engine::AssetLibrary::Instance().LoadFromJson(
        kKey, {{"type", "AnimationClip"}, {"fields", {{"length", 1.0}}}});
    model->SetCurrentStepTempProgress(120);
    Make();
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(rig.log.Contains("The popup 'Popup_PiggyBank' could not be opened"));
}

TEST_F(PiggyBankElementTest, NothingCrossedNothingOpens) {
    // 10 coins short of the first checkpoint. Starting the task all the same must complete it
    // without an open event.
    model->SetCurrentStepTempProgress(90);
    Make();
    EXPECT_FALSE(element->HasAction());
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(openEvents, 0);
}

class PiggyBankReminderTest : public test::PiggyBankFixture {
  protected:
    void Make() {
        // A test that needs a time zone sets it before it calls Make, so that the bank and the
        // reminder are built under it.
        Create();
        settings->SetNotification(true);
        content.NotificationID = 4600;
        content.NotificationBases = {
            {"Notification_PiggyBank_Title_1", "Notification_PiggyBank_Message_1"}};
        bus->DeclareSignal<SignalApplicationPause>();
        // The reminder refers to `content` without owning it. `content` is declared before
        // `notification`, so it is destroyed after it.
        notification = std::make_unique<LocalNotificationPiggyBank>(
            engine::Ref<LocalNotificationContentBaseSo>(&content));
        notification->Construct(center, bus, bank, settings, tutorials);
    }
    ~PiggyBankReminderTest() override {
        // Disposed here, while the bus and the bank that it was given are still there.
        if (notification) notification->Dispose();
    }

    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::shared_ptr<test::RecordingNotificationCenter> center =
        std::make_shared<test::RecordingNotificationCenter>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    LocalNotificationContentBaseSo content;
    std::unique_ptr<LocalNotificationPiggyBank> notification;
};

TEST_F(PiggyBankReminderTest, FourHoursAfterTheBanksEndByTimeZone) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(5));
    Make();
    // 10,000 s before the end on Monday 08:00 UTC.
    bank->StartPiggyBank();
    // That is 05:13:20 UTC on the bank's last day.
    clock->now = PiggyUtc(2025, 3, 17, 8).AddSeconds(-10000);
    bus->Fire(SignalApplicationPause{true});
    // The entry reads as ID and delay in seconds: 10000 to the end of the bank plus 4 × 3600 =
    // 14400 makes 24400.
    EXPECT_EQ(center->scheduled, std::vector<std::string>{"4600@24400"});
    // Coming back from the pause cancels the reminder by its ID.
    bus->Fire(SignalApplicationPause{false});
    EXPECT_EQ(center->cancels, std::vector<int>{4600});
}

TEST_F(PiggyBankReminderTest, NoneSwitchedOffOrBeforeTheTutorial) {
    Make();
    bank->StartPiggyBank();
    // Each pause has one condition missing. The setting is switched on again before the tutorial
    // is cleared, so the second pause depends on the tutorial alone.
    settings->SetNotification(false);
    bus->Fire(SignalApplicationPause{true});
    settings->SetNotification(true);
    tutorials->ShownTutorialsClear();
    bus->Fire(SignalApplicationPause{true});
    EXPECT_TRUE(center->scheduled.empty());
}

}  // namespace
}  // namespace pev
