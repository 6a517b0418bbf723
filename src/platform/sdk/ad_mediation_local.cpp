/*
 * Plays the mediation SDK on the desktop: load, show and banner calls are recorded, then answered
 * later through timers as the controls dictate. units_ holds attempts, generation and readiness
 * per format and unit, while banners_ holds the banners that currently exist. A load stamps its
 * unit with a fresh generation, and its timer answers only if that stamp still stands. A
 * full-screen show needs a ready ad, uses it up and keeps other shows out until FinishShow.
 * Callbacks go to the record first and to the subscribers second.
 */
#include "platform/sdk/ad_mediation_local.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/screen.h"
#include "platform/sdk/sdk_files.h"

namespace pev::sdk {
namespace {

constexpr const char* kLog = "LocalAdMediation | ";

const char* CallbackPrefix(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "OnInterstitial";
        case AdFormat::Rewarded:
            return "OnRewardedAd";
        case AdFormat::Banner:
            return "OnBannerAd";
    }
    return "On";
}

// Compares against AdFormatName itself, so parsing and printing share one spelling. The match is
// exact: "Banner" with a capital gives nullopt.
std::optional<AdFormat> FormatFromName(const std::string& name) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        if (name == AdFormatName(f)) return f;
    return std::nullopt;
}

// A "fill" setting: a boolean, or a list of "fill" and "fail" per attempt. False when it is
// neither (the caller warns); `out` then keeps its value.
bool ReadAdFill(const nlohmann::json& value, std::vector<bool>& out) {
    if (value.is_boolean()) {
        out = {value.get<bool>()};
        return true;
    }
    if (!value.is_array() || value.empty()) return false;
    // Entries gather in a local list first, so a bad word halfway through leaves `out` untouched.
    std::vector<bool> attempts;
    for (const auto& w : value) {
        if (!w.is_string() || (w != "fill" && w != "fail")) return false;
        attempts.push_back(w == "fill");
    }
    out = std::move(attempts);
    return true;
}

// Writes the code both ways: NoFill becomes "NoFill" with codeValue 204.
nlohmann::json ErrorJson(const AdErrorInfo& error) {
    return {{"code", AdErrorCodeName(error.code)},
            {"codeValue", static_cast<int>(error.code)},
            {"message", error.message}};
}

}  // namespace

// nlohmann::json turns a braced list of pairs that each start with a string into an object, so
// this yields one object with these keys, not nested arrays.
nlohmann::json AdInfoJson(const AdInfo& info) {
    return {{"adUnitId", info.adUnitIdentifier}, {"adFormat", info.adFormat},
            {"networkName", info.networkName},   {"networkPlacement", info.networkPlacement},
            {"placement", info.placement},       {"creativeId", info.creativeIdentifier},
            {"revenue", info.revenue},           {"waterfall", info.waterfallName}};
}

