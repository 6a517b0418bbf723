#include "platform/sdk/local_services.h"

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

// The specialisation has to stand before the explicit instantiation below it, because a member may
// not be specialised once the template has been instantiated with it.
template <>
std::shared_ptr<ISocialSdk> ServiceSlot<ISocialSdk>::MakeDefault() {
    return std::make_shared<LocalSocialSdk>();
}
template class ServiceSlot<ISocialSdk>;

template <>
std::shared_ptr<IEngineServices> ServiceSlot<IEngineServices>::MakeDefault() {
    return std::make_shared<LocalEngineServices>();
}
template class ServiceSlot<IEngineServices>;

template <>
std::shared_ptr<IShareSheet> ServiceSlot<IShareSheet>::MakeDefault() {
    return std::make_shared<LocalShareSheet>();
}
template class ServiceSlot<IShareSheet>;

template <>
std::shared_ptr<IStorePage> ServiceSlot<IStorePage>::MakeDefault() {
    return std::make_shared<LocalStorePage>();
}
template class ServiceSlot<IStorePage>;

// --- Social SDK

SocialControls LocalSocialSdk::ControlsFromSettings() {
    // The struct's own defaults are the fallback for each read: settings that hold only "subject"
    // still give a successful login and a zero start delay.
    const ServiceSettings settings(files::kSocial);
    SocialControls c;
    settings.Read("initializeDelaySeconds", c.initializeDelaySeconds);
    settings.ReadChoice("loginAnswer", c.loginAnswer,
                        {{"success", SocialLoginAnswer::Success},
                         {"error", SocialLoginAnswer::Error},
                         {"cancel", SocialLoginAnswer::Cancel},
                         {"empty", SocialLoginAnswer::Empty}});
    settings.Read("errorText", c.errorText);
    settings.Read("subject", c.subject);
    return c;
}

LocalSocialSdk::LocalSocialSdk() : LocalSocialSdk(ControlsFromSettings()) {}

LocalSocialSdk::LocalSocialSdk(SocialControls controls)
    : LocalService(files::kSocialRecord), controls_(std::move(controls)) {}

