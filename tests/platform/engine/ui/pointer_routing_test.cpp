/*
 * Checks who receives a pointer: a UI element, its parent, an element on another canvas, or the
 * board behind the UI. Most tests place elements in a scene, send taps or scripted pointer moves
 * through the input layer, run frames, and compare click counts, event logs and the board's
 * counters. The event system decides at the press whether the UI owns a gesture, and the board
 * asks it before reading the mouse buttons. The last tests cover the conversions between canvas,
 * screen and world points that hit testing depends on.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace pev::engine {
namespace {

// The board's touch input as the game reads it: the primary pointer, unless the UI took it.
class BoardProbe : public Behaviour {
  public:
    // Both counters run on for the whole test, so a test with several cases compares differences
    // or expects the total to stay 0.
    int presses = 0;
    int releases = 0;

  protected:
    void Update() override {
        // Has to come before the button reads. The release frame of a UI tap still counts as
        // consumed, so the board does not see a lone release without its press.
        if (EventSystem::IsPointerConsumedByUI(0)) return;
        if (Input::GetMouseButtonDown(0)) ++presses;
        if (Input::GetMouseButtonUp(0)) ++releases;
    }
};

// Records the pointer events an element receives.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    // Holds the events in the order of arrival, so a test can compare the whole sequence at once.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

// The same, for an element that can be dragged.
class DragLog : public PointerLog,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  public:
    // Copied out of the event data during the callbacks, so the positions can still be checked
    // once the gesture is over.
    Vector2 beginPress, beginAt, lastDragAt, endPress, endAt;
    void OnBeginDrag(PointerEventData& e) override {
        // Drag events go into the same list as the inherited pointer events, which makes the order
        // between the two kinds visible.
        events.push_back("begin");
        beginPress = e.pressPosition;
        beginAt = e.position;
    }
    void OnDrag(PointerEventData& e) override {
        // Only the latest position is kept; the number of drag steps shows in the event list.
        events.push_back("drag");
        lastDragAt = e.position;
    }
    void OnEndDrag(PointerEventData& e) override {
        events.push_back("end");
        endPress = e.pressPosition;
        endAt = e.position;
    }
};

// Adds a board probe to the UI scene, so a test can tell a tap that the UI took from one that went
// through to the game.
class PointerRoutingTest : public ::testing::Test {
  protected:
    uitest::UiScene ui;
    // Members are initialised in the order of declaration, so the scene already exists when the
    // board object is created.
    BoardProbe* board = GameObject::Create("Board")->AddComponent<BoardProbe>();
};

TEST_F(PointerRoutingTest, TapOnButtonClicksAndDoesNotReachTheBoard) {
    Button* button = ui.ButtonAt("Play", {100, 100, 200, 100});
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    ui.world.RunFrame();  // the board starts

    ui.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->presses, 0);
    EXPECT_EQ(board->releases, 0);
    // The pointer still belongs to the UI in the frame that handled the release; one more frame
    // without touch frees it.
    EXPECT_TRUE(EventSystem::IsPointerConsumedByUI(0));
    ui.world.RunFrame();
    EXPECT_FALSE(EventSystem::IsPointerConsumedByUI(0));

    // Next to the button the board gets the pointer.
    ui.Tap({500, 900});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(board->releases, 1);
}

TEST_F(PointerRoutingTest, GestureThatStartsOnUiStaysWithUi) {
    Button* button = ui.ButtonAt("Play", {100, 100, 200, 100});
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    ui.world.RunFrame();
    Input::InjectPointerDown({150, 150});
    ui.world.RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerConsumedByUI(0));
    // Sliding off the button onto the board and lifting: no click, and the board saw nothing.
    Input::InjectPointerMove({600, 1000});
    ui.world.RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerConsumedByUI(0));
    Input::InjectPointerUp({600, 1000});
    ui.world.RunFrame();
    // A click needs the release over the pressed button, and here it happens far away.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(board->presses + board->releases, 0);
}

TEST_F(PointerRoutingTest, NonInteractableButtonRaisesNoClick) {
    struct Case {
        const char* what;
        bool ownFlag;
        bool groupInteractable;
    };
    // Each case switches off one condition and leaves the other on, which shows that either of
    // them alone is enough to disable the button.
    const Case cases[] = {{"own flag off", false, true}, {"group not interactable", true, false}};
    for (const Case& c : cases) {
        GameObject* panel = ui.Node(std::string("Panel ") + c.what, {0, 0, 1080, 1920});
        auto* group = panel->AddComponent<CanvasGroup>();
        group->SetInteractable(c.groupInteractable);
        Button* button = ui.ButtonAt("Button", {100, 100, 200, 100}, panel);
        button->SetInteractable(c.ownFlag);
        int clicks = 0;
        auto sub = button->onClick.Subscribe([&] { ++clicks; });
        ui.world.RunFrame();
        ui.Tap({150, 150});
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_FALSE(button->IsInteractable()) << c.what;
        // Pressing it still blocks the board: the button's image takes the tap.
        EXPECT_EQ(board->presses, 0) << c.what;
        // Calling Press() directly is subject to the same check, so code cannot click a disabled
        // button this way either.
        button->Press();
        EXPECT_EQ(clicks, 0) << c.what;
        // The button is a child of the panel and goes with it. The frame that follows clears the
        // scene before the next case puts a button in the same place.
        Object::Destroy(panel);
        ui.world.RunFrame();
    }
}

TEST_F(PointerRoutingTest, CanvasGroupDecidesWhetherATapIsTaken) {
    struct Case {
        float alpha;
        bool blocks;
        bool buttonClicks;
    };
    // Alpha alone does not let taps through; only switching ray casts off does.
    const Case cases[] = {
        {1.0f, true, true}, {0.0f, true, true}, {0.0f, false, false}, {1.0f, false, false}};
    for (const Case& c : cases) {
        GameObject* panel = ui.Node("Panel", {0, 0, 1080, 1920});
        auto* group = panel->AddComponent<CanvasGroup>();
        group->SetAlpha(c.alpha);
        group->SetBlocksRaycasts(c.blocks);
        Button* button = ui.ButtonAt("Button", {100, 100, 200, 100}, panel);
        int clicks = 0;
        auto sub = button->onClick.Subscribe([&] { ++clicks; });
        ui.world.RunFrame();
        // The board's counter is not reset between cases, so the check looks at what this tap
        // added.
        const int before = board->presses;
        ui.Tap({150, 150});
        EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0) << c.alpha << " " << c.blocks;
        // Exactly one side gets the tap: the button when the group blocks ray casts, the board
        // when it does not.
        EXPECT_EQ(board->presses - before, c.buttonClicks ? 0 : 1) << c.alpha << " " << c.blocks;
        Object::Destroy(panel);
        ui.world.RunFrame();
    }
}

TEST_F(PointerRoutingTest, TopMostElementTakesTheTap) {
    Button* below = ui.ButtonAt("Below", {100, 100, 400, 400});
    Button* above = ui.ButtonAt("Above", {200, 200, 100, 100});  // later sibling: drawn on top
    std::vector<std::string> clicks;
    auto a = below->onClick.Subscribe([&] { clicks.push_back("below"); });
    auto b = above->onClick.Subscribe([&] { clicks.push_back("above"); });
    ui.world.RunFrame();

    // The first point lies inside both buttons and goes to the later sibling; the second lies
    // inside the large one only, since the small one starts at 200.
    ui.Tap({250, 250});
    ui.Tap({120, 120});
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));

    // An image that is not a ray-cast target lets taps through to what lies beneath.
    clicks.clear();
    above->GetComponent<Image>()->SetRaycastTarget(false);
    ui.Tap({250, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));

    // A blocking image over both takes the tap and clicks nothing.
    clicks.clear();
    // Added last, so it covers both buttons. It has no click handler, yet the tap ends there: it
    // goes neither to the buttons below nor to the board.
    ui.ImageAt("Blocker", {0, 0, 1080, 1920});
    ui.Tap({250, 250});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(board->presses, 0);
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsOnTopAndRayCastersCanBeTurnedOff) {
    Button* low = ui.ButtonAt("Low", {100, 100, 200, 200});
    GameObject* popupCanvas = GameObject::CreateUI("PopupCanvas");
    auto* canvas = popupCanvas->AddComponent<Canvas>();
    auto* caster = popupCanvas->AddComponent<GraphicRaycaster>();
    Button* high = ui.ButtonAt("High", {100, 100, 200, 200}, popupCanvas);
    std::vector<std::string> clicks;
    auto a = low->onClick.Subscribe([&] { clicks.push_back("low"); });
    auto b = high->onClick.Subscribe([&] { clicks.push_back("high"); });
    // Both buttons cover the same area, so the canvas order alone decides. At 21 against 20 the
    // main canvas wins although the popup canvas was created later; at 22 the popup wins.
    ui.canvas->SetSortingOrder(21);
    canvas->SetSortingOrder(20);
    ui.world.RunFrame();
    ui.Tap({150, 150});
    canvas->SetSortingOrder(22);
    ui.Tap({150, 150});
    // The popup canvas's ray caster off: its button is no longer hit at all.
    caster->SetEnabled(false);
    ui.Tap({150, 150});
    // The main canvas's off too: the tap reaches the board.
    ui.raycaster->SetEnabled(false);
    ui.Tap({150, 150});
    // Three taps end on a button and the fourth on the board, which makes one press there.
    EXPECT_EQ(clicks, (std::vector<std::string>{"low", "high", "low"}));
    EXPECT_EQ(board->presses, 1);
}

TEST_F(PointerRoutingTest, ClickListenersRunInOrderDataBoundFirst) {
    Button* button = ui.ButtonAt("Button", {100, 100, 200, 100});
    std::vector<int> order;
    // Listeners run in the order in which they subscribed.
    auto first = button->onClick.Subscribe([&] { order.push_back(1); });
    auto second = button->onClick.Subscribe([&] { order.push_back(2); });
    auto third = button->onClick.Subscribe([&] { order.push_back(3); });
    ui.world.RunFrame();
    ui.Tap({150, 150});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // Removing one keeps the others' order; a listener added later runs last.
    order.clear();
    // Resetting the handle removes its listener, so the 2 drops out while 1 and 3 keep their
    // places.
    second.Reset();
    auto fourth = button->onClick.Subscribe([&] { order.push_back(4); });
    ui.Tap({150, 150});
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));

    order.clear();
    // Removes all listeners at once, although the handles of the first, third and fourth are still
    // held here.
    button->onClick.Clear();
    ui.Tap({150, 150});
    EXPECT_TRUE(order.empty());
}

TEST_F(PointerRoutingTest, AThrowingClickListenerIsLoggedAndTheLaterOnesStillRun) {
    Button* button = ui.ButtonAt("Button", {100, 100, 200, 100});
    std::vector<int> order;
    auto first = button->onClick.Subscribe([&] { order.push_back(1); });
    auto second = button->onClick.Subscribe([&] {
        order.push_back(2);
        // The exception must not leave the click: the third listener still has to run, and the
        // error shows up as one logged exception.
        throw std::runtime_error("screen reaction failed");
    });
    auto third = button->onClick.Subscribe([&] { order.push_back(3); });
    // Capturing starts before the tap and goes on to the end of the test, so the count after
    // Press() is 2 and includes the first one.
    test::LogCapture log;
    ui.world.RunFrame();
    ui.Tap({150, 150});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("screen reaction failed"));

    // Press() takes the same guarded path.
    order.clear();
    button->Press();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count(LogType::Exception), 2);
}

TEST_F(PointerRoutingTest, PressReleaseAndExitReachTheElement) {
    GameObject* go = ui.ButtonAt("Button", {100, 100, 200, 100})->gameObject();
    auto* log = go->AddComponent<PointerLog>();
    ui.world.RunFrame();
    ui.Tap({150, 150});
    // Lifting the finger also ends the hover, so a plain tap closes with an exit after the up.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    // Leaving the element while pressed: exit at once, up on release, no click.
    log->events.clear();
    int clicks = 0;
    auto sub = go->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // The gesture is injected one step at a time with a frame after each, so the log shows what a
    // single step causes. The small move adds nothing to it.
    Input::InjectPointerDown({150, 150});
    ui.world.RunFrame();
    Input::InjectPointerMove({152, 152});  // below the drag threshold
    ui.world.RunFrame();
    Input::InjectPointerMove({900, 1500});
    ui.world.RunFrame();
    // The release goes to the element that was pressed even though the pointer is no longer over
    // it, so a pressed look can be undone.
    Input::InjectPointerUp({900, 1500});
    ui.world.RunFrame();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRoutingTest, DragReportsPressCurrentAndReleasePositions) {
    GameObject* handle = ui.ImageAt("Handle", {100, 100, 200, 200})->gameObject();
    auto* log = handle->AddComponent<DragLog>();
    ui.world.RunFrame();
    // Five entries need five frames. The step to (155, 150) is 5 px from the press; (170, 160) is
    // about 22 px away and starts the drag, with begin and the first drag in the same frame. At
    // (400, 300) the pointer has left the handle, which ends at x 300, so an exit comes before the
    // second drag.
    Input::PlayPointerScript({{true, {150, 150}},
                              {true, {155, 150}},  // under the 10 px threshold: no drag yet
                              {true, {170, 160}},
                              {true, {400, 300}},
                              {false, {420, 310}}});
    ui.world.RunFrames(5);
    EXPECT_EQ(log->events, (std::vector<std::string>{
                               "enter",
                               "down",
                               "begin",
                               "drag",
                               "exit",
                               "drag",
                               "up",
                               "end",
                           }));
    // The press position stays at the first contact, while the begin position is the one that
    // crossed the threshold.
    EXPECT_EQ(log->beginPress, Vector2(150, 150));
    EXPECT_EQ(log->beginAt, Vector2(170, 160));
    // The release at (420, 310) raises no drag of its own, so the last drag position stays at
    // (400, 300) and only the end event carries the final point.
    EXPECT_EQ(log->lastDragAt, Vector2(400, 300));
    EXPECT_EQ(log->endPress, Vector2(150, 150));
    EXPECT_EQ(log->endAt, Vector2(420, 310));
}

TEST_F(PointerRoutingTest, DragTakenByAParentEndsThePressWithoutClick) {
    GameObject* list = ui.ImageAt("List", {0, 0, 1080, 1000})->gameObject();
    // The list can be dragged, while the row handles presses but no drags, so a drag that starts
    // on the row goes to the list.
    auto* dragLog = list->AddComponent<DragLog>();
    Button* row = ui.ButtonAt("Row", {100, 100, 400, 100}, list);
    auto* rowLog = row->gameObject()->AddComponent<PointerLog>();
    int clicks = 0;
    auto sub = row->onClick.Subscribe([&] { ++clicks; });
    ui.world.RunFrame();
    // A move of 40 px passes the threshold but stays inside the row, which spans y 100 to 200. The
    // missing click therefore comes from the drag, not from leaving the row.
    Input::PlayPointerScript({{true, {150, 150}}, {true, {150, 190}}, {false, {150, 190}}});
    ui.world.RunFrames(3);
    EXPECT_EQ(clicks, 0);
    // The row gets its up when the list takes over the drag, so it does not stay pressed during
    // the scroll.
    EXPECT_EQ(rowLog->events, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    // The list gets enter and exit because the pointer is over its child, but no down, since the
    // row took the press.
    EXPECT_EQ(dragLog->events, (std::vector<std::string>{"enter", "begin", "drag", "end", "exit"}));
}

TEST_F(PointerRoutingTest, TapByPath) {
    GameObject* popup = ui.Node("Popup_Pause", {0, 0, 1080, 1920});
    Button* resume = ui.ButtonAt("ResumeButton", {400, 800, 280, 120}, popup);
    int clicks = 0;
    auto sub = resume->onClick.Subscribe([&] { ++clicks; });
    ui.world.RunFrame();

    // The path starts at the root canvas and names each level below it. The point found is the
    // button's centre: 400 + 140 = 540 and 800 + 60 = 860.
    const auto point = UiTestDriver::ScreenPointOf("Canvas/Popup_Pause/ResumeButton");
    // Stops the test here if the path is not found, since the next line dereferences the result.
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(Vector2::Approx(*point, {540, 860}));
    EXPECT_TRUE(UiTestDriver::Tap("Canvas/Popup_Pause/ResumeButton"));
    ui.world.RunFrame();
    EXPECT_EQ(clicks, 1);

    // Capturing starts after the successful tap, so the log lines checked below come from the
    // failing calls.
    test::LogCapture logs;
    EXPECT_FALSE(UiTestDriver::Tap("Canvas/Popup_Pause/Missing"));
    EXPECT_TRUE(logs.Contains("no object at 'Canvas/Popup_Pause/Missing'"));
    // Switching off the parent is enough to make the button count as inactive. The driver refuses
    // the tap and logs why instead of sending it to whatever lies there.
    popup->SetActive(false);
    EXPECT_FALSE(UiTestDriver::Tap("Canvas/Popup_Pause/ResumeButton"));
    EXPECT_TRUE(logs.Contains("is inactive"));
}

TEST_F(PointerRoutingTest, OverlayCanvasMapsUiToScreenPixels) {
    // The scale divides the canvas size as well: 1080 by 1920 pixels become 540 by 960 units.
    ui.canvas->SetScaleFactor(2.0f);
    GameObject* corner = ui.Node("Corner", {10, 20, 30, 40});
    Vector3 c[4];
    corner->rectTransform()->GetWorldCorners(c);
    // Canvas units are two pixels: the element spans (20, 40) to (80, 120) on screen.
    EXPECT_TRUE(Vector3::Approx(c[0], {20, 40, 0}));
    EXPECT_TRUE(Vector3::Approx(c[2], {80, 120, 0}));
    EXPECT_TRUE(Vector2::Approx(ui.canvas->size(), {540, 960}));

    // A stretched child fills its parent.
    GameObject* fill = ui.Node("Fill", {0, 0, 1, 1}, corner);
    // Stretching replaces the 1 by 1 size given above, so the child's corners match those of its
    // parent.
    RectTransformUtility::Stretch(*fill->rectTransform());
    fill->rectTransform()->GetWorldCorners(c);
    EXPECT_TRUE(Vector3::Approx(c[0], {20, 40, 0}));
    EXPECT_TRUE(Vector3::Approx(c[2], {80, 120, 0}));
}

TEST_F(PointerRoutingTest, CameraCanvasRoutesThroughItsCamera) {
    GameObject* camObject = GameObject::Create("UICamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height: 19.2 units cover 1920 pixels, so one unit
    // is 100 pixels.
    cam->SetOrthographicSize(9.6f);
    camObject->transform()->SetPosition({0, 0, -10});
    GameObject* canvasObject = GameObject::CreateUI("CameraCanvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    // Matches the camera's distance from the world origin, so the canvas plane passes through z 0.
    canvas->SetPlaneDistance(10.0f);
    canvasObject->AddComponent<GraphicRaycaster>();
    Button* button = ui.ButtonAt("Button", {100, 100, 200, 100}, canvasObject);
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    ui.world.RunFrame();

    // The canvas fills the camera's view on its plane: screen pixel (150, 150) is the
    // world point the camera sees there, and the element's centre is (200, 150) on screen.
    const Vector3 world = cam->ScreenToWorldPoint({150, 150, 10});
    Vector3 hit;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(
        *button->gameObject()->rectTransform(), {150, 150}, cam, hit));
    EXPECT_TRUE(Vector3::Approx(hit, world));
    const Vector2 centre =
        RectTransformUtility::ScreenCenter(*button->gameObject()->rectTransform());
    EXPECT_NEAR(centre.x, 200, 1e-2);
    EXPECT_NEAR(centre.y, 150, 1e-2);
    ui.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // Lies 50 px to the right of the button's edge at 300, so the click count stays at 1.
    ui.Tap({350, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, UiAndWorldCamerasConvertThroughTheViewport) {
    // A point under a UI element, carried to the world camera through the shared viewport.
    GameObject* worldCamObject = GameObject::Create("MainCamera");
    auto* worldCam = worldCamObject->AddComponent<Camera>();
    // Raised and tilted down towards the origin, so the conversion also has to handle a rotated
    // camera and not just an offset.
    worldCamObject->transform()->SetPosition({0, 20, -20});
    worldCamObject->transform()->LookAt(Vector3::zero());
    GameObject* target = ui.Node("Counter", {900, 1700, 100, 100});
    const Vector2 screen = RectTransformUtility::ScreenCenter(*target->rectTransform());
    EXPECT_TRUE(Vector2::Approx(screen, {950, 1750}));
    // The 15 is the distance in front of the camera. It passes through the viewport point
    // unchanged, and the way back has to return it along with the pixel position.
    const Vector3 viewport = worldCam->ScreenToViewportPoint({screen.x, screen.y, 15});
    const Vector3 inWorld = worldCam->ViewportToWorldPoint(viewport);
    const Vector3 back = worldCam->WorldToScreenPoint(inWorld);
    EXPECT_NEAR(back.x, 950, 1e-2);
    EXPECT_NEAR(back.y, 1750, 1e-2);
    EXPECT_NEAR(back.z, 15, 1e-3);
}

}  // namespace
}  // namespace pev::engine
