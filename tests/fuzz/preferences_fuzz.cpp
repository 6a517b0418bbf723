// A preferences file as found in the data folder: the store loads it, saves it and a second
// store reloads the saved file. Every key the first store took from the file is kept with its
// value, and saving the reloaded store gives the same file.
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/base/file_system.h"
#include "platform/engine/preferences.h"

namespace {

using pev::engine::PreferencesStore;

// The keys of the document's "int", "float" and "string" tables whose value the store
// takes (an integer, a number, a text); a later table's key replaces an earlier one.
std::map<std::string, std::string> ExpectedKinds(const std::string& text) {
    std::map<std::string, std::string> kinds;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return kinds;
    for (const auto& [kind, table] : doc.items()) {
        if (!table.is_object()) continue;
        for (const auto& [key, v] : table.items()) {
            if ((kind == "int" && v.is_number_integer()) || (kind == "float" && v.is_number()) ||
                (kind == "string" && v.is_string())) {
                kinds[key] = kind;
            }
        }
    }
    return kinds;
}

void CheckSameValue(const PreferencesStore& a, const PreferencesStore& b, const std::string& key,
                    const std::string& kind) {
    PEV_FUZZ_CHECK(b.HasKey(key), "key lost on reload: " + key);
    if (kind == "int") {
        PEV_FUZZ_CHECK(a.GetInt(key) == b.GetInt(key), "int changed on reload: " + key);
    } else if (kind == "float") {
        const float x = a.GetFloat(key);
        const float y = b.GetFloat(key);
        PEV_FUZZ_CHECK(x == y || (std::isnan(x) && std::isnan(y)),
                       "float changed on reload: " + key);
    } else {
        PEV_FUZZ_CHECK(a.GetString(key) == b.GetString(key), "string changed on reload: " + key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pev;
    fuzz::Init();
    const auto folder = fuzz::ScratchFolder();
    const std::string path = (folder / "prefs.json").string();
    const std::string input(fuzz::AsText(data, size));
    try {
        PEV_FUZZ_CHECK(File::WriteAllText(path, input), "cannot write the input");
        PreferencesStore first(path);
        const auto kinds = ExpectedKinds(input);
        for (const auto& [key, kind] : kinds) {
            PEV_FUZZ_CHECK(first.HasKey(key), "key not loaded: " + key);
        }
        // An unreadable input is kept aside by the first load; the saved file must never be.
        File::Delete(path + ".bad");
        PEV_FUZZ_CHECK(first.Save(), "save failed");
        const std::string saved = File::ReadAllText(path).value_or("");
        PreferencesStore second(path);
        for (const auto& [key, kind] : kinds) CheckSameValue(first, second, key, kind);
        PEV_FUZZ_CHECK(second.Save(), "second save failed");
        PEV_FUZZ_CHECK(File::ReadAllText(path).value_or("") == saved,
                       "saving the reloaded store changed the file");
        PEV_FUZZ_CHECK(!File::Exists(path + ".bad"), "a saved file was taken for unreadable");
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
