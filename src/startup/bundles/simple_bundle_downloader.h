#pragma once

#include <string>
#include <vector>

#include "startup/bundles/bundle_downloader_base.h"

namespace pev {

// A downloader of a fixed list of keys.
class SimpleBundleDownloader : public BundleDownloaderBase {
  public:
    SimpleBundleDownloader(std::vector<std::string> assetKeys,
                           DownloadCallback onDownloadCallback = {});

  protected:
    std::vector<std::string> GetAssetKeys() override { return _assetKeys; }

  private:
    std::vector<std::string> _assetKeys;
};

}  // namespace pev
