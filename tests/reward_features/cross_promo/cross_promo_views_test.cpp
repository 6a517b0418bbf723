// The cross promotion's visible side: the "Map" list's decision and wait, the popup's two
// buttons (the link opened only as an https address), the map button and the new-levels
// screen's game buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "reward_features/cross_promo/cross_promo_sequence_controller_new.h"
#include "reward_features/cross_promo/cross_promo_test_support.h"
#include "reward_features/cross_promo/views/cross_promo_views.h"
#include "support/log_capture.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using test::CrossPromoWorld;

// Wins [5, 12, 20], lose ranges [{10, 20}, {40, 50}], normal ranges [{1, 10}, {20, 30}].
class CrossPromoViewsTest : public ::testing::Test {
  protected:
    // The rig's container gets the same two objects that Element() passes by hand, so a component
    // built through the container and a sequence element built by a test share one promotion
    // state.
    CrossPromoViewsTest() {
        rig.container->Bind<CrossPromoDataModel>().FromInstance(model);
        rig.container->Bind<CoreDataModel>().FromInstance(world.core);
    }
    // The map reached at `level` after `fails` failed attempts: a new controller, as the map
    // scene makes one.
    CrossPromoSequenceControllerNew Element(int level, int fails) {
        // Only the controller is new here. The promotion model belongs to the fixture, so a lose
        // popup recorded by one element is still known to the next one, which the step-by-step
        // test depends on.
        controller = world.Controller(level);
        world.core->SetLevelFailCount(fails);
        return CrossPromoSequenceControllerNew(di::Optional<CrossPromoDataController>(controller),
                                               di::Optional<CoreDataModel>(world.core),
                                               di::Optional<PopupManager>(rig.manager),
                                               di::Optional<CrossPromoDataModel>(model));
    }
    bool PromoOpen() const {
        return rig.manager->IsPopupInStack(rig.manager->GetPopupWithGiveName("Popup_CrossPromo"));
    }
    void ClosePromo() {
        // Settling after the close lets its effects reach a waiting element, so a test can look at
        // the task straight after this call.
        rig.manager->ClosePopup("Popup_CrossPromo");
        rig.Settle();
    }
    // A button with its listener, given its services by the test.
    template <class T>
    static T* NewButton() {
        // The engine button goes on before the listener, since the tests press it through the
        // listener's Button(). The caller must still call Construct before pressing.
        auto* go = engine::GameObject::CreateUI("Button");
        go->AddComponent<engine::Button>();
        return go->AddComponent<T>();
    }

    CrossPromoWorld world;
    test::ButtonRig rig{false, {"Popup_CrossPromo"}};
    test::LogCapture log;
    std::shared_ptr<CrossPromoDataModel> model = std::make_shared<CrossPromoDataModel>();
    std::shared_ptr<CrossPromoDataController> controller;
};

TEST_F(CrossPromoViewsTest, TheMapListOpensAfterAListedWinAndOnceInALoseRange) {
    // Expected outcome of one visit to the map. The last two fields describe the model after the
    // visit, not before it, and loseEnd keeps its old value when the flag clears: at level 21 the
    // flag is false while the end is still 20.
    struct Step {
        const char* what;
        int level, fails;
        bool hasAction, opens, loseShown;
        int loseEnd;
    };
    // One player's way, in order: the lose state carries from step to step.
    const Step steps[] = {
        {"a listed win", 5, 0, true, true, false, 0},
        {"a listed level after a failed attempt takes the lose path", 5, 1, false, false, false, 0},
        {"a second failure inside {10, 20}", 15, 2, true, true, true, 20},
        {"again in the same range", 12, 1, false, false, true, 20},
        {"at its last level", 20, 3, false, false, true, 20},
        {"past the range the flag clears", 21, 0, false, false, false, 20},
        {"a later lose range opens it again", 45, 1, true, true, true, 50},
        {"an unlisted win", 7, 0, false, false, true, 50},
    };
    // The rows can't be reordered. Level 12 is a listed win, yet with one failure it takes the
    // lose path and stays silent, because {10, 20} was already shown at level 15. Level 20 still
    // counts as inside, so range ends are inclusive. Level 21 is past 20 and clears the flag, and
    // 45 then records 50. Level 7 is below 50, so that flag stays set.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        auto element = Element(s.level, s.fails);
        EXPECT_EQ(element.HasAction(), s.hasAction);
        // Started even when HasAction() is false, to show that such an element returns a completed
        // task and does not hold up the list.
        auto task = element.StartTaskAsync({});
        rig.Settle();
        EXPECT_EQ(PromoOpen(), s.opens);
        EXPECT_EQ(task.IsCompleted(), !s.opens) << "waits only for a popup it opened";
        EXPECT_EQ(model->IsLosePopupShown(), s.loseShown);
        EXPECT_EQ(model->LoseRangeEndLevel(), s.loseEnd);
        // The popup must be gone before the next row, or PromoOpen() would report this row's popup
        // there.
        if (s.opens) {
            ClosePromo();
            EXPECT_TRUE(task.IsCompleted());
        }
    }
    // The log is not cleared between the rows, so one occurrence anywhere in the run is enough.
    EXPECT_TRUE(log.Contains(CrossPromoSequenceControllerNew::kDefaultLog));
}

