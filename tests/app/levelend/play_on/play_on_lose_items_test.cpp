/*
 * Checks what the play-on bar tells the player would be lost, and which pages it offers for that.
 * The crown stage, the lives item and the number of event items collected in the level decide
 * which entries the content creates from templates, and the daily-event page compares the same
 * count with the current step's target. The fixture puts a fake daily event in place of the real
 * one where a test passes it, while the count comes from signals fired on the scene's bus. State
 * is set first, then the object is activated and given a frame, since entries are made on the
 * first frame. One test opens the shipped bar to check the pieces together.
 */
#include "levelend/play_on/play_on_lose_items_content.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/ticks/lose/lose_fixture.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "levelend/play_on/play_on_bar_items.h"
#include "levelend/play_on/play_on_bar_ui.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// A running event with the steps a test gives.
struct FakeDailyController : IDailyEventController {
    // The two flags are separate: hasEvent decides whether CurrentEvent returns null, and
    // available is what IsEventAvailable answers. Changing one leaves the other alone.
    bool available = true;
    bool hasEvent = true;
    daily_event::Event event;
    DailyEventType type;
    DailyEventPlayerData player;

    // The getters hand out pointers and references to members, so a test can change the event
    // between cases and the next call sees it.
    const daily_event::Event* CurrentEvent() const override { return hasEvent ? &event : nullptr; }
    const DailyEventType* CurrentEventType() const override { return &type; }
    const DailyEventPlayerData& PlayerData() const override { return player; }
    bool IsEventAvailable() const override { return available; }
    void ResetTempProgress() override {}
    void SaveTempProgress() override {}
    void SaveData() override {}

    // Replaces the steps, one for each target in the given order, and leaves the rest of each step
    // empty. The current step in the player data is not touched and has to be set to match.
    void SetTargets(const std::vector<int>& targets) {
        event.eventSteps.clear();
        for (int target : targets) event.eventSteps.push_back({target, {}});
    }
};

struct FakeDailyManager : IDailyEventManager {
    FakeDailyController controller;
    IDailyEventController* Controller() override { return &controller; }
};

// The stage number is appended to this prefix, so stage 2 loads
// "popups/views/PlayOnLoseItem_Crown2".
constexpr const char* kCrownKey = "popups/views/PlayOnLoseItem_Crown";

// The lose-items contents on level 1 of the composed level scene, with the shipped entry
// templates and a fake daily event; the level's own event counter counts collected items.
class PlayOnLoseItemsTest : public losetest::LoseTicksFixture {
  protected:
    void SetUp() override {
        Start();
        // The reference is built from the raw pointer, so the fixture keeps the sprite alive in
        // icon.
        daily->controller.type.EventIcon = engine::Ref<engine::Sprite>(icon.get());
    }

