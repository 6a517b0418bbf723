#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// Login options, combined as bits.
enum AppleLoginOptions : int {
    kAppleLoginNone = 0,
    kAppleLoginIncludeFullName = 1,
    kAppleLoginIncludeEmail = 2,
};

struct AppleAuthLoginArgs {
    int options = kAppleLoginNone;
    // Carried into the identity token (the caller gives a hash of its raw nonce); may be empty.
    std::string nonce;
    // Handed back in the credential.
    std::string state;
};

class AppleIdCredential;

// What a successful sign-in hands over: an AppleIdCredential or another kind (a saved
// password).
class AppleCredential {
  public:
    explicit AppleCredential(std::string user) : user_(std::move(user)) {}
    virtual ~AppleCredential() = default;
    const std::string& User() const { return user_; }
    // Null for a credential of another kind.
    virtual const AppleIdCredential* AsAppleId() const { return nullptr; }

  private:
    std::string user_;
};

class AppleIdCredential : public AppleCredential {
  public:
    using AppleCredential::AppleCredential;
    const AppleIdCredential* AsAppleId() const override { return this; }

    std::vector<std::uint8_t> identityToken;  // UTF-8 text
    std::vector<std::uint8_t> authorizationCode;
    std::string state;
    // Only when the login options asked for them.
    std::optional<std::string> email;
    std::optional<std::string> fullName;
};

struct AppleError {
    int code = 1000;  // the authorisation error code; 1000: unknown
    std::string localizedFailureReason;
};

using AppleCredentialCallback = std::function<void(std::shared_ptr<const AppleCredential>)>;
using AppleErrorCallback = std::function<void(const AppleError&)>;

// One sign-in session of the service. Its callbacks come only from Update(), which the caller
// pumps each frame on the main thread; one that is never pumped delivers nothing.
class IAppleAuthManager {
  public:
    virtual ~IAppleAuthManager() = default;
    virtual void LoginWithAppleId(const AppleAuthLoginArgs& args, AppleCredentialCallback success,
                                  AppleErrorCallback error) = 0;
    virtual void Update() = 0;
};

// The device's ID sign-in (the sign-in provider calls it). Main thread only.
class IAppleSignIn : public ServiceSlot<IAppleSignIn> {
  public:
    virtual ~IAppleSignIn() = default;
    virtual bool IsCurrentPlatformSupported() const = 0;
    // Null, with an error logged, where the platform is not supported.
    virtual std::shared_ptr<IAppleAuthManager> CreateManager() = 0;
};

}  // namespace pev::sdk
