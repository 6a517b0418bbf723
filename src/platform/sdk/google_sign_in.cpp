/*
 * Plays the part of an account sign-in whose outcome is chosen by settings or by the caller's
 * controls. A configuration has to be installed before SignIn can succeed, and the first one
 * stays. SignIn hands back a task at once and completes it through Later with a user, a fault or a
 * cancellation, or leaves it open. Calls and answers are written to the service's record, each
 * answer before the task is completed.
 */
#include "platform/sdk/google_sign_in.h"

#include "platform/engine/debug.h"
#include "platform/sdk/google_sign_in_local.h"
#include "platform/sdk/sdk_files.h"
#include "platform/sdk/service_slot_impl.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::sdk {

// The language requires this specialization to be declared before the explicit instantiation
// below.
template <>
std::shared_ptr<IGoogleSignIn> ServiceSlot<IGoogleSignIn>::MakeDefault() {
    return std::make_shared<LocalGoogleSignIn>();
}
template class ServiceSlot<IGoogleSignIn>;

// A missing or unusable key leaves the default from GoogleSignInControls in place, so an empty
// settings document means success without delay.
GoogleSignInControls LocalGoogleSignIn::ControlsFromSettings() {
    const ServiceSettings settings(files::kGoogleSignIn);
    GoogleSignInControls c;
    settings.ReadChoice("answer", c.answer,
                        {{"success", GoogleSignInAnswer::Success},
                         {"fault", GoogleSignInAnswer::Fault},
                         {"cancel", GoogleSignInAnswer::Cancel},
                         {"never", GoogleSignInAnswer::Never}});
    settings.Read("faultText", c.faultText);
    settings.Read("delaySeconds", c.delaySeconds);
    settings.Read("subject", c.subject);
    return c;
}

LocalGoogleSignIn::LocalGoogleSignIn() : LocalGoogleSignIn(ControlsFromSettings()) {}

LocalGoogleSignIn::LocalGoogleSignIn(GoogleSignInControls controls)
    : LocalService(files::kGoogleSignInRecord), controls_(std::move(controls)) {}

void LocalGoogleSignIn::InstallConfiguration(const GoogleSignInConfiguration& configuration) {
    // Taken before the record so that refused installs show up there too, marked as kept.
    const bool kept = configuration_.has_value();
    record_.Call("InstallConfiguration", {{"webClientId", configuration.webClientId},
                                          {"useGameSignIn", configuration.useGameSignIn},
                                          {"requestEmail", configuration.requestEmail},
                                          {"requestIdToken", configuration.requestIdToken},
                                          {"kept", kept}});
    if (kept) {
        engine::Debug::LogWarning(
            "LocalGoogleSignIn | a configuration is installed already: the first is kept");
        return;
    }
    configuration_ = configuration;
}

// The completion source is copied into the delayed work, which outlives this call; the caller only
// holds the task.
tasks::Task<GoogleSignInUser> LocalGoogleSignIn::SignIn() {
    record_.Call("SignIn");
    tasks::TaskCompletionSource<GoogleSignInUser> done;
    auto task = done.Task();
    if (!configuration_) {
        engine::Debug::LogError("LocalGoogleSignIn | sign-in without a configuration");
        // The missing configuration reaches the caller as a faulted task, the same way as a
        // configured fault, and not as an exception from this call.
        Later(0, [this, done] {
            record_.Callback("OnSignInFaulted", {{"error", "no configuration"}});
            done.TrySetException(std::make_exception_ptr(
                GoogleSignInException("No sign-in configuration is installed.")));
        });
        return task;
    }
    // A snapshot: changing Controls() during the delay affects the next sign-in, not this one.
    const GoogleSignInControls c = controls_;
    if (c.answer == GoogleSignInAnswer::Never) return task;  // dropped with the service
    // Using the service inside is sound because Later runs the work only while the service is
    // still alive.
    Later(c.delaySeconds, [this, done, c] {
        switch (c.answer) {
            case GoogleSignInAnswer::Success: {
                GoogleSignInUser user;
                user.userId = c.subject;
                user.displayName = c.subject;
                // Read when the answer is due. SignIn got here only with a configuration, and no
                // method here clears or replaces it.
                if (configuration_->requestEmail) user.email = c.subject + "@local.invalid";
                // The subject "local-player" gives "google:local-player", recorded below as length
                // 19.
                if (configuration_->requestIdToken) user.idToken = "google:" + c.subject;
                record_.Callback("OnSignInSucceeded",
                                 {{"userId", user.userId}, {"idTokenLength", user.idToken.size()}});
                // The user is moved away here, so the record has to be written first.
                done.TrySetResult(std::move(user));
                return;
            }
            case GoogleSignInAnswer::Fault:
                record_.Callback("OnSignInFaulted", {{"error", c.faultText}});
                done.TrySetException(std::make_exception_ptr(GoogleSignInException(c.faultText)));
                return;
            case GoogleSignInAnswer::Cancel:
            // Never has already returned above; it is listed so that the switch covers each
            // answer.
            case GoogleSignInAnswer::Never:
                record_.Callback("OnSignInCanceled");
                done.TrySetCanceled();
                return;
        }
    });
    return task;
}

// Only recorded: the configuration stays and a sign-in still waiting gets its answer.
void LocalGoogleSignIn::SignOut() {
    record_.Call("SignOut");
}

void LocalGoogleSignIn::Disconnect() {
    record_.Call("Disconnect");
}

}  // namespace pev::sdk
