#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/i_concept_data_model.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"

namespace pev {

// One room of the decoration game as the screens show it: the finished picture and the
// localisation keys of its title and motto.
struct AddressableConcept {
    engine::Ref<engine::Sprite> FullImage;
    std::string ConceptName;
    std::string ConceptMotto;
};

// The rooms, listed from 0 (rooms are numbered from 1 in the room progress).
class ConceptReferenceHolder : public engine::DataAsset {
  public:
    static constexpr const char* kAssetName = "decoration/ConceptReferenceHolder";

    std::vector<AddressableConcept> Concepts;

    // The entry of room number `room` (from 1), or null outside the list.
    const AddressableConcept* ForRoomNumber(std::int32_t room) const;
};

// One quest of the current room.
class IQuestVariationsController {
  public:
    virtual ~IQuestVariationsController() = default;
    // Starts the inspection; a non-zero index also shows that variation.
    virtual void InspectQuest(std::int32_t chosenSpriteIndex = 0) = 0;
};

// The current room's quest objects as the room loader holds them, in its order.
class IConceptQuestObjects {
  public:
    struct QuestObject {
        std::string questName;  // the quest asset's name
        IQuestVariationsController* controller = nullptr;
    };
    virtual ~IConceptQuestObjects() = default;
    virtual std::vector<QuestObject> QuestObjects() const = 0;
};

// A picture loaded from a file; the sprite covers the whole texture and owns nothing, so
// both live together.
struct LoadedSprite {
    std::unique_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Sprite> sprite;
};

// Pictures read from files (the room photos). Nothing comes back when the file is missing
// or cannot be decoded (no placeholder picture).
class ImageFileToSprite {
  public:
    enum class SpriteMeshType { FullRect, Tight };
    static std::unique_ptr<engine::Texture2D> LoadTexture(const std::string& path);
    // A sprite of the whole picture, pivot at its centre.
    static LoadedSprite LoadNewSprite(const std::string& path, float pixelsPerUnit = 100.0f,
                                      SpriteMeshType meshType = SpriteMeshType::Tight);
    // A sprite of the whole texture, pivot at its bottom-left corner; the texture must
    // outlive it.
    static std::unique_ptr<engine::Sprite> ConvertTextureToSprite(
        engine::Texture2D* texture, float pixelsPerUnit = 100.0f,
        SpriteMeshType meshType = SpriteMeshType::Tight);
};

}  // namespace pev
