#pragma once

#include <stdexcept>
#include <string>

#include "platform/sdk/service_slot.h"
#include "platform/tasks/task.h"

namespace pev::sdk {

// A sign-in that failed; the text is the service's own.
class GoogleSignInException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a sign-in asks for. Installed once: later installs leave the first in place.
struct GoogleSignInConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestEmail = false;
    bool requestIdToken = false;
};

// The signed-in user; the id token and the e-mail only when the configuration asked for them.
struct GoogleSignInUser {
    std::string userId;
    std::string displayName;
    std::string email;
    std::string idToken;
};

// The device's account sign-in (the sign-in provider calls it). Main thread only.
class IGoogleSignIn : public ServiceSlot<IGoogleSignIn> {
  public:
    virtual ~IGoogleSignIn() = default;
    virtual bool HasConfiguration() const = 0;
    // The installed configuration; null before the first install.
    virtual const GoogleSignInConfiguration* Configuration() const = 0;
    virtual void InstallConfiguration(const GoogleSignInConfiguration& configuration) = 0;
    // Ends on the main thread with the user, faulted with GoogleSignInException, or cancelled;
    // it may also never end (the caller bounds it).
    virtual tasks::Task<GoogleSignInUser> SignIn() = 0;
    virtual void SignOut() = 0;
    virtual void Disconnect() = 0;
};

}  // namespace pev::sdk
