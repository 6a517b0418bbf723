/*
 * Plays the daily reward chest from its jump to the last item's landing, with the chest's
 * animation replaced by key frames that the tests send by name. The fixture builds the templates,
 * screen, catalogue and player data, and a test starts the flight, runs simulated time and reads
 * the displayed amounts. The order is fixed: the chest jumps and lands, a tap is accepted, the
 * open frame brings out the items, and the leave frame lets them fly one after another. Other
 * tests kill the flight midway, ask for a chest without a template, or let the claim controller
 * start it.
 */
#include "reward_features/daily_reward/chest/daily_reward_chest_in_out_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/inout/fake_flight_items.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "reward_features/daily_reward/chest/daily_reward_big_reward_claim_controller.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The times the tests run go a little past each event, for example by 0.05 s, which is five of
// these frames, so a landing that is a frame late still counts.
constexpr double kDailyChestFrame = 0.01;

// A reward table filled in code: the constructor builds the data and sets it as current, with no
// loading step. Each given level becomes one chest holding 150 VirtualCurrency, in the order
// given, so {7, 14} makes chest 0 at level 7 and chest 1 at level 14.
class ChestTrackTable : public DailyRewardInitializer {
  public:
    explicit ChestTrackTable(std::vector<int> levels)
        : DailyRewardInitializer(PathData("", "", "")) {
        auto data = std::make_shared<DailyRewardData>();
        for (int level : levels) {
            DailyRewardBigConsumableData chest;
            chest.BigDailyRewardLevel = level;
            chest.ConsumableDataReward.push_back(
                ConsumableData{ConsumableItem("VirtualCurrency", 150)});
            data->BigDailyRewardConsumableDatas.push_back(std::move(chest));
        }
        SetCurrentData(data);
    }
};

// The popup's chest screen and two chest templates built in code; the chest's key frames
// are played by name and its items fly for 0.5 s, on 10 ms frames.
class DailyRewardChestFlightTest : public ::testing::Test {
  protected:
    // The index is used throughout: item i is added with amount i + 1 to a displayed 10, so the
    // three amounts end at 11, 12 and 13.
    static constexpr const char* kNames[] = {"VirtualCurrency", "GPBooster1", "GPBooster2"};

