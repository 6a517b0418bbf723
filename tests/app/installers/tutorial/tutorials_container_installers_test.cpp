/*
 * Runs the tutorial container loader, the daily reward name installer and the full project context
 * against real di containers. Scripted content stands behind the loads, the installer binds what
 * it loaded under two ids, and Game and Meta read those ids back. Order decides the path: an
 * address known before InstallBindings binds inside the call, while a later one is picked up as
 * the world's frames run. A load that fails still ends in a binding, so the tests compare pointers
 * and log lines as well as types.
 */
#include "app/installers/tutorial/tutorials_container_installers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/installers/installer_fixture.h"
#include "app/installers/tutorial/daily_reward_tutorial_name_installer.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/core_data_model.h"
#include "platform/content/scripted_content_system.h"
#include "platform/di/container.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/contexts/pev_project_context.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/definitions/tutorial_multi_steps.h"

namespace pev {
namespace {

using Installer = TutorialsContainerLoaderInstaller;

class TutorialsContainerInstallersTest : public test::InstallerFixture {
  protected:
    // An id that is not bound gives null here, which lets a test look during the wait without
    // failing.
    std::shared_ptr<TutorialsContainerBase> Game() {
        return container->TryResolveId<TutorialsContainerBase>(Installer::kGameId);
    }
    std::shared_ptr<TutorialsContainerBase> Meta() {
        return container->TryResolveId<TutorialsContainerBase>(Installer::kMetaId);
    }
    // A production player's address is known once the evaluator exists.
    void MakeAddressKnown() {
        // Constructing the evaluator is what makes the static check answer true. The ASSERT below
        // leaves only this helper when it fails, not the test that called it.
        evaluator = std::make_unique<CustomUrlEvaluator>(std::make_shared<CoreDataModel>());
        ASSERT_TRUE(CustomUrlEvaluator::IsRemotePathAvailable());
    }
    // Works on whatever the scripted member points to at the time, so a test that replaces that
    // member has to call this again for the new system to take effect.
    void UseScriptedContent() {
        scripted->SetAsset<TutorialsContainerBase>(Installer::kGameKey, game);
        scripted->SetAsset<TutorialsContainerBase>(Installer::kMetaKey, meta);
        content::IContentSystem::SetInstance(scripted);
    }

