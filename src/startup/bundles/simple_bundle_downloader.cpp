/*
 * Passes the callback to the base class and keeps its own copy of the keys for GetAssetKeys.
 */
#include "startup/bundles/simple_bundle_downloader.h"

#include <utility>

namespace pev {

SimpleBundleDownloader::SimpleBundleDownloader(std::vector<std::string> assetKeys,
                                               DownloadCallback onDownloadCallback)
    : BundleDownloaderBase(std::move(onDownloadCallback)), _assetKeys(std::move(assetKeys)) {}

}  // namespace pev
