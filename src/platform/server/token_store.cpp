/*
 * Keeps tokens in the preferences as sealed text and manages the key that seals them. Set and Get
 * both obtain the key through EncryptionKey, which takes it from memory, then from the key file,
 * and otherwise makes a new one. Seal produces the stored form, the prefix followed by base64, and
 * Get undoes it. Get can also write, because it reseals a plain value it meets.
 */
#include "platform/server/token_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/aes_gcm.h"
#include "platform/base/base64.h"
#include "platform/base/file_system.h"
#include "platform/engine/debug.h"

namespace pev::server {

namespace {

// Marks a sealed value; a token an earlier build stored in the clear never starts so.
constexpr std::string_view kSealedPrefix = "gcm1:";

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool WriteOwnerOnlyFile(const std::string& path, const aes::Key& key) {
    // O_EXCL makes the open fail if the file exists, so a key already there is not overwritten.
    // The mode is given at creation, so the file is at no moment open to others.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written key must not stay, or the next start would find a file of the wrong size.
    if (!synced) File::Delete(path);
    return synced;
}

}  // namespace

ProtectedTokenStore::ProtectedTokenStore(engine::PreferencesStore& preferences,
                                         std::string dataFolder)
    : preferences_(preferences), keyPath_(Path::Combine(dataFolder, kKeyFileName)) {}

// Null when no key can be made or saved. The pointer leads into this store, so it must not outlive
// it.
const aes::Key* ProtectedTokenStore::EncryptionKey() {
    if (encryptionKey_) return &*encryptionKey_;
    if (File::Exists(keyPath_)) {
        // Room for one byte more than a key lets the size check below tell a file that is too long
        // from a good one.
        auto bytes = File::ReadAllBytes(keyPath_, aes::kKeySize + 1);
        if (bytes && bytes->size() == aes::kKeySize) {
            ::chmod(keyPath_.c_str(), 0600);
            aes::Key key{};
            std::copy(bytes->begin(), bytes->end(), key.begin());
            encryptionKey_ = key;
            return &*encryptionKey_;
        }
        // Kept aside rather than deleted: it may still open the stored values.
        engine::Debug::LogError("Token store: the key file is unreadable; it is kept as " +
                                keyPath_ + ".unreadable and a new key is made");
        // The move also frees the path, since WriteOwnerOnlyFile refuses an existing file.
        File::Move(keyPath_, keyPath_ + ".unreadable");
    }
    auto key = aes::GenerateKey();
    if (!key) {
        engine::Debug::LogError("Token store: " + key.Error());
        return nullptr;
    }
    // The key is remembered only once it is on disk; otherwise values could be sealed with a key
    // that is lost when the process ends.
    if (!WriteOwnerOnlyFile(keyPath_, key.Value())) {
        engine::Debug::LogError("Token store: cannot write the key file " + keyPath_);
        return nullptr;
    }
    encryptionKey_ = key.Value();
    return &*encryptionKey_;
}

std::optional<std::string> ProtectedTokenStore::Seal(const std::string& key,
                                                     const std::string& value) {
    const aes::Key* encryptionKey = EncryptionKey();
    if (encryptionKey == nullptr) return std::nullopt;
    // The preference key is bound into the seal, so a value copied to another key fails.
    auto sealed = aes::SealGcm(BytesOf(value), *encryptionKey, BytesOf(key));
    if (!sealed) {
        engine::Debug::LogError("Token store: " + sealed.Error());
        return std::nullopt;
    }
    return std::string(kSealedPrefix) + base64::Encode(sealed.Value());
}

std::optional<std::string> ProtectedTokenStore::Get(const std::string& key) {
    if (!preferences_.HasKey(key)) return std::nullopt;
    const std::string stored = preferences_.GetString(key);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (stored.rfind(kSealedPrefix, 0) != 0) {
        // An earlier build's plain value: sealed now, so the clear copy is gone.
        if (!stored.empty()) {
            // If sealing fails, the plain value stays stored and is still returned; the next Get
            // tries again.
            if (auto sealed = Seal(key, stored)) preferences_.SetString(key, *sealed);
        }
        return stored;
    }
    const aes::Key* encryptionKey = EncryptionKey();
    auto cipher = base64::Decode(std::string_view(stored).substr(kSealedPrefix.size()));
    if (encryptionKey != nullptr && cipher) {
        // Opening needs the same encryption key and the same preference key that were used to
        // seal.
        auto plain = aes::OpenGcm(cipher.Value(), *encryptionKey, BytesOf(key));
        if (plain) return std::string(plain->begin(), plain->end());
    }
    engine::Debug::LogError("Token store: the value under '" + key +
                            "' does not decrypt; it reads as absent");
    // The stored text is left in place, so HasKey still reports it.
    return std::nullopt;
}

bool ProtectedTokenStore::Set(const std::string& key, const std::string& value) {
    // Sealing comes first, so on failure an earlier value under this key stays as it was.
    auto sealed = Seal(key, value);
    if (!sealed) {
        engine::Debug::LogError("Token store: nothing stored under '" + key + "'");
        return false;
    }
    preferences_.SetString(key, *sealed);
    return true;
}

void ProtectedTokenStore::Delete(const std::string& key) {
    preferences_.DeleteKey(key);
}

}  // namespace pev::server