    // Tests may put another container here, and Game and Meta then read from that one.
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    // Kept by the fixture so that a test can tell by pointer whether the scripted asset was bound
    // or an empty replacement of the same type.
    std::shared_ptr<GameTutorialsContainer> game = std::make_shared<GameTutorialsContainer>();
    std::shared_ptr<MetaTutorialsContainer> meta = std::make_shared<MetaTutorialsContainer>();
    Installer installer;
    std::unique_ptr<CustomUrlEvaluator> evaluator;
};

TEST_F(TutorialsContainerInstallersTest, BothContainersAreBoundOnceTheContentAddressIsKnown) {
    UseScriptedContent();
    installer.InstallBindings(*container);
    container->Build();
    // With the address unknown, building the container and running frames must neither bind nor
    // request anything.
    for (int frame = 0; frame < 3; ++frame) {
        world->RunFrame();
        EXPECT_EQ(Game(), nullptr) << frame;
        EXPECT_EQ(Meta(), nullptr) << frame;
    }
    EXPECT_TRUE(scripted->Requests().empty());
    MakeAddressKnown();
    // One frame after the address becomes known has to cover both loads and both bindings.
    world->RunFrame();
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(Meta(), meta);
    // Each container was loaded once, and the game's first.
    EXPECT_EQ(scripted->Requests(), (std::vector<std::string>{"Load(GameTutorialsContainer)",
                                                              "Load(MetaTutorialsContainer)"}));
    // The request count stays at 2 over further frames, so the wait ends once it has bound and
    // does not load again.
    world->RunFrames(2);
    EXPECT_EQ(scripted->Requests().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(TutorialsContainerInstallersTest, AnAddressKnownAtInstallationBindsWithinTheCall) {
    UseScriptedContent();
    MakeAddressKnown();
    installer.InstallBindings(*container);
    // Neither Build nor a frame has run yet, so both bindings must have been made inside
    // InstallBindings.
    EXPECT_EQ(Game(), game);
    EXPECT_EQ(Meta(), meta);
}

TEST_F(TutorialsContainerInstallersTest, AnAddressNeverKnownBindsNothing) {
    UseScriptedContent();
    installer.InstallBindings(*container);
    container->Build();
    world->RunFrames(30);
    EXPECT_EQ(Game(), nullptr);
    EXPECT_EQ(Meta(), nullptr);
    EXPECT_TRUE(scripted->Requests().empty());
    // A container that has ended stops the wait; a later address finds nothing to bind into.
    container->Dispose();
    MakeAddressKnown();
    world->RunFrames(2);
    EXPECT_TRUE(scripted->Requests().empty());
}

TEST_F(TutorialsContainerInstallersTest, AContainerThatDoesNotLoadIsReplacedByAnEmptyOneOfItsKind) {
    // One way for a load to go wrong. A null failingKey selects the case where the load succeeds
    // but the asset under the meta key is of the wrong kind.
    struct Case {
        const char* name;
        const char* failingKey;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"the game container fails", Installer::kGameKey,
         "Failed to load GameTutorialsContainer. "},
        {"the meta container fails", Installer::kMetaKey,
         "Failed to load MetaTutorialsContainer. "},
        {"the meta key holds a game container", nullptr,
         "MetaTutorialsContainer is not a MetaTutorialsContainer"},
    };
    // Done once, ahead of the loop, so that each InstallBindings below binds at once and no frames
    // are needed.
    MakeAddressKnown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, because the error count below is expected to be exactly 1.
        log.Clear();
        container = di::Container::Create();
        // The loaders never release what they loaded, so each case gets its own content.
        scripted = std::make_shared<content::ScriptedContentSystem>();
        // Both keys start out good; the branch below then overrides one of them, so the other
        // container must come through unharmed.
        UseScriptedContent();
        if (c.failingKey) {
            content::ScriptedContentSystem::ScriptedKey broken;
            broken.failure = "the bundle is damaged";
            scripted->SetKey(c.failingKey, broken);
        } else {
            scripted->SetAsset<TutorialsContainerBase>(Installer::kMetaKey,
                                                       std::make_shared<GameTutorialsContainer>());
        }
        installer.InstallBindings(*container);
        container->Build();

        EXPECT_TRUE(log.Contains(c.expectedLog)) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        auto gameBound = std::dynamic_pointer_cast<GameTutorialsContainer>(Game());
        auto metaBound = std::dynamic_pointer_cast<MetaTutorialsContainer>(Meta());
        ASSERT_NE(gameBound, nullptr);
        ASSERT_NE(metaBound, nullptr);
        // This compares addresses, not text, which works because the table took its pointer from
        // the same constant. In the first case it is true, so the game container is a replacement
        // and the meta one is the scripted asset. In the other two it is false and the roles swap;
        // the null key counts as a meta failure.
        const bool gameFailed = c.failingKey == Installer::kGameKey;
        EXPECT_EQ(gameBound == game, !gameFailed);
        EXPECT_EQ(metaBound == meta, gameFailed);
        TutorialAbstract* found = nullptr;
        // A replacement must answer a lookup with false like any container without that tutorial,
        // so callers need no special case for a failed load.
        EXPECT_FALSE(gameBound->TryGetTutorial("DailyReward", found));
        EXPECT_FALSE(metaBound->TryGetTutorial("DailyReward", found));
    }
}

TEST_F(TutorialsContainerInstallersTest, TheDailyRewardNameIsTheAssetsNameAtInstallation) {
    DailyRewardTutorialNameInstaller names;
    TutorialMultiSteps daily;
    daily.tutorialName = "DailyReward";
    names.dailyRewardTutorial = engine::Ref<TutorialAbstract>(&daily);
    names.InstallBindings(*container);
    // Renamed after InstallBindings but before Build. Resolving the old name shows that the text
    // was taken at installation, not when the container was built or asked.
    daily.tutorialName = "Renamed";
    container->Build();
    EXPECT_EQ(*container->ResolveId<std::string>(DailyRewardTutorialNameInstaller::kId),
              "DailyReward");

    // A second container is needed because the first already has a name under this id. With no
    // tutorial set, the installer logs and leaves the id unbound instead of binding an empty text.
    auto unset = di::Container::Create();
    DailyRewardTutorialNameInstaller empty;
    empty.InstallBindings(*unset);
    unset->Build();
    EXPECT_TRUE(log.Contains(DailyRewardTutorialNameInstaller::kNoTutorialLog));
    EXPECT_EQ(unset->TryResolveId<std::string>(DailyRewardTutorialNameInstaller::kId), nullptr);
}

TEST_F(TutorialsContainerInstallersTest,
       TheProjectContextBindsTheShippedContainersScheduleAndName) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    // Points the fixture at the project's own container, so Game and Meta now look there.
    container = project->GetContainer();
    ASSERT_TRUE(world->RunUntil([&] { return Game() && Meta(); }, 30));

    EXPECT_NE(std::dynamic_pointer_cast<GameTutorialsContainer>(Game()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MetaTutorialsContainer>(Meta()), nullptr);
    auto schedule = container->Resolve<TutorialsContainerRemoteInitializer>();
    EXPECT_EQ(schedule, container->Resolve<TutorialsContainerRemoteInitializer>());
    ASSERT_NE(schedule->CurrentData(), nullptr);
    EXPECT_EQ(schedule->CurrentData()->Version(), 1);
    EXPECT_TRUE(schedule->IsInitialized());
    EXPECT_EQ(*container->ResolveId<std::string>(DailyRewardTutorialNameInstaller::kId),
              "DailyReward");
    // The casts above cannot prove a good load, since a failed one also binds a container of the
    // right kind. The silent log is what rules out the replacements.
    EXPECT_FALSE(log.Contains("Failed to load"));
    EXPECT_FALSE(log.Contains("DailyRewardTutorialNameInstaller"));
}

}  // namespace
}  // namespace pev