    // Fires one signal for each item, so the level's count grows by the given number. There is no
    // way back down within a test.
    void Collect(int items) {
        auto bus = Scene().Resolve<di::SignalBus>();
        for (int i = 0; i < items; ++i)
            bus->Fire(IPevSignalDailyEventGameplayEvents::DailyEventItemCollect{"test"});
    }
    void SetCrownStage(int stage) { Project().Resolve<CrownDataModel>()->UpdateModel(stage, 0); }
    // The amount is the end time in Unix seconds: an hour ahead for a running period, 10 seconds
    // ago for one that has ended. The unlimited flag is true in both cases, so the end time alone
    // makes the difference.
    void SetUnlimitedLives(bool running) {
        auto item = Project().Resolve<PlayerData>()->ConsumableData().Item(
            ConsumableNames::UnlimitedEnergy);
        ASSERT_NE(item, nullptr);
        const auto now =
            Extensions::ToUnixTimeSeconds(DefaultDateTimeNowProvider::Instance()->UtcNow());
        item->SetIsUnlimited(true);
        item->SetAmount(running ? now + 3600 : now - 10);
    }
    static engine::Ref<const engine::ObjectTemplate> Template(const std::string& key) {
        return engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate(key));
    }

    // A content with the shipped templates, `crowns` of them for the crown stages, made and
    // run for its first frame.
    PlayOnLoseItemsContent* MakeContent(int crowns = 3) {
        auto* object = engine::GameObject::CreateUI("LoseItems");
        // Kept inactive until the parent and templates are assigned, so the content does not start
        // without them.
        object->SetActive(false);
        auto* content = Scene().InstantiateComponent<PlayOnLoseItemsContent>(
            *object, std::shared_ptr<IDailyEventManager>(daily));
        content->loseObjectsInstantiateParent = object->transform();
        content->lifeObject = Template("popups/views/PlayOnLoseItem_Life");
        // Stages count from 1 but the list from 0, so stage 2 uses index 1. Passing a smaller
        // number leaves the higher stages without a template.
        for (int stage = 1; stage <= crowns; ++stage)
            content->crownObjects.push_back(Template(kCrownKey + std::to_string(stage)));
        content->dailyEventObject = Template("popups/views/PlayOnLoseItem_DailyEvent");
        object->SetActive(true);
        // The entries are made on the first frame, so the content would still be empty if it were
        // returned before this.
        world->RunFrame();
        return content;
    }
    // Lists the children in order by template name. Instances carry a "(Clone)" suffix, which is
    // cut off; a name without it is kept whole, because find then returns npos and substr takes
    // everything.
    static std::vector<std::string> Entries(const engine::Transform* parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            std::string name = parent->GetChild(i)->gameObject()->name();
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }

    std::shared_ptr<FakeDailyManager> daily = std::make_shared<FakeDailyManager>();
    std::unique_ptr<engine::Sprite> icon = std::make_unique<engine::Sprite>();
};

// The order of entries is fixed: crown, life, event. A crown stage of 0 gives no crown, running
// unlimited lives give no life, and the event entry needs both an available event and at least one
// collected item.
TEST_F(PlayOnLoseItemsTest, EntriesFollowCrownLivesAndTheLevelsEventItems) {
    struct Case {
        const char* name;
        int crownStage;
        bool unlimited;
        bool eventAvailable;
        int collected;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {"nothing but the life", 0, false, false, 0, {"PlayOnLoseItem_Life"}},
        {"crown stage 2 first",
         2,
         false,
         false,
         0,
         {"PlayOnLoseItem_Crown2", "PlayOnLoseItem_Life"}},
        {"unlimited lives cost no life", 0, true, false, 0, {}},
        {"a running event with nothing collected", 0, false, true, 0, {"PlayOnLoseItem_Life"}},
        {"collected items of a running event",
         1,
         false,
         true,
         3,
         {"PlayOnLoseItem_Crown1", "PlayOnLoseItem_Life", "PlayOnLoseItem_DailyEvent"}},
        {"collected items but no event available", 0, false, false, 3, {"PlayOnLoseItem_Life"}},
        {"top stage, unlimited, event",
         3,
         true,
         true,
         3,
         {"PlayOnLoseItem_Crown3", "PlayOnLoseItem_DailyEvent"}},
    };
    int collectedSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCrownStage(c.crownStage);
        SetUnlimitedLives(c.unlimited);
        daily->controller.available = c.eventAvailable;
        // The level's counter only grows; this level's count is what has been fired so far.
        ASSERT_GE(c.collected, collectedSoFar) << "cases are ordered by count";
        // Fires just the difference to the count so far. Going from 0 to 3 fires three signals,
        // and a following case that also wants 3 fires none.
        Collect(c.collected - collectedSoFar);
        collectedSoFar = c.collected;
        // Each case makes a new content, so its children come from this case alone.
        auto* content = MakeContent();
        EXPECT_EQ(Entries(content->transform()), c.entries);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(PlayOnLoseItemsTest, TheEventEntryShowsTheEventsPictureAndTheLevelsCount) {
    Collect(5);
    // The entry the content makes is injected by the scene: the level's count.
    auto* made = MakeContent()->GetComponentInChildren<PlayOnLoseItemDailyEvent>();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->itemText.Get(), nullptr);
    EXPECT_EQ(made->itemText->text(), "5");

    // A second entry is built by hand with its own image and text, so that the picture can be
    // compared with the fixture's sprite. It receives the fake manager directly.
    auto* object = engine::GameObject::CreateUI("Entry");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* text =
        engine::GameObject::CreateUI("Count", object->transform())->AddComponent<engine::Text>();
    auto* entry = Scene().InstantiateComponent<PlayOnLoseItemDailyEvent>(
        *object, std::shared_ptr<IDailyEventManager>(daily));
    entry->itemImage = image;
    entry->itemText = text;
    // Activated after the image and text are assigned, since those are what the entry fills in.
    object->SetActive(true);
    world->RunFrame();
    EXPECT_EQ(image->sprite(), icon.get());
    EXPECT_EQ(text->text(), "5");
}

