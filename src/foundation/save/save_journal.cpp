/*
 * Packs a group of save files into one encrypted text and unpacks it again. Encode lists the
 * entries as JSON, puts a line with the header and the MD5 of that JSON before it, and encrypts
 * the whole. Decode goes the other way and checks each layer, so the result is the full list or a
 * failure, never a part of the list.
 */
#include "foundation/save/save_journal.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/base/md5.h"

namespace pev {
namespace {

// The first line: a name, the format's version and the fingerprint of the rest.
constexpr std::string_view kJournalHeader = "pev-save-journal 1 ";

}  // namespace

std::string SaveJournal::PathIn(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path + kFileName;
}

Result<std::string> SaveJournal::Encode(const std::vector<Entry>& entries,
                                        const IEncryptor& encryptor) {
    nlohmann::json files = nlohmann::json::array();
    for (const Entry& entry : entries) {
        files.push_back({{"name", entry.name}, {"content", entry.content}});
    }
    const std::string body = files.dump();
    std::string plain(kJournalHeader);
    plain += md5::Hex(body);
    plain += '\n';
    plain += body;
    try {
        return encryptor.EncryptString(plain);
    } catch (const std::exception& e) {
        return Fail(std::string("encryption failed: ") + e.what());
    }
}

Result<std::vector<SaveJournal::Entry>> SaveJournal::Decode(std::string_view fileContent,
                                                            const IEncryptor& encryptor) {
    if (fileContent.empty()) return Fail("the journal is empty");
    std::string plain;
    try {
        plain = encryptor.DecryptString(fileContent);
    } catch (const std::exception& e) {
        return Fail(std::string("could not decrypt it: ") + e.what());
    }
    // The header has no newline of its own. Once both checks pass, lineEnd is therefore at or past
    // the header's end and the subtraction below cannot wrap around.
    const std::size_t lineEnd = plain.find('\n');
    if (!plain.starts_with(kJournalHeader) || lineEnd == std::string::npos)
        return Fail("it does not start as a save journal");
    const std::string_view fingerprint =
        std::string_view(plain).substr(kJournalHeader.size(), lineEnd - kJournalHeader.size());
    const std::string_view body = std::string_view(plain).substr(lineEnd + 1);
    if (fingerprint != md5::Hex(body)) return Fail("its content does not match its fingerprint");

    // With exceptions turned off, a parse error gives a discarded value; that is not an array, so
    // the next check catches it too.
    const nlohmann::json files = nlohmann::json::parse(body, nullptr, false);
    if (!files.is_array() || files.empty()) return Fail("it lists no files");
    std::vector<Entry> entries;
    for (const auto& file : files) {
        const auto name = file.find("name");
        const auto content = file.find("content");
        if (!file.is_object() || name == file.end() || content == file.end() ||
            !name->is_string() || !content->is_string())
            return Fail("an entry is not a file name with its content");
        Entry entry{name->get<std::string>(), content->get<std::string>()};
        // The name is later joined to the journal's folder: anything but a plain name could lead
        // out of it, and the journal's own name would make the roll forward overwrite the journal.
        if (!Path::IsPlainFileName(entry.name) || entry.name == kFileName)
            return Fail("\"" + entry.name + "\" is not a save file name");
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace pev
