/*
 * Checks that a parent can leave a single direct child active, and that a version label fills
 * itself in when its object is activated.
 */
#include "ui/toolkit/parent_transform.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"
#include "ui/toolkit/texts/timer_text_controller.h"

namespace pev {
namespace {

using engine::GameObject;

TEST(ParentTransformTest, EnableSingleChildShowsOnlyThatDirectChild) {
    test::EngineWorld world;
    GameObject* parent = GameObject::Create("Badges");
    auto* switcher = parent->AddComponent<ParentTransform>();
    GameObject* a = GameObject::Create("A", parent->transform());
    GameObject* b = GameObject::Create("B", parent->transform());
    // The wanted child starts inactive, so the call has to switch it on as well as switch its
    // sibling off.
    b->SetActive(false);
    GameObject* grandChild = GameObject::Create("Inner", a->transform());
    switcher->EnableSingleChild(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Its own flag is untouched, although its parent is now off.
    EXPECT_TRUE(grandChild->activeSelf());
}

TEST(VersionTextTest, ShowsTheApplicationVersion) {
    test::EngineWorld world;
    GameObject* go = GameObject::CreateUI("Version");
    // Kept inactive until the text reference is set, because activation writes the text.
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<VersionText>()->verisonText = engine::Ref<engine::Text>(text);
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Version: " + engine::Application::version());
}

}  // namespace
}  // namespace pev
