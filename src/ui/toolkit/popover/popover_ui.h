/*
 * Holds the scene references and the per-popover state of one panel. Injection calls Construct,
 * which fills the private fields and builds the view from them; Awake and Start then finish the
 * arrow's position and the fade-in. The public setters take no arguments and work from those
 * fields, so they give a meaningful result only after Construct.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/text.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

// A speech-bubble panel pointing at an item: a line of text or the item's rewards.
class PopoverUI : public engine::Behaviour {
  public:
    // Smallest item count that raises the grid's constraint count from 1 to 2.
    static constexpr int kTwoColumnsFrom = 6;

    engine::Ref<ConsumableItemDataHelper> _uiHelper;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::Ref<engine::GameObject> _textGroup;
    engine::Ref<engine::Text> _popoverText;
    engine::Ref<engine::GameObject> _rewardGroup;
    // These three lists run in parallel: the same index in each belongs to one reward slot, so
    // keep their order and length in step.
    std::vector<engine::Ref<engine::GameObject>> _rewardObjects;
    std::vector<engine::Ref<engine::Image>> _rewardImages;
    std::vector<engine::Ref<engine::Text>> _rewardTexts;
    engine::Ref<engine::GameObject> _topArrow;
    engine::Ref<engine::GameObject> _bottomArrow;

    bool TopPopover() const { return _topPopover; }
    bool IsTextPopover() const { return _isTextPopover; }

    void SetPopover();
    void SetPopoverUI();
    void SetLayoutGroupConstraint();

  protected:
    void Awake() override;
    void Start() override;

  private:
    friend struct di::InjectAccess;
    // Each creation passes either the reward data (read at once, kept as a copy) or the text.
    void Construct(bool topPopover, std::optional<const ConsumableData*> consumableData,
                   std::optional<std::string> text, bool isTextPopover, float x);
    void FillRewards();

    bool _topPopover = false;
    bool _isTextPopover = false;
    std::string _text;
    ConsumableData _consumableData;
    float _x = 0.0f;
    // Keeps Awake from moving an arrow to the default x of 0 on a panel that was never given its
    // arguments.
    bool _constructed = false;
};

}  // namespace pev