// Builds the controls in layers: the struct defaults, then the common "fill" and "displayFails",
// then each format's own object. With "fill": false and "rewarded": {"fill": ["fail", "fill"]},
// interstitials and banners never fill, while a rewarded unit fails its first load and fills from
// the second on.
AdMediationControls LocalAdMediation::ControlsFromSettings() {
    const ServiceSettings settings(files::kAdMediation);
    AdMediationControls c;
    AdFormatAnswer every;
    if (const auto* fill = settings.Find("fill"); fill && !ReadAdFill(*fill, every.fill))
        settings.Warn("fill",
                      "is neither a boolean nor a list of \"fill\" and \"fail\": default kept");
    settings.Read("displayFails", every.displayFails);
    // Has to come before the loop, since it overwrites the answers of all three formats.
    c.AnswerEveryFormat(every);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        const std::string key = AdFormatName(f);
        const auto* own = settings.Find(key);
        if (!own) continue;
        if (!own->is_object()) {
            settings.Warn(key, "is not an object of \"fill\" and \"displayFails\": ignored");
            continue;
        }
        // Already holds the common values, so a missing or malformed key in the format's object
        // leaves those in force.
        AdFormatAnswer& answer = c.Answer(f);
        if (const auto it = own->find("fill"); it != own->end() && !ReadAdFill(*it, answer.fill))
            settings.Warn(key,
                          "has a \"fill\" that is neither a boolean nor a list of \"fill\" "
                          "and \"fail\": the common one kept");
        if (const auto it = own->find("displayFails"); it != own->end()) {
            if (it->is_boolean())
                answer.displayFails = it->get<bool>();
            else
                settings.Warn(key,
                              "has a \"displayFails\" that is not a boolean: the common one kept");
        }
    }
    settings.Read("loadDelaySeconds", c.loadDelaySeconds);
    settings.Read("watchSeconds", c.watchSeconds);
    std::string reward = "beforeHidden";
    settings.Read("reward", reward);
    if (reward == "beforeHidden") {
        c.reward = RewardTiming::BeforeHidden;
    } else if (reward == "afterHidden") {
        c.reward = RewardTiming::AfterHidden;
    } else if (reward == "never") {
        c.reward = RewardTiming::Never;
    } else {
        // c.reward still holds its initial BeforeHidden here.
        settings.Warn("reward",
                      "is not \"beforeHidden\", \"afterHidden\" or \"never\": default kept");
    }
    settings.Read("revenue", c.revenue);
    settings.Read("countryCode", c.countryCode);
    std::vector<std::string> expire;
    settings.Read("expireLoaded", expire);
    // The target is a set, so a format listed twice counts once.
    for (const auto& name : expire) {
        if (auto f = FormatFromName(name)) {
            c.expireLoaded.insert(*f);
        } else {
            settings.Warn("expireLoaded", "names no format '" + name + "': left out");
        }
    }
    settings.Read("bannerRefreshSeconds", c.bannerRefreshSeconds);
    settings.Read("initializeDelaySeconds", c.initializeDelaySeconds);
    settings.Read("networkName", c.networkName);
    settings.Read("adPlatform", c.adPlatform);
    settings.Read("adRevenueSource", c.adRevenueSource);
    return c;
}

// Settings are read once, at construction; later changes go through Controls().
LocalAdMediation::LocalAdMediation() : LocalAdMediation(ControlsFromSettings()) {}

LocalAdMediation::LocalAdMediation(AdMediationControls controls)
    : LocalService(files::kAdMediationRecord), controls_(std::move(controls)) {}

std::string LocalAdMediation::CallbackName(AdFormat format, const char* event) {
    return std::string(CallbackPrefix(format)) + event;
}

void LocalAdMediation::SetSdkKey(const std::string& sdkKey) {
    record_.Call("SetSdkKey", {{"sdkKey", sdkKey}});
    sdkKey_ = sdkKey;
}

// A missing key draws a warning but does not stop the start. Repeated calls are recorded, yet only
// the first schedules the callback.
void LocalAdMediation::InitializeSdk() {
    record_.Call("InitializeSdk");
    if (sdkKey_.empty()) engine::Debug::LogWarning(std::string(kLog) + "initialised without a key");
    if (initializing_ || initialized_) return;
    // Set now and not in the timer, so a second call during the delay cannot queue a second
    // OnSdkInitialized.
    initializing_ = true;
    Later(controls_.initializeDelaySeconds, [this] {
        // Set before the callback, so a handler that asks IsInitialized() already gets true.
        initialized_ = true;
        const AdSdkConfiguration configuration = SdkConfiguration();
        record_.Callback("OnSdkInitialized", {{"countryCode", configuration.countryCode}});
        sdkInitialized_.Invoke(configuration);
    });
}

// Answers from the controls, even before initialisation has finished.
AdSdkConfiguration LocalAdMediation::SdkConfiguration() const {
    return {controls_.countryCode};
}

// Creates the unit on first use. The format is part of the key, so one id used under two formats
// keeps separate state. Entries are never erased and std::map keeps references valid across
// insertions, so the result can be held while handlers run.
LocalAdMediation::Unit& LocalAdMediation::UnitOf(AdFormat format, const std::string& adUnitId) {
    return units_[{static_cast<int>(format), adUnitId}];
}

