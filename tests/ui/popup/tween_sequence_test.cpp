/*
 * Builds tween sequences from step data and checks their length, their targets and the values they
 * leave on scene objects. A list of steps becomes a sequence that is built paused, so a test
 * restarts it, advances the simulated world for longer than the sequence lasts, and then reads the
 * final scale, position or colour. The component tests reach the same machinery by index through a
 * component holding two sequences, or through a template that starts one by itself. Type
 * registration in the fixture comes first, since objects and assets are created from those types.
 */
#include "ui/popup/tween_sequence.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/popup/popup_animation.h"
#include "ui/popup/tween_data.h"
#include "ui/register_types.h"

namespace pev {
namespace {

class StepCounter : public engine::Behaviour {
  public:
    // Has the plain no-argument form that can be registered by name and then called from a step
    // event.
    void Bump() { ++count; }
    int count = 0;
};

// Members are initialised in declaration order before the constructor body runs, so the world and
// the log capture already exist when the target object is created.
class TweenDataTest : public ::testing::Test {
  protected:
    TweenDataTest() {
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        tween::RegisterTweenEnums();
        RegisterUiTypes();
        target = engine::GameObject::CreateUI("Target");
        // The cast gives null for an object with a plain transform; the target is made with
        // CreateUI so that the position tests can use rect directly.
        rect = dynamic_cast<engine::RectTransform*>(target->transform());
    }

    // Scales to 2 on each axis and leaves the ease at its default, so tests using it check
    // durations and end values, not values on the way.
    static TweenData Scale(float duration) {
        TweenData step;
        step.tweenType = TweenType::Scale;
        step.targetVector = {2, 2, 2};
        step.duration = duration;
        return step;
    }

