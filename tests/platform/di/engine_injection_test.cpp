/*
 * These tests check that the container injects engine components wherever they come from: cloned
 * templates, components added to or found in the scene, new prefabs and queued objects. The
 * fixture builds a template "Goal" with a GoalView on its root and a GoalIcon on a child "Icon",
 * next to a container that binds one AudioController. GoalView writes to the shared g_events list
 * when it is constructed and when it wakes, so a test reads the order of injection and waking from
 * that list. A container is built before it is asked to create or resolve anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::di {
namespace {

// Outlives each test, so SetUp clears it; otherwise entries of an earlier test would break the
// exact comparisons.
std::vector<std::string> g_events;

struct AudioController {
    std::string name = "audio";
};

// A view on a template: gets its audio controller before it wakes.
class GoalView : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<AudioController> audio) {
        g_events.push_back(name() + ":Construct");
        audio_ = std::move(audio);
    }
    std::shared_ptr<AudioController> audio_;

  protected:
    void Awake() override {
        // The suffix records whether audio_ was already set at this moment, so "injected" proves
        // that Construct ran before Awake.
        g_events.push_back(name() + std::string(":Awake ") + (audio_ ? "injected" : "empty"));
    }
};

class GoalIcon : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<IInstantiator> instantiator) {
        instantiator_ = std::move(instantiator);
    }
    std::shared_ptr<IInstantiator> instantiator_;
};

class Plain : public engine::Behaviour {};

class EngineInjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        RegisterComponent<GoalView>("DiTestGoalView");
        RegisterComponent<GoalIcon>("DiTestGoalIcon");
        RegisterComponent<Plain>("DiTestPlain");
        container->Bind<AudioController>().AsSingle();
        container->Build();

        prefab = engine::ObjectTemplate::Create("Goal");
        // Attaching to the template adds nothing to g_events: the first test expects only the two
        // entries of the clone.
        engine::TemplateCloner::AttachDetached(*prefab->root(), std::make_unique<GoalView>());
        auto child = engine::GameObject::MakeDetachedForRuntime("Icon", false);
        engine::TemplateCloner::AttachDetached(*child, std::make_unique<GoalIcon>());
        engine::TemplateCloner::AttachChildDetached(*prefab->root(), std::move(child));
    }
    void TearDown() override { container->Dispose(); }

    // Members are destroyed in reverse order, so the world goes last, after the template and the
    // container reference. TearDown disposes the container while all three still exist.
    test::EngineWorld world;
    std::shared_ptr<Container> container = Container::Create();
    std::unique_ptr<engine::ObjectTemplate> prefab;
};

TEST_F(EngineInjectionTest, TemplateCloneIsInjectedBeforeAnyAwake) {
    auto* view = ContainerExtensions::InstantiatePrefab<GoalView>(*container, *prefab);
    ASSERT_NE(view, nullptr);
    // The clone already carries its "(Clone)" name when Construct runs. GoalIcon is injected too
    // but logs nothing, so two entries are the whole list.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Goal(Clone):Construct", "Goal(Clone):Awake injected"}));
    EXPECT_EQ(view->audio_, container->Resolve<AudioController>());
    auto* icon = view->gameObject()->GetComponentInChildren<GoalIcon>();
    ASSERT_NE(icon, nullptr);
    // The fixture makes no binding for IInstantiator; the container hands out itself.
    EXPECT_EQ(icon->instantiator_, container);
    // The template itself is untouched.
    EXPECT_EQ(prefab->root()->GetComponent<GoalView>()->audio_, nullptr);
}

TEST_F(EngineInjectionTest, InstantiatePrefabGivesNullWhenTheRootLacksTheType) {
    // GoalIcon sits on the child "Icon" and this call looks for the type on the clone's root, so
    // the result is null.
    EXPECT_EQ(ContainerExtensions::InstantiatePrefab<GoalIcon>(*container, *prefab), nullptr);
    EXPECT_EQ(g_events.size(), 2u);  // the clone exists and was injected all the same

    test::LogCapture log;
    engine::Ref<engine::ObjectTemplate> unset;
    // An unset template reference ends in a log entry and a null result, not in an exception.
    EXPECT_EQ(ContainerExtensions::InstantiatePrefab<GoalView>(*container, unset), nullptr);
    EXPECT_TRUE(log.Contains("the template is not set"));
}

TEST_F(EngineInjectionTest, CloneUnderAParentAndFromAComponentOfTheTemplate) {
    auto* parent = engine::GameObject::Create("Goals");
    auto* clone = container->InstantiatePrefab(*prefab, parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), parent);

    const auto& templateIcon = *prefab->root()->GetComponentInChildren<GoalIcon>(true);
    // Given a component of a template, the call returns its counterpart in a new clone, already
    // injected, even though that component sits on a child.
    auto* iconCopy = container->InstantiatePrefabForComponent(templateIcon);
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_NE(iconCopy, &templateIcon);
    EXPECT_EQ(iconCopy->instantiator_, container);
}

TEST_F(EngineInjectionTest, ComponentSourcesAreInjectedAndHeldWeakly) {
    auto* installerObject = engine::GameObject::Create("Installer");
    // The listener must exist before it is resolved, because FromComponentInScene looks up a
    // component and does not create one.
    auto* existing = engine::GameObject::Create("Listener")->AddComponent<Plain>();
    auto child = container->CreateSubContainer();
    // The binding adds a GoalView to the existing object, so the logged name is "Installer"
    // without "(Clone)". Its AudioController is bound only in the parent container, which the
    // child falls back on.
    child->Bind<GoalView>().FromNewComponentOn(installerObject).AsSingle().NonLazy();
    child->Bind<Plain>().FromComponentInScene().AsSingle();
    child->Bind<GoalIcon>().FromComponentInNewPrefab(prefab.get()).AsSingle();
    child->Build();

    auto view = child->Resolve<GoalView>();
    EXPECT_EQ(view->gameObject(), installerObject);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Installer:Construct", "Installer:Awake injected"}));
    EXPECT_EQ(child->Resolve<Plain>().get(), existing);
    // This source also finds a component below the clone's root, so the owner is the child "Icon".
    EXPECT_EQ(child->Resolve<GoalIcon>()->gameObject()->name(), "Icon");

    // The container does not keep engine objects alive: a destroyed one is reported.
    engine::Object::Destroy(existing);
    // The frame lets the destruction take effect before the binding is asked again.
    world.RunFrame();
    // For a destroyed object TryResolve gives null, while Resolve throws a ResolveError that says
    // so.
    EXPECT_EQ(child->TryResolve<Plain>(), nullptr);
    try {
        child->Resolve<Plain>();
        FAIL();
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("was destroyed"), std::string::npos) << e.what();
    }
    child->Dispose();
}

TEST_F(EngineInjectionTest, QueuedEngineObjectsAreInjectedByTheirDynamicType) {
    auto* go = engine::GameObject::Create("Scene object");
    engine::Component* asBase = go->AddComponent<GoalView>();
    // Drops whatever AddComponent logged, so the check below sees only what the container does.
    g_events.clear();
    auto child = container->CreateSubContainer();
    // The pointer's static type is Component, yet GoalView's Construct runs: the injector goes by
    // the object's real type. Queueing comes before Build, which carries out the injection.
    child->QueueForInject(asBase);
    child->Build();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Scene object:Construct"}));
    child->Dispose();
}

}  // namespace
}  // namespace pev::di
