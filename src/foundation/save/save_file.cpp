/*
 * Builds save paths and moves encrypted text to and from disk, reporting failures as Result
 * values. WriteText encrypts and passes the outcome to ReplaceContent, which does the atomic
 * replacement. The reading side first consults SaveWriter, because the newest content of a path
 * may still be queued there and not yet on disk.
 */
#include "foundation/save/save_file.h"

#include <exception>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"

namespace pev {

std::string SaveFile::FolderPath() {
    return engine::Application::persistentDataPath() + "/" + kFolderName + "/";
}

std::string SaveFile::PathOf(std::string_view fileName) {
    return FolderPath() + std::string(fileName) + kExtension;
}

Result<void> SaveFile::WriteText(const std::string& path, std::string_view plainText,
                                 const IEncryptor& encryptor) {
    std::string cipherText;
    try {
        cipherText = encryptor.EncryptString(plainText);
    } catch (const std::exception& e) {
        // Encryption runs before the file is touched, so a failure here leaves the previous save
        // as it was.
        return Fail(std::string("encryption failed: ") + e.what());
    }
    return ReplaceContent(path, cipherText);
}

Result<void> SaveFile::ReplaceContent(const std::string& path, std::string_view content) {
    if (File::ReplaceAtomically(path, content)) return Ok();
    // Taken now, since the folder calls below can replace the last error.
    const std::string reason = File::LastError();
    // A folder deleted under the running game would otherwise cost every later change of
    // the session; it is made again once and the write tried once more.
    const std::string folder = Path::GetDirectoryName(path);
    // With the folder still present the failure has another cause, so making the folder again
    // would not help and the first reason is returned.
    if (folder.empty() || Directory::Exists(folder)) return Fail(reason);
    if (!Directory::Create(folder)) return Fail(reason + "; " + File::LastError());
    engine::Debug::LogWarning(
        fmt::format("SaveFile | The save folder {} was gone and is made again to write {}.", folder,
                    Path::GetFileName(path)));
    // There is no third attempt; this error comes from the retry, not from the first write.
    if (!File::ReplaceAtomically(path, content)) return Fail(File::LastError());
    return Ok();
}

bool SaveFile::Exists(const std::string& path) {
    // Waiting first lets a queued write reach the disk before the check, so a first save still in
    // the queue is not taken for a missing file.
    SaveWriter::Instance().WaitFor(path);
    return File::Exists(path) || SaveWriter::Instance().UnwrittenContent(path).has_value();
}

Result<std::string> SaveFile::ReadText(const std::string& path, const IEncryptor& encryptor) {
    SaveWriter::Instance().WaitFor(path);  // a queued write is the file's real content
    // So is a text whose group could not be written yet.
    std::optional<std::string> content = SaveWriter::Instance().UnwrittenContent(path);
    // The unwritten text wins over the disk, whose copy is older. It is already encrypted, so both
    // sources go through the same decryption below.
    if (!content) content = File::ReadAllText(path);
    if (!content) return Fail("could not read the file: " + File::LastError());
    // PevEncryptor maps empty text to empty text without throwing, so an empty file has to be
    // refused here to count as unreadable.
    if (content->empty()) return Fail("the file is empty");
    try {
        return encryptor.DecryptString(*content);
    } catch (const std::exception& e) {
        return Fail(std::string("could not decrypt the file: ") + e.what());
    }
}

Result<kept_files::BadCopy> SaveFile::KeepBadFile(const std::string& path) {
    return kept_files::KeepBadCopy(path);
}

}  // namespace pev
