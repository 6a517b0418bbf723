#pragma once

#include <functional>
#include <string>

namespace pev {

// The content key of a level's asset: "Level_{0}" with the level number in decimal. The
// level loader and the level downloader each get their own copy of this function, so the
// downloader fetches a level under the key by which the loader loads it.
struct LevelContentKey {
    static constexpr const char* kFormat = "Level_{0}";

    static std::string For(int levelNumber);
    static std::function<std::string(int)> Function() { return &LevelContentKey::For; }
};

}  // namespace pev
