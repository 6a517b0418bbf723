/*
 * Compares, searches, trims, splits and replaces UTF-8 text, and on top of that decodes URL
 * queries, checks e-mail addresses and strips rich text tags. Case folding touches ASCII letters
 * only and works byte by byte, so it keeps the length of a text and leaves multi-byte characters
 * alone, whatever the device culture. Trimming decodes code points to recognise Unicode white
 * space. The functions share no mutable state; those returning a string_view point into the
 * caller's text, which must stay alive as long as the view is used.
 */
#include "platform/base/text_util.h"

#include <algorithm>
#include <iterator>

#include "platform/base/utf8.h"

namespace pev::text {

namespace {

bool IgnoresCase(StringComparison c) {
    return c == StringComparison::OrdinalIgnoreCase ||
           c == StringComparison::InvariantCultureIgnoreCase;
}

bool CharEquals(char a, char b, bool ignoreCase) {
    return ignoreCase ? ToUpperAscii(a) == ToUpperAscii(b) : a == b;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares folded bytes as unsigned, so UTF-8 bytes from 0x80 up sort after ASCII even where char
// is signed. When one text is a prefix of the other, the shorter comes first: "ab" against "abc"
// gives -1.
int CompareBytes(std::string_view a, std::string_view b, char (*fold)(char)) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

char Identity(char c) {
    return c;
}

bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// ASCII space, tab, CR, LF, VT, FF: the only ASCII white space, tested byte-wise.
bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Turns the views cut by Split into owned strings, so the result does not depend on the source
// text.
std::vector<std::string> FinishSplit(std::vector<std::string_view> parts, SplitOptions options) {
    const bool trim =
        (static_cast<int>(options) & static_cast<int>(SplitOptions::TrimEntries)) != 0;
    const bool dropEmpty =
        (static_cast<int>(options) & static_cast<int>(SplitOptions::RemoveEmptyEntries)) != 0;
    std::vector<std::string> out;
    out.reserve(parts.size());
    for (auto part : parts) {
        // Trimming comes before the empty test, so with both options set an entry of blanks alone
        // is dropped as well.
        if (trim) part = Trim(part);
        if (dropEmpty && part.empty()) continue;
        out.emplace_back(part);
    }
    return out;
}

// Returns 0 to 15, or -1 for a character that is no hex digit, so callers test for >= 0 before
// using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

char ToLowerAscii(char c) {
    return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

bool Equals(std::string_view a, std::string_view b, StringComparison comparison) {
    // Folding never changes the length, so texts of different sizes cannot be equal in either
    // mode.
    if (a.size() != b.size()) return false;
    const bool ignoreCase = IgnoresCase(comparison);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!CharEquals(a[i], b[i], ignoreCase)) return false;
    }
    return true;
}

int Compare(std::string_view a, std::string_view b, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::Ordinal:
            return CompareBytes(a, b, Identity);
        case StringComparison::OrdinalIgnoreCase:
            // Folded to upper case, the way ordinal case-insensitive ordering is usually
            // defined ('_' sorts after letters).
            return CompareBytes(a, b, ToUpperAscii);
        // Folding to lower case puts '_' (95) before the letters (97 to 122), whereas the
        // upper-case fold above puts it after them (65 to 90).
        case StringComparison::InvariantCultureIgnoreCase:
            return CompareBytes(a, b, ToLowerAscii);
        case StringComparison::InvariantCulture: {
            // Case counts only when the folded texts are equal, so "a" < "B" holds although 'B'
            // has the smaller byte. A result of 0 also proves equal lengths, which keeps b[i] in
            // range in the loop below.
            if (int folded = CompareBytes(a, b, ToLowerAscii); folded != 0) return folded;
            // Same letters: the first case difference decides, lower case first.
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] != b[i]) return IsAsciiUpper(a[i]) ? 1 : -1;
            }
            return 0;
        }
    }
    // Reached only for a comparison value outside the cases above; the result is reduced to -1, 0
    // or 1 like the others.
    return Sign(a.compare(b));
}

