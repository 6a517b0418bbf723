#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_ui.h"
#include "boosters/i_gp_booster_base.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "startup/signals/gameplay_signals.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

class Popup;

// The bottom booster bar's tutorial steps. Buttons are numbered as their consumables:
// 1 undo, 2 magnet, 3 freeze, 4 mix.

void LogNoBoosterSignalBus();

// Switches the buttons that answer SignalEnableBoosterButton<T> on or off and ends.
template <class T>
class TutorialStepEnableBoosterButtonBase : public TutorialStepAbstract {
  public:
    bool enable = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override {
        FireEnable(references);
        co_return;
    }
    void CloseTutorialStep() override {}

  protected:
    void FireEnable(const std::shared_ptr<TutorialReferences>& references) const {
        if (references && references->signalBus) {
            references->signalBus->Fire(SignalEnableBoosterButton<T>{enable});
        } else {
            LogNoBoosterSignalBus();
        }
    }
};

// All four buttons.
class TutorialStepEnableAllBoosterButtons
    : public TutorialStepEnableBoosterButtonBase<IGPBoosterBase> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableAllBoosterButtons";
};

// The button of the booster numbered N (by its view on the bar).
BottomBoosterUI* BoosterButtonView(const std::shared_ptr<TutorialReferences>& references,
                                   int number);

// Switches one button on or off and lifts it out of the tutorial darkness either way.
template <class TController, int Number>
class TutorialStepEnableGPBoosterButton : public TutorialStepEnableBoosterButtonBase<TController> {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
};

void RestoreBoosterButtonColors(BottomBoosterUI* view);

template <class TController, int Number>
engine::Routine TutorialStepEnableGPBoosterButton<TController, Number>::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    this->FireEnable(references);
    RestoreBoosterButtonColors(BoosterButtonView(references, Number));
    co_return;
}

class TutorialStepEnableGPBooster1Button
    : public TutorialStepEnableGPBoosterButton<UndoController, 1> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableGPBooster1Button";
};
class TutorialStepEnableGPBooster2Button
    : public TutorialStepEnableGPBoosterButton<MagnetController, 2> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableGPBooster2Button";
};
class TutorialStepEnableGPBooster3Button
    : public TutorialStepEnableGPBoosterButton<FreezeController, 3> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableGPBooster3Button";
};
class TutorialStepEnableGPBooster4Button
    : public TutorialStepEnableGPBoosterButton<MixController, 4> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableGPBooster4Button";
};

// Shows (`enable`) or hides the free banner of one button in place of its count.
template <int Number>
class TutorialStepEnableFreeBannerGPBooster : public TutorialStepAbstract {
  public:
    bool enable = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override {
        if (BottomBoosterUI* view = BoosterButtonView(references, Number))
            view->EnableFreeBanner(enable);
        co_return;
    }
    void CloseTutorialStep() override {}
};

class TutorialStepEnableFreeBannerGPBooster1 : public TutorialStepEnableFreeBannerGPBooster<1> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableFreeBannerGPBooster1";
};
class TutorialStepEnableFreeBannerGPBooster2 : public TutorialStepEnableFreeBannerGPBooster<2> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableFreeBannerGPBooster2";
};
class TutorialStepEnableFreeBannerGPBooster3 : public TutorialStepEnableFreeBannerGPBooster<3> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableFreeBannerGPBooster3";
};
class TutorialStepEnableFreeBannerGPBooster4 : public TutorialStepEnableFreeBannerGPBooster<4> {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableFreeBannerGPBooster4";
};

// Opens `tutorialPopup` (with `popupContent` in its sub-container) and waits until the player
// uses any bottom booster, then closes it.
class TutorialStepPressBoosterButtonAndOpenPopup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepPressBoosterButtonAndOpenPopup";
    static constexpr const char* kNoSubContainerLog =
        "TutorialStepPressBoosterButtonAndOpenPopup | The popup has no sub-container; its "
        "content is not added.";

    engine::Ref<Popup> tutorialPopup;
    engine::Ref<const engine::ObjectTemplate> popupContent;
    bool openBackground = true;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

}  // namespace pev
