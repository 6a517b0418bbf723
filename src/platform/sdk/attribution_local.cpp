/*
 * Answers attribution calls locally: each call is written to a record, and Start plays out a
 * scripted outcome taken from the controls. Start refuses a repeat, otherwise hands its work to
 * Later, which ends in failure or in an initialized state with a device id. After a success the
 * deferred deep link may follow through a second Later. The controls come from the settings file
 * or from the constructor's argument, and the delayed steps read them when they run. Pausing and
 * tracking only record and do not depend on a start.
 */
#include "platform/sdk/attribution_local.h"

#include "platform/base/file_system.h"
#include "platform/base/guid.h"
#include "platform/base/text_util.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/sdk_files.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::sdk {

AttributionControls LocalAttribution::ControlsFromSettings() {
    const ServiceSettings settings(files::kAttribution);
    AttributionControls c;
    settings.Read("startDelaySeconds", c.startDelaySeconds);
    settings.Read("startFails", c.startFails);
    settings.Read("deferredDeepLink", c.deferredDeepLink);
    settings.Read("deferredDeepLinkDelaySeconds", c.deferredDeepLinkDelaySeconds);
    settings.Read("adId", c.adId);
    return c;
}

LocalAttribution::LocalAttribution() : LocalAttribution(ControlsFromSettings()) {}

LocalAttribution::LocalAttribution(AttributionControls controls)
    : LocalService(files::kAttributionRecord), controls_(std::move(controls)) {}

tasks::Task<> LocalAttribution::Start(const AttributionConfig& config,
                                      DeepLinkCallback deferredDeepLink) {
    // Recorded before the repeat check, so a refused start leaves its line in the record too.
    record_.Call("Start", {{"appToken", config.appToken},
                           {"environment", AttributionEnvironmentName(config.environment)},
                           {"logLevel", AttributionLogLevelName(config.logLevel)},
                           {"sendInBackground", config.sendInBackground},
                           {"launchDeferredDeeplink", config.launchDeferredDeeplink},
                           {"eventBuffering", config.eventBuffering},
                           {"needsCost", config.needsCost},
                           {"startManually", config.startManually}});
    tasks::TaskCompletionSource<> done;
    auto task = done.Task();
    if (starting_ || initialized_) {
        engine::Debug::LogWarning("LocalAttribution | started twice: the second start is refused");
        // The refusal also goes through Later, so the caller receives its task first and sees the
        // error there, like that of a failed start.
        Later(0, [done] {
            done.TrySetException(
                std::make_exception_ptr(AttributionException("the SDK was started already")));
        });
        return task;
    }
    // Set before the delay begins, so a second Start during the wait is refused as well. The
    // config is copied because the delayed step reads it after this call has returned.
    starting_ = true;
    config_ = config;
    Later(controls_.startDelaySeconds,
          [this, done, deferredDeepLink = std::move(deferredDeepLink)] {
              // Cleared on both outcomes. After a failure initialized_ stays false too, so Start
              // may be tried again; after a success initialized_ keeps refusing.
              starting_ = false;
              if (controls_.startFails) {
                  record_.Callback("OnStartFailed");
                  done.TrySetException(std::make_exception_ptr(
                      AttributionException("the local attribution SDK was told to fail")));
                  return;
              }
              initialized_ = true;
              // The id is stored before the task completes, so code that waits for the start can
              // read AdId() at once.
              adId_ = ResolveAdId();
              record_.Callback("OnStarted", {{"adId", adId_}});
              done.TrySetResult();
              const std::string link = controls_.deferredDeepLink;
              if (link.empty() || !config_.launchDeferredDeeplink || !deferredDeepLink) return;
              // This delay counts from the successful start, not from the call: a start delay of 2
              // and a link delay of 3 bring the link about 5 seconds after Start.
              Later(controls_.deferredDeepLinkDelaySeconds, [this, link, deferredDeepLink] {
                  record_.Callback("OnDeferredDeepLink", {{"link", link}});
                  deferredDeepLink(link);
              });
          });
    return task;
}

// Takes the first id it finds: the one in the controls, then the one kept on disk, then a new guid
// that is written for later runs.
std::string LocalAttribution::ResolveAdId() {
    if (!controls_.adId.empty()) return controls_.adId;
    const std::string path =
        Path::Combine(engine::Application::persistentDataPath(), files::kAttributionId);
    if (auto text = File::ReadAllText(path)) {
        // A file holding only white space counts as empty and gets replaced by a new id.
        const std::string kept(text::Trim(*text));
        if (!kept.empty()) return kept;
    }
    const std::string made = Guid::NewGuid().ToStringN();
    // A failed write is only logged. The new id still serves this run, but the next start finds no
    // file and makes a different one.
    if (!Directory::Create(Path::GetDirectoryName(path)) || !File::ReplaceAtomically(path, made))
        engine::Debug::LogWarning("LocalAttribution | the device id cannot be kept in '" + path +
                                  "': " + File::LastError());
    return made;
}

void LocalAttribution::OpenUrl(const std::string& url) {
    record_.Call("OpenUrl", {{"url", url}});
}

void LocalAttribution::OnPause() {
    record_.Call("OnPause");
    paused_ = true;
}

void LocalAttribution::OnResume() {
    record_.Call("OnResume");
    paused_ = false;
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    nlohmann::json args = {{"token", event.token}};
    // Currency is recorded only along with a revenue. The test is for presence, so a revenue of 0
    // is still written.
    if (event.revenue) {
        args["revenue"] = *event.revenue;
        args["currency"] = event.currency;
    }
    record_.Call("TrackEvent", std::move(args));
}

void LocalAttribution::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    record_.Call("TrackAdRevenue", {{"source", revenue.source},
                                    {"amount", revenue.amount},
                                    {"currency", revenue.currency},
                                    {"network", revenue.network},
                                    {"unit", revenue.unit},
                                    {"placement", revenue.placement}});
}

}  // namespace pev::sdk