// Gives a byte offset, not a character count, or npos when nothing matches. An empty value is
// found at 0 in both branches.
std::size_t IndexOf(std::string_view text, std::string_view value, StringComparison comparison) {
    if (!IgnoresCase(comparison)) return text.find(value);
    if (value.size() > text.size()) return std::string_view::npos;
    // Compares a window of value.size() bytes at each offset, so the cost can grow with the
    // product of both lengths.
    for (std::size_t i = 0; i + value.size() <= text.size(); ++i) {
        if (Equals(text.substr(i, value.size()), value, comparison)) return i;
    }
    return std::string_view::npos;
}

bool Contains(std::string_view text, std::string_view value, StringComparison comparison) {
    return IndexOf(text, value, comparison) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view value, StringComparison comparison) {
    return text.size() >= value.size() && Equals(text.substr(0, value.size()), value, comparison);
}

bool EndsWith(std::string_view text, std::string_view value, StringComparison comparison) {
    return text.size() >= value.size() &&
           Equals(text.substr(text.size() - value.size()), value, comparison);
}

// Takes a decoded code point, not a byte: 0x85 and 0xA0 also occur as continuation bytes inside
// other characters. The zero-width space U+200B is not in the set and is therefore kept by the
// trims.
bool IsWhiteSpace(char32_t cp) {
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

std::string_view TrimStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The decoder advances a copy, so `pos` moves on only once the character has proved to be
        // white space. A failed decode ends the trim and leaves the bytes in place.
        std::size_t next = pos;
        auto cp = utf8::DecodeNext(text, next);
        if (!cp || !IsWhiteSpace(*cp)) break;
        pos = next;
    }
    return text.substr(pos);
}

// UTF-8 can't be decoded backwards directly, so this removes ASCII blanks byte by byte and for
// anything else finds the start of the last sequence and decodes it forwards.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        if (IsAsciiWhiteSpace(text.back())) {
            text.remove_suffix(1);
            continue;
        }
        // Step back to the start of the last multi-byte sequence (at most 4 bytes).
        std::size_t start = text.size() - 1;
        // Continuation bytes have the form 10xxxxxx. For a trailing U+3000 (E3 80 80) the loop
        // passes both 80 bytes and stops at E3.
        while (start > 0 && text.size() - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) {
            --start;
        }
        std::size_t next = start;
        auto cp = utf8::DecodeNext(text, next);
        // The decoded character must end exactly at the end of the text; otherwise the last bytes
        // are not one whole sequence and stay untouched.
        if (!cp || next != text.size() || !IsWhiteSpace(*cp)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// Treats `chars` as a set of single bytes, so it suits ASCII characters; a multi-byte character in
// it would match by its separate bytes. A text made up only of these bytes gives an empty view.
std::string_view Trim(std::string_view text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

bool IsEmptyOrWhiteSpace(std::string_view text) {
    return Trim(text).empty();
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    // The view refers to the local parameter, which is fine because it is used only during this
    // call and the result owns its strings.
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options) {
    std::vector<std::string_view> parts;
    if (separator.empty()) {
        // An empty separator would match at every position without moving forward, so the whole
        // text becomes the single part.
        parts.push_back(text);
    } else {
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = text.find(separator, start);
            if (at == std::string_view::npos) {
                // The rest after the last separator is a part even when empty: "a,,b," split at
                // ',' gives "a", "", "b" and "". An empty text likewise gives one empty part
                // unless empty entries are dropped.
                parts.push_back(text.substr(start));
                break;
            }
            parts.push_back(text.substr(start, at - start));
            start = at + separator.size();
        }
    }
    return FinishSplit(std::move(parts), options);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at the same place forever, so the text is returned unchanged.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes behind the match in the source, so inserted text is never searched
        // again: replacing "aa" by "b" in "aaa" gives "ba", and a `to` that contains `from` cannot
        // loop.
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// ---- URL texts ----

std::string UrlDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A plus means a blank, as in form-encoded queries; a literal plus has to arrive as %2B.
        if (c == '+') {
            bytes.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // Two hex digits form one byte: %41 gives 4 * 16 + 1 = 65, 'A'. An incomplete or
            // malformed escape such as "100%" or "%zz" falls through to the last branch and stays
            // as written.
            bytes.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(c);
        }
    }
    // Validity is tested only on the complete result, because one character may be spread over
    // several escapes, such as %C3%A9.
    return utf8::IsValid(bytes) ? bytes : utf8::Sanitize(bytes);
}

