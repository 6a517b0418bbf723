#pragma once

#include <string>
#include <string_view>

namespace pev {

// The contact form's e-mail check: one address as RFC 5322 writes it, nothing around it (no
// display name, no second address, no leading blank); blanks at the end do not count.
class EmailAddressCheck {
  public:
    // The text without its trailing white space.
    static std::string Trimmed(std::string_view text);
    static bool IsValid(std::string_view text);
};

}  // namespace pev
