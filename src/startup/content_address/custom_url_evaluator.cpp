/*
 * Works out the remote content path from host, platform, app version and user kind, and rewrites
 * catalogue addresses that start with a marker so that they point there. The host has to be set
 * first, because constructing an evaluator or refreshing it computes the path from the host of
 * that moment. For test users a background probe then decides whether the test path stays or the
 * production path replaces it. The installed transform reads the path on each call, so a later
 * refresh takes effect without installing it again. The state is one process-wide struct behind a
 * mutex, shared by the static methods and all evaluators.
 */
#include "startup/content_address/custom_url_evaluator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/text_util.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/net/http_client.h"
#include "startup/version/version_helper.h"

namespace pev {
namespace {

// The mutex guards all the other fields. It is not recursive, so code holding it must not call
// accessors such as RemotePath or SetRemotePath, which lock it themselves.
struct PathState {
    std::mutex mutex;
    std::string hostRoot;
    std::string remotePath;
    bool isRemotePathAvailable = false;
    // Only the latest refresh may finish a probe, so a slow older probe cannot overwrite the
    // path that a newer refresh set.
    std::uint64_t probeGeneration = 0;
};

// Created on first use, which C++ makes thread-safe, so it works whichever thread or static
// initialiser comes first.
PathState& S() {
    static PathState state;
    return state;
}

// Two groups: the marker, its dot taken literally, then one or more further characters.
const std::regex& RemotePathRegex() {
    static const std::regex regex(R"((CustomUrlEvaluator\.RemotePath)(.+))");
    return regex;
}

void MarkAvailableAndLog() {
    std::string path;
    {
        // Flag and path are handled under one lock so the logged path is the one in force when the
        // flag was set. The copy lets the logging happen after the lock is released.
        std::lock_guard lock(S().mutex);
        S().isRemotePathAvailable = true;
        path = S().remotePath;
    }
    engine::Debug::Log(CustomUrlEvaluator::kRemotePathSetLog + path);
}

bool IsCurrentProbe(std::uint64_t generation) {
    std::lock_guard lock(S().mutex);
    return S().probeGeneration == generation;
}

// Keeps the client alive for the length of the request, whatever becomes of the evaluator.
tasks::Task<> ProbeTestContentAsync(std::string probeUrl, std::uint64_t generation) {
    auto http = std::make_shared<net::HttpClient>();
    bool available = false;
    try {
        auto request = http->HeadAsync(probeUrl, CustomUrlEvaluator::kProbeTimeoutSeconds);
        const net::HttpResponse response = co_await request;
        available = response.result == net::HttpResult::Success;
    } catch (...) {
        // A failed request reads as missing test content.
    }
    // The state may have moved on during the request, so an outdated probe leaves both the path
    // and the flag alone.
    if (!IsCurrentProbe(generation)) co_return;
    if (!available) {
        engine::Debug::Log(CustomUrlEvaluator::kTestBundleMissingLog);
        // The production path is stored before the flag is raised below, so code that waits for
        // the flag does not pick up the missing test path.
        CustomUrlEvaluator::SetRemotePath(CustomUrlEvaluator::GetUrl(false));
    }
    MarkAvailableAndLog();
}

// The host part of "scheme://host[:port][/...]".
std::string HostOf(const std::string& address) {
    const auto start = address.find("://");
    if (start == std::string::npos) return {};
    std::string rest = address.substr(start + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

// The IPv6 form is compared with its brackets because HostOf keeps them.
bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || text::EqualsIgnoreCase(host, "localhost") || host == "[::1]";
}

bool IsAcceptableHostRoot(const std::string& root) {
    if (text::StartsWith(root, "https://")) return !HostOf(root).empty();
    if (text::StartsWith(root, "http://")) return IsLoopbackHost(HostOf(root));
    // A folder on this machine: "file:///path" or "file://localhost/path".
    if (text::StartsWith(root, "file://")) {
        const std::string host = HostOf(root);
        return host.empty() || text::EqualsIgnoreCase(host, "localhost");
    }
    return false;
}

}  // namespace

CustomUrlEvaluator::CustomUrlEvaluator(std::shared_ptr<CoreDataModel> coreDataModel)
    : _coreDataModel(std::move(coreDataModel)) {
    RefreshRemotePath();
}

bool CustomUrlEvaluator::SetHostRootAddress(std::string rootAddress) {
    while (!rootAddress.empty() && rootAddress.back() == '/') rootAddress.pop_back();
    if (!rootAddress.empty() && !IsAcceptableHostRoot(rootAddress)) {
        engine::Debug::LogError(kBadHostError + rootAddress);
        return false;
    }
    // Only the host changes here. A remote path computed earlier stays in force until
    // RefreshRemotePath runs.
    std::lock_guard lock(S().mutex);
    S().hostRoot = std::move(rootAddress);
    return true;
}

void CustomUrlEvaluator::SetHostRootAddressFromEnvironment() {
    const char* value = std::getenv(kHostVariable);
    // An empty value is skipped because passing it on would clear the host.
    if (value != nullptr && *value != '\0') SetHostRootAddress(value);
}

std::string CustomUrlEvaluator::HostRootAddress() {
    std::lock_guard lock(S().mutex);
    return S().hostRoot;
}

std::string CustomUrlEvaluator::UrlBase() {
    // The stored root has no trailing slash, so joining it to the folder gives exactly one.
    return HostRootAddress() + kProductFolder;
}

std::string CustomUrlEvaluator::RemoteCatalogAddress() {
    if (HostRootAddress().empty()) return {};
    // Returns the marker instead of the real address, so the path is filled in by the transform
    // when the content system asks for the catalogue. SetInternalTransform must therefore have run
    // by then.
    return std::string(kRemotePathMarker) + "/" + CatalogName + ".json";
}

content::ContentSettings CustomUrlEvaluator::MakeContentSettings() {
    content::ContentSettings settings;
    settings.builtInFolder = engine::Resources::AssetsDirectory();
    // The host is read now, so a host set after this call does not reach these settings.
    settings.remoteCatalogAddress = RemoteCatalogAddress();
    return settings;
}

std::string CustomUrlEvaluator::RemotePath() {
    std::lock_guard lock(S().mutex);
    return S().remotePath;
}

void CustomUrlEvaluator::SetRemotePath(std::string remotePath) {
    std::lock_guard lock(S().mutex);
    S().remotePath = std::move(remotePath);
}

bool CustomUrlEvaluator::IsRemotePathAvailable() {
    std::lock_guard lock(S().mutex);
    return S().isRemotePathAvailable;
}

void CustomUrlEvaluator::RefreshRemotePath() {
    // The desktop renderer never emulates the mobile graphics device, so inside the editor
    // the catalogue addresses stay as built.
    if (engine::Application::isEditor()) {
        std::lock_guard lock(S().mutex);
        // No path is stored on this branch, so as long as it stays empty TransformInternalId
        // returns locations unchanged.
        S().isRemotePathAvailable = true;
        return;
    }
    SetRemotePath(GetUrl());
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(S().mutex);
        // Counted up for every kind of user, so a probe started for a test user can no longer
        // change the path after a refresh for an ordinary one.
        generation = ++S().probeGeneration;
    }
    if (!IsTestUserOrEditor()) {
        MarkAvailableAndLog();
        return;
    }
    // Until the probe ends, the test path is already in force. The probe asks for the catalogue's
    // hash file next to the catalogue itself, at the path just set.
    TaskExtensions::FireAndForget(
        ProbeTestContentAsync(RemotePath() + "/" + CatalogName + ".hash", generation));
}

std::string CustomUrlEvaluator::GetUrl(bool isTestUser, engine::RuntimePlatform platform) {
    std::string folder;
    switch (platform) {
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::Editor:
            folder = "Android";
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            folder = "IOS";
            break;
        case engine::RuntimePlatform::LinuxPlayer:
            // This desktop build publishes its content beside the mobile ones.
            folder = "Linux";
            break;
        default:
            // Throwing keeps an unknown platform from producing a path with an empty folder name.
            throw std::out_of_range("platform: no remote content folder for platform " +
                                    std::to_string(static_cast<int>(platform)));
    }
    // For a test user on an iPhone with version 1.2 the result is the host root followed by
    // "/Tolvane/IOS/1.2_Test".
    std::string path = UrlBase() + "/" + folder + "/" + VersionHelper::CurrentVersion();
    if (isTestUser) path += kTestSuffix;
    return path;
}

std::string CustomUrlEvaluator::GetUrl(bool isTestUser) {
    return GetUrl(isTestUser, engine::Application::platform());
}

std::string CustomUrlEvaluator::GetUrl() const {
    return GetUrl(IsTestUserOrEditor(), engine::Application::platform());
}

bool CustomUrlEvaluator::IsTestUserOrEditor() const {
    // Without a model the user counts as an ordinary one, unless this is the editor.
    return (_coreDataModel && _coreDataModel->IsTestUser()) || engine::Application::isEditor();
}

void CustomUrlEvaluator::SetInternalTransform() {
    auto system = content::IContentSystem::Instance();
    if (!system) {
        engine::Debug::LogError(kNoContentSystemError);
        return;
    }
    system->SetInternalIdTransform(
        [](const content::ResourceLocation& location) { return TransformInternalId(location); });
    engine::Debug::Log(kTransformInstalledLog);
}

std::string CustomUrlEvaluator::TransformInternalId(const content::ResourceLocation& location) {
    const std::string& id = location.InternalId;
    // Without this check the marker would be replaced by nothing, leaving an address such as
    // "/catalog_tolvane.json".
    if (RemotePath().empty()) return id;
    return TransformInternalId(id);
}

std::string CustomUrlEvaluator::TransformInternalId(const std::string& internalId) {
    // The marker has to be replaced first: the slash fix recognises an address by its UrlBase
    // start, which a marked id gains only through the replacement. A marker followed by "\a\b"
    // ends as the remote path followed by "/a/b".
    return FixRemotePathSlashes(TransformRemotePath(internalId));
}

std::string CustomUrlEvaluator::TransformRemotePath(const std::string& internalId) {
    // The regex search would also find the marker further inside an id, so this test limits the
    // rewrite to ids that begin with it.
    if (!text::StartsWith(internalId, kRemotePathMarker)) return internalId;
    std::smatch match;
    // A bare marker with nothing after it does not match and is returned as it is.
    if (!std::regex_search(internalId, match, RemotePathRegex())) return internalId;
    // Built by hand rather than by a replacement pattern, so that a '$' in the path is kept.
    return match.prefix().str() + RemotePath() + match[2].str() + match.suffix().str();
}

std::string CustomUrlEvaluator::FixRemotePathSlashes(const std::string& internalId) {
    // Other addresses, local paths among them, keep their backslashes.
    if (!text::StartsWith(internalId, UrlBase())) return internalId;
    std::string fixed = internalId;
    std::replace(fixed.begin(), fixed.end(), '\\', '/');
    return fixed;
}

void CustomUrlEvaluator::ResetForTesting() {
    std::lock_guard lock(S().mutex);
    S().hostRoot.clear();
    S().remotePath.clear();
    S().isRemotePathAvailable = false;
    // The counter is raised, not set back to zero, so a probe still running from before the reset
    // cannot match a number handed out later.
    ++S().probeGeneration;
}

}  // namespace pev