// Lookup for the readiness queries: an unknown unit gives null and, unlike with UnitOf, adds no
// entry.
const LocalAdMediation::Unit* LocalAdMediation::FindUnit(AdFormat format,
                                                         const std::string& adUnitId) const {
    const auto it = units_.find({static_cast<int>(format), adUnitId});
    return it == units_.end() ? nullptr : &it->second;
}

// Takes the next scripted answer and advances the unit's attempt count, so it must run once per
// load. With {false, true}, attempt 0 fails, attempt 1 fills, and attempt 2 is clamped to index 1
// and fills too. The empty check also keeps size() - 1 from wrapping around.
bool LocalAdMediation::NextFill(AdFormat format, Unit& unit) {
    const auto& fill = controls_.Answer(format).fill;
    const int attempt = unit.attempts++;
    if (fill.empty()) return true;
    return fill[std::min<std::size_t>(static_cast<std::size_t>(attempt), fill.size() - 1)];
}

AdInfo LocalAdMediation::InfoFor(AdFormat format, const std::string& adUnitId,
                                 const std::string& placement, const Unit& unit) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = AdFormatLabel(format);
    info.networkName = controls_.networkName;
    info.networkPlacement = "local-" + std::string(AdFormatName(format));
    info.placement = placement;
    // Generations come from one counter shared by all units, so two loads never report the same
    // creative.
    info.creativeIdentifier = fmt::format("local-creative-{}", unit.generation);
    info.revenue = controls_.revenue;
    info.waterfallName = "Default Waterfall";
    return info;
}

// Records before invoking, so calls a handler makes in response land in the record after the
// callback that caused them.
void LocalAdMediation::RaiseInfo(AdFormat format, const char* event, Event<const AdInfo&>& e,
                                 const AdInfo& info) {
    record_.Callback(CallbackName(format, event), AdInfoJson(info));
    e.Invoke(info);
}

void LocalAdMediation::RaiseError(AdFormat format, const std::string& adUnitId,
                                  const AdErrorInfo& error) {
    record_.Callback(CallbackName(format, "LoadFailed"),
                     {{"adUnitId", adUnitId}, {"error", ErrorJson(error)}});
    Of(format).loadFailed.Invoke(adUnitId, error);
}

void LocalAdMediation::RaiseDisplayFailed(AdFormat format, const AdErrorInfo& error,
                                          const AdInfo& info) {
    auto args = AdInfoJson(info);
    args["error"] = ErrorJson(error);
    record_.Callback(CallbackName(format, "DisplayFailed"), std::move(args));
    Of(format).displayFailed.Invoke(error, info);
}

// Shared path of interstitial and rewarded loads. The fill answer is drawn now, so even a load
// whose answer is later dropped uses up an entry: with {false, true}, two loads in quick
// succession consume both, and only the second one's fill is reported.
void LocalAdMediation::Load(AdFormat format, const std::string& adUnitId, const char* method) {
    record_.Call(method, {{"adUnitId", adUnitId}});
    Unit& unit = UnitOf(format, adUnitId);
    // Readiness is left alone here, so an ad loaded earlier can still be shown until the new
    // answer arrives.
    unit.generation = ++nextGeneration_;
    const bool filled = NextFill(format, unit);
    const std::uint64_t generation = unit.generation;
    Later(controls_.loadDelaySeconds, [this, format, adUnitId, generation, filled] {
        Unit& u = UnitOf(format, adUnitId);
        if (u.generation != generation) return;  // a newer load answers instead
        if (!filled) {
            // A failed reload also takes away an ad that was ready before.
            u.ready = false;
            RaiseError(format, adUnitId, {AdErrorCode::NoFill, "No fill"});
            return;
        }
        // An expiring format still raises Loaded, but a show after it ends in
        // FullscreenAdNotReady.
        u.ready = controls_.expireLoaded.count(format) == 0;
        RaiseInfo(format, "Loaded", Of(format).loaded, InfoFor(format, adUnitId, "", u));
    });
}

