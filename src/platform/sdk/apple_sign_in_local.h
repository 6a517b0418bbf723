#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/apple_sign_in.h"
#include "platform/sdk/local_service.h"

namespace pev::sdk {

enum class AppleSignInAnswer { Success, Error, Never };
enum class AppleCredentialKind { AppleId, Other };

// "sdk/apple_sign_in": how a sign-in answers and as whom.
struct AppleSignInControls {
    // Unset: supported only where the application runs on an iPhone.
    std::optional<bool> supported;
    // "success", "error" or "never" (no answer at all).
    AppleSignInAnswer answer = AppleSignInAnswer::Success;
    // "appleId" or "other".
    AppleCredentialKind credential = AppleCredentialKind::AppleId;
    std::string errorReason = "The local sign-in was told to fail.";
    // The credential's user id; empty: the subject.
    std::string userId;
    std::string subject = "local-player";
};

// The desktop stand-in: an AppleIdCredential whose identity token is "apple:<subject>:<n>",
// <n> being the nonce of the login, which the local game server accepts with the raw nonce.
// Records calls and answers ("sdk/apple_sign_in.jsonl"), a token or nonce only as its length.
// Must be owned by a shared_ptr: its managers keep it.
class LocalAppleSignIn : public IAppleSignIn,
                         public LocalService,
                         public std::enable_shared_from_this<LocalAppleSignIn> {
  public:
    LocalAppleSignIn();
    explicit LocalAppleSignIn(AppleSignInControls controls);
    AppleSignInControls& Controls() { return controls_; }
    static AppleSignInControls ControlsFromSettings();

    bool IsCurrentPlatformSupported() const override;
    std::shared_ptr<IAppleAuthManager> CreateManager() override;

  private:
    class Manager;

    AppleSignInControls controls_;
};

}  // namespace pev::sdk
