/*
 * Attaches the click listeners to decoration screens that are already built. Each element is
 * looked up by its path under the screen's root, and its listener's fields are filled as the
 * component is added. The completion controllers are read from the root with GetComponent, so both
 * entry points must run after the screen builder has made the elements and added those
 * controllers. An element that can't be found is logged and its listener left out, while the rest
 * are still attached.
 */
#include "app/scene_builders/decoration_buttons_builder.h"

#include <string>

#include "app/scene_builders/decoration_screen_builder.h"
#include "meta/buttons/decoration_buttons.h"
#include "meta/buttons/preview_buttons.h"
#include "meta/preview/decoration_preview_views.h"
#include "meta/rooms/concept_finished_open_rate_us_popup.h"
#include "meta/rooms/room_buttons.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "meta/share/camera_to_texture.h"
#include "meta/share/share_screens.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

using DSB = DecorationScreenBuilder;

constexpr const char* kMissing = "DecorationButtonsBuilder | No element '{0}' under '{1}'.";

// The path is relative to the root, with a slash between levels. A miss logs the path and the
// root's name and gives null, so callers test the result before adding anything.
engine::GameObject* Find(engine::GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform()->Find(path);
    if (!found) engine::Debug::LogError(Format(kMissing, path, root.name()));
    return found ? found->gameObject() : nullptr;
}

std::string InBar(const std::string& name) {
    return std::string(DSB::kQuestBar) + "/" + name;
}

// Numbers run from 1 to kVariationCount, as in the screen builder's loop: 2 gives
// "QuestBar/Variation_2".
std::string Variation(int v) {
    return InBar(Format(DSB::kVariationFormat, v));
}

}  // namespace

void DecorationButtonsBuilder::BuildMap(engine::GameObject& root) {
    // Fetched once and shared by the confirm, abort and play listeners below.
    auto* complete = root.GetComponent<DecorationCompleteSequenceController>();
    if (auto* brush = Find(root, DSB::kBrushButton))
        brush->AddComponent<DecorationBrushButtonListener>();
    if (auto* tap = Find(root, DSB::kRoomTapButton))
        tap->AddComponent<DecorationCallRaycastButtonListener>();
    // One highlight object serves all the variations, so each listener gets the same pointer.
    engine::GameObject* highlight = Find(root, InBar("Highlight"));
    for (int v = 1; v <= DSB::kVariationCount; ++v) {
        if (auto* variation = Find(root, Variation(v)))
            variation->AddComponent<ConceptVariationSelectButtonListener>(
                [&](ConceptVariationSelectButtonListener& l) {
                    // The index is the same 1-based number as in the element's name, not an offset
                    // into the bar's image list, which starts at 0.
                    l._index = v;
                    l.selectBackgroundObject = highlight;
                });
    }
    if (auto* confirm = Find(root, InBar(DSB::kConfirmButton)))
        confirm->AddComponent<ConceptVariationSelectCompleteButtonListener>(
            [&](ConceptVariationSelectCompleteButtonListener& l) {
                l._decorationCompleteSequenceController = complete;
            });
    if (auto* abort = Find(root, InBar(DSB::kAbortButton)))
        abort->AddComponent<ConceptVariationSelectAbortButtonListener>(
            [&](ConceptVariationSelectAbortButtonListener& l) {
                l._decorationCompleteSequenceController = complete;
            });
    if (auto* play = Find(root, InBar(DSB::kPlayButton)))
        play->AddComponent<DecorationOpenLevelPlayPopupButtonListener>(
            [&](DecorationOpenLevelPlayPopupButtonListener& l) {
                l._decorationCompleteSequenceController = complete;
            });
    if (auto* newRoom = Find(root, DSB::kNewRoomButton))
        newRoom->AddComponent<DecorationUnlockNewRoomButtonListener>();
    // The share button is a child of the new-room button, so its path needs both names.
    if (auto* share = Find(root, std::string(DSB::kNewRoomButton) + "/" + DSB::kShareRoomButton))
        share->AddComponent<ShareRoomButtonListener>();
    root.AddComponent<ConceptFinishedOpenRateUsPopup>();
}

void DecorationButtonsBuilder::BuildPreview(engine::GameObject& root) {
    auto* complete = root.GetComponent<DecorationPreviewCompleteSequenceController>();
    if (auto* tap = Find(root, DSB::kRoomTapButton))
        tap->AddComponent<DecorationPreviewCallRaycastButtonListener>();
    engine::GameObject* highlight = Find(root, InBar("Highlight"));
    for (int v = 1; v <= DSB::kVariationCount; ++v) {
        if (auto* variation = Find(root, Variation(v)))
            variation->AddComponent<ConceptPreviewVariationSelectButtonListener>(
                [&](ConceptPreviewVariationSelectButtonListener& l) {
                    l.index = v;
                    l.selectBackgroundObject = highlight;
                });
    }
    if (auto* confirm = Find(root, InBar(DSB::kConfirmButton)))
        confirm->AddComponent<ConceptPreviewVariationSelectCompleteButtonListener>(
            [&](ConceptPreviewVariationSelectCompleteButtonListener& l) {
                l.decorationPreviewCompleteSequenceController = complete;
            });
    // The close photographs the room as the player left it and goes back to the map.
    if (auto* close = Find(root, DSB::kCloseButton)) {
        // The capture component goes on the root, not on the button, and is added only if there is
        // a close button to use it.
        auto* camera = root.AddComponent<CameraToTexture>();
        close->AddComponent<ConceptPreviewCloseButtonListener>(
            [&](ConceptPreviewCloseButtonListener& l) {
                l._cameraToTexture = engine::Ref<CameraToTexture>(camera);
                l._willCloseSceneName = SceneNames::ConceptPreview;
                l._willOpenSceneName = SceneNames::Map;
            });
    }
}

}  // namespace pev
