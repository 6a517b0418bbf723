#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pev::content {

// SHA-256 digests as lower-case hex, the form catalogues carry.
class ContentHash {
  public:
    static std::string OfText(std::string_view data);
    static std::optional<std::string> OfFile(const std::filesystem::path& file);
    // The hash of a folder bundle: SHA-256 of "<path>\n<file hash>\n" for each file, in
    // path order; the same list the catalogue gives.
    static std::string OfFileList(std::vector<std::pair<std::string, std::string>> pathAndHash);
    static bool IsWellFormed(std::string_view hash);
};

}  // namespace pev::content
