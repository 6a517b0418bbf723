#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/engine/ref.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The base of a feature's element whose map button flies in before its popup may open.
// It notes whether the feature's main popup has opened in this map scene, so that a
// feature the player opened by hand does not fly in again.
class FeaturesWithFlyerSequenceElement : public NewSequenceElement, public di::IDisposable {
  public:
    // The asset name of the feature's main popup.
    virtual std::string PopupName() const = 0;
    void Dispose() override;

    bool IsPopupOpened() const { return isPopupOpened; }

    // The button whose fly-in the subclass plays.
    engine::Ref<MapButton> FeatureMapButton;

  protected:
    FeaturesWithFlyerSequenceElement(std::shared_ptr<PopupManager> popupManager,
                                     engine::Ref<MapButton> mapButton);

    // Unless the popup has opened: the button's in-out on a fresh completion source, waited
    // for when it played and `waitWhen()` then holds.
    tasks::FrameTask<> PlayMapButtonInOut(std::function<bool()> waitWhen);

    std::shared_ptr<PopupManager> _popupManager;
    // Set when the popup named PopupName() has opened; never cleared here.
    bool isPopupOpened = false;

  private:
    void OnPopupOpened(Popup* popup);

    Subscription popupOpenedSubscription_;
};

}  // namespace pev
