#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/collections/serialized_dictionary.h"
#include "foundation/localization/system_language.h"
#include "platform/base/json_fields.h"

namespace pev {

// The texts of one language by key, as stored in a language file:
// {"language": 10, "data": {"keyData": [...], "valueData": [...]}}. Keys are compared exactly.
class LocalizationSingleLanguage {
  public:
    class Data : public SerializedDictionary<std::string, std::string> {
      public:
        Data() = default;
        // Every pair of `source`, written by key.
        explicit Data(const Dictionary<std::string, std::string>& source);
    };

    // The language's number in the device-language list; lookups do not use it.
    SystemLanguage language = SystemLanguage::English;
    Data data;

    // The text under the key. A missing key comes back unchanged and is logged as a warning
    // ("Key :" + key + " not found in localization."), once per key for the table's life: a
    // view that misses a key every frame neither floods the log nor pays for the line again.
    // With no language loaded yet, this table's own language is loaded first. Main thread.
    std::string Localize(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // "[English, 12 keys]".
    std::string ToString() const;

    PEV_JSON_FIELDS(LocalizationSingleLanguage, language, data)

  private:
    // Keys already reported missing.
    mutable std::unordered_set<std::string> missedKeys_;
};

}  // namespace pev
