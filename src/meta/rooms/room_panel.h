#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/models/concept_data_model.h"
#include "meta/rooms/room_data.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "ui/toolkit/list/recycling_list_view.h"
#include "ui/toolkit/texts/tmp_text_group.h"
#include "ui/views/concept_references.h"

namespace pev {

// The rooms list: every room of the room list, newest first, on a recycling list view, opened
// at the current room's row and following it when the current room changes. It keeps the
// rooms' photos once read (entry n - 1 for room n) and reads a room's photo again once the
// preview of that room has closed and written it.
class RoomPanel : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "RoomPanel";
    static constexpr const char* kCacheUsed = "Cache used once for decoration ";

    engine::Ref<RecyclingListView> theList;
    std::vector<LoadedSprite> spriteCache;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    engine::Ref<TmpTextGroup> _tmpTextGroup;

    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<di::SignalBus> signalBus);

    // The list view's item callback: row `rowIndex` shows entry `rowIndex` of `Data()`.
    void PopulateItem(RecyclingListViewItem* item, std::int32_t rowIndex);
    const std::vector<RoomData>& Data() const { return data; }
    // Room `room`'s photo: the cached one, else the file read into the cache, else null.
    engine::Sprite* PhotoFor(std::int32_t room);
    // Reads room `room`'s photo file into its cache entry again.
    void UpdateSpriteCacheAt(std::int32_t room);
    // The row of `currentConcept`: rows run from the last room down.
    std::int32_t RowOf(std::int32_t currentConcept) const {
        return static_cast<std::int32_t>(data.size()) - currentConcept;
    }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void RetrieveData();
    void ScrollToCurrentConcept(const ConceptDataModel& updated, const ConceptDataModel& old);
    void CollectRows();
    // The photo is written right after the close signal: read it one frame later.
    tasks::FrameTask<> ReloadAfterPhoto(std::int32_t room);

    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::vector<RoomData> data;
    Subscription progressChanged_;
    Subscription previewClosed_;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace pev
