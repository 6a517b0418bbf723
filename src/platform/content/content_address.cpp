/*
 * Takes addresses apart and puts them together as plain text, without contacting a server or
 * looking at the disk for files. IsSafeRelativePath stands apart: it is the check that catalogue
 * parsing applies to names and locations before they become paths.
 */
#include "platform/content/content_address.h"

namespace pev::content {
namespace {
bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
}  // namespace

bool ContentAddress::IsHttp(std::string_view a) {
    return StartsWith(a, "http://") || StartsWith(a, "https://");
}
bool ContentAddress::IsFile(std::string_view a) {
    return StartsWith(a, "file://");
}
bool ContentAddress::IsAbsolute(std::string_view a) {
    return IsHttp(a) || IsFile(a);
}

std::string ContentAddress::Parent(std::string_view address) {
    auto slash = address.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return std::string(address.substr(0, slash));
}

std::string ContentAddress::Combine(std::string_view base, std::string_view relative) {
    if (base.empty()) return std::string(relative);
    std::string out(base);
    if (out.back() != '/') out += '/';
    out += relative;
    return out;
}

std::optional<std::filesystem::path> ContentAddress::ToFilePath(std::string_view address) {
    if (!IsFile(address)) return std::nullopt;
    auto rest = address.substr(7);
    // Only local files: "file:///path" (empty host) or "file://localhost/path".
    if (StartsWith(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    return std::filesystem::path(std::string(rest));
}

std::string ContentAddress::FromFilePath(const std::filesystem::path& path) {
    return "file://" + std::filesystem::absolute(path).lexically_normal().generic_string();
}

std::string ContentAddress::WithExtension(std::string_view address, std::string_view extension) {
    std::string out(address);
    const auto slash = out.find_last_of('/');
    const auto dot = out.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.resize(dot);
    out += extension;
    return out;
}

std::string ContentAddress::Stem(std::string_view address) {
    auto slash = address.find_last_of('/');
    auto name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // A leading dot belongs to the name, so ".json" stays ".json" rather than becoming empty.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

bool IsSafeRelativePath(std::string_view rel) {
    if (rel.empty() || rel.front() == '/') return false;
    if (rel.find('\\') != std::string_view::npos || rel.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    bool first = true;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second pass starts
    // at 2, the size, and finds an empty segment.
    while (start <= rel.size()) {
        auto end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        auto seg = rel.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (first && seg.find(':') != std::string_view::npos) return false;  // "C:" or "x:y"
        first = false;
        start = end + 1;
    }
    return true;
}

}  // namespace pev::content
