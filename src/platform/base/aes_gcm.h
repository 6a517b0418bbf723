#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/aes.h"
#include "platform/base/result.h"

// AES-256 in GCM mode: authenticated encryption for secrets kept at rest (session tokens).
// Unlike the save files' CBC, every seal draws a fresh random nonce, so equal inputs give
// different outputs, and any change to the sealed bytes (or a wrong key) fails the open.
namespace pev::aes {

inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;

// A key from OpenSSL's secure generator; fails only when the generator cannot be seeded.
Result<Key> GenerateKey();

// nonce (12 bytes) || cipher text || tag (16 bytes). `associated` is authenticated but not
// stored: the open must pass the same bytes (what the secret belongs to, for example).
Result<std::vector<std::uint8_t>> SealGcm(std::span<const std::uint8_t> plain, const Key& key,
                                          std::span<const std::uint8_t> associated = {});
// Fails on a sealed text too short to hold nonce and tag, a wrong key, other associated
// bytes, or any altered byte.
Result<std::vector<std::uint8_t>> OpenGcm(std::span<const std::uint8_t> sealed, const Key& key,
                                          std::span<const std::uint8_t> associated = {});

}  // namespace pev::aes
