/*
 * Tests the daily event's popups and displays: the steps list, the chest popover, the target popup
 * with its buttons, the time left text and the two play-on displays. Build sets up one "redColor"
 * event with chosen steps, and each test then puts its component on an inactive object, hands it
 * its dependencies and child references, and activates the object last. The parts meet through a
 * signal bus, the popup manager and the event rig, whose controller holds the live player data.
 * Time moves only when a test runs frames or settles the popup rig.
 */
#include "live_events/daily_event/popups/daily_event_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fly_text/fly_text.h"
#include "foundation/player_data/consumable_names.h"
#include "live_events/daily_event/daily_event_test_support.h"
#include "live_events/daily_event/play_on/daily_event_play_on_displays.h"
#include "live_events/daily_event/popups/daily_event_popovers.h"
#include "live_events/daily_event/popups/daily_event_popup_bar_ui.h"
#include "live_events/daily_event/popups/daily_event_steps_list.h"
#include "live_events/register_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/sequence_signals.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using ChestSignal = IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent;
using CloseSignal = IDailyEventOpenChestPopoverEvent::DailyEventPopupoverClose;
using KillSignal = ISequenceKillTrigger::OnSequenceKillTriggered;

// A gift of one item, which the rows and the play-on bar draw as a picture with an amount.
ConsumableData Coins(int amount) {
    return ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, amount, -1)};
}
// A gift of two items, which the rows and the play-on bar draw as a chest without an amount.
ConsumableData CoinsAndBooster() {
    return ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 50, -1),
                          ConsumableItem("GPBooster4", 1, -1)};
}

// Stands in for the level play opener. The count goes up before onOpen runs, and the hook lets a
// test look at the state of the popups at the very moment of opening.
class CountingOpener : public ILevelPlayOpener {
  public:
    void TryOpenLevelPlay() override {
        ++opened;
        if (onOpen) onOpen();
    }
    int opened = 0;
    std::function<void()> onOpen;
};

// "redColor" today with the given steps (targets and gifts), over the popup rig's scene
// (frames of 0.125 s), the shipped display catalogue and a signal bus.
class DailyEventPopupsTest : public ::testing::Test {
  protected:
    DailyEventPopupsTest() {
        RegisterLiveEventsTypes();
        // The display catalogue of the three consumables the gifts hold.
        for (const char* name : {ConsumableNames::VirtualCurrency, "GPBooster4", "MPPowerUp3"}) {
            // Entries and sprites are held through unique_ptr so that their addresses stay put
            // while the vectors grow; the catalogue keeps references to these objects.
            auto& entry = entries.emplace_back(std::make_unique<ConsumableItemObjectReference>());
            auto& sprite = sprites.emplace_back(std::make_unique<engine::Sprite>());
            entry->sprite = engine::Ref<engine::Sprite>(sprite.get());
            // Keys and values are matched by index, so each name is pushed together with its
            // entry, and the lookup is rebuilt only after the loop has filled both lists.
            catalogueAsset.keyData.push_back(name);
            catalogueAsset.valueData.emplace_back(entry.get());
        }
        catalogueAsset.RebuildObjectReferences();
        // The signals are declared before anything subscribes. The fixture itself has no
        // subscriber for CloseSignal, so a subscriber has to be optional.
        bus->DeclareSignal<ChestSignal>().OptionalSubscriber();
        bus->DeclareSignal<CloseSignal>().OptionalSubscriber();
        bus->DeclareSignal<KillSignal>().OptionalSubscriber();
        subscriptions +=
            bus->Subscribe<ChestSignal>([this](const ChestSignal&) { ++chestSignals; });
        subscriptions += bus->Subscribe<KillSignal>([this](const KillSignal&) { ++killSignals; });
    }
    // The subscriptions go first because their callbacks capture this fixture. The scene objects
    // are destroyed next and the rig settled, and only then are the container and the loaded
    // assets they were using released.
    ~DailyEventPopupsTest() override {
        subscriptions.Clear();
        for (auto* object : objects) engine::Object::Destroy(object);
        popups.Settle();
        if (container) container->Dispose();
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }

