/*
 * Checks how the start-up overlay removes itself: it fades out the first time and goes within a
 * frame on later copies, at level two or without a group to fade. The current level reaches the
 * overlay through the core model bound in the container, so tests set it before making a copy. A
 * static flag records that the one fade is used up.
 */
#include "startup/loading/splash_loading_fade.h"

#include <gtest/gtest.h>

#include "loading_fixture.h"
#include "platform/engine/asset_library.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::LoadingWorld;

class SplashLoadingFadeTest : public ::testing::Test {
  protected:
    // The flag is static and outlives each overlay, so it is reset on both sides of a test to keep
    // the order of tests from mattering.
    void SetUp() override { SplashLoadingFade::firstTimeInit = true; }
    void TearDown() override { SplashLoadingFade::firstTimeInit = true; }

    // A copy of the shipped start-up overlay, injected and woken.
    engine::Ref<engine::GameObject> Overlay() {
        engine::ObjectTemplate* splash =
            engine::AssetLibrary::Instance().LoadTemplate("loading/SplashLoading");
        return splash ? world.container->InstantiatePrefab(*splash) : nullptr;
    }

    LoadingWorld world;
};

TEST_F(SplashLoadingFadeTest, FadesOutOnceThenEveryLaterCopyGoesAtOnce) {
    world.core->SetCurrentLevel(5);
    // A Ref turns false once its object is destroyed, which lets the test ask about the overlay
    // after it has gone.
    engine::Ref<engine::GameObject> first = Overlay();
    ASSERT_TRUE(first);
    EXPECT_FALSE(SplashLoadingFade::firstTimeInit);
    auto* group = first->GetComponent<engine::CanvasGroup>();
    world.world.RunSeconds(0.25);
    ASSERT_TRUE(first);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    // Together with the first quarter this makes half a second, plus two frames of slack for the
    // fade to end and the object to go.
    world.world.RunSeconds(0.25 + 2 * test::TestApp::kDefaultDelta);
    EXPECT_FALSE(first);

    engine::Ref<engine::GameObject> second = Overlay();
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    world.world.RunFrame();
    EXPECT_FALSE(second);
}

TEST_F(SplashLoadingFadeTest, AtLevelTwoTheOverlayGoesAtOnceWithoutFading) {
    world.core->SetCurrentLevel(2);
    engine::Ref<engine::GameObject> overlay = Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(SplashLoadingFade::firstTimeInit);
    EXPECT_FLOAT_EQ(overlay->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    world.world.RunFrame();
    EXPECT_FALSE(overlay);

    // The fade is used up: a later start at another level does not fade either.
    world.core->SetCurrentLevel(3);
    engine::Ref<engine::GameObject> later = Overlay();
    world.world.RunFrame();
    EXPECT_FALSE(later);
}

TEST_F(SplashLoadingFadeTest, WithoutAGroupToFadeTheOverlayIsLoggedAndGoes) {
    test::LogCapture logs;
    // A bare object without a canvas group, unlike the shipped overlay.
    engine::GameObject* go = engine::GameObject::Create("Splash");
    engine::Ref<engine::GameObject> overlay(go);
    world.container->InstantiateComponent<SplashLoadingFade>(*go);
    EXPECT_TRUE(logs.ContainsExact(SplashLoadingFade::kNoLoadingScreen));
    world.world.RunFrame();
    EXPECT_FALSE(overlay);
}

}  // namespace
}  // namespace pev
