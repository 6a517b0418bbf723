/*
 * Reads, writes, replaces, lists and deletes files and folders through POSIX calls and
 * std::filesystem, giving false or nullopt on failure. FailIo keeps the reason in a thread-local
 * string that LastError hands back; success does not clear it, so it means something only right
 * after a call that recorded a failure. Both readers share ReadRegularFile and both plain writers
 * share WriteWhole, while ReplaceAtomically uses the same WriteFd loop on a temp file and then
 * renames it. The Path functions work on text alone and do not touch the disk.
 */
#include "platform/base/file_system.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

namespace pev {
namespace {

namespace fs = std::filesystem;

thread_local std::string t_lastError;
// Shared by all threads and read without a lock, so set it while no other thread is inside
// ReplaceAtomically.
File::BeforeRenameHook g_beforeRename;

// Records why a file operation failed (File::LastError) and gives its false result. Not
// named Fail: that is the Result helper every other base source uses.
bool FailIo(std::string what) {
    t_lastError = std::move(what);
    return false;
}

// One write may take fewer bytes than asked, hence the loop: if 4 of 10 bytes are taken, `data`
// moves on by 4 and 6 remain. On failure errno is left for the caller to read.
bool WriteFd(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The old content is gone as soon as the open truncates it, so a failure midway leaves a short
// file. Use ReplaceAtomically where that matters.
bool WriteWhole(const std::string& path, const char* data, std::size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FailIo("open " + path + ": " + std::strerror(errno));
    bool ok = WriteFd(fd, data, size);
    // close may overwrite errno, so it is saved first.
    int err = errno;
    ::close(fd);
    if (!ok) return FailIo("write " + path + ": " + std::strerror(err));
    return true;
}

// Owns the descriptor, so each early return in ReadRegularFile closes it. A copy would close the
// same number twice, and by then it could belong to another open file.
class FdCloser {
  public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { ::close(fd_); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

  private:
    int fd_;
};

std::string TooLarge(std::uint64_t maxBytes) {
    return "larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Reads a whole regular file of at most `maxBytes`. The file is opened without blocking, so
// that a pipe with no writer cannot hang the caller before it is refused; the size is
// checked again while reading, since the file may grow (and /proc files report 0).
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FailIo(std::string("cannot open: ") + std::strerror(errno));
    FdCloser closer(fd);
    struct stat st {};
    // Asking the open descriptor, not the path, ties the checks below to the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return FailIo(std::string("cannot stat: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return FailIo("not a regular file");
    // A negative size would turn into a huge unsigned number, so it is raised to 0 first.
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
    if (size > maxBytes) return FailIo(TooLarge(maxBytes));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FailIo(std::string("read error: ") + std::strerror(errno));
        }
        if (n == 0) break;
        // Tested before appending, so `data` never exceeds the limit. With a limit of 100 and 90
        // bytes held, a chunk of 10 is accepted and one of 20 fails.
        if (data.size() + static_cast<std::uint64_t>(n) > maxBytes)
            return FailIo(TooLarge(maxBytes));
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // `out` is assigned only here, so a failed read leaves it as it was.
    out = std::move(data);
    return true;
}

// Adding the suffix to the full path keeps the temp file in the target's folder, as rename cannot
// cross file systems. The suffix takes 1 + 16 + 4 characters and a NUL, 22 of the 24 bytes.
std::string TempNameFor(const std::string& path) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
    return path + suffix;
}

}  // namespace

std::optional<std::string> File::ReadAllText(const std::string& path, std::uint64_t maxBytes) {
    std::string text;
    if (!ReadRegularFile(path, maxBytes, text)) return std::nullopt;
    // char may be signed, in which case 0xEF would compare as -17 without the cast. The mark is
    // dropped after reading, so its 3 bytes count towards `maxBytes`.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text.erase(0, 3);
    }
    return text;
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
    return WriteWhole(path, text.data(), text.size());
}

