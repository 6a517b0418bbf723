#pragma once

#include <string>

namespace pev {

// What a Localization component writes its text into: the rich text component of its
// object, or failing that a plain text component. Text components implement these.
class IRichTextTarget {
  public:
    virtual ~IRichTextTarget() = default;
    virtual void SetLocalizedText(const std::string& text) = 0;
};

class IPlainTextTarget {
  public:
    virtual ~IPlainTextTarget() = default;
    virtual void SetLocalizedText(const std::string& text) = 0;
};

}  // namespace pev