// The first matching obstacle gives the error: another ad on screen, no ready ad, then the
// scripted display failure. Only the last of these uses up the loaded ad. A unit that was never
// loaded gets a fresh entry from UnitOf and so counts as not ready.
void LocalAdMediation::Show(AdFormat format, const std::string& adUnitId,
                            const std::string& placement, const char* method) {
    record_.Call(method, {{"adUnitId", adUnitId}, {"placement", placement}});
    Unit& unit = UnitOf(format, adUnitId);
    // Copied into the timers below, so Displayed, RevenuePaid and Hidden carry the same creative
    // even if the unit is reloaded during the show.
    AdInfo info = InfoFor(format, adUnitId, placement, unit);
    AdErrorInfo error;
    if (fullscreenShowing_) {
        error = {AdErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing"};
    } else if (!unit.ready) {
        error = {AdErrorCode::FullscreenAdNotReady, "The ad is not ready"};
    } else if (controls_.Answer(format).displayFails) {
        unit.ready = false;
        error = {AdErrorCode::AdDisplayFailed, "The ad failed to display"};
    }
    // Unspecified, the default code of AdErrorInfo, stands for "no error" here.
    if (error.code != AdErrorCode::Unspecified) {
        engine::Debug::Log(std::string(kLog) + method + " " + adUnitId + ": " +
                           AdErrorCodeName(error.code));
        // Goes through Later even with no delay, because the interface promises that no callback
        // runs inside the call that caused it.
        Later(0, [this, format, error, info] { RaiseDisplayFailed(format, error, info); });
        return;
    }
    // State changes at once, ahead of Displayed, so a second show right after this one gets
    // FullscreenAdAlreadyShowing. The flag covers interstitial and rewarded ads together.
    unit.ready = false;
    ++unit.impressions;
    fullscreenShowing_ = true;
    Later(0, [this, format, info] {
        RaiseInfo(format, "Displayed", Of(format).displayed, info);
        RaiseInfo(format, "RevenuePaid", Of(format).revenuePaid, info);
    });
    Later(controls_.watchSeconds, [this, format, info] { FinishShow(format, info); });
}

void LocalAdMediation::FinishShow(AdFormat format, AdInfo info) {
    // Cleared before any callback, so a handler of the reward or of Hidden can start the next
    // full-screen ad straight away.
    fullscreenShowing_ = false;
    const bool rewarded = format == AdFormat::Rewarded;
    const AdReward reward{"Reward", 1};
    // BeforeHidden records OnRewardedAdReceivedReward and then OnRewardedAdHidden, AfterHidden
    // swaps the two, and Never leaves only the second. Capturing by reference works because grant
    // runs only within this call.
    auto grant = [this, &reward, &info] {
        record_.Callback(CallbackName(AdFormat::Rewarded, "ReceivedReward"),
                         {{"adUnitId", info.adUnitIdentifier},
                          {"placement", info.placement},
                          {"label", reward.label},
                          {"amount", reward.amount}});
        receivedReward_.Invoke(reward, info);
    };
    if (rewarded && controls_.reward == RewardTiming::BeforeHidden) grant();
    RaiseInfo(format, "Hidden", Of(format).hidden, info);
    if (rewarded && controls_.reward == RewardTiming::AfterHidden) grant();
}

void LocalAdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId, "LoadInterstitial");
}

bool LocalAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Interstitial, adUnitId);
    return unit && unit->ready;
}

void LocalAdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnitId, placement, "ShowInterstitial");
}

void LocalAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId, "LoadRewardedAd");
}

bool LocalAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Rewarded, adUnitId);
    return unit && unit->ready;
}

void LocalAdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnitId, placement, "ShowRewardedAd");
}

