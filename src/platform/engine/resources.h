#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pev::engine {

// Built-in assets shipped in the assets folder, found by path without extension
// ("ConsumableNames", "Offers/TraditionalData"). A missing asset answers nullopt.
class Resources {
  public:
    // The folder the assets are read from: set by the app; tests get it from PEV_ASSETS_DIR.
    static void SetAssetsDirectory(std::string dir);
    static const std::string& AssetsDirectory();

    // Tries "<path>", "<path>.json" and "<path>.txt" in that order.
    static std::optional<std::string> LoadText(const std::string& path);
    // Parses the text as JSON; a malformed asset is logged and answers nullopt.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    static std::optional<std::string> ResolvePath(const std::string& path);
};

}  // namespace pev::engine
