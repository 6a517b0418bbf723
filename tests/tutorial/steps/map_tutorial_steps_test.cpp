// The map's and the decoration screen's tutorial steps: the lotus gift, the shown-status
// step, the waits on the decoration signals, the tap-to-continue popup and the shop page.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../ui/popup/popup_rig.h"
#include "foundation/models/player_data_provider.h"
#include "foundation/models/tutorial_data_provider.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/save/save_test_support.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "startup/signals/meta_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/map/tutorial_step_decoration_waits.h"
#include "tutorial/steps/map/tutorial_step_give_lotus.h"
#include "tutorial/steps/map/tutorial_step_map_ui.h"
#include "tutorial/views/tutorial_popup_parts.h"

namespace pev {
namespace {

constexpr const char* kLotusKey = TutorialStepGiveLotus::GiftedPowerUpsKey;

ConsumableItemModel Entry(std::string name, std::int64_t start) {
    return ConsumableItemModel{std::move(name), start, false, -1};
}

// The saved consumables ("pyr") and shown list ("tol") on disk, and the display copy.
class LotusTest : public test::SaveFixture {
  protected:
    // The saved models are shared with the steps, while the display copy is a separate object. A
    // gift has to reach both, and the tests check the two apart.
    LotusTest() {
        references->playerData = players.Model;
        references->TutorialDataModel = shown.Model;
        references->UIPlayerData = display;
    }
    // No frame is run here, so a step that waits even once fails the check. Each call makes its
    // own runner, so two calls in a row are two independent runs.
    void Show(TutorialStepAbstract& step) {
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
        const engine::Coroutine run = runner->StartCoroutine(step.ShowTutorialStep(references));
        EXPECT_TRUE(run.IsDone()) << "the step ends in the frame it starts";
    }
    // A missing entry counts as 0, so a result of 0 does not show that the item exists.
    static std::int64_t Stars(const PlayerData& data) {
        auto item = data.ConsumableData()["MetaCurrency"];
        return item ? item->Amount() : 0;
    }
    // Counts how often the name is in the list, since HasShownGivenTutorial would not reveal a
    // duplicate. Each comparison adds 0 or 1.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : shown.Model->ShownTutorials()) n += entry == name;
        return n;
    }

