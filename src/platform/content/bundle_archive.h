#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pev::content {

// Unpacks downloaded zip bundles. Nothing in an archive may reach outside its folder: an
// entry whose name is absolute, climbs with "..", uses backslashes or a drive letter, or is a
// symbolic link rejects the whole archive, as does one that unpacks to more than `maxBytes`.
class BundleArchive {
  public:
    // `destination` is created; on failure it may hold a part of the files and the caller
    // removes it.
    static bool ExtractZip(const std::filesystem::path& zip,
                           const std::filesystem::path& destination, std::int64_t maxBytes,
                           std::string* error);
};

}  // namespace pev::content
