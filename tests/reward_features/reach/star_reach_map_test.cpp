// The star track on the map: the button's bar and in-out, its tap, the popup's bar and the
// map element that flies a due chest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "reward_features/reach/one_star_step.h"
#include "reward_features/star_reach/star_reach_map_button.h"
#include "reward_features/star_reach/star_reach_sequence_controller.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// A chest flight that records what it was given and lands when the test says.
class StarChestFlight : public InOutController<ConsumableData> {
  public:
    // Plays nothing. It copies the reward and stores the end callback, so a flight stays in the
    // air until the test calls `landing`, and a test can check what happens while the run waits.
    void StartInoutSequence(const ConsumableData& data, engine::Vector3, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences>, const std::string& source,
                            int layerOrder) override {
        flown.push_back(data.Copy());
        this->source = source;
        this->layerOrder = layerOrder;
        landing = onEnded;
    }
    std::vector<ConsumableData> flown;
    std::string source = "unset";
    // Starts at a value other than the -1 the test expects, so a flight that passed nothing on
    // would be noticed.
    int layerOrder = 0;
    EndAction landing;
};

// A missing item counts as 0, which lets SetStars work on a player that holds no stars yet.
std::int64_t StarMapAmount(PlayerData& player, const std::string& name) {
    auto item = player.ConsumableData().Item(name);
    return item ? item->Amount() : 0;
}

class StarReachMapTest : public ::testing::Test {
  protected:
    StarReachMapTest() { rig.bus->DeclareSignal<IAllPopupsClosedEvent::AllPopupsClosed>(); }

    // Turns the wanted total into the difference that Add takes; from 30 down to 5 it adds -25.
    void SetStars(std::int64_t stars) {
        const std::int64_t now = StarMapAmount(*player, ConsumableNames::CollectablePoint1);
        player->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, stars - now, -1)});
    }
    // A map scene's container whose controller is built with `stars`.
    void MapSceneAt(std::int64_t stars) {
        // The stars go in first because the controller keeps the count at its construction as the
        // map's start. Each call replaces the controller and container but keeps the player, so
        // the cases of a loop do not share a track.
        SetStars(stars);
        star = std::make_shared<StarReachController>(
            player, std::make_shared<test::OneStarStepTable>(20, 10));
        injector = di::Container::Create();
        injector->Bind<StarReachController>().FromInstance(star);
        injector->Bind<PopupManager>().FromInstance(rig.manager);
        injector->Bind<AudioController>().FromInstance(rig.audio);
    }
    // The button as the map builds it: the hidden root with its bar and mark, the controller
    // on an object of its own, enabled now.
    StarReachMapButtonController* Button() {
        // The root is off and stays off if no step runs, so its state shows whether the controller
        // chose to show the button.
        root = engine::GameObject::CreateUI("StarReachMapButton");
        root->SetActive(false);
        fill = engine::GameObject::CreateUI("ProgressBar", root->transform())
                   ->AddComponent<engine::Image>();
        claim = engine::GameObject::CreateUI("ClaimGroup", root->transform());
        claim->SetActive(false);
        auto* holder = engine::GameObject::CreateUI("StarReachMapButtonController");
        // Off while the references below are assigned, since the controller reads its state and
        // sets the bar when it is enabled.
        holder->SetActive(false);
        auto* button = injector->InstantiateComponent<StarReachMapButtonController>(*holder);
        button->_buttonParent = engine::Ref<engine::GameObject>(root);
        button->_progressBar = engine::Ref<engine::Image>(fill);
        button->_claimGroup = engine::Ref<engine::GameObject>(claim);
        holder->SetActive(true);
        return button;
    }

    test::ButtonRig rig{false, {"Popup_StarReach"}};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<StarReachController> star;
    std::shared_ptr<di::Container> injector;
    engine::GameObject* root = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* claim = nullptr;
};

