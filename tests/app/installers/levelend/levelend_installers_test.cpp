/*
 * Checks that two installers read their save files while the container is being built, and that a
 * model resolved directly is the same object its provider holds. The encrypted saves come first,
 * then both installers bind into one container and Build runs. The read counters are compared
 * before the first Resolve, so a read put off until a model is asked for would leave them at 0 and
 * fail.
 */
#include <gtest/gtest.h>

#include "app/installers/levelend/level_result_installer.h"
#include "app/installers/levelend/play_on_common_installer.h"
#include "foundation/save/save_test_support.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_common_data_provider.h"
#include "levelend/results/level_result_data_model.h"
#include "levelend/results/level_result_data_provider.h"
#include "platform/di/container.h"

namespace pev {
namespace {

class LevelEndInstallersTest : public test::SaveFixture {};

TEST_F(LevelEndInstallersTest, BothFilesAreReadWhenTheContainerIsBuiltAndEachModelIsShared) {
    WriteEncrypted("ponc", R"({"_hasPlayerGetFreePlayOn":true,"_gameFailCount":3})");
    WriteEncrypted("lrdm", R"({"_levelResults":[1],"_levelRanges":{"keyData":[4],)"
                           R"("valueData":[{"minLevel":1,"maxLevel":1}]}})");
    auto container = di::Container::Create();
    PlayOnCommonInstaller playOn;
    playOn.InstallBindings(*container);
    LevelResultInstaller results;
    results.InstallBindings(*container);
    container->Build();
    EXPECT_EQ(Reads("PlayOnCommonDataHandler"), 1);
    EXPECT_EQ(Reads("LevelResultDataHandler"), 1);

    auto playOnModel = container->Resolve<PlayOnCommonDataModel>();
    EXPECT_EQ(playOnModel, container->Resolve<PlayOnCommonDataProvider>()->Model);
    EXPECT_EQ(playOnModel, container->Resolve<PlayOnCommonDataModel>());
    // The 3 is the _gameFailCount written above, so the shared model was filled from the file and
    // not merely constructed.
    EXPECT_EQ(playOnModel->GameFailCount(), 3);
    auto resultModel = container->Resolve<LevelResultDataModel>();
    EXPECT_EQ(resultModel, container->Resolve<LevelResultDataProvider>()->Model);
    EXPECT_EQ(resultModel->LevelResults().size(), 1u);
    container->Dispose();
}

}  // namespace
}  // namespace pev