TEST_F(PlayOnLoseItemsTest, ACrownStageWithoutATemplateIsLoggedAndItsEntrySkipped) {
    SetCrownStage(2);
    // One template covers stage 1, while the model says stage 2. The content must log the message
    // once with the stage number at its end and still make the life entry.
    auto* content = MakeContent(1);
    EXPECT_EQ(Entries(content->transform()), std::vector<std::string>{"PlayOnLoseItem_Life"});
    EXPECT_EQ(Logged(std::string(PlayOnLoseItemsContent::kNoCrownTemplate) + "2"), 1);
}

// The content receives the project's saved win-streak state, a new player's here (whose run
// is set up at once or not, by the hour of the week).
TEST_F(PlayOnLoseItemsTest, TheContentComposesWithTheSavedWinStreakState) {
    auto winStreak = Project().Resolve<WinStreakDataModel>();
    ASSERT_NE(winStreak, nullptr);
    EXPECT_EQ(winStreak->Progress(), 0);
    EXPECT_EQ(winStreak->Life(), 3);
    auto* content = MakeContent();
    // The fake event is available by default, but nothing has been collected, so the life entry is
    // the only one.
    EXPECT_EQ(Entries(content->transform()), std::vector<std::string>{"PlayOnLoseItem_Life"});
}

// The page opens when the count of 5 is at least the target of the current step. With targets {5,
// 6}, step 0 gives 5 >= 5 and opens, and step 1 gives 5 >= 6 and does not. Step 2 lies past the
// end and step -1 before the start, and both must give a closed page.
TEST_F(PlayOnLoseItemsTest, TheDailyEventPageOpensWhenTheLevelReachesTheStepTarget) {
    struct Case {
        const char* name;
        bool hasEvent;
        std::vector<int> targets;
        int currentStep;
        bool canOpen;
    };
    // Five items collected in this level.
    const Case cases[] = {
        {"target 5 reached", true, {5, 6}, 0, true},
        {"target 6 not reached", true, {5, 6}, 1, false},
        {"a lower target", true, {2}, 0, true},
        {"every step done", true, {5, 6}, 2, false},
        {"a broken step index", true, {5}, -1, false},
        {"no current event", false, {}, 0, false},
    };
    Collect(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        daily->controller.hasEvent = c.hasEvent;
        daily->controller.SetTargets(c.targets);
        // The step index goes in as given, even outside the list, because the page itself has to
        // cope with that.
        daily->controller.player.currentStep = c.currentStep;
        auto* object = engine::GameObject::Create("Page");
        object->SetActive(false);
        auto* page = Scene().InstantiateComponent<PlayOnItemDailyEvent>(
            *object, std::shared_ptr<IDailyEventManager>(daily));
        // The object has not been activated, so the answer must already be settled when the
        // component is injected. The bar can therefore ask pages that are still hidden.
        EXPECT_EQ(page->CanOpen(), c.canOpen) << "settled at injection";
    }
    // The shipped blank event never opens the page.
    auto* object = engine::GameObject::Create("Page");
    object->SetActive(false);
    // No fake is passed, so the scene injects its own daily event manager.
    EXPECT_FALSE(Scene().InstantiateComponent<PlayOnItemDailyEvent>(*object)->CanOpen());
}

