#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/fly_text/fly_text_provider.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"

namespace pev {

class PiggyBankCellView;

// One cell of the strip: its step (1-based) and whether it plays its unlock at the next
// refresh.
class PiggyBankCellData {
  public:
    std::int32_t Index = 0;
    bool IsOpened = false;
};

// The step strip: a horizontal row of one cell per step under `_content`, laid out from its
// leading edge, the current step 300 units in from the start. A claim marks the new current
// cell for its unlock and glides the strip to it.
class PiggyBankScrollerController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankScrollerController";
    static constexpr float kLeadIn = 300.0f;
    static constexpr float kJumpDuration = 0.8f;

    engine::Ref<engine::RectTransform> _content;
    engine::Ref<const engine::ObjectTemplate> _piggyBankCellViewPrefab;
    float _piggyBankCellViewWidth = 200.0f;

    void SetUI();
    void RefreshCellViewsForLockAnimation();
    void JumpScrollerAnimation();
    std::int32_t GetNumberOfCells() const { return static_cast<std::int32_t>(_data.size()); }
    float GetCellViewSize(std::int32_t) const { return _piggyBankCellViewWidth; }
    PiggyBankCellView* GetCellView(std::int32_t dataIndex);
    // Where the content stands: the leading edge of the cell at the strip's start.
    float ScrollPosition() const;
    const std::vector<PiggyBankCellData>& Data() const { return _data; }
    bool IsJumping() const { return jumping_; }

  protected:
    void Start() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<di::IInstantiator> instantiator);
    float CellPosition(std::int32_t dataIndex) const {
        return static_cast<float>(dataIndex) * _piggyBankCellViewWidth;
    }
    void SetScrollPosition(float position);
    engine::Routine JumpRoutine(float to);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::vector<PiggyBankCellData> _data;
    std::vector<engine::Ref<PiggyBankCellView>> _cells;
    bool jumping_ = false;
};

// A strip cell: a paid step shows the tick and its cracked piggy, the current one its piggy
// lit, a later one its piggy dark behind a padlock (a tap tells why).
class PiggyBankCellView : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankCellView";
    static constexpr const char* kLockedHint = "Description_Popup_InOut_2_PiggyBank";

    engine::Ref<engine::Transform> _animationTextPosition;
    engine::Ref<engine::Transform> _piggyParent;
    engine::Ref<engine::GameObject> _tickObject;
    engine::Ref<engine::Text> _piggyStepText;
    engine::Ref<engine::Animator> _lockAnimator;
    engine::Ref<engine::Button> _cellButton;
    engine::Ref<engine::GameObject> _arrowImages;
    std::vector<engine::Ref<engine::Sprite>> _crackedPiggyImages;
    engine::Ref<engine::Image> _mainCrackedPiggyImage;

    void SetData(PiggyBankCellData* data) { _piggyBankCellData = data; }
    void SetUI();
    void PiggyCellButtonAction();
    void InstantiateCannotBeClaimedAnimation();
    void SetPiggyCrackedImage();
    void CompleteStepAnimation();
    void RefreshCellView();

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   di::Optional<FlyTextProvider> animationTextProvider,
                   di::Optional<AudioController> audioController);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    std::shared_ptr<AudioController> _audioController;
    PiggyBankCellData* _piggyBankCellData = nullptr;
    Subscription clicked_;
};

// On every piggy template: lit for the current step, dark for a later one.
class PiggyBankVisualController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankVisualController";

    engine::Ref<engine::Image> _piggyMainImage;
    std::vector<engine::Ref<engine::Image>> _piggyImages;
    engine::Ref<engine::GameObject> _glowGO;
    std::vector<engine::Ref<engine::Material>> _piggyBankDarkMaterials;
    std::vector<engine::Ref<engine::Material>> _piggyBankNormalMaterials;

    void SetPiggyMaterial(std::int32_t currentStep, std::int32_t rowIndex,
                          const PiggyBankController& controller);
};

}  // namespace pev