void LocalSocialSdk::Initialize(std::function<void()> onInitComplete,
                                std::function<void(bool isGameShown)> onVisibilityChanged) {
    record_.Call("Initialize");
    // A start still under way counts as well as a finished one. The second call's callbacks are
    // dropped, so code waiting for its own onInitComplete would wait for good.
    if (initializing_ || initialized_) {
        engine::Debug::LogWarning("LocalSocialSdk | initialised twice: the second is ignored");
        return;
    }
    initializing_ = true;
    visibility_ = std::move(onVisibilityChanged);
    Later(controls_.initializeDelaySeconds, [this, done = std::move(onInitComplete)] {
        // Both flags change before the callback runs, so a login made from inside it already finds
        // the service initialised.
        initializing_ = false;
        initialized_ = true;
        record_.Callback("OnInitComplete");
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    record_.Call("ActivateApp");
    if (!initialized_) engine::Debug::LogWarning("LocalSocialSdk | app activated before the start");
}

void LocalSocialSdk::LogInWithReadPermissions(
    std::vector<std::string> permissions, std::function<void(const SocialLoginResult&)> result) {
    record_.Call("LogInWithReadPermissions", {{"permissions", permissions}});
    // Each login takes a number, failed ones too, so the first result carries callback_id "1" and
    // the second "2".
    const int callbackId = ++logins_;
    SocialLoginResult r;
    const char* answer = "success";
    // Tested when the login is asked for, not when it is answered, and ahead of the configured
    // answer: an early login is an error even if the start completes before the answer is
    // delivered.
    if (!initialized_) {
        engine::Debug::LogWarning("LocalSocialSdk | login before the start: answered an error");
        answer = "error";
        r.error = "The social SDK is not initialised.";
    } else if (controls_.loginAnswer == SocialLoginAnswer::Error) {
        answer = "error";
        r.error = controls_.errorText;
    } else if (controls_.loginAnswer == SocialLoginAnswer::Cancel) {
        answer = "cancel";
        r.cancelled = true;
    } else if (controls_.loginAnswer == SocialLoginAnswer::Empty) {
        answer = "empty";
    }
    nlohmann::json raw = {{"callback_id", std::to_string(callbackId)}};
    // The error text decides here, not the chosen answer. With an empty errorText the "error"
    // answer matches none of these branches, and the raw result holds the callback_id alone, with
    // no token.
    if (!r.error.empty()) {
        raw["error"] = r.error;
    } else if (r.cancelled) {
        raw["cancelled"] = true;
    } else if (std::string(answer) == "success") {
        // The one place a token is made. With the default subject it is "facebook:local-player",
        // which the record shows as tokenLength 21.
        r.accessToken =
            SocialAccessToken{"facebook:" + controls_.subject, controls_.subject, permissions};
        raw["user_id"] = controls_.subject;
        raw["granted_permissions"] = permissions;
    }
    // The comparison goes through std::string because comparing two const char* would compare
    // addresses, not text.
    if (std::string(answer) != "empty") r.rawResult = raw.dump();
    // `answer` points at a string literal, so the pointer stays valid after this call has
    // returned.
    Later(0, [this, r = std::move(r), answer, done = std::move(result)] {
        // Stored before the callback so that IsLoggedIn is already true inside it. An answer
        // without a token leaves an earlier login in place.
        if (r.accessToken) token_ = r.accessToken;
        record_.Callback("OnLoginResult",
                         {{"answer", answer},
                          {"error", r.error},
                          {"cancelled", r.cancelled},
                          {"tokenLength", r.accessToken ? r.accessToken->tokenString.size() : 0}});
        if (done) done(r);
    });
}

void LocalSocialSdk::LogOut() {
    // Recorded before the reset, as afterwards wasLoggedIn could only be false.
    record_.Call("LogOut", {{"wasLoggedIn", token_.has_value()}});
    token_.reset();
}

// --- Engine services

EngineServicesControls LocalEngineServices::ControlsFromSettings() {
    const ServiceSettings settings(files::kEngineServices);
    EngineServicesControls c;
    settings.ReadChoice("answer", c.answer,
                        {{"complete", EngineServicesAnswer::Complete},
                         {"fail", EngineServicesAnswer::Fail},
                         {"hang", EngineServicesAnswer::Hang}});
    settings.Read("delaySeconds", c.delaySeconds);
    return c;
}

LocalEngineServices::LocalEngineServices() : LocalEngineServices(ControlsFromSettings()) {}

LocalEngineServices::LocalEngineServices(EngineServicesControls controls)
    : LocalService(files::kEngineServicesRecord), controls_(controls) {}

LocalEngineServices::~LocalEngineServices() {
    // A hanging start has no other end; without this, code awaiting it would never resume.
    for (auto& start : hanging_) start.TrySetCanceled();
}

tasks::Task<> LocalEngineServices::InitializeAsync(const std::string& environment) {
    record_.Call("InitializeAsync", {{"environment", environment}});
    tasks::TaskCompletionSource<> done;
    auto task = done.Task();
    // A repeated start after success is still answered later, but it leaves the state alone and
    // adds no callback entry.
    if (state_ == EngineServicesState::Initialized) {
        Later(0, [done] { done.TrySetResult(); });
        return task;
    }
    state_ = EngineServicesState::Initializing;
    if (controls_.answer == EngineServicesAnswer::Hang) {
        hanging_.push_back(done);  // ends, cancelled, only with the service
        return task;
    }
    // Read at the call, so changing Controls() while an answer is pending affects only later
    // calls.
    const bool fails = controls_.answer == EngineServicesAnswer::Fail;
    Later(controls_.delaySeconds, [this, done, fails] {
        if (fails) {
            // Back to Uninitialized before the task faults, so a caller that tries again on the
            // exception goes through a full start.
            state_ = EngineServicesState::Uninitialized;
            record_.Callback("OnInitializeFailed");
            done.TrySetException(std::make_exception_ptr(
                EngineServicesException("the local engine services were told to fail")));
            return;
        }
        state_ = EngineServicesState::Initialized;
        record_.Callback("OnInitialized");
        done.TrySetResult();
    });
    return task;
}

// --- Share sheet

std::string ShareRequest::ContentUriFor(const std::string& filePath) {
    // Only the last part of the path is kept: "pics/shot.png" ends as ".provider/shot.png", and
    // files of the same name in different folders share one address.
    return "content://" + engine::Application::identifier() + ".provider/" +
           Path::GetFileName(filePath);
}

ShareRequest ShareRequest::ForFile(std::string text, std::string filePath) {
    ShareRequest request;
    request.text = std::move(text);
    // Must come before the next line, which moves filePath away.
    request.contentUri = ContentUriFor(filePath);
    request.filePath = std::move(filePath);
    return request;
}

ShareSheetControls LocalShareSheet::ControlsFromSettings() {
    const ServiceSettings settings(files::kShareSheet);
    ShareSheetControls c;
    settings.Read("returnSeconds", c.returnSeconds);
    return c;
}

LocalShareSheet::LocalShareSheet() : LocalShareSheet(ControlsFromSettings()) {}

LocalShareSheet::LocalShareSheet(ShareSheetControls controls)
    : LocalService(files::kShareSheetRecord), controls_(controls) {}

void LocalShareSheet::Share(const ShareRequest& request) {
    // The file is read whole just to learn its size. An empty file gives 0 and no warning; only
    // one that cannot be read stays at -1.
    std::int64_t size = -1;
    if (auto bytes = File::ReadAllBytes(request.filePath))
        size = static_cast<std::int64_t>(bytes->size());
    record_.Call("Share", {{"text", request.text},
                           {"filePath", request.filePath},
                           {"fileSize", size},
                           {"contentUri", request.contentUri},
                           {"mimeType", request.mimeType},
                           {"grantRead", request.grantRead},
                           {"chooserTitle", request.chooserTitle}});
    if (size < 0)
        engine::Debug::LogWarning("LocalShareSheet | the shared file '" + request.filePath +
                                  "' does not exist");
    // Set during the call itself, while the focus goes only at the next drain; a missing file does
    // not stop the share.
    open_ = true;
    // The sheet covers the app: it loses focus, and has it back when the player returns.
    Later(0, [this] {
        record_.Callback("OnFocusLost");
        engine::Application::NotifyFocusChanged(false);
        // A negative time leaves the sheet open and the app without focus.
        if (controls_.returnSeconds < 0) return;
        // Nested so that the time counts from the loss of focus and the return can never come
        // first. With 0 the focus comes back at a following drain.
        Later(controls_.returnSeconds, [this] {
            // Cleared before the notification, so a focus listener already sees the sheet closed.
            open_ = false;
            record_.Callback("OnFocusReturned");
            engine::Application::NotifyFocusChanged(true);
        });
    });
}

// --- Store page

LocalStorePage::LocalStorePage() : LocalService(files::kStorePageRecord) {}

// Nothing is shown to the player: the address is recorded, logged and kept as the last one, and no
// answer follows.
void LocalStorePage::Open(const std::string& marketUrl) {
    record_.Call("Open", {{"url", marketUrl}});
    engine::Debug::Log("LocalStorePage | opens " + marketUrl);
    last_ = marketUrl;
}

}  // namespace pev::sdk
