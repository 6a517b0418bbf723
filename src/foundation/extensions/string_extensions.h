#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/i_encryptor.h"
#include "platform/base/composite_format.h"

namespace pev {

// Operations on texts (UTF-8 std::strings). A text that may be null is passed as
// std::optional<std::string_view>, with std::nullopt for null.
struct StringExtensions {
    // Number of UTF-16 code units of `s` equal to `c`.
    static int Count(std::string_view s, char16_t c);
    // A null text is an argument error naming "s".
    static int Count(const char* s, char16_t c);

    // Composite formatting ("{0}", "{1:D2}", ...) in the current culture. Throws FormatError
    // for a malformed text or a placeholder beyond the arguments.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return ::pev::Format(Culture::Current(), format, args...);
    }
    // The argument-array form.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // Two nulls are equal; a null and a text are not.
    static bool EqualsOrdinal(std::optional<std::string_view> s,
                              std::optional<std::string_view> other);
    static bool EqualsOrdinalIgnoreCase(std::optional<std::string_view> s,
                                        std::optional<std::string_view> other);
    static bool EqualsInvariantCulture(std::optional<std::string_view> s,
                                       std::optional<std::string_view> other);
    static bool EqualsInvariantCultureIgnoreCase(std::optional<std::string_view> s,
                                                 std::optional<std::string_view> other);

    // The earlier text cipher pair. Nothing in the game sets `_encryptor`; with none set both
    // fail with std::logic_error rather than guess a key.
    static std::string Encrypt(std::string_view plainInput);
    static std::string Decrypt(std::string_view cipherText);
    static inline std::shared_ptr<const IEncryptor> _encryptor;
};

}  // namespace pev
