#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"

namespace pev {

class AudioController;

// The base of every button handler: it sits on its button's object, wires the click when it
// is created (the subclass's OnClickListener first, then the common click sound) and keeps
// both subscriptions for its own life. Sequence elements lock and unlock groups of buttons
// through TryActivateButton / TryDeActivateButton; a subclass may refuse the activation.
class AbstractButtonListener : public engine::Behaviour {
  public:
    static constexpr const char* kSoundDictionary = "UISounds";
    static constexpr const char* kButtonSound = "buttonSound";

    // The button set in data, else the button on this object (found once and kept).
    engine::Button* Button();
    bool GetInteractable();

    virtual void TryActivateButton();
    virtual void TryDeActivateButton();

    // Editor aid only: the built game lists no scenes.
    std::vector<std::string> Scenes() const { return {}; }

    engine::Ref<engine::Button> _button;

  protected:
    // Wires the click; a subclass that overrides it calls the base, or adds only its own
    // listener (AddClickListener) to make a silent button.
    void Awake() override;
    virtual void OnClickListener() = 0;

    void AddClickListener();
    void AddClickSound();

    std::shared_ptr<AudioController> _audioController;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&AbstractButtonListener::_audioController))

    Subscription clickSubscription_;
    Subscription soundSubscription_;
};

}  // namespace pev
