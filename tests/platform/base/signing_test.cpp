/*
 * Checks signing from key generation to verification. A generated pair holds both keys as PEM
 * text; Sign takes the private one, Verify the public one, and PublicKeyOf derives the second from
 * the first. Outcomes carry an error text, so a false Verify can mean a signature that does not
 * match or input that could not be used.
 */
#include "platform/base/signing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pev::signing {
namespace {

TEST(SigningTest, ASignatureChecksWithItsKeyOnly) {
    const auto pair = GenerateKeyPair();
    ASSERT_TRUE(pair) << pair.Error();
    EXPECT_NE(pair.Value().privateKeyPem.find("BEGIN PRIVATE KEY"), std::string::npos);
    EXPECT_NE(pair.Value().publicKeyPem.find("BEGIN PUBLIC KEY"), std::string::npos);
    const auto publicKey = PublicKeyOf(pair.Value().privateKeyPem);
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(publicKey.Value(), pair.Value().publicKeyPem);

    const std::string message = R"({"productId":"coins","transactionId":"t-1"})";
    const auto signature = Sign(pair.Value().privateKeyPem, message);
    ASSERT_TRUE(signature) << signature.Error();
    EXPECT_EQ(signature.Value().size(), kSignatureBytes);
    EXPECT_TRUE(Verify(pair.Value().publicKeyPem, message, signature.Value()));
    // Ed25519 is deterministic: the same key signs the same bytes alike.
    EXPECT_EQ(Sign(pair.Value().privateKeyPem, message).Value(), signature.Value());

    std::string changed = message;
    // Changes one byte of the message and keeps its length.
    changed[3] = 'P';
    EXPECT_FALSE(Verify(pair.Value().publicKeyPem, changed, signature.Value()));
    std::vector<std::uint8_t> flipped = signature.Value();
    // Flipping a single bit keeps the signature at its full size, so it has to fail the check
    // itself and not the length test.
    flipped[10] ^= 1;
    EXPECT_FALSE(Verify(pair.Value().publicKeyPem, message, flipped));
    const auto other = GenerateKeyPair();
    ASSERT_TRUE(other);
    EXPECT_FALSE(Verify(other.Value().publicKeyPem, message, signature.Value()));
}

TEST(SigningTest, BadKeysAndSignaturesFailWithAReason) {
    const auto pair = GenerateKeyPair();
    ASSERT_TRUE(pair);
    EXPECT_FALSE(Sign("not a key", "x"));
    EXPECT_FALSE(PublicKeyOf(""));
    // Ten bytes cannot be a signature, and the reason must name the required size.
    const auto short_ = Verify(pair.Value().publicKeyPem, "x", std::vector<std::uint8_t>(10));
    ASSERT_FALSE(short_);
    EXPECT_NE(short_.Error().find("64 bytes"), std::string::npos);
    // A private key is not a public one.
    EXPECT_FALSE(Verify(pair.Value().privateKeyPem, "x", std::vector<std::uint8_t>(64)));
    // An empty message is valid input and still gets a signature.
    EXPECT_TRUE(Sign(pair.Value().privateKeyPem, ""));
}

}  // namespace
}  // namespace pev::signing