    // The gift is a function, so its items are made only when Build fills the step.
    struct StepSpec {
        int target;
        std::function<ConsumableData()> gift;
    };
    void Build(const std::vector<StepSpec>& specs, int savedStep = 0) {
        std::vector<int> targets;
        for (const auto& spec : specs) targets.push_back(spec.target);
        std::vector<daily_event::EventStep> steps = test::Steps(targets);
        // The steps come back in the order of the targets, so spec i supplies the gift of step i.
        for (std::size_t i = 0; i < steps.size(); ++i) steps[i].gift = specs[i].gift();
        std::vector<daily_event::Event> events;
        events.emplace_back("redColor", std::move(steps), test::StartText(0), 1);
        rig.emplace(DailyEventEventData(1, 5, std::move(events)));
        // Manage has to run before SetStep, which writes into the controller's data for the
        // current event.
        rig->Manage();
        SetStep(savedStep);
    }
    // Brings the three copies of the progress into line: the live data is written, SaveData stores
    // it, and ResetTempData copies it to the shown values. A test that wants live and shown to
    // differ changes the live data afterwards.
    void SetStep(int step, int progress = 0) {
        auto& d = rig->controller->MutablePlayerData();
        d.currentStep = step;
        d.currentProgress = progress;
        rig->controller->SaveData();
        rig->controller->ResetTempData();
    }
    // Creates a scene object with a RectTransform. Only an object without a parent is recorded for
    // the destructor, since a child goes with its parent. Passing active as false lets a test add
    // components and fill in their references before activation sets them going.
    engine::GameObject* Object(const char* name, engine::GameObject* parent = nullptr,
                               bool active = true) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        if (parent)
            object->transform()->SetParent(parent->transform());
        else
            objects.push_back(object);
        object->SetActive(active);
        return object;
    }
    // Makes a named child carrying one component and returns a reference to that component; the
    // child belongs to the parent and is not recorded in objects.
    template <class T>
    engine::Ref<T> Child(engine::GameObject* parent, const char* name) {
        return engine::Ref<T>(Object(name, parent)->AddComponent<T>());
    }
    engine::Ref<engine::GameObject> ChildObject(engine::GameObject* parent, const char* name) {
        return engine::Ref<engine::GameObject>(Object(name, parent));
    }

    // Declared first and so destroyed last, after the event rig, the bus and the container that
    // are used alongside its scene.
    test::PopupRig popups;
    std::optional<test::DailyEventRig> rig;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    // Declared after entries and sprites, so the references it holds stay valid until it is gone
    // itself.
    ConsumableItemUIHelper catalogueAsset;
    ConsumableItemUIHelper* catalogue = &catalogueAsset;
    std::shared_ptr<di::Container> container;
    SubscriptionBag subscriptions;
    // Root objects only; the destructor destroys these and their children go along.
    std::vector<engine::GameObject*> objects;
    std::vector<std::string> keys;
    int chestSignals = 0;
    int killSignals = 0;
};

// --- The steps list

