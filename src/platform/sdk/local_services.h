#pragma once

// The small local stand-ins: the social SDK, the engine's online services, the share sheet
// and the store page.

#include <string>
#include <vector>

#include "platform/sdk/engine_services.h"
#include "platform/sdk/local_service.h"
#include "platform/sdk/share_sheet.h"
#include "platform/sdk/social.h"
#include "platform/sdk/store_page.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::sdk {

enum class SocialLoginAnswer { Success, Error, Cancel, Empty };

// "sdk/social": from Initialize to its completion; how a login answers, and as whom.
struct SocialControls {
    double initializeDelaySeconds = 0;
    // "success", "error", "cancel" or "empty" (no token and no error).
    SocialLoginAnswer loginAnswer = SocialLoginAnswer::Success;
    std::string errorText = "The local login was told to fail.";
    std::string subject = "local-player";
};

// Records Initialize, ActivateApp and the logins ("sdk/social.jsonl"; a token only as its
// length); the game's visibility never changes here (the SDK shows no screens of its own). A
// login succeeds as `subject` with the access token "facebook:<subject>", which the local game
// server accepts; one before the initialisation answers an error.
class LocalSocialSdk : public ISocialSdk, public LocalService {
  public:
    LocalSocialSdk();
    explicit LocalSocialSdk(SocialControls controls);
    SocialControls& Controls() { return controls_; }
    static SocialControls ControlsFromSettings();

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onVisibilityChanged) override;
    void ActivateApp() override;

    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const SocialLoginResult&)> result) override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogOut() override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }

  private:
    SocialControls controls_;
    std::optional<SocialAccessToken> token_;
    int logins_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    std::function<void(bool)> visibility_;
};

enum class EngineServicesAnswer { Complete, Fail, Hang };

// "sdk/engine_services": `answer` "complete", "fail" or "hang", after `delaySeconds`.
struct EngineServicesControls {
    EngineServicesAnswer answer = EngineServicesAnswer::Complete;
    double delaySeconds = 0;
};

// Records InitializeAsync {"environment"} ("sdk/engine_services.jsonl"); a start that hangs
// never ends.
class LocalEngineServices : public IEngineServices, public LocalService {
  public:
    LocalEngineServices();
    explicit LocalEngineServices(EngineServicesControls controls);
    ~LocalEngineServices();
    EngineServicesControls& Controls() { return controls_; }
    static EngineServicesControls ControlsFromSettings();

    tasks::Task<> InitializeAsync(const std::string& environment) override;
    EngineServicesState State() const override { return state_; }

  private:
    EngineServicesControls controls_;
    EngineServicesState state_ = EngineServicesState::Uninitialized;
    std::vector<tasks::TaskCompletionSource<>> hanging_;
};

// "sdk/share_sheet": seconds from a share to the app's focus coming back (-1: never).
struct ShareSheetControls {
    double returnSeconds = 1;
};

// Records each share ("sdk/share_sheet.jsonl") with the file's size (-1: no such file), then
// takes the app's focus (Application::NotifyFocusChanged(false)) and gives it back after
// `returnSeconds`.
class LocalShareSheet : public IShareSheet, public LocalService {
  public:
    LocalShareSheet();
    explicit LocalShareSheet(ShareSheetControls controls);
    ShareSheetControls& Controls() { return controls_; }
    static ShareSheetControls ControlsFromSettings();

    void Share(const ShareRequest& request) override;
    bool IsOpen() const { return open_; }

  private:
    ShareSheetControls controls_;
    bool open_ = false;
};

// Records each address it opens ("sdk/store_page.jsonl").
class LocalStorePage : public IStorePage, public LocalService {
  public:
    LocalStorePage();
    void Open(const std::string& marketUrl) override;
    const std::string& LastOpened() const { return last_; }

  private:
    std::string last_;
};

}  // namespace pev::sdk