// Raises no callback and leaves generations alone, so a load still in flight will answer as usual.
void LocalAdMediation::ExpireLoaded(AdFormat format) {
    for (auto& [key, unit] : units_)
        if (key.first == static_cast<int>(format)) unit.ready = false;
    // Banners keep their loaded state in banners_, not in Unit::ready. With it cleared, ShowBanner
    // pays no impression until another load fills.
    if (format == AdFormat::Banner)
        for (auto& [unit, banner] : banners_) banner.loaded = false;
}

// Warns on a miss, so a banner call for an unknown unit is recorded and then does nothing. The
// pointer holds only until the banner is destroyed.
LocalAdMediation::Banner* LocalAdMediation::FindBanner(const std::string& adUnitId) {
    const auto it = banners_.find(adUnitId);
    if (it != banners_.end()) return &it->second;
    engine::Debug::LogWarning(std::string(kLog) + "no banner was created for unit " + adUnitId);
    return nullptr;
}

bool LocalAdMediation::BannerExists(const std::string& adUnitId) const {
    return banners_.count(adUnitId) != 0;
}

bool LocalAdMediation::IsBannerShown(const std::string& adUnitId) const {
    const auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown;
}

void LocalAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    record_.Call(
        "CreateBanner",
        {{"adUnitId", adUnitId},
         {"position", position == BannerPosition::BottomCenter ? "bottomCenter" : "topCenter"}});
    // The existing banner keeps its position and state, and no new load starts.
    if (banners_.count(adUnitId) != 0) {
        engine::Debug::LogWarning(std::string(kLog) + "the banner of unit " + adUnitId +
                                  " exists already");
        return;
    }
    // The entry must exist before the load answers, as FinishBannerLoad drops answers for units
    // without a banner.
    banners_[adUnitId].position = position;
    StartBannerLoad(adUnitId);
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& adUnitId, const AdColor& color) {
    record_.Call("SetBannerBackgroundColor",
                 {{"adUnitId", adUnitId}, {"color", {color.r, color.g, color.b, color.a}}});
    if (Banner* banner = FindBanner(adUnitId)) banner->color = color;
}

// Each filled load pays at most one impression, once the banner is both loaded and shown. This
// handles the load that came first; FinishBannerLoad handles the banner that was already showing.
// Hiding and showing again pays nothing until a new fill resets impressionCounted.
void LocalAdMediation::ShowBanner(const std::string& adUnitId) {
    record_.Call("ShowBanner", {{"adUnitId", adUnitId}});
    Banner* banner = FindBanner(adUnitId);
    if (!banner || banner->shown) return;
    banner->shown = true;
    if (banner->loaded && !banner->impressionCounted) BannerImpression(adUnitId);
}

void LocalAdMediation::HideBanner(const std::string& adUnitId) {
    record_.Call("HideBanner", {{"adUnitId", adUnitId}});
    if (Banner* banner = FindBanner(adUnitId)) banner->shown = false;
}

void LocalAdMediation::DestroyBanner(const std::string& adUnitId) {
    record_.Call("DestroyBanner", {{"adUnitId", adUnitId}});
    if (!FindBanner(adUnitId)) return;
    // Only the banner goes. Its Unit keeps the attempt count, so a banner created again continues
    // in the fill list where the old one stopped.
    banners_.erase(adUnitId);
    UnitOf(AdFormat::Banner, adUnitId).generation = ++nextGeneration_;  // drops its answers
}

void LocalAdMediation::LoadBanner(const std::string& adUnitId) {
    record_.Call("LoadBanner", {{"adUnitId", adUnitId}});
    // The new generation also voids a waiting refresh timer, so the refresh period starts over
    // from this load's answer.
    if (FindBanner(adUnitId)) StartBannerLoad(adUnitId);
}

void LocalAdMediation::StopBannerAutoRefresh(const std::string& adUnitId) {
    record_.Call("StopBannerAutoRefresh", {{"adUnitId", adUnitId}});
    // Cancels nothing: a load in flight still answers, and a waiting refresh timer checks this
    // flag when it fires. Only a newly created banner starts with it true.
    if (Banner* banner = FindBanner(adUnitId)) banner->autoRefresh = false;
}