class DailyEventStepsListTest : public DailyEventPopupsTest {
  protected:
    // Five steps of 3; every gift a chest but the fourth step's 100 coins.
    void BuildList(int savedStep) {
        const auto chest = [] { return CoinsAndBooster(); };
        // Only the fourth step has a single item, so it is the one row that shows a picture and an
        // amount where the others show a chest.
        Build({{3, chest}, {3, chest}, {3, chest}, {3, [] { return Coins(100); }}, {3, chest}},
              savedStep);
        const auto* flyTemplate =
            engine::AssetLibrary::Instance().LoadTemplate("ui/AnimationTextPrefab");
        ASSERT_NE(flyTemplate, nullptr);
        // The row view and the rows the panel makes from it get their dependencies from this
        // container, so the bindings must be in place before InstantiateComponent is called below.
        container = di::Container::Create();
        container->Bind<DailyEventManager>().FromInstance(rig->manager);
        container->Bind<DailyEventDataModel>().FromInstance(rig->model);
        container->Bind<di::SignalBus>().FromInstance(bus);
        container->Bind<FlyTextProvider>().AsSingle().WithArguments(
            engine::Ref<engine::GameObject>(flyTemplate->root()));

        // The list stays inactive until the row template and the panel are fully wired; activating
        // it at the end of BuildList is what starts the panel.
        auto* listObject = Object("List", nullptr, false);
        list = listObject->AddComponent<engine::ScrollRect>();
        // Five rows of 100 in a view of 100.
        listObject->rectTransform()->SetSizeDelta({100, 100});
        auto* content = Object("Content", listObject);
        // A content of 500 in a view of 100 leaves 400 to scroll. With row 3 at the top, 300 down,
        // the normalized position is 1 - 300 / 400 = 0.25, since 1 means the top.
        content->rectTransform()->SetSizeDelta({100, 500});
        list->SetContent(content->rectTransform());
        list->SetVertical(true);
        // An inactive template: the panel's rows are made from it, and it is not counted among
        // them.
        auto* row = Object("RowTemplate", content, false);
        auto* view = container->InstantiateComponent<DailyEventStageView>(*row);
        view->uiHelper = engine::Ref<ConsumableItemUIHelper>(catalogue);
        view->inProgressStep = ChildObject(row, "InProgress");
        view->completedStep = ChildObject(row, "Completed");
        view->lockStep = ChildObject(row, "Lock");
        view->step = Child<engine::Text>(row, "Step");
        view->texTick = ChildObject(row, "Tick");
        view->texLock = ChildObject(row, "LockIcon");
        view->rewardParents = ChildObject(row, "Reward");
        view->chest = ChildObject(row, "Chest");
        view->rewardSprite = Child<engine::Image>(row, "RewardSprite");
        view->rewardAmount = Child<engine::Text>(row, "RewardAmount");
        view->normalBackground = ChildObject(row, "Background");
        view->normalBackgroundGreen = ChildObject(row, "BackgroundGreen");
        view->currentStepParticle = ChildObject(row, "Particle");
        // The button sits under lockStep, so it is shown and hidden together with the lock. The
        // popover button is tied to the chest in the same way.
        view->lockButton = Child<engine::Button>(view->lockStep.Get(), "LockButton");
        // Fly texts appear under the row itself, which is why FlyTexts can count them among the
        // row's children.
        view->animationTextPosition = engine::Ref<engine::Transform>(row->transform());
        view->bigPrizeBackground = ChildObject(row, "BigPrizeBackground");
        view->bigPrizeBadge = ChildObject(row, "BigPrizeBadge");
        view->popoverButton = Child<engine::Button>(view->chest.Get(), "PopoverButton");
        auto* panelObject = Object("Panel", listObject);
        panel = panelObject->AddComponent<DailyEventPanel>();
        panel->theList = engine::Ref<engine::ScrollRect>(list);
        panel->rowTemplate = engine::Ref<DailyEventStageView>(view);
        panel->Construct(rig->model, rig->manager, container);
        listObject->SetActive(true);
    }
    // Rows are filled on the second frame, so run two frames first; before that, at() throws.
    DailyEventStageView& Row(std::size_t row) { return *panel->Rows().at(row).Get(); }
    static bool Active(const engine::Ref<engine::GameObject>& object) {
        return object->activeSelf();
    }
    // Counts inactive fly texts too, so one that is made but not yet visible is not missed.
    int FlyTexts(DailyEventStageView& row) const {
        return static_cast<int>(row.transform()->GetComponentsInChildren<FlyText>(true).size());
    }

    engine::ScrollRect* list = nullptr;
    DailyEventPanel* panel = nullptr;
};

