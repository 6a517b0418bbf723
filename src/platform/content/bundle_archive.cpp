/*
 * Unpacks a zip archive into a folder in two passes over its entries. The first pass checks names,
 * links, duplicates and declared sizes without touching the disk, so an archive refused there
 * leaves nothing behind. The second pass creates folders and streams each file through one fixed
 * buffer, counting the real bytes against the same limit. A failure in the second pass returns at
 * once and leaves what was already written in the destination, for the caller to deal with.
 */
#include "platform/content/bundle_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <fstream>
#include <memory>
#include <set>

#include "platform/content/content_address.h"
#include "platform/content/zip_error_text.h"

namespace pev::content {
namespace {

struct ZipCloser {
    // Discarding closes the archive without writing anything back to it.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Returns false so that a caller can report and leave in one statement; the error text is
// optional.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool IsSymlink(zip_t* za, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, and its
    // type bits, 0xA000, mean a symbolic link.
    return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

bool BundleArchive::ExtractZip(const std::filesystem::path& zipPath,
                               const std::filesystem::path& destination, std::int64_t maxBytes,
                               std::string* error) {
    namespace fs = std::filesystem;
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> za(
        zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za) return Fail(error, "not a readable zip archive (" + ZipErrorText(code) + ")");
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    // Check every name before anything is written.
    std::set<std::string> names;
    std::int64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME))
            return Fail(error, "an entry cannot be read");
        std::string name = st.name;
        const bool dir = !name.empty() && name.back() == '/';
        // Without the slash, a folder "a/" and a file "a" count as the same name and are refused
        // as a duplicate.
        if (dir) name.pop_back();
        // Names are joined to the destination below, so they have to pass this check before any
        // path is built from them.
        if (!IsSafeRelativePath(name))
            return Fail(error, "unsafe entry name '" + std::string(st.name) + "'");
        if (IsSymlink(za.get(), static_cast<zip_uint64_t>(i)))
            return Fail(error, "entry '" + name + "' is a symbolic link");
        if (!names.insert(name).second) return Fail(error, "entry '" + name + "' appears twice");
        // An entry may carry no size; it then adds nothing here and is caught by the count during
        // unpacking.
        if (st.valid & ZIP_STAT_SIZE) declared += static_cast<std::int64_t>(st.size);
    }
    // A limit of zero or less means no limit.
    if (maxBytes > 0 && declared > maxBytes) return Fail(error, "it unpacks to more than allowed");

    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) return Fail(error, "cannot create " + destination.string() + ": " + ec.message());
    std::int64_t written = 0;
    std::array<char, 64 * 1024> buf{};
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st);
        std::string name = st.name;
        const fs::path target = destination / fs::path(name);
        if (!name.empty() && name.back() == '/') {
            fs::create_directories(target, ec);
            if (ec) return Fail(error, "cannot create " + target.string());
            continue;
        }
        // An archive may list a file without listing its folder. An error here is not read, as
        // opening the file below then fails and reports it.
        fs::create_directories(target.parent_path(), ec);
        std::unique_ptr<zip_file_t, ZipFileCloser> zf(
            zip_fopen_index(za.get(), static_cast<zip_uint64_t>(i), 0));
        if (!zf) return Fail(error, "entry '" + name + "' cannot be opened");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(error, "cannot write " + target.string());
        for (;;) {
            const zip_int64_t n = zip_fread(zf.get(), buf.data(), buf.size());
            if (n < 0) return Fail(error, "entry '" + name + "' is damaged");
            if (n == 0) break;
            // Counted before the write, so the chunk that passes the limit does not reach the
            // disk; the total runs over all entries, not per file.
            written += n;
            // The sizes in the directory can lie; count what really comes out.
            if (maxBytes > 0 && written > maxBytes)
                return Fail(error, "it unpacks to more than allowed");
            out.write(buf.data(), n);
            if (!out) return Fail(error, "cannot write " + target.string());
        }
    }
    return true;
}

}  // namespace pev::content
