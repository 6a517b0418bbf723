/*
 * Listens for pairs forced by a tester and rebuilds the play-on banner under a given parent. The
 * system controller raises the event, ReInitBanner picks a template by banner type, and the old
 * banner is switched off but not destroyed.
 */
#include "offers/banners/views/banner_test_controller.h"

#include <utility>

#include "offers/banners/views/banners_ui.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void BannerTestController::Construct(std::shared_ptr<BannersSystemController> controller,
                                     std::shared_ptr<di::Container> instantiator) {
    _bannersSystemController = std::move(controller);
    _instantiator = std::move(instantiator);
    if (_bannersSystemController)
        _typeChanged = _bannersSystemController->OnChangeCurrentTypeForTestUserAction(
            [this](const BannerTypeModel& pair) { ReInitBanner(pair); });
}

void BannerTestController::ReInitBanner(const BannerTypeModel& pair) {
    // The price type plays no part here, and Life falls to the normal template.
    const engine::ObjectTemplate* banner =
        pair.BannerType == BannersType::VeryHardLevel ? bannerVeryHardGo.Get()
        : pair.BannerType == BannersType::HardLevel   ? bannerHardGo.Get()
                                                      : bannerNormalGo.Get();
    engine::Transform* parent = instantiateParent.Get();
    // Checked before anything changes, so a failed rebuild leaves the shown banner as it was.
    if (!banner || !parent || !_instantiator) {
        engine::Debug::LogError(
            "BannerTestController | No template, parent or instantiator; "
            "the banner is not rebuilt.",
            this);
        return;
    }
    // Searched before the new banner is created, since that one may also carry PlayOnBannerUI and
    // would then be hidden in place of the old. With several matches the last child wins.
    engine::GameObject* previous = nullptr;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->GetComponent<PlayOnBannerUI>() != nullptr) previous = child;
    }
    _instantiator->InstantiatePrefab(*banner, parent);
    if (previous) previous->SetActive(false);
}

}  // namespace pev