TEST_F(DailyEventStepsListTest, RowsRunFromTheBigPrizeDownWithEachStepsLookAndTheScroll) {
    BuildList(2);
    popups.RunFrames(1);
    EXPECT_TRUE(panel->Rows().empty()) << "the list fills a frame after it starts";
    popups.RunFrames(1);
    ASSERT_EQ(panel->Rows().size(), 5u);
    struct Expected {
        const char* step;
        bool completed, inProgress, locked;
    };
    // Rows run backwards through the steps: row r shows step index 4 - r, with the label one
    // higher. With saved step 2, row 2 has index 2 and is in progress, rows 3 and 4 have lower
    // indexes and are completed, and rows 0 and 1 are locked.
    const Expected expected[] = {{"5", false, false, true},
                                 {"4", false, false, true},
                                 {"3", false, true, false},
                                 {"2", true, false, false},
                                 {"1", true, false, false}};
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        DailyEventStageView& row = Row(r);
        EXPECT_EQ(row.step->text(), expected[r].step);
        EXPECT_EQ(row.DailyEventStepData().stepIndex, 4 - static_cast<int>(r));
        EXPECT_EQ(Active(row.completedStep), expected[r].completed);
        EXPECT_EQ(Active(row.texTick), expected[r].completed);
        EXPECT_EQ(Active(row.normalBackgroundGreen), expected[r].completed);
        EXPECT_EQ(Active(row.inProgressStep), expected[r].inProgress);
        EXPECT_EQ(Active(row.currentStepParticle), expected[r].inProgress);
        EXPECT_EQ(Active(row.lockStep), expected[r].locked);
        EXPECT_EQ(Active(row.texLock), expected[r].locked);
        // The big prize is the last step, which lands in row 0. It has a background of its own, so
        // the normal one is off there.
        EXPECT_EQ(Active(row.bigPrizeBadge), r == 0);
        EXPECT_EQ(Active(row.normalBackground), r != 0) << "every row but the big prize's";
    }
    // The fourth step pays one item: its picture and amount, no chest.
    EXPECT_TRUE(Active(Row(1).rewardParents));
    EXPECT_FALSE(Active(Row(1).chest));
    EXPECT_EQ(Row(1).rewardAmount->text(), "100");
    EXPECT_NE(Row(1).rewardSprite->sprite(), nullptr);
    EXPECT_TRUE(Active(Row(0).chest));
    EXPECT_FALSE(Active(Row(0).rewardParents));
    // Row 3 (steps 5 - saved step 2) at the top: 300 of the 400 the content scrolls.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.25f);
}

TEST_F(DailyEventStepsListTest, TheBigPrizeRowKeepsItsBadgeWhateverItsState) {
    BuildList(2);
    popups.RunFrames(2);
    DailyEventStageView& top = Row(0);
    // The top row has step index 4, so these values take it through its three states: locked at 0,
    // in progress at 4 and completed at 5.
    for (int current : {0, 4, 5}) {
        SCOPED_TRACE("saved step " + std::to_string(current));
        top.SetUpRow(current);
        EXPECT_TRUE(Active(top.bigPrizeBadge));
        EXPECT_TRUE(Active(top.bigPrizeBackground));
        EXPECT_FALSE(Active(top.normalBackground));
    }
    DailyEventStageView& other = Row(2);
    EXPECT_FALSE(Active(other.bigPrizeBadge));
    EXPECT_FALSE(Active(other.bigPrizeBackground));
}

