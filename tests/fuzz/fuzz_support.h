#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Shared by the fuzz targets: a failed invariant aborts with a message (so libFuzzer keeps the
// input and the replay fails), and the file-based targets get a scratch folder of their own.
namespace pev::fuzz {

// The save key of the corpus saves (written by the game run with PEVRONA_SAVE_KEY set to it).
inline constexpr const char* kSaveKey = "0123456789abcdef0123456789abcdef";

// Quiet logs and a fixed time zone, once per process.
void Init();

[[noreturn]] void Fail(const char* file, int line, std::string_view what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the temporary folder, removed at exit; empty on each call.
const std::filesystem::path& ScratchFolder();
void EmptyFolder(const std::filesystem::path& folder);

}  // namespace pev::fuzz

#define PEV_FUZZ_CHECK(condition, what)                                  \
    do {                                                                 \
        if (!(condition)) ::pev::fuzz::Fail(__FILE__, __LINE__, (what)); \
    } while (0)

#include "platform/base/json_fields.h"

namespace pev::fuzz {

// The serialised text of a model reads back into a new model without a warning and
// serialises to the same text again.
template <class T>
std::string CheckRoundTrip(T& model, std::string_view name) {
    const std::string first = json::Serialize(model);
    T again{};
    auto read = json::DeserializeInto(first, again);
    PEV_FUZZ_CHECK(read, std::string(name) + ": its own text does not read back: " + first);
    PEV_FUZZ_CHECK(read.Value().warnings.empty(),
                   std::string(name) + ": its own text reads back with warnings: " + first);
    const std::string second = json::Serialize(again);
    PEV_FUZZ_CHECK(second == first,
                   std::string(name) + ": round trip changed\n" + first + "\n" + second);
    return first;
}

}  // namespace pev::fuzz
