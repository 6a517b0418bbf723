#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/i_encryptor.h"
#include "platform/base/result.h"

namespace pev {

// The file that makes the writes of one save group atomic together: every file of the group
// with the exact bytes it gets on disk, written (and synced) before the first file is
// replaced and removed after the last. Found at start, it is the group that a kill
// interrupted: its files are written from it. Its text is encrypted as the saves are and
// carries a fingerprint of its content, so a damaged or partial journal is told from a whole
// one and never half applied.
struct SaveJournal {
    static constexpr const char* kFileName = "saves.journal";

    struct Entry {
        std::string name;     // plain file name inside the journal's folder
        std::string content;  // the file's bytes, already encrypted
    };

    // folder + "/" + kFileName (a trailing slash of the folder is allowed).
    static std::string PathIn(std::string_view folder);

    static Result<std::string> Encode(const std::vector<Entry>& entries,
                                      const IEncryptor& encryptor);
    // The entries of a whole journal; a failure says what is wrong with it. Never throws.
    static Result<std::vector<Entry>> Decode(std::string_view fileContent,
                                             const IEncryptor& encryptor);
};

}  // namespace pev