TEST_F(DailyEventStepsListTest, OnlyAChestOfAStepNotYetDoneOpensThePopover) {
    BuildList(2);
    popups.RunFrames(2);
    // Rows 4 and 3 are completed and stay silent, row 2 is in progress and row 0 is locked. Row 1
    // is left out because its single item shows no chest.
    const struct {
        std::size_t row;
        int signals;
    } cases[] = {{4, 0}, {3, 0}, {2, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        chestSignals = 0;
        Row(c.row).popoverButton->onClick.Invoke();
        EXPECT_EQ(chestSignals, c.signals);
    }
}

TEST_F(DailyEventStepsListTest, ALockedRowSetUpThreeTimesReactsToOnePressOnce) {
    BuildList(2);
    popups.RunFrames(2);
    DailyEventStageView& locked = Row(0);
    // The row was already set up when the list was filled, so this makes four set-ups. If each
    // added another press listener, the single press below would make several fly texts.
    for (int i = 0; i < 3; ++i) locked.SetUpRow(2);
    ASSERT_EQ(FlyTexts(locked), 0);
    locked.lockButton->onClick.Invoke();
    EXPECT_EQ(FlyTexts(locked), 1);
}

// --- The chest popover

class DailyEventChestPopoverTest : public DailyEventPopupsTest {
  protected:
    // Builds a popover with room for the given number of items. The group, image and text lists
    // are parallel, so index i in each belongs to the same slot.
    void BuildPopover(std::size_t groups) {
        auto* root = Object("Popovers");
        auto* object = Object("ChestPopover", root, false);
        popover = object->AddComponent<DailyEventChestPopover>();
        popover->uiHelper = engine::Ref<ConsumableItemUIHelper>(catalogue);
        popover->rewardGroup = ChildObject(object, "RewardGroup");
        popover->backGround = Child<engine::Image>(object, "Background");
        for (std::size_t i = 0; i < groups; ++i) {
            auto group = ChildObject(popover->rewardGroup.Get(), "Group");
            group->SetActive(false);
            popover->rewardGroups.push_back(group);
            popover->rewardImage.push_back(Child<engine::Image>(group.Get(), "Image"));
            popover->rewardText.push_back(Child<engine::Text>(group.Get(), "Text"));
        }
        popover->closePopoverButton = Child<engine::Button>(object, "Close");
        popover->_firstParent = engine::Ref<engine::Transform>(root->transform());
        popover->Construct(bus);
        object->SetActive(true);
        // Called after activation so that a test starts with nothing shown and sees only what its
        // signal brings up.
        popover->HideRewards();
    }
    // Goes through the bus and not straight to the popover, so the popover's own subscription is
    // tested as well. The popover must have been constructed with this bus beforehand.
    void Show(ConsumableData gifts) {
        ChestSignal signal;
        signal.Position = {10, 20, 0};
        signal.Gifts = std::move(gifts);
        bus->Fire(signal);
    }
    int GroupsShown() const {
        int shown = 0;
        for (const auto& group : popover->rewardGroups) shown += group->activeSelf() ? 1 : 0;
        return shown;
    }
    static ConsumableData ThreeItems() {
        return ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 50, -1),
                              ConsumableItem("GPBooster4", 1, -1),
                              ConsumableItem("MPPowerUp3", 2, -1)};
    }

    DailyEventChestPopover* popover = nullptr;
};

// The whole show lasts 0.5 + 2 + 0.5 = 3 s, or 24 frames of 0.125 s. The checks fall at frame 4,
// when the fade in ends, at frame 22, halfway through the fade out, and at frame 25, one frame
// past the end.
TEST_F(DailyEventChestPopoverTest, ThreeItemsShowForHalfASecondInTwoStayingAndHalfOut) {
    BuildPopover(3);
    Show(ThreeItems());
    EXPECT_EQ(GroupsShown(), 3);
    EXPECT_TRUE(popover->backGround->gameObject()->activeSelf());
    EXPECT_TRUE(popover->closePopoverButton->gameObject()->activeSelf());
    EXPECT_EQ(popover->rewardText[1]->text(), "1");
    // No frame has run since the signal, so this is the starting value of the fade.
    EXPECT_FLOAT_EQ(popover->backGround->color().a, 0.0f) << "fades in from transparent";
    popups.RunFrames(4);  // 0.5 s
    EXPECT_NEAR(popover->backGround->color().a, 1.0f, 1e-3f);
    popups.RunFrames(18);  // 2.75 s: fading out
    EXPECT_TRUE(popover->backGround->gameObject()->activeSelf());
    EXPECT_LT(popover->backGround->color().a, 1.0f);
    popups.RunFrames(3);  // past 3 s
    EXPECT_FALSE(popover->backGround->gameObject()->activeSelf());
    EXPECT_FALSE(popover->rewardGroup->activeSelf());
    EXPECT_EQ(GroupsShown(), 0);
    EXPECT_FALSE(popover->closePopoverButton->gameObject()->activeSelf());
    EXPECT_TRUE(popover->gameObject()->activeSelf()) << "the popover itself stays";
}

