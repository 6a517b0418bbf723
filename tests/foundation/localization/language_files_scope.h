#pragma once

#include "support/environment_scope.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "platform/engine/resources.h"
#include "support/temp_folder.h"

namespace pev::test {

// The device's language as the environment gives it (LC_ALL set, the others cleared).
class DeviceLocaleScope {
  public:
    explicit DeviceLocaleScope(const std::string& locale)
        : all_("LC_ALL", locale),
          messages_("LC_MESSAGES", std::nullopt),
          lang_("LANG", std::nullopt) {}

  private:
    EnvironmentScope all_;
    EnvironmentScope messages_;
    EnvironmentScope lang_;
};

// An assets folder of hand-written language files in place of the shipped one, with no
// language loaded at the start and at the end of the scope.
class LanguageFilesScope {
  public:
    LanguageFilesScope() : previous_(engine::Resources::AssetsDirectory()) {
        std::filesystem::create_directories(folder_.File("Editor"));
        engine::Resources::SetAssetsDirectory(folder_.Path());
        LocalizationEditorClasses::Unload();
    }
    ~LanguageFilesScope() {
        LocalizationEditorClasses::Unload();
        engine::Resources::SetAssetsDirectory(previous_);
    }
    LanguageFilesScope(const LanguageFilesScope&) = delete;
    LanguageFilesScope& operator=(const LanguageFilesScope&) = delete;

    // Writes "Editor/Localization.<name>.json" with the pairs in order.
    void Write(const std::string& name, int languageNumber,
               const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::string keys, values;
        for (const auto& [key, value] : pairs) {
            keys += (keys.empty() ? "" : ",") + Quote(key);
            values += (values.empty() ? "" : ",") + Quote(value);
        }
        WriteRaw(name, "{\"language\":" + std::to_string(languageNumber) +
                           ",\"data\":{\"keyData\":[" + keys + "],\"valueData\":[" + values +
                           "]}}");
    }
    void WriteRaw(const std::string& name, const std::string& content) {
        std::ofstream(folder_.File("Editor/Localization." + name + ".json")) << content;
    }

  private:
    static std::string Quote(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }

    TempFolder folder_;
    std::string previous_;
};

}  // namespace pev::test
