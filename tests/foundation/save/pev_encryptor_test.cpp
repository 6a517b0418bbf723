/*
 * Pins down the encrypted text format of the saves: a fixed cipher text, round trips, and the
 * errors for bad keys and unreadable input. PevEncryptor is given its key when built, while
 * EncryptionTool uses the configured save key and so is tested under the save fixture. The two
 * agree on ordinary text but differ on empty text.
 */
#include "foundation/save/pev_encryptor.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/save/encryption_tool.h"
#include "foundation/save/save_test_support.h"
#include "platform/di/container.h"

namespace pev {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Made with the OpenSSL command line: AES-256-CBC, key = the 32 ASCII bytes of kKey, zero IV,
// then Base64.
TEST(PevEncryptorTest, MatchesAnIndependentlyMadeCipherText) {
    const PevEncryptor encryptor(kKey);
    const std::string plain = R"({"_currentLevel":1,"_isBuyer":false})";
    // A round trip alone would still pass if both directions changed together, and stored files
    // would then no longer open. The 36 bytes of text are padded to 48, three blocks, which gives
    // these 64 Base64 characters.
    const std::string expected = "qoPiX8d9vo8FYjtJITwErDA2oCNIomTOoz81ULq/FW50be+By4iT0hxMIuVBPiFx";
    EXPECT_EQ(encryptor.EncryptString(plain), expected);
    EXPECT_EQ(encryptor.DecryptString(expected), plain);

    auto container = di::Container::Create();
    EXPECT_EQ(container->Instantiate<PevEncryptor>(std::string(kKey))->EncryptString(plain),
              expected);
}

TEST(PevEncryptorTest, RoundTripsAnyTextAndMapsEmptyToEmpty) {
    const PevEncryptor encryptor(kKey);
    const std::string texts[] = {
        "a",
        "exactly sixteen!",  // a whole block: padding adds a second one
        R"({"_name":"Kaffee ☕","_music":100})",
        std::string(5000, 'x'),
    };
    for (const auto& text : texts) {
        const std::string cipher = encryptor.EncryptString(text);
        EXPECT_NE(cipher, text);
        // Some Base64 encoders break long output into lines; the 5000-character text would show
        // it.
        EXPECT_EQ(cipher.find('\n'), std::string::npos);
        EXPECT_EQ(encryptor.DecryptString(cipher), text) << text.substr(0, 40);
    }
    EXPECT_EQ(encryptor.EncryptString(""), "");
    EXPECT_EQ(encryptor.DecryptString(""), "");
}

TEST(PevEncryptorTest, RejectsKeysThatAreEmptyOrNot32Long) {
    struct Case {
        std::string key;
        const char* message;
    };
    // 31 and 33 sit on either side of the one accepted length.
    const Case cases[] = {
        {"", "Invalid key: Key cannot be null or empty."},
        {std::string(31, 'a'), "Invalid key: Key length must be 32."},
        {std::string(33, 'a'), "Invalid key: Key length must be 32."},
    };
    for (const auto& c : cases) {
        // Caught by hand because the message and the parameter name are checked too. Without the
        // explicit failure, an accepted key would pass unnoticed.
        try {
            PevEncryptor encryptor(c.key);
            ADD_FAILURE() << "accepted a key of " << c.key.size() << " characters";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.ParamName(), "key");
        }
    }
}

TEST(PevEncryptorTest, FailsToDecryptWhatItDidNotMake) {
    const PevEncryptor encryptor(kKey);
    const PevEncryptor other("fedcba9876543210fedcba9876543210");
    const std::string cipher = encryptor.EncryptString(R"({"_currentLevel":12})");
    const std::string bad[] = {
        "not base64 at all!",
        "AAAA",                     // decodes, but not a whole block
        other.EncryptString("{}"),  // another key
    };
    // The keys and texts are fixed and the IV is zero, so the wrong-key row gives the same outcome
    // on each run.
    for (const auto& text : bad) {
        EXPECT_THROW((void)encryptor.DecryptString(text), DecryptionError) << text;
    }
    // A wrong key may pass the padding check by chance; what comes out is never the text.
    try {
        EXPECT_NE(other.DecryptString(cipher), R"({"_currentLevel":12})");
    } catch (const DecryptionError&) {
    }
}

class EncryptionToolTest : public test::SaveFixture {};

TEST_F(EncryptionToolTest, UsesTheSaveKeyWithoutTheEmptyTextShortcut) {
    const EncryptionTool tool;
    const PevEncryptor saveCipher(SaveKeySetting::Value());
    const std::string plain = R"({"_music":100.0})";
    EXPECT_EQ(tool.EncryptString(plain), saveCipher.EncryptString(plain));
    EXPECT_EQ(tool.DecryptString(saveCipher.EncryptString(plain)), plain);

    const std::string emptyCipher = tool.EncryptString("");
    // The 16 bytes of padding become 24 Base64 characters.
    EXPECT_EQ(emptyCipher.size(), 24u);  // one block of padding
    EXPECT_EQ(tool.DecryptString(emptyCipher), "");
    // With no shortcut, empty input lacks even the padding block and is an error, where
    // PevEncryptor returns empty text.
    EXPECT_THROW((void)tool.DecryptString(""), DecryptionError);
}

// The digest's 16 bytes are written as Base64, not as the more common hex, hence 24 characters
// ending in two equals signs.
TEST(EncryptionToolMd5Test, GivesTheBase64OfTheDigest) {
    EXPECT_EQ(EncryptionTool::CreateMD5("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(EncryptionTool::CreateMD5(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

}  // namespace
}  // namespace pev
