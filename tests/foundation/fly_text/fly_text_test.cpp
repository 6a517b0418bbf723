/*
 * Runs short-lived floating texts through their life on a simulated engine clock. The fixture
 * builds a template object with a text, a localization component and a FlyText that refers to it,
 * and binds a provider to that template. The tests ask the provider for a copy under a button,
 * advance the world, and check the copy's scale, text, parent or disappearance. Elapsed time adds
 * up across the calls within a test, so a changed wait shifts the later checks too.
 */
#include "foundation/fly_text/fly_text.h"
#include "foundation/fly_text/fly_text_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../localization/language_files_scope.h"
#include "foundation/localization/localization.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_types.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::Vector3;

// The grow and shrink times, in seconds, add up to a life of 0.8 + 0.5 = 1.3 s, and the waits in
// the tests below are chosen around that sum.
constexpr float kUp = 0.8f;
constexpr float kDown = 0.5f;
constexpr float kSize = 1.5f;

class FlyTextTest : public ::testing::Test {
  protected:
    // The language file has to be written before LoadLocalization reads it, and the component
    // types are registered before components are added to the template.
    void SetUp() override {
        engine::RegisterUiTypes();
        RegisterLocalizationTypes();
        files.Write("English", static_cast<int>(SystemLanguage::English),
                    {{"EndlessTreasure_CannotBeCollected", "Cannot be collected yet"}});
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);

        GameObject* root = flyTemplate->root();
        root->AddComponent<Text>();
        auto* localization = root->AddComponent<Localization>();
        root->AddComponent<FlyText>()->Localization = Ref<Localization>(localization);

        container->Bind<FlyTextProvider>().AsSingle().WithArguments(Ref<GameObject>(root));
        provider = container->Resolve<FlyTextProvider>();
        button = GameObject::CreateUI("Button");
    }
    void TearDown() override { container->Dispose(); }

    static std::string Shown(FlyText* text) { return text->GetComponent<Text>()->text(); }

    test::LanguageFilesScope files;
    test::EngineWorld world;
    // Members are destroyed in reverse order, so the container and this template go before the
    // world, and the language files go last.
    std::unique_ptr<engine::ObjectTemplate> flyTemplate =
        engine::ObjectTemplate::Create("FlyText", /*ui=*/true);
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<FlyTextProvider> provider;
    GameObject* button = nullptr;
};

TEST_F(FlyTextTest, ShowsTheLocalisedTextUnderThePlaceGrowsShrinksAndRemovesItself) {
    test::LogCapture logs;
    // Held as a Ref rather than a raw pointer because the text destroys itself during the test,
    // and the Ref then tests false.
    Ref<FlyText> text = provider->InstantiateAnimationText(
        button->transform(), "EndlessTreasure_CannotBeCollected", kUp, kDown, kSize);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->transform()->parent(), button->transform());
    EXPECT_EQ(Shown(text.Get()), "Cannot be collected yet");
    EXPECT_EQ(logs.Count(engine::LogType::Exception), 0);  // the copy never looks up a stale key

    // Halfway through the 0.8 s of growth the scale must lie strictly between 1.0 and 1.5.
    world.RunSeconds(0.4);
    const float growing = text->transform()->localScale().x;
    EXPECT_GT(growing, 1.0f);
    EXPECT_LT(growing, kSize);
    world.RunSeconds(0.4);
    EXPECT_NEAR(text->transform()->localScale().x, kSize, 1e-4f);
    EXPECT_NEAR(text->transform()->localScale().z, kSize, 1e-4f);

    world.RunSeconds(0.45);  // 1.25 s in: shrinking, not gone
    ASSERT_TRUE(text);
    EXPECT_LT(text->transform()->localScale().x, 0.5f);

    world.RunSeconds(0.05 + 2 * test::TestApp::kDefaultDelta);  // 1.3 s and the frame it ends in
    EXPECT_FALSE(text);
    EXPECT_TRUE(button);  // only the text goes
}

TEST_F(FlyTextTest, AMissingKeyShowsTheKeyItself) {
    // No time passes in this test, so the copy cannot expire and a raw pointer is enough.
    FlyText* text =
        provider->InstantiateAnimationText(button->transform(), "No_Such_Key", kUp, kDown, kSize);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Shown(text), "No_Such_Key");
}