    // Declared ahead of the providers and the display copy, so that the item names are in place
    // when those are built, as members are constructed in this order.
    test::CatalogueScope catalogue{
        ConsumableItemNamesModel{1, {Entry("MetaCurrency", 0), Entry("VirtualCurrency", 0)}}};
    test::EngineWorld world;
    PlayerDataProvider players{"pyr"};
    TutorialDataProvider shown{"tol"};
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
    TutorialStepGiveLotus lotus;
};

TEST_F(LotusTest, TwoStarsOnceInTheModelAndTheDisplayCopy) {
    Show(lotus);
    Show(lotus);
    EXPECT_EQ(Stars(*players.Model), 2);
    EXPECT_EQ(Stars(*display), 2);
    EXPECT_EQ(Count(kLotusKey), 1);
    // Writes out what is pending before second providers are opened on the same keys; they have to
    // find the gift in the save and not in the objects above.
    Flush();
    TutorialDataProvider reloaded{"tol"};
    EXPECT_TRUE(reloaded.Model->HasShownGivenTutorial(kLotusKey));
    PlayerDataProvider reloadedPlayers{"pyr"};
    EXPECT_EQ(Stars(*reloadedPlayers.Model), 2);
}

TEST_F(LotusTest, WithTheKeyRecordedNothingIsGiven) {
    // The recorded key alone decides. The balance is still 0, so a step that looked at the stars
    // would give the gift.
    shown.Model->ShownTutorialsAdd(kLotusKey);
    Show(lotus);
    EXPECT_EQ(Stars(*players.Model), 0);
    EXPECT_EQ(Stars(*display), 0);
    EXPECT_EQ(Count(kLotusKey), 1);
}

// A refused commit records nothing, so the gift is not lost: the next run gives it.
TEST_F(LotusTest, ARefusedCommitIsTriedAgainByTheNextRun) {
    // The bad balance belongs to another item than the gift, so one invalid item is enough to
    // refuse the whole commit, stars included.
    auto coins = players.Model->ConsumableData()["VirtualCurrency"];
    ASSERT_NE(coins, nullptr);
    coins->SetAmount(-5);  // a corrupt balance: every commit is refused
    test::LogCapture logs;
    Show(lotus);
    EXPECT_EQ(Stars(*players.Model), 0);
    EXPECT_EQ(Stars(*display), 0);
    EXPECT_FALSE(shown.Model->HasShownGivenTutorial(kLotusKey));
    EXPECT_TRUE(logs.Contains(TutorialStepGiveLotus::kRefusedLog));

    // With the balance repaired the same step gives 2 and not 4, which shows that the refused
    // attempt left nothing behind in either copy.
    coins->SetAmount(0);
    Show(lotus);
    EXPECT_EQ(Stars(*players.Model), 2);
    EXPECT_EQ(Stars(*display), 2);
    EXPECT_TRUE(shown.Model->HasShownGivenTutorial(kLotusKey));
}

TEST_F(LotusTest, SetShowStatusKeepsANameOnceAndRefusesToClose) {
    TutorialStepSetShowStatus status;
    status.tutorialName = "Decoration";
    Show(status);
    Show(status);
    Flush();
    TutorialDataProvider reloaded{"tol"};
    int n = 0;
    // Counted in the reloaded list, so a duplicate that reached the save would be found too.
    for (const auto& entry : reloaded.Model->ShownTutorials()) n += entry == "Decoration";
    EXPECT_EQ(n, 1);
    EXPECT_THROW(status.CloseTutorialStep(), std::logic_error);
}

TEST_F(LotusTest, TheConceptAnimationDelayDoesNotWait) {
    TutorialStepConceptAnimationDelay delay;
    // Show fails if the step is not done at once, so the three seconds set here must have no
    // effect.
    delay.afterQuestDelay = 3.0f;
    Show(delay);
}

// The popup and signal steps over the real popup manager and a signal bus.
class MapStepsTest : public ::testing::Test {
  protected:
    // The signals are declared before Build and the bus is resolved after it. No scene views are
    // put into the references, which the last test relies on.
    MapStepsTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IConceptEvents::QuestInspectCompleted>(*container);
        di::DeclareSignal<IConceptEvents::DecorationTutorialFinished>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        references->popupManager = rig.manager;
        references->signalBus = bus;
        references->TutorialDataModel = std::make_shared<TutorialDataModel>();
        references->playerData = std::make_shared<PlayerData>();
        references->UIPlayerData = std::make_shared<PlayerData>();
    }
    ~MapStepsTest() override { container->Dispose(); }

    engine::Coroutine Start(TutorialStepAbstract& step) {
        return rig.runner->StartCoroutine(step.ShowTutorialStep(references));
    }
    // Stops after maxFrames even if the step is still running, so the caller checks IsDone itself.
    void RunUntil(const engine::Coroutine& run, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && !run.IsDone(); ++i) rig.RunFrames(1);
    }
    void Inspected() { bus->Fire(IConceptEvents::QuestInspectCompleted{}); }

    test::PopupRig rig{true};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
};

// Both inspection waits count only an inspection completed after they started.
TEST_F(MapStepsTest, AnInspectionBeforeTheStartDoesNotEndTheWaits) {
    TutorialStepWaitDecorationOnInspectFinished inspect;
    TutorialStepListenDecorationQuestCompletedEvent listen;
    for (TutorialStepAbstract* step : std::vector<TutorialStepAbstract*>{&inspect, &listen}) {
        // Imitates what an earlier run leaves behind: the flag set and an inspection already
        // fired. The step has to clear the one and miss the other, or it would end during the
        // three frames below.
        step->isTutorialStepFinished = true;
        Inspected();
        engine::Coroutine run = Start(*step);
        rig.RunFrames(3);
        EXPECT_FALSE(run.IsDone());
        Inspected();
        RunUntil(run);
        EXPECT_TRUE(run.IsDone());
        EXPECT_EQ(bus->SubscriberCount<IConceptEvents::QuestInspectCompleted>(), 0u)
            << "unsubscribed at the end";
    }
}

TEST_F(MapStepsTest, TheFinishedEventIsFiredOnce) {
    int fired = 0;
    auto heard = bus->Subscribe<IConceptEvents::DecorationTutorialFinished>([&] { ++fired; });
    TutorialStepInvokeDecorationTutorialFinishedEvent step;
    engine::Coroutine run = Start(step);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(step.isTutorialStepFinished);
}

