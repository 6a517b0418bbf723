/*
 * Builds the rooms list in reverse room order and keeps it in step with the current room and with
 * photos written after a preview. Start turns the room list into row data and gives the list view
 * a callback, which attaches a row to the panel before handing it its entry; a finished row then
 * comes back to PhotoFor for its picture. Two indexings live side by side: rows count down from
 * the last room, while the photo cache counts up from room 1.
 */
#include "meta/rooms/room_panel.h"

#include <filesystem>
#include <string>

#include "meta/rooms/room_stage.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/signals/meta_signals.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {

void RoomPanel::Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                          std::shared_ptr<di::SignalBus> signalBus) {
    _conceptDataModel = std::move(conceptDataModel);
    _signalBus = std::move(signalBus);
    progressChanged_ = _conceptDataModel->OnChanged(
        [this](ConceptDataModel& updated, const ConceptDataModel& old) {
            ScrollToCurrentConcept(updated, old);
        });
}

// The callback is in place before the row count is set, and the data is read before RowOf, which
// subtracts from its size. With 5 rooms and room 3 current, the list opens at row 5 - 3 = 2, the
// third entry from the end of the room list.
void RoomPanel::Start() {
    if (!theList) {
        engine::Debug::LogError("RoomPanel | No list view is set.");
        return;
    }
    theList->SetItemCallback(
        [this](RecyclingListViewItem* item, std::int32_t row) { PopulateItem(item, row); });
    if (_signalBus) {
        previewClosed_ =
            _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewCloseButtonPressed>(
                [this](const IConceptPreviewEvent::ConceptPreviewCloseButtonPressed& s) {
                    ReloadAfterPhoto(s.ConceptIndex).Forget();
                });
    }
    RetrieveData();
    theList->SetRowCount(static_cast<std::int32_t>(data.size()));
    if (_conceptDataModel) theList->ScrollToRow(RowOf(_conceptDataModel->CurrentConcept()));
    CollectRows();
    // Runs after CollectRows, so the group already holds the names of the rows made so far.
    if (_tmpTextGroup) _tmpTextGroup->Resize();
}

// The flag is cleared for a ReloadAfterPhoto still waiting for its frame: it holds its own copy of
// the pointer and stops there instead of touching a destroyed panel.
void RoomPanel::OnDestroy() {
    *_alive = false;
    progressChanged_.Reset();
    previewClosed_.Reset();
}

// The cache gets one empty entry per room, so its size doubles as the room count for the range
// checks; photos are read later, on demand.
void RoomPanel::RetrieveData() {
    data.clear();
    spriteCache.clear();
    if (!_conceptReferenceHolder) return;
    const auto& rooms = _conceptReferenceHolder->Concepts;
    for (auto it = rooms.rbegin(); it != rooms.rend(); ++it) {
        data.emplace_back(*it);
        spriteCache.emplace_back();
    }
}

// Every row made so far, parked or in view alike (the template itself shows nothing).
void RoomPanel::CollectRows() {
    const engine::ScrollRect* scroll = theList ? theList->scrollRect.Get() : nullptr;
    const engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const RecyclingListViewItem* rowTemplate = theList->childObj.Get();
    for (RoomStage* stage : content->gameObject()->GetComponentsInChildren<RoomStage>(true)) {
        // Rows that PopulateItem has already attached are skipped, so their names do not enter the
        // text group twice.
        if (stage->Panel() == this || stage == rowTemplate) continue;
        if (_tmpTextGroup) _tmpTextGroup->AddTmpText(stage->ConceptName());
        stage->SetRoomPanel(this);
    }
}

// Rows find their panel before they are filled, so their photos come from the cache.
void RoomPanel::PopulateItem(RecyclingListViewItem* item, std::int32_t rowIndex) {
    auto* stage = dynamic_cast<RoomStage*>(item);
    if (!stage || rowIndex < 0 || rowIndex >= static_cast<std::int32_t>(data.size())) return;
    if (stage->Panel() != this) {
        if (_tmpTextGroup) _tmpTextGroup->AddTmpText(stage->ConceptName());
        stage->SetRoomPanel(this);
    }
    stage->SetRoomData(data[static_cast<std::size_t>(rowIndex)]);
}

void RoomPanel::ScrollToCurrentConcept(const ConceptDataModel& updated,
                                       const ConceptDataModel& old) {
    // Model changes that leave the current room alone must not move the list under the player.
    if (updated.CurrentConcept() == old.CurrentConcept() || !theList) return;
    theList->ScrollToRow(RowOf(updated.CurrentConcept()));
}

// With 5 rooms, room 5 is data[0] but spriteCache[4]. The cache owns the sprite, so the returned
// pointer is good only until that entry is replaced or cleared.
engine::Sprite* RoomPanel::PhotoFor(std::int32_t room) {
    if (room < 1 || room > static_cast<std::int32_t>(spriteCache.size())) return nullptr;
    LoadedSprite& entry = spriteCache[static_cast<std::size_t>(room - 1)];
    if (entry.sprite) return entry.sprite.get();
    const std::string path = AreaCompletedScreenPhotoUI::ScreenshotPath(room);
    std::error_code error;
    // With an error code the check answers false instead of throwing. A missing photo leaves the
    // entry empty, so the next call looks for the file again.
    if (!std::filesystem::exists(path, error)) return nullptr;
    entry =
        ImageFileToSprite::LoadNewSprite(path, 100.0f, ImageFileToSprite::SpriteMeshType::Tight);
    if (!entry.sprite) return nullptr;
    engine::Debug::Log(std::string(kCacheUsed) + std::to_string(room));
    return entry.sprite.get();
}

void RoomPanel::UpdateSpriteCacheAt(std::int32_t room) {
    if (room < 1 || room >= static_cast<std::int32_t>(spriteCache.size())) return;
    LoadedSprite fresh =
        ImageFileToSprite::LoadNewSprite(AreaCompletedScreenPhotoUI::ScreenshotPath(room), 100.0f,
                                         ImageFileToSprite::SpriteMeshType::Tight);
    // A photo that cannot be read keeps the one shown so far.
    if (fresh.sprite) spriteCache[static_cast<std::size_t>(room - 1)] = std::move(fresh);
}

tasks::FrameTask<> RoomPanel::ReloadAfterPhoto(std::int32_t room) {
    const auto alive = _alive;
    co_await tasks::FrameTasks::NextFrame();
    if (!*alive) co_return;
    UpdateSpriteCacheAt(room);
    // Replacing a cache entry gives up the sprite that a row may still be showing, so the refresh
    // follows in the same step.
    if (theList) theList->Refresh();
}

}  // namespace pev
