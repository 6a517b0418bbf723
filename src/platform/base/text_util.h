#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text helpers on UTF-8 std::strings.
//
// Case folding is ASCII only: 'A'-'Z' and 'a'-'z' match each other, every other character
// (accented letters included) compares by its exact code point. The game compares keys, names
// and tags, which are ASCII; localised display texts are never compared.
namespace pev::text {

enum class StringComparison {
    Ordinal,
    OrdinalIgnoreCase,
    // Invariant culture here means: equality as Ordinal; ordering ignores case first and
    // puts lower case before upper case on a tie ("a" < "A" < "b"). No linguistic
    // equivalences (ligatures, ignorable characters) are applied.
    InvariantCulture,
    InvariantCultureIgnoreCase,
};

char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

bool Equals(std::string_view a, std::string_view b,
            StringComparison comparison = StringComparison::Ordinal);
// Negative, zero or positive. Ordinal orders by code point (UTF-8 byte order).
int Compare(std::string_view a, std::string_view b,
            StringComparison comparison = StringComparison::Ordinal);

// Position of the first match, or npos. The empty value is found at 0.
std::size_t IndexOf(std::string_view text, std::string_view value,
                    StringComparison comparison = StringComparison::Ordinal);
bool Contains(std::string_view text, std::string_view value,
              StringComparison comparison = StringComparison::Ordinal);
bool StartsWith(std::string_view text, std::string_view value,
                StringComparison comparison = StringComparison::Ordinal);
bool EndsWith(std::string_view text, std::string_view value,
              StringComparison comparison = StringComparison::Ordinal);
inline bool ContainsIgnoreCase(std::string_view text, std::string_view value) {
    return Contains(text, value, StringComparison::OrdinalIgnoreCase);
}
inline bool StartsWithIgnoreCase(std::string_view text, std::string_view value) {
    return StartsWith(text, value, StringComparison::OrdinalIgnoreCase);
}
inline bool EndsWithIgnoreCase(std::string_view text, std::string_view value) {
    return EndsWith(text, value, StringComparison::OrdinalIgnoreCase);
}
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Equals(a, b, StringComparison::OrdinalIgnoreCase);
}

// Unicode White_Space: ASCII blanks and controls 9-13, U+0085, U+00A0, U+1680, U+2000-200A,
// U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t cp);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Trims any of the given ASCII characters.
std::string_view Trim(std::string_view text, std::string_view chars);
bool IsEmptyOrWhiteSpace(std::string_view text);

enum class SplitOptions { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2 };
constexpr SplitOptions operator|(SplitOptions a, SplitOptions b) {
    return static_cast<SplitOptions>(static_cast<int>(a) | static_cast<int>(b));
}
// TrimEntries trims before RemoveEmptyEntries looks, so "a, ,b" with both gives {"a","b"}.
std::vector<std::string> Split(std::string_view text, char separator,
                               SplitOptions options = SplitOptions::None);
// An empty separator gives the whole text as one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);

template <class Range>
std::string Join(const Range& parts, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) out.append(separator);
        out.append(std::string_view(part));
        first = false;
    }
    return out;
}

// Every occurrence of `from` (non-empty) replaced by `to`, left to right.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Percent escapes ("%20", any case of hex digits) become their bytes and '+' becomes a space.
// A '%' not followed by two hex digits is kept as it is; bytes that do not form UTF-8 become
// U+FFFD, so the result is always valid text.
std::string UrlDecode(std::string_view text);
// The query part of a URL: after the first '?', up to a '#'; empty when there is none.
std::string_view QueryOf(std::string_view url);
// "a=1&b=x+y" -> {("a","1"), ("b","x y")}, in order; one leading '?' is skipped; keys and
// values are URL-decoded; a part without '=' has an empty value; empty parts are skipped.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query);

// A bare RFC 5322 addr-spec and nothing else: local part as a dot-atom or a quoted string,
// "@", domain as a dot-atom or a [domain literal]. No display name, angle brackets, comments,
// surrounding white space or obsolete forms. Non-ASCII UTF-8 letters count as atom
// characters (RFC 6532).
bool IsValidEmailAddress(std::string_view address);

// The text without rich-text markup: tags such as <b>, </b>, <color=#fff>, <#ff0000>,
// <size=10>, <sprite name="x"> are removed; a '<' that does not open a known tag (as in
// "a < b" or "<3") is kept, and so is everything inside <noparse>...</noparse>.
std::string StripRichTextTags(std::string_view text);
// Number of characters (code points) left after StripRichTextTags.
std::size_t RichTextVisibleLength(std::string_view text);

}  // namespace pev::text