    DailyRewardChestFlightTest() {
        engine::RegisterUiTypes();
        RegisterFakeFlightItem();
        // The record of flights is shared by all tests of the process, so it is emptied before the
        // flight test can check that nothing has flown yet.
        FakeFlightItem::Flights().clear();
        auto* original = engine::GameObject::Create("Item");
        original->AddComponent<FakeFlightItem>();
        itemTemplate = engine::ObjectTemplate::FromObject(*original);
        engine::Object::Destroy(original);
        for (const char* name : kNames) {
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            entry->inOutObject = itemTemplate.get();
            // The catalogue keeps a plain pointer, while the entry itself is owned by the list.
            // Moving the unique_ptr into the list does not move the entry, so the pointer stays
            // valid.
            catalogue->byName.emplace_back(name, entry.get());
            entries.push_back(std::move(entry));
            ui->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, 10));
        }
        // The position in this list is the chest index, so chest 1 is ChestOfMarkOne and any index
        // from 2 up has no template.
        for (const char* name : {"ChestOfMarkZero", "ChestOfMarkOne"}) {
            auto* chest = engine::GameObject::CreateUI(name);
            chest->AddComponent<ChestAnimationEventTriggering>();
            chestTemplates.push_back(engine::ObjectTemplate::FromObject(*chest));
            engine::Object::Destroy(chest);
        }
        references->UIPlayerData = ui;
        references->CoroutineRunner =
            engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        auto* targets = engine::GameObject::Create("Targets");
        references->InOutReferenceHolder = targets->AddComponent<InOutMapTargetReferenceHolder>();

        auto* screenObject = engine::GameObject::CreateUI("ChestScreen");
        screenObject->AddComponent<engine::Canvas>();
        screen = screenObject->AddComponent<ChestScreenReferenceHolder>();
        auto* backgroundObject =
            engine::GameObject::CreateUI("Background", screenObject->transform());
        // Hidden at first, so a test can see the flight switch it on.
        backgroundObject->SetActive(false);
        auto* background = backgroundObject->AddComponent<InOutBackgroundController>();
        background->backgroundImage = backgroundObject->AddComponent<engine::Image>();
        background->backgroundButton = backgroundObject->AddComponent<engine::Button>();
        background->actionText =
            engine::GameObject::CreateUI("Prompt", backgroundObject->transform())
                ->AddComponent<engine::Text>();
        screen->_inOutBackgroundController = background;
        // Four places at x = 1 to 4, all at height 5. The tests use three items, and a height of 5
        // tells that an item has reached its place.
        for (int i = 0; i < 4; ++i) {
            auto* place = engine::GameObject::CreateUI("Place", screenObject->transform());
            place->transform()->SetPosition({static_cast<float>(i + 1), 5, 0});
            screen->gridInoutPlaces.emplace_back(place);
        }
        screen->chestParent =
            engine::GameObject::CreateUI("ChestParent", screenObject->transform())->transform();
        mark = engine::GameObject::CreateUI("Mark")->transform();
        mark->SetPosition({-4, -8, 0});
        landing = engine::GameObject::CreateUI("Landing")->transform();
        landing->SetPosition({0, 2, 0});

        flight->_consumableDataItemHelper = catalogue.get();
        for (auto& made : chestTemplates) flight->chestObjectPrefabs.emplace_back(made.get());
        flight->chestJumpPower = 3.0f;
        flight->chestJumpDuration = 1.0f;
        // Destroyed objects are removed when a frame runs. Without this frame Chest() could find
        // one of the originals and take it for the flying chest.
        world.RunFrame();  // the originals of the templates go
    }

    void Start(const ConsumableData& data, int chestIndex) {
        // The chest's mark, landing, screen and index have to be set before the sequence starts,
        // because the start call carries only the reward and the shared references. The callback
        // counts its calls, so an end reported twice would show.
        flight->SetChestData(mark, landing, screen, chestIndex);
        std::function<void()> onEnded = [this] { ++ends; };
        flight->StartInoutSequence(data, {}, onEnded, references, "", 21);
    }
    static ConsumableData ThreeItems() {
        ConsumableData data;
        for (int i = 0; i < 3; ++i)
            data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(kNames[i], i + 1));
        return data;
    }
    // Inactive objects are searched too, so a null result means that the chest is gone and not
    // just hidden.
    ChestAnimationEventTriggering* Chest() {
        auto found =
            engine::Runtime::Current()->FindObjectsOfType<ChestAnimationEventTriggering>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Stands in for an animation event by calling the named method on the chest's object. A failed
    // assertion leaves only this helper, not the test that called it.
    void KeyFrame(const char* method) {
        ASSERT_NE(Chest(), nullptr);
        engine::SendMessage(*Chest()->gameObject(), method, {});
    }
    engine::Button* BackgroundButton() {
        return screen->_inOutBackgroundController->backgroundButton.Get();
    }
    std::int64_t Display(int i) { return ui->ConsumableData()[kNames[i]]->Amount(); }
    void Run(double seconds) { world.RunSeconds(seconds); }

    // Members are destroyed in reverse order. The world comes first so that it outlives the rest,
    // and the flight comes after the templates, entries and catalogue it points into.
    test::EngineWorld world{kDailyChestFrame};
    test::LogCapture log;
    std::unique_ptr<engine::ObjectTemplate> itemTemplate;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> chestTemplates;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::unique_ptr<FakeCatalogue> catalogue = std::make_unique<FakeCatalogue>();
    std::shared_ptr<PlayerData> ui = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::unique_ptr<DailyRewardChestInOutController> flight =
        std::make_unique<DailyRewardChestInOutController>();
    ChestScreenReferenceHolder* screen = nullptr;
    engine::Transform* mark = nullptr;
    engine::Transform* landing = nullptr;
    int ends = 0;
};

