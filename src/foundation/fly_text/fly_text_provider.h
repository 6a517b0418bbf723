#pragma once

#include <memory>
#include <string>

#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Transform;
}

class FlyText;

// Creates the fly texts: notices beside a button that pop up, shrink away and remove
// themselves. Each call makes an independent copy of the template.
class FlyTextProvider {
  public:
    static constexpr const char* kNoTemplate = "FlyTextProvider | No fly text template is set.";
    static constexpr const char* kNoPosition =
        "FlyTextProvider | No place was given for the fly text '{0}'.";
    static constexpr const char* kNoFlyText =
        "FlyTextProvider | The fly text template '{0}' has no FlyText component.";
    static constexpr const char* kNoLocalization =
        "FlyTextProvider | The fly text has no Localization to show '{0}'; it animates empty.";

    // `animationText` is the template object (an editor value the installer passes): the
    // root of a loaded template, or any object to copy.
    PEV_INJECT(FlyTextProvider, engine::Ref<engine::GameObject> animationText);

    // Copies the template under `position` through the container, shows the text of the
    // key `localization` on it and starts its animation; returns the copy at once while the
    // animation runs on. A missing template, place or FlyText is logged and makes nothing
    // (null); a copy without its Localization is warned about and still animates.
    FlyText* InstantiateAnimationText(engine::Transform* position, const std::string& localization,
                                      float scaleUpDuration, float scaleDownDuration,
                                      float scaleSize);
    // The same with `text` shown as it is (a number, say): it is never looked up as a key,
    // and the copy's Localization stays off so nothing refills it.
    FlyText* InstantiateAnimationPlainText(engine::Transform* position, const std::string& text,
                                           float scaleUpDuration, float scaleDownDuration,
                                           float scaleSize);

  private:
    friend struct di::InjectAccess;
    FlyText* Instantiate(engine::Transform* position, const std::string& text, bool isKey,
                         float scaleUpDuration, float scaleDownDuration, float scaleSize);
    PEV_INJECT_FIELDS(di::Field(&FlyTextProvider::_instantiator))

    engine::Ref<engine::GameObject> _animationText;
    std::shared_ptr<di::IInstantiator> _instantiator;
};

}  // namespace pev
