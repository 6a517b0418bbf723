/*
 * Checks the one-time move of save files from the old flat layout into the PD subfolder, which
 * runs in the constructor of PlayerDataAdapter. Tests put files on disk, construct an adapter in
 * its own scope to play one program start, then read back the files, the log and a preference
 * flag. The flag is set once the rows are done, so a failed or interrupted move is tried again at
 * the next start. Encrypted files are moved with their bytes unchanged, while the plain etdm.json
 * must arrive encrypted.
 */
#include "foundation/player_data/player_data_adapter.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/save/save_test_support.h"
#include "platform/base/file_system.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

constexpr const char* kPlayerJson = R"({"_consumables":[],"_version":3})";
constexpr const char* kEndlessJson = R"({"_step":4})";

class PlayerDataAdapterTest : public test::SaveFixture {
  protected:
    // The hook is static state of File, so it would outlive a test that ends early and disturb the
    // next one.
    ~PlayerDataAdapterTest() override { File::SetBeforeRenameHookForTests(nullptr); }

    std::string Old(const std::string& name) const { return data.File(name); }
    // Some names, such as etdm.json, are the same in both layouts, so the folder alone tells the
    // files apart.
    std::string New(const std::string& name) const { return data.File("PD/" + name); }
    // Tests keep the returned text and compare with that, so they don't depend on two encryptions
    // of one text being equal.
    std::string Encrypt(const std::string& plain) const {
        return PevEncryptor(SaveKeySetting::Value()).EncryptString(plain);
    }
    // Gives marker strings instead of throwing, so a missing or plain file shows up as a readable
    // mismatch in the comparison.
    std::string Decrypt(const std::string& path) const {
        const auto text = File::ReadAllText(path);
        if (!text) return "<missing>";
        try {
            return PevEncryptor(SaveKeySetting::Value()).DecryptString(*text);
        } catch (const std::exception&) {
            return "<not decryptable>";
        }
    }
    std::string Bytes(const std::string& path) const {
        return File::ReadAllText(path).value_or("<missing>");
    }
    // The folder is created first because PD may not exist before an adapter has run. A larger
    // ageSeconds means an older file; zero keeps the time of the write. A failed ASSERT leaves
    // this helper but not the calling test.
    void Put(const std::string& path, const std::string& text, int ageSeconds = 0) const {
        Directory::Create(Path::GetDirectoryName(path));
        ASSERT_TRUE(File::WriteAllText(path, text));
        if (ageSeconds != 0) {
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::seconds(ageSeconds));
        }
    }
    bool Converted() const { return engine::Preferences::HasKey(PlayerDataAdapter::kConvertedKey); }
};

TEST_F(PlayerDataAdapterTest, TheTableHoldsEveryOldFileInItsOrder) {
    const auto table = PlayerDataAdapter::FileTable();
    // A fixed size makes an added or dropped row fail here, since a file without a row would not
    // be converted.
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table.front().OldName, "playerData.json");
    EXPECT_EQ(table.back().NewName, "srdm.json");
    int deletes = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.OldName);
        if (row.WillBeDelete) {
            ++deletes;
            // A row marked for deletion has no destination.
            EXPECT_TRUE(row.NewName.empty());
        } else {
            // Among the rows that move, etdm.json is the one whose old file is plain and needs
            // encrypting on the way.
            EXPECT_EQ(row.Encrypted, row.OldName != "etdm.json");
        }
    }
    // 28 rows less 6 deletions leaves 22 that move.
    EXPECT_EQ(deletes, 6);
}