TEST_F(CrossPromoViewsTest, TheWinShowsTheGameOfItsPositionAndAnotherCloseDoesNotEndTheWait) {
    // Level 12 is at index 1 of the wins [5, 12, 20], and index 1 stands for the second game of
    // the window, Beta.
    auto element = Element(12, 0);
    auto task = element.StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(controller->GetCurrentGameName(), "Beta");
    // Opened on top of the promotion, which stays in the stack. An element that took any close
    // event for its own would complete when Popup_A goes.
    rig.manager->OpenPopupAdditively("Popup_A");
    rig.Settle();
    rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
    rig.Settle();
    EXPECT_FALSE(task.IsCompleted()) << "another popup's close is not its own";
    ClosePromo();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(CrossPromoViewsTest, AfterDoNotShowAgainNothingOpensEvenAtAListedLevel) {
    model->SetDoNotShowAgain(true);
    // One level for each way in: 5 without failures is a listed win, and 15 after one failure is
    // inside the lose range {10, 20}. Both would open the popup if the flag were not set.
    for (const auto& [level, fails] : {std::pair{5, 0}, std::pair{15, 1}}) {
        auto element = Element(level, fails);
        EXPECT_FALSE(element.HasAction());
        auto task = element.StartTaskAsync({});
        rig.Settle();
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(PromoOpen());
    }
    // The lose path must not record a range either, since no popup was shown for it.
    EXPECT_FALSE(model->IsLosePopupShown());
}

TEST_F(CrossPromoViewsTest, ALoseRangeTheControllerDidNotCountOpensNothing) {
    // Made at level 30 (in no lose range, counter 0); the list runs at 15, inside {10, 20}.
    auto element = Element(30, 2);
    // Moves the core model but not the controller, whose count was made at level 30. The assertion
    // after it makes sure that the range check really says yes for 15, so the element gets as far
    // as the missing position instead of stopping earlier.
    world.core->SetCurrentLevel(15);
    ASSERT_TRUE(controller->IsCurrentLevelInLoseLevelRange(15));
    auto task = element.StartTaskAsync({});
    rig.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(PromoOpen());
    EXPECT_FALSE(model->IsLosePopupShown()) << "no range end to record";
    EXPECT_TRUE(log.Contains("no lose range at position 0"));
}

TEST(CrossPromoElement, AnElementWhosePopupCannotOpenEndsAtOnceAndUncomposedHasNothingToDo) {
    CrossPromoWorld world;
    // Made without the popup's name, unlike the fixture's rig, so the request to open it fails.
    // This is why the test builds its own world and does not use the fixture.
    test::ButtonRig bare;
    test::LogCapture log;
    auto model = std::make_shared<CrossPromoDataModel>();
    world.core->SetLevelFailCount(0);
    CrossPromoSequenceControllerNew element(
        di::Optional<CrossPromoDataController>(world.Controller(5)),
        di::Optional<CoreDataModel>(world.core), di::Optional<PopupManager>(bare.manager),
        di::Optional<CrossPromoDataModel>(model));
    // Level 5 with no failures is a listed win, so the element has work to do. HasAction() does
    // not foresee that the popup will fail to open; that shows only when the task starts.
    ASSERT_TRUE(element.HasAction());
    auto task = element.StartTaskAsync({});
    bare.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log.Contains("Popup_CrossPromo did not open"));

    // With all four services absent, both calls have to answer without using any of them, and the
    // task comes back already completed.
    CrossPromoSequenceControllerNew uncomposed({}, {}, {}, {});
    EXPECT_FALSE(uncomposed.HasAction());
    EXPECT_TRUE(uncomposed.StartTaskAsync({}).IsCompleted());
}

