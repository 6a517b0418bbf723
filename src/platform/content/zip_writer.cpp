#include "platform/content/zip_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "platform/base/file_system.h"
#include "platform/base/guid.h"
#include "platform/content/zip_error_text.h"

namespace pev::content {
namespace {

// One entry's source: libzip pulls its bytes while the archive is closed, a block at a time.
struct ZipBlockSource {
    std::string name;
    std::string path;
    std::size_t blockSize = 0;
    struct stat info {};
    int fd = -1;
    std::string failure;  // why reading failed, for the caller's message
    zip_error_t error{};

    ZipBlockSource() { zip_error_init(&error); }
    ~ZipBlockSource() {
        if (fd >= 0) ::close(fd);
        zip_error_fini(&error);
    }
    ZipBlockSource(const ZipBlockSource&) = delete;
    ZipBlockSource& operator=(const ZipBlockSource&) = delete;

    zip_int64_t Failed(int code) {
        const int err = errno;
        failure = std::strerror(err);
        zip_error_set(&error, code, err);
        return -1;
    }
};

zip_int64_t ReadZipBlocks(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& source = *static_cast<ZipBlockSource*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_OPEN:
            source.fd = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
            return source.fd < 0 ? source.Failed(ZIP_ER_OPEN) : 0;
        case ZIP_SOURCE_READ: {
            const std::size_t want = std::min<zip_uint64_t>(len, source.blockSize);
            ssize_t n;
            do {
                n = ::read(source.fd, data, want);
            } while (n < 0 && errno == EINTR);
            return n < 0 ? source.Failed(ZIP_ER_READ) : static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            if (source.fd >= 0) ::close(source.fd);
            source.fd = -1;
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            st->size = static_cast<zip_uint64_t>(source.info.st_size);
            st->mtime = source.info.st_mtime;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source.error, data, len);
        case ZIP_SOURCE_FREE:
            return 0;  // the writer owns the source
        default:
            zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

struct ZipWriteDiscarder {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::string ZipQuoted(const std::string& text) {
    return "'" + text + "'";
}

Failure ZipEntryFailure(const ZipBlockSource& source, const std::string& reason) {
    return pev::Fail("entry " + ZipQuoted(source.name) + ": cannot read " + ZipQuoted(source.path) +
                     ": " + reason);
}

// The end-of-central-directory record alone: libzip writes no file for an archive without
// entries, but the caller still expects one at the target.
constexpr char kEmptyZipArchive[22] = {'P', 'K', 5, 6};

// libzip does not sync what it writes: the bytes go to disk before the rename, so a crash
// cannot leave a renamed but empty archive.
bool SyncZipFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The rename is durable only once the folder entry is on disk.
void SyncZipFolderOf(const std::string& target) {
    std::string dir = Path::GetDirectoryName(target);
    if (dir.empty()) dir = ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

Result<void> CheckZipEntries(const std::vector<ZipWriter::Entry>& entries, std::size_t blockSize) {
    if (blockSize == 0) return pev::Fail("the block size is 0");
    std::set<std::string> names;
    for (const auto& e : entries) {
        if (!Path::IsPlainFileName(e.name))
            return pev::Fail("entry name " + ZipQuoted(e.name) + " is not a plain file name");
        if (!names.insert(e.name).second)
            return pev::Fail("entry name " + ZipQuoted(e.name) + " appears twice");
    }
    return Ok();
}

// Reads each source's size and time; a missing one, or one that is not a regular file (a
// pipe would block the copy), fails here before anything is written.
Result<void> OpenZipSources(const std::vector<ZipWriter::Entry>& entries, std::size_t blockSize,
                            std::vector<std::unique_ptr<ZipBlockSource>>& sources) {
    for (const auto& e : entries) {
        auto source = std::make_unique<ZipBlockSource>();
        source->name = e.name;
        source->path = e.sourcePath;
        source->blockSize = blockSize;
        if (::stat(e.sourcePath.c_str(), &source->info) != 0)
            return ZipEntryFailure(*source, std::strerror(errno));
        if (!S_ISREG(source->info.st_mode)) return ZipEntryFailure(*source, "not a regular file");
        sources.push_back(std::move(source));
    }
    return Ok();
}

// Builds the archive at `temp`; libzip writes it only in zip_close.
Result<void> BuildZipArchive(const std::string& temp, const std::string& target,
                             std::vector<std::unique_ptr<ZipBlockSource>>& sources) {
    int code = 0;
    std::unique_ptr<zip_t, ZipWriteDiscarder> za(
        zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) return pev::Fail("cannot create " + ZipQuoted(target) + ": " + ZipErrorText(code));
    for (auto& source : sources) {
        zip_source_t* zs = zip_source_function(za.get(), ReadZipBlocks, source.get());
        if (!zs)
            return pev::Fail("cannot add " + ZipQuoted(source->name) + ": " +
                             zip_strerror(za.get()));
        const zip_int64_t index =
            zip_file_add(za.get(), source->name.c_str(), zs, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(zs);
            return pev::Fail("cannot add " + ZipQuoted(source->name) + ": " +
                             zip_strerror(za.get()));
        }
        if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     9) != 0)
            return pev::Fail("cannot compress " + ZipQuoted(source->name) + ": " +
                             zip_strerror(za.get()));
    }
    if (zip_close(za.get()) == 0) {
        (void)za.release();  // closed: nothing left to discard
        return Ok();
    }
    for (const auto& source : sources)
        if (!source->failure.empty()) return ZipEntryFailure(*source, source->failure);
    return pev::Fail("cannot write " + ZipQuoted(target) + ": " + zip_strerror(za.get()));
}

}  // namespace

Result<void> ZipWriter::Write(const std::string& target, const std::vector<Entry>& entries,
                              std::size_t blockSize) {
    if (auto checked = CheckZipEntries(entries, blockSize); !checked) return checked;
    if (entries.empty()) {
        if (File::ReplaceAtomically(target,
                                    std::string_view(kEmptyZipArchive, sizeof kEmptyZipArchive)))
            return Ok();
        return pev::Fail("cannot write " + ZipQuoted(target) + ": " + File::LastError());
    }
    // The sources outlive the archive handle, which reads them until it is closed or dropped.
    std::vector<std::unique_ptr<ZipBlockSource>> sources;
    if (auto opened = OpenZipSources(entries, blockSize, sources); !opened) return opened;

    const std::string temp = target + "." + Guid::NewGuid().ToStringN() + ".tmp";
    auto built = BuildZipArchive(temp, target, sources);
    if (built && !SyncZipFile(temp))
        built = pev::Fail("cannot write " + ZipQuoted(target) + ": " + std::strerror(errno));
    if (built && ::rename(temp.c_str(), target.c_str()) != 0)
        built = pev::Fail("cannot replace " + ZipQuoted(target) + ": " + std::strerror(errno));
    if (!built) {
        ::unlink(temp.c_str());
        return built;
    }
    SyncZipFolderOf(target);
    return Ok();
}

}  // namespace pev::content
