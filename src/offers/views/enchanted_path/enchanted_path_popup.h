#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "live_features/endless_treasure/data/endless_treasure_shift_animation_duration_helper.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"

namespace pev {

class EnchantedPathStepUIBase;

// The timings of the path's shift; the treasure's asset under the path's name.
class EnchantedPathShiftAnimationDurationHelper final
    : public EndlessTreasureShiftAnimationDurationHelper {
  public:
    static constexpr const char* kTypeName = "EnchantedPathShiftAnimationDurationHelper";
};

// The path popup: windows of consecutive steps from the current one, which shift by one each
// time a step is claimed or bought while the popup is shown.
class EnchantedPathPopupUI : public engine::Behaviour {
  public:
    struct EnchantedPathPopupModel {
        EnchantedPathOfferType EnchantedPathStepType = EnchantedPathOfferType::Free;
        engine::Ref<engine::ObjectTemplate> PopupObject;
    };

    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::GameObject> enchantedPathPopupCloseButtonObject;
    engine::Ref<engine::Transform> StepGroupTransform;
    // The windows' anchors in order; the one after the last is where a new window enters.
    std::vector<engine::Ref<engine::Transform>> StepTransformList;
    std::vector<EnchantedPathPopupModel> treasurePopupModelList;

    void Construct(di::Optional<OfferSystemController> offerSystemController,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   di::Optional<EnchantedPathDataConverter> enchantedPathDataConverter,
                   di::Optional<EnchantedPathController> enchantedPathController,
                   di::Optional<EnchantedPathDataModel> enchantedPathDataModel);

    const std::vector<engine::Color>& BgColorsList() const;
    // The Free template for Free, the IAP one for any other type; null (logged) when the
    // list lacks it.
    const engine::ObjectTemplate* GetCorrectPopup(EnchantedPathOfferType type) const;
    void InitTreasurePopupModelDictionary();
    void ControlCloseButtonState();
    void SetHeaderAndSloganLocalization();
    // A claim heard during a shift runs after it, so the windows follow every step.
    void ShiftTreasure();
    bool IsShifting() const { return pendingShifts_ > 0; }

    virtual void InitEndlessTreasurePopupUI() = 0;
    virtual engine::Routine ShiftTreasureRoutine() = 0;
    virtual EnchantedPathStepUIBase* InstantiateNewStep() = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // A window made through the instantiator under the step group at anchor `place`, set up
    // for step `stepOrder` with colour `colour`; null (logged) when it cannot be.
    EnchantedPathStepUIBase* CreateStepView(std::int32_t stepOrder, std::size_t place,
                                            std::size_t colour);
    engine::Transform* Anchor(std::size_t index) const;
    const engine::Color* Colour(std::size_t index) const;

    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<EnchantedPathDataConverter> _enchantedPathDataConverter;
    std::shared_ptr<EnchantedPathController> _enchantedPathController;
    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
    std::map<EnchantedPathOfferType, engine::Ref<engine::ObjectTemplate>>
        _treasurePopupModelDictionary;

  private:
    void ListenForClaims();
    engine::Routine RunShifts();

    int pendingShifts_ = 0;
    bool listening_ = false;
    Subscription claimed_;
};

// Three windows: the taken one claims and shrinks away, the next unlocks, the others slide
// one place on and a new one grows in at the far end.
class EnchantedPathThreeLayoutPopupUI final : public EnchantedPathPopupUI {
  public:
    static constexpr const char* kTypeName = "EnchantedPathThreeLayoutPopupUI";
    static constexpr std::size_t kWindows = 3;

    std::vector<engine::Ref<EnchantedPathStepUIBase>> stepUIBaseList;
    engine::Ref<EnchantedPathShiftAnimationDurationHelper> durationHelper;

    void InitEndlessTreasurePopupUI() override;
    engine::Routine ShiftTreasureRoutine() override;
    EnchantedPathStepUIBase* InstantiateNewStep() override;

  private:
    const EndlessTreasureShiftAnimationDurationHelper& Durations() const;

    // The step of the first window; one on after each shift.
    std::int32_t firstStep_ = 0;
    EnchantedPathShiftAnimationDurationHelper defaults_;
};

}  // namespace pev
