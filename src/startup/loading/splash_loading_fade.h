#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"

namespace pev {

class CoreDataModel;

// The start-up overlay: fades out once per process, never while the player is on level 2;
// every other copy removes its object at once.
class SplashLoadingFade : public engine::Behaviour {
  public:
    static constexpr int kNoFadeLevel = 2;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr const char* kNoLoadingScreen =
        "SplashLoadingFade | No loading screen to fade; the overlay is removed at once.";

    // True when the process starts; cleared by the first overlay created.
    static inline bool firstTimeInit = true;

    engine::Ref<engine::CanvasGroup> loadingScreen;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&SplashLoadingFade::_coreDataModel))

    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
