/*
 * Computes SHA-256 digests of text, files and file lists as 64 lower-case hex digits. Text and
 * file bytes go through one Digest, which takes data in pieces and is finished by a single Hex
 * call; a file list is first turned into text.
 */
#include "platform/content/content_hash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>

namespace pev::content {
namespace {

struct Digest {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    Digest() { EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr); }
    void Update(const void* data, std::size_t n) { EVP_DigestUpdate(ctx.get(), data, n); }
    std::string Hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx.get(), md.data(), &len);
        static const char* digits = "0123456789abcdef";
        std::string out;
        out.reserve(len * 2);
        // High half first: the byte 0xAF gives "af", so 32 bytes give 64 digits.
        for (unsigned int i = 0; i < len; ++i) {
            out += digits[md[i] >> 4];
            out += digits[md[i] & 0xF];
        }
        return out;
    }
};

}  // namespace

std::string ContentHash::OfText(std::string_view data) {
    Digest d;
    d.Update(data.data(), data.size());
    return d.Hex();
}

std::optional<std::string> ContentHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Digest d;
    std::array<char, 64 * 1024> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        // The last read usually hits the end and sets the fail state, yet its gcount bytes still
        // belong to the hash.
        if (in.gcount() > 0) d.Update(buf.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return d.Hex();
}

std::string ContentHash::OfFileList(std::vector<std::pair<std::string, std::string>> list) {
    // Sorting makes the result independent of the order in which the files were listed.
    std::sort(list.begin(), list.end());
    std::string manifest;
    for (const auto& [path, hash] : list) manifest += path + "\n" + hash + "\n";
    return OfText(manifest);
}

// Upper-case digits fail, because digests are compared as plain strings.
bool ContentHash::IsWellFormed(std::string_view hash) {
    return hash.size() == 64 && std::all_of(hash.begin(), hash.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace pev::content