TEST_F(DailyEventChestPopoverTest, TheStepsCloseButtonHidesItAtOnce) {
    // The close button and the popover know nothing of each other; the bus they share is the only
    // link between them.
    BuildPopover(3);
    auto* closeObject = Object("StepsClose", nullptr, false);
    auto* close = closeObject->AddComponent<DailyEventStepsCloseButtonListener>();
    close->Construct(bus);
    closeObject->AddComponent<engine::Button>();
    closeObject->SetActive(true);
    Show(ThreeItems());
    // Two frames are 0.25 s, so the press comes in the middle of the fade in.
    popups.RunFrames(2);
    close->Button()->onClick.Invoke();
    // No frame runs after the press, so the hiding has to happen within the click itself. The
    // popover object goes inactive here, whereas it stays active when the show runs out by itself.
    EXPECT_FALSE(popover->gameObject()->activeSelf());
    EXPECT_FALSE(popover->backGround->gameObject()->activeSelf());
    EXPECT_EQ(GroupsShown(), 0);
}

TEST_F(DailyEventChestPopoverTest, MoreItemsThanGroupsFillTheGroupsAndWarn) {
    // One slot fewer than the gift has items: the first two items are shown, the third is dropped,
    // and the warning gives both counts.
    BuildPopover(2);
    Show(ThreeItems());
    EXPECT_EQ(GroupsShown(), 2);
    EXPECT_TRUE(
        popups.log.Contains("DailyEventChestPopover | The chest holds 3 items but the "
                            "popover shows 2"));
}

// --- The target and steps popups

TEST_F(DailyEventPopupsTest, OpeningTheTargetPopupMarksItViewedInMemoryAndShowsTheBigPrize) {
    // The two gifts differ so that the source of the prize shows: the first step would give 5, the
    // last one gives 50.
    Build({{3, [] { return Coins(5); }}, {3, [] { return CoinsAndBooster(); }}});
    ASSERT_FALSE(rig->controller->PlayerData().hasPopupViewed);
    auto* object = Object("Target", nullptr, false);
    auto* ui = object->AddComponent<DailyEventTargetPopupUI>();
    ui->Construct(rig->manager);
    ui->bigPrizeCountText = Child<engine::Text>(object, "Count");
    ui->bigPrizeImage = Child<engine::Image>(object, "Prize");
    ui->_consumableItemUIHelper = engine::Ref<ConsumableItemUIHelper>(catalogue);
    // Activation is what opens the popup here, so the references above must be set before it.
    object->SetActive(true);
    EXPECT_TRUE(rig->controller->PlayerData().hasPopupViewed);
    EXPECT_FALSE(rig->model->EventHasPlayerViewed()) << "saved with the next save only";
    EXPECT_EQ(ui->bigPrizeCountText->text(), "50") << "the first item of the last gift";
    EXPECT_EQ(ui->bigPrizeImage->sprite(),
              catalogue->Find(ConsumableNames::VirtualCurrency)->sprite.Get());
    // The controller holds the data in memory while the model reads what was saved, so the flag
    // reaches the model only through this save.
    rig->controller->SaveData();
    EXPECT_TRUE(rig->model->EventHasPlayerViewed());
}

