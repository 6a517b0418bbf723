#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"

namespace pev::test {

// A device-clock second shortly before now, so that booting closes no life period.
inline std::int64_t RecentLifeStart() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() -
           100;
}

// The saved "pyr" of a player with `lives` of 5 (the period started at `start`), no
// unlimited time and `coins` coins, written before the game boots.
inline void WriteSavedLives(std::int64_t lives, std::int64_t start, std::int64_t coins = 100) {
    const std::string json =
        R"({"_consumableData":{"ConsumableItems":[)"
        R"({"_name":"VirtualCurrency","_amount":)" +
        std::to_string(coins) +
        R"(,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":-1},)"
        R"({"_name":"Energy","_amount":)" +
        std::to_string(lives) + R"(,"_isUnlimited":false,"_lastConsumeTime":)" +
        std::to_string(start) +
        R"(,"_maxCount":5},)"
        R"({"_name":"UnlimitedEnergy","_amount":0,"_isUnlimited":true,"_lastConsumeTime":0,"_maxCount":-1},)"
        R"({"_name":"EnergyBank","_amount":0,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":-1}]},)"
        R"("_itemVersion":1})";
    Directory::Create(SaveFile::FolderPath());
    ASSERT_TRUE(File::WriteAllText(SaveFile::PathOf("pyr"),
                                   PevEncryptor(SaveKeySetting::Value()).EncryptString(json)));
}

// The saved "pyr" as text, once every queued write has reached the disk.
inline std::string SavedPlayerFile() {
    SaveWriter::Instance().WaitUntilIdle();
    const auto content = File::ReadAllText(SaveFile::PathOf("pyr"));
    return content ? PevEncryptor(SaveKeySetting::Value()).DecryptString(*content) : "";
}

// The start of an item in the saved text: its name and amount.
inline std::string SavedItem(const char* name, std::int64_t amount) {
    return std::string(R"("_name":")") + name + R"(","_amount":)" + std::to_string(amount) + ",";
}

}  // namespace pev::test