TEST_F(MapStepsTest, ThePopupWithoutATapToContinuePartIsLoggedAndClosed) {
    TutorialStepPressMetaQuestsButtonAndOpenPopup step;
    EXPECT_FALSE(step.openBackground) << "off when the asset is created";
    // Popup A has no tap-to-continue part of its own. With nothing to tap the step could wait
    // forever, so it has to log this, close the popup and end.
    step.tutorialPopup = engine::Ref<Popup>(rig.Get("A"));
    test::LogCapture logs;
    engine::Coroutine run = Start(step);
    RunUntil(run);
    ASSERT_TRUE(run.IsDone());
    EXPECT_TRUE(logs.Contains(TutorialStepPressMetaQuestsButtonAndOpenPopup::kNoTapToContinueLog));
    EXPECT_FALSE(rig.manager->IsPopupInStack(rig.Get("A")));
}

TEST_F(MapStepsTest, ThePopupWaitsForItsTapThenClosesBeforeTheStepEnds) {
    TutorialStepPressMetaQuestsButtonAndOpenPopup step;
    step.tutorialPopup = engine::Ref<Popup>(rig.Get("A"));
    int started = 0, finished = 0;
    auto s = step.OnTutorialStepStarted().Subscribe([&] { ++started; });
    auto f = step.OnTutorialStepFinished().Subscribe([&] { ++finished; });
    engine::Coroutine run = Start(step);
    EXPECT_EQ(started, 1);
    // The part is added while the popup opens, as its view would carry it.
    engine::GameObject* view = rig.Get("A")->PopupTransformInScene()->gameObject();
    // The popup's scene object exists as soon as Start returns, but the step looks for the part
    // later. Adding the part and its button before the first frame is run is therefore early
    // enough.
    auto* part = view->AddComponent<TapToContinueTutorialStepPopupUI>();
    auto* button = engine::GameObject::CreateUI("TapToContinue", view->transform())
                       ->AddComponent<engine::Button>();
    // The step learns of the button through this list; being a child of the view is not what this
    // test relies on.
    part->tapToContinueButtons.emplace_back(button);
    rig.RunFrames(6);
    EXPECT_FALSE(run.IsDone()) << "waits for the tap";
    EXPECT_TRUE(rig.manager->IsPopupInStack(rig.Get("A")));
    button->Press();
    rig.RunFrames(1);
    // One frame after the tap the popup is still closing. A finished event at this point would let
    // the next step start over an open popup.
    EXPECT_EQ(finished, 0) << "the close is awaited";
    RunUntil(run);
    ASSERT_TRUE(run.IsDone());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(rig.manager->IsPopupInStack(rig.Get("A")));
}

TEST_F(MapStepsTest, TheAppStoreStepPagesToTheShop) {
    auto* pager = engine::GameObject::Create("Pager")->AddComponent<SliderMenuController>();
    references->SliderMenuController = engine::Ref<SliderMenuController>(pager);
    std::vector<std::int32_t> requested;
    // The handler ignores the first argument and keeps the requested page. Comparing the whole
    // list shows that there was one request, for page 0.
    auto heard = pager->OnScreenStartSlide().Subscribe(
        [&](std::int32_t, std::int32_t page) { requested.push_back(page); });
    TutorialStepSlideInAppStore step;
    // No frame is run, so the step asks for the page and ends without waiting for the slide to
    // arrive.
    EXPECT_TRUE(Start(step).IsDone());
    EXPECT_EQ(requested, std::vector<std::int32_t>{0});
}

TEST_F(MapStepsTest, StepsWithoutTheirViewWarnAndEnd) {
    TutorialStepSlideInMetaButtons in;
    TutorialStepSlideOutMetaButtons out;
    TutorialStepMoveMetaUIDefaultPositions toDefault;
    TutorialStepMoveMetaUINewPositions toNew;
    test::LogCapture logs;
    for (TutorialStepAbstract* step :
         std::vector<TutorialStepAbstract*>{&in, &out, &toDefault, &toNew})
        EXPECT_TRUE(Start(*step).IsDone());
    // The two move steps must also set their finished flag when the view is missing, so that code
    // which reads the flag is not left waiting.
    EXPECT_TRUE(toDefault.isTutorialStepFinished);
    EXPECT_TRUE(toNew.isTutorialStepFinished);
    EXPECT_TRUE(logs.Contains("TutorialStepSlideInMetaButtons | No SlideInMetaButtons"));
}

}  // namespace
}  // namespace pev