TEST_F(CrossPromoViewsTest, TheCallbackElementReportsCompletedOnItsCloseAndNoActionOtherwise) {
    std::vector<SequenceActions> reports;
    // One component serves both starts and gets its listener once. Constructing it again with a
    // new controller keeps that listener, so the reports of both runs gather in one list.
    auto* element =
        engine::GameObject::Create("CrossPromoChain")->AddComponent<CrossPromoSequenceController>();
    element->SetReportListener([&](SequenceActions a) { reports.push_back(a); });
    const auto start = [&](int level, int fails) {
        controller = world.Controller(level);
        world.core->SetLevelFailCount(fails);
        element->Construct(di::Optional<CrossPromoDataController>(controller),
                           di::Optional<CoreDataModel>(world.core),
                           di::Optional<PopupManager>(rig.manager),
                           di::Optional<CrossPromoDataModel>(model));
        element->StartElementSequence();
        rig.Settle();
    };
    // Level 7 is not a listed win and has no failures, so the report comes without any popup.
    start(7, 0);
    ASSERT_EQ(reports, std::vector{SequenceActions::NoAction});
    // Level 20 is also the last level of {10, 20}, but with no failures it counts as the third
    // listed win. The list must stay at one report until the promotion itself closes.
    start(20, 0);
    EXPECT_EQ(reports.size(), 1u) << "waits for its popup";
    rig.manager->OpenPopupAdditively("Popup_A");
    rig.Settle();
    rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
    rig.Settle();
    EXPECT_EQ(reports.size(), 1u);
    ClosePromo();
    EXPECT_EQ(reports, (std::vector{SequenceActions::NoAction, SequenceActions::Complete}));
}

TEST_F(CrossPromoViewsTest, ThePopupShowsTheCurrentGamesArtAndTextsOnceHoweverOftenItOpens) {
    auto& library = engine::AssetLibrary::Instance();
    // The library is a single shared instance, so a template left under this name is dropped
    // before the test loads its own. The last line of the test unloads it again for the same
    // reason.
    library.Unload("tests/cross_promo/AlphaArt");
    library.LoadFromJson(
        "tests/cross_promo/AlphaArt",
        {{"type", "ObjectTemplate"},
         {"root", {{"name", "AlphaArt"}, {"components", {{{"type", "RectTransform"}}}}}}});
    CrossPromoInGameDataModel alpha;
    alpha.GameName = "Alpha";
    alpha.PopupBg = library.Load<engine::ObjectTemplate>("tests/cross_promo/AlphaArt");
    alpha.HeaderLocalizationKey = "Alpha_Header";
    alpha.SloganLocalizationKey = "Alpha_Slogan";
    // Added before the controller is made. Only Alpha is listed, which lets the end of the test
    // use Beta as a game without art.
    world.games->_crossPromoInGameDataList.push_back(alpha);
    controller = world.Controller(5);

    auto* view = engine::GameObject::CreateUI("View");
    // Kept inactive while it is put together, so the first activation finds the labels set and the
    // controller constructed.
    view->SetActive(false);
    auto* anchor = engine::GameObject::CreateUI("Background", view->transform());
    const auto label = [&](const char* name) {
        return engine::GameObject::CreateUI(name, view->transform())->AddComponent<engine::Text>();
    };
    auto* card = view->AddComponent<CrossPromoPopupUI>([&](CrossPromoPopupUI& c) {
        c.bgTransform = anchor->transform();
        c.headerText = label("Header");
        c.sloganText = label("Slogan");
        c.buttonText = label("Get");
        c.doNotShowAgainText = label("Off");
    });
    card->Construct(controller);
    controller->SetGameNameAndLinkForFirstGame();
    // Each activation is one opening. Adding the art without regard to the copy already there
    // would leave two children under the anchor.
    for (int opening = 0; opening < 2; ++opening) {
        view->SetActive(true);
        view->SetActive(false);
    }
    rig.Settle();
    EXPECT_EQ(anchor->transform()->childCount(), 1u) << "one copy of the art";
    // No tables loaded: a key shows as itself.
    EXPECT_EQ(card->headerText->text(), "Alpha_Header");
    EXPECT_EQ(card->sloganText->text(), "Alpha_Slogan");
    EXPECT_EQ(card->buttonText->text(), "GET");
    EXPECT_EQ(card->doNotShowAgainText->text(), "DoNotShowAgain");

    // A game the build does not list: no art, no header.
    controller->SetGameNameAndLinkForSecondGame();
    view->SetActive(true);
    rig.Settle();
    EXPECT_EQ(anchor->transform()->childCount(), 0u);
    EXPECT_EQ(card->headerText->text(), "");
    library.Unload("tests/cross_promo/AlphaArt");
}