TEST_F(PlayerDataAdapterTest, TheOldLayoutMovesOnceAndASecondStartDoesNothing) {
    const std::string oldPlayer = Encrypt(kPlayerJson);
    Put(Old("playerData.json"), oldPlayer);
    Put(Old("etdm.json"), kEndlessJson);
    Put(Old("lifeData.json"), R"({"lives":3})");
    { PlayerDataAdapter adapter; }

    // Byte equality shows the encrypted file was moved as it stood, not decrypted and encrypted
    // again.
    EXPECT_EQ(Bytes(New("pyr.json")), oldPlayer);
    EXPECT_EQ(Decrypt(New("etdm.json")), kEndlessJson);
    EXPECT_FALSE(File::Exists(Old("playerData.json")));
    EXPECT_FALSE(File::Exists(Old("etdm.json")));
    EXPECT_FALSE(File::Exists(Old("lifeData.json")));
    // Three old files leave two new ones, because lifeData.json is deleted without a successor.
    EXPECT_EQ(Directory::GetFiles(data.File("PD")).size(), 2u);
    EXPECT_EQ(engine::Preferences::GetInt(PlayerDataAdapter::kConvertedKey), 1);
    EXPECT_EQ(CountExact(PlayerDataAdapter::kConvertStarting), 1);
    EXPECT_EQ(CountExact(PlayerDataAdapter::kConvertCompleted), 1);

    // Even an old file that turns up again stays where it is.
    Put(Old("coreData.json"), Encrypt("{}"));
    // Cleared so that the single entry expected below belongs to the second start.
    log.Clear();
    { PlayerDataAdapter adapter; }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, PlayerDataAdapter::kAlreadyConverted);
    EXPECT_TRUE(File::Exists(Old("coreData.json")));
    EXPECT_FALSE(File::Exists(New("crd.json")));
}

TEST_F(PlayerDataAdapterTest, AFreshInstallConvertsNothingAndSetsTheFlag) {
    { PlayerDataAdapter adapter; }
    // A missing old file counts as done, so with nothing to move the flag is still set and later
    // starts stop early.
    EXPECT_TRUE(Converted());
    EXPECT_TRUE(Directory::Exists(data.File("PD")));
    EXPECT_TRUE(Directory::GetFiles(data.File("PD")).empty());
}