void LocalAdMediation::StartBannerLoad(const std::string& adUnitId) {
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    unit.generation = ++nextGeneration_;
    const bool filled = NextFill(AdFormat::Banner, unit);
    const std::uint64_t generation = unit.generation;
    Later(controls_.loadDelaySeconds,
          [this, adUnitId, generation, filled] { FinishBannerLoad(adUnitId, generation, filled); });
}

// Answers one banner load and queues the next refresh from the time of the answer. With the
// default delays, a load begun at 0 s answers at 0.5 s, the refresh begins at 30.5 s and answers
// at 31 s.
void LocalAdMediation::FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation,
                                        bool filled) {
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    const auto it = banners_.find(adUnitId);
    // Drops the answer if a newer load took over or the banner is gone.
    if (unit.generation != generation || it == banners_.end()) return;
    Banner& banner = it->second;
    if (filled) {
        banner.loaded = controls_.expireLoaded.count(AdFormat::Banner) == 0;
        banner.impressionCounted = false;
        RaiseInfo(AdFormat::Banner, "Loaded", Of(AdFormat::Banner).loaded,
                  InfoFor(AdFormat::Banner, adUnitId, "", unit));
    } else {
        // loaded and impressionCounted keep their values, so an ad from an earlier fill still
        // counts as loaded. Automatic refresh goes on after a failure too.
        RaiseError(AdFormat::Banner, adUnitId, {AdErrorCode::NoFill, "No fill"});
    }
    // A handler may have destroyed or reloaded the banner meanwhile.
    const auto again = banners_.find(adUnitId);
    if (again == banners_.end() || unit.generation != generation) return;
    if (again->second.shown && again->second.loaded && !again->second.impressionCounted) {
        again->second.impressionCounted = true;
        RaiseInfo(AdFormat::Banner, "RevenuePaid", Of(AdFormat::Banner).revenuePaid,
                  InfoFor(AdFormat::Banner, adUnitId, "", unit));
    }
    if (!again->second.autoRefresh) return;
    // A timer that fires after a destroy, a stop or a newer load does nothing, which keeps refresh
    // chains from piling up on one banner.
    Later(controls_.bannerRefreshSeconds, [this, adUnitId, generation] {
        const auto b = banners_.find(adUnitId);
        if (b == banners_.end() || !b->second.autoRefresh) return;
        if (UnitOf(AdFormat::Banner, adUnitId).generation != generation) return;
        StartBannerLoad(adUnitId);
    });
}

// The banner must exist, since operator[] would otherwise create one. It is marked as counted
// right away, so a hide and show before the timer fires cannot queue a second payment.
void LocalAdMediation::BannerImpression(const std::string& adUnitId) {
    banners_[adUnitId].impressionCounted = true;
    const AdInfo info = InfoFor(AdFormat::Banner, adUnitId, "", UnitOf(AdFormat::Banner, adUnitId));
    Later(0, [this, adUnitId, info] {
        if (banners_.count(adUnitId) == 0) return;
        RaiseInfo(AdFormat::Banner, "RevenuePaid", Of(AdFormat::Banner).revenuePaid, info);
    });
}

// A negative width means the full screen: 1080 pixels at 480 dpi are 1080 / 3 = 360 points, giving
// 50. From 728 points on the height is 90.
float LocalAdMediation::GetAdaptiveBannerHeight(float width) const {
    const float points = width >= 0 ? width : engine::Screen::width() / GetScreenDensity();
    return points >= 728 ? 90.0f : 50.0f;
}

// A density-independent point is one pixel at 160 dpi, so 320 dpi gives 2. An unknown dpi of 0
// falls back to 1, which also keeps the division in GetAdaptiveBannerHeight off zero.
float LocalAdMediation::GetScreenDensity() const {
    const float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}

void LocalAdMediation::SetMuted(bool muted) {
    record_.Call("SetMuted", {{"muted", muted}});
    muted_ = muted;
}

}  // namespace pev::sdk