TEST_F(StarReachMapTest, TheButtonShowsTheMapsStartAndItsInOutFillsOnToThePresentCount) {
    struct Case {
        // The count when the track is built and the count when the button is enabled. The button
        // first shows the former, and the in-out leads on to the latter.
        std::int64_t atBuild, atEnable;
        bool shown;
        float fillShown;
        bool inOut;
        float fillAfter;
        bool claimMark;
    };
    // 45 at the start stands 25 past the threshold: a whole range, so the mark shows.
    for (const Case& c :
         {Case{5, 5, false, 0.0f, false, 0.0f, false}, Case{27, 27, true, 0.7f, false, 0.7f, false},
          Case{45, 45, true, 1.0f, true, 0.5f, true},
          Case{27, 29, true, 0.7f, true, 0.9f, false}}) {
        SCOPED_TRACE(c.atBuild);
        MapSceneAt(c.atBuild);
        SetStars(c.atEnable);
        auto* button = Button();
        EXPECT_EQ(root->activeSelf(), c.shown);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fillShown);
        EXPECT_FALSE(claim->activeSelf());
        int finished = 0;
        // The result says whether an in-out plays. If it is false the callback is not called, as
        // the count of 0 further down confirms.
        EXPECT_EQ(button->CheckInOut([&] { ++finished; }), c.inOut);
        // Stops in the middle of the fill, so its value may be neither the start nor the end; the
        // five frames after this complete it.
        rig.RunFrames(4);
        if (c.inOut) {
            EXPECT_EQ(finished, 0) << "the fill takes a second";
            EXPECT_NE(fill->fillAmount(), c.fillShown);
            EXPECT_NE(fill->fillAmount(), c.fillAfter);
        }
        rig.RunFrames(5);
        EXPECT_EQ(finished, c.inOut ? 1 : 0);
        EXPECT_NEAR(fill->fillAmount(), c.fillAfter, 1e-5f);
        EXPECT_EQ(claim->activeSelf(), c.claimMark);
    }
}

TEST_F(StarReachMapTest, ATapOpensTheStarPopupOverTheBackgroundAndItShowsThePresentCount) {
    MapSceneAt(27);
    // The popup cases below use this track built at 27, yet each expects the count set just before
    // the view is enabled.
    SetStars(29);
    auto* tapped = engine::GameObject::CreateUI("StarReachMapButton");
    tapped->AddComponent<engine::Button>();
    injector->InstantiateComponent<StarReachMapButtonListener>(*tapped)->Button()->Press();
    rig.Settle();
    ASSERT_NE(rig.manager->ActivePopup(), nullptr);
    EXPECT_EQ(rig.manager->ActivePopup()->name(), "Popup_StarReach");
    EXPECT_TRUE(rig.Background()->activeSelf());

    struct Case {
        std::int64_t stars;
        float value;
        const char* text;
    };
    // 30 reads as 0/10, not as a full bar: the popup shows the live count and keeps no full range
    // for a chest. At 5 no step runs, so the bar is empty and there is no text.
    for (const Case& c : {Case{29, 0.9f, "9/10"}, Case{30, 0.0f, "0/10"}, Case{5, 0.0f, ""}}) {
        SCOPED_TRACE(c.stars);
        SetStars(c.stars);
        auto* view = engine::GameObject::CreateUI("View_StarReach");
        // Off until the bar and text are assigned; the popup fills them in when it is enabled.
        view->SetActive(false);
        auto* popup = injector->InstantiateComponent<StarReachPopupUI>(*view);
        auto* slider =
            engine::GameObject::CreateUI("Bar", view->transform())->AddComponent<engine::Slider>();
        auto* text =
            engine::GameObject::CreateUI("Text", view->transform())->AddComponent<engine::Text>();
        popup->progressBar = engine::Ref<engine::Slider>(slider);
        popup->progressText = engine::Ref<engine::Text>(text);
        view->SetActive(true);
        EXPECT_NEAR(slider->value(), c.value, 1e-5f);
        EXPECT_EQ(text->text(), c.text);
    }
}

// The element over the button of a map scene built at 27 stars.
class StarReachElementTest : public StarReachMapTest {
  protected:
    StarReachElementTest() { MapSceneAt(27); }
    // Runs before the members are destroyed, so the element is disposed while the flight, the
    // references and the rig still exist.
    ~StarReachElementTest() override {
        if (element) element->Dispose();
    }
    // The track was built at 27 by the constructor, so the count passed here plays the stars won
    // since: 30 makes a chest due, 29 does not. The count is set before the button is enabled.
    void Make(std::int64_t starsWhenShown) {
        SetStars(starsWhenShown);
        auto* button = Button();
        element = std::make_shared<StarReachSequenceController>(
            star, rig.manager, rig.bus, references, engine::Ref<MapButton>(button),
            engine::Ref<InOutController<ConsumableData>>(&flight));
    }

    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    StarChestFlight flight;
    std::shared_ptr<StarReachSequenceController> element;
};

