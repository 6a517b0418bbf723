// A downloaded zip bundle unpacked into a sandbox folder. Whatever the archive holds, nothing
// appears outside the destination, no symbolic link appears inside it, and an archive that
// unpacks holds no more than the size limit.
#include <sys/stat.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/base/file_system.h"
#include "platform/content/bundle_archive.h"

namespace {

namespace fs = std::filesystem;
using namespace pev;

constexpr std::int64_t kMaxBytes = 64 * 1024;

// Every path under `folder`, symbolic links listed but not followed.
std::vector<fs::path> Listing(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        paths.push_back(it->path());
    }
    return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const fs::path scratch = fuzz::ScratchFolder();
    const fs::path zip = scratch / "bundle.zip";
    const fs::path sandbox = scratch / "sandbox";
    const fs::path destination = sandbox / "bundle";
    try {
        PEV_FUZZ_CHECK(File::WriteAllText(zip.string(), fuzz::AsText(data, size)),
                       "cannot write the input");
        fs::create_directories(sandbox);
        std::string error;
        const bool ok = content::BundleArchive::ExtractZip(zip, destination, kMaxBytes, &error);

        std::int64_t bytes = 0;
        for (const fs::path& path : Listing(scratch)) {
            const std::string text = path.string();
            const bool inside =
                text.rfind(destination.string() + "/", 0) == 0 || path == destination;
            PEV_FUZZ_CHECK(inside || path == zip || path == sandbox,
                           "written outside the destination: " + text);
            struct stat info {};
            PEV_FUZZ_CHECK(::lstat(text.c_str(), &info) == 0, "cannot stat " + text);
            PEV_FUZZ_CHECK(!S_ISLNK(info.st_mode), "symbolic link unpacked: " + text);
            if (inside && S_ISREG(info.st_mode)) bytes += info.st_size;
        }
        if (ok) {
            PEV_FUZZ_CHECK(bytes <= kMaxBytes,
                           "unpacked " + std::to_string(bytes) + " bytes over the limit");
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
