#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pev::content {

// Addresses of catalogues and bundles: "file://" + absolute path, or an http(s) URL.
class ContentAddress {
  public:
    static bool IsAbsolute(std::string_view address);
    static bool IsHttp(std::string_view address);
    static bool IsFile(std::string_view address);

    // The folder part of an address ("http://h/a/catalog.json" -> "http://h/a").
    static std::string Parent(std::string_view address);
    // `relative` under the folder address `base`.
    static std::string Combine(std::string_view base, std::string_view relative);
    // "file:///abs/path" -> "/abs/path"; nullopt for other addresses or relative paths.
    static std::optional<std::filesystem::path> ToFilePath(std::string_view address);
    static std::string FromFilePath(const std::filesystem::path& path);
    // The address with ".json" (if any) replaced by `extension` (".hash").
    static std::string WithExtension(std::string_view address, std::string_view extension);
    // The last segment without its extension ("catalog_tolvane").
    static std::string Stem(std::string_view address);
};

// True when `relative` names something inside a folder: not empty, not absolute, no
// backslash, no drive letter, no NUL, no empty, "." or ".." segment. Every catalogue
// location and every archive entry passes this before it touches the disk.
bool IsSafeRelativePath(std::string_view relative);

}  // namespace pev::content
