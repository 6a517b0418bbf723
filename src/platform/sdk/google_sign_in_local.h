#pragma once

#include <optional>
#include <string>

#include "platform/sdk/google_sign_in.h"
#include "platform/sdk/local_service.h"

namespace pev::sdk {

enum class GoogleSignInAnswer { Success, Fault, Cancel, Never };

// "sdk/google_sign_in": how a sign-in answers, after `delaySeconds`, and as whom.
struct GoogleSignInControls {
    // "success", "fault", "cancel" or "never" (no answer at all).
    GoogleSignInAnswer answer = GoogleSignInAnswer::Success;
    std::string faultText = "The local sign-in was told to fail.";
    double delaySeconds = 0;
    std::string subject = "local-player";
};

// The desktop stand-in: signs in as `subject` with the id token "google:<subject>", which the
// local game server accepts. Records calls and answers ("sdk/google_sign_in.jsonl"), a token
// only as its length.
class LocalGoogleSignIn : public IGoogleSignIn, public LocalService {
  public:
    LocalGoogleSignIn();
    explicit LocalGoogleSignIn(GoogleSignInControls controls);
    GoogleSignInControls& Controls() { return controls_; }
    static GoogleSignInControls ControlsFromSettings();

    bool HasConfiguration() const override { return configuration_.has_value(); }
    const GoogleSignInConfiguration* Configuration() const override {
        return configuration_ ? &*configuration_ : nullptr;
    }
    void InstallConfiguration(const GoogleSignInConfiguration& configuration) override;
    tasks::Task<GoogleSignInUser> SignIn() override;
    void SignOut() override;
    void Disconnect() override;

  private:
    GoogleSignInControls controls_;
    std::optional<GoogleSignInConfiguration> configuration_;
};

}  // namespace pev::sdk
