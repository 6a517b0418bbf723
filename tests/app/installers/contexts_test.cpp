/*
 * Checks which objects the project and scene contexts inject and how long their services live.
 * Each test builds a project context in a bare engine world with bindings given as a lambda, then
 * reads the counts kept by a probe component or a disposable. The project context has to be built
 * before a scene is loaded, because the scene's container finds the project's services through it.
 */
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/installer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Carries no data: only its address matters, and equal pointers show that two probes were given
// the same instance.
struct Marker {};

// Counts the injections it receives.
class Probe : public engine::Behaviour {
  public:
    int injections = 0;
    std::shared_ptr<Marker> marker;

  private:
    // Lets the injector call the private Construct; the fixture also registers the type so that it
    // is known as injectable.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<Marker> given) {
        marker = std::move(given);
        ++injections;
    }
};

class TestInstaller : public di::ComponentInstaller {
  public:
    // Must be set before the context is built, since calling an empty std::function throws.
    std::function<void(di::Container&)> install;
    void InstallBindings(di::Container& container) override { install(container); }
};

// A connector that nothing resolves: it lives only because it is disposable.
class Connector : public di::IDisposable {
  public:
    // Static because no test holds an instance to ask. The counts outlive a test, so the fixture's
    // constructor sets them back to 0.
    static inline int created = 0;
    static inline int disposed = 0;
    Connector() { ++created; }
    void Dispose() override { ++disposed; }
};

class ContextsTest : public ::testing::Test {
  protected:
    ContextsTest() {
        di::RegisterInjectable<Probe>();
        Connector::created = 0;
        Connector::disposed = 0;
    }

    PevProjectContext* BuildProject(std::function<void(di::Container&)> install) {
        auto* object = engine::GameObject::Create("ProjectContext");
        // The installer and the child probe are in place before Build, which runs the one and
        // injects the other.
        object->AddComponent<TestInstaller>()->install = std::move(install);
        projectChild =
            engine::GameObject::Create("Child", object->transform())->AddComponent<Probe>();
        auto* context = object->AddComponent<PevProjectContext>();
        context->Build(&world.App().Loop(), &world.Runtime());
        return context;
    }

    // Declared before the world, so it is destroyed after it and still stands while the world
    // shuts down.
    test::LogCapture log;
    test::EngineWorld world;
    Probe* projectChild = nullptr;
};

TEST_F(ContextsTest, TheProjectContextInjectsItsOwnHierarchyOnly) {
    // Created before the context is built, so it is passed over for its place in the hierarchy and
    // not for coming too late.
    auto* elsewhere = engine::GameObject::Create("Elsewhere")->AddComponent<Probe>();
    auto* context = BuildProject([](di::Container& c) { c.Bind<Marker>().AsSingle(); });

    EXPECT_EQ(projectChild->injections, 1);
    EXPECT_EQ(projectChild->marker, context->GetContainer()->Resolve<Marker>());
    EXPECT_EQ(elsewhere->injections, 0);
    EXPECT_EQ(di::ProjectContext::Instance(), context);
}

TEST_F(ContextsTest, ASceneContextInjectsItsSceneAndLeavesTheKeptProjectObjectsAlone) {
    BuildProject([](di::Container& c) { c.Bind<Marker>().AsSingle(); });
    Probe* inScene = nullptr;
    world.Scenes().RegisterScene("Map", [&](engine::Scene) {
        engine::GameObject::Create("SceneContext")->AddComponent<PevSceneContext>();
        inScene = engine::GameObject::Create("Board")->AddComponent<Probe>();
    });
    world.Scenes().LoadScene("Map");
    world.RunFrame();

    ASSERT_NE(inScene, nullptr);
    EXPECT_EQ(inScene->injections, 1);
    // The scene sees the project's services through its parent.
    EXPECT_EQ(inScene->marker, projectChild->marker);
    // A scene pass that also reached the kept project objects would make this 2.
    EXPECT_EQ(projectChild->injections, 1);
}

TEST_F(ContextsTest, ALazyDisposableExistsFromBuildAndEndsWithItsContext) {
    auto* context = BuildProject([](di::Container& c) {
        c.Bind<Marker>().AsSingle();
        c.BindInterfacesAndSelfTo<Connector>().AsSingle();
    });
    EXPECT_EQ(Connector::created, 1);
    EXPECT_EQ(Connector::disposed, 0);

    engine::Object::Destroy(context->gameObject());
    // The destruction is carried out in this frame, and the context's container disposes the
    // connector with it.
    world.RunFrame();
    EXPECT_EQ(Connector::disposed, 1);
    EXPECT_EQ(Connector::created, 1);
}

}  // namespace
}  // namespace pev
