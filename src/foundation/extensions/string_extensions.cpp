/*
 * Counts, formats, compares and encrypts UTF-8 text. The four comparisons differ only in the mode
 * they hand to one shared helper, which settles nulls before any text is compared. Encrypt and
 * Decrypt both go through the static _encryptor, which has to be set before either is called.
 */
#include "foundation/extensions/string_extensions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "foundation/extensions/standard_errors.h"
#include "platform/base/text_util.h"
#include "platform/base/utf8.h"

namespace pev {

namespace {

bool EqualsNullable(std::optional<std::string_view> s, std::optional<std::string_view> other,
                    text::StringComparison comparison) {
    // Past this line both texts are present, so the dereferences below always have a value.
    if (!s || !other) return !s && !other;
    return text::Equals(*s, *other, comparison);
}

// The reference is borrowed from the shared pointer, so _encryptor must not be replaced while a
// call through it is running.
const IEncryptor& RequireEncryptor() {
    if (!StringExtensions::_encryptor) {
        throw std::logic_error("StringExtensions | No encryptor is set for Encrypt and Decrypt.");
    }
    return *StringExtensions::_encryptor;
}

}  // namespace

int StringExtensions::Count(std::string_view s, char16_t c) {
    // A byte below 0x80 never occurs inside a multi-byte UTF-8 sequence, so counting bytes gives
    // the UTF-16 count without a conversion.
    if (c < 0x80) {
        return static_cast<int>(std::count(s.begin(), s.end(), static_cast<char>(c)));
    }
    // A character beyond U+FFFF becomes two units here: U+1F600 counts once for 0xD83D and once
    // for 0xDE00.
    const std::u16string units = utf8::ToUtf16(s);
    return static_cast<int>(std::count(units.begin(), units.end(), c));
}

int StringExtensions::Count(const char* s, char16_t c) {
    // Building a string_view from a null pointer is undefined, so this check has to come first.
    if (!s) throw ArgumentNullException("s");
    return Count(std::string_view(s), c);
}

std::string StringExtensions::Format(std::string_view format,
                                     const std::vector<std::string>& args) {
    // The formatter takes raw pointers, so this vector keeps the arguments alive until it returns.
    std::vector<std::unique_ptr<FormatArg>> owned;
    std::vector<const FormatArg*> list;
    owned.reserve(args.size());
    list.reserve(args.size());
    for (const auto& arg : args) {
        owned.push_back(std::make_unique<FormatArg>(std::string_view(arg)));
        list.push_back(owned.back().get());
    }
    return FormatComposite(Culture::Current(), format, list);
}

bool StringExtensions::EqualsOrdinal(std::optional<std::string_view> s,
                                     std::optional<std::string_view> other) {
    return EqualsNullable(s, other, text::StringComparison::Ordinal);
}

bool StringExtensions::EqualsOrdinalIgnoreCase(std::optional<std::string_view> s,
                                               std::optional<std::string_view> other) {
    return EqualsNullable(s, other, text::StringComparison::OrdinalIgnoreCase);
}

bool StringExtensions::EqualsInvariantCulture(std::optional<std::string_view> s,
                                              std::optional<std::string_view> other) {
    return EqualsNullable(s, other, text::StringComparison::InvariantCulture);
}

bool StringExtensions::EqualsInvariantCultureIgnoreCase(std::optional<std::string_view> s,
                                                        std::optional<std::string_view> other) {
    return EqualsNullable(s, other, text::StringComparison::InvariantCultureIgnoreCase);
}

std::string StringExtensions::Encrypt(std::string_view plainInput) {
    return RequireEncryptor().EncryptString(plainInput);
}

std::string StringExtensions::Decrypt(std::string_view cipherText) {
    return RequireEncryptor().DecryptString(cipherText);
}

}  // namespace pev
