/*
 * Tests AES-GCM sealing and opening, where the sealed bytes are the nonce, the cipher text and the
 * tag in that order. Published vectors tie OpenGcm to the standard, and a round trip with
 * generated keys checks that a changed key, associated text or byte makes opening fail.
 */
#include "platform/base/aes_gcm.h"

#include <gtest/gtest.h>

#include <string>

namespace pev::aes {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads two digits per byte, so "53" gives 0x53; a single digit left at the end is dropped.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

TEST(AesGcmTest, OpensThePublishedVectorsOfAZeroKey) {
    // The mode's published test cases 13 and 14: zero key, zero nonce.
    const Key zero{};
    struct Case {
        std::string cipherAndTag;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"530f8afbc74536b9a963b4f1c4cb738b", ""},
        {"cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919", std::string(16, '\0')},
    };
    for (const auto& c : cases) {
        // The vectors list only cipher text and tag, so the nonce is put in front to get the
        // layout OpenGcm reads. The first vector is 16 bytes of tag alone for an empty text; the
        // second is 16 bytes of cipher text and 16 of tag.
        auto sealed = std::vector<std::uint8_t>(kGcmNonceSize, 0);
        const auto rest = FromHex(c.cipherAndTag);
        sealed.insert(sealed.end(), rest.begin(), rest.end());
        auto plain = OpenGcm(sealed, zero);
        ASSERT_TRUE(plain) << plain.Error();
        EXPECT_EQ(plain.Value(), Bytes(c.plain));
    }
}

TEST(AesGcmTest, SealsWithAFreshNonceAndOpensOnlyWithKeyAndAssociatedBytes) {
    auto key = GenerateKey();
    auto other = GenerateKey();
    ASSERT_TRUE(key && other);
    EXPECT_NE(key.Value(), other.Value());
    const auto plain = Bytes("an auth token");
    const auto owner = Bytes("device.auth");
    auto a = SealGcm(plain, key.Value(), owner);
    auto b = SealGcm(plain, key.Value(), owner);
    ASSERT_TRUE(a && b);
    // GCM adds no padding, so the 13 bytes of text stay 13 between nonce and tag.
    EXPECT_EQ(a->size(), kGcmNonceSize + plain.size() + kGcmTagSize);
    // Equal input must still give different output, as a nonce used twice under one key breaks
    // GCM.
    EXPECT_NE(a.Value(), b.Value());

    auto opened = OpenGcm(a.Value(), key.Value(), owner);
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(opened.Value(), plain);

    EXPECT_FALSE(OpenGcm(a.Value(), other.Value(), owner));
    // The associated text isn't stored in the sealed bytes, so the opener has to supply the same
    // one; leaving it out fails as well.
    EXPECT_FALSE(OpenGcm(a.Value(), key.Value(), Bytes("device.refresh")));
    EXPECT_FALSE(OpenGcm(a.Value(), key.Value()));
    // Flips one bit in each part in turn: the first nonce byte, the first cipher byte and the last
    // tag byte.
    for (std::size_t i : {std::size_t{0}, kGcmNonceSize, a->size() - 1}) {
        auto damaged = a.Value();
        damaged[i] ^= 0x01;
        EXPECT_FALSE(OpenGcm(damaged, key.Value(), owner)) << "byte " << i;
    }
    // One byte less than a nonce and a tag, which is the size of a sealed empty text, has to be
    // refused.
    EXPECT_FALSE(OpenGcm(std::vector<std::uint8_t>(kGcmNonceSize + kGcmTagSize - 1), key.Value()));
}

}  // namespace
}  // namespace pev::aes
