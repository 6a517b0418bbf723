/*
 * Checks the installers that are run with a scene's container but bind into its parent, so that
 * what they bind outlives the scene. Each records in a flag shared by the whole program that it is
 * done, and later scenes then add nothing. The installers differ when there is no parent: the two
 * level installers count as done, while the bundle installer logs and stays ready for another try.
 * Because the flags last from boot to boot, ResetParentContainerInstallersForTests must clear them
 * before a new project container can be filled.
 */
#include "app/installers/parent_container_installer.h"

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/installers/core/bundle_system_installer.h"
#include "app/installers/core/level_loader_installer.h"
#include "app/installers/core/on_current_level_change_load_scriptable_level_installer.h"
#include "app/scene_builders/level_loading_installers.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "installer_fixture.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/levels/level_loader.h"

namespace pev {
namespace {

using Loader = LevelLoader<ScriptableLevelVared3A>;
using LevelChangeLoader = OnCurrentLevelChangedLoadScriptableLevelVared3A;

// What a scene's own container serves for the loader.
class LoaderProbe : public engine::Behaviour {
  public:
    // Null until the container has called Construct; public so that the fixture can read what was
    // injected.
    std::shared_ptr<Loader> loader;

  private:
    // Construct is private, and this friendship lets the container's injection code call it.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<Loader> given) { loader = std::move(given); }
};

class ParentContainerInstallerTest : public test::InstallerFixture {
  protected:
    // The probe's type must be registered before a scene creates one, so it is done in the
    // constructor, ahead of every test body.
    ParentContainerInstallerTest() { di::RegisterInjectable<LoaderProbe>(); }

    // A scene whose context holds the level-loading installers, and a probe of what its own
    // container serves.
    void RegisterLevelScene(const std::string& name) {
        // The lambda runs when the scene is loaded, not when it is registered. It does not use the
        // name, so every scene registered here is built alike, with its probe under the same
        // object name.
        world->Scenes().RegisterScene(name, [](engine::Scene) {
            auto* context = engine::GameObject::Create("SceneContext");
            // The installers are added before the scene context, so they are already on the object
            // when the context arrives.
            AddLevelLoadingInstallers(*context);
            context->AddComponent<PevSceneContext>();
            engine::GameObject::Create("Probe")->AddComponent<LoaderProbe>();
        });
    }
    // Returns null both when no such object exists and when its probe was never injected, so
    // callers assert on the result before relying on it.
    static std::shared_ptr<Loader> SeenBy(const std::string& objectName) {
        auto* probe = engine::GameObject::Find(objectName);
        return probe ? probe->GetComponent<LoaderProbe>()->loader : nullptr;
    }
};

TEST_F(ParentContainerInstallerTest,
       ASecondSceneWithTheInstallersAddsNothingAndTheFirstLoaderKeepsServing) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    RegisterLevelScene("First");
    RegisterLevelScene("Second");

    world->Scenes().LoadScene("First");
    world->RunFrame();
    // Keeping this shared pointer also keeps the loader alive. Its address therefore cannot be
    // reused by a new loader, which is what makes the equality checks after the second scene
    // meaningful.
    const auto fromFirst = SeenBy("Probe");
    ASSERT_NE(fromFirst, nullptr);
    EXPECT_TRUE(LevelLoaderInstaller::IsInitialized());
    const auto downloaders = project->GetContainer()->Resolve<BundleDownloaderCollection>();

