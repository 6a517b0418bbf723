#include "platform/base/aes.h"

#include <gtest/gtest.h>

#include "platform/base/base64.h"

namespace pev {
namespace {

// A key of the save-file form: 32 lower-case hex characters, used as 32 ASCII bytes.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Expected texts from `printf '%s' TEXT | openssl enc -aes-256-cbc -K <hex of the 32 key
// bytes> -iv 00000000000000000000000000000000 -base64 -A`.
TEST(AesTest, MatchesOpensslCommandLineVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "iqNiQf3o3wVNwyXGxpW4ng=="},
        {"a", "YDepMpPqHVQAbSQqtNz8ZA=="},
        {"hello world", "KatcdPi766sYQPaO+G5kXA=="},
        // A whole block gains a whole padding block.
        {"0123456789abcdef", "+DyaYNwM25ghn3nW1dsWNRhWclz0EUq0zBE9AaMduUs="},
        {R"({"_currentLevel":12,"_isBuyer":false})",
         "qoPiX8d9vo8FYjtJITwErI9sI8jMGH22R4y5HC2/rImMzicjfb7KOdthzr7ffykl"},
        {"h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xb2", "+iWVZOPd7gr8O+6pzTReEQ=="},
    };
    for (const auto& [plain, cipher] : cases) {
        auto encrypted = aes::EncryptToBase64(plain, kKey);
        ASSERT_TRUE(encrypted) << encrypted.Error();
        EXPECT_EQ(encrypted.Value(), cipher) << plain;
        auto decrypted = aes::DecryptFromBase64(cipher, kKey);
        ASSERT_TRUE(decrypted) << decrypted.Error();
        EXPECT_EQ(decrypted.Value(), plain);
    }
}

TEST(AesTest, UsesTheGivenIv) {
    auto key = aes::KeyFromText(kKey);
    ASSERT_TRUE(key);
    aes::Iv iv{};
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(i);
    const std::string plain = "hello world";
    const auto cipher = aes::Encrypt(
        {reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, key.Value(), iv);
    EXPECT_EQ(base64::Encode(cipher), "oTFGeMqRwjCcj8z/FpmY5g==");
    auto back = aes::Decrypt(cipher, key.Value(), iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back.Value().begin(), back.Value().end()), plain);
}

TEST(AesTest, KeyTextMustBe32Bytes) {
    for (const char* key :
         {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0"}) {
        EXPECT_FALSE(aes::KeyFromText(key)) << key;
        EXPECT_FALSE(aes::EncryptToBase64("x", key));
        EXPECT_FALSE(aes::DecryptFromBase64("iqNiQf3o3wVNwyXGxpW4ng==", key));
    }
}

TEST(AesTest, WrongKeyOrDamagedInputFailsCleanly) {
    // The same cipher text under another key: bad padding (or, rarely, garbage that is not
    // UTF-8); never the plain text and never a crash.
    auto wrongKey =
        aes::DecryptFromBase64("KatcdPi766sYQPaO+G5kXA==", "ffffffffffffffffffffffffffffffff");
    EXPECT_FALSE(wrongKey);
    EXPECT_FALSE(wrongKey.Error().empty());

    EXPECT_FALSE(aes::DecryptFromBase64("not base64!", kKey));
    EXPECT_FALSE(aes::DecryptFromBase64("", kKey));              // no blocks at all
    EXPECT_FALSE(aes::DecryptFromBase64("KatcdPi766sY", kKey));  // 9 bytes: not whole blocks
    // A changed bit in the last block breaks the padding.
    EXPECT_FALSE(aes::DecryptFromBase64("KatcdPi766sYRPaO+G5kXA==", kKey));
}

TEST(AesTest, SameInputGivesIdenticalOutput) {
    const std::string text(5000, 'q');
    EXPECT_EQ(aes::EncryptToBase64(text, kKey).Value(), aes::EncryptToBase64(text, kKey).Value());
    EXPECT_EQ(aes::DecryptFromBase64(aes::EncryptToBase64(text, kKey).Value(), kKey).Value(), text);
}

TEST(AesTest, DecryptedBomIsDropped) {
    auto encrypted = aes::EncryptToBase64("\xEF\xBB\xBF{}", kKey);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(aes::DecryptFromBase64(encrypted.Value(), kKey).Value(), "{}");
}

}  // namespace
}  // namespace pev
