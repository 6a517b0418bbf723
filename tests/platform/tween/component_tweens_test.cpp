/*
 * Tweens a component's properties through member getters and setters, and free values through
 * lambdas. The fixture's world drives the frames, and the tests read the values back part way and
 * at the end. They also check that a tween made for a component is linked to it, so it can be
 * killed by target and goes when the component is destroyed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/tween/tweens.h"
#include "support/log_capture.h"
#include "tween_world.h"

namespace pev::tween {
namespace {

using engine::Color;

// Stands in for a UI component: a colour and a fill amount behind getters and setters.
class Swatch : public engine::Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Returns a reference where color() returns a value, so the tests cover both getter shapes
    // with the same To call.
    const float& fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

  private:
    Color color_ = Color::white();
    float fill_ = 0.0f;
};

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class ComponentTweensTest : public ::testing::Test {
  protected:
    test::TweenWorld w;
    engine::GameObject* go = engine::GameObject::Create("swatch");
    Swatch* swatch = go->AddComponent<Swatch>();
};

TEST_F(ComponentTweensTest, AComponentPlugsInThroughItsGetterAndSetter) {
    To(swatch, &Swatch::fillAmount, &Swatch::SetFillAmount, 1.0f, 0.5f).SetEase(Ease::Linear);
    To(swatch, &Swatch::color, &Swatch::SetColor, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(swatch->fillAmount(), 0.5f);
    // From white to red only green and blue move, and halfway they have gone from 1 to 0.5.
    ExpectColor(swatch->color(), {1, 0.5f, 0.5f, 1});
    EXPECT_EQ(Kill(swatch), 2);  // linked to the component
}

TEST_F(ComponentTweensTest, AnAlphaTweenKeepsTheChannelsAColourTweenDrives) {
    To(swatch, &Swatch::color, &Swatch::SetColor, Color{0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    ToAlpha(swatch, &Swatch::color, &Swatch::SetColor, 0.0f, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    // Both tweens write through SetColor. The colour tween heads for an alpha of 1, yet alpha must
    // follow the other tween from 1 to 0, while red and green fall to 0.5 undisturbed.
    ExpectColor(swatch->color(), {0.5f, 0.5f, 1, 0.5f});
    w.RunSeconds(0.25);
    ExpectColor(swatch->color(), {0, 0, 1, 0});
}

TEST_F(ComponentTweensTest, TheComponentsTweensDieWithIt) {
    Tween fill = To(swatch, &Swatch::fillAmount, &Swatch::SetFillAmount, 1.0f, 1.0f);
    w.RunFrame();
    engine::Object::Destroy(swatch);
    // Destruction is deferred to the end of a frame, so a second frame is run before the tween is
    // expected to be gone.
    w.RunFrames(2);
    EXPECT_FALSE(fill);
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);

    test::LogCapture log;
    Swatch* none = nullptr;
    EXPECT_FALSE(To(none, &Swatch::fillAmount, &Swatch::SetFillAmount, 1.0f, 1.0f));
    EXPECT_TRUE(log.Contains("Tween: To was given no target"));
}

TEST_F(ComponentTweensTest, CountersVectorsAndColoursInterpolate) {
    int coins = 0;
    engine::Vector2 offset;
    Color tint = Color::black();
    To([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f).SetEase(Ease::Linear);
    To([&] { return offset; }, [&](engine::Vector2 v) { offset = v; }, engine::Vector2{4, -8}, 1.0f)
        .SetEase(Ease::Linear);
    To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 1, 1, 0}, 1.0f)
        .SetEase(Ease::OutBack);
    w.RunFrames(5);       // 5/16 of the way
    EXPECT_EQ(coins, 3);  // 3.125, rounded
    // The same 5/16 applies to each axis: 4 * 5/16 is 1.25 and -8 * 5/16 is -2.5.
    EXPECT_FLOAT_EQ(offset.x, 1.25f);
    EXPECT_FLOAT_EQ(offset.y, -2.5f);
    w.RunFrames(9);
    // Fourteen of sixteen frames put the time at 0.875, where OutBack is still above 1 on its way
    // back to the end value.
    EXPECT_GT(tint.r, 1.0f);  // an overshooting ease overshoots colours too
    w.RunFrames(2);
    EXPECT_EQ(coins, 10);
    ExpectColor(tint, {1, 1, 1, 0});
}

}  // namespace
}  // namespace pev::tween
