/*
 * Drives a two-page SliderMenuController and a PageSwiper with scripted pointer input, button
 * presses and direct SlideScreen calls, then compares where the camera, the windows and the bottom
 * bar ended up. The pager's events and the SlideToMainTab signal are written to one shared list,
 * so their order relative to each other can be asserted. The fixture's constructor builds and
 * injects the scene and runs one frame, so a test body starts with the pager resting on page 1.
 * Nothing moves until frames are run, so a test acts, settles and only then reads positions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/ui_test_scene.h"
#include "platform/tween/tween_manager.h"
#include "startup/signals/feature_signals.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Input;

// Bound in the container as the store-event sender. Keeping the source strings lets a test tell
// openings that report themselves, such as a swipe or the coin bar, from code requests and tab
// taps, which leave the list empty.
class RecordingStoreOpen : public IStoreOpenEventSender {
  public:
    void SendStoreOpenEvent(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> sources;
};

// The map's pager over a 1080 px overlay canvas: the shop is page 0, the map page 1.
class SliderMenuTest : public ::testing::Test {
  protected:
    static constexpr float kWidth = 1080.0f;

    // The order matters. Audio, bus and store are bound before the pager is injected, and the
    // pager itself can be bound only once AddComponent has returned it. The swiper, and the tabs
    // and coin bar that tests add later, are injected after that, when the container already knows
    // the pager.
    SliderMenuTest() {
        // The signal is declared before it is subscribed to. Its handler writes to the same list
        // as the pager's own events, which is what makes "SlideToMainTab" comparable in order with
        // "Slided".
        bus->DeclareSignal<IShopRewardsTutorialEvent::SlideToMainTab>();
        subs += bus->Subscribe<IShopRewardsTutorialEvent::SlideToMainTab>(
            [this] { events.push_back("SlideToMainTab"); });
        container->Bind<AudioController>().FromInstance(audio);
        container->Bind<di::SignalBus>().FromInstance(bus);
        container->Bind<IStoreOpenEventSender>().FromInstance(store);

        camera = GameObject::Create("CameraHolder")->transform();
        windows = ui.Node("Windows", {0, 0, kWidth, 1920});
        for (int i = 0; i < 2; ++i)
            pages.push_back(ui.Node("Page" + std::to_string(i), {0, 0, kWidth, 1920}, windows));
        bottomBar = ui.Node("BottomBar", {0, 0, kWidth, 200});
        GameObject* pagerObject = GameObject::Create("Pager");
        // The callback fills in the fields and injects; all of it has to be in place before Start,
        // which runs in the frame at the end of this constructor.
        pager = pagerObject->AddComponent<SliderMenuController>([&](SliderMenuController& p) {
            p._mapCanvas = ui.canvasObject->rectTransform();
            p._mapCameraTransform = camera;
            p._windowsRectTransform = windows->rectTransform();
            p._bottomBarContainer = bottomBar->rectTransform();
            // Page 1 is the resting page, so it lies at x = 0 and all offsets are counted from it:
            // showing page 0 means x = -1080.
            p._defaultPage = 1;
            for (auto* page : pages) p._screenList.emplace_back(page->rectTransform());
            p._slideDuration = 0.25f;
            container->Inject(p);
        });
        container->Bind<SliderMenuController>().FromInstance(pager);
        subs += pager->OnScreenStartSlide().Subscribe(
            [this](int a, int b) { events.push_back(Pair("StartSlide", a, b)); });
        subs += pager->OnScreenSlide().Subscribe(
            [this](int a, int b) { events.push_back(Pair("Slide", a, b)); });
        subs += pager->OnScreenSlided().Subscribe(
            [this](int a, int b) { events.push_back(Pair("Slided", a, b)); });

        GameObject* area = ui.ImageAt("SwipeArea", {0, 0, kWidth, 1920})->gameObject();
        area->AddComponent<PageSwiper>([&](PageSwiper& s) {
            // The swipes used below lie on both sides of this value: 100 px is 100 / 1080 = 0.09
            // of the width and snaps back, 400 px is 0.37 and turns the page.
            s.percentThreshold = 0.2f;
            s._mapCameraTransform = camera;
            s._bottomBarContainer = bottomBar->rectTransform();
            container->Inject(s);
        });
        ui.world.RunFrame();  // Start
    }

    static std::string Pair(const char* what, int a, int b) {
        return std::string(what) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    }
    // One second is four times the 0.25 s slide, which leaves room for the events that come a
    // frame after the tweens.
    void Settle() { ui.world.RunSeconds(1.0); }
    // A horizontal swipe at mid height from `from` to `to` (screen x), over a few frames.
    void Swipe(float from, float to) {
        const float y = 960;
        // Press, halfway, end with the pointer still down, then release on the same spot. The
        // halfway sample makes the move arrive as a drag over frames and not as a single jump.
        // Four samples are played over five frames, so the release has been handled on return, but
        // the slide it starts still needs Settle.
        Input::PlayPointerScript({{true, {from, y}},
                                  {true, {from + (to - from) / 2, y}},
                                  {true, {to, y}},
                                  {false, {to, y}}});
        ui.world.RunFrames(5);
    }
    // The camera is read in world space, while the windows and the bar are read as anchored
    // positions on the canvas. The expected numbers match because one canvas pixel equals one
    // world unit of camera travel in this setup.
    float CameraX() const { return camera->position().x; }
    float WindowsX() const { return windows->rectTransform()->anchoredPosition().x; }
    float BarX() const { return bottomBar->rectTransform()->anchoredPosition().x; }

    // Declared first because the tween manager below takes its loop from this world. Members are
    // destroyed in reverse order, so the world also outlives the tween manager and the container.
    engine::uitest::UiScene ui;
    tween::TweenManager tweens{ui.world.App().Loop()};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<test::RecordingAudio> audio = std::make_shared<test::RecordingAudio>();
    std::shared_ptr<RecordingStoreOpen> store = std::make_shared<RecordingStoreOpen>();
    engine::Transform* camera = nullptr;
    GameObject* windows = nullptr;
    GameObject* bottomBar = nullptr;
    std::vector<GameObject*> pages;
    SliderMenuController* pager = nullptr;
    SubscriptionBag subs;
    std::vector<std::string> events;
};

TEST_F(SliderMenuTest, PagesAreSpacedOneUnitBeyondThePageWidthAroundTheDefault) {
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(pager->ScreenCount(), 2);
    EXPECT_FLOAT_EQ(pager->WindowSlideWidth(), kWidth);
    EXPECT_FLOAT_EQ(pager->WindowSlideWidthUI(), kWidth);
    // Page 0 lies one page before the default, so x = (0 - 1) * (1080 + 1) = -1081. The extra unit
    // applies to the spacing of the pages only; a slide travels exactly 1080, as the next test
    // shows.
    EXPECT_FLOAT_EQ(pages[0]->rectTransform()->anchoredPosition().x, -(kWidth + 1));
    EXPECT_FLOAT_EQ(pages[1]->rectTransform()->anchoredPosition().x, 0.0f);
}

TEST_F(SliderMenuTest, ASlideMovesAllThreeByOnePageAndRaisesItsEventsInOrder) {
    pager->SlideScreen(0);
    EXPECT_EQ(pager->CurrentPage(), 0) << "the target is current while the tweens run";
    // The sound belongs to the end of the slide, so nothing has been played right after the
    // request.
    EXPECT_TRUE(audio->played.empty());
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"StartSlide(1,0)", "Slide(1,0)", "Slided(1,0)"}));
    // All three move by the same signed amount, (0 - 1) * 1080 = -1080, so checking one of them
    // would not show that the others kept up.
    EXPECT_FLOAT_EQ(CameraX(), -kWidth);
    EXPECT_FLOAT_EQ(WindowsX(), -kWidth);
    EXPECT_FLOAT_EQ(BarX(), -kWidth);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"UISounds/mapSliderSlideSound"}));

    events.clear();
    pager->SlideScreen(1);
    Settle();
    // Arriving at page 1 adds SlideToMainTab, and it comes before Slided. The slide to page 0
    // above has no such entry.
    EXPECT_EQ(events, (std::vector<std::string>{"StartSlide(0,1)", "Slide(0,1)", "SlideToMainTab",
                                                "Slided(0,1)"}));
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    // The played list is not cleared between the two slides, so two entries mean one sound per
    // slide.
    EXPECT_EQ(audio->played.size(), 2u);
    EXPECT_TRUE(store->sources.empty()) << "code requests send no store event";
}

TEST_F(SliderMenuTest, TheSoundPlaysWhenTheBarTweenEndsAndTheEventsAFrameLater) {
    pager->SlideScreen(0);
    int soundFrame = -1;
    int slidedFrame = -1;
    // Steps frame by frame because Settle would hide the one-frame gap. The limit of 60 keeps a
    // missing event from hanging the test: slidedFrame then stays -1 and the final comparison
    // fails.
    for (int frame = 1; frame <= 60 && slidedFrame < 0; ++frame) {
        ui.world.RunFrame();
        if (soundFrame < 0 && !audio->played.empty()) soundFrame = frame;
        // Looking at the last event is enough here, since a slide to page 0 raises nothing after
        // Slided.
        if (!events.empty() && events.back() == "Slided(1,0)") slidedFrame = frame;
    }
    ASSERT_GT(soundFrame, 0);
    EXPECT_EQ(slidedFrame, soundFrame + 1);
}

TEST_F(SliderMenuTest, SwipesByTheirLengthAndDirection) {
    // One swipe and all that it may cause. The events field is the complete expected list, so an
    // extra event fails a row just as a missing one does.
    struct Case {
        const char* what;
        int startPage;
        float from;
        float to;
        std::vector<std::string> events;
        int endPage;
        std::size_t storeEvents;
    };
    // StartSlide carries the page asked for even when there is no such page: right on page 0 asks
    // for 0 - 1 = -1, left on page 1 asks for 1 + 1 = 2, and in both rows nothing follows it. A
    // swipe that is too short is different: it runs a whole slide from page 1 to page 1, with all
    // its events. Only the swipe that opens the shop reports to the store.
    const std::vector<Case> cases = {
        {"short swipe snaps back",
         1,
         540,
         440,
         {"StartSlide(1,1)", "Slide(1,1)", "SlideToMainTab", "Slided(1,1)"},
         1,
         0},
        {"right from the map opens the shop",
         1,
         300,
         700,
         {"StartSlide(1,0)", "Slide(1,0)", "Slided(1,0)"},
         0,
         1},
        {"right on the shop goes nowhere", 0, 300, 700, {"StartSlide(0,-1)"}, 0, 0},
        {"left on the last page goes nowhere", 1, 700, 300, {"StartSlide(1,2)"}, 1, 0},
        {"left from the shop returns to the map",
         0,
         700,
         300,
         {"StartSlide(0,1)", "Slide(0,1)", "SlideToMainTab", "Slided(0,1)"},
         1,
         0},
    };
    for (const auto& c : cases) {
        // The start page is set by a code request, which raises events of its own. Both lists are
        // therefore cleared after it has settled, leaving just what the swipe causes.
        pager->SlideScreen(c.startPage);
        Settle();
        events.clear();
        store->sources.clear();
        Swipe(c.from, c.to);
        Settle();
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(pager->CurrentPage(), c.endPage) << c.what;
        // Page 1 gives 1080 * 0 = 0 and page 0 gives 1080 * -1 = -1080. In the rows that go
        // nowhere this also proves that the drag offset was taken back.
        EXPECT_FLOAT_EQ(CameraX(), kWidth * static_cast<float>(c.endPage - 1)) << c.what;
        EXPECT_FLOAT_EQ(BarX(), kWidth * static_cast<float>(c.endPage - 1)) << c.what;
        EXPECT_EQ(store->sources.size(), c.storeEvents) << c.what;
        if (c.storeEvents) {
            EXPECT_EQ(store->sources.front(), "store_click");
        }
    }
}

TEST_F(SliderMenuTest, TheCameraAndBarFollowTheFingerAndAMoveUnderTheThresholdIsNoDrag) {
    // There is no release in this script, so the finger stays down and the next script continues
    // the same gesture.
    Input::PlayPointerScript({{true, {600, 960}}, {true, {500, 960}}, {true, {450, 960}}});
    ui.world.RunFrames(3);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "page 1 is the last: a drag toward it is clamped";
    Input::PlayPointerScript({{true, {450, 960}}, {true, {650, 960}}, {true, {750, 960}}});
    ui.world.RunFrames(3);
    // The offset is measured from the first press at x = 600, not from where the second script
    // begins: 750 - 600 = 150 to the right moves the camera to -150. Counted from 450 it would
    // have been -300.
    EXPECT_FLOAT_EQ(CameraX(), -150.0f);
    EXPECT_FLOAT_EQ(BarX(), -150.0f);
    EXPECT_FLOAT_EQ(WindowsX(), 0.0f) << "the windows do not follow the finger";
    // Ends the gesture and lets its snap-back finish, so that the events cleared below include
    // everything it raised.
    Input::PlayPointerScript({{false, {750, 960}}});
    ui.world.RunFrames(1);
    Settle();

    events.clear();
    // A move of 6 px from press to release.
    Input::PlayPointerScript({{true, {540, 960}}, {true, {546, 960}}, {false, {546, 960}}});
    ui.world.RunFrames(4);
    Settle();
    EXPECT_TRUE(events.empty()) << "no end of drag, so no snap-back";
}

TEST_F(SliderMenuTest, LockedGesturesMoveNothingWhileButtonsStillChangeThePage) {
    pager->canSlide = false;
    // The same swipe that opens the shop in the table above, so the lock is the only difference.
    Swipe(300, 700);
    Settle();
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);

    GameObject* tabObject = GameObject::CreateUI("ShopTab");
    tabObject->AddComponent<engine::Button>();
    // The tab is handed no pager; its link to it comes through the container. No frame runs before
    // the press, so the click handler must be attached by the time this call returns, while
    // screenIndex, set afterwards, has to be read when the press happens.
    auto* tab = container->InstantiateComponent<MapBottomBarButtonListener>(*tabObject);
    tab->screenIndex = 0;
    tab->Button()->Press();
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(CameraX(), -kWidth);
    EXPECT_TRUE(store->sources.empty()) << "a tab tap sends no store event";
}

TEST_F(SliderMenuTest, ARequestDuringASlideStartsAtOnceAndTheFirstStillEnds) {
    pager->SlideScreen(0);
    ui.world.RunFrame();
    pager->SlideScreen(1);
    Settle();
    // The second request comes one frame into the first slide and neither waits for it nor cancels
    // it. By the time the first slide ends the current page is already 1, so it reports
    // Slided(1,1) and raises SlideToMainTab as well. Listeners must therefore not count on Slided
    // repeating the pair that StartSlide gave.
    EXPECT_EQ(events, (std::vector<std::string>{"StartSlide(1,0)", "Slide(1,0)", "StartSlide(0,1)",
                                                "Slide(0,1)", "SlideToMainTab", "Slided(1,1)",
                                                "SlideToMainTab", "Slided(0,1)"}));
    // Both slides run to their end, so the sound plays twice even though the menu finishes where
    // it began.
    EXPECT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_FLOAT_EQ(WindowsX(), 0.0f);
    EXPECT_FLOAT_EQ(BarX(), 0.0f);
}

TEST_F(SliderMenuTest, TheCoinBarOpensTheShopAndSendsOneStoreEvent) {
    GameObject* bar = GameObject::CreateUI("CoinBar");
    bar->AddComponent<engine::Button>();
    container->InstantiateComponent<CoinBarButtonListener>(*bar)->Button()->Press();
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 0);
    // The coin bar reports the same source string as a swipe into the shop, and does so once. A
    // tab press leading to the same page reports nothing.
    EXPECT_EQ(store->sources, (std::vector<std::string>{"store_click"}));
}

TEST_F(SliderMenuTest, TabsFollowEverySlideAndTheHighlightMovesUnderTheSelectedOne) {
    // The highlight and the tabs share the bottom bar as parent, so their local positions can be
    // compared directly.
    GameObject* highlight = ui.Node("Highlight", {0, 0, 100, 100}, bottomBar);
    std::vector<MapBottomBarButtonListener*> tabs;
    for (int i = 0; i < 2; ++i) {
        GameObject* tabObject = ui.Node("Tab" + std::to_string(i), {0, 0, 100, 100}, bottomBar);
        tabObject->transform()->SetLocalPosition({i == 0 ? -300.0f : 300.0f, 0, 0});
        tabObject->AddComponent<engine::Button>();
        auto* tab = container->InstantiateComponent<MapBottomBarButtonListener>(*tabObject);
        tab->screenIndex = i;
        tab->background = highlight->transform();
        tab->_tweenDuration = 0.25f;
        tabs.push_back(tab);
    }
    // The pager rests on page 1, so this first press is a real change of page and moves the
    // highlight to the left tab's x of -300.
    tabs[0]->Button()->Press();
    Settle();
    EXPECT_FLOAT_EQ(highlight->transform()->localPosition().x, -300.0f);
    tabs[1]->Button()->Press();
    Settle();
    EXPECT_FLOAT_EQ(highlight->transform()->localPosition().x, 300.0f);
    // Each press gives two sounds in a fixed order: the button's at the click and the slider's
    // when the slide ends. Slides requested from code, as in the tests above, have only the
    // second.
    EXPECT_EQ(audio->played,
              (std::vector<std::string>{"UISounds/buttonSound", "UISounds/mapSliderSlideSound",
                                        "UISounds/buttonSound", "UISounds/mapSliderSlideSound"}));
}

}  // namespace
}  // namespace pev
