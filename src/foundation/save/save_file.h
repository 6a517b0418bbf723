#pragma once

#include <string>
#include <string_view>

#include "foundation/save/i_encryptor.h"
#include "platform/base/json_fields.h"
#include "platform/base/kept_files.h"
#include "platform/base/result.h"

namespace pev {

// The save-file format of every persisted model: the compact JSON of the model's
// serialised fields, encrypted (IEncryptor) and written as the whole file at
// data folder + "/PD/" + short name + ".json". Writes replace the file atomically, so a
// kill in the middle of a write leaves the previous save whole.
struct SaveFile {
    static constexpr const char* kFolderName = "PD";
    static constexpr const char* kExtension = ".json";
    // An unreadable save is kept aside under its name plus this suffix (later ones numbered,
    // kept_files::BadCopyPath).
    static constexpr const char* kBadSuffix = ".bad";

    // The engine's persistent data folder + "/PD/".
    static std::string FolderPath();
    // FolderPath() + fileName + ".json".
    static std::string PathOf(std::string_view fileName);

    // Encrypts the plain text and replaces the file with it (temp file, fsync, rename).
    static Result<void> WriteText(const std::string& path, std::string_view plainText,
                                  const IEncryptor& encryptor);
    // Replaces the file with content that is already encrypted (temp file, fsync, rename).
    static Result<void> ReplaceContent(const std::string& path, std::string_view content);
    // True when the file is on disk or its text waits in the save writer to be written.
    static bool Exists(const std::string& path);
    // The decrypted plain text of the file; fails for a missing or unreadable file and for a
    // content the encryptor cannot open. Never throws.
    static Result<std::string> ReadText(const std::string& path, const IEncryptor& encryptor);
    // Keeps the file as path + ".bad" (or ".bad.1" ... when older bad copies exist, which are
    // never replaced): moved, or copied when it cannot be moved.
    static Result<kept_files::BadCopy> KeepBadFile(const std::string& path);

    template <class T>
    static Result<void> Write(const std::string& path, T& model, const IEncryptor& encryptor) {
        return WriteText(path, json::Serialize(model), encryptor);
    }

    // Reads the file into `model` (fields absent from the file keep the model's values).
    // Fails when the file cannot be read or decrypted or is not a JSON object.
    template <class T>
    static Result<json::ReadReport> ReadInto(const std::string& path, const IEncryptor& encryptor,
                                             T& model) {
        auto text = ReadText(path, encryptor);
        if (!text) return Fail(text.Error());
        auto read = json::DeserializeInto(text.Value(), model);
        if (!read) return Fail("not a JSON document of the model: " + read.Error());
        return read;
    }
};

}  // namespace pev
