#pragma once

#include <memory>

#include "boosters/rocket/rocket_visual_settings.h"
#include "gameplay/board/item_base.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/tween/sequence.h"

namespace pev {

// The crown rocket lying on the board: a tap charges it, then it fires a volley of 3 from
// where it stands and disappears.
class RocketItem : public ItemBase {
  public:
    static constexpr const char* kTypeName = "RocketItem";
    static constexpr const char* kChargeSound = "RocketCharge";
    static constexpr const char* kClickHaptic = "RocketClick";
    static constexpr int kVolleySize = 3;

    void OnSelect() override;

    engine::Ref<RocketVisualSettings> rocketVisualSettings;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<IRocketController> rocketController,
                     std::shared_ptr<ItemHolder> itemHolder);
    const RocketVisualSettings& Settings() const;
    void Fire();

    std::shared_ptr<IRocketController> _rocketController;
    std::shared_ptr<ItemHolder> _itemHolderOwner;
    tween::Sequence _attackSequence;
};

}  // namespace pev