TEST_F(DailyEventPopupsTest, ThePlayButtonClosesItsPopupThenOpensTheLevelPlayOnce) {
    Build({{3, [] { return Coins(5); }}});
    auto opener = std::make_shared<CountingOpener>();
    Popup* target = popups.Get("A");
    bool closedBeforeOpen = false;
    // Looks at the stack from inside the opener, which proves the order of the two events;
    // checking after Settle would only show that both had happened.
    opener->onOpen = [&] { closedBeforeOpen = !popups.manager->IsPopupInStack(target); };
    auto* object = Object("Play", nullptr, false);
    object->AddComponent<engine::Button>();
    // Construct gets the runner in a shared_ptr whose deleter does nothing, so dropping that
    // pointer leaves the rig's runner alive.
    auto* play = object->AddComponent<DailyEventTargetPlayButtonListener>();
    // The app-wide runner, which outlives the popup the button sits on.
    play->Construct(popups.manager, std::shared_ptr<ILevelPlayOpener>(opener),
                    std::shared_ptr<CoroutineRunner>(popups.runner, [](CoroutineRunner*) {}), bus);
    object->SetActive(true);
    popups.manager->OpenPopup(target);
    popups.Settle();

    // The popup reference is still empty for this press, and the listener must do nothing at all:
    // no kill signal, no closing and no opening.
    play->Button()->onClick.Invoke();
    popups.Settle();
    EXPECT_EQ(killSignals, 0) << "no popup asset: nothing";
    EXPECT_EQ(opener->opened, 0);
    EXPECT_TRUE(popups.manager->IsPopupInStack(target));

    play->popup = engine::Ref<Popup>(target);
    play->Button()->onClick.Invoke();
    // The kill signal is fired within the press itself, while the level play waits for the popup
    // to close during Settle.
    EXPECT_EQ(killSignals, 1);
    EXPECT_EQ(opener->opened, 0) << "only once the popup has closed";
    popups.Settle();
    EXPECT_FALSE(popups.manager->IsPopupInStack(target));
    EXPECT_EQ(opener->opened, 1);
    EXPECT_TRUE(closedBeforeOpen);
}

TEST_F(DailyEventPopupsTest, TheInfoButtonSwapsTheStepsPopupForTheTargetPopup) {
    Build({{3, [] { return Coins(5); }}});
    // Both popups must be loaded under their names before the manager can open them; their keys go
    // into the list the destructor unloads.
    for (const char* name : {DailyEventPopups::kSteps, DailyEventPopups::kTarget})
        test::AddStandInPopup(name, keys);
    auto* object = Object("Info", nullptr, false);
    object->AddComponent<engine::Button>();
    auto* info = object->AddComponent<DailyEventInfoButtonListener>();
    info->Construct(popups.manager);
    object->SetActive(true);
    popups.manager->OpenPopup(DailyEventPopups::kSteps);
    // Lets the steps popup finish opening, so that the press meets it as the settled active popup.
    popups.Settle();
    info->Button()->onClick.Invoke();
    popups.Settle();
    Popup* steps = popups.manager->GetPopupWithGiveName(DailyEventPopups::kSteps);
    Popup* target = popups.manager->GetPopupWithGiveName(DailyEventPopups::kTarget);
    EXPECT_FALSE(popups.manager->IsPopupInStack(steps));
    EXPECT_EQ(popups.manager->ActivePopup(), target);
}