TEST_F(PlayOnLoseItemsTest, TheMissionEntriesAreMadeOnEveryShow) {
    const int missions = Scene().Resolve<ILevelDataProviderVared3A>()->GetMissionsCount();
    // With no missions the counts below would be 0 before and after a show and prove nothing.
    ASSERT_GT(missions, 0);
    auto* page = engine::GameObject::CreateUI("Page");
    page->SetActive(false);
    auto* content = Scene().InstantiateComponent<PlayOnMissionObjectsContent>(*page);
    content->missionObjectPrefab = Template("popups/views/PlayOnMissionObject");
    content->missionsInstantiateParent = page->transform();
    EXPECT_EQ(page->transform()->childCount(), 0u) << "nothing before the page shows";
    // The entries are there as soon as the page is activated, with no frame run in between, unlike
    // those of the lose-items content.
    page->SetActive(true);
    EXPECT_EQ(page->transform()->childCount(), static_cast<std::size_t>(missions));
    page->SetActive(false);
    page->SetActive(true);
    // The second show adds a full set to the first one: with 3 missions the page would hold 3
    // children and then 6.
    EXPECT_EQ(page->transform()->childCount(), static_cast<std::size_t>(2 * missions));
}

// The shipped coin bar with the blank event: two pages, the lose-items page with its entries
// and the first page with the level's missions.
TEST_F(PlayOnLoseItemsTest, TheShippedCoinBarShowsItsEntriesPageByPage) {
    // The free play-on is taken and the counter is 2, so the bar opens in its paid form with a
    // close button to press.
    Project().Resolve<PlayOnCommonDataModel>()->SetHasPlayerGetFreePlayOn(true);
    Project().Resolve<PlayOnCommonDataModel>()->SetGameFailCount(2);
    SetCrownStage(2);
    SetUnlimitedLives(false);
    Popups()->OpenPopup("Bar_PlayOn_OutOfMove");
    Settle();
    ASSERT_TRUE(TopIs("Bar_PlayOn_OutOfMove"));
    // The view is fetched after the popup has settled, because the components below are looked up
    // on the opened instance.
    engine::GameObject* view = Popups()->ActivePopupObjectInScene();
    ASSERT_NE(view, nullptr);
    auto* bar = view->GetComponent<PlayOnOutOfSpaceBarUI>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->ItemController(), nullptr);
    EXPECT_EQ(bar->ItemController()->Count(), 2u) << "the daily-event page stays out";

    auto* panel = view->transform()->Find("Popup_Container/Panel");
    ASSERT_NE(panel, nullptr);
    auto* missions = panel->Find("Page_MoveAndTime/Missions");
    auto* loseItems = panel->Find("Page_LoseItems/LoseItems");
    ASSERT_NE(missions, nullptr);
    ASSERT_NE(loseItems, nullptr);
    // The missions are already there, since their page is the one shown when the bar opens.
    EXPECT_EQ(
        missions->childCount(),
        static_cast<std::size_t>(Scene().Resolve<ILevelDataProviderVared3A>()->GetMissionsCount()));
    EXPECT_EQ(loseItems->childCount(), 0u) << "made on the page's first frame";

    // One press turns from the missions page to the lose-items page. Its content then becomes
    // active and gets the frame on which it makes its entries.
    bar->closeButton->onClick.Invoke();
    Settle();
    EXPECT_TRUE(loseItems->gameObject()->activeInHierarchy());
    // Stage 2 gives the crown and the ended unlimited period gives the life. With the blank event
    // there is no third entry.
    EXPECT_EQ(Entries(loseItems),
              (std::vector<std::string>{"PlayOnLoseItem_Crown2", "PlayOnLoseItem_Life"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(PlayOnLoseItemsTest, UnlimitedLivesChangeTheLoseItemsPagesDescription) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        SetUnlimitedLives(running);
        auto* page = engine::GameObject::Create("Page")->AddComponent<PlayOnLoseItems>();
        page->description = "Lose";
        page->unlimitedDescription = "Unlimited";
        // The player data is passed in directly, so the page needs neither injection nor a bar.
        // The description is chosen in this call, which is why both texts are set before it.
        page->ControlUnlimited(*Project().Resolve<PlayerData>());
        EXPECT_EQ(page->Description(), running ? "Unlimited" : "Lose");
    }
}

}  // namespace
}  // namespace pev