std::optional<std::vector<std::uint8_t>> File::ReadAllBytes(const std::string& path,
                                                            std::uint64_t maxBytes) {
    std::string bytes;
    if (!ReadRegularFile(path, maxBytes, bytes)) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // An empty vector may give a null pointer; with size 0 the write loop never uses it and the
    // file ends up empty.
    return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Failures before the rename leave the target untouched. The result is a new file, so its mode
// comes from 0644 and the umask, not from the file it replaces.
bool File::ReplaceAtomically(const std::string& path, std::string_view content) {
    const std::string temp = TempNameFor(path);
    // O_EXCL makes a name clash fail instead of writing into a file that is already there.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return FailIo("open " + temp + ": " + std::strerror(errno));
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at missing content.
    bool ok = WriteFd(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return FailIo("write " + temp + ": " + std::strerror(err));
    }
    // The temp file is deliberately left behind here, unlike on the error paths.
    if (g_beforeRename && !g_beforeRename(temp)) return FailIo("replace abandoned before rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return FailIo("rename " + temp + ": " + std::strerror(err));
    }
    // The rename is durable only once the folder entry is on disk.
    std::string dir = Path::GetDirectoryName(path);
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so failing to open or sync the folder does not turn the
    // result into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A file that is already absent counts as deleted. An empty folder is removed too; one with
// contents fails.
bool File::Delete(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    if (!fs::remove(path, ec)) return FailIo("delete " + path + ": " + ec.message());
    return true;
}

// This is a plain rename, so it fails between file systems and, unlike ReplaceAtomically, syncs
// nothing.
bool File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return FailIo("move " + from + " -> " + to + ": " + ec.message());
    return true;
}

bool File::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return FailIo("copy " + from + " -> " + to + ": " + ec.message());
    return true;
}

std::optional<std::int64_t> File::LastWriteTimeUtcUnixMs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        FailIo("stat " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Widened before multiplying, and the part below a millisecond is cut off: 5 s and 250999999
    // ns give 5250.
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The reference is to the calling thread's own string, which its next failure overwrites; copy it
// to keep it.
const std::string& File::LastError() {
    return t_lastError;
}

void File::SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    g_beforeRename = std::move(hook);
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Directory::Create(const std::string& path) {
    // The reason is the creating call's: the check after it would report "Success" for a file
    // in the way, and "No such file or directory" for a folder that may not be written.
    std::error_code created;
    fs::create_directories(path, created);
    std::error_code checked;
    // The folder's presence decides, so one that already existed, or that another process made
    // meanwhile, is a success.
    if (fs::is_directory(path, checked)) return true;
    const std::error_code& why = created ? created : checked;
    return FailIo("create folder " + path + ": " +
                  (why ? why.message() : std::string("the path is not a folder")));
}

// A folder that is missing or cannot be opened gives an empty list and leaves LastError unchanged.
std::vector<std::string> Directory::GetFiles(const std::string& path, std::string_view pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::string pat(pattern);
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" passes over ".cache".
        // fnmatch also gives '[' and the backslash a special meaning in the pattern.
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_PERIOD) == 0)
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Two passes are needed because "*" leaves out names starting with a dot. File::Delete stands
// before `&& ok` so that the remaining files are still tried after a failure. Subfolders stay.
bool Directory::DeleteAllFiles(const std::string& path) {
    bool ok = true;
    for (const auto& f : GetFiles(path, "*")) ok = File::Delete(f) && ok;
    for (const auto& f : GetFiles(path, ".*")) ok = File::Delete(f) && ok;
    return ok;
}

// A missing path is no error for remove_all, so it gives true.
bool Directory::DeleteRecursive(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return FailIo("delete folder " + path + ": " + ec.message());
    return true;
}

// An absolute `b` replaces `a` entirely, and an empty `b` leaves a trailing slash: "data" and ""
// give "data/".
std::string Path::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (!b.empty() && b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

std::string Path::GetFileName(std::string_view path) {
    auto pos = path.find_last_of('/');
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives an empty text, which
// ReplaceAtomically turns into ".".
std::string Path::GetDirectoryName(std::string_view path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string_view::npos) return {};
    if (pos == 0) return "/";
    return std::string(path.substr(0, pos));
}

// Only the last dot counts and it is kept: "a.tar.gz" gives ".gz". A name whose only dot comes
// first, such as ".profile", has no extension.
std::string Path::GetExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto pos = name.find_last_of('.');
    if (pos == std::string::npos || pos == 0) return {};
    return name.substr(pos);
}

// Follows the same dot rule as GetExtension, so the two results joined give the file name again.
std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto pos = name.find_last_of('.');
    if (pos == std::string::npos || pos == 0) return name;
    return name.substr(0, pos);
}

bool Path::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A NUL would cut the name short in calls that take a C string.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace pev