// Both the old file and its destination exist: the newer one ends at the destination (in the
// save-file format), the other beside it as ".old", and the row counts as done.
TEST_F(PlayerDataAdapterTest, BothFilesPresentKeepTheNewerAtTheDestinationAndTheOtherAsOld) {
    struct Case {
        const char* name;
        const char* oldName;
        const char* newName;
        bool oldPlain;
        int oldAge, newAge;
        bool oldWins;
    };
    // Ages are seconds before now, so 10 against 100 makes the old file the newer one. A tie goes
    // to the destination. In the last row the encrypted copy was already written but the plain
    // source was not yet removed, so the source becomes the ".old" file.
    const Case cases[] = {
        {"the old file is newer", "playerData.json", "pyr.json", false, 10, 100, true},
        {"the destination is newer", "playerData.json", "pyr.json", false, 100, 10, false},
        {"equal times keep the destination", "playerData.json", "pyr.json", false, 50, 50, false},
        {"a newer plain old file is encrypted", "etdm.json", "etdm.json", true, 10, 100, true},
        {"a kill after the write left the plain file", "etdm.json", "etdm.json", true, 100, 10,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case needs an empty folder and an unset flag, since the adapter converts nothing once
        // the flag is there.
        test::TempDataFolder folder;
        log.Clear();
        const std::string oldPath = folder.File(c.oldName);
        const std::string newPath = folder.File(std::string("PD/") + c.newName);
        const std::string oldPlain = R"({"from":"old"})";
        const std::string newPlain = R"({"from":"new"})";
        const std::string oldBytes = c.oldPlain ? oldPlain : Encrypt(oldPlain);
        Put(oldPath, oldBytes, c.oldAge);
        Put(newPath, Encrypt(newPlain), c.newAge);
        // Put reads the clock anew at each call, so two ages of 50 differ by a little. Copying the
        // time makes a true tie.
        if (c.oldAge == c.newAge) {
            const auto t = std::filesystem::last_write_time(oldPath);
            std::filesystem::last_write_time(newPath, t);
        }
        // Read before the adapter runs, because these bytes move to ".old" when the old file wins.
        const std::string newBytes = Bytes(newPath);

        { PlayerDataAdapter adapter; }

        EXPECT_FALSE(File::Exists(oldPath));
        EXPECT_EQ(Decrypt(newPath), c.oldWins ? oldPlain : newPlain);
        // The loser keeps its bytes: a plain etdm.json that loses stays plain beside the encrypted
        // destination.
        EXPECT_EQ(Bytes(newPath + ".old"), c.oldWins ? newBytes : oldBytes);
        int lines = 0;
        for (const auto& e : log.Entries()) {
            if (e.message.find("Both ") != std::string::npos) {
                ++lines;
                EXPECT_NE(e.message.find(oldPath), std::string::npos) << e.message;
                EXPECT_NE(e.message.find(newPath + ".old"), std::string::npos) << e.message;
            }
        }
        EXPECT_EQ(lines, 1);
        // A conflict that was settled does not hold the flag back, unlike a failed row.
        EXPECT_TRUE(Converted());
    }
}

TEST_F(PlayerDataAdapterTest, AFailedRowIsLoggedTheNextRowsStillMoveAndTheFlagWaits) {
    const std::string oldCore = Encrypt(R"({"_currentLevel":12})");
    const std::string oldSettings = Encrypt(R"({"_sound":false})");
    Put(Old("coreData.json"), oldCore);
    Put(Old("settingsData.json"), oldSettings);
    // A folder in the destination's place makes the move fail.
    ASSERT_TRUE(Directory::Create(New("crd.json")));

    { PlayerDataAdapter adapter; }
    // After a failed move the source must remain untouched, as it is still the sole copy of that
    // data.
    EXPECT_EQ(Bytes(Old("coreData.json")), oldCore);
    EXPECT_EQ(Bytes(New("sts.json")), oldSettings);
    EXPECT_FALSE(Converted());
    EXPECT_EQ(CountExact(PlayerDataAdapter::kConvertCompleted), 0);
    // One single entry has to name both the source and the destination.
    bool named = false;
    for (const auto& e : log.Entries()) {
        named = named || (e.message.find(Old("coreData.json")) != std::string::npos &&
                          e.message.find(New("crd.json")) != std::string::npos);
    }
    EXPECT_TRUE(named);

    ASSERT_TRUE(Directory::DeleteRecursive(New("crd.json")));
    { PlayerDataAdapter adapter; }
    EXPECT_EQ(Bytes(New("crd.json")), oldCore);
    EXPECT_EQ(Bytes(New("sts.json")), oldSettings);
    // The settings file moved in the first run, so the retry finds no source for it. A ".old" file
    // here would mean the retry had treated the moved file as a conflict.
    EXPECT_FALSE(File::Exists(New("sts.json.old")));
    EXPECT_TRUE(Converted());
}

TEST_F(PlayerDataAdapterTest, AStopBeforeTheEncryptedCopyLandsLeavesThePlainFileForTheNextStart) {
    Put(Old("etdm.json"), kEndlessJson);
    // Returning false stops the write before the new file is put in place, as if the program had
    // ended there.
    File::SetBeforeRenameHookForTests([](const std::string&) { return false; });
    { PlayerDataAdapter adapter; }
    // Removed before the second start, which would otherwise be stopped in the same way.
    File::SetBeforeRenameHookForTests(nullptr);
    // The plain source may go only after the encrypted copy has landed; the other order would lose
    // the data here.
    EXPECT_EQ(Bytes(Old("etdm.json")), kEndlessJson);
    EXPECT_FALSE(File::Exists(New("etdm.json")));
    EXPECT_FALSE(Converted());

    { PlayerDataAdapter adapter; }
    EXPECT_EQ(Decrypt(New("etdm.json")), kEndlessJson);
    EXPECT_FALSE(File::Exists(Old("etdm.json")));
    EXPECT_TRUE(Converted());
}

}  // namespace
}  // namespace pev
