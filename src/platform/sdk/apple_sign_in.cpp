/*
 * Provides the local device sign-in, whose controls decide whether a login succeeds, fails or
 * stays silent. The service creates managers, and each of them keeps the service alive and owns a
 * separate queue of answers. A login builds its answer at once, posts it through the service's
 * Later, and from there it enters the manager's queue. The caller's callbacks run only when that
 * manager's Update() empties the queue, so a caller must keep the manager and go on pumping it.
 */
#include "platform/sdk/apple_sign_in.h"

#include <deque>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/apple_sign_in_local.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

template <>
std::shared_ptr<IAppleSignIn> ServiceSlot<IAppleSignIn>::MakeDefault() {
    return std::make_shared<LocalAppleSignIn>();
}
template class ServiceSlot<IAppleSignIn>;

AppleSignInControls LocalAppleSignIn::ControlsFromSettings() {
    const ServiceSettings settings(files::kAppleSignIn);
    AppleSignInControls c;
    // A missing key, a null or a value of the wrong type leaves the optional unset, which hands
    // the decision to IsCurrentPlatformSupported. Only the wrong type gives a warning.
    if (const auto* supported = settings.Find("supported"); supported && !supported->is_null()) {
        if (supported->is_boolean()) {
            c.supported = supported->get<bool>();
        } else {
            settings.Warn("supported", "is not a boolean or null: the platform decides");
        }
    }
    settings.ReadChoice("answer", c.answer,
                        {{"success", AppleSignInAnswer::Success},
                         {"error", AppleSignInAnswer::Error},
                         {"never", AppleSignInAnswer::Never}});
    settings.ReadChoice(
        "credential", c.credential,
        {{"appleId", AppleCredentialKind::AppleId}, {"other", AppleCredentialKind::Other}});
    settings.Read("errorReason", c.errorReason);
    settings.Read("userId", c.userId);
    settings.Read("subject", c.subject);
    return c;
}

LocalAppleSignIn::LocalAppleSignIn() : LocalAppleSignIn(ControlsFromSettings()) {}

LocalAppleSignIn::LocalAppleSignIn(AppleSignInControls controls)
    : LocalService(files::kAppleSignInRecord), controls_(std::move(controls)) {}

bool LocalAppleSignIn::IsCurrentPlatformSupported() const {
    // A set value wins over the platform in both directions: true allows managers on a desktop,
    // false refuses them even on an iPhone.
    if (controls_.supported) return *controls_.supported;
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

// Answers wait in the manager's queue until its Update() runs.
class LocalAppleSignIn::Manager : public IAppleAuthManager {
  public:
    explicit Manager(std::shared_ptr<LocalAppleSignIn> service) : service_(std::move(service)) {}

    void LoginWithAppleId(const AppleAuthLoginArgs& args, AppleCredentialCallback success,
                          AppleErrorCallback error) override {
        LocalAppleSignIn& s = *service_;
        s.record_.Call(
            "LoginWithAppleId",
            {{"options", args.options}, {"nonceLength", args.nonce.size()}, {"state", args.state}});
        // The answer is built from this copy, so a change through Controls() after the login
        // affects only later logins.
        const AppleSignInControls c = s.controls_;
        // The login is already recorded, but both callbacks are dropped without being called.
        if (c.answer == AppleSignInAnswer::Never) return;
        std::function<void()> answer;
        if (c.answer == AppleSignInAnswer::Error) {
            answer = [&s, reason = c.errorReason, error = std::move(error)] {
                // Recorded before the callback, so the entry exists even if the callback throws.
                s.record_.Callback("OnLoginFailed", {{"reason", reason}});
                if (error) error(AppleError{1000, reason});
            };
        } else {
            // With the default controls userId is empty, so the user is "local-player".
            const std::string user = c.userId.empty() ? c.subject : c.userId;
            std::shared_ptr<const AppleCredential> credential;
            std::size_t tokenLength = 0;
            if (c.credential == AppleCredentialKind::AppleId) {
                auto id = std::make_shared<AppleIdCredential>(user);
                // With subject "local-player" and nonce "abc" the token is
                // "apple:local-player:abc", and 22 is recorded as its length. An empty nonce
                // leaves the final colon in place.
                const std::string token = "apple:" + c.subject + ":" + args.nonce;
                id->identityToken.assign(token.begin(), token.end());
                const std::string code = "local-code:" + c.subject;
                id->authorizationCode.assign(code.begin(), code.end());
                id->state = args.state;
                // Each bit is tested on its own: options 2 fills only the email, 3 fills both
                // fields, and 0 leaves both unset.
                if (args.options & kAppleLoginIncludeEmail)
                    id->email = c.subject + "@local.invalid";
                if (args.options & kAppleLoginIncludeFullName) id->fullName = c.subject;
                tokenLength = token.size();
                credential = std::move(id);
            } else {
                // This kind returns null from AsAppleId() and carries no token, so its recorded
                // token length stays 0.
                credential = std::make_shared<AppleCredential>(user);
            }
            const char* kind = c.credential == AppleCredentialKind::AppleId ? "appleId" : "other";
            answer = [&s, credential, kind, tokenLength, success = std::move(success)] {
                s.record_.Callback("OnLoginSucceeded", {{"credential", kind},
                                                        {"user", credential->User()},
                                                        {"identityTokenLength", tokenLength}});
                if (success) success(credential);
            };
        }
        // Posted first, so that an Update() in the same call chain does not answer at once.
        s.Later(0, [queue = std::weak_ptr(due_), answer = std::move(answer)]() mutable {
            // The posted call holds the queue only weakly. If the manager is gone by then, the
            // answer is dropped; this matters because the answer refers to the service by plain
            // reference and relies on the manager to keep it alive.
            if (auto q = queue.lock()) q->push_back(std::move(answer));
        });
    }

    void Update() override {
        // One at a time, so that a callback that throws leaves the rest for the next frame.
        while (!due_->empty()) {
            // Moved out and removed before it runs, so an answer that throws is not delivered a
            // second time by the next Update().
            auto answer = std::move(due_->front());
            due_->pop_front();
            answer();
        }
    }

  private:
    // Shared ownership: the service lives at least as long as any manager made from it.
    std::shared_ptr<LocalAppleSignIn> service_;
    std::shared_ptr<std::deque<std::function<void()>>> due_ =
        std::make_shared<std::deque<std::function<void()>>>();
};

std::shared_ptr<IAppleAuthManager> LocalAppleSignIn::CreateManager() {
    record_.Call("CreateManager");
    if (!IsCurrentPlatformSupported()) {
        engine::Debug::LogError(
            "LocalAppleSignIn | not supported on " +
            std::string(engine::Application::PlatformName(engine::Application::platform())) +
            ": no manager");
        return nullptr;
    }
    // For an object that no shared_ptr owns this yields null, where shared_from_this() would
    // throw, so the case can be logged and answered with a null manager.
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Debug::LogError("LocalAppleSignIn | not owned by a shared_ptr: no manager");
        return nullptr;
    }
    return std::make_shared<Manager>(std::move(self));
}

}  // namespace pev::sdk