std::string_view QueryOf(std::string_view url) {
    const std::size_t q = url.find('?');
    if (q == std::string_view::npos) return {};
    std::string_view query = url.substr(q + 1);
    // Without a '#', find returns npos and substr keeps everything: "page?a=1#top" and "page?a=1"
    // both give "a=1".
    return query.substr(0, query.find('#'));
}

// Keeps the pairs in their order, including repeated names. "a=1&b&&c=x=y" gives (a, 1), (b,
// empty) and (c, x=y): empty parts are skipped and only the first '=' divides.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::vector<std::pair<std::string, std::string>> out;
    // The split happens before decoding, so an escaped %26 or %3D inside a name or value is not
    // taken for a separator.
    for (const std::string& part : Split(query, '&', SplitOptions::RemoveEmptyEntries)) {
        const std::size_t eq = part.find('=');
        if (eq == std::string::npos) {
            out.emplace_back(UrlDecode(part), std::string());
        } else {
            out.emplace_back(UrlDecode(std::string_view(part).substr(0, eq)),
                             UrlDecode(std::string_view(part).substr(eq + 1)));
        }
    }
    return out;
}

// ---- E-mail addresses ----

namespace {

bool IsNonAscii(char c) {
    // The cast is needed because char may be signed, which would make these bytes negative.
    return static_cast<unsigned char>(c) >= 0x80;
}

// RFC 5322 atext, plus UTF-8 bytes (the whole address is checked to be valid UTF-8 first).
bool IsAtext(char c) {
    if (IsNonAscii(c)) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsWsp(char c) {
    return c == ' ' || c == '\t';
}

// dot-atom-text: one or more atext runs joined by single dots.
bool IsDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            // Reading s[i - 1] is in range because a leading dot was already refused above.
            if (s[i - 1] == '.') return false;
        } else if (!IsAtext(s[i])) {
            return false;
        }
    }
    return true;
}

// A quoted string at the start of `s`; returns its length including both quotes, or 0.
std::size_t QuotedStringLength(std::string_view s) {
    if (s.empty() || s.front() != '"') return 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') return i + 1;
        if (c == '\\') {
            // quoted-pair: a backslash before any visible character or white space.
            if (i + 1 >= s.size()) return 0;
            const char n = s[i + 1];
            if (!(IsWsp(n) || IsNonAscii(n) || (n >= 33 && n <= 126))) return 0;
            // Skips the escaped character, so an escaped quote does not end the string.
            ++i;
        } else if (!(IsWsp(c) || IsNonAscii(c) || c == 33 || (c >= 35 && c <= 91) ||
                     (c >= 93 && c <= 126))) {
            return 0;
        }
    }
    return 0;
}

bool IsDomainLiteral(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    for (char c : s.substr(1, s.size() - 2)) {
        // The gap from 91 to 93 excludes '[', '\\' and ']', so brackets cannot nest. The content
        // is not checked to be a real IP address.
        if (!(IsWsp(c) || (c >= 33 && c <= 90) || (c >= 94 && c <= 126))) return false;
    }
    return true;
}

}  // namespace

bool IsValidEmailAddress(std::string_view address) {
    // Validity must be checked first, since the helpers below accept any byte from 0x80 up without
    // looking at its sequence.
    if (address.empty() || !utf8::IsValid(address)) return false;
    std::size_t at;
    // A quoted local part may itself contain '@', so the separator is the one right behind the
    // closing quote, not the first in the text.
    if (address.front() == '"') {
        const std::size_t quoted = QuotedStringLength(address);
        if (quoted == 0 || quoted >= address.size() || address[quoted] != '@') return false;
        at = quoted;
    } else {
        // Splitting at the first '@' is enough: a second one would fall into the domain, where
        // IsDotAtom refuses it.
        at = address.find('@');
        if (at == std::string_view::npos || !IsDotAtom(address.substr(0, at))) return false;
    }
    const std::string_view domain = address.substr(at + 1);
    // An empty domain fails in IsDotAtom. A domain of a single label, without a dot, passes.
    return domain.starts_with('[') ? IsDomainLiteral(domain) : IsDotAtom(domain);
}

// ---- Rich text ----

