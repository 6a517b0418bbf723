/*
 * Checks the one-time conversion that runs at start: an owned battle pass raises the cap on lives,
 * and play-on values from an old file move into the current model. Each test writes the old save
 * files first and then calls Start(), which builds the adapters and completes their
 * initialization. A preference key marks the conversion as done, so a second start within a test
 * skips it unless the preferences are cleared. The life rig and the play-on provider belong to the
 * fixture and keep their state across several starts.
 */
#include "app/installers/maintenance/maintenance_adapters.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/life/life_test_support.h"
#include "foundation/save/save_test_support.h"
#include "levelend/play_on/play_on_common_data_provider.h"
#include "live_events/battle_pass/data/battle_pass_data_provider.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

constexpr std::int64_t kNow = test::kS;

class MaintenanceAdaptersTest : public test::SaveFixture {
  protected:
    // A start: the battle-pass flag and the old play-on file are read when the adapters are
    // made, the conversion runs on the boot check's await.
    std::unique_ptr<MaintenanceAdapters> Start() {
        // A new battle-pass provider is made at every start, so a "bps" file counts only if it was
        // written before this call. The play-on model is the fixture's own and carries over from
        // one start to the next.
        auto adapters = std::make_unique<MaintenanceAdapters>(
            rig.controller, BattlePassDataProvider().Model, playOn.Model);
        auto task = adapters->InitializeAsync();
        // The conversion has to finish within the call itself, since nothing here runs a loop that
        // could complete it later.
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(adapters->IsInitialized());
        return adapters;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries()) {
            // Searching backwards from position 0 can match only at the very start, so this keeps
            // just the messages that begin with the service's name.
            if (e.message.rfind("MaintenanceAdapters", 0) == 0) out.push_back(e.message);
        }
        return out;
    }

    // Starts with 2 lives out of a cap of 5, which are the values expected later when nothing is
    // converted.
    test::LifeRig rig{2, 5, kNow, kNow};
    PlayOnCommonDataProvider playOn;
};

TEST_F(MaintenanceAdaptersTest, ABattlePassOwnerGetsTheCapOfEightWithFullLives) {
    // The file has to exist before Start(), which reads the ownership flag from it.
    WriteEncrypted("bps", R"({"_isOwned":true,"_level":3})");
    Start();
    EXPECT_EQ(test::EnergyOf(*rig.model).MaxCount(), 8);
    // The lives are filled to the new cap and go from 2 to 8; raising the cap alone would leave
    // them at 2.
    EXPECT_EQ(rig.Lives(), 8);
    // The model behind the display is separate from the saved one, so both must receive the new
    // cap and the new count.
    EXPECT_EQ(test::EnergyOf(*rig.ui).MaxCount(), 8);
    EXPECT_EQ(rig.UILives(), 8);
    EXPECT_EQ(engine::Preferences::GetInt(MaintenanceAdapters::kConvertedKey), 1);
}

TEST_F(MaintenanceAdaptersTest, WithoutAnOwnedPassOrOldPlayOnFileNothingChanges) {
    const char* files[] = {nullptr, R"({"_isOwned":false})", "not even json"};
    for (const char* bps : files) {
        SCOPED_TRACE(bps ? bps : "no file");
        // Each pass sets the converted key, so without this the second and third files would meet
        // a conversion already marked as done.
        engine::Preferences::DeleteAll();
        if (bps) WriteEncrypted("bps", bps);
        Start();
        EXPECT_EQ(test::EnergyOf(*rig.model).MaxCount(), 5);
        // Both numbers are still the rig's own, 2 lives of 5. This lets the three passes share one
        // rig.
        EXPECT_EQ(rig.Lives(), 2);
        EXPECT_EQ(playOn.Model->GameFailCount(), 1);
        EXPECT_FALSE(Exists("ponc"));
        // The mark is set even when there was nothing to convert, so a later start does not look
        // again.
        EXPECT_TRUE(engine::Preferences::HasKey(MaintenanceAdapters::kConvertedKey));
    }
}

// Follows one old file through the first conversion, a repeated call on the same service and a
// fresh start, and shows that the values are taken over only the first time.
TEST_F(MaintenanceAdaptersTest, TheOldPlayOnValuesAreCarriedOverOnceAndTheOldFileStays) {
    WriteEncrypted("pon", R"({"_hasPlayerGetFreePlayOn":true,"_gameFailCount":2})");
    auto first = Start();
    EXPECT_TRUE(playOn.Model->HasPlayerGetFreePlayOn());
    EXPECT_EQ(playOn.Model->GameFailCount(), 2);
    // The carried values are already written to the new file when Start() returns, not merely held
    // in memory.
    EXPECT_EQ(DecryptFile("ponc"), R"({"_hasPlayerGetFreePlayOn":true,"_gameFailCount":2})");
    // The whole list is compared, so the order of the messages and the absence of further ones are
    // checked too.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              MaintenanceAdapters::kConvertStarting,
                              "MaintenanceAdapters | Old play on value HasPlayerGetFreePlayOn : "
                              "True converted.",
                              "MaintenanceAdapters | Old play on value GameFailCount : 2 "
                              "converted.",
                              MaintenanceAdapters::kConvertCompleted,
                          }));
    EXPECT_TRUE(Exists("pon"));

    // A second await of the same service does nothing; a later start only says it is done.
    log.Clear();
    (void)first->InitializeAsync();
    EXPECT_TRUE(Messages().empty());
    // Moves the count away from the old file's 2. If the next start converted again, the 2 would
    // come back and the last check would fail.
    playOn.Model->SetGameFailCount(0);
    Start();
    EXPECT_EQ(Messages(), (std::vector<std::string>{MaintenanceAdapters::kAlreadyConverted}));
    EXPECT_EQ(playOn.Model->GameFailCount(), 0);
}

TEST_F(MaintenanceAdaptersTest, AnUnreadableOldPlayOnFileIsLoggedAndCarriesNothingOver) {
    // Two ways of being unreadable: text that is not encrypted at all, and, marked by null, a
    // properly encrypted file whose JSON breaks off.
    const char* contents[] = {"garbage that is no cipher", nullptr};
    for (const char* content : contents) {
        engine::Preferences::DeleteAll();
        log.Clear();
        if (content) {
            // The raw text is written directly rather than through WriteEncrypted, so the save
            // folder has to be created first.
            Directory::Create(SaveFile::FolderPath());
            ASSERT_TRUE(File::WriteAllText(PathOf("pon"), content));
        } else {
            WriteEncrypted("pon", R"({"_gameFailCount":)");
        }
        SCOPED_TRACE(content ? content : "encrypted broken JSON");
        auto adapters = Start();
        EXPECT_FALSE(adapters->OldPlayOnValues().has_value());
        // The count stays at 1, the same value the model has when there is no old file.
        EXPECT_EQ(playOn.Model->GameFailCount(), 1);
        EXPECT_TRUE(log.Contains("MaintenanceAdapters | The old play-on file " + PathOf("pon")));
        // A file that cannot be read still counts as dealt with: the key is set, and the file
        // itself stays where it was.
        EXPECT_TRUE(engine::Preferences::HasKey(MaintenanceAdapters::kConvertedKey));
        EXPECT_TRUE(File::Exists(PathOf("pon")));
    }
}

}  // namespace
}  // namespace pev