TEST(DailyEventPopupBarText, TheTimeLeftHasNoTwentyFourHourCase) {
    // Wraps the unit key in angle brackets, so the expected texts show which key was asked for
    // without depending on translations.
    const auto units = [](const std::string& key) { return "<" + key + ">"; };
    // The two largest units are shown and the rest is cut, not rounded: 1 day and 35 minutes gives
    // "1<d> 00<h>". Days are not padded, the other numbers take two digits, and the seconds carry
    // no unit.
    const struct {
        TimeSpan left;
        const char* shown;
    } cases[] = {
        {TimeSpan(1, 0, 35, 0), "1<d> 00<h>"},
        {TimeSpan(2, 5, 0, 0), "2<d> 05<h>"},
        {TimeSpan(0, 3, 7, 9), "03<h> 07<m>"},
        {TimeSpan(0, 0, 4, 7), "04<m> 07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyEventPopupBarUI::RemainingTimeText(c.left, units), c.shown);
}

// --- The play-on displays

class DailyEventPlayOnDisplaysTest : public DailyEventPopupsTest {
  protected:
    // Makes a bar and activates it. The bar reads the event during activation, so the rig must be
    // in the wanted state beforehand, and a change of step calls for a new bar.
    DailyEventPlayOnBarUI* MakeBar() {
        auto* object = Object("PlayOnBar", nullptr, false);
        auto* bar = object->AddComponent<DailyEventPlayOnBarUI>();
        bar->Construct(rig->manager, rig->kinds.catalogue);
        bar->_consumableItemUIHelper = engine::Ref<ConsumableItemUIHelper>(catalogue);
        bar->content = ChildObject(object, "Content");
        // The content starts hidden, so finding it active later means that the bar turned it on.
        bar->content->SetActive(false);
        bar->targetImage = Child<engine::Image>(bar->content.Get(), "Target");
        bar->giftImage = Child<engine::Image>(bar->content.Get(), "Gift");
        bar->targetText = Child<engine::Text>(bar->content.Get(), "TargetText");
        bar->giftCountText = Child<engine::Text>(bar->content.Get(), "GiftCount");
        bar->chestSprite = engine::Ref<engine::Sprite>(&chestSprite);
        object->SetActive(true);
        return bar;
    }
    DailyEventPlayOnLoseItem* MakeLoseItem() {
        auto* object = Object("LoseItem", nullptr, false);
        auto* item = object->AddComponent<DailyEventPlayOnLoseItem>();
        item->Construct(rig->manager);
        item->content = ChildObject(object, "Content");
        item->content->SetActive(false);
        item->itemImage = Child<engine::Image>(item->content.Get(), "Icon");
        item->itemText = Child<engine::Text>(item->content.Get(), "Count");
        object->SetActive(true);
        // The lose item is checked after its first frame, unlike the bar, which is ready as soon
        // as it is activated.
        popups.RunFrames(1);
        return item;
    }

    engine::Sprite chestSprite;
    engine::Sprite redIcon;
};

// Step 0 pays one item and step 1 pays two, so the two bars cover both ways of showing a reward.
TEST_F(DailyEventPlayOnDisplaysTest, TheBarShowsTheLiveStepsTargetAndReward) {
    Build({{25, [] { return Coins(100); }}, {40, [] { return CoinsAndBooster(); }}});
    rig->kinds.red->EventIcon = engine::Ref<engine::Sprite>(&redIcon);

    DailyEventPlayOnBarUI* coins = MakeBar();
    EXPECT_TRUE(coins->content->activeSelf());
    EXPECT_EQ(coins->targetText->text(), "/25");
    EXPECT_EQ(coins->targetImage->sprite(), &redIcon);
    EXPECT_EQ(coins->giftImage->sprite(),
              catalogue->Find(ConsumableNames::VirtualCurrency)->sprite.Get());
    EXPECT_EQ(coins->giftCountText->text(), "100");
    EXPECT_TRUE(coins->giftCountText->gameObject()->activeSelf());

    // The live step, not the shown one.
    rig->controller->MutablePlayerData().currentStep = 1;
    // A second bar is needed because the first has already read step 0. ResetTempData was not
    // called, so the shown step is still 0 and "/40" can only come from the live one.
    DailyEventPlayOnBarUI* chest = MakeBar();
    EXPECT_EQ(chest->targetText->text(), "/40");
    EXPECT_EQ(chest->giftImage->sprite(), &chestSprite);
    EXPECT_FALSE(chest->giftCountText->gameObject()->activeSelf());
}

TEST_F(DailyEventPlayOnDisplaysTest, TheLoseItemShowsThisLevelsItemsBesideTheEventIcon) {
    Build({{25, [] { return Coins(100); }}});
    rig->kinds.red->EventIcon = engine::Ref<engine::Sprite>(&redIcon);
    // Set before the item is made, since the item takes the count when it starts.
    rig->controller->SetTempProgress(8);
    DailyEventPlayOnLoseItem* item = MakeLoseItem();
    EXPECT_TRUE(item->content->activeSelf());
    EXPECT_EQ(item->itemText->text(), "8");
    EXPECT_EQ(item->itemImage->sprite(), &redIcon);
}

TEST_F(DailyEventPlayOnDisplaysTest, ACompletedEventShowsNeitherDisplay) {
    Build({{25, [] { return Coins(100); }}});
    // The event has one step, at index 0, so a current step of 1 lies past the end and means that
    // it is completed.
    SetStep(1);
    EXPECT_FALSE(MakeBar()->content->activeSelf());
    EXPECT_FALSE(MakeLoseItem()->content->activeSelf());
}

}  // namespace
}  // namespace pev
