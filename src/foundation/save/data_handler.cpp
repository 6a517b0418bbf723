/*
 * Prepares the save folder and turns short file names into full paths for the DataHandler
 * constructor. Failures are logged here and reported by the return value, false or an empty path,
 * so the handler can still be built.
 */
#include "foundation/save/data_handler.h"

#include <set>

#include "platform/base/kept_files.h"

namespace pev::data_handler_detail {

bool EnsureFolder(const std::string& folder) {
    if (Directory::Create(folder)) {
        static std::set<std::string> swept;
        // insert reports true only for a folder not seen before, so later handlers skip the sweep.
        if (swept.insert(folder).second) {
            const int deleted = kept_files::SweepStaleTempFiles(folder);
            if (deleted > 0) {
                engine::Debug::Log(fmt::format(
                    "DataHandler | Deleted {} temp file(s) of interrupted writes in {}.", deleted,
                    folder));
            }
        }
        return true;
    }
    engine::Debug::LogError(fmt::format("DataHandler | Could not create the save folder {}: {}",
                                        folder, File::LastError()));
    return false;
}

std::string PathFor(std::string_view fileName) {
    if (Path::IsPlainFileName(fileName)) return SaveFile::PathOf(fileName);
    engine::Debug::LogError(fmt::format(
        "DataHandler | \"{}\" is not a plain file name; the model is kept in memory only.",
        fileName));
    return {};
}

}  // namespace pev::data_handler_detail