TEST_F(DailyRewardChestFlightTest, TheChestJumpsFromItsMarkWaitsForTheTapAndEachItemLandsOnItsOwn) {
    Start(ThreeItems(), 1);
    ASSERT_NE(Chest(), nullptr);
    // Only the start of the name is compared, so a suffix added to the instance's name does not
    // matter.
    EXPECT_EQ(Chest()->gameObject()->name().rfind("ChestOfMarkOne", 0), 0u)
        << "the template of chest 1";
    EXPECT_EQ(Chest()->transform()->position().x, -4.0f) << "from the mark";
    EXPECT_FLOAT_EQ(Chest()->transform()->localScale().x, 10.0f);
    EXPECT_TRUE(screen->_inOutBackgroundController->gameObject()->activeSelf());
    EXPECT_TRUE(references->HasAnyInOutActive);

    // Halfway through the 1 s jump. Neither press may count, and the fall frame between them must
    // not make the chest ready for a tap.
    Run(0.5);
    BackgroundButton()->Press();
    KeyFrame("TriggerChestFallAction");  // the template's own fall frame hands nothing over
    BackgroundButton()->Press();
    EXPECT_EQ(BackgroundButton()->onClick.Count(), 0u) << "no tap before the landing";

    // 1.1 s in all, just past the end of the jump. The chest has grown from scale 10 to 50 on its
    // way.
    Run(0.6);
    EXPECT_NEAR(Chest()->transform()->position().y, 2.0f, 1e-3) << "landed";
    EXPECT_FLOAT_EQ(Chest()->transform()->localScale().x, 50.0f);
    EXPECT_EQ(screen->_inOutBackgroundController->actionText->text(),
              GetTranslationFromLocalizedTexts::GetLocalizedText("Tap to Open"));
    BackgroundButton()->Press();
    EXPECT_FALSE(screen->_inOutBackgroundController->actionText->gameObject()->activeSelf());

    // The open frame only moves the items to their places at height 5. They wait there until the
    // leave frame.
    KeyFrame("TriggerChestOpenAction");
    Run(1.1);
    auto items = engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true);
    ASSERT_EQ(items.size(), 3u);
    for (auto* item : items) EXPECT_NEAR(item->transform()->position().y, 5.0f, 1e-4);
    EXPECT_TRUE(FakeFlightItem::Flights().empty()) << "nothing flies before the chest leaves";

    KeyFrame("TriggerChestLeaveAction");
    // The first item lands 2.0 s after the leave frame, and the run ends at 2.05 s. The second has
    // landed by 2.55 s while the third has not, so the amounts rise one at a time. The last run of
    // 1.0 s covers the third landing and the end of the sequence.
    Run(1.0 + 0.5 + 0.5 + 0.05);  // the fade, the first wait, the first flight
    EXPECT_EQ(Display(0), 11) << "the first item has landed";
    EXPECT_EQ(Display(1), 10);
    EXPECT_EQ(Display(2), 10);
    Run(0.5);
    EXPECT_EQ(Display(1), 12);
    EXPECT_EQ(Display(2), 10);
    Run(1.0);
    EXPECT_EQ(Display(2), 13);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(references->HasAnyInOutActive);
    EXPECT_TRUE(
        engine::Runtime::Current()->FindObjectsOfType<ChestScreenReferenceHolder>(true).empty())
        << "the screen goes when the last item has landed";
}

TEST_F(DailyRewardChestFlightTest, AKillKeepsWhatLandedAndStopsTheRest) {
    Start(ThreeItems(), 0);
    Run(1.1);
    BackgroundButton()->Press();
    KeyFrame("TriggerChestOpenAction");
    Run(1.1);
    KeyFrame("TriggerChestLeaveAction");
    Run(2.05);
    ASSERT_EQ(Display(0), 11);
    // Killed at the same 2.05 s at which only the first item has landed. The following 3 s would
    // be enough for the other two, so amounts still at 10 show that their flights were stopped.
    // The end callback is not called for a killed sequence.
    flight->KillSequence(references->CoroutineRunner.Get());
    EXPECT_FALSE(references->HasAnyInOutActive);
    Run(3.0);
    EXPECT_EQ(Chest(), nullptr);
    EXPECT_EQ(Display(0), 11) << "kept";
    EXPECT_EQ(Display(1), 10);
    EXPECT_EQ(Display(2), 10);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true).empty());
}

