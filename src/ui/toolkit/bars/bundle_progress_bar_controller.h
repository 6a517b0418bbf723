#pragma once

#include <memory>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

class BundleDownloaderCollection;
namespace engine {
class Slider;
}

// Shows the content download's progress once per slow tick; 0 without a downloader.
class BundleProgressBarController : public SlowBehaviour {
  public:
    engine::Ref<engine::Slider> _slider;

  protected:
    void Start() override;
    void SlowLateTick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<BundleDownloaderCollection> bundleDownloader) {
        _bundleDownloader = bundleDownloader;
    }

    std::shared_ptr<BundleDownloaderCollection> _bundleDownloader;
};

}  // namespace pev
