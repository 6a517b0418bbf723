#pragma once

#include <functional>
#include <string>

namespace pev {

// Where foundation models report analytics user properties. The analytics subsystem sits
// above the foundation, so it plugs its back ends in here; until it does, values are
// dropped (it sets the deep-link properties again from the preferences when it starts).
class AnalyticsUserProperties {
  public:
    using Setter = std::function<void(const std::string& name, const std::string& value)>;

    // Installs the setter and returns the previous one.
    static Setter SetSetter(Setter setter);
    static void Set(const std::string& name, const std::string& value);
};

}  // namespace pev