    world->Scenes().LoadScene("Second");
    world->RunFrame();
    auto& container = *project->GetContainer();
    // Were the second scene to bind again, each of these counts would be 2. A plain Resolve would
    // not show the difference as clearly.
    EXPECT_EQ(container.ResolveAll<Loader>().size(), 1u);
    EXPECT_EQ(container.ResolveAll<LevelChangeLoader>().size(), 1u);
    EXPECT_EQ(container.ResolveAll<BundleDownloaderCollection>().size(), 1u);
    EXPECT_EQ(container.Resolve<BundleDownloaderCollection>(), downloaders);
    // The second scene is served the loader the first one bound, which outlived its scene.
    EXPECT_EQ(SeenBy("Probe"), fromFirst);
    EXPECT_EQ(container.Resolve<Loader>(), fromFirst);
    // The loader must still do its work after its first scene was replaced, not merely be the same
    // object.
    EXPECT_TRUE(fromFirst->Load(1));
}

TEST_F(ParentContainerInstallerTest, WithoutAParentTheLevelInstallersBindNothingAndCountAsDone) {
    // Created directly and not through CreateSubContainer, so this container has no parent to bind
    // into.
    auto lonely = di::Container::Create();
    auto* object = engine::GameObject::Create("SceneContext");
    object->AddComponent<LevelLoaderInstaller>()->InstallBindings(*lonely);
    object->AddComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>()->InstallBindings(
        *lonely);
    // Nothing may land in the scene's own container as a substitute for the missing parent.
    EXPECT_FALSE(lonely->HasBinding<Loader>());
    EXPECT_FALSE(lonely->HasBinding<LevelChangeLoader>());
    EXPECT_TRUE(LevelLoaderInstaller::IsInitialized());
    EXPECT_TRUE(OnCurrentLevelChangeLoadScriptableLevelInstaller::IsInitialized());

    // Done means done: a later scene with a parent adds nothing either.
    auto parent = di::Container::Create();
    auto child = parent->CreateSubContainer();
    // The flag belongs to the class, so it makes no difference that this is the same component as
    // before. A valid parent is now available and is still left untouched.
    object->GetComponent<LevelLoaderInstaller>()->InstallBindings(*child);
    EXPECT_FALSE(parent->HasBinding<Loader>());
}

TEST_F(ParentContainerInstallerTest,
       WithoutAParentTheDownloaderInstallerLogsAndTriesAgainNextTime) {
    auto* installer =
        engine::GameObject::Create("SceneContext")->AddComponent<BundleSystemInstaller>();
    auto lonely = di::Container::Create();
    installer->InstallBindings(*lonely);
    EXPECT_TRUE(log.ContainsExact(BundleSystemInstaller::kNoParent));
    EXPECT_FALSE(lonely->HasBinding<BundleDownloaderCollection>());
    // Unlike the level installers, this one leaves its flag down without a parent, and that is
    // what allows the second attempt below.
    EXPECT_FALSE(BundleSystemInstaller::IsInitialized());

    // The next scene with a parent binds the collection there, and only once.
    auto parent = di::Container::Create();
    // What the downloaders read.
    parent->Bind<CoreDataModel>().FromInstance(std::make_shared<CoreDataModel>());
    parent->Bind<ConceptDataModel>().FromInstance(std::make_shared<ConceptDataModel>(1));
    // Two children of one parent play two scenes in a row: the first install binds into the
    // parent, and the second must find the flag set and do nothing.
    auto first = parent->CreateSubContainer();
    auto second = parent->CreateSubContainer();
    installer->InstallBindings(*first);
    installer->InstallBindings(*second);
    EXPECT_TRUE(BundleSystemInstaller::IsInitialized());
    EXPECT_TRUE(parent->HasBinding<BundleDownloaderCollection>());
    // Two installs must leave one asynchronous initializer. Resolving the list also creates the
    // object, which is why the two models had to be bound in the parent beforehand.
    EXPECT_EQ(parent->ResolveAll<IInitializeAsync>().size(), 1u);
}

// What the fixture does between two boots in one test program: every installer that has bound
// binds again, not only the ones a fixture names.
TEST_F(ParentContainerInstallerTest, OneResetLetsEveryInstallerThatHasBoundBindAgain) {
    // Running the installers without a parent is the shortest way to raise both flags, as the
    // earlier test shows.
    auto lonely = di::Container::Create();
    auto* object = engine::GameObject::Create("SceneContext");
    object->AddComponent<LevelLoaderInstaller>()->InstallBindings(*lonely);
    object->AddComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>()->InstallBindings(
        *lonely);
    ASSERT_TRUE(LevelLoaderInstaller::IsInitialized());
    ASSERT_TRUE(OnCurrentLevelChangeLoadScriptableLevelInstaller::IsInitialized());

    // One call takes no installer names and must lower both flags.
    ResetParentContainerInstallersForTests();
    EXPECT_FALSE(LevelLoaderInstaller::IsInitialized());
    EXPECT_FALSE(OnCurrentLevelChangeLoadScriptableLevelInstaller::IsInitialized());

    // A fresh project container gets its own loader.
    auto parent = di::Container::Create();
    auto child = parent->CreateSubContainer();
    // The same call bound nothing in the earlier test once the flag was up; here the reset makes
    // it bind the loader into the parent.
    object->GetComponent<LevelLoaderInstaller>()->InstallBindings(*child);
    EXPECT_TRUE(parent->HasBinding<Loader>());
}

}  // namespace
}  // namespace pev
