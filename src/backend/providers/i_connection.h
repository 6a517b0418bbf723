#pragma once

namespace pev {

// One sign-in service on the device (Google, Apple, the social network): it gets a proof of
// identity, hands it to the authenticator, and signs out again.
class IConnection {
  public:
    virtual ~IConnection() = default;
    virtual void Login() = 0;
    virtual void LogOut() = 0;
    // Drops the service's own mark and swaps the busy popup for the sign-in failure popup.
    virtual void LoginFail() = 0;
};

}  // namespace pev
