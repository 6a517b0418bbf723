/*
 * Creates Ed25519 keys as PEM text, signs messages with them and checks the signatures through
 * OpenSSL. The public functions take keys as PEM and parse them on each call, so no key or context
 * outlives a call and no order between calls is needed. An OpenSSL failure becomes a Failure text
 * that travels back through Result.
 */
#include "platform/base/signing.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace pev::signing {
namespace {

// These deleters let unique_ptr own the OpenSSL objects, so the early error returns below free
// whatever was already created.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
struct KeyContextDeleter {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioDeleter>;
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

// Copies the bytes out, because the memory BIO keeps ownership of its buffer and frees it with
// itself.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// The BIO reads the caller's bytes in place without copying them, so `text` must outlive it. The
// length is passed along, so the view needs no terminating null.
Bio ReadBio(std::string_view text) {
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

Result<Key> ReadPrivate(std::string_view pem) {
    Bio bio = ReadBio(pem);
    if (!bio) return Fail("Ed25519: out of memory");
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return Fail("Ed25519: the private key is not a PEM key");
    // A PEM text can hold other key types, such as RSA, so the type is checked before the key
    // reaches the Ed25519 calls.
    if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return Fail("Ed25519: not an Ed25519 key");
    return key;
}

Result<Key> ReadPublic(std::string_view pem) {
    Bio bio = ReadBio(pem);
    if (!bio) return Fail("Ed25519: out of memory");
    Key key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return Fail("Ed25519: the public key is not a PEM key");
    if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return Fail("Ed25519: not an Ed25519 key");
    return key;
}

// Writes only the public half, so a key loaded from a private PEM can be passed in; PublicKeyOf
// relies on this.
Result<std::string> PublicPem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1)
        return Fail("Ed25519: the public key cannot be written");
    return BioText(bio.get());
}

}  // namespace

Result<KeyPair> GenerateKeyPair() {
    std::unique_ptr<EVP_PKEY_CTX, KeyContextDeleter> ctx(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    // Must start as null: key generation then allocates the key itself, and `key` takes ownership
    // right after success.
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1)
        return Fail("Ed25519: key generation failed");
    Key key(raw);
    // No cipher or passphrase is given, so the PEM holds the private key unencrypted and
    // ReadPrivate can load it without one.
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio ||
        PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return Fail("Ed25519: the private key cannot be written");
    auto publicPem = PublicPem(key.get());
    if (!publicPem) return Fail(publicPem.Error());
    return KeyPair{BioText(bio.get()), publicPem.Value()};
}

Result<std::string> PublicKeyOf(std::string_view privateKeyPem) {
    auto key = ReadPrivate(privateKeyPem);
    if (!key) return Fail(key.Error());
    return PublicPem(key.Value().get());
}

Result<std::vector<std::uint8_t>> Sign(std::string_view privateKeyPem, std::string_view message) {
    auto key = ReadPrivate(privateKeyPem);
    if (!key) return Fail(key.Error());
    DigestContext ctx(EVP_MD_CTX_new());
    // Ed25519 hashes inside the signature: no digest is named, and the message goes in whole.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.Value().get()) != 1)
        return Fail("Ed25519: signing cannot start");
    std::vector<std::uint8_t> signature(kSignatureBytes);
    // Goes in as the room available and comes back as the number of bytes written, which the
    // resize below applies.
    std::size_t length = signature.size();
    if (EVP_DigestSign(ctx.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return Fail("Ed25519: signing failed");
    signature.resize(length);
    return signature;
}

Result<void> Verify(std::string_view publicKeyPem, std::string_view message,
                    std::span<const std::uint8_t> signature) {
    // The length is checked before the key is parsed, so a signature of the wrong size is reported
    // as such even when the key is bad too.
    if (signature.size() != kSignatureBytes)
        return Fail("Ed25519: a signature is 64 bytes, not " + std::to_string(signature.size()));
    auto key = ReadPublic(publicKeyPem);
    if (!key) return Fail(key.Error());
    DigestContext ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.Value().get()) != 1)
        return Fail("Ed25519: checking cannot start");
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative value for other
    // errors, so only an exact 1 may pass; testing for non-zero would accept errors.
    if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                         reinterpret_cast<const unsigned char*>(message.data()),
                         message.size()) != 1)
        return Fail("Ed25519: the signature does not match");
    return Ok();
}

}  // namespace pev::signing