    // A frame of 0.125 s is exact in binary, so 0.25 s is two frames and 0.5 s is four, with no
    // rounding drift.
    test::EngineWorld world{0.125};
    test::LogCapture log;
    engine::GameObject* target = nullptr;
    engine::RectTransform* rect = nullptr;
};

// Each step lasts 0.5 s. Appended they run end to end, 1.5 s. With the second joined to the first,
// both end at 0.5 and the third at 1.0. With the third inserted at 0.2 it ends at 0.7, inside the
// 1.0 s of the other two.
TEST_F(TweenDataTest, AppendJoinAndInsertPlaceTheSteps) {
    struct Case {
        const char* name;
        bool joinSecond;
        bool insertThird;
        float expected;
    };
    for (const Case& c :
         {Case{"three appended", false, false, 1.5f}, Case{"second joined", true, false, 1.0f},
          Case{"third inserted at 0.2 s", false, true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        TweenDataList list;
        list.TweenDatas = {Scale(0.5f), Scale(0.5f), Scale(0.5f)};
        list.TweenDatas[1].join = c.joinSecond;
        list.TweenDatas[2].insert = c.insertThird;
        // Set in every case, but it counts only when insert is true: the first case still expects
        // the full 1.5 s.
        list.TweenDatas[2].insertPoint = 0.2f;
        tween::Sequence sequence = list.BuildSequence(target->transform());
        EXPECT_FLOAT_EQ(sequence.Duration(), c.expected);
        EXPECT_FALSE(sequence.IsPlaying());  // built paused
        sequence.Kill();
    }
}

TEST_F(TweenDataTest, AGivenTargetReplacesTheStepsOwnAndIsKept) {
    auto* other = engine::GameObject::CreateUI("Other");
    TweenData step = Scale(0.25f);
    step.objectToTween = other->transform();
    // The tween is not restarted here, unlike the built sequences; it plays as soon as the world
    // advances. The argument also overwrites objectToTween in the step, so a later use of the step
    // sees the new target.
    tween::Tween t = step.GetTween(target->transform());
    EXPECT_EQ(step.objectToTween.Get(), target->transform());
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(other->transform()->localScale().x, 1.0f);
}

// The offset is added to the position found at build time: x goes 10 to 15, then 15 to 20. Were
// the start remembered from the first build, the second pass would end at 15 again.
TEST_F(TweenDataTest, AnOffsetMoveStartsFromWhereTheTargetStandsAtEachBuild) {
    rect->SetAnchoredPosition({10, 0});
    TweenDataList list;
    TweenData step;
    step.tweenType = TweenType::Move;
    step.moveType = MoveType::Offset;
    step.targetVector = {5, 1, 0};
    step.duration = 0.25f;
    step.ease = tween::Ease::Linear;
    list.TweenDatas = {step};
    for (const float expectedX : {15.0f, 20.0f}) {
        tween::Sequence sequence = list.BuildSequence(target->transform());
        sequence.Restart();
        world.RunSeconds(0.5);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expectedX);
        sequence.Kill();
    }
    // Two passes of 1 each, starting from 0.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 2.0f);
}

// The valid first step lasts 0.25 s. A skipped second step leaves that total unchanged, while one
// that still took up time would make it 0.75 s.
TEST_F(TweenDataTest, AStepWithoutItsComponentAddsNothing) {
    struct Case {
        const char* name;
        TweenType type;
        bool onPlainTransform;
    };
    auto* plain = engine::GameObject::Create("Plain");  // no rectangle, no visuals
    for (const Case& c : {Case{"fade without an image", TweenType::Fade, false},
                          Case{"colour without an image", TweenType::Color, false},
                          Case{"move without a rectangle", TweenType::Move, true},
                          Case{"jump without a rectangle", TweenType::Jump, true}}) {
        SCOPED_TRACE(c.name);
        TweenDataList list;
        TweenData step = Scale(0.5f);
        step.tweenType = c.type;
        list.TweenDatas = {Scale(0.25f), step};
        tween::Sequence sequence =
            list.BuildSequence(c.onPlainTransform ? plain->transform() : target->transform());
        EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
        sequence.Kill();
    }
}

// Colour runs first and fade after it, 0.5 s in all. The order matters for the alpha: the colour
// step drives it to 1, and the later fade then leaves 0.25, while green stays at the colour step's
// 0.
TEST_F(TweenDataTest, ColourAndFadeDriveTheVisualTheStepNames) {
    auto* imageObject = engine::GameObject::CreateUI("Image");
    auto* image = imageObject->AddComponent<engine::Image>();
    auto* spriteObject = engine::GameObject::Create("Sprite");
    auto* sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
    auto* textObject = engine::GameObject::CreateUI("Text");
    auto* text = textObject->AddComponent<engine::Text>();
    struct Case {
        engine::GameObject* object;
        VisualType visual;
        std::function<engine::Color()> color;
    };
    for (const Case& c : {Case{imageObject, VisualType::Image, [&] { return image->color(); }},
                          Case{spriteObject, VisualType::Sprite, [&] { return sprite->color(); }},
                          Case{textObject, VisualType::TMP, [&] { return text->color(); }}}) {
        SCOPED_TRACE(c.object->name());
        TweenDataList list;
        TweenData colour;
        colour.tweenType = TweenType::Color;
        colour.targetVisual = c.visual;
        colour.targetColor = {1, 0, 0, 1};
        colour.duration = 0.25f;
        TweenData fade = colour;
        fade.tweenType = TweenType::Fade;
        fade.alpha = 0.25f;
        list.TweenDatas = {colour, fade};
        tween::Sequence sequence = list.BuildSequence(c.object->transform());
        sequence.Restart();
        world.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(c.color().g, 0.0f);
        EXPECT_FLOAT_EQ(c.color().a, 0.25f);
    }
}

TEST_F(TweenDataTest, AStepEventFiresOnEveryPassOfALoopingSequence) {
    // The step event holds its method as a string, so the name has to be registered for this type
    // before the event can find it.
    engine::MessageTable::Instance().Register<StepCounter>("Bump", &StepCounter::Bump);
    auto* counter = target->AddComponent<StepCounter>();
    TweenDataList list;
    TweenData step = Scale(0.25f);
    step.callback = true;
    engine::PersistentCall bump;
    bump.target = counter;
    bump.method = "Bump";
    step.onStepEvent.calls.push_back(bump);
    list.TweenDatas = {step};
    tween::Sequence sequence = list.BuildSequence(target->transform());
    // Three passes of 0.25 s end at 0.75 s, within the 1 s run, so a count of 3 means one call for
    // each pass.
    sequence.SetLoops(3);
    sequence.Restart();
    world.RunSeconds(1.0);
    EXPECT_EQ(counter->count, 3);
}

class TweenSequenceTest : public TweenDataTest {
  protected:
    // Makes two equal sequences, at indices 0 and 1, each with its own copy of the step list. The
    // step names its target itself because the component's BuildSequence is given none. Building
    // comes before any start.
    TweenSequence* MakeComponent() {
        auto* component = target->AddComponent<TweenSequence>();
        TweenDataList list;
        list.TweenDatas = {Scale(0.5f)};
        list.TweenDatas[0].objectToTween = target->transform();
        component->sequences = {list, list};
        component->BuildSequence();
        return component;
    }
};

TEST_F(TweenSequenceTest, StartReturnsTheDurationAndAnEndlessLoopIsInfinite) {
    TweenSequence* component = MakeComponent();
    EXPECT_FLOAT_EQ(component->StartSequence(0), 0.5f);
    EXPECT_TRUE(component->IsSequenceActive(0));
    EXPECT_FALSE(component->IsSequenceActive(1));
    // A loop count of -1 means endless, which is why the duration is reported as infinity.
    component->StartSequenceAsLoop(1, -1);
    EXPECT_TRUE(std::isinf(component->GetSequenceDuration(1)));
    component->PauseAllSequences();
    EXPECT_FALSE(component->IsSequenceActive(0));
    EXPECT_FALSE(component->IsSequenceActive(1));
    // Only indices 0 and 1 exist, so 2 is the first one out of range.
    EXPECT_THROW(component->StartSequence(2), std::out_of_range);
}

TEST_F(TweenSequenceTest, StartIfInactiveDuringAPlayChangesNothing) {
    TweenSequence* component = MakeComponent();
    component->StartSequence(0);
    world.RunSeconds(0.25);
    const float elapsed = component->sequenceList()[0].Elapsed();
    // Guards the comparison below: at zero elapsed, a restart would look the same as no change.
    ASSERT_GT(elapsed, 0.0f);
    component->StartSequenceIfInactive(0);
    EXPECT_FLOAT_EQ(component->sequenceList()[0].Elapsed(), elapsed);
    // Brings the total to 0.75 s, past the 0.5 s length, so the sequence has ended.
    world.RunSeconds(0.5);
    EXPECT_FALSE(component->IsSequenceActive(0));
    component->StartSequenceIfInactive(0);  // ended: it plays again
    EXPECT_TRUE(component->IsSequenceActive(0));
}

TEST_F(TweenSequenceTest, ATemplatePlaysItsSequenceOnEnable) {
    // sequenceOnEnable is an index into sequences. The step's ref "root" points to the object
    // carrying the id "root", so the clone scales itself.
    const nlohmann::json document = {
        {"type", "ObjectTemplate"},
        {"root",
         {{"name", "Pulse"},
          {"components",
           {{{"type", "RectTransform"}, {"fields", nlohmann::json::object()}},
            {{"type", "TweenSequence"},
             {"fields",
              {{"sequenceOnEnable", 0},
               {"sequences",
                {{{"name", "Pulse"},
                  {"TweenDatas",
                   {{{"tweenType", "Scale"},
                     {"objectToTween", {{"ref", "root"}}},
                     {"targetVector", {3, 3, 3}},
                     {"ease", "Linear"},
                     {"duration", 0.5}}}}}}}}}}}},
          {"id", "root"}}}};
    auto* prefab = dynamic_cast<engine::ObjectTemplate*>(
        engine::AssetLibrary::Instance().LoadFromJson("tests/tween/Pulse", document));
    ASSERT_NE(prefab, nullptr);
    // Instantiating enables the clone, which starts the sequence with no call from the test and
    // before any frame has run.
    engine::GameObject* clone = prefab->Instantiate();
    auto* component = clone->GetComponent<TweenSequence>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsSequenceActive(0));
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(clone->transform()->localScale().x, 3.0f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // The library is a process-wide instance, so the entry would otherwise outlive this test.
    engine::AssetLibrary::Instance().Unload("tests/tween/Pulse");
}

TEST_F(TweenDataTest, APopupAnimationKnowsItsDurationOnlyOnceBuilt) {
    auto* popIn = engine::AssetLibrary::Instance().Load<PopupAnimation>("ui/popup/PopupPopIn");
    ASSERT_NE(popIn, nullptr);
    PopupAnimation fresh;
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                fresh.GetDuration();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Build animation first!");
                throw;
            }
        },
        std::logic_error);
    // Playing also builds the animation, after which GetDuration answers with the same 0.25 s
    // instead of throwing.
    const float duration = popIn->PlayAnimation(target->transform());
    EXPECT_FLOAT_EQ(duration, 0.25f);
    EXPECT_FLOAT_EQ(popIn->GetDuration(), 0.25f);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 1.0f);
    EXPECT_NE(engine::AssetLibrary::Instance().Load<PopupAnimation>("ui/popup/PopupPopOut"),
              nullptr);
}

}  // namespace
}  // namespace pev