TEST_F(FlyTextTest, APlainTextIsShownAsItIsAndNeverLookedUp) {
    // A number that is no key, and a text that is one: neither is translated.
    for (const std::string plain : {"60", "EndlessTreasure_CannotBeCollected"}) {
        SCOPED_TRACE(plain);
        test::LogCapture logs;
        Ref<FlyText> text =
            provider->InstantiateAnimationPlainText(button->transform(), plain, kUp, kDown, kSize);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->transform()->parent(), button->transform());
        EXPECT_EQ(Shown(text.Get()), plain);
        // At 0.5 s the text is still growing, and the second look at it would catch a translation
        // applied after creation. The later 1.0 s brings the total to 1.5 s, past its life.
        world.RunSeconds(0.5);
        ASSERT_TRUE(text);
        EXPECT_EQ(Shown(text.Get()), plain);
        EXPECT_GT(text->transform()->localScale().x, 1.0f);
        EXPECT_EQ(logs.Count(engine::LogType::Exception), 0)
            << ::testing::PrintToString(logs.Messages());
        world.RunSeconds(1.0);
        EXPECT_FALSE(text);
    }
}

TEST_F(FlyTextTest, TwoRequestsAtOnePlaceAreIndependent) {
    Ref<FlyText> first = provider->InstantiateAnimationText(
        button->transform(), "EndlessTreasure_CannotBeCollected", kUp, kDown, kSize);
    world.RunSeconds(0.5);
    Ref<FlyText> second = provider->InstantiateAnimationText(
        button->transform(), "EndlessTreasure_CannotBeCollected", kUp, kDown, kSize);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(button->transform()->childCount(), 2u);

    // The second is now 0.9 s old, 0.1 s into its shrinking, so it must still have some size.
    // Another 0.6 s takes it to 1.5 s, past its own end.
    world.RunSeconds(0.9);  // the first has run its 1.3 s
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_GT(second->transform()->localScale().x, 0.0f);
    world.RunSeconds(0.6);
    EXPECT_FALSE(second);
}

// With no growing phase the whole life is the 0.5 s of shrinking, so the two waits of 0.25 s reach
// its middle and its end.
TEST_F(FlyTextTest, ZeroGrowTimeJumpsToFullSizeThenShrinks) {
    Ref<FlyText> text = provider->InstantiateAnimationText(
        button->transform(), "EndlessTreasure_CannotBeCollected", 0.0f, kDown, kSize);
    world.RunFrame();
    ASSERT_TRUE(text);
    EXPECT_FLOAT_EQ(text->transform()->localScale().y, kSize);
    world.RunSeconds(0.25);
    ASSERT_TRUE(text);
    EXPECT_LT(text->transform()->localScale().y, kSize);
    world.RunSeconds(0.25 + 2 * test::TestApp::kDefaultDelta);
    EXPECT_FALSE(text);
}

TEST_F(FlyTextTest, GoesWithItsParent) {
    Ref<FlyText> text = provider->InstantiateAnimationText(
        button->transform(), "EndlessTreasure_CannotBeCollected", kUp, kDown, kSize);
    world.RunSeconds(0.3);
    // The wait after this brings the total to 1.8 s, past the 1.3 s life, so an animation step
    // still running on the destroyed text would have time to log an error.
    engine::Object::Destroy(button);
    test::LogCapture logs;
    world.RunSeconds(1.5);
    EXPECT_FALSE(text);
    EXPECT_EQ(logs.Count(engine::LogType::Error) + logs.Count(engine::LogType::Exception), 0);
}

TEST_F(FlyTextTest, BadRequestsAreLoggedAndMakeNothing) {
    test::LogCapture logs;
    EXPECT_EQ(provider->InstantiateAnimationText(nullptr, "EndlessTreasure_CannotBeCollected", kUp,
                                                 kDown, kSize),
              nullptr);
    EXPECT_TRUE(
        logs.ContainsExact("FlyTextProvider | No place was given for the fly text "
                           "'EndlessTreasure_CannotBeCollected'."));

    auto plain = engine::ObjectTemplate::Create("Plain", true);
    // This provider is built by hand around a template without a FlyText, so the container has to
    // inject it separately.
    FlyTextProvider withoutFlyText{Ref<GameObject>(plain->root())};
    container->Inject(withoutFlyText);
    EXPECT_EQ(withoutFlyText.InstantiateAnimationText(button->transform(), "x", kUp, kDown, kSize),
              nullptr);
    EXPECT_TRUE(logs.ContainsExact(
        "FlyTextProvider | The fly text template 'Plain' has no FlyText component."));
    // A frame passes before the children are counted, which gives a removal put off to the end of
    // the frame time to happen.
    world.RunFrame();
    EXPECT_EQ(button->transform()->childCount(), 0u);  // the half-made copy is gone
}

}  // namespace
}  // namespace pev
