/*
 * Checks the helpers that let a label pick its font size once and then keep it. The coroutine
 * tests start a resize routine on a host behaviour and step the world frame by frame, to see when
 * automatic sizing goes off and when the callback runs. The last test covers the immediate calls,
 * which change the text at most and leave sizing and callbacks alone.
 */
#include "foundation/engine_extensions/extensions_assembly/ui_text_extensions.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Text;
using extentions_assembly::UiTextExtensions;

class Host : public engine::Behaviour {};

// Has to be too long for a 300 by 120 box at size 80. If it fitted, automatic sizing could keep 80
// and the freeze test would have nothing to tell apart.
const std::string kLongText =
    "A text long enough that automatic sizing has to pick a size well below the largest one";

class UiTextExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The size starts at the upper limit of 80, so a smaller value later can only come from
    // automatic sizing.
    Text* AddText(const char* name, bool autoSize) {
        GameObject* go = GameObject::CreateUI(name, canvas->transform());
        go->rectTransform()->SetSizeDelta({300.0f, 120.0f});
        Text* text = go->AddComponent<Text>();
        text->SetFontSizeMin(10.0f);
        text->SetFontSizeMax(80.0f);
        text->SetFontSize(80.0f);
        text->SetText(kLongText);
        text->SetEnableAutoSizing(autoSize);
        return text;
    }

    test::EngineWorld world;
    GameObject* canvas = nullptr;
    Host* host = nullptr;
};

TEST_F(UiTextExtensionsTest, FreezesTheSizeAutomaticSizingChoseInTheFirstFrame) {
    // The reference has the same box, limits and words but keeps automatic sizing on, so its size
    // is the one the frozen label has to end up with.
    Text* reference = AddText("reference", true);
    Text* text = AddText("frozen", false);
    host->StartCoroutine(UiTextExtensions::ResizeTextCorInternal(*text));
    // The label was made with sizing off. The flag is already on here, before a frame has run,
    // because starting the coroutine runs its first step at once.
    EXPECT_TRUE(text->enableAutoSizing());
    world.RunFrame();
    const float chosen = reference->fontSize();
    // A fatal check: at 80 the comparison below would also pass for a label that was never
    // resized.
    ASSERT_LT(chosen, 80.0f);
    ASSERT_GE(chosen, 10.0f);
    EXPECT_FALSE(text->enableAutoSizing());
    world.RunFrame();
    EXPECT_FALSE(text->enableAutoSizing());
    EXPECT_EQ(text->fontSize(), chosen);

    // The frozen size stays when the content changes.
    text->SetText("Hi");
    world.RunFrames(2);
    EXPECT_EQ(text->fontSize(), chosen);
}

TEST_F(UiTextExtensionsTest, ResizeTextCorCallsBackOnceItHasFinished) {
    Text* text = AddText("label", false);
    int calls = 0;
    Text* seen = nullptr;
    host->StartCoroutine(UiTextExtensions::ResizeTextCor(*text, [&](Text& t) {
        ++calls;
        seen = &t;
    }));
    // Sizing is switched off during the first frame, but the callback waits for the second.
    world.RunFrame();
    EXPECT_EQ(calls, 0);
    world.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, text);
    EXPECT_FALSE(text->enableAutoSizing());

    std::string tag;
    host->StartCoroutine(UiTextExtensions::ResizeTextCor(
        *text, [&](Text&, const std::string& p) { tag = p; }, std::string("done")));
    world.RunFrames(3);
    EXPECT_EQ(tag, "done");

    // Without a callback the routine just resizes.
    host->StartCoroutine(UiTextExtensions::ResizeTextCor(*text));
    world.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(UiTextExtensionsTest, ATextDestroyedMidwayEndsTheRoutineQuietly) {
    Text* text = AddText("label", false);
    int calls = 0;
    engine::Coroutine running =
        host->StartCoroutine(UiTextExtensions::ResizeTextCor(*text, [&](Text&) { ++calls; }));
    // The routine has already taken its first step and is waiting when its label goes away. It
    // must still end, and without calling back.
    engine::Object::Destroy(text->gameObject());
    world.RunFrames(3);
    EXPECT_TRUE(running.IsDone());
    EXPECT_EQ(calls, 0);
}

TEST_F(UiTextExtensionsTest, TheImmediateFormsOnlySetTheText) {
    Text* text = AddText("label", false);
    world.RunFrame();
    UiTextExtensions::SetTextAndResizeOnce(*text, "new words");
    EXPECT_EQ(text->text(), "new words");
    EXPECT_FALSE(text->enableAutoSizing());
    EXPECT_EQ(text->fontSize(), 80.0f);

    int calls = 0;
    UiTextExtensions::ResizeText(*text, [&](Text&) { ++calls; });
    UiTextExtensions::ResizeText(
        *text, [&](Text&, int) { ++calls; }, 1);
    // Two frames are enough for the coroutine form to call back, so a delayed callback would be
    // caught here.
    world.RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(text->fontSize(), 80.0f);
    EXPECT_FALSE(text->enableAutoSizing());
}

}  // namespace
}  // namespace pev