namespace {

// Names are matched whole and without regard to case by a linear search, so their order is free.
// Markup whose name is missing here stays in the text as visible characters.
constexpr std::string_view kRichTextTags[] = {
    "align",
    "allcaps",
    "alpha",
    "b",
    "br",
    "color",
    "cspace",
    "font",
    "font-weight",
    "gradient",
    "i",
    "indent",
    "line-height",
    "line-indent",
    "link",
    "lowercase",
    "margin",
    "margin-left",
    "margin-right",
    "mark",
    "material",
    "mspace",
    "nobr",
    "noparse",
    "page",
    "pos",
    "rotate",
    "s",
    "size",
    "smallcaps",
    "space",
    "sprite",
    "strikethrough",
    "style",
    "sub",
    "sup",
    "u",
    "uppercase",
    "voffset",
    "width",
};

bool IsTagNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsKnownTag(std::string_view name) {
    return std::any_of(std::begin(kRichTextTags), std::end(kRichTextTags),
                       [&](std::string_view tag) { return EqualsIgnoreCase(tag, name); });
}

// The name is a view into the scanned text, so a Tag must not outlive it.
struct Tag {
    std::size_t length = 0;  // 0: not a tag
    std::string_view name;   // lower or mixed case as written; "#" for a colour shorthand
    bool closing = false;
};

// Reads a tag starting at text[pos] == '<'.
Tag ReadTag(std::string_view text, std::size_t pos) {
    std::size_t i = pos + 1;
    Tag tag;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i < text.size() && text[i] == '#' && !tag.closing) {
        // Colour shorthand <#rgb>, <#rgba>, <#rrggbb>, <#rrggbbaa>.
        std::size_t j = i + 1;
        while (j < text.size() && HexDigit(text[j]) >= 0) ++j;
        // Counts the digits between '#' and position j: for "<#fff>" i is 1 and j stops at 5, so
        // there are 3 digits and the length is 6.
        const std::size_t digits = j - i - 1;
        if (j < text.size() && text[j] == '>' &&
            (digits == 3 || digits == 4 || digits == 6 || digits == 8)) {
            tag.length = j + 1 - pos;
            tag.name = "#";
        }
        return tag;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && IsTagNameChar(text[i])) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    if (name.empty() || !IsKnownTag(name)) return tag;
    // The name must be followed by '>', '=' or a blank; "<b/>" is therefore not a tag.
    if (i >= text.size() || !(text[i] == '>' || text[i] == '=' || text[i] == ' ')) return tag;
    // Attributes run to the closing '>' on the same line; a nested '<' means it was not a tag.
    while (i < text.size() && text[i] != '>') {
        if (text[i] == '<' || text[i] == '\n') return tag;
        ++i;
    }
    if (i >= text.size()) return tag;
    // The length covers both angle brackets: "<size=20>" at position 0 ends with i = 8 and gives
    // 9. It is set only here and in the shorthand branch, so the earlier returns report 0.
    tag.length = i + 1 - pos;
    tag.name = name;
    return tag;
}

}  // namespace

// Copies the text while leaving out recognised tags: "<b>Hi</b>" gives "Hi". Tags are removed
// without a substitute, so "<br>" adds no line break.
std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            out.push_back(text[pos++]);
            continue;
        }
        const Tag tag = ReadTag(text, pos);
        if (tag.length == 0) {
            // Only the '<' is copied, and scanning resumes right behind it, so a real tag later in
            // the same stretch is still found, as in "1 < <b>2</b>".
            out.push_back(text[pos++]);
            continue;
        }
        pos += tag.length;
        if (!tag.closing && EqualsIgnoreCase(tag.name, "noparse")) {
            // Everything up to the closing tag is shown literally.
            const std::size_t end =
                IndexOf(text.substr(pos), "</noparse>", StringComparison::OrdinalIgnoreCase);
            // An unclosed noparse shows the whole rest literally, including markup that would
            // otherwise be removed.
            if (end == std::string_view::npos) {
                out.append(text.substr(pos));
                break;
            }
            out.append(text.substr(pos, end));
            // `end` is relative to `pos`, so this steps over the literal part and its closing tag;
            // the latter is not copied.
            pos += end + std::string_view("</noparse>").size();
        }
    }
    return out;
}

std::size_t RichTextVisibleLength(std::string_view text) {
    // Tags are stripped before counting, so "<b>Hi</b>" counts as 2.
    return utf8::CodePointCount(StripRichTextTags(text));
}

}  // namespace pev::text
