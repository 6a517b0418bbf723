/*
 * Measures heap allocations over 200 frames of a small scene that holds a canvas with text and an
 * image, three ticking components, an endless routine and an endless tween. Warm-up frames come
 * first, so that one-time setup is not counted. Counters in the components, the routine and the
 * canvas callback then prove that the measured frames did real work and were not simply skipped.
 */
#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/routine.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tweens.h"
#include "support/allocation_counter.h"
#include "tween_world.h"

namespace pev::engine {
namespace {

class Ticker : public Behaviour {
  public:
    int updates = 0;
    int lateUpdates = 0;

  protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Never finishes by itself and takes one step a frame, so steps counts frames. The counter is a
// reference and must outlive the routine.
Routine EveryFrame(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

// A frame in which nothing new happens must not touch the heap: the frame loop, the object
// world's passes, routines, tweens and the canvas update together.
TEST(IdleFrameTest, AnIdleFrameOfAWholeSceneAllocatesNothing) {
    // Input and screen state is static and shared with other tests, so it is put back to a known
    // state before the world is built.
    Input::Reset();
    Screen::ResetToDefaults();
    test::TweenWorld w;
    EventSystem::EnsureExists();
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    GameObject* label = GameObject::CreateUI("Label", canvasObject->transform());
    label->AddComponent<Text>()->SetText("Level 12");
    GameObject::CreateUI("Icon", canvasObject->transform())->AddComponent<Image>();
    int renders = 0;
    Subscription watch = Canvas::willRenderCanvases().Subscribe([&] { ++renders; });

    Ticker* tickers[3] = {};
    for (auto*& t : tickers) t = GameObject::Create("Ticker")->AddComponent<Ticker>();
    int steps = 0;
    tickers[0]->StartCoroutine(EveryFrame(steps));
    float value = 0.0f;
    // Endless, since a plain half-second tween would be over after eight frames and leave the
    // measured ones without a tween.
    tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetLoops(-1, tween::LoopType::Yoyo);

    w.RunFrames(10);  // warm-up: starts, first layouts, lists reaching their size
    const int updatesBefore = tickers[2]->updates;
    const int stepsBefore = steps;
    EXPECT_EQ(test::AllocationsDuring([&] { w.RunFrames(200); }), 0);

    // The frames really ran everything.
    EXPECT_EQ(tickers[2]->updates - updatesBefore, 200);
    EXPECT_EQ(steps - stepsBefore, 200);
    // A there-and-back cycle takes 16 frames, so frame 210 is two frames into a forward pass and
    // the value is away from 0.
    EXPECT_GT(value, 0.0f);
    // The count includes the warm-up and asks for one render at least, not one a frame.
    EXPECT_GE(renders, 1);
    Input::Reset();
}

}  // namespace
}  // namespace pev::engine