TEST_F(DailyRewardChestFlightTest, AKillDuringTheJumpLeavesNoChestAndNoTap) {
    Start(ThreeItems(), 0);
    Run(0.4);
    // At 0.4 s the chest is still in the air. The next run goes past the moment it would have
    // landed, when the tap would have been accepted, so a leftover step would show as a listener
    // on the button.
    flight->KillSequence(references->CoroutineRunner.Get());
    Run(1.0);
    EXPECT_EQ(Chest(), nullptr);
    EXPECT_EQ(BackgroundButton()->onClick.Count(), 0u);
    EXPECT_FALSE(references->HasAnyInOutActive);
}

TEST_F(DailyRewardChestFlightTest, AChestWithoutATemplateIsLoggedAndLandsAtOnce) {
    // The fixture has two templates, so index 5 finds none. No frame is run after this: the
    // amounts, the end callback and the cleared active flag must all be there when the start call
    // returns.
    Start(ThreeItems(), 5);
    EXPECT_TRUE(log.Contains("no chest template for chest 5"));
    EXPECT_EQ(Display(0), 11);
    EXPECT_EQ(Display(2), 13);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(references->HasAnyInOutActive);
}

// The claim controller picks the chest whose level the claim has reached.
TEST_F(DailyRewardChestFlightTest, TheClaimStartsTheReachedChestFromItsIconOnTheUiLayer) {
    auto model = std::make_shared<DailyRewardDataModel>();
    // A streak of 14 has reached both levels, 7 and 14, and the later chest is the one taken. That
    // gives index 1, and with it both the second template and the second icon.
    model->SetDailyRewardStreak(14);
    auto handler = std::make_shared<DailyRewardConsumableDataHandler>(
        std::make_shared<ChestTrackTable>(std::vector<int>{7, 14}), model);
    auto chests = std::make_shared<DailyRewardBigPackageController>(handler, model);
    auto* trackObject = engine::GameObject::CreateUI("Track");
    trackObject->SetActive(false);
    auto* track = trackObject->AddComponent<DailyRewardBigRewardUIManager>();
    track->Construct(handler, model, chests);
    for (int i = 0; i < 2; ++i) {
        auto* icon = engine::GameObject::CreateUI("ChestIcon", trackObject->transform());
        // The icons are at x = 10 and x = 20, so the chest's starting position tells which of them
        // was used.
        icon->transform()->SetPosition({static_cast<float>(10 * (i + 1)), -8, 0});
        track->_dailyRewardBigRewardsList.push_back({icon->AddComponent<engine::Image>(), {}});
    }
    trackObject->SetActive(true);

    auto* claimObject = engine::GameObject::CreateUI("ChestClaim");
    // Inactive until its fields and the paid contents are set, because activating it is what
    // starts the flight.
    claimObject->SetActive(false);
    auto* claim = claimObject->AddComponent<DailyRewardBigRewardClaimController>();
    claim->Construct(chests, di::Optional<InOutControllerReferences>(references));
    // A plain pointer: the fixture still owns the flight, which lets the test read the chest index
    // and layer order from it afterwards.
    claim->_chestInOutControllerReferences = flight.get();
    claim->_dailyRewardBigRewardUIManager = track;
    claim->_chestEndPosition = landing;
    claim->_chestScreenReferenceHolder = screen;
    claim->SetPaidContents(ConsumableData{ConsumableItem("VirtualCurrency", 150)});
    claimObject->SetActive(true);

    EXPECT_EQ(flight->ChestIndex(), 1);
    ASSERT_NE(Chest(), nullptr);
    EXPECT_EQ(Chest()->gameObject()->name().rfind("ChestOfMarkOne", 0), 0u);
    EXPECT_EQ(Chest()->transform()->position().x, 20.0f) << "from chest 1's icon";
    EXPECT_EQ(flight->LayerOrder, 21);
    EXPECT_EQ(screen->GetComponent<engine::Canvas>()->sortingLayerName(), "UI");
    EXPECT_EQ(claim->ChestInOutData().Item("VirtualCurrency")->Amount(), 150);
}

}  // namespace
}  // namespace pev