TEST_F(CrossPromoViewsTest, TheStoreButtonOpensOnlyAnHttpsAddressAndThePopupStays) {
    struct Case {
        std::string link;
        bool opens;
    };
    const Case cases[] = {
        {"https://beta.example/app?id=1", true},
        {"HTTPS://beta.example", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://beta.example/app", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://beta.example/a b", false},
        {"//beta.example/app", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The document is written before the controller is made, and the link under test belongs
        // to the second game, which is then chosen. Alpha's link is valid throughout and must not
        // be the one opened.
        world.Promotions(
            {CrossPromoWorld::Window("2030-06-01 00:00:00", "2030-07-01 00:00:00", "Alpha", "Beta",
                                     "https://alpha.example", c.link)});
        controller = world.Controller(5);
        controller->SetGameNameAndLinkForSecondGame();
        rig.manager->OpenPopup("Popup_CrossPromo");
        rig.Settle();
        // The last opened address outlives a case, so a known marker is put there first. If it is
        // still there after the press, nothing was opened. The log is cleared for the same reason:
        // an error from the case before would count for this one.
        engine::Application::OpenURL("about:blank");
        log.Clear();
        auto* store = NewButton<CrossPromoPopupButtonListener>();
        store->Construct(controller);
        store->Button()->Press();
        rig.Settle();
        EXPECT_EQ(engine::Application::LastOpenedURL(), c.opens ? c.link : "about:blank");
        EXPECT_EQ(log.Contains("the link of \"Beta\""), !c.opens) << "the error names the game";
        EXPECT_TRUE(PromoOpen()) << "the popup stays";
        ClosePromo();
    }
}

TEST_F(CrossPromoViewsTest, DoNotShowAgainClosesThePopupEndsTheElementAndHidesTheMapButton) {
    // Level 5: a listed win inside the normal range {1, 10}, so the map button shows.
    auto element = Element(5, 0);
    auto* holder = engine::GameObject::Create("Controller");
    auto* mapButton = engine::GameObject::CreateUI("CrossPromoMapButton");
    // Starts hidden, so finding it active later proves that the controller switched it on.
    mapButton->SetActive(false);
    auto* buttonController = holder->AddComponent<CrossPromoMapButtonController>(
        [&](CrossPromoMapButtonController& c) { c._mapButtonTransform = mapButton; });
    buttonController->Construct(controller, world.core, model);
    EXPECT_TRUE(mapButton->activeSelf()) << "inside a normal range";

    auto task = element.StartTaskAsync({});
    rig.Settle();
    ASSERT_TRUE(PromoOpen());
    auto* off = NewButton<CrossPromoDoNotShowAgainButtonListener>();
    off->Construct(model, controller, rig.manager);
    // One press has four results to check: the flag is set in the model, the popup closes, that
    // close completes the waiting element, and the map button made earlier hides without being
    // constructed again.
    off->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(model->DoNotShowAgain());
    EXPECT_FALSE(PromoOpen());
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(mapButton->activeSelf());

    // A later map: the button stays hidden.
    auto* later = engine::GameObject::CreateUI("Later");
    later->SetActive(false);
    holder
        ->AddComponent<CrossPromoMapButtonController>(
            [&](CrossPromoMapButtonController& c) { c._mapButtonTransform = later; })
        ->Construct(controller, world.core, model);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(CrossPromoViewsTest, TheMapButtonShowsOnlyInANormalRangeAndOpensItsGame) {
    // Level 15 lies in the gap between {1, 10} and {20, 30}, and 25 is inside the second range.
    // The order matters: after the loop the fixture's controller is the one for 25, and the click
    // below uses it.
    for (const auto& [level, shown] : {std::pair{15, false}, std::pair{25, true}}) {
        SCOPED_TRACE(level);
        controller = world.Controller(level);
        auto* mapButton = engine::GameObject::CreateUI("CrossPromoMapButton");
        mapButton->SetActive(false);
        engine::GameObject::Create("Controller")
            ->AddComponent<CrossPromoMapButtonController>(
                [&](CrossPromoMapButtonController& c) { c._mapButtonTransform = mapButton; })
            ->Construct(controller, world.core, model);
        EXPECT_EQ(mapButton->activeSelf(), shown);
    }
    auto* click = NewButton<CrossPromoMapButtonListener>();
    click->Construct(rig.manager, controller);
    click->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(PromoOpen());
    EXPECT_EQ(controller->GetCurrentGameName(), "Beta") << "the second range's game";
}

TEST_F(CrossPromoViewsTest, TheNewLevelsScreenShowsAButtonPerGameWithALink) {
    struct Case {
        const char* what;
        const char* firstLink;
        const char* secondLink;
        bool component, first, second;
    };
    // The component column is about the screen object itself: with no link at all the controller
    // turns its own object off, and with one link the screen stays and only the other game's
    // button is hidden.
    for (const auto& c : {Case{"both", "https://a.example", "https://b.example", true, true, true},
                          Case{"the first only", "https://a.example", "", true, true, false},
                          Case{"neither", "", "", false, false, false}}) {
        SCOPED_TRACE(c.what);
        world.Promotions({CrossPromoWorld::Window("2030-06-01 00:00:00", "2030-07-01 00:00:00",
                                                  "Alpha", "Beta", c.firstLink, c.secondLink)});
        controller = world.Controller(5);
        auto* screen = engine::GameObject::CreateUI("NewLevels");
        screen->SetActive(false);
        // The controller gets copies of these two models, but the copies refer to the same button
        // objects, so the checks can go through the local ones.
        CrossPromoNewLevelModels first, second;
        first.GameButton = engine::GameObject::CreateUI("First", screen->transform());
        second.GameButton = engine::GameObject::CreateUI("Second", screen->transform());
        first.GameButton->SetActive(false);
        second.GameButton->SetActive(false);
        auto* ui = screen->AddComponent<CrossPromoNewLevelsComingUIController>(
            [&](CrossPromoNewLevelsComingUIController& u) {
                u._firstGameModel = first;
                u._secondGameModel = second;
            });
        ui->Construct(di::Optional<CrossPromoDataController>(controller),
                      di::Optional<CrossPromoDataModel>(model));
        // Both buttons and the screen were inactive until now, so the controller's decision is
        // taken here, after the links and models are in place.
        screen->SetActive(true);
        EXPECT_EQ(screen->activeSelf(), c.component);
        EXPECT_EQ(first.GameButton->activeSelf(), c.first);
        EXPECT_EQ(second.GameButton->activeSelf(), c.second);
    }
}

TEST_F(CrossPromoViewsTest, TheNewLevelsGameButtonsOpenThePopupWithTheirGame) {
    controller = world.Controller(5);
    // The second game goes first. Level 5 is the first listed win and so belongs to Alpha by
    // position; getting Beta's link shows that the button chooses the game, not the level. The
    // later change to Alpha then can't be a leftover either.
    auto* second = NewButton<CrossPromoNewLevelsComingSecondGameButtonListener>();
    second->Construct(di::Optional<CrossPromoDataController>(controller), rig.manager);
    second->Button()->Press();
    rig.Settle();
    EXPECT_TRUE(PromoOpen());
    EXPECT_EQ(controller->GetCurrentGameLink(), "https://beta.example/app");
    ClosePromo();
    auto* first = NewButton<CrossPromoNewLevelsComingFirstGameButtonListener>();
    first->Construct(di::Optional<CrossPromoDataController>(controller), rig.manager);
    first->Button()->Press();
    rig.Settle();
    EXPECT_EQ(controller->GetCurrentGameName(), "Alpha");
}

}  // namespace
}  // namespace pev