TEST_F(StarReachElementTest, ADueChestFliesAfterTheButtonsFillAndTheRunEndsWithItsLanding) {
    Make(30);
    EXPECT_EQ(element->Name(), "StarReach");
    EXPECT_TRUE(element->HasAction());
    // Taken before the run and compared after the landing, to prove that the flight does not pay
    // the chest a second time.
    const std::int64_t coins = StarMapAmount(*player, ConsumableNames::VirtualCurrency);
    auto task = element->StartTaskAsync({});
    rig.RunFrames(4);
    EXPECT_TRUE(flight.flown.empty()) << "the button fills first";
    rig.RunFrames(5);
    ASSERT_EQ(flight.flown.size(), 1u);
    EXPECT_EQ(flight.flown[0].Item("VirtualCurrency")->Amount(), 200);
    EXPECT_EQ(flight.source, "");
    EXPECT_EQ(flight.layerOrder, -1);
    // Even with all else settled the task stays open: only the landing ends it here.
    rig.Settle();
    EXPECT_FALSE(task.IsCompleted()) << "until the chest lands";
    flight.landing();
    // The landing does not complete the task on the spot for the test; one frame is run before the
    // check.
    rig.RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(StarMapAmount(*player, ConsumableNames::VirtualCurrency), coins)
        << "the win granted it; the map only shows it";
}

TEST_F(StarReachElementTest, NothingDueEndsTheRunAfterTheFillWithoutAFlight) {
    Make(29);
    EXPECT_FALSE(element->HasAction());
    auto task = element->StartTaskAsync({});
    rig.RunFrames(1);
    // The task ends within a frame while the bar goes on alone from 0.7 to 0.9, which the check
    // after Settle sees.
    EXPECT_TRUE(task.IsCompleted()) << "the fill is not waited for without a chest";
    rig.Settle();
    EXPECT_TRUE(flight.flown.empty());
    EXPECT_NEAR(fill->fillAmount(), 0.9f, 1e-5f) << "the in-out still played";
}

TEST_F(StarReachElementTest, AfterThePopupHasOpenedTheButtonStaysAndTheChestStillFlies) {
    Make(30);
    rig.manager->OpenPopup("Popup_StarReach", true);
    // The opening has to finish before IsPopupOpened can be relied on.
    rig.Settle();
    ASSERT_TRUE(element->IsPopupOpened());
    auto task = element->StartTaskAsync({});
    rig.RunFrames(1);
    EXPECT_EQ(flight.flown.size(), 1u) << "no in-out to wait for";
    // The bar still shows the map's start of 27: with the popup opened, the run leaves out the
    // in-out and starts the flight within its first frame.
    EXPECT_NEAR(fill->fillAmount(), 0.7f, 1e-5f);
    flight.landing();
    rig.RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(StarReachElementTest, AllPopupsClosedEndsTheFlightsWaitOnceAndAMissingFlightEndsTheRun) {
    Make(30);
    auto task = element->StartTaskAsync({});
    rig.Settle();
    ASSERT_EQ(flight.flown.size(), 1u);
    // Stands in for the landing: the signal alone ends the wait, though the chest has not landed.
    rig.bus->Fire(IAllPopupsClosedEvent::AllPopupsClosed{});
    rig.RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
    flight.landing();  // a late landing changes nothing
    // Checked before the second half, whose missing flight writes a line of its own.
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);

    // Both references are empty, for the button and for the flight, while a chest is still due at
    // 30. The run has to log the missing flight and end, not wait for a landing that cannot come.
    auto noFlight = std::make_shared<StarReachSequenceController>(
        star, rig.manager, rig.bus, references, engine::Ref<MapButton>(),
        engine::Ref<InOutController<ConsumableData>>());
    auto second = noFlight->StartTaskAsync({});
    rig.RunFrames(1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(rig.log.Contains(StarReachSequenceController::kNoFlight));
    // The fixture's destructor disposes `element` only, so this one is disposed by hand.
    noFlight->Dispose();
}

}  // namespace
}  // namespace pev
