/*
 * These tests check cloning a template with extra arguments: the extras fill parameters of the
 * wanted component's Construct by type and in order, and the container supplies the rest. The
 * template has a bare root "Bubble" and a child "Panel" that holds both a Bubble and an Arrow, so
 * the wanted component has to be found below the root. One Catalogue is bound as a single
 * instance, which lets a test compare what the two components of a clone received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::di {
namespace {

struct Catalogue {};

// Two booleans and a text, as a popover takes them.
class Bubble : public engine::Behaviour {
  public:
    // For the extras (true, "hello", false, 12.5f) the first boolean goes to top, the text to
    // text, the second boolean to isText and the float to x. No extra is a Catalogue, so that one
    // is resolved from the container.
    void Construct(bool top, std::string text, bool isText, float x,
                   std::shared_ptr<Catalogue> catalogue) {
        top_ = top;
        text_ = std::move(text);
        isText_ = isText;
        x_ = x;
        catalogue_ = std::move(catalogue);
        // Counts injections, so a test can tell that a component given extras is not injected a
        // second time with the rest of the clone.
        ++constructs;
    }
    bool top_ = false;
    std::string text_;
    bool isText_ = false;
    float x_ = 0;
    std::shared_ptr<Catalogue> catalogue_;
    int constructs = 0;
};

// A sibling component that takes a boolean from the container, never from the extras.
class Arrow : public engine::Behaviour {
  public:
    // The one parameter is the bound Catalogue, so extras meant for Bubble find no match here.
    void Construct(std::shared_ptr<Catalogue> catalogue) { catalogue_ = std::move(catalogue); }
    std::shared_ptr<Catalogue> catalogue_;
};

class InstantiateWithExtrasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterComponent<Bubble>("DiTestBubble");
        RegisterComponent<Arrow>("DiTestArrow");
        container->Bind<Catalogue>().AsSingle();
        container->Build();
        prefab = engine::ObjectTemplate::Create("Bubble");
        auto child = engine::GameObject::MakeDetachedForRuntime("Panel", false);
        engine::TemplateCloner::AttachDetached(*child, std::make_unique<Bubble>());
        engine::TemplateCloner::AttachDetached(*child, std::make_unique<Arrow>());
        engine::TemplateCloner::AttachChildDetached(*prefab->root(), std::move(child));
    }
    void TearDown() override { container->Dispose(); }

    test::EngineWorld world;
    std::shared_ptr<Container> container = Container::Create();
    std::unique_ptr<engine::ObjectTemplate> prefab;
};

TEST_F(InstantiateWithExtrasTest, ExtrasFillSameTypedParametersInOrder) {
    auto* parent = engine::GameObject::Create("Parent");
    engine::InstantiateOptions options;
    options.parent = parent->transform();
    // A text literal counts as std::string; the first boolean is `top`, the second `isText`.
    auto* bubble = container->InstantiatePrefabForComponent<Bubble>(*prefab, options, true, "hello",
                                                                    false, 12.5f);
    ASSERT_NE(bubble, nullptr);
    // Bubble sits on "Panel": one step up is the clone's root, two steps up is the parent given in
    // the options.
    EXPECT_EQ(bubble->gameObject()->transform()->parent()->gameObject()->name(), "Bubble(Clone)");
    EXPECT_EQ(bubble->gameObject()->transform()->parent()->parent(), parent->transform());
    EXPECT_TRUE(bubble->top_);
    EXPECT_EQ(bubble->text_, "hello");
    EXPECT_FALSE(bubble->isText_);
    EXPECT_FLOAT_EQ(bubble->x_, 12.5f);
    EXPECT_EQ(bubble->constructs, 1);
    EXPECT_EQ(bubble->catalogue_, container->Resolve<Catalogue>());
    // The other component of the clone is injected as usual.
    EXPECT_EQ(bubble->gameObject()->GetComponent<Arrow>()->catalogue_, bubble->catalogue_);

    // The booleans are the other way round from the first call, so an injector that swapped them
    // or used one value for both would fail here. An empty text still counts as an argument and
    // takes its place.
    auto* second =
        container->InstantiatePrefabForComponent<Bubble>(*prefab, {}, false, "", true, 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->top_);
    EXPECT_TRUE(second->isText_);
}

TEST_F(InstantiateWithExtrasTest, FromATemplateComponentAndUnusedExtrasAreLogged) {
    const auto& original = *prefab->root()->GetComponentInChildren<Bubble>(true);
    test::LogCapture log;
    // The first four extras fill top, text, isText and x. The 7 is left over: matching goes by
    // exact type, no parameter is an int, and it is not converted to bool or float. A leftover is
    // logged and the clone is still returned.
    auto* bubble = container->InstantiatePrefabForComponent(original, {}, true, std::string("t"),
                                                            true, 2.0f, 7);
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble, &original);
    EXPECT_TRUE(bubble->top_);
    EXPECT_TRUE(bubble->isText_);
    // Construct ran on the clone only; the template's own component stays as it was.
    EXPECT_EQ(original.constructs, 0);
    EXPECT_TRUE(log.Contains("Extra argument of type 'int'"));
}

TEST_F(InstantiateWithExtrasTest, ATemplateWithoutTheTypeGivesNull) {
    auto other = engine::ObjectTemplate::Create("Lone");
    engine::TemplateCloner::AttachDetached(*other->root(), std::make_unique<Arrow>());
    // "Lone" carries only an Arrow, so there is no Bubble to return or to take the extra; the
    // caller has to check for null.
    EXPECT_EQ(container->InstantiatePrefabForComponent<Bubble>(*other, {}, true), nullptr);
}

}  // namespace
}  // namespace pev::di
