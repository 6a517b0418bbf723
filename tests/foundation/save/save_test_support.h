#pragma once

#include "support/environment_scope.h"

#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_item_names.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::test {

// The consumable catalogue in force for the scope; the cache is forgotten afterwards.
class CatalogueScope {
  public:
    explicit CatalogueScope(ConsumableItemNamesModel model) { Set(std::move(model)); }
    ~CatalogueScope() { ConsumableItemNames::ResetCache(); }
    CatalogueScope(const CatalogueScope&) = delete;
    CatalogueScope& operator=(const CatalogueScope&) = delete;
    void Set(ConsumableItemNamesModel model) { ConsumableItemNames::SetModel(std::move(model)); }
};

// A fresh data folder with the built-in save key in force, and the log recorded.
class SaveFixture : public ::testing::Test {
  protected:
    // Each change is written and reported before the setter returns, so that writes can be
    // counted per change; the writer's own tests cover texts that replace queued ones.
    SaveFixture() { SaveWriter::Instance().SetWaitForEachWriteForTests(true); }
    ~SaveFixture() override {
        SaveWriter::Instance().SetWaitForEachWriteForTests(false);
        SaveWriter::Instance().ForgetForTests();  // texts of failed writes die with the test
    }

    // Lets the save writer finish what was handed over and report it.
    static void Flush() { SaveWriter::Instance().WaitUntilIdle(); }

    std::string PathOf(const std::string& fileName) const { return SaveFile::PathOf(fileName); }
    bool Exists(const std::string& fileName) const {
        Flush();
        return File::Exists(PathOf(fileName));
    }

    // The plain JSON inside a save file, read with the key in force.
    std::string DecryptFile(const std::string& fileName) const {
        Flush();
        const auto content = File::ReadAllText(PathOf(fileName));
        if (!content) return "<missing>";
        return PevEncryptor(SaveKeySetting::Value()).DecryptString(*content);
    }
    void WriteEncrypted(const std::string& fileName, const std::string& plainJson) const {
        Directory::Create(SaveFile::FolderPath());
        ASSERT_TRUE(File::WriteAllText(
            PathOf(fileName), PevEncryptor(SaveKeySetting::Value()).EncryptString(plainJson)));
    }
    int Writes(const std::string& handlerName) const {
        return CountExact(handlerName + " | Write successful.");
    }
    int Reads(const std::string& handlerName) const {
        return CountExact(handlerName + " | Read successful.");
    }
    int CountExact(const std::string& message) const {
        Flush();
        const auto& entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const auto& e) { return e.message == message; }));
    }

    EnvironmentScope noKeyOverride{SaveKeySetting::kEnvironmentVariable, std::nullopt};
    TempDataFolder data;
    LogCapture log;
};

}  // namespace pev::test
