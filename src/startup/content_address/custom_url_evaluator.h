#pragma once

#include <memory>
#include <string>

#include "platform/content/content_system.h"
#include "platform/content/resource_location.h"
#include "platform/di/injection.h"
#include "platform/engine/application.h"

namespace pev {

class CoreDataModel;

// Where remote content comes from: the remote content path of this build (platform, app
// version, test or production content) and the rewrite of catalogue addresses to it. The
// path state is shared by the whole process; it is written on the main thread and read by
// the content system's workers through the address transform, so it sits behind a lock.
class CustomUrlEvaluator {
  public:
    // The product folder on the content host, after the host's root address.
    static constexpr const char* kProductFolder = "/Tolvane";
    static constexpr const char* CatalogName = "catalog_tolvane";
    // Content built for remote loading starts its addresses with this marker.
    static constexpr const char* kRemotePathMarker = "CustomUrlEvaluator.RemotePath";
    static constexpr const char* kTestSuffix = "_Test";
    static constexpr double kProbeTimeoutSeconds = 10;

    static constexpr const char* kTransformInstalledLog =
        "CustomUrlEvaluator | Internal id transform installed.";
    static constexpr const char* kNoContentSystemError =
        "CustomUrlEvaluator | No content system to install the internal id transform on.";
    static constexpr const char* kTestBundleMissingLog =
        "Test bundle isn't available, use production bundle instead.";
    static constexpr const char* kRemotePathSetLog = "Remote path set: ";
    static constexpr const char* kBadHostError =
        "CustomUrlEvaluator | The content host must be an https address (http and file only on "
        "this machine); ignored: ";

    // Computes the remote path at once (and, for test users, starts the probe).
    PEV_INJECT(CustomUrlEvaluator, std::shared_ptr<CoreDataModel> coreDataModel);

    // The root address of the content host, a setting of the build: https, or http and
    // file:// on this machine (the local content server of tools/). Empty (the default)
    // means no remote content: the built-in content of the assets folder serves alone. A
    // trailing slash is dropped. False, with a logged error, when refused.
    static bool SetHostRootAddress(std::string rootAddress);
    // The environment variable that points a build at another content host (a tester's
    // local content server); the same rules as SetHostRootAddress.
    static constexpr const char* kHostVariable = "PEVRONA_CONTENT_URL";
    // Takes the host from kHostVariable when it is set and not empty; a refused address is
    // logged and leaves the host as it was.
    static void SetHostRootAddressFromEnvironment();
    static std::string HostRootAddress();
    // The product folder on the host: the root address followed by "/Tolvane".
    static std::string UrlBase();
    // The downloaded catalogue as the content system should ask for it (the marker, then
    // "/catalog_tolvane.json"); empty while no host is set.
    static std::string RemoteCatalogAddress();
    // Content settings for this app: the engine's assets folder as the built-in content and
    // the remote catalogue above.
    static content::ContentSettings MakeContentSettings();

    // The remote content path in force; empty until first computed.
    static std::string RemotePath();
    static void SetRemotePath(std::string remotePath);
    // True once the remote path is final for this run; never goes back to false.
    static bool IsRemotePathAvailable();

    // Recomputes the remote path; for test users probes the test content (the QA panel calls
    // this after switching the test-user flag).
    void RefreshRemotePath();

    // The remote content path for a user kind and a platform: UrlBase, the platform folder
    // and the app version, with "_Test" for test users. Throws std::out_of_range for a
    // platform without a content folder.
    static std::string GetUrl(bool isTestUser, engine::RuntimePlatform platform);
    static std::string GetUrl(bool isTestUser);
    std::string GetUrl() const;
    bool IsTestUserOrEditor() const;

    // The start-up hook after the code is loaded: installs TransformInternalId on the
    // content system and logs it.
    static void SetInternalTransform();
    // The address the content system uses for a location; unchanged while no remote path is
    // set.
    static std::string TransformInternalId(const content::ResourceLocation& location);
    static std::string TransformInternalId(const std::string& internalId);
    // Marker at the start, followed by something: the marker becomes the remote path.
    static std::string TransformRemotePath(const std::string& internalId);
    // An address on the content host gets forward slashes only.
    static std::string FixRemotePathSlashes(const std::string& internalId);

    // Forgets the path, its availability and the host setting (tests; a fresh process starts
    // so).
    static void ResetForTesting();

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
