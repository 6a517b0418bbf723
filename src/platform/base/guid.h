#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace pev {

// A 128-bit identifier. The bytes are kept in the order of the text form, so the text of a
// parsed Guid is the text it was parsed from (lower-cased).
class Guid {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    // A random (version 4, RFC 4122 variant) Guid from the system's secure random source, not
    // from the seedable game generator: two devices replaying one seed must not collide.
    static Guid NewGuid();

    // "D" form (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx) or "N" form (32 hex digits), hex digits
    // in either case, surrounding white space ignored.
    static std::optional<Guid> TryParse(std::string_view text);
    static Result<Guid> Parse(std::string_view text);

    // "D" form, lower case.
    std::string ToString() const;
    // "N" form, lower case.
    std::string ToStringN() const;

    const Bytes& ToByteArray() const { return bytes_; }
    bool IsEmpty() const { return *this == Empty(); }

    constexpr bool operator==(const Guid&) const = default;
    constexpr auto operator<=>(const Guid&) const = default;

  private:
    Bytes bytes_{};
};

}  // namespace pev

template <>
struct std::hash<pev::Guid> {
    std::size_t operator()(const pev::Guid& guid) const noexcept;
};
