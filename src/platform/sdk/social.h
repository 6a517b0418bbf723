#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// The player's login to the social network.
struct SocialAccessToken {
    std::string tokenString;
    std::string userId;
    std::vector<std::string> permissions;
};

// A login's outcome: an error text, a cancellation, or a token; the raw result is the SDK's
// own answer text (empty when it said nothing) and never holds the token.
struct SocialLoginResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
    std::optional<SocialAccessToken> accessToken;
};

// The social SDK (the SDK starter calls it): initialise once, with a completion callback and a
// callback for the game's visibility while the SDK shows its own screens, then report the
// app's activation; the sign-in provider logs in and out through it. Main thread only.
class ISocialSdk : public ServiceSlot<ISocialSdk> {
  public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Both callbacks come later on the main thread; the visibility one with whether the game
    // is shown.
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool isGameShown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;

    // The result comes later on the main thread.
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const SocialLoginResult&)> result) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    // The token of the current login; none when logged out.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
};

}  // namespace pev::sdk
