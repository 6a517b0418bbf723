#pragma once

namespace pev {

// The sign-in service's two announcement flags: set when a finished login or logout is to
// be announced on the map; the announcing element clears the one it announces.
class IAccountAuthenticatorFlags {
  public:
    virtual ~IAccountAuthenticatorFlags() = default;
    virtual bool OnLoginSequence() const = 0;
    virtual void SetOnLoginSequence(bool value) = 0;
    virtual bool OnLogoutSequence() const = 0;
    virtual void SetOnLogoutSequence(bool value) = 0;
};

}  // namespace pev
