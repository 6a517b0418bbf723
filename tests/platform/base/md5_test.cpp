#include "platform/base/md5.h"

#include <gtest/gtest.h>

namespace pev {
namespace {

// Expected values from `printf '%s' TEXT | openssl dgst -md5 -binary | base64` and md5sum.
TEST(Md5Test, DigestsUtf8BytesAsBase64AndHex) {
    const struct {
        const char* text;
        const char* base64;
        const char* hex;
    } cases[] = {
        {"", "1B2M2Y8AsgTpgAmY7PhCfg==", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "DMF1ucDxtqgxw5niaXcmYQ==", "0cc175b9c0f1b6a831c399e269772661"},
        {"hello world", "XrY7u+Ae7tCTyyK7j1rNww==", "5eb63bbbe01eeed093cb22bb8f5acdc3"},
        {"h\xc3\xa9llo \xe2\x9c\x93",
         "IbGuW8FHu1ZCVCAKRzHjNw==", "21b1ae5bc147bb564254200a4731e337"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5::Base64(c.text), c.base64) << c.text;
        EXPECT_EQ(md5::Hex(c.text), c.hex) << c.text;
    }
}

}  // namespace
}  // namespace pev
