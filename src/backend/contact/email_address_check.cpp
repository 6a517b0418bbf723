/*
 * Decides whether a text is one e-mail address: trailing white space is cut, the rest is split at
 * an '@', and each side must match one of its two allowed forms. Only the characters are judged;
 * no domain is looked up, and none needs a dot, so a@localhost passes.
 */
#include "backend/contact/email_address_check.h"

namespace pev {

namespace {

bool IsAtext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '/':
        case '=':
        case '?':
        case '^':
        case '_':
        case '`':
        case '{':
        case '|':
        case '}':
        case '~':
            return true;
        // The cast matters where char is signed: byte 0xC3 would be negative there and never reach
        // 0x80.
        default:
            // Letters beyond ASCII (RFC 6532) pass as they are.
            return static_cast<unsigned char>(c) >= 0x80;
    }
}

// dot-atom-text: atext runs joined by single dots.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    // No dot, so the first character cannot count as a doubled one. "a.b" passes, "a..b" stops at
    // its second dot.
    char previous = '\0';
    for (char c : text) {
        if (c == '.') {
            if (previous == '.') return false;
        } else if (!IsAtext(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

// quoted-string without folding white space: printable ASCII but '"' and '\', or a quoted pair.
bool IsQuotedString(std::string_view text) {
    // A lone quote is both first and last character, hence the length test. Two quotes with
    // nothing between them pass.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // A pair must end before the closing quote. In the four characters "a\" the backslash
            // at index 2 would take the quote at 3, and 2 + 2 >= 4 refuses it.
            if (i + 2 >= text.size()) return false;
            const char quoted = text[++i];
            if (quoted < 0x20 || quoted > 0x7e) return false;
        } else if (c == '"' || c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

// domain-literal: "[" dtext "]", dtext printable ASCII but '[', ']' and '\'.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        // A space is refused here, though a quoted local part may hold one.
        if (c == '[' || c == ']' || c == '\\' || c <= 0x20 || c > 0x7e) return false;
    }
    return true;
}

}  // namespace

std::string EmailAddressCheck::Trimmed(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                       text[end - 1] == '\n')) {
        --end;
    }
    return std::string(text.substr(0, end));
}

bool EmailAddressCheck::IsValid(std::string_view text) {
    const std::string address = Trimmed(text);
    // The last '@' splits: a quoted local part may hold one of its own.
    const auto at = address.rfind('@');
    if (at == std::string::npos) return false;
    // Both views point into `address`, which outlives them. For "a@" the domain is empty, and both
    // domain forms refuse that.
    const std::string_view local = std::string_view(address).substr(0, at);
    const std::string_view domain = std::string_view(address).substr(at + 1);
    const bool localOk = IsDotAtom(local) || IsQuotedString(local);
    const bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

}  // namespace pev
